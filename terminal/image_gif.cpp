#include "terminal/image_gif.h"

#include <array>
#include <cstring>
#include <vector>

namespace {

constexpr int kMaxCodeBits = 12;
constexpr int kTableSize = 1 << kMaxCodeBits;
constexpr int kBadCodeSize = -20;
constexpr int kRowOutside = -1;

class GifInput {
public:
    GifInput(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    // -1 at the end of the data.
    int ReadByte() { return m_pos < m_size ? m_data[m_pos++] : -1; }
    bool Read(uint8_t* out, size_t count)
    {
        if (m_size - m_pos < count)
            return false;
        std::memcpy(out, m_data + m_pos, count);
        m_pos += count;
        return true;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// Fills the rows of a bottom-up picture from the top, in the order of the
// four interlace passes when asked.
class GifRowWriter {
public:
    GifRowWriter(CImageImpl& image, bool interlaced) : m_image(image), m_interlaced(interlaced) {}

    int GifOutputLine(const uint8_t* line, int length)
    {
        const int height = m_image.GetHeight();
        if (m_row >= height) {
            if (m_interlaced)
                return 0;
            return kRowOutside;
        }
        uint8_t* out = m_image.GetBits() + size_t(height - 1 - m_row) * size_t(m_image.GetEffWidth());
        std::memcpy(out, line, size_t(std::min(length, m_image.GetWidth())));
        NextRow();
        return 0;
    }

private:
    static constexpr int kPassStart[4] = {0, 4, 2, 1};
    static constexpr int kPassStep[4] = {8, 8, 4, 2};

    void NextRow()
    {
        if (!m_interlaced) {
            ++m_row;
            return;
        }
        m_row += kPassStep[m_pass];
        // A pass that starts below a short picture is passed over.
        while (m_row >= m_image.GetHeight() && m_pass < 3) {
            ++m_pass;
            m_row = kPassStart[m_pass];
        }
    }

    CImageImpl& m_image;
    bool m_interlaced;
    int m_pass = 0;
    int m_row = 0;
};

class GifLzwDecoder {
public:
    explicit GifLzwDecoder(GifInput& input) : m_input(input) {}

    // Decodes one image's data into rows of lineWidth pixels. Returns 0 when
    // the data ended (cleanly or not), else a negative error.
    int Decode(int lineWidth, GifRowWriter& rows);

private:
    void InitExp(int size);
    int GetNextCode();

    GifInput& m_input;
    int m_rootSize = 0;
    int m_codeSize = 0;
    int m_topSlot = 0;
    int m_clearCode = 0;
    int m_endCode = 0;
    int m_freeSlot = 0;
    int m_newCodes = 0;
    uint32_t m_pendingBits = 0;
    int m_pendingBitCount = 0;
    int m_blockBytesLeft = 0;
    std::array<uint16_t, kTableSize> m_prefix{};
    std::array<uint8_t, kTableSize> m_suffix{};
    std::array<uint8_t, kTableSize> m_stack{};
};

void GifLzwDecoder::InitExp(int size)
{
    m_rootSize = size;
    m_codeSize = size + 1;
    m_topSlot = 1 << m_codeSize;
    m_clearCode = 1 << size;
    m_endCode = m_clearCode + 1;
    m_freeSlot = m_newCodes = m_clearCode + 2;
    m_pendingBits = 0;
    m_pendingBitCount = 0;
    m_blockBytesLeft = 0;
}

// Codes come least significant bit first out of length-prefixed sub-blocks;
// the end of the file or an empty sub-block ends them (-1).
int GifLzwDecoder::GetNextCode()
{
    while (m_pendingBitCount < m_codeSize) {
        if (m_blockBytesLeft == 0) {
            m_blockBytesLeft = m_input.ReadByte();
            if (m_blockBytesLeft <= 0)
                return -1;
        }
        const int byte = m_input.ReadByte();
        if (byte < 0)
            return -1;
        --m_blockBytesLeft;
        m_pendingBits |= uint32_t(byte) << m_pendingBitCount;
        m_pendingBitCount += 8;
    }
    const int code = int(m_pendingBits & ((1u << m_codeSize) - 1));
    m_pendingBits >>= m_codeSize;
    m_pendingBitCount -= m_codeSize;
    return code;
}

int GifLzwDecoder::Decode(int lineWidth, GifRowWriter& rows)
{
    const int size = m_input.ReadByte();
    if (size < 0)
        return 0;
    if (size < 2 || size > 9)
        return kBadCodeSize;
    InitExp(size);

    std::vector<uint8_t> line(static_cast<size_t>(lineWidth));
    int filled = 0;
    auto emit = [&](int pixel) {
        line[size_t(filled++)] = uint8_t(pixel);
        if (filled < lineWidth)
            return 0;
        filled = 0;
        return rows.GifOutputLine(line.data(), lineWidth);
    };

    int previous = -1;
    int first = 0;
    int result = 0;
    while (result == 0) {
        int code = GetNextCode();
        if (code < 0 || code == m_endCode)
            break;
        if (code == m_clearCode) {
            m_codeSize = m_rootSize + 1;
            m_topSlot = 1 << m_codeSize;
            m_freeSlot = m_newCodes;
            do
                code = GetNextCode();
            while (code == m_clearCode);
            if (code < 0 || code == m_endCode)
                break;
            previous = -1;
        }
        if (previous < 0) {
            if (code >= m_freeSlot)
                code = 0;
            previous = first = code;
            result = emit(code);
            continue;
        }

        int sp = 0;
        int chain = code;
        if (code >= m_freeSlot) {
            // The code being defined (or a corrupt one taken for it): the
            // previous string plus its own first character.
            code = m_freeSlot;
            chain = previous;
            m_stack[size_t(sp++)] = uint8_t(first);
        }
        // Every entry's prefix is a smaller code, so the chain ends at a root
        // within the stack's size.
        while (chain >= m_newCodes && sp < kTableSize - 1) {
            m_stack[size_t(sp++)] = m_suffix[size_t(chain)];
            chain = m_prefix[size_t(chain)];
        }
        m_stack[size_t(sp++)] = uint8_t(chain);
        if (m_freeSlot < m_topSlot) {
            m_suffix[size_t(m_freeSlot)] = uint8_t(chain);
            first = chain;
            m_prefix[size_t(m_freeSlot++)] = uint16_t(previous);
            previous = code;
        }
        if (m_freeSlot >= m_topSlot && m_codeSize < kMaxCodeBits) {
            m_topSlot <<= 1;
            ++m_codeSize;
        }
        while (sp > 0 && result == 0)
            result = emit(m_stack[size_t(--sp)]);
    }
    if (result == 0 && filled > 0)
        rows.GifOutputLine(line.data(), filled);
    return result == kRowOutside ? 0 : result;
}

struct GifColorTable {
    std::array<uint8_t, 256 * 3> rgb{};
    int count = 0;
};

bool ReadColorTable(GifInput& input, int flags, GifColorTable& table)
{
    table.count = 2 << (flags & 7);
    return input.Read(table.rgb.data(), size_t(table.count) * 3);
}

// Extension blocks are sub-blocks up to an empty one; a graphic control
// block's first sub-block may name the transparent index. False at the end of the file.
bool ReadExtension(GifInput& input, int& transparentIndex)
{
    const int label = input.ReadByte();
    if (label < 0)
        return false;
    bool firstBlock = true;
    for (;;) {
        const int length = input.ReadByte();
        if (length < 0)
            return false;
        if (length == 0)
            return true;
        uint8_t block[255];
        if (!input.Read(block, size_t(length)))
            return false;
        if (label == 0xf9 && firstBlock && length >= 4 && (block[0] & 1))
            transparentIndex = block[3];
        firstBlock = false;
    }
}

void AttachPalette(CImageImpl& image, const GifColorTable& table, int transparentIndex)
{
    std::array<uint8_t, 256> red{}, green{}, blue{};
    bool hasWhite = false;
    for (int i = 0; i < table.count; ++i) {
        red[size_t(i)] = table.rgb[size_t(i) * 3];
        green[size_t(i)] = table.rgb[size_t(i) * 3 + 1];
        blue[size_t(i)] = table.rgb[size_t(i) * 3 + 2];
        hasWhite = hasWhite || (red[size_t(i)] == 255 && green[size_t(i)] == 255 && blue[size_t(i)] == 255);
    }
    int count = table.count;
    if (transparentIndex >= 0) {
        // The transparent stretch masks with black and white entries.
        for (int i = table.count; i < 256; ++i)
            red[size_t(i)] = green[size_t(i)] = blue[size_t(i)] = 255;
        if (!hasWhite && table.count == 256)
            red[255] = green[255] = blue[255] = 255;
        red[size_t(transparentIndex)] = green[size_t(transparentIndex)] = blue[size_t(transparentIndex)] = 0;
        count = 256;
    }
    image.SetPaletteRGB(count, red.data(), green.data(), blue.data());
}

} // namespace

bool CImageGIF::ReadImageData(const uint8_t* data, size_t size)
{
    if (!data)
        return false;
    GifInput input(data, size);
    uint8_t header[13];
    if (!input.Read(header, sizeof header) || std::memcmp(header, "GIF8", 4) != 0)
        return false;
    GifColorTable table;
    if ((header[10] & 0x80) && !ReadColorTable(input, header[10], table))
        return false;

    int transparentIndex = -1;
    for (;;) {
        const int kind = input.ReadByte();
        if (kind == '!') {
            if (!ReadExtension(input, transparentIndex))
                return true;
            continue;
        }
        if (kind != ',')
            return true; // the trailer, anything unknown or the end: no image
        uint8_t descriptor[9];
        if (!input.Read(descriptor, sizeof descriptor))
            return true;
        const int width = descriptor[4] | descriptor[5] << 8;
        const int height = descriptor[6] | descriptor[7] << 8;
        const int flags = descriptor[8];
        if ((flags & 0x80) && !ReadColorTable(input, flags, table))
            return false;
        if (!Create(width, height, 8))
            return false;
        if (table.count > 0)
            AttachPalette(*this, table, transparentIndex);
        SetTransparentIndex(transparentIndex);
        GifRowWriter rows(*this, (flags & 0x40) != 0);
        GifLzwDecoder decoder(input);
        return decoder.Decode(width, rows) == 0;
    }
}

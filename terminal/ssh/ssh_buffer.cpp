#include "terminal/ssh/ssh_buffer.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include <openssl/bn.h>
#include <openssl/crypto.h>

namespace zelto::ssh {

namespace {

constexpr uint32_t kInitialSize = 4096;
constexpr uint32_t kGrowth = 32768;
// Far beyond any packet; keeps the 32-bit offsets from wrapping.
constexpr size_t kMaxSize = 64u << 20;

} // namespace

SshBuffer::SshBuffer()
    : m_data(static_cast<uint8_t*>(std::malloc(kInitialSize))), m_alloc(kInitialSize)
{
    if (!m_data)
        throw std::bad_alloc();
}

SshBuffer::~SshBuffer()
{
    OPENSSL_cleanse(m_data, m_alloc);
    std::free(m_data);
}

void SshBuffer::Clear()
{
    m_offset = 0;
    m_end = 0;
}

void SshBuffer::Wipe()
{
    OPENSSL_cleanse(m_data, m_alloc);
    Clear();
}

uint8_t* SshBuffer::AppendSpace(size_t n)
{
    if (m_offset == m_end)
        Clear();
    if (n > kMaxSize || m_end + n > kMaxSize)
        throw std::bad_alloc();
    while (m_end + n >= m_alloc) {
        if (m_offset > m_alloc / 2) {
            std::memmove(m_data, m_data + m_offset, m_end - m_offset);
            m_end -= m_offset;
            m_offset = 0;
            continue;
        }
        uint32_t size = static_cast<uint32_t>(m_alloc + n + kGrowth);
        auto* grown = static_cast<uint8_t*>(std::malloc(size));
        if (!grown)
            throw std::bad_alloc();
        std::memcpy(grown, m_data, m_end);
        OPENSSL_cleanse(m_data, m_alloc);
        std::free(m_data);
        m_data = grown;
        m_alloc = size;
    }
    uint8_t* space = m_data + m_end;
    m_end += static_cast<uint32_t>(n);
    return space;
}

void SshBuffer::Append(const void* data, size_t n)
{
    if (n != 0)
        std::memcpy(AppendSpace(n), data, n);
}

bool SshBuffer::Read(void* out, size_t n)
{
    if (n > Length())
        return false;
    if (n != 0)
        std::memcpy(out, Data(), n);
    m_offset += static_cast<uint32_t>(n);
    return true;
}

bool SshBuffer::Consume(size_t n)
{
    if (n > Length())
        return false;
    m_offset += static_cast<uint32_t>(n);
    return true;
}

bool SshBuffer::ConsumeEnd(size_t n)
{
    if (n > Length())
        return false;
    m_end -= static_cast<uint32_t>(n);
    return true;
}

void SshBuffer::Swap(SshBuffer& other)
{
    std::swap(m_data, other.m_data);
    std::swap(m_alloc, other.m_alloc);
    std::swap(m_offset, other.m_offset);
    std::swap(m_end, other.m_end);
}

void SshBuffer::PutByte(uint8_t value)
{
    *AppendSpace(1) = value;
}

void SshBuffer::PutU32(uint32_t value)
{
    uint8_t* p = AppendSpace(4);
    p[0] = static_cast<uint8_t>(value >> 24);
    p[1] = static_cast<uint8_t>(value >> 16);
    p[2] = static_cast<uint8_t>(value >> 8);
    p[3] = static_cast<uint8_t>(value);
}

void SshBuffer::PutString(const void* data, size_t n)
{
    PutU32(static_cast<uint32_t>(n));
    Append(data, n);
}

void SshBuffer::PutCString(const char* text)
{
    PutString(text, std::strlen(text));
}

void SshBuffer::PutBignum1(const BIGNUM* value)
{
    int bits = BN_num_bits(value);
    std::vector<uint8_t> bytes(static_cast<size_t>(BN_num_bytes(value)));
    BN_bn2bin(value, bytes.data());
    PutByte(static_cast<uint8_t>(bits >> 8));
    PutByte(static_cast<uint8_t>(bits));
    Append(bytes.data(), bytes.size());
    OPENSSL_cleanse(bytes.data(), bytes.size());
}

void SshBuffer::PutBignum2(const BIGNUM* value)
{
    if (BN_is_zero(value)) {
        PutU32(0);
        return;
    }
    int size = BN_num_bytes(value);
    std::vector<uint8_t> bytes(static_cast<size_t>(size) + 1);
    bytes[0] = 0;
    BN_bn2bin(value, bytes.data() + 1);
    bool pad = (bytes[1] & 0x80) != 0;
    if (BN_is_negative(value)) {
        // Two's complement of the magnitude: invert every byte, then add one.
        bool carry = true;
        for (size_t i = bytes.size(); i-- > 1;) {
            bytes[i] = static_cast<uint8_t>(~bytes[i]);
            if (carry)
                carry = ++bytes[i] == 0;
        }
        pad = (bytes[1] & 0x80) == 0;
        bytes[0] = 0xff;
    }
    PutString(bytes.data() + (pad ? 0 : 1), bytes.size() - (pad ? 0 : 1));
    OPENSSL_cleanse(bytes.data(), bytes.size());
}

bool SshBuffer::GetByte(uint8_t& value)
{
    return Read(&value, 1);
}

bool SshBuffer::GetU32(uint32_t& value)
{
    uint8_t p[4];
    if (!Read(p, 4))
        return false;
    value = (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
    return true;
}

bool SshBuffer::GetStringView(std::string_view& value)
{
    if (Length() < 4)
        return false;
    const uint8_t* p = Data();
    uint32_t n = (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
    if (n > Length() - 4)
        return false;
    value = std::string_view(reinterpret_cast<const char*>(p + 4), n);
    m_offset += 4 + n;
    return true;
}

bool SshBuffer::GetString(std::string& value)
{
    std::string_view view;
    if (!GetStringView(view))
        return false;
    value.assign(view);
    return true;
}

bool SshBuffer::GetBignum1(BIGNUM* value)
{
    if (Length() < 2)
        return false;
    unsigned bits = (unsigned{Data()[0]} << 8) | Data()[1];
    size_t bytes = (bits + 7) / 8;
    if (bytes > Length() - 2)
        return false;
    if (!BN_bin2bn(Data() + 2, static_cast<int>(bytes), value))
        return false;
    m_offset += static_cast<uint32_t>(bytes + 2);
    return true;
}

bool SshBuffer::GetBignum2(BIGNUM* value)
{
    uint32_t start = m_offset;
    std::string_view bytes;
    // 16384 bits is more than any group or key this client accepts.
    if (!GetStringView(bytes) || bytes.size() > 2049) {
        m_offset = start;
        return false;
    }
    if (!BN_bin2bn(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int>(bytes.size()), value)) {
        m_offset = start;
        return false;
    }
    return true;
}

} // namespace zelto::ssh

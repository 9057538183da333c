#include "terminal/ssh/ssh_compression.h"

#include "terminal/ssh/ssh_buffer.h"

namespace zelto::ssh {

namespace {

constexpr size_t kChunk = 4096;
// Largest inflated packet accepted: no packet may grow past the largest
// packet length the reader takes, so a small packet cannot exhaust memory.
constexpr size_t kMaxInflated = 262144;

} // namespace

SshCompression::~SshCompression()
{
    EndCompression();
}

bool SshCompression::StartCompression(int level)
{
    if (m_started)
        return true;
    m_deflate = {};
    m_inflate = {};
    if (inflateInit(&m_inflate) != Z_OK)
        return false;
    if (deflateInit2(&m_deflate, level, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        inflateEnd(&m_inflate);
        return false;
    }
    m_started = true;
    return true;
}

void SshCompression::EndCompression()
{
    if (!m_started)
        return;
    deflateEnd(&m_deflate);
    inflateEnd(&m_inflate);
    m_started = false;
}

void SshCompression::CompressBuffer(const uint8_t* in, size_t length, SshBuffer& out)
{
    if (length == 0)
        return;
    uint8_t scratch[kChunk];
    m_deflate.next_in = const_cast<Bytef*>(in);
    m_deflate.avail_in = static_cast<uInt>(length);
    do {
        m_deflate.next_out = scratch;
        m_deflate.avail_out = kChunk;
        if (deflate(&m_deflate, Z_PARTIAL_FLUSH) != Z_OK)
            return;
        out.Append(scratch, kChunk - m_deflate.avail_out);
    } while (m_deflate.avail_out == 0);
}

bool SshCompression::DecompressBuffer(const uint8_t* in, size_t length, SshBuffer& out)
{
    uint8_t scratch[kChunk];
    size_t produced = 0;
    m_inflate.next_in = const_cast<Bytef*>(in);
    m_inflate.avail_in = static_cast<uInt>(length);
    for (;;) {
        m_inflate.next_out = scratch;
        m_inflate.avail_out = kChunk;
        int status = inflate(&m_inflate, Z_PARTIAL_FLUSH);
        if (status == Z_BUF_ERROR)
            return true;
        if (status != Z_OK)
            return false;
        produced += kChunk - m_inflate.avail_out;
        if (produced > kMaxInflated)
            return false;
        out.Append(scratch, kChunk - m_inflate.avail_out);
    }
}

} // namespace zelto::ssh

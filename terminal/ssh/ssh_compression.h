#pragma once
#include <cstddef>
#include <cstdint>

#include <zlib.h>

namespace zelto::ssh {

class SshBuffer;

// One deflate stream (outgoing) and one inflate stream (incoming), started
// together and kept for the life of the session.
class SshCompression {
public:
    SshCompression() = default;
    ~SshCompression();
    SshCompression(const SshCompression&) = delete;
    SshCompression& operator=(const SshCompression&) = delete;

    bool StartCompression(int level);
    void EndCompression();
    bool Started() const { return m_started; }

    void CompressBuffer(const uint8_t* in, size_t length, SshBuffer& out);
    // False on a stream error or when a packet inflates beyond 256 KiB.
    bool DecompressBuffer(const uint8_t* in, size_t length, SshBuffer& out);

private:
    z_stream m_deflate{};
    z_stream m_inflate{};
    bool m_started = false;
};

} // namespace zelto::ssh

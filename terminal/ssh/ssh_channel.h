#pragma once
#include <cstdint>
#include <string>

namespace zelto::ssh {

// The one session channel of a connection.
struct SshChannel {
    // A window that covers the link's round trip, as common clients open
    // with; it is topped up once half of it is used, so the server never
    // waits for a grant.
    static constexpr uint32_t kLocalWindow = 2u * 1024 * 1024;
    static constexpr uint32_t kLocalMaxPacket = 32768;

    uint32_t localNumber = 0;
    uint32_t remoteNumber = 0;
    std::string typeName = "shell";
    int64_t localWindow = kLocalWindow;
    uint32_t localMaxPacket = kLocalMaxPacket;
    uint64_t remoteWindow = 0;
    uint32_t remoteMaxPacket = 0;
};

} // namespace zelto::ssh

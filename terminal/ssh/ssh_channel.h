#pragma once
#include <cstdint>
#include <string>

namespace zelto::ssh {

// The one session channel of a connection.
struct SshChannel {
    uint32_t localNumber = 0;
    uint32_t remoteNumber = 0;
    std::string typeName = "shell";
    int64_t localWindow = 10000;
    uint32_t localWindowRegrant = 10000;
    uint32_t localMaxPacket = 10000;
    uint64_t remoteWindow = 0;
    uint32_t remoteMaxPacket = 0;
};

} // namespace zelto::ssh

// Requests and replies of the window-class socket come from other processes:
// parsing must never read past the input, and whatever parses must encode back
// to exactly the bytes it came from (no two forms of one request).
#include "platform/window_class.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (auto request = platform::ParseWindowClassRequest(data, size)) {
        auto bytes = platform::EncodeWindowClassRequest(*request);
        if (size != bytes.size() || std::memcmp(bytes.data(), data, size) != 0)
            std::abort();
    }
    if (auto reply = platform::ParseWindowClassReply(data, size)) {
        auto bytes = platform::EncodeWindowClassReply(*reply);
        if (size != bytes.size() || std::memcmp(bytes.data(), data, size) != 0)
            std::abort();
    }
    return 0;
}

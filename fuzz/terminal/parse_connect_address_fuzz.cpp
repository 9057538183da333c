#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "terminal/connect_address.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view address(reinterpret_cast<const char*>(data), size);
    std::string host;
    int port = 0;
    int ssh = -1;
    bool ok = ParseConnectAddress(address, host, port, ssh);
    // The host comes from the address, and a failed parse never yields a port.
    if (host.size() > address.size() || (ssh != 0 && ssh != 1) || port < 1 || port > 65535 ||
        (!ok && port != kDefaultTelnetPort))
        std::abort();
    return 0;
}

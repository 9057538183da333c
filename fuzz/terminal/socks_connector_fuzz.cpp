// The proxy's answers, from a first byte that picks the request: SOCKS 4,
// SOCKS 5 without a login or with one; the rest is fed in pieces whose sizes
// the input also chooses.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "terminal/socks_connector.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    CSocksConnector::Target target;
    target.socksType = data[0] % 3 == 0 ? 4 : 5;
    target.authType = data[0] % 3 == 2 ? 1 : 0;
    target.user = "user";
    target.password = "secret";
    const size_t piece = 1 + data[1] % 16;
    data += 2;
    size -= 2;
    CSocksConnector connector(target);
    std::string out;
    CSocksConnector::Result result = connector.Start(out);
    size_t fed = 0;
    while (fed < size && result == CSocksConnector::Result::NeedMore) {
        const size_t n = std::min(piece, size - fed);
        result = connector.Feed(data + fed, n, out);
        fed += n;
    }
    // What is left for the host never holds more than was received.
    if (connector.Leftover().size() > fed)
        std::abort();
    if (result == CSocksConnector::Result::Failed && connector.GetFailure() == CSocksConnector::Failure::None)
        std::abort();
    return 0;
}

// Whatever a server sends first: greeting lines, the identification and the
// start of the packet stream (SSH-2, or SSH-1 up to its login), into a whole
// engine.
#include <cstddef>
#include <cstdint>
#include <string>

#include "terminal/ssh/ssh_engine.h"

using namespace zelto::ssh;

namespace {

class Events : public CSshEngineEvents {
public:
    void OnSend(const uint8_t*, size_t length) override { sent += length; }
    void OnConnected() override {}
    void OnData(const uint8_t*, size_t) override {}
    bool OnLoginRequest() override { return false; }
    void OnAuthFailed() override {}
    bool OnUnknownHostKey(const std::string&, uint16_t, const std::string&) override { return true; }
    void OnHostKeyChanged(const std::string&, uint16_t, const std::string&) override {}
    void OnBanner(const std::string&) override {}
    void OnClosed(const std::string&) override {}
    size_t sent = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Events events;
    CSshEngine engine(events, SshEngineConfig{"fuzz.example", 22, ""});
    // Two feeds split where the first byte says, to cross line boundaries.
    size_t split = size == 0 ? 0 : data[0] % size;
    engine.Feed(data, split);
    engine.Feed(data + split, size - split);
    engine.ConnectionLost();
    return 0;
}

#include "platform/dialup_chooser.h"

#include "platform/ppp_dialup.h"
#include "platform/scripted_dialup.h"

#include <cstdlib>

namespace platform {
namespace {

// No way to dial on this machine: no devices, every call refused.
class NoDialup : public DialupService {
public:
    bool Available() const override { return false; }
    std::optional<std::vector<DialDevice>> Devices() override { return std::vector<DialDevice>{}; }
    uint32_t SetEntry(const DialEntry&) override { return kDialErrorInvalidHandle; }
    uint32_t SetDialParams(const DialParams&) override { return kDialErrorInvalidHandle; }
    uint32_t Dial(const DialParams&, DialNotifier, DialConnection* connection) override
    {
        *connection = 0;
        return kDialErrorInvalidHandle;
    }
    std::optional<DialStatus> Status(DialConnection) override { return std::nullopt; }
    uint32_t HangUp(DialConnection) override { return kDialErrorInvalidHandle; }
    std::vector<ActiveConnection> Connections() override { return {}; }
    bool WaitForDisconnection(DialConnection, std::chrono::milliseconds) override { return true; }
    std::string ErrorText(uint32_t) override { return {}; }
};

} // namespace

std::unique_ptr<DialupService> OpenDialupService(std::string* error)
{
    if (const char* script = std::getenv("ZELTO_DIALUP_SCRIPT"); script && *script) {
        // A script that cannot be used never falls through to a real modem.
        if (auto scripted = ScriptedDialup::Load(script, error))
            return scripted;
        return std::make_unique<NoDialup>();
    }
    if (auto programs = PppDialup::FindPrograms())
        return std::make_unique<PppDialup>(std::move(*programs));
    return std::make_unique<NoDialup>();
}

} // namespace platform

#include "platform/message_box.h"

#include "platform/big5.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace platform {

namespace {

std::mutex g_providerMutex;
std::shared_ptr<MessageBoxProvider> g_provider;

MessageBoxResult DefaultAnswer(MessageBoxType type)
{
    return type == MessageBoxType::YesNo ? MessageBoxResult::Yes : MessageBoxResult::Ok;
}

} // namespace

MessageBoxResult ShowMessageBox(const std::string& text, const std::string& caption,
                                MessageBoxType type, MessageBoxIcon icon)
{
    std::shared_ptr<MessageBoxProvider> provider;
    {
        std::lock_guard lock(g_providerMutex);
        provider = g_provider;
    }
    // Called outside the lock: a box may be modal for a long time, and what it
    // runs may show another box or swap the provider.
    if (provider)
        return provider->Show(text, caption, type, icon);
    std::fprintf(stderr, "%s%s%s\n", Big5ToUtf8(caption).c_str(), caption.empty() ? "" : ": ",
                 Big5ToUtf8(text).c_str());
    return DefaultAnswer(type);
}

std::shared_ptr<MessageBoxProvider> SetMessageBoxProvider(std::shared_ptr<MessageBoxProvider> provider)
{
    std::lock_guard lock(g_providerMutex);
    return std::exchange(g_provider, std::move(provider));
}

} // namespace platform

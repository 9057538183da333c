#include "ringlink/help_pages.h"

#include "platform/folders.h"
#include "platform/process.h"
#include "ringlink/registry_key.h"

#include <filesystem>
#include <unistd.h>

namespace ringlink {
namespace {

std::vector<std::string> SplitCommand(std::string_view command)
{
    std::vector<std::string> args;
    std::string current;
    bool quoted = false;
    bool any = false;
    for (char c : command) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (any)
                args.push_back(std::move(current));
            current.clear();
            any = false;
        } else {
            current += c;
            any = true;
        }
    }
    if (any)
        args.push_back(std::move(current));
    return args;
}

std::string CurrentFolder()
{
    std::error_code error;
    return std::filesystem::current_path(error).string();
}

bool Readable(const std::string& path) { return ::access(path.c_str(), R_OK) == 0; }

} // namespace

std::vector<std::string> BrowserArgv(std::string_view command, std::string_view target)
{
    std::vector<std::string> args = SplitCommand(command);
    for (auto& arg : args)
        arg = platform::ExpandEnvironmentStrings(arg);
    for (auto& arg : args) {
        const size_t at = arg.find("%1");
        if (at != std::string::npos) {
            arg.replace(at, 2, target);
            return args;
        }
    }
    args.emplace_back(target);
    return args;
}

std::optional<std::string> FindHelpPage(std::string_view name, const std::string& currentFolder,
                                        const std::string& installFolder)
{
    for (const std::string& folder : {currentFolder, installFolder}) {
        if (folder.empty())
            continue;
        std::string path = folder;
        if (path.back() != '/')
            path += '/';
        path += "zedialhelp/" + std::string(name);
        if (Readable(path))
            return path;
    }
    return std::nullopt;
}

std::string RegisteredBrowserCommand()
{
    CRegistryKey key;
    std::string command;
    if (key.Open(platform::HKEY_CLASSES_ROOT, "http\\shell\\open\\command"))
        key.ReadString("", &command);
    return command;
}

bool OpenHelpPage(std::string_view name)
{
    const auto page = FindHelpPage(name, CurrentFolder(), platform::InstallFolder());
    return page && platform::OpenWithDesktop(*page);
}

bool OpenSmtpFaq()
{
    const std::string command = RegisteredBrowserCommand();
    if (command.empty())
        return OpenHelpPage();
    const auto page = FindHelpPage("faq.html", CurrentFolder(), platform::InstallFolder());
    if (!page)
        return false;
    return platform::StartProcess(BrowserArgv(command, "file://" + *page + "#smtp")).started;
}

std::string LinkTarget(std::string_view text)
{
    if (text.find('@') != std::string_view::npos && text.rfind("mailto:", 0) != 0)
        return "mailto:" + std::string(text);
    return std::string(text);
}

} // namespace ringlink

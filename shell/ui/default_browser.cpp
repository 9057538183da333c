#include "shell/ui/default_browser.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/process.h"
#include "platform/registry.h"

namespace {

void SetDefault(const std::string& path, const std::string& name, const std::string& data)
{
    platform::HKEY key = nullptr;
    if (platform::RegOpenKeyEx(platform::HKEY_CLASSES_ROOT, path, &key) != platform::ERROR_SUCCESS
        && platform::RegCreateKeyEx(platform::HKEY_CLASSES_ROOT, path, &key) != platform::ERROR_SUCCESS)
        return;
    platform::RegSetValueEx(key, name, platform::REG_SZ, reinterpret_cast<const uint8_t*>(data.c_str()),
                            uint32_t(data.size() + 1));
    platform::RegCloseKey(key);
}

std::string ApplicationsFolder()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && *data == '/')
        return std::string(data) + "/applications/";
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.local/share/applications/";
}

// Quotes an Exec argument the way desktop entries read them.
std::string QuoteExecArgument(const std::string& text)
{
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

} // namespace

std::string DesktopEntryText(const std::string& programPath)
{
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Zelto\n"
           "Comment=Web pages and BBS sessions in tabs\n"
           "Exec=" + QuoteExecArgument(programPath) + " %u\n"
           "Terminal=false\n"
           "Categories=Network;WebBrowser;\n"
           "MimeType=x-scheme-handler/bbs;x-scheme-handler/ssh;x-scheme-handler/http;x-scheme-handler/https;"
           "text/html;\n";
}

void RegisterAsDefaultBrowser(const std::string& programFolder)
{
    // Quoted path and argument: a folder with a blank stays one argument.
    const std::string command = "\"" + programFolder + "zelto\" \"%1\"";
    for (const char* type : {"http", "https", "ssh", "bbs", "htmlfile"}) {
        const std::string base = type;
        SetDefault(base + "\\shell", "", "Zelto");
        SetDefault(base + "\\shell\\Zelto\\command", "", command);
        platform::RegDeleteKey(platform::HKEY_CLASSES_ROOT, base + "\\shell\\open\\ddeexec");
    }
    SetDefault("ssh", "URL Protocol", "");
    SetDefault("bbs", "URL Protocol", "");
    SetDefault("htmlfile\\shell\\Zelto", "", "Open with Zelto(&K)");
    SetDefault(".htm", "", "htmlfile");
    SetDefault(".html", "", "htmlfile");

    const std::string folder = ApplicationsFolder();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::string entry = folder + kDesktopEntryName;
    const std::string temporary = entry + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << DesktopEntryText(programFolder + "zelto");
        if (!out)
            return;
    }
    std::filesystem::rename(temporary, entry, error);
    if (error)
        return;
    // One run for all the types: runs side by side would rewrite the same
    // defaults file over each other. Not waited for: the window goes on.
    platform::StartProcess({"xdg-mime", "default", kDesktopEntryName, "x-scheme-handler/bbs", "x-scheme-handler/ssh",
                            "x-scheme-handler/http", "x-scheme-handler/https", "text/html"});
}

#include "shell/ui/default_browser.h"

#include <cstdlib>

#include "platform/atomic_file.h"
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

// Quotes an Exec argument as desktop entries read it: in double quotes,
// with ", `, $ and \ escaped by a backslash, a literal % doubled; and since
// the value is unescaped as a string first, each of those backslashes is
// written twice. Nothing for a line break, which would end the line.
std::optional<std::string> QuoteExecArgument(const std::string& text)
{
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '\n' || c == '\r')
            return std::nullopt;
        if (c == '"' || c == '`' || c == '$')
            quoted += "\\\\";
        else if (c == '\\')
            quoted += "\\\\\\";
        else if (c == '%')
            quoted += '%';
        quoted += c;
    }
    return quoted + "\"";
}

} // namespace

std::optional<std::string> DesktopEntryText(const std::string& programPath)
{
    const std::optional<std::string> program = QuoteExecArgument(programPath);
    if (!program)
        return std::nullopt;
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Zelto\n"
           "Comment=Web pages and BBS sessions in tabs\n"
           "Exec=" + *program + " %u\n"
           "Terminal=false\n"
           "Categories=Network;WebBrowser;\n"
           "MimeType=x-scheme-handler/bbs;x-scheme-handler/ssh;x-scheme-handler/http;x-scheme-handler/https;"
           "text/html;\n";
}

bool RegisterAsDefaultBrowser(const std::string& programFolder, std::string* error)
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

    const std::optional<std::string> text = DesktopEntryText(programFolder + "zelto");
    if (!text) {
        *error = "程式所在的路徑含有換行字元，無法寫入桌面項目 " + std::string(kDesktopEntryName) + "。";
        return false;
    }
    const std::string folder = ApplicationsFolder();
    const std::string entry = folder + kDesktopEntryName;
    std::string reason;
    if (!platform::MakeDirectories(folder.substr(0, folder.size() - 1), 0755)
        || !platform::WriteFileAtomically(entry, *text, 0644, &reason)) {
        *error = "無法寫入桌面項目 " + entry + (reason.empty() ? "" : "（" + reason + "）") + "。";
        return false;
    }
    // One run for all the types: runs side by side would rewrite the same
    // defaults file over each other. Not waited for: the window goes on.
    platform::StartProcess({"xdg-mime", "default", kDesktopEntryName, "x-scheme-handler/bbs", "x-scheme-handler/ssh",
                            "x-scheme-handler/http", "x-scheme-handler/https", "text/html"});
    return true;
}

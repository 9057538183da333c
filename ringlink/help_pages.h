#pragma once
// The help pages ("zedialhelp" beside the program) and how they are opened:
// with the registered browser command when there is one, else with the
// desktop's handler. Paths use "/".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ringlink {

// The browser command's arguments with target put in: the command is split
// into arguments first (double quotes group, as the shell's commands are
// written), environment strings are expanded in the command only, and the
// first "%1" is replaced inside its own argument; without "%1" the target
// becomes the last argument. So no part of target can add an argument.
std::vector<std::string> BrowserArgv(std::string_view command, std::string_view target);

// "zedialhelp/" + name in currentFolder, else in installFolder; nothing when
// neither holds it.
std::optional<std::string> FindHelpPage(std::string_view name, const std::string& currentFolder,
                                        const std::string& installFolder);

// The registered browser command (HKCR http\shell\open\command), or empty.
std::string RegisteredBrowserCommand();

// Opens a help page; false when no copy was found (the caller says so).
bool OpenHelpPage(std::string_view name = "help.html");
// Opens the SMTP part of the questions page with the browser command, or the
// help page when there is no browser command.
bool OpenSmtpFaq();

// "mailto:" for a text with an "@" in it, else the text itself.
std::string LinkTarget(std::string_view text);

} // namespace ringlink

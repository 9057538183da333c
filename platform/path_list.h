#pragma once
// Lists of folders or paths in one text, as PATH, the XDG variables and the
// suite's settings hold them.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The entries of list between separators, blanks at their ends removed;
// empty entries are left out.
std::vector<std::string> SplitPathList(std::string_view list, char separator);

} // namespace platform

#include "platform/command_line.h"

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Splits at blanks; quotes group and are dropped. A word that is only a pair
// of quotes stays as an empty word.
std::vector<std::string> SplitCommand(const std::string& command)
{
    std::vector<std::string> words;
    size_t i = 0;
    while (i < command.size()) {
        while (i < command.size() && IsBlank(command[i]))
            ++i;
        if (i == command.size())
            break;
        std::string word;
        char quote = 0;
        for (; i < command.size() && (quote != 0 || !IsBlank(command[i])); ++i) {
            char c = command[i];
            if (quote == 0 && (c == '"' || c == '\''))
                quote = c;
            else if (c == quote)
                quote = 0;
            else
                word += c;
        }
        words.push_back(std::move(word));
    }
    return words;
}

} // namespace

std::vector<std::string> BuildCommandLine(const std::string& programCommand, const std::string& argument)
{
    // The argument is placed after splitting, so blanks or quotes inside it
    // can never make more words; and never into the program word, since the
    // argument may come from a host.
    std::vector<std::string> words = SplitCommand(programCommand);
    if (words.empty())
        return words;
    for (size_t i = 1; i < words.size(); ++i) {
        size_t marker = words[i].find("%1");
        if (marker != std::string::npos) {
            words[i].replace(marker, 2, argument);
            return words;
        }
    }
    words.push_back(argument);
    return words;
}

#pragma once
// The argument vector of an outside program that a user setting names.
#include <string>
#include <vector>

// The argument vector that starts an outside program (a launcher setting) on
// one argument. The command is split into words at blanks and tabs; double or
// single quotes group a word and are removed. The first "%1" after the program
// word is replaced by the argument inside its word; without one the argument
// becomes the last word. The argument is always exactly one word, whatever it
// holds, and never the program. An empty or blank command gives an empty
// vector: there is nothing to start.
std::vector<std::string> BuildCommandLine(const std::string& programCommand, const std::string& argument);

#include "platform/command_line.h"

#include <gtest/gtest.h>

namespace {

TEST(BuildCommandLineTest, ArgumentIsOneWholeWord)
{
    struct Case {
        const char* command;
        const char* argument;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"editor \"%1\"", "tmpmsg.txt", {"editor", "tmpmsg.txt"}},
        {"editor", "tmpmsg.txt", {"editor", "tmpmsg.txt"}},
        {"  editor  -w  ", "a b", {"editor", "-w", "a b"}},
        {"mail --to=%1 --now", "x@y", {"mail", "--to=x@y", "--now"}},
        {"ftp %1 %1", "host", {"ftp", "host", "%1"}},
        {"\"/opt/my editor/bin/ed\" '%1'", "f", {"/opt/my editor/bin/ed", "f"}},
        {"ed \"\"", "f", {"ed", "", "f"}},
        {"ed %1", "; rm -rf ~ \"$(x)\" 'q' %1", {"ed", "; rm -rf ~ \"$(x)\" 'q' %1"}},
        {"ed\t%1", "", {"ed", ""}},
        // The program word is never taken from the argument.
        {"%1", "/tmp/evil", {"%1", "/tmp/evil"}},
        {"", "f", {}},
        {" \t ", "f", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BuildCommandLine(c.command, c.argument), c.expected) << "command \"" << c.command << "\"";
}

} // namespace

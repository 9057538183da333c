#include "ringlink/help_pages.h"

#include "tests/support/scoped_env.h"
#include "tests/support/temp_home.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using ringlink::BrowserArgv;

TEST(HelpPages, BrowserCommands)
{
    zelto::test::ScopedEnv home("HOME", "/home/u");
    struct Case {
        const char* command;
        const char* target;
        std::vector<std::string> argv;
    };
    const std::vector<Case> cases = {
        {"\"/usr/bin/web browser\" -new \"%1\"", "file:///a b.html#smtp",
         {"/usr/bin/web browser", "-new", "file:///a b.html#smtp"}},
        {"/usr/bin/browser", "file:///x.html", {"/usr/bin/browser", "file:///x.html"}},
        {"%HOME%/bin/browser --url=%1", "file:///%HOME%/x.html\" --evil",
         {"/home/u/bin/browser", "--url=file:///%HOME%/x.html\" --evil"}},
        {"browser %1 %1", "t", {"browser", "t", "%1"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BrowserArgv(c.command, c.target), c.argv) << c.command;
}

TEST(HelpPages, PagesAreFoundHereOrInTheInstallFolder)
{
    zelto::test::TempHome home;
    const auto here = home.Root() / "here";
    const auto install = home.Root() / "install";
    std::filesystem::create_directories(here / "zedialhelp");
    std::filesystem::create_directories(install / "zedialhelp");
    std::ofstream(install / "zedialhelp" / "help.html") << "help";
    std::ofstream(here / "zedialhelp" / "faq.html") << "faq";
    EXPECT_EQ(ringlink::FindHelpPage("help.html", here.string(), install.string()),
              (install / "zedialhelp" / "help.html").string());
    EXPECT_EQ(ringlink::FindHelpPage("faq.html", here.string(), install.string()),
              (here / "zedialhelp" / "faq.html").string());
    EXPECT_FALSE(ringlink::FindHelpPage("details.html", here.string(), install.string()));
}

TEST(HelpPages, LinkTargets)
{
    EXPECT_EQ(ringlink::LinkTarget("dialup-support@zelto.example"), "mailto:dialup-support@zelto.example");
    EXPECT_EQ(ringlink::LinkTarget("mailto:a@b"), "mailto:a@b");
    EXPECT_EQ(ringlink::LinkTarget("http://dialup.zelto.example/"), "http://dialup.zelto.example/");
}

} // namespace

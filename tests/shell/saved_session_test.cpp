#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/saved_session.h"
#include "shell/tab_labels.h"

namespace {

TEST(SessionText, EveryEntryIsFollowedByTheSeparator)
{
    const std::string text = BuildSessionText(
        {"http://a.example/", "http://b.example/x", FormatTerminalAddress("h", 22, true)});
    EXPECT_EQ(text, "http://a.example/#Zelto#http://b.example/x#Zelto#ssh://h:22#Zelto#");
    EXPECT_EQ(text.size(), 66u);
    EXPECT_EQ(BuildSessionText({}), "");
}

TEST(SessionText, SplitSkipsEmptyEntriesAndKeepsATrailingOne)
{
    struct Case { std::string text; std::vector<std::string> entries; };
    const Case cases[] = {
        {"a#Zelto#b#Zelto#", {"a", "b"}},
        {"a#Zelto##Zelto#b", {"a", "b"}},
        {"#Zelto#a", {"a"}},
        {"", {}},
        {"#Zelto#", {}},
        {"only", {"only"}},
        {"a#Zelto", {"a#Zelto"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitSessionText(c.text), c.entries) << c.text;
}

TEST(SessionText, RoundTripsBig5Titles)
{
    // A Big5 character whose trail byte is "#" cannot occur (0x23 is no trail
    // byte), but one whose trail byte is a letter must not split the walk.
    const std::string big5 = "http://h/\xA4\x40\xA5\x5A";
    EXPECT_EQ(SplitSessionText(BuildSessionText({big5, "bbs://x:23"})),
              (std::vector<std::string>{big5, "bbs://x:23"}));
}

TEST(SessionEntryOpens, TerminalEntriesOpenWithoutTheBrowser)
{
    struct Case { const char* entry; bool browser; bool opens; };
    const Case cases[] = {
        {"bbs://h:23", false, true},
        {"ssh://h:22", false, true},
        {"telnet://h", false, true},
        {"BBS://h:23", false, true},
        {"http://h/", false, false},
        {"http://h/", true, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SessionEntryOpens(c.entry, c.browser), c.opens) << c.entry;
}

struct RestoreRun {
    std::vector<std::string> queued;
    int continueAsked = 0;
    int oneTabAsked = 0;
    SessionRestoreResult result;
};

RestoreRun Restore(int count, bool answerContinue, bool answerOneTab, bool browser = true,
                   const std::string& prefix = "http://h/")
{
    RestoreRun run;
    std::vector<std::string> entries;
    for (int i = 0; i < count; ++i)
        entries.push_back(prefix + std::to_string(i));
    SessionRestoreHooks hooks;
    hooks.queue = [&run](const std::string& e) { run.queued.push_back(e); };
    hooks.askContinue = [&run, answerContinue] { ++run.continueAsked; return answerContinue; };
    hooks.askOneTabNextTime = [&run, answerOneTab] { ++run.oneTabAsked; return answerOneTab; };
    run.result = RestoreSessionEntries(entries, browser, hooks);
    return run;
}

TEST(RestoreSessionEntries, TwentyEntriesAskOnceAfterTheSixteenth)
{
    const RestoreRun no = Restore(20, false, true);
    EXPECT_EQ(no.continueAsked, 1);
    EXPECT_EQ(no.oneTabAsked, 1);
    EXPECT_EQ(no.queued.size(), 16u);
    EXPECT_EQ(no.queued.back(), "http://h/15");
    EXPECT_TRUE(no.result.restored);
    EXPECT_TRUE(no.result.startWithOneTab);

    const RestoreRun yes = Restore(20, true, false);
    EXPECT_EQ(yes.continueAsked, 1);
    EXPECT_EQ(yes.oneTabAsked, 0);
    EXPECT_EQ(yes.queued.size(), 20u);
    EXPECT_TRUE(yes.result.restored);
    EXPECT_FALSE(yes.result.startWithOneTab);
}

TEST(RestoreSessionEntries, FewEntriesAskNothing)
{
    const RestoreRun run = Restore(15, false, false);
    EXPECT_EQ(run.continueAsked, 0);
    EXPECT_EQ(run.queued.size(), 15u);
    EXPECT_TRUE(run.result.restored);
}

TEST(RestoreSessionEntries, WhatCountsAsRestored)
{
    EXPECT_FALSE(Restore(0, true, false).result.restored);
    // Web entries without the embedded browser are queued but open nothing here.
    const RestoreRun web = Restore(2, true, false, false);
    EXPECT_EQ(web.queued.size(), 2u);
    EXPECT_FALSE(web.result.restored);
    EXPECT_TRUE(Restore(2, true, false, false, "bbs://h:").result.restored);
}

} // namespace

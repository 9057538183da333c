// The typed-address history: recording, prefix completion, the most-used
// lists, removal, and its stored value.
#include "shell/typed_history.h"

#include <gtest/gtest.h>

#include "platform/ini_file.h"
#include "platform/profile.h"
#include "platform/registry.h"
#include "tests/support/temp_home.h"

namespace {

using Items = std::vector<std::string>;

// A history on a clock the test moves by hand.
struct History {
    CTypedHistory history;
    uint32_t now = 1000;
    History() { history.SetClock([this] { return now; }); }
    void Add(const std::string& address)
    {
        ++now;
        history.Add(address);
    }
    Items Complete(const std::string& typed)
    {
        history.SetPrefix(typed);
        return history.Fill(CTypedHistory::kCompletion, false);
    }
};

TEST(TypedHistoryTest, NormalizeAddressLowersTheHostOnly)
{
    const struct {
        std::string in, out;
    } cases[] = {
        {"HTTP://Host.Example/Path/A", "http://host.example/Path/A"},
        {"file:/C:/Dir/X", "file:/c:/Dir/X"},
        {"Host:2323", "host:2323"},
        {"Host/Path", "host/Path"},
        // Several "/" without ":/": up to the first one.
        {"Host/A/B", "host/A/B"},
        // A trail byte in "A"-"Z" belongs to its character and stays.
        {"\xA7\x41Host/P", "\xA7\x41host/P"},
    };
    for (const auto& c : cases) {
        std::string text = c.in;
        NormalizeAddress(text);
        EXPECT_EQ(text, c.out) << c.in;
    }
    EXPECT_EQ(CommonPrefixLength("ABCd", "abcE"), 3u);
    EXPECT_EQ(CommonPrefixLength("ab", "abc"), 2u);
}

TEST(TypedHistoryTest, RecordingRules)
{
    const struct {
        const char* name;
        std::vector<std::string> added;
        Items stored; // full addresses in list order
        std::vector<uint32_t> counts;
    } cases[] = {
        {"telnet port dropped, host lowered", {"bbs://Host:23"}, {"bbs://host"}, {1}},
        {"other port kept", {"bbs://host:2323"}, {"bbs://host:2323"}, {1}},
        {"www twin is one entry", {"http://www.Site/a", "http://site/a"}, {"http://www.site/a"}, {2}},
        {"www added after a plain one is its own", {"http://site/a", "http://www.site/a"},
         {"http://site/a", "http://www.site/a"}, {1, 1}},
        {"not recorded", {"res://x", "about:blank", "ftp://x", "http://about:blank", ""}, {}, {}},
        {"path keeps its case", {"http://A/Path", "http://a/path"}, {"http://a/Path", "http://a/path"}, {1, 1}},
        {"file paths compare without case", {"file:///C:/A.htm", "file:///c:/a.htm"}, {"file:///C:/A.htm"}, {2}},
        {"schemes sort after the text", {"ssh://h", "bbs://h", "bbs://g"}, {"bbs://g", "bbs://h", "ssh://h"},
         {1, 1, 1}},
    };
    for (const auto& c : cases) {
        History h;
        for (const std::string& address : c.added)
            h.Add(address);
        Items stored;
        std::vector<uint32_t> counts;
        for (int i = 0; i < h.history.Count(); ++i) {
            stored.push_back(h.history.FullAddress(i));
            counts.push_back(h.history.Uses(i));
        }
        EXPECT_EQ(stored, c.stored) << c.name;
        EXPECT_EQ(counts, c.counts) << c.name;
    }
}

TEST(TypedHistoryTest, CompletionFollowsThePrefix)
{
    History h;
    for (const char* address : {"http://www.example.com/", "http://ebay.test/", "bbs://example.org",
                                "ssh://exa.net", "http://www.other.test/", "https://www.e.test/"})
        h.Add(address);
    const struct {
        std::string typed;
        Items items;
    } cases[] = {
        {"ex", {"ssh://exa.net", "http://www.example.com/", "bbs://example.org"}},
        {"bbs://ex", {"bbs://example.org"}},
        {"http://e", {"http://ebay.test/", "http://www.example.com/"}},
        // "www.e" searches "e" among www entries only.
        {"www.e", {"https://www.e.test/", "http://www.example.com/"}},
        // "www." is too short to lose its "www.": nothing begins with it.
        {"www.", {}},
        {"EXAM", {"http://www.example.com/", "bbs://example.org"}},
        {"zz", {}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(h.Complete(c.typed), c.items) << c.typed;
}

TEST(TypedHistoryTest, MostUsedAndMostRecentLists)
{
    History h;
    for (const char* address : {"bbs://a", "bbs://b", "bbs://b", "ssh://c", "ssh://c", "ssh://c", "http://w/",
                                "file:///tmp/x.htm", "file:///tmp/x.htm", "https://s/", "bbs://a", "bbs://a"})
        h.Add(address);
    EXPECT_EQ(h.history.Fill(CTypedHistory::kBbs, false), (Items{"bbs://a", "bbs://b"}));
    EXPECT_EQ(h.history.Fill(CTypedHistory::kWeb, false), (Items{"file:///tmp/x.htm", "http://w/", "https://s/"}));
    EXPECT_EQ(h.history.Fill(CTypedHistory::kWeb, true), (Items{"https://s/", "file:///tmp/x.htm", "http://w/"}));
    EXPECT_EQ(h.history.Fill(CTypedHistory::kBbs, true), (Items{"bbs://a", "bbs://b"}));
}

TEST(TypedHistoryTest, RemoveTakesOnlyTheExactEntry)
{
    History h;
    h.Add("http://site/a");
    h.Add("http://www.site/a");
    h.Add("http://site/b");
    h.history.Remove("http://www.site/a");
    EXPECT_EQ(h.history.Find("http://www.site/a"), -1);
    EXPECT_GE(h.history.Find("http://site/a"), 0);
    h.history.Remove("http://site/nothing");
    EXPECT_EQ(h.history.Count(), 2);
    h.history.Remove("http://site/b");
    EXPECT_EQ(h.history.Fill(CTypedHistory::kWeb, false), Items{"http://site/a"});
}

TEST(TypedHistoryTest, FullHistoryEvictsTheLeastRecent)
{
    History h;
    for (int i = 0; i < CTypedHistory::kMaxEntries; ++i)
        h.Add("bbs://host" + std::to_string(i));
    ASSERT_EQ(h.history.Count(), 1024);
    // Used again, host0 is recent and survives.
    h.Add("bbs://host0");
    h.Add("bbs://new");
    EXPECT_EQ(h.history.Count(), 923);
    EXPECT_GE(h.history.Find("bbs://host0"), 0);
    EXPECT_GE(h.history.Find("bbs://new"), 0);
    EXPECT_EQ(h.history.Find("bbs://host1"), -1);
    EXPECT_EQ(h.history.Find("bbs://host102"), -1);
    EXPECT_GE(h.history.Find("bbs://host103"), 0);
    // The lists stay whole and sorted.
    EXPECT_EQ(h.Complete("bbs://host0").front(), "bbs://host0");
    EXPECT_EQ(h.history.Fill(CTypedHistory::kBbs, true).size(), 923u);
}

TEST(TypedHistoryTest, StoredValueParsing)
{
    const struct {
        const char* name;
        std::string value;
        Items stored;
        std::vector<uint32_t> times, counts;
    } cases[] = {
        {"telnet port kept at load", "bbs://Host:23#5#2;", {"bbs://host:23"}, {5}, {2}},
        {"no numbers", "bbs://h", {"bbs://h"}, {0}, {1}},
        {"time only", "bbs://h#7;", {"bbs://h"}, {7}, {1}},
        {"empty numbers", "bbs://h##;", {"bbs://h"}, {0}, {1}},
        {"unknown scheme skipped", "ftp://x#1#1;bbs://h#1#1;", {"bbs://h"}, {1}, {1}},
        {"empty tokens skipped", ";;bbs://h#1#3;;", {"bbs://h"}, {1}, {3}},
        {"fragment and semicolon kept", "http://a/p;q#frag#9#4;bbs://b#1#1;", {"http://a/p;q#frag", "bbs://b"},
         {9, 1}, {4, 1}},
        {"duplicates dropped", "bbs://h#1#1;bbs://H#2#2;", {"bbs://h"}, {1}, {1}},
        {"trail byte kept", "bbs://\xA7\x41x#1#1;", {"bbs://\xA7\x41x"}, {1}, {1}},
    };
    for (const auto& c : cases) {
        CTypedHistory history;
        history.LoadValue(c.value);
        Items stored;
        std::vector<uint32_t> times, counts;
        for (int i = 0; i < history.Count(); ++i) {
            stored.push_back(history.FullAddress(i));
            times.push_back(history.Time(i));
            counts.push_back(history.Uses(i));
        }
        EXPECT_EQ(stored, c.stored) << c.name;
        EXPECT_EQ(times, c.times) << c.name;
        EXPECT_EQ(counts, c.counts) << c.name;
        // What is loaded is written back in the same form.
        CTypedHistory again;
        again.LoadValue(history.Value());
        EXPECT_EQ(again.Value(), history.Value()) << c.name;
    }
}

class TypedHistoryStoreTest : public ::testing::Test {
protected:
    zelto::test::TempHome home;
    platform::Profile profile{"Orvane Interactive Group", "Zelto"};
    std::string ini = (home.Root() / "Zelto.ini").string();
};

TEST_F(TypedHistoryStoreTest, SavedValueLoadsWithoutItsSize)
{
    History h;
    h.Add("http://a/p;q#frag");
    h.Add("bbs://h:2323");
    ASSERT_TRUE(h.history.Save(profile, ini));
    EXPECT_EQ(profile.GetProfileInt("Settings", "HistorySize", 0), int(h.history.Value().size() + 1));
    // A lost size never empties the history.
    profile.WriteProfileInt("Settings", "HistorySize", 1);
    CTypedHistory loaded;
    loaded.Load(profile, ini);
    EXPECT_EQ(loaded.Value(), h.history.Value());
    EXPECT_GE(loaded.Find("http://a/p;q#frag"), 0);
}

TEST_F(TypedHistoryStoreTest, LegacyEntriesJoinOnceAndClearEmptiesTheValue)
{
    platform::HKEY key = nullptr;
    ASSERT_EQ(platform::RegCreateKeyEx(platform::HKEY_LOCAL_MACHINE, "Software\\Zelto\\history", &key),
              platform::ERROR_SUCCESS);
    const auto setString = [&](const std::string& name, const std::string& value) {
        platform::RegSetValueEx(key, name, platform::REG_SZ, reinterpret_cast<const uint8_t*>(value.c_str()),
                                uint32_t(value.size() + 1));
    };
    const auto setCount = [&](const std::string& name, uint32_t value) {
        const uint8_t data[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
        platform::RegSetValueEx(key, name, platform::REG_DWORD, data, 4);
    };
    setString("addr0", "Old.Host:3000");
    setCount("count0", 7);
    setString("addr1", "http://www.Legacy/x");
    setString("addr3", "bbs://not.read");
    platform::RegCloseKey(key);
    ASSERT_TRUE(platform::WritePrivateProfileString("Zelto", "History", "ssh://s#5#2;", ini));

    CTypedHistory history;
    history.Load(profile, ini);
    EXPECT_EQ(history.Value(), "http://www.legacy/x#0#0;bbs://old.host:3000#0#7;ssh://s#5#2;");
    platform::HKEY gone = nullptr;
    EXPECT_NE(platform::RegOpenKeyEx(platform::HKEY_LOCAL_MACHINE, "Software\\Zelto\\history", &gone),
              platform::ERROR_SUCCESS);

    history.Clear(profile, ini);
    EXPECT_EQ(history.Count(), 0);
    EXPECT_EQ(platform::GetPrivateProfileString("Zelto", "History", "-", ini), "");
    EXPECT_EQ(profile.GetProfileInt("Settings", "HistorySize", 0), 1);
}

} // namespace

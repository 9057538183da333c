#include "platform/ini_file.h"

#include "platform/atomic_file.h"
#include "platform/lock_wait.h"
#include "tests/platform/child_role.h"
#include "tests/platform/fake_lock_clock.h"
#include "tests/support/temp_home.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sys/file.h>
#include <unistd.h>
#include <functional>
#include <optional>
#include <thread>
#include <string>
#include <vector>

namespace {

using namespace platform;

// Trail bytes that matter: 也 ends in "]", 許 in "\", 再 in "A".
const std::string kYe = "\xA4\x5D";
const std::string kXu = "\xB3\x5C";
const std::string kZai = "\xA6\x41";

// A file as people and other programs leave them: CRLF, comments, blanks,
// odd spacing, a repeated section, Big5 names and values.
const std::string kSample = "; saved tabs\r\n"
                            "[Zelto]\r\n"
                            "LastOpen=bbs://a:23#Zelto#\r\n"
                            "  History =  x y  \r\n"
                            "Quoted=\"  padded  \"\r\n"
                            "Number=-42abc\r\n"
                            "Empty=\r\n"
                            "\r\n"
                            "[" + kYe + "]\r\n"
                            + kZai + "=" + kXu + "\r\n"
                            "\r\n"
                            "[zelto]\r\n"
                            "Later=1\r\n";

class IniFileTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name = "Zelto.ini") const { return (home.Root() / name).string(); }
    void WriteSample(const std::string& text = kSample) { ASSERT_TRUE(WriteFileAtomically(Path(), text)); }
    std::string FileText() const
    {
        std::string text;
        ReadWholeFile(Path(), &text);
        return text;
    }
    zelto::test::TempHome home;
};

TEST_F(IniFileTest, ReadsValues)
{
    WriteSample();
    struct Case {
        std::string section;
        std::string key;
        std::optional<std::string> value;
    };
    const std::vector<Case> cases = {
        {"Zelto", "LastOpen", "bbs://a:23#Zelto#"},
        {"ZELTO", "lastopen", "bbs://a:23#Zelto#"},
        {"Zelto", "History", "x y"},
        {"Zelto", "Quoted", "  padded  "},
        {"Zelto", "Empty", ""},
        {"zelto", "Later", "1"},          // a repeated section is searched too
        {kYe, kZai, kXu},
        {kYe, "\xA6\x61", std::nullopt},  // the "A" of 再 is not a letter to fold
        {"Zelto", "Missing", std::nullopt},
        {"Nowhere", "LastOpen", std::nullopt},
        {"Zelto", "; saved tabs", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto file = IniFile::Load(Path());
        ASSERT_TRUE(file);
        EXPECT_EQ(file->Get(c.section, c.key), c.value) << c.section << "/" << c.key;
        EXPECT_EQ(GetPrivateProfileString(c.section, c.key, "dflt  ", Path()), c.value.value_or("dflt"));
    }
}

TEST_F(IniFileTest, BufferSizeCutsTheValue)
{
    WriteSample();
    struct Case {
        uint32_t size;
        std::string text;
        uint32_t returned;
    };
    // "bbs://a:23#Zelto#" is 17 bytes.
    const std::vector<Case> cases = {
        {100, "bbs://a:23#Zelto#", 17},
        {18, "bbs://a:23#Zelto#", 17},
        {17, "bbs://a:23#Zelto", 16},
        {2, "b", 1},
        {1, "", 0},
    };
    for (const auto& c : cases) {
        std::vector<char> buffer(c.size + 4, '\x7F');
        EXPECT_EQ(GetPrivateProfileString("Zelto", "LastOpen", "", buffer.data(), c.size, Path()), c.returned);
        EXPECT_EQ(std::string(buffer.data()), c.text) << c.size;
        EXPECT_EQ(buffer[c.size], '\x7F') << "wrote past the buffer of " << c.size;
    }
    char buffer[4];
    EXPECT_EQ(GetPrivateProfileString("Zelto", "Missing", "default", buffer, sizeof buffer, Path()), 3u);
    EXPECT_STREQ(buffer, "def");
    EXPECT_EQ(GetPrivateProfileString("Zelto", "LastOpen", "", buffer, 0, Path()), 0u);
}

TEST_F(IniFileTest, ReadsIntegers)
{
    struct Case {
        std::string value;
        int expected;
    };
    const std::vector<Case> cases = {
        {"12", 12}, {"-42abc", -42}, {"+7", 7}, {"abc", 0}, {"", 99}, {"  5  ", 5}, {"3.9", 3}, {"-", 0},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(WritePrivateProfileString("Settings", "n", c.value, Path()));
        EXPECT_EQ(GetPrivateProfileInt("Settings", "n", 99, Path()), c.expected) << "\"" << c.value << "\"";
    }
    EXPECT_EQ(GetPrivateProfileInt("Settings", "missing", 99, Path()), 99);
    EXPECT_EQ(GetPrivateProfileInt("Settings", "n", 99, Path("absent.ini")), 99);
}

TEST_F(IniFileTest, ListsSectionsAndKeys)
{
    WriteSample();
    EXPECT_EQ(GetPrivateProfileSectionNames(Path()), (std::vector<std::string>{"Zelto", kYe}));
    EXPECT_EQ(GetPrivateProfileKeyNames("ZELTO", Path()),
              (std::vector<std::string>{"LastOpen", "History", "Quoted", "Number", "Empty", "Later"}));
    EXPECT_EQ(GetPrivateProfileKeyNames(kYe, Path()), std::vector<std::string>{kZai});
    EXPECT_TRUE(GetPrivateProfileSectionNames(Path("absent.ini")).empty());
}

TEST_F(IniFileTest, SectionNamesStopAtTheBufferSize)
{
    WriteSample();
    struct Case {
        uint32_t size;
        std::vector<std::string> names;
    };
    // "Zelto" takes 6 bytes with its NUL, the Big5 name 3, the list's end 1.
    const std::vector<Case> cases = {
        {100, {"Zelto", kYe}}, {10, {"Zelto", kYe}}, {9, {"Zelto"}}, {7, {"Zelto"}}, {6, {}}, {0, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetPrivateProfileSectionNames(Path(), c.size), c.names) << c.size;
}

TEST_F(IniFileTest, EditsKeepTheRestByteForByte)
{
    struct Case {
        const char* what;
        std::function<bool(const std::string&)> edit;
        std::string expected;
    };
    const std::string head = "; saved tabs\r\n[Zelto]\r\n";
    const std::string zeltoRest = "  History =  x y  \r\nQuoted=\"  padded  \"\r\nNumber=-42abc\r\nEmpty=\r\n\r\n";
    const std::string big5Section = "[" + kYe + "]\r\n" + kZai + "=" + kXu + "\r\n\r\n";
    const std::string tail = "[zelto]\r\nLater=1\r\n";
    const std::vector<Case> cases = {
        {"replace a value",
         [](const std::string& p) { return WritePrivateProfileString("zelto", "LASTOPEN", "ssh://b:22", p); },
         head + "LastOpen=ssh://b:22\r\n" + zeltoRest + big5Section + tail},
        {"replace keeps indent and name spelling",
         [](const std::string& p) { return WritePrivateProfileString("Zelto", "history", "", p); },
         head + "LastOpen=bbs://a:23#Zelto#\r\n  History=\r\nQuoted=\"  padded  \"\r\nNumber=-42abc\r\nEmpty=\r\n\r\n"
             + big5Section + tail},
        {"new key goes after the section's last line, before its blank line",
         [](const std::string& p) { return WritePrivateProfileString("Zelto", "New", "v", p); },
         head + "LastOpen=bbs://a:23#Zelto#\r\n" + "  History =  x y  \r\nQuoted=\"  padded  \"\r\nNumber=-42abc\r\n"
             + "Empty=\r\nNew=v\r\n\r\n" + big5Section + tail},
        {"new key in a Big5 section whose name ends in \"]\"",
         [](const std::string& p) { return WritePrivateProfileString(kYe, kXu, kZai, p); },
         head + "LastOpen=bbs://a:23#Zelto#\r\n" + zeltoRest + "[" + kYe + "]\r\n" + kZai + "=" + kXu + "\r\n" + kXu
             + "=" + kZai + "\r\n\r\n" + tail},
        {"new section at the end",
         [](const std::string& p) { return WritePrivateProfileString("InternetShortcut", "URL", "telnet://h:23", p); },
         kSample + "[InternetShortcut]\r\nURL=telnet://h:23\r\n"},
        {"delete a key",
         [](const std::string& p) { return DeletePrivateProfileKey("ZELTO", "quoted", p); },
         head + "LastOpen=bbs://a:23#Zelto#\r\n  History =  x y  \r\nNumber=-42abc\r\nEmpty=\r\n\r\n" + big5Section
             + tail},
        {"delete a missing key changes nothing",
         [](const std::string& p) { return DeletePrivateProfileKey("Zelto", "none", p); }, kSample},
        {"delete a section, every copy of it",
         [](const std::string& p) { return DeletePrivateProfileSection("ZELTO", p); }, "; saved tabs\r\n" + big5Section},
        {"delete the Big5 section",
         [](const std::string& p) { return DeletePrivateProfileSection(kYe, p); },
         head + "LastOpen=bbs://a:23#Zelto#\r\n" + zeltoRest + tail},
    };
    for (const auto& c : cases) {
        WriteSample();
        EXPECT_TRUE(c.edit(Path())) << c.what;
        EXPECT_EQ(FileText(), c.expected) << c.what;
    }
}

TEST_F(IniFileTest, WritesNewFilesAndFilesWithoutAFinalLineEnd)
{
    ASSERT_TRUE(WritePrivateProfileString("Zelto", "LastOpen", "x", Path()));
    EXPECT_EQ(FileText(), "[Zelto]\r\nLastOpen=x\r\n");

    WriteSample("[a]\nk=1");
    ASSERT_TRUE(WritePrivateProfileString("A", "j", "2", Path()));
    EXPECT_EQ(FileText(), "[a]\nk=1\nj=2");
    ASSERT_TRUE(WritePrivateProfileString("b", "k", "3", Path()));
    EXPECT_EQ(FileText(), "[a]\nk=1\nj=2\n[b]\nk=3\n");
    EXPECT_EQ(GetPrivateProfileString("B", "K", "", Path()), "3");
    EXPECT_FALSE(std::filesystem::exists(Path() + ".tmp"));
}

TEST_F(IniFileTest, RefusesTextThatWouldBreakLines)
{
    WriteSample();
    const std::vector<std::pair<std::string, std::string>> badKeyValue = {
        {"k", "a\r\n[Evil]\r\nx=1"}, {"k\n", "v"}, {"a=b", "v"}, {"", "v"}, {"[k", "v"}, {";k", "v"},
    };
    for (const auto& [key, value] : badKeyValue)
        EXPECT_FALSE(WritePrivateProfileString("Zelto", key, value, Path())) << key;
    EXPECT_FALSE(WritePrivateProfileString("a]b", "k", "v", Path()));
    EXPECT_FALSE(WritePrivateProfileString("a\nb", "k", "v", Path()));
    EXPECT_EQ(FileText(), kSample);
    // A section may hold 也, whose trail byte is "]".
    EXPECT_TRUE(WritePrivateProfileString(kYe + kYe, "k", "v", Path()));
    EXPECT_EQ(GetPrivateProfileString(kYe + kYe, "K", "", Path()), "v");
}

TEST_F(IniFileTest, UnreadableFileIsNotReplaced)
{
    // A folder where the file should be: it cannot be read, so nothing is written.
    std::filesystem::create_directory(Path());
    EXPECT_FALSE(WritePrivateProfileString("Zelto", "k", "v", Path()));
    EXPECT_TRUE(std::filesystem::is_directory(Path()));
    EXPECT_EQ(GetPrivateProfileString("Zelto", "k", "d", Path()), "d");
}

// Writer roles for the tests below, each a process of its own.
// "ini-writer path id count": writes keys id-0 ... in two sections.
const bool kIniWriter = zelto::test::RegisterChildRole("ini-writer", [](const std::vector<std::string>& args) {
    const int count = std::stoi(args.at(2));
    for (int i = 0; i < count; ++i) {
        const std::string key = args.at(1) + "-" + std::to_string(i);
        if (!WritePrivateProfileString(i % 2 ? "Odd" : "Even", key, std::to_string(i), args.at(0)))
            return 1;
    }
    return 0;
});

// "ini-hold-lock path": takes the lock a writer of path holds while it
// writes, then stops.
const bool kIniLockHolder = zelto::test::RegisterChildRole("ini-hold-lock", [](const std::vector<std::string>& args) {
    const int fd = ::open(ParentFolder(args.at(0)).c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0 || ::flock(fd, LOCK_EX) != 0)
        return 1;
    ::raise(SIGSTOP);
    ::pause();
    return 0;
});

std::vector<std::string> Temporaries(const std::string& path)
{
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(ParentFolder(path))) {
        if (entry.path().filename().string().rfind(std::filesystem::path(path).filename().string() + ".tmp-", 0) == 0)
            found.push_back(entry.path().string());
    }
    return found;
}

TEST_F(IniFileTest, ConcurrentWriterProcessesLoseNothing)
{
    constexpr int kWriters = 8;
    constexpr int kKeys = 200;
    std::vector<std::unique_ptr<zelto::test::ChildProcess>> writers;
    for (int w = 0; w < kWriters; ++w)
        writers.push_back(zelto::test::StartChildRole("ini-writer", {Path(), "w" + std::to_string(w), "200"}));
    for (auto& writer : writers)
        EXPECT_EQ(writer->Wait(std::chrono::seconds(120)), 0);
    const auto even = GetPrivateProfileKeyNames("Even", Path());
    const auto odd = GetPrivateProfileKeyNames("Odd", Path());
    EXPECT_EQ(even.size() + odd.size(), size_t(kWriters * kKeys));
    for (int w = 0; w < kWriters; ++w) {
        for (int i = 0; i < kKeys; ++i) {
            const std::string key = "w" + std::to_string(w) + "-" + std::to_string(i);
            ASSERT_EQ(GetPrivateProfileInt(i % 2 ? "Odd" : "Even", key, -1, Path()), i) << key;
        }
    }
    EXPECT_TRUE(Temporaries(Path()).empty());
}

TEST_F(IniFileTest, AKilledWriterLeavesNoTemporaryFileAfterTheNextWrite)
{
    auto writer = zelto::test::StartChildRole("ini-writer", {Path(), "killed", "100000"});
    // Killed in the middle of its run, wherever it is.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (GetPrivateProfileKeyNames("Even", Path()).size() < 50 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ::kill(writer->Pid(), SIGKILL);
    writer->Wait();
    // What a writer killed between its temporary file and the rename leaves.
    { std::ofstream(Path() + ".tmp-AbC123") << "[Even]\nhalf"; }
    const size_t written = GetPrivateProfileKeyNames("Even", Path()).size();
    EXPECT_GE(written, 50u);

    EXPECT_TRUE(WritePrivateProfileString("Zelto", "after", "1", Path()));
    EXPECT_TRUE(Temporaries(Path()).empty());
    EXPECT_EQ(GetPrivateProfileKeyNames("Even", Path()).size(), written);
    EXPECT_EQ(GetPrivateProfileString("Zelto", "after", "", Path()), "1");
}

TEST_F(IniFileTest, AStoppedLockHolderMakesWritesFailWithinTheBound)
{
    ASSERT_TRUE(WritePrivateProfileString("Zelto", "before", "1", Path()));
    auto holder = zelto::test::StartChildRole("ini-hold-lock", {Path()});
    ASSERT_TRUE(zelto::test::WaitUntilStopped(holder->Pid()));
    {
        zelto::test::FakeLockClock clock;
        EXPECT_FALSE(WritePrivateProfileString("Zelto", "during", "2", Path()));
        EXPECT_FALSE(DeletePrivateProfileKey("Zelto", "before", Path()));
        EXPECT_GE(clock.Slept(), 2 * kLockWaitLimit);
        EXPECT_LT(clock.Slept(), 2 * kLockWaitLimit + std::chrono::milliseconds(200));
    }
    // Reads take no lock.
    EXPECT_EQ(GetPrivateProfileString("Zelto", "before", "", Path()), "1");
    ::kill(holder->Pid(), SIGKILL);
    holder->Wait();
    EXPECT_TRUE(WritePrivateProfileString("Zelto", "after", "3", Path()));
    EXPECT_EQ(GetPrivateProfileString("Zelto", "during", "none", Path()), "none");
    EXPECT_EQ(GetPrivateProfileString("Zelto", "after", "", Path()), "3");
}

} // namespace

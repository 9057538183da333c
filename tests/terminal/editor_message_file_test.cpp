#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include "platform/big5.h"
#include "terminal/editor_message_file.h"
#include "tests/support/temp_home.h"

namespace {

namespace fs = std::filesystem;
using Sends = std::vector<std::string>;

TEST(EditorMessageFile, LinesBecomeSendsEndingInCrLfOnce)
{
    const std::string big5 = platform::Utf8ToBig5("中文測試");
    // A long line of Big5 characters whose trail bytes include "\n"-free
    // 0x40-0x7E bytes: it stays one send, never cut inside a character.
    std::string longLine;
    for (int i = 0; i < 3000; ++i)
        longLine += "\xA4\x40";
    struct Case {
        const char* what;
        std::string text;
        Sends sends;
    };
    const std::vector<Case> cases = {
        {"LF lines", "a\nb\n", {"a\r\n", "b\r\n"}},
        {"CR LF lines", "a\r\nb\r\n", {"a\r\n", "b\r\n"}},
        {"last line without an end", "a\nb", {"a\r\n", "b\r\n"}},
        {"empty lines kept", "\n\nx\n", {"\r\n", "\r\n", "x\r\n"}},
        {"a lone CR stays inside", "a\rb\n", {"a\rb\r\n"}},
        {"empty file", "", {}},
        {"Big5 kept as it is", big5 + "\n", {big5 + "\r\n"}},
        {"UTF-8 converted", "中文測試\n", {big5 + "\r\n"}},
        {"long Big5 line whole", longLine + "\n", {longLine + "\r\n"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CEditorMessageFile::LinesToSend(c.text), c.sends) << c.what;
}

TEST(EditorMessageFile, RecognisesUtf8)
{
    EXPECT_TRUE(CEditorMessageFile::IsNonAsciiUtf8("中"));
    EXPECT_FALSE(CEditorMessageFile::IsNonAsciiUtf8("plain"));
    EXPECT_FALSE(CEditorMessageFile::IsNonAsciiUtf8(platform::Utf8ToBig5("中文測試")));
    EXPECT_FALSE(CEditorMessageFile::IsNonAsciiUtf8("\xE4\xB8"));        // cut short
    EXPECT_FALSE(CEditorMessageFile::IsNonAsciiUtf8("\xC0\xAF"));        // overlong
    EXPECT_FALSE(CEditorMessageFile::IsNonAsciiUtf8("\xED\xA0\x80"));    // surrogate
}

TEST(EditorMessageFile, EachLaunchGetsAPrivateFileThatIsReadBackAndRemoved)
{
    zelto::test::TempHome home;
    std::string error;
    const std::string first = CEditorMessageFile::Create(&error);
    ASSERT_FALSE(first.empty()) << error;
    const std::string second = CEditorMessageFile::Create();
    ASSERT_FALSE(second.empty());
    EXPECT_NE(fs::path(first).parent_path(), fs::path(second).parent_path());
    EXPECT_EQ(fs::path(first).filename(), "tmpmsg.txt");
    struct stat folder{};
    struct stat file{};
    ASSERT_EQ(::lstat(fs::path(first).parent_path().c_str(), &folder), 0);
    ASSERT_EQ(::lstat(first.c_str(), &file), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    EXPECT_EQ(file.st_mode & 0777, 0600u);
    EXPECT_TRUE(S_ISREG(file.st_mode));

    std::ofstream(first) << "one\ntwo\r\n";
    Sends sends;
    ASSERT_TRUE(CEditorMessageFile::ReadSends(first, &sends));
    EXPECT_EQ(sends, (Sends{"one\r\n", "two\r\n"}));

    // A link put in the file's place is not followed.
    const fs::path target = home.Root() / "secret";
    std::ofstream(target) << "do not send\n";
    fs::remove(second);
    fs::create_symlink(target, second);
    EXPECT_FALSE(CEditorMessageFile::ReadSends(second, &sends));

    CEditorMessageFile::Remove(first);
    CEditorMessageFile::Remove(second);
    EXPECT_FALSE(fs::exists(fs::path(first).parent_path()));
    EXPECT_FALSE(fs::exists(fs::path(second).parent_path()));
    EXPECT_TRUE(fs::exists(target));
}

} // namespace

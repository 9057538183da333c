#include "settings/path_rules.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "tests/support/temp_home.h"

namespace {

// 功 is A5 5C in CP950: its trail byte is "\".
const std::string kGong = "\xA5\x5C";
// 丐 is A4 7C: its trail byte is "|".
const std::string kGai = "\xA4\x7C";

TEST(PathRulesTest, CheckedPaths)
{
    struct Case {
        std::string path;
        int result;
    };
    const Case cases[] = {
        {"", kPathInvalid},
        {"relative/dir", kPathInvalid},
        {"/", kPathFine},
        {"/tmp", kPathFine},
        {"/tmp/", kPathInvalid},
        {"/tmp//x", kPathInvalid},
        {"/tmp/a:b", kPathInvalid},
        {"/tmp/my folder", kPathFine},
        {"/tmp/ lead", kPathInvalid},
        {"/tmp/trail ", kPathInvalid},
        {"/tmp/.hidden", kPathInvalid},
        {"/tmp/dot.", kPathInvalid},
        {"/tmp/a\\b", kPathInvalid},
        {"/tmp/a|b", kPathInvalid},
        {"/tmp/a?b", kPathInvalid},
        {"/tmp/" + kGong + "課", kPathFine},
        {"/tmp/" + kGai, kPathFine},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValidateOrCreatePath(c.path, true), c.result) << c.path;
}

TEST(PathRulesTest, CreatesEveryMissingFolder)
{
    zelto::test::TempHome home;
    const std::string root = home.Root().string();
    const std::string path = root + "/a b/" + kGong + "/c";
    EXPECT_FALSE(FolderExists(path));
    EXPECT_EQ(ValidateOrCreatePath(path, false), kPathFine);
    EXPECT_TRUE(FolderExists(path));
    EXPECT_TRUE(std::filesystem::is_directory(home.Root() / "a b" / "功" / "c"));
    // Existing folders on the way are fine.
    EXPECT_EQ(ValidateOrCreatePath(path, false), kPathFine);
}

TEST(PathRulesTest, FolderUnderAFileCannotBeCreated)
{
    zelto::test::TempHome home;
    std::ofstream(home.Root() / "file") << "x";
    EXPECT_EQ(ValidateOrCreatePath(home.Root().string() + "/file/sub", false), kPathCannotCreate);
    EXPECT_EQ(ValidateOrCreatePath(home.Root().string() + "/file/sub", true), kPathFine);
}

TEST(PathRulesTest, ForbiddenNameCharactersAreWholeCharacters)
{
    EXPECT_EQ(ReplaceForbiddenChars("a/b/c", "-"), "a-b-c");
    EXPECT_EQ(ReplaceForbiddenChars("http://x?y", "-"), "http---x-y");
    EXPECT_EQ(ReplaceForbiddenChars(kGong + "\\" + kGai, "-"), kGong + "-" + kGai);
    EXPECT_TRUE(HasNoForbiddenChars(kGong + kGai + "name"));
    for (char c : kForbiddenNameChars)
        EXPECT_FALSE(HasNoForbiddenChars(std::string("a") + c)) << c;
    // A lead byte before "|" makes one character with it.
    EXPECT_TRUE(HasNoForbiddenChars("\xA5|"));
    EXPECT_FALSE(HasNoForbiddenChars("a|"));
}

TEST(PathRulesTest, AppendPathComponent)
{
    EXPECT_EQ(AppendPathComponent("/", "x"), "/x");
    EXPECT_EQ(AppendPathComponent("/home/u", "x"), "/home/u/x");
}

} // namespace

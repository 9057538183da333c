#include "shell/favorites_files.h"
#include "shell/partner_links.h"
#include "tests/support/temp_home.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

TEST(FavoritesFilesTest, NamesAreOnePathComponent)
{
    struct Case {
        std::string name;
        bool ok;
    } cases[] = {
        {"site", true},          {"", false},       {".", false},   {"..", false},      {"x/y", false},
        {"x\\y", false},         {"...", true},     {"a.b", true},  {"\xA5\x5C", true},  // 功: trail byte 0x5C
        {std::string("a\0b", 3), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsOnePathComponent(c.name), c.ok) << c.name;
}

TEST(FavoritesFilesTest, MoveNeverReplaces)
{
    zelto::test::TempHome home;
    const auto a = home.Root() / "a.url";
    const auto b = home.Root() / "b.url";
    std::ofstream(a) << "A";
    std::ofstream(b) << "B";
    EXPECT_FALSE(MoveNoReplace(a.string(), b.string()));
    EXPECT_TRUE(fs::exists(a));
    std::string text;
    std::ifstream(b) >> text;
    EXPECT_EQ(text, "B");
    EXPECT_TRUE(MoveNoReplace(a.string(), (home.Root() / "c.url").string()));
    EXPECT_FALSE(fs::exists(a));
}

TEST(FavoritesFilesTest, DeletingAFolderLeavesWhatItsLinksPointTo)
{
    zelto::test::TempHome home;
    const auto outside = home.Root() / "outside";
    fs::create_directories(outside);
    std::ofstream(outside / "keep.url") << "x";
    const auto folder = home.Root() / "fav" / "group";
    fs::create_directories(folder / "sub");
    std::ofstream(folder / "one.url") << "x";
    std::ofstream(folder / "sub" / "two.url") << "x";
    fs::create_directory_symlink(outside, folder / "link");
    fs::create_symlink(outside / "keep.url", folder / "sub" / "filelink.url");

    EXPECT_TRUE(DeleteFolderTree(folder.string() + "/"));
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_TRUE(fs::exists(outside / "keep.url"));
    EXPECT_TRUE(fs::exists(home.Root() / "fav"));
}

TEST(PartnerLinksTest, SectionsOpenThroughTheRedirect)
{
    const auto sections = PartnerSections("go.example", "0123456789ABCDEF0123456789ABCDEF");
    ASSERT_EQ(sections.size(), 6u);
    const size_t counts[] = {11, 4, 8, 10, 7, 12};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(sections[i].links.size(), counts[i]) << i;
    EXPECT_EQ(sections[0].heading.address,
              "http://go.example/redirect.php?ZEgid=0123456789ABCDEF0123456789ABCDEF&url=http://www.tarnex.example/");
    EXPECT_EQ(sections[1].links[0].address.rfind(
                  "http://go.example/redirect.php?&ZEgid=0123456789ABCDEF0123456789ABCDEF&url=http://", 0),
              0u);
    EXPECT_EQ(sections[4].headingImage, 8);
    EXPECT_EQ(sections[5].linkImage, 19);
}

} // namespace

namespace {

TEST(FavoritesFilesTest, ClashRuleAndFolderCopy)
{
    zelto::test::TempHome home;
    const auto folder = home.Root() / "dest";
    fs::create_directories(folder / "Group");
    std::ofstream(folder / "T.url") << "x";
    std::ofstream(folder / "複製-t.url") << "x";
    EXPECT_EQ(FreeFavoriteName(folder.string(), "t", false, ".url"), "複製-複製-t");
    EXPECT_EQ(FreeFavoriteName(folder.string(), "group", true, ""), "複製-group");
    EXPECT_EQ(FreeFavoriteName(folder.string(), "group", false, ".url"), "group");
    EXPECT_EQ(FreeFavoriteName(folder.string(), "t", true, ""), "t");

    const auto source = home.Root() / "src";
    fs::create_directories(source / "sub");
    std::ofstream(source / "a.url") << "[InternetShortcut]\nURL=telnet://a:23\n";
    std::ofstream(source / "note.txt") << "x";
    std::ofstream(source / ".hidden.url") << "x";
    std::ofstream(source / "sub" / "b.URL") << "x";
    const auto outside = home.Root() / "outside";
    fs::create_directories(outside);
    std::ofstream(outside / "o.url") << "x";
    fs::create_directory_symlink(outside, source / "link");

    ASSERT_TRUE(CopyFolder(source.string(), (folder / "copy").string() + "/"));
    EXPECT_TRUE(fs::exists(folder / "copy" / "a.url"));
    EXPECT_TRUE(fs::exists(folder / "copy" / "sub" / "b.URL"));
    EXPECT_FALSE(fs::exists(folder / "copy" / "note.txt"));
    EXPECT_FALSE(fs::exists(folder / "copy" / ".hidden.url"));
    EXPECT_FALSE(fs::exists(folder / "copy" / "link"));
    std::string text((std::istreambuf_iterator<char>(std::ifstream(folder / "copy" / "a.url").rdbuf())), {});
    EXPECT_EQ(text, "[InternetShortcut]\nURL=telnet://a:23\n");
}

} // namespace

#include "platform/atomic_file.h"

#include "tests/support/temp_home.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using namespace platform;
namespace fs = std::filesystem;

mode_t ModeOf(const std::string& path)
{
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

std::vector<std::string> FolderEntries(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

TEST(AtomicFile, ReplacesWholeFilesAndKeepsTheirMode)
{
    zelto::test::TempHome home;
    const std::string path = (home.Root() / "a.ini").string();
    std::string text;
    EXPECT_EQ(ReadWholeFile(path, &text), FileRead::Missing);

    const std::string bytes("x\0\xFF\r\n", 5);
    ASSERT_TRUE(WriteFileAtomically(path, bytes, 0640));
    EXPECT_EQ(ModeOf(path), 0640u);
    ASSERT_EQ(ReadWholeFile(path, &text), FileRead::Ok);
    EXPECT_EQ(text, bytes);

    chmod(path.c_str(), 0604);
    ASSERT_TRUE(WriteFileAtomically(path, "second", 0600));
    EXPECT_EQ(ModeOf(path), 0604u);
    ASSERT_EQ(ReadWholeFile(path, &text), FileRead::Ok);
    EXPECT_EQ(text, "second");
    ASSERT_TRUE(WriteFileAtomically(path, ""));
    ASSERT_EQ(ReadWholeFile(path, &text), FileRead::Ok);
    EXPECT_EQ(text, "");
    // No temporary file stays behind.
    EXPECT_EQ(FolderEntries(home.Root()).size(), 6u);   // the five TempHome folders and a.ini
}

TEST(AtomicFile, FailureLeavesTheFileAsItWas)
{
    zelto::test::TempHome home;
    std::string error;
    EXPECT_FALSE(WriteFileAtomically((home.Root() / "none" / "a.ini").string(), "x", 0644, &error));
    EXPECT_NE(error.find("none"), std::string::npos);

    // The target is a folder: the rename fails and the folder stays.
    const fs::path folder = home.Root() / "dir";
    fs::create_directories(folder / "inside");
    EXPECT_FALSE(WriteFileAtomically(folder.string(), "x", 0644, &error));
    EXPECT_TRUE(fs::is_directory(folder / "inside"));
    EXPECT_EQ(FolderEntries(home.Root()).size(), 6u);
    std::string text;
    EXPECT_EQ(ReadWholeFile(folder.string(), &text), FileRead::Failed);
}

TEST(AtomicFile, CreateOnceNeverOverwrites)
{
    zelto::test::TempHome home;
    const std::string path = (home.Root() / "key").string();
    ASSERT_TRUE(CreateFileOnce(path, "first", 0600));
    EXPECT_EQ(ModeOf(path), 0600u);
    ASSERT_TRUE(CreateFileOnce(path, "second", 0600));
    std::string text;
    ASSERT_EQ(ReadWholeFile(path, &text), FileRead::Ok);
    EXPECT_EQ(text, "first");
    EXPECT_FALSE(CreateFileOnce((home.Root() / "none" / "key").string(), "x", 0600));
}

TEST(AtomicFile, FolderHelpers)
{
    zelto::test::TempHome home;
    const fs::path deep = home.Root() / "a" / "b" / "c";
    EXPECT_TRUE(MakeDirectories(deep.string(), 0700));
    EXPECT_TRUE(fs::is_directory(deep));
    EXPECT_TRUE(MakeDirectories(deep.string(), 0700));
    ASSERT_TRUE(WriteFileAtomically((home.Root() / "file").string(), "x"));
    EXPECT_FALSE(MakeDirectories((home.Root() / "file" / "sub").string()));
    EXPECT_FALSE(MakeDirectories(""));

    const std::vector<std::pair<std::string, std::string>> parents = {
        {"a/b/c", "a/b"}, {"/a", "/"}, {"c", "."}, {"/a/b/", "/a/b"},
    };
    for (const auto& [path, parent] : parents)
        EXPECT_EQ(ParentFolder(path), parent) << path;
}

} // namespace

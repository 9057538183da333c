#include "platform/folders.h"

#include "platform/atomic_file.h"
#include "platform/registry.h"
#include "tests/support/temp_home.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace platform;
namespace fs = std::filesystem;

void SetText(HKEY root, const std::string& subKey, const std::string& name, const std::string& text,
             uint32_t type = REG_SZ)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(root, subKey, &key), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueEx(key, name, type, reinterpret_cast<const uint8_t*>(text.c_str()),
                            static_cast<uint32_t>(text.size() + 1)),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

std::string GetText(HKEY root, const std::string& subKey, const std::string& name)
{
    HKEY key = nullptr;
    if (RegOpenKeyEx(root, subKey, &key) != ERROR_SUCCESS)
        return "<no key>";
    char data[1024] = {};
    uint32_t size = sizeof data - 1;
    const long rc = RegQueryValueEx(key, name, nullptr, reinterpret_cast<uint8_t*>(data), &size);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS ? std::string(data) : "<no value>";
}

std::string ReadFile(const std::string& path)
{
    std::string text;
    ReadWholeFile(path, &text);
    return text;
}

const std::string kShellFolders = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

class FoldersTest : public ::testing::Test {
protected:
    zelto::test::TempHome home;
};

TEST_F(FoldersTest, ProgramFolderIsTheExecutablesFolder)
{
    const std::string expected = fs::read_symlink("/proc/self/exe").parent_path().string() + "/";
    EXPECT_EQ(ProgramFolder(), expected);
}

TEST_F(FoldersTest, InstallFolderIsStoredOnceAndNeverEmpty)
{
    const std::string program = ProgramFolder();
    EXPECT_EQ(InstallFolder(), program);
    EXPECT_EQ(GetText(HKEY_LOCAL_MACHINE, "Software\\Zelto", "Path"), program.substr(0, program.size() - 1));

    SetText(HKEY_LOCAL_MACHINE, "Software\\Zelto", "Path", "");
    EXPECT_EQ(InstallFolder(), program);
    EXPECT_EQ(GetText(HKEY_LOCAL_MACHINE, "Software\\Zelto", "Path"), program.substr(0, program.size() - 1));

    SetText(HKEY_LOCAL_MACHINE, "Software\\Zelto", "Path", "/opt/zelto");
    EXPECT_EQ(InstallFolder(), "/opt/zelto/");
    SetText(HKEY_LOCAL_MACHINE, "Software\\Zelto", "Path", "/opt/other/");
    EXPECT_EQ(InstallFolder(), "/opt/other/");
    EXPECT_EQ(GetText(HKEY_LOCAL_MACHINE, "Software\\Zelto", "Path"), "/opt/other/");
}

TEST_F(FoldersTest, FavoritesAndDataFolders)
{
    const std::string data = home.DataHome().string() + "/zelto/";
    EXPECT_EQ(FavoritesFolder(), data + "Favorites/");
    EXPECT_EQ(DataFolder(), data);

    // Expanded and made when missing; a missing trailing "/" is added.
    setenv("ZELTO_TEST_FAV", home.Root().c_str(), 1);
    SetText(HKEY_CURRENT_USER, kShellFolders, "Favorites", "%ZELTO_TEST_FAV%/My Fav", REG_EXPAND_SZ);
    EXPECT_EQ(FavoritesFolder(), home.Root().string() + "/My Fav/");
    EXPECT_TRUE(fs::is_directory(home.Root() / "My Fav"));
    EXPECT_EQ(DataFolder(), home.Root().string() + "/");
    unsetenv("ZELTO_TEST_FAV");

    // Without the user's key, the default user's one.
    ASSERT_EQ(RegDeleteTree(HKEY_CURRENT_USER, "Software\\Microsoft"), ERROR_SUCCESS);
    EXPECT_EQ(FavoritesFolder(), "");
    EXPECT_EQ(DataFolder(), "");
    SetText(HKEY_USERS, ".DEFAULT\\" + kShellFolders, "Favorites", home.Root().string() + "/Default/");
    EXPECT_EQ(FavoritesFolder(), home.Root().string() + "/Default/");
}

TEST_F(FoldersTest, WritableInstallFolderIsUsedDirectly)
{
    const fs::path install = home.Root() / "install";
    fs::create_directories(install);
    SetText(HKEY_LOCAL_MACHINE, "Software\\Zelto", "Path", install.string());
    EXPECT_EQ(InstallFileForWrite("ZErecent.txt"), install.string() + "/ZErecent.txt");
    EXPECT_EQ(InstallFileForRead("ZErecent.txt"), install.string() + "/ZErecent.txt");
}

// Runs check in a child process without root's right to write anywhere, so
// that a folder without write permission is one.
void RunAsPlainUser(const fs::path& root, const std::function<std::string()>& check)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0) {
            for (const auto& entry : fs::recursive_directory_iterator(root))
                if (lchown(entry.path().c_str(), 65534, 65534) != 0)
                    _exit(10);
            if (lchown(root.c_str(), 65534, 65534) != 0 || setgid(65534) != 0 || setuid(65534) != 0)
                _exit(11);
        }
        const std::string problem = check();
        if (!problem.empty())
            fprintf(stderr, "%s\n", problem.c_str());
        _exit(problem.empty() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(FoldersTest, ReadOnlyInstallFolderGoesToAPerUserCopy)
{
    const fs::path install = home.Root() / "install";
    fs::create_directories(install);
    ASSERT_TRUE(WriteFileAtomically((install / "Symbol.def").string(), "original"));
    SetText(HKEY_LOCAL_MACHINE, "Software\\Zelto", "Path", install.string());
    ::chmod(install.c_str(), 0555);
    ::chmod((install / "Symbol.def").c_str(), 0444);
    const std::string copyFolder = home.DataHome().string() + "/zelto/install/";
    RunAsPlainUser(home.Root(), [&]() -> std::string {
        if (InstallFileForRead("Symbol.def") != install.string() + "/Symbol.def")
            return "read before any write: " + InstallFileForRead("Symbol.def");
        const std::string target = InstallFileForWrite("Symbol.def");
        if (target != copyFolder + "Symbol.def")
            return "write went to " + target;
        if (ReadFile(target) != "original")
            return "the copy does not start from the original";
        if (!WriteFileAtomically(target, "changed"))
            return "cannot write the copy";
        if (InstallFileForRead("Symbol.def") != target || InstallFileForWrite("Symbol.def") != target)
            return "the copy is not preferred once it exists";
        if (InstallFileForWrite("ZErecent.txt") != copyFolder + "ZErecent.txt")
            return "a new file did not go to the copy";
        if (ReadFile(install.string() + "/Symbol.def") != "original")
            return "the install folder changed";
        return "";
    });
    ::chmod(install.c_str(), 0755);
}

TEST(ExpandEnvironment, ReplacesKnownNames)
{
    setenv("ZELTO_X", "/x", 1);
    unsetenv("ZELTO_UNSET");
    struct Case {
        std::string in;
        std::string out;
    };
    const std::vector<Case> cases = {
        {"%ZELTO_X%/Fav", "/x/Fav"},
        {"a%ZELTO_X%%ZELTO_X%b", "a/x/xb"},
        {"%ZELTO_UNSET%/a", "%ZELTO_UNSET%/a"},
        {"100%", "100%"},
        {"%%ZELTO_X%", "%/x"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExpandEnvironmentStrings(c.in), c.out) << c.in;
    unsetenv("ZELTO_X");
}

} // namespace

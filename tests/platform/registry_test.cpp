#include "platform/registry.h"

#include "platform/atomic_file.h"
#include "platform/folders.h"
#include "platform/big5.h"
#include "platform/registry_hive.h"
#include "tests/platform/child_role.h"
#include "tests/platform/fake_lock_clock.h"
#include "tests/support/temp_home.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <sys/file.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace platform;

const std::string kXu = "\xB3\x5C";   // 許, trail byte "\"

long SetDword(HKEY key, std::string_view name, uint32_t value)
{
    return RegSetValueEx(key, name, REG_DWORD, reinterpret_cast<const uint8_t*>(&value), 4);
}

long SetText(HKEY key, std::string_view name, const std::string& text, uint32_t type = REG_SZ)
{
    return RegSetValueEx(key, name, type, reinterpret_cast<const uint8_t*>(text.c_str()),
                         static_cast<uint32_t>(text.size() + 1));
}

std::vector<uint8_t> Query(HKEY key, std::string_view name, uint32_t* type = nullptr)
{
    uint32_t size = 0;
    if (RegQueryValueEx(key, name, type, nullptr, &size) != ERROR_SUCCESS)
        return {};
    std::vector<uint8_t> data(size);
    EXPECT_EQ(RegQueryValueEx(key, name, type, data.data(), &size), ERROR_SUCCESS);
    return data;
}

uint32_t QueryDword(HKEY key, std::string_view name)
{
    const auto data = Query(key, name);
    uint32_t value = 0xFFFFFFFF;
    if (data.size() == 4)
        std::memcpy(&value, data.data(), 4);
    return value;
}

HKEY Create(HKEY root, std::string_view path)
{
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyEx(root, path, &key), ERROR_SUCCESS) << path;
    return key;
}

std::string ReadFile(const std::string& path)
{
    std::string text;
    ReadWholeFile(path, &text);
    return text;
}

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override { TakeRegistryProblems(); }
    zelto::test::TempHome home;
};

TEST_F(RegistryTest, TypedValuesKeepTypeAndBytes)
{
    HKEY key = Create(HKEY_CURRENT_USER, "Software\\Zelto\\Termix");
    const std::vector<uint8_t> binary = {0, 1, 0xFF, '\n', '%', '"'};
    const std::string big5 = "\xA4\x40" + kXu + "\"%x\r\n";
    ASSERT_EQ(SetDword(key, "Term Width", 80), ERROR_SUCCESS);
    ASSERT_EQ(SetText(key, "strName", big5), ERROR_SUCCESS);
    ASSERT_EQ(SetText(key, "Home", "%HOME%/x", REG_EXPAND_SZ), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueEx(key, "Font", REG_BINARY, binary.data(), 6), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueEx(key, "", REG_SZ, reinterpret_cast<const uint8_t*>("d"), 1), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueEx(key, "Empty", REG_BINARY, nullptr, 0), ERROR_SUCCESS);

    uint32_t type = 0;
    EXPECT_EQ(QueryDword(key, "TERM WIDTH"), 80u);
    auto text = Query(key, "strname", &type);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(std::string(text.begin(), text.end()), big5 + std::string(1, '\0'));
    text = Query(key, "home", &type);
    EXPECT_EQ(type, REG_EXPAND_SZ);
    EXPECT_EQ(std::string(text.begin(), text.end()), std::string("%HOME%/x\0", 9));
    EXPECT_EQ(Query(key, "font", &type), binary);
    EXPECT_EQ(type, REG_BINARY);
    text = Query(key, "", &type);
    EXPECT_EQ(std::string(text.begin(), text.end()), "d");   // a string without its NUL stays so
    EXPECT_EQ(Query(key, "Empty", &type).size(), 0u);
    EXPECT_EQ(type, REG_BINARY);

    // The file is plain ASCII text and reloads to the same values.
    const std::string file = ReadFile(RegistryHiveFile(HKEY_CURRENT_USER));
    for (char c : file)
        EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F));
    auto reparsed = RegistryHive::Parse(file);
    ASSERT_TRUE(reparsed);
    EXPECT_EQ(reparsed->Serialize(), file);
    RegCloseKey(key);
}

TEST_F(RegistryTest, QuerySizeRules)
{
    HKEY key = Create(HKEY_CURRENT_USER, "Software\\Zelto");
    ASSERT_EQ(SetText(key, "Path", "/opt/zelto"), ERROR_SUCCESS);

    uint32_t size = 0;
    uint32_t type = 0;
    EXPECT_EQ(RegQueryValueEx(key, "Path", &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 11u);
    uint8_t small[4] = {'x', 'x', 'x', 'x'};
    size = sizeof small;
    EXPECT_EQ(RegQueryValueEx(key, "Path", &type, small, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 11u);
    EXPECT_EQ(small[0], 'x');   // nothing copied
    EXPECT_EQ(RegQueryValueEx(key, "Path", nullptr, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(RegQueryValueEx(key, "Missing", nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegQueryValueEx(key, "Path", nullptr, small, nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegQueryValueEx(nullptr, "Path", nullptr, nullptr, &size), ERROR_INVALID_HANDLE);
    RegCloseKey(key);
}

TEST_F(RegistryTest, NamesIgnoreLetterCaseAndKeepSpelling)
{
    HKEY key = Create(HKEY_CURRENT_USER, "Software\\Orvane Interactive Group\\Zelto\\Settings");
    ASSERT_EQ(SetDword(key, "bStateStatusBar", 1), ERROR_SUCCESS);
    ASSERT_EQ(SetDword(key, "BSTATESTATUSBAR", 2), ERROR_SUCCESS);
    std::string name;
    EXPECT_EQ(RegEnumValue(key, 0, &name, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(name, "bStateStatusBar");
    EXPECT_EQ(RegEnumValue(key, 1, &name, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
    EXPECT_EQ(QueryDword(key, "bstatestatusbar"), 2u);
    RegCloseKey(key);

    HKEY again = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "SOFTWARE\\orvane interactive group\\ZELTO\\settings", &again),
              ERROR_SUCCESS);
    EXPECT_EQ(QueryDword(again, "bStateStatusBar"), 2u);
    RegCloseKey(again);
    HKEY parent = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "software\\ORVANE INTERACTIVE GROUP", &parent), ERROR_SUCCESS);
    EXPECT_EQ(RegEnumKeyEx(parent, 0, &name), ERROR_SUCCESS);
    EXPECT_EQ(name, "Zelto");
    RegCloseKey(parent);

    // Letters inside double-byte characters are not folded: 再 (A6 41) and A6 61 differ.
    HKEY a = Create(HKEY_CURRENT_USER, "Software\\\xA6\x41");
    HKEY b = Create(HKEY_CURRENT_USER, "Software\\\xA6\x61");
    ASSERT_EQ(SetDword(a, "v", 1), ERROR_SUCCESS);
    ASSERT_EQ(SetDword(b, "v", 2), ERROR_SUCCESS);
    EXPECT_EQ(QueryDword(a, "v"), 1u);
    EXPECT_EQ(QueryDword(b, "v"), 2u);
    RegCloseKey(a);
    RegCloseKey(b);
}

TEST_F(RegistryTest, KeyOperations)
{
    // 許 ends in the byte "\", which must not split the key name.
    const std::string big5Key = "Software\\Zelto\\" + kXu + "\\Sub";
    HKEY key = Create(HKEY_CURRENT_USER, big5Key);
    ASSERT_EQ(SetDword(key, "n", 7), ERROR_SUCCESS);
    RegCloseKey(key);
    HKEY zelto = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Zelto", &zelto), ERROR_SUCCESS);
    std::string name;
    ASSERT_EQ(RegEnumKeyEx(zelto, 0, &name), ERROR_SUCCESS);
    EXPECT_EQ(name, kXu);

    // Opening relative to an open key; deleting needs the key to be empty of subkeys.
    HKEY sub = nullptr;
    ASSERT_EQ(RegOpenKeyEx(zelto, kXu + "\\sub", &sub), ERROR_SUCCESS);
    EXPECT_EQ(QueryDword(sub, "N"), 7u);
    EXPECT_EQ(RegDeleteKey(zelto, kXu), ERROR_KEY_HAS_CHILDREN);
    EXPECT_EQ(RegDeleteKey(zelto, kXu + "\\Sub"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKey(zelto, kXu + "\\Sub"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(SetDword(sub, "n", 1), ERROR_KEY_DELETED);
    EXPECT_EQ(RegCreateKeyEx(sub, "x", &key), ERROR_KEY_DELETED);
    RegCloseKey(sub);

    // Enumeration order: subkeys sorted without letter case, values as made.
    for (const char* n : {"b", "A", "c"}) {
        HKEY k = Create(zelto, n);
        RegCloseKey(k);
        ASSERT_EQ(SetDword(zelto, n, 1), ERROR_SUCCESS);
    }
    std::vector<std::string> keys;
    std::vector<std::string> values;
    for (uint32_t i = 0; RegEnumKeyEx(zelto, i, &name) == ERROR_SUCCESS; ++i)
        keys.push_back(name);
    for (uint32_t i = 0; RegEnumValue(zelto, i, &name, nullptr, nullptr) == ERROR_SUCCESS; ++i)
        values.push_back(name);
    EXPECT_EQ(keys, (std::vector<std::string>{"A", "b", "c", kXu}));
    EXPECT_EQ(values, (std::vector<std::string>{"b", "A", "c"}));
    EXPECT_EQ(RegDeleteValue(zelto, "B"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValue(zelto, "B"), ERROR_FILE_NOT_FOUND);

    EXPECT_EQ(RegDeleteTree(HKEY_CURRENT_USER, "Software\\Zelto"), ERROR_SUCCESS);
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Zelto", &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, ""), ERROR_ACCESS_DENIED);
    RegCloseKey(zelto);
}

TEST_F(RegistryTest, HivesAreSeparateFiles)
{
    HKEY lm = Create(HKEY_LOCAL_MACHINE, "Software\\Zelto");
    ASSERT_EQ(SetText(lm, "Path", "/opt/zelto"), ERROR_SUCCESS);
    RegCloseKey(lm);
    HKEY cu = nullptr;
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Zelto", &cu), ERROR_FILE_NOT_FOUND);
    HKEY cr = nullptr;
    EXPECT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, "Software\\Zelto", &cr), ERROR_FILE_NOT_FOUND);
    EXPECT_NE(RegistryHiveFile(HKEY_LOCAL_MACHINE), RegistryHiveFile(HKEY_CURRENT_USER));
    EXPECT_EQ(RegistryHiveFile(HKEY_LOCAL_MACHINE).rfind(home.ConfigHome().string() + "/zelto/", 0), 0u);
}

TEST_F(RegistryTest, FirstUseSeedsFavoritesAndIdentity)
{
    HKEY shell = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                           &shell),
              ERROR_SUCCESS);
    const auto favorites = Query(shell, "Favorites");
    const std::string expected = home.DataHome().string() + "/zelto/Favorites/";
    EXPECT_EQ(std::string(favorites.begin(), favorites.end()), expected + std::string(1, '\0'));
    EXPECT_TRUE(std::filesystem::is_directory(expected));
    RegCloseKey(shell);

    HKEY identities = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Identities", &identities), ERROR_SUCCESS);
    const auto id = Query(identities, "Default User ID");
    const std::string text(id.begin(), id.end() - 1);
    ASSERT_EQ(text.size(), 38u);
    EXPECT_EQ(text.front(), '{');
    EXPECT_EQ(text.back(), '}');
    EXPECT_EQ(text.find_first_not_of("{}-0123456789ABCDEF"), std::string::npos);
    // Kept: the same id on every later read, from this process or another.
    const pid_t child = fork();
    if (child == 0) {
        HKEY k = nullptr;
        _exit(RegOpenKeyEx(HKEY_CURRENT_USER, "Identities", &k) == ERROR_SUCCESS && Query(k, "Default User ID") == id
                  ? 0
                  : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Query(identities, "Default User ID"), id);
    RegCloseKey(identities);
    EXPECT_TRUE(TakeRegistryProblems().empty());
}

TEST_F(RegistryTest, ChangesFromAnotherProcessAreSeen)
{
    HKEY key = Create(HKEY_CURRENT_USER, "Software\\Zelto\\State");
    ASSERT_EQ(SetDword(key, "n", 1), ERROR_SUCCESS);
    EXPECT_EQ(QueryDword(key, "n"), 1u);
    const pid_t child = fork();
    if (child == 0) {
        HKEY k = nullptr;
        _exit(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Zelto\\State", &k) == ERROR_SUCCESS && SetDword(k, "n", 2) == 0
                      && SetDword(k, "m", 3) == 0
                  ? 0
                  : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(QueryDword(key, "n"), 2u);
    EXPECT_EQ(QueryDword(key, "m"), 3u);
    // A write here keeps what the other process wrote.
    ASSERT_EQ(SetDword(key, "k", 4), ERROR_SUCCESS);
    auto tree = RegistryHive::Parse(ReadFile(RegistryHiveFile(HKEY_CURRENT_USER)));
    ASSERT_TRUE(tree);
    const auto* node = tree->Find({"Software", "Zelto", "State"});
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->values.size(), 3u);
    RegCloseKey(key);
}

TEST_F(RegistryTest, ConcurrentWritersLoseNothing)
{
    constexpr int kWriters = 2;
    constexpr int kValues = 1000;
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            HKEY key = nullptr;
            if (RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Zelto\\Shared", &key) != ERROR_SUCCESS)
                _exit(2);
            for (int i = 0; i < kValues; ++i) {
                if (SetDword(key, "w" + std::to_string(w) + "-" + std::to_string(i), uint32_t(i)) != ERROR_SUCCESS)
                    _exit(3);
            }
            _exit(0);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Zelto\\Shared", &key), ERROR_SUCCESS);
    int found = 0;
    for (int w = 0; w < kWriters; ++w) {
        for (int i = 0; i < kValues; ++i)
            found += QueryDword(key, "w" + std::to_string(w) + "-" + std::to_string(i)) == uint32_t(i);
    }
    EXPECT_EQ(found, kWriters * kValues);
    RegCloseKey(key);
    EXPECT_TRUE(TakeRegistryProblems().empty());
}

TEST_F(RegistryTest, KilledWriterLeavesALoadableHive)
{
    const std::string file = RegistryHiveFile(HKEY_CURRENT_USER);
    HKEY key = Create(HKEY_CURRENT_USER, "Software\\Zelto\\Killed");
    RegCloseKey(key);
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        HKEY k = nullptr;
        RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Zelto\\Killed", &k);
        for (uint32_t i = 0;; ++i) {
            if (SetDword(k, "v" + std::to_string(i), i) != ERROR_SUCCESS)
                _exit(1);
            if (write(pipeFds[1], &i, sizeof i) != sizeof i)
                _exit(1);
        }
    }
    close(pipeFds[1]);
    // Let it commit a few hundred values, then kill it wherever it is.
    uint32_t last = 0;
    for (int n = 0; n < 300; ++n)
        ASSERT_EQ(read(pipeFds[0], &last, sizeof last), ssize_t(sizeof last));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(pipeFds[0]);
    // A temporary file as a writer killed before its rename leaves it.
    { std::ofstream(file + ".tmp-stale") << "ZELTO REGISTRY 1\n[half"; }

    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Zelto\\Killed", &key), ERROR_SUCCESS);
    for (uint32_t i = 0; i <= last; ++i)
        ASSERT_EQ(QueryDword(key, "v" + std::to_string(i)), i);
    EXPECT_EQ(SetDword(key, "after", 1), ERROR_SUCCESS);
    EXPECT_FALSE(std::filesystem::exists(file + ".tmp-stale"));
    RegCloseKey(key);
    EXPECT_TRUE(TakeRegistryProblems().empty());
}

TEST_F(RegistryTest, DamagedHiveIsMovedAsideAndReported)
{
    HKEY key = Create(HKEY_LOCAL_MACHINE, "Software\\Zelto");
    ASSERT_EQ(SetText(key, "Path", "/opt/zelto"), ERROR_SUCCESS);
    RegCloseKey(key);
    // Not a hive at all: nothing in it can be trusted.
    const std::string file = RegistryHiveFile(HKEY_LOCAL_MACHINE);
    const std::string damaged = "\x89PNG\r\n" + ReadFile(file);
    { std::ofstream(file, std::ios::binary) << damaged; }

    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\Zelto", &key), ERROR_FILE_NOT_FOUND);
    const auto problems = TakeRegistryProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(file), std::string::npos);

    // The damaged file is kept, byte for byte, beside the new hive.
    std::vector<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(file).parent_path())) {
        if (entry.path().filename().string().rfind("hklm.reg.damaged-", 0) == 0)
            kept.push_back(entry.path().string());
    }
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_NE(problems[0].find(kept[0]), std::string::npos);
    EXPECT_EQ(ReadFile(kept[0]), damaged);
    key = Create(HKEY_LOCAL_MACHINE, "Software\\Zelto");
    EXPECT_EQ(SetText(key, "Path", "/usr/lib/zelto"), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_TRUE(TakeRegistryProblems().empty());
}

// Holds the HKCU hive's lock, as a writer in the middle of its write, and
// stops there.
const bool kHoldsHiveLock = zelto::test::RegisterChildRole("hold-hive-lock", [](const std::vector<std::string>&) {
    const int fd = ::open((RegistryHiveFile(HKEY_CURRENT_USER) + ".lock").c_str(), O_RDWR | O_CREAT, 0600);
    if (fd < 0 || ::flock(fd, LOCK_EX) != 0)
        return 1;
    ::raise(SIGSTOP);
    ::pause();
    return 0;
});

TEST_F(RegistryTest, AStoppedLockHolderMakesWritesFailWithinTheBound)
{
    HKEY key = Create(HKEY_CURRENT_USER, "Software\\Zelto\\State");
    ASSERT_EQ(SetDword(key, "before", 1), ERROR_SUCCESS);
    auto holder = zelto::test::StartChildRole("hold-hive-lock");
    ASSERT_TRUE(zelto::test::WaitUntilStopped(holder->Pid()));
    {
        zelto::test::FakeLockClock clock;
        EXPECT_EQ(SetDword(key, "during", 2), ERROR_WRITE_FAULT);
        EXPECT_GE(clock.Slept(), kLockWaitLimit);
        EXPECT_LT(clock.Slept(), kLockWaitLimit + std::chrono::milliseconds(100));
        // Reading needs no lock.
        EXPECT_EQ(QueryDword(key, "before"), 1u);
        EXPECT_EQ(QueryDword(key, "during"), 0xFFFFFFFFu);
    }
    // Its lock goes with it.
    ::kill(holder->Pid(), SIGKILL);
    holder->Wait();
    EXPECT_EQ(SetDword(key, "after", 3), ERROR_SUCCESS);
    EXPECT_EQ(QueryDword(key, "after"), 3u);
    RegCloseKey(key);
}

TEST_F(RegistryTest, KeysNestDeeperThanWindowsAllowsAreRefused)
{
    std::string deep = "Software";
    for (size_t i = 1; i < RegistryHive::kMaxDepth; ++i)
        deep += "\\k";
    HKEY key = Create(HKEY_CURRENT_USER, deep);
    ASSERT_NE(key, nullptr);
    ASSERT_EQ(SetDword(key, "v", 1), ERROR_SUCCESS);
    HKEY deeper = nullptr;
    EXPECT_EQ(RegCreateKeyEx(key, "one-too-many", &deeper), ERROR_INVALID_PARAMETER);
    RegCloseKey(key);
    EXPECT_TRUE(RegistryHive::Parse(ReadFile(RegistryHiveFile(HKEY_CURRENT_USER))));
}

// A user's hive of 200 values in 20 keys, with what the platform seeds, as
// its file text.
struct HiveFixture {
    std::string text;
    struct Entry {
        std::string key;
        std::string name;
        uint32_t type;
        std::vector<uint8_t> data;
    };
    std::vector<Entry> entries;

    HiveFixture()
    {
        RegistryHive hive;
        bool created = false;
        auto put = [&](const std::string& key, const std::string& name, uint32_t type, std::vector<uint8_t> data) {
            RegistryHive::SetValue(*hive.Create(RegistryHive::SplitPath(key), &created), name, type, data);
            entries.push_back({key, name, type, std::move(data)});
        };
        put("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", "Favorites", REG_SZ,
            Text(UserDataFolder() + "Favorites/"));
        put("Identities", "Default User ID", REG_SZ, Text("{00000000-0000-4000-8000-000000000000}"));
        for (int k = 0; k < 20; ++k) {
            for (int i = 0; i < 10; ++i) {
                const std::string key = "Software\\Zelto\\K" + std::to_string(k);
                const std::string name = "k" + std::to_string(k) + "v" + std::to_string(i);
                if (i % 2 == 0)
                    put(key, name, REG_DWORD, {uint8_t(k), uint8_t(i), 0, 0});
                else
                    put(key, name, REG_SZ, Text("\xA4\xA4\xA4\xE5 " + name));   // 中文
            }
        }
        text = hive.Serialize();
    }

    static std::vector<uint8_t> Text(const std::string& s)
    {
        std::vector<uint8_t> data(s.begin(), s.end());
        data.push_back(0);
        return data;
    }

    // Where the line of an entry ends (its "\n"), and where its key's line starts.
    size_t LineEnd(const Entry& entry) const
    {
        const std::string head = "\"" + entry.name + "\"=";
        return text.find('\n', text.find(head));
    }
    size_t KeyStart(const Entry& entry) const { return text.find("[" + entry.key + "]"); }
};

struct DamageCase {
    const char* name;
    // The damaged text, and the first byte that is no longer what the writer wrote.
    std::function<std::string(const HiveFixture&, size_t* firstBad)> damage;
    bool reported;
    // The length of the NUL block written at firstBad; 0 for other damage.
    size_t block = 0;
};

TEST(DamagedHives, OpenWithEveryCompleteValueAndStartUpFindsFavorites)
{
    const std::vector<DamageCase> cases = {
        {"empty",
         [](const HiveFixture&, size_t* bad) {
             *bad = 0;
             return std::string();
         },
         false},
        {"cut at a newline",
         [](const HiveFixture& f, size_t* bad) {
             *bad = f.text.rfind('\n', f.text.size() * 6 / 10) + 1;
             return f.text.substr(0, *bad);
         },
         true},
        {"cut inside a line",
         [](const HiveFixture& f, size_t* bad) {
             *bad = f.text.find("sz:\"", f.text.size() / 2) + 6;
             return f.text.substr(0, *bad);
         },
         true},
        {"a block of NUL bytes",
         [](const HiveFixture& f, size_t* bad) {
             *bad = f.text.size() / 2;
             std::string text = f.text;
             text.replace(*bad, 512, 512, '\0');
             return text;
         },
         true, 512},
        {"a block of NUL bytes inside a key",
         [](const HiveFixture& f, size_t* bad) {
             *bad = f.text.find("\"k10v3\"") + 3;
             std::string text = f.text;
             text.replace(*bad, 40, 40, '\0');
             return text;
         },
         true, 40},
        {"a key nested 40,000 levels",
         [](const HiveFixture& f, size_t* bad) {
             std::string deep = "[a";
             for (int i = 1; i < 40000; ++i)
                 deep += "\\a";
             deep += "]\n\"lost\"=dword:00000001\n";
             *bad = f.text.find('\n') + 1;
             return f.text.substr(0, *bad) + deep + f.text.substr(*bad);
         },
         true},
        {"no Favorites value",
         [](const HiveFixture& f, size_t* bad) {
             *bad = std::string::npos;
             std::string text = f.text;
             const size_t at = text.find("\"Favorites\"");
             text.erase(at, text.find('\n', at) + 1 - at);
             return text;
         },
         false},
        {"a file of an older build without its end line",
         [](const HiveFixture& f, size_t* bad) {
             *bad = std::string::npos;
             std::string text = f.text;
             text.replace(0, text.find('\n'), "ZELTO REGISTRY 1");
             text.erase(text.rfind("ZELTO REGISTRY END"));
             return text;
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        zelto::test::TempHome home;
        TakeRegistryProblems();
        const HiveFixture fixture;
        const std::string file = RegistryHiveFile(HKEY_CURRENT_USER);
        ASSERT_TRUE(MakeDirectories(ParentFolder(file)));
        size_t firstBad = 0;
        const std::string damaged = c.damage(fixture, &firstBad);
        { std::ofstream(file, std::ios::binary) << damaged; }

        // Start-up's first step.
        const std::string favorites = FavoritesFolder();
        EXPECT_EQ(favorites, UserDataFolder() + "Favorites/");
        EXPECT_TRUE(std::filesystem::is_directory(favorites));

        const size_t damageEnd = firstBad == std::string::npos ? firstBad : firstBad + c.block;
        for (const auto& entry : fixture.entries) {
            HKEY key = nullptr;
            RegOpenKeyEx(HKEY_CURRENT_USER, entry.key, &key);
            uint32_t type = 0;
            const auto data = key ? Query(key, entry.name, &type) : std::vector<uint8_t>{};
            RegCloseKey(key);
            const bool mustBeThere = fixture.LineEnd(entry) < firstBad
                                     || (c.block > 0 && fixture.KeyStart(entry) > damageEnd)
                                     || entry.name == "Favorites";
            if (mustBeThere) {
                EXPECT_FALSE(data.empty()) << entry.name;
            }
            // Nothing read back differs from what was written.
            if (!data.empty() && entry.name != "Default User ID") {
                EXPECT_EQ(data, entry.data) << entry.name;
                EXPECT_EQ(type, entry.type) << entry.name;
            }
        }
        const auto problems = TakeRegistryProblems();
        EXPECT_EQ(problems.size(), c.reported ? 1u : 0u);
        if (c.block > 0 && !problems.empty()) {
            // Whole values after the block in its key cannot be filed: the
            // message counts them apart from those kept.
            size_t kept = 0;
            size_t leftOut = 0;
            for (const auto& entry : fixture.entries) {
                const size_t end = fixture.LineEnd(entry);
                const size_t start = fixture.text.rfind('\n', end - 1) + 1;
                if (end < firstBad)
                    ++kept;
                else if (start >= damageEnd)
                    ++(fixture.KeyStart(entry) > damageEnd ? kept : leftOut);
            }
            const std::string message = Big5ToUtf8(problems[0]);
            const std::string keptText = std::string("已救回 ").append(std::to_string(kept)).append(" 個值。");
            EXPECT_NE(message.find(keptText), std::string::npos) << message;
            const std::string leftOutText = std::to_string(leftOut) + " 個值無法確定屬於哪個機碼";
            EXPECT_EQ(message.find(leftOutText) != std::string::npos, leftOut > 0) << message;
            if (c.name == std::string("a block of NUL bytes inside a key")) {
                // k10v5 to k10v9 follow the block in its key.
                EXPECT_EQ(leftOut, 5u);
            }
        }
        if (c.reported && !problems.empty()) {
            // The damaged file is kept aside, byte for byte.
            bool kept = false;
            for (const auto& entry : std::filesystem::directory_iterator(ParentFolder(file))) {
                const std::string path = entry.path().string();
                if (path.rfind(file + ".damaged-", 0) == 0 && problems[0].find(path) != std::string::npos)
                    kept = ReadFile(path) == damaged;
            }
            EXPECT_TRUE(kept);
        }
        // A write afterwards leaves a whole, undamaged file.
        HKEY state = Create(HKEY_CURRENT_USER, "Software\\Zelto\\State");
        EXPECT_EQ(SetDword(state, "after", 1), ERROR_SUCCESS);
        RegCloseKey(state);
        EXPECT_TRUE(RegistryHive::Parse(ReadFile(file)));
        EXPECT_TRUE(TakeRegistryProblems().empty());
    }
}

TEST(RegistryHiveText, RejectsMalformedFiles)
{
    const std::vector<std::string> bad = {
        "",
        "[Software]\n",
        "ZELTO REGISTRY 3\n",
        "ZELTO REGISTRY 2\n[a]\n\"v\"=dword:00000001\n",
        "ZELTO REGISTRY 2\n[a]\nZELTO REGISTRY END\n\"v\"=dword:00000001\n",
        "ZELTO REGISTRY 1\n[a]\n\"v\"=sz:\"x\ty\"\n",
        "ZELTO REGISTRY 1\n\"v\"=dword:00000001\n",
        "ZELTO REGISTRY 1\n[Software\n",
        "ZELTO REGISTRY 1\n[a]\n\"v\"=dword:1\n",
        "ZELTO REGISTRY 1\n[a]\n\"v\"=sz:\"x\n",
        "ZELTO REGISTRY 1\n[a]\n\"v\"=sz:\"x\"y\n",
        "ZELTO REGISTRY 1\n[a]\n\"v\"=binary:0\n",
        "ZELTO REGISTRY 1\n[a]\n\"v\"=hex(99999999999):00\n",
        "ZELTO REGISTRY 1\n[a]\n\"v\"=word:00\n",
        "ZELTO REGISTRY 1\n[a]\n\"v%4\"=binary:\n",
        "ZELTO REGISTRY 1\n[a]\nv=binary:\n",
    };
    for (const auto& text : bad)
        EXPECT_FALSE(RegistryHive::Parse(text)) << text;
}

TEST(RegistryHiveText, ReadsWhatItWrites)
{
    const std::string text = "ZELTO REGISTRY 1\r\n"
                             "# comment\n"
                             "\n"
                             "[Soft%5cware\\%B3%5C]\n"
                             "  @=sz:\"\"\n"
                             "\"a%22b\"=hex(7):610000\n"
                             "\"d\"=dword:0000002A\n"
                             "\"s\"=hex(1):6263\n";
    auto hive = RegistryHive::Parse(text);
    ASSERT_TRUE(hive);
    const auto* key = hive->Find({"Soft\\ware", kXu});
    ASSERT_NE(key, nullptr);
    ASSERT_EQ(key->values.size(), 4u);
    EXPECT_EQ(key->values[0].name, "");
    EXPECT_EQ(key->values[0].data, std::vector<uint8_t>{0});
    EXPECT_EQ(key->values[1].name, "a\"b");
    EXPECT_EQ(key->values[1].type, 7u);
    EXPECT_EQ(key->values[2].data, (std::vector<uint8_t>{0x2A, 0, 0, 0}));
    EXPECT_EQ(key->values[3].type, uint32_t(REG_SZ));
    EXPECT_EQ(key->values[3].data, (std::vector<uint8_t>{'b', 'c'}));
    auto again = RegistryHive::Parse(hive->Serialize());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Serialize(), hive->Serialize());
}

} // namespace

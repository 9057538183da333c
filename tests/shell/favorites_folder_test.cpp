#include "shell/address_queue.h"
#include "shell/favorites_folder.h"
#include "shell/favorites_reloader.h"
#include "platform/folder_tree_watcher.h"
#include "tests/support/newer_entry.h"
#include "tests/support/temp_home.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <fstream>
#include <mutex>
#include <thread>

namespace {

namespace fs = std::filesystem;

int64_t BirthOf(const fs::path& path)
{
    return FavoriteCreationTime(path.string());
}

class FavoritesFolderTest : public ::testing::Test {
protected:
    fs::path Folder() const { return home.Root() / "fav"; }

    void SetUp() override { fs::create_directories(Folder()); }

    // A shortcut made after every entry made before it, by the file
    // system's own clock (whose ticks may be coarse).
    void Shortcut(const fs::path& path, const std::string& url)
    {
        ASSERT_TRUE(WriteShortcutUrl(path.string(), url));
        const auto probe = home.Root() / "probe";
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        do {
            fs::remove(probe);
            std::ofstream(probe).put('x');
        } while (BirthOf(probe) <= BirthOf(path) && std::chrono::steady_clock::now() < deadline);
    }

    zelto::test::TempHome home;
};

std::vector<std::string> Names(const std::vector<FavoriteEntry>& entries)
{
    std::vector<std::string> names;
    for (const auto& e : entries)
        names.push_back(e.name);
    return names;
}

TEST_F(FavoritesFolderTest, OrderByKindAndNameOrByCreation)
{
    // Each entry newer than the one before; a folder once its contents are in.
    int64_t last = 0;
    const auto newer = [&](const fs::path& path, const std::function<void()>& make) {
        const auto created = zelto::test::MakeNewerThan(last, path, make, FavoriteCreationTime);
        ASSERT_TRUE(created);
        last = *created;
    };
    newer(Folder() / "b.url", [&] { Shortcut(Folder() / "b.url", "http://web.example/"); });
    newer(Folder() / "a.URL", [&] { Shortcut(Folder() / "a.URL", "telnet://bbs.example:23"); });
    newer(Folder() / "z", [&] {
        fs::create_directory(Folder() / "z");
        Shortcut(Folder() / "z" / "inside.url", "http://x/");
    });
    newer(Folder() / "s.url", [&] { Shortcut(Folder() / "s.url", "ssh://host:22"); });
    std::ofstream(Folder() / "notes.txt") << "x";
    Shortcut(Folder() / ".hidden.url", "http://hidden/");

    EXPECT_EQ(Names(ListFavorites(Folder().string(), true)), (std::vector<std::string>{"z", "s", "a", "b"}));
    EXPECT_EQ(Names(ListFavorites(Folder().string(), false)), (std::vector<std::string>{"b", "a", "z", "s"}));

    const auto entries = ListFavorites(Folder().string() + "/", true);
    EXPECT_EQ(entries[0].kind, kFavoriteFolder);
    EXPECT_EQ(entries[0].path, Folder().string() + "/z/");
    EXPECT_EQ(entries[1].kind, kFavoriteSsh);
    EXPECT_EQ(entries[2].kind, kFavoriteBbs);
    EXPECT_EQ(entries[2].url, "telnet://bbs.example:23");
    EXPECT_EQ(entries[3].kind, kFavoriteWeb);
    EXPECT_TRUE(ListFavorites((Folder() / "missing").string(), true).empty());
}

TEST_F(FavoritesFolderTest, NamesOnDiskAreUtf8)
{
    Shortcut(Folder() / "中文站.url", "telnet://bbs:23");
    const auto entries = ListFavorites(Folder().string(), true);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "\xA4\xA4\xA4\xE5\xAF\xB8");
    EXPECT_EQ(FavoriteFileNameFromName(entries[0].name) + ".url", fs::path(entries[0].path).filename().string());
}

TEST_F(FavoritesFolderTest, LinksToFoldersAreNotFollowed)
{
    fs::create_directory(Folder() / "sub");
    Shortcut(Folder() / "sub" / "one.url", "telnet://a:23");
    fs::create_directory_symlink(Folder(), Folder() / "sub" / "loop");
    EXPECT_EQ(Names(ListFavorites((Folder() / "sub").string(), true)), std::vector<std::string>{"one"});

    std::vector<std::string> opened;
    EXPECT_EQ(OpenFavoritesGroup(Folder().string(), 0, false, [&](const std::string& u) { opened.push_back(u); }), 1);
    EXPECT_EQ(opened, std::vector<std::string>{"telnet://a:23"});
    const auto tree = ScanFavoritesTree(Folder().string(), true);
    ASSERT_EQ(tree.children.size(), 1u);
    EXPECT_EQ(tree.children[0].children.size(), 1u);
}

TEST_F(FavoritesFolderTest, GroupOpensEveryShortcutAndCountsTabs)
{
    for (const char* name : {"w1", "w2", "w3"})
        Shortcut(Folder() / (std::string(name) + ".url"), std::string("http://") + name + "/");
    Shortcut(Folder() / "bbs.url", "telnet://bbs.example:23");
    std::vector<std::string> opened;
    const auto open = [&](const std::string& u) { opened.push_back(u); };
    EXPECT_EQ(OpenFavoritesGroup(Folder().string(), 0, false, open), 1);
    EXPECT_EQ(opened.size(), 4u);
    EXPECT_EQ(OpenFavoritesGroup(Folder().string(), 2, true, open), 6);
    EXPECT_EQ(OpenFavoritesGroup("", 3, true, open), 3);
}

TEST_F(FavoritesFolderTest, SixtyShortcutsAllReachTheQueue)
{
    for (int i = 0; i < 60; ++i)
        WriteShortcutUrl((Folder() / "s").string() + std::to_string(i) + ".url", "http://h/" + std::to_string(i));
    // The frame opens a group from its own thread, which never waits on a
    // full ring: what does not fit is kept in this process.
    CAddressQueue queue("favtest");
    queue.SetConsumerThread(std::this_thread::get_id());
    OpenFavoritesGroup(Folder().string(), 0, true, [&](const std::string& u) { EXPECT_TRUE(queue.Push(u)); });
    int popped = 0;
    while (queue.Pop())
        ++popped;
    EXPECT_EQ(popped, 60);
}

TEST(FavoriteNamesTest, MenuTextAndSafeNames)
{
    EXPECT_EQ(FavoriteMenuText(std::string(50, 'x')), std::string(40, 'x'));
    // 39 single bytes and a Big5 pair: the pair would end past 40 bytes.
    EXPECT_EQ(FavoriteMenuText(std::string(39, 'x') + "\xA4\xA4"), std::string(39, 'x'));

    struct Case {
        const char* title;
        const char* name;
    } cases[] = {
        {"a/b..c", "a_b..c"},
        {"..", "_"},
        {".", "_"},
        {"", "_"},
        {"  x  ", "x"},
        {"k:*?\"<>|\\", "k________"},
        {"\xA5\x5C\xAF\xE0", "\xA5\x5C\xAF\xE0"},  // a trail byte 0x5C is no separator
        {"tab\there", "tab_here"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SafeShortcutName(c.title), c.name) << c.title;
}

class Counter {
public:
    void Bump()
    {
        std::lock_guard lock(m_mutex);
        ++m_count;
        m_changed.notify_all();
    }
    bool WaitFor(int count)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(20), [&] { return m_count >= count; });
    }
    int Count()
    {
        std::lock_guard lock(m_mutex);
        return m_count;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_count = 0;
};

TEST_F(FavoritesFolderTest, WatcherReportsEachSettledBurstOnce)
{
    Counter changes;
    platform::FolderTreeWatcher watcher;
    // A long settle time, so that a busy machine cannot split the burst.
    ASSERT_TRUE(watcher.Start(Folder().string(), [&] { changes.Bump(); }, std::chrono::milliseconds(1000)));
    EXPECT_TRUE(watcher.IsAlive());
    for (int i = 0; i < 20; ++i)
        std::ofstream((Folder() / "f").string() + std::to_string(i) + ".url") << "x";
    ASSERT_TRUE(changes.WaitFor(1));

    // A rename inside a folder made after the watch began is seen too.
    fs::create_directory(Folder() / "new");
    ASSERT_TRUE(changes.WaitFor(2));
    std::ofstream(Folder() / "new" / "a.url") << "x";
    ASSERT_TRUE(changes.WaitFor(3));
    fs::rename(Folder() / "new" / "a.url", Folder() / "new" / "b.url");
    ASSERT_TRUE(changes.WaitFor(4));
    watcher.Stop();
    EXPECT_EQ(changes.Count(), 4);
    EXPECT_FALSE(watcher.IsAlive());

    platform::FolderTreeWatcher missing;
    EXPECT_FALSE(missing.Start((Folder() / "nothing").string(), [] {}));
    EXPECT_FALSE(missing.IsAlive());
}

TEST_F(FavoritesFolderTest, ReloaderHandsOverSnapshots)
{
    Shortcut(Folder() / "a.url", "telnet://a:23");
    std::mutex mutex;
    std::condition_variable cv;
    std::vector<std::shared_ptr<const FavoritesNode>> loads;
    CFavoritesReloader reloader;
    reloader.Start(Folder().string(), true, [&](std::shared_ptr<const FavoritesNode> tree) {
        std::lock_guard lock(mutex);
        loads.push_back(std::move(tree));
        cv.notify_all();
    });
    reloader.Signal();
    std::unique_lock lock(mutex);
    ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(20), [&] { return !loads.empty(); }));
    ASSERT_EQ(loads[0]->children.size(), 1u);
    EXPECT_EQ(loads[0]->children[0].entry.name, "a");
    lock.unlock();
    reloader.Stop();
}

} // namespace

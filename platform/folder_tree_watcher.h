#pragma once
// Watches a folder and every folder below it (links are not followed) for
// names that appear, go or change, and reports each burst of changes once it
// has settled. New subfolders join the watch as they appear. The Favorites
// folder of both programs is watched this way.
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <thread>

namespace platform {

class FolderTreeWatcher {
public:
    using Changed = std::function<void()>;
    static constexpr std::chrono::milliseconds kSettle{100};

    FolderTreeWatcher() = default;
    ~FolderTreeWatcher();
    FolderTreeWatcher(const FolderTreeWatcher&) = delete;
    FolderTreeWatcher& operator=(const FolderTreeWatcher&) = delete;

    // Starts the watch thread; false (and IsAlive() false) when the folder
    // cannot be watched. changed runs on the watch thread.
    bool Start(const std::string& folder, Changed changed, std::chrono::milliseconds settle = kSettle);
    // Ends the thread at once and waits for it.
    void Stop();
    bool IsAlive() const { return m_alive.load(); }
    // A change was seen and its report has not been made yet.
    bool Pending() const { return m_pending.load(); }

private:
    void Run();
    void AddTree(const std::string& folder);
    bool DrainEvents();

    int m_inotify = -1;
    int m_wake = -1;
    std::chrono::milliseconds m_settle{kSettle};
    Changed m_changed;
    std::map<int, std::string> m_watches;
    std::thread m_thread;
    std::atomic<bool> m_alive{false};
    std::atomic<bool> m_pending{false};
};

} // namespace platform

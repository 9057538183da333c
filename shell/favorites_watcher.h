#pragma once
// Watches the Favorites folder and every folder below it for names that
// appear, go or change, and reports each burst of changes once it has
// settled. New subfolders join the watch as they appear.
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <thread>

class CFavoritesWatcher {
public:
    using Changed = std::function<void()>;
    static constexpr std::chrono::milliseconds kSettle{100};

    CFavoritesWatcher() = default;
    ~CFavoritesWatcher();
    CFavoritesWatcher(const CFavoritesWatcher&) = delete;
    CFavoritesWatcher& operator=(const CFavoritesWatcher&) = delete;

    // Starts the watch thread; false (and IsAlive() false) when the folder
    // cannot be watched. changed runs on the watch thread.
    bool Start(const std::string& folder, Changed changed, std::chrono::milliseconds settle = kSettle);
    // Ends the thread at once and waits for it.
    void Stop();
    bool IsAlive() const { return m_alive.load(); }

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
};

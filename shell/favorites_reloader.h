#pragma once
// The Favorites reload worker: each signal scans the whole Favorites tree on
// the worker and hands a plain snapshot to the owner, who applies it to its
// windows on the user-interface thread. Signals that come while a scan runs
// make one more scan, not one each.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "shell/favorites_folder.h"

struct FavoritesNode {
    FavoriteEntry entry;                 // the root's path is the Favorites folder
    std::vector<FavoritesNode> children; // folders only, in menu order
};

// The tree under folder in menu order; links to folders are not followed.
FavoritesNode ScanFavoritesTree(const std::string& folder, bool byName);

class CFavoritesReloader {
public:
    using Loaded = std::function<void(std::shared_ptr<const FavoritesNode>)>;

    ~CFavoritesReloader();
    void Start(std::string folder, bool byName, Loaded loaded);
    // Sets the reload event.
    void Signal();
    // The order of the scans from the next one on.
    void SetOrder(bool byName);
    void Stop();

private:
    void Run();

    std::string m_folder;
    bool m_byName = true;
    Loaded m_loaded;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_signalled = false;
    bool m_stopping = false;
    std::thread m_thread;
};

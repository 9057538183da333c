#include "shell/favorites_reloader.h"

namespace {

void ScanInto(FavoritesNode& node, bool byName, int depth)
{
    // Deep enough for any real folder tree; a deeper one is cut, never a crash.
    if (depth > 64)
        return;
    for (auto& entry : ListFavorites(node.entry.path, byName)) {
        FavoritesNode child{std::move(entry), {}};
        if (child.entry.kind == kFavoriteFolder)
            ScanInto(child, byName, depth + 1);
        node.children.push_back(std::move(child));
    }
}

} // namespace

FavoritesNode ScanFavoritesTree(const std::string& folder, bool byName)
{
    FavoritesNode root;
    root.entry.kind = kFavoriteFolder;
    root.entry.path = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    ScanInto(root, byName, 0);
    return root;
}

CFavoritesReloader::~CFavoritesReloader()
{
    Stop();
}

void CFavoritesReloader::Start(std::string folder, bool byName, Loaded loaded)
{
    Stop();
    m_folder = std::move(folder);
    m_byName = byName;
    m_loaded = std::move(loaded);
    m_stopping = false;
    m_thread = std::thread([this] { Run(); });
}

void CFavoritesReloader::Signal()
{
    {
        std::lock_guard lock(m_mutex);
        m_signalled = true;
    }
    m_wake.notify_one();
}

void CFavoritesReloader::SetOrder(bool byName)
{
    std::lock_guard lock(m_mutex);
    m_byName = byName;
}

void CFavoritesReloader::Stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    if (m_thread.joinable())
        m_thread.join();
}

void CFavoritesReloader::Run()
{
    for (;;) {
        bool byName = true;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_signalled || m_stopping; });
            if (m_stopping)
                return;
            m_signalled = false;
            byName = m_byName;
        }
        auto tree = std::make_shared<const FavoritesNode>(ScanFavoritesTree(m_folder, byName));
        if (m_loaded)
            m_loaded(std::move(tree));
    }
}

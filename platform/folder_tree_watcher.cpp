#include "platform/folder_tree_watcher.h"

#include <dirent.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr uint32_t kEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF
                           | IN_ONLYDIR | IN_DONT_FOLLOW;

} // namespace

FolderTreeWatcher::~FolderTreeWatcher()
{
    Stop();
}

bool FolderTreeWatcher::Start(const std::string& folder, Changed changed, std::chrono::milliseconds settle)
{
    Stop();
    m_changed = std::move(changed);
    m_settle = settle;
    m_inotify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    m_wake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (m_inotify < 0 || m_wake < 0) {
        Stop();
        return false;
    }
    AddTree(folder);
    if (m_watches.empty()) {
        Stop();
        return false;
    }
    m_alive = true;
    m_thread = std::thread([this] { Run(); });
    return true;
}

void FolderTreeWatcher::Stop()
{
    if (m_thread.joinable()) {
        const uint64_t one = 1;
        (void)!::write(m_wake, &one, sizeof one);
        m_thread.join();
    }
    m_alive = false;
    if (m_inotify >= 0)
        ::close(m_inotify);
    if (m_wake >= 0)
        ::close(m_wake);
    m_inotify = m_wake = -1;
    m_watches.clear();
}

void FolderTreeWatcher::AddTree(const std::string& folderIn)
{
    std::string folder = folderIn;
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    const int wd = ::inotify_add_watch(m_inotify, folder.c_str(), kEvents);
    if (wd < 0)
        return;
    m_watches[wd] = folder;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* d = ::readdir(dir)) {
        const std::string name = d->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat st {};
        // Links are not followed: a cycle of them cannot make the watch endless.
        if (::lstat((folder + name).c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            AddTree(folder + name);
    }
    ::closedir(dir);
}

bool FolderTreeWatcher::DrainEvents()
{
    alignas(inotify_event) char buffer[8192];
    bool any = false;
    for (;;) {
        const ssize_t n = ::read(m_inotify, buffer, sizeof buffer);
        if (n <= 0)
            return any;
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            any = true;
            if (event->mask & IN_IGNORED) {
                m_watches.erase(event->wd);
                continue;
            }
            const auto it = m_watches.find(event->wd);
            if (it != m_watches.end() && (event->mask & IN_ISDIR) && (event->mask & (IN_CREATE | IN_MOVED_TO))
                && event->len > 0)
                AddTree(it->second + event->name);
        }
    }
}

void FolderTreeWatcher::Run()
{
    pollfd fds[2] = {{m_inotify, POLLIN, 0}, {m_wake, POLLIN, 0}};
    for (;;) {
        if (::poll(fds, 2, -1) < 0)
            continue;
        if (fds[1].revents)
            return;
        if (!DrainEvents())
            continue;
        m_pending = true;
        // Let the burst settle: wait until no change came for the settle time.
        for (;;) {
            const int ready = ::poll(fds, 2, static_cast<int>(m_settle.count()));
            if (ready > 0 && fds[1].revents)
                return;
            if (ready <= 0 || !DrainEvents())
                break;
        }
        m_pending = false;
        if (m_changed)
            m_changed();
    }
}

} // namespace platform

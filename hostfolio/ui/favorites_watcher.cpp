#include "hostfolio/ui/favorites_watcher.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

#include "hostfolio/hostfolio_ids.h"
#include "platform/ui/posted_message.h"

CFavoritesWatcher::CFavoritesWatcher(QObject* frame, const QString& folder, int quietMs, QObject* parent)
    : QObject(parent), m_frame(frame), m_folder(folder), m_watcher(new QFileSystemWatcher(this)), m_quiet(new QTimer(this))
{
    m_quiet->setSingleShot(true);
    m_quiet->setInterval(quietMs);
    connect(m_quiet, &QTimer::timeout, this, [this] { platform::PostMessage(m_frame, WM_FAVORITES_CHANGED); });
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] { OnChange(); });
    if (!m_folder.isEmpty())
        WatchTree(m_folder);
}

bool CFavoritesWatcher::Pending() const { return m_quiet->isActive(); }

QStringList CFavoritesWatcher::WatchedFolders() const { return m_watcher->directories(); }

void CFavoritesWatcher::WatchTree(const QString& folder)
{
    const QFileInfo info(folder);
    if (!info.isDir() || info.isSymLink())
        return;
    if (!m_watcher->directories().contains(folder))
        m_watcher->addPath(folder);
    const QDir dir(folder);
    for (const QFileInfo& child : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks))
        WatchTree(child.absoluteFilePath());
}

void CFavoritesWatcher::OnChange()
{
    // New folders are watched too; a removed one drops out by itself.
    WatchTree(m_folder);
    m_quiet->start();
}

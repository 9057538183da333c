#pragma once
// Watches the Favorites folder and every folder below it (links are not
// followed) and posts WM_FAVORITES_CHANGED to the frame once the folder has
// been quiet for a while after a change.
#include <QObject>
#include <QString>

class QFileSystemWatcher;
class QTimer;

class CFavoritesWatcher : public QObject {
    Q_OBJECT
public:
    // An empty folder watches nothing.
    CFavoritesWatcher(QObject* frame, const QString& folder, int quietMs = 1000, QObject* parent = nullptr);

    // A change was seen and its quiet time has not run out yet.
    bool Pending() const;
    QStringList WatchedFolders() const;

private:
    void WatchTree(const QString& folder);
    void OnChange();

    QObject* m_frame;
    QString m_folder;
    QFileSystemWatcher* m_watcher;
    QTimer* m_quiet;
};

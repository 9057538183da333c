#pragma once
// Hostfolio's frame: menu bar and toolbar, a status bar of three panes and a
// splitter with the folder tree and the site list. It serves the window
// class "ZELTO_DEROZAVEZA_CLASS" and handles its posted messages in one
// place, WindowProc.
#include <QImage>
#include <QMainWindow>
#include <map>
#include <memory>

#include "hostfolio/ui/catalog_doc_host.h"

class CBbsCatalog;
class CCatalogViewControls;
class CDerOzavezaDoc;
class CDerOzavezaListView;
class CDerOzavezaTreeView;
class QAction;
class QLabel;
class QSplitter;
class QToolBar;

namespace platform {
class FolderTreeWatcher;
class Profile;
class WindowClassServer;
}

inline constexpr char kFrameClassName[] = "ZELTO_DEROZAVEZA_CLASS";

class CMainFrame : public QMainWindow, public CCatalogDocHost {
    Q_OBJECT
public:
    explicit CMainFrame(CBbsCatalog& catalog);
    ~CMainFrame() override;

    // Serves the window class; false when another process serves it.
    bool RegisterWindowClass();
    // Placement from the profile, then shown.
    void ActivateFrame();
    void WindowProc(uint32_t message, uintptr_t wParam, intptr_t lParam);
    void UpdateCommandStates() override;

    // The menu background: false when the file is no bitmap we take.
    bool LoadMenuBackground(const QString& path);
    void ApplyMenuBackground();
    bool MenuBackgroundShown() const { return m_showBackground; }
    const QString& MenuBackgroundPath() const { return m_backgroundPath; }
    bool HasMenuBackground() const { return !m_background.isNull(); }
    void RunSettingsDialog();
    void RunImport(int command);
    void RunFindDialog();
    // The help pages' contents page, from the program folder.
    void OpenHelpTopics();

    CDerOzavezaTreeView* TreeView() const { return m_tree; }
    CDerOzavezaListView* ListView() const { return m_list; }
    QAction* Action(int id) const;
    QLabel* StatusPane(int pane) const { return m_panes[pane]; }
    QSplitter* Splitter() const { return m_splitter; }
    // The view the edit commands go to: the one that had the keyboard last.
    QWidget* ActiveView() const override;
    int ReloadCount() const { return m_reloadCount; }
    const platform::FolderTreeWatcher* FavoritesWatcher() const { return m_watcher.get(); }

protected:
    void customEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateMenus();
    void CreateToolbar();
    void CreateStatusBar();
    void CreateViews();
    QAction* MakeAction(int id, const QString& text);
    void OnCommand(int id);
    void OnNewDocument();
    void SwitchPane();
    void SaveWindowState();
    // A Favorites reload waits while a label edit, a drag or a modal dialog
    // is open; requests that come together make one reload.
    void RequestReload();
    void RunPendingReload();
    bool IsBusy() const;

    CBbsCatalog& m_catalog;
    std::unique_ptr<CDerOzavezaDoc> m_doc;
    std::unique_ptr<CCatalogViewControls> m_controls;
    std::unique_ptr<platform::WindowClassServer> m_classServer;
    std::map<int, QAction*> m_actions;
    QSplitter* m_splitter = nullptr;
    CDerOzavezaTreeView* m_tree = nullptr;
    CDerOzavezaListView* m_list = nullptr;
    QToolBar* m_toolbar = nullptr;
    QLabel* m_panes[3] = {};
    QImage m_background;
    QString m_backgroundPath;
    bool m_showBackground = false;
    bool m_stateSaved = false;
    QMetaObject::Connection m_focusWatch;
    std::unique_ptr<platform::FolderTreeWatcher> m_watcher;
    bool m_reloadPending = false;
    int m_reloadCount = 0;
};

#pragma once
// The tab view of the main window: the start-up tabs, the activation order
// with the Ctrl+Tab walk, dragging, sorting, the tab menu, and the tabs saved
// to "lastopen.ini" at exit and reopened at the next start.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "shell/tab_activation_order.h"
#include "shell/ui/vu_tab_view.h"

class CTabManagerHost;
class CTabViewHost;
class CTabManagerPanel;
class CTabManagerTree;
class QMenu;
namespace platform {
class Profile;
}

class CZETabView : public VuTabView {
    Q_OBJECT
public:
    explicit CZETabView(QWidget* parent = nullptr);
    ~CZETabView() override;

    // The window the view works for; null once it is gone.
    void SetHost(CTabViewHost* host) { m_pHost = host; }
    // The Tab Manager panel; its widths live in profile.
    void CreateTabManager(CTabManagerHost& host, platform::Profile& profile);
    CTabManagerPanel* TabManager() const { return m_pTabManager; }
    // Null until the panel exists.
    CTabManagerTree* TabManagerTree() const;

    // Runs the start-up policy; call once, after the frame is built.
    void OnInitialUpdate();

    // Creates a page and files it in the activation order; a page opened
    // without activation is the next one Ctrl+Tab reaches.
    QWidget* AddTab(const QString& title, const PageFactory& create, bool activate);
    void ActivateTab(int index);
    // Removes tab index and destroys its page.
    void RemoveTab(int index);
    void CycleTabs();
    // to = -1 moves the tab behind the last one.
    void MoveTab(int from, int to);
    void SortTabs();
    void SaveSession();
    // True when it queued saved tabs.
    bool RestoreSession();
    void OpenDefaultTab();

    // The page activated before the current one, or null.
    QWidget* PreviousInOrder() const;
    QWidget* CycleCursor() const;
    const CTabActivationOrder& ActivationOrder() const { return m_mru; }
    bool IsCycling() const { return m_bCycling != 0; }
    void SetCycling(bool on) { m_bCycling = on ? 1 : 0; }
    int MenuTab() const { return m_nMenuTab; }

    // "lastopen.ini" in the data folder.
    static std::string SessionFile();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Queues address for the frame and posts the open; one the queue cannot
    // take opens after those queued before it, so none is lost.
    void QueueOpen(const std::string& address, bool go);
    void OpenDeferred();
    void ApplyOrder(const std::vector<int>& order);
    // The saved text of "lastopen.ini", whole; nothing when the file is missing.
    std::optional<std::string> ReadSessionText() const;
    void WriteSessionText(const std::string& text) const;
    void ShowTabMenu(const QPoint& globalPos);

    int m_nDragSource = -1;
    int m_bBusy = 0;
    int m_bCycling = 0;
    int m_nMenuTab = -1;
    CTabActivationOrder m_mru;
    int m_nDragStage = 0;
    QMenu* m_pTabMenu = nullptr;
    std::vector<std::pair<std::string, bool>> m_deferredOpens;
    CTabViewHost* m_pHost = nullptr;
    CTabManagerPanel* m_pTabManager = nullptr;
};

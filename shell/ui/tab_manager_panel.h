#pragma once
// The Tab Manager side panel at the left of the pages: the tree, and along
// its right edge a 6-pixel splitter column with an arrow button. Dragging the
// column resizes the panel, the button or a double click collapses it to the
// column or expands it again. The panel never sizes itself: it posts the
// width it wants to the tab view, which lays it out.
#include <QWidget>

#include "shell/tab_panel_state.h"
#include "shell/ui/tab_panel_control.h"

class CTabManagerHost;
class CTabManagerTree;
namespace platform {
class Profile;
}

class CTabManagerPanel : public QWidget, public CTabPanelControl {
    Q_OBJECT
public:
    // tabView receives the width messages; the widths are read from profile
    // and written back when the panel goes away.
    CTabManagerPanel(QWidget* tabView, CTabManagerHost& host, platform::Profile& profile,
                     const std::string& favoritesFolder, const std::string& redirectHost,
                     const std::string& identityId);
    ~CTabManagerPanel() override;

    CTabManagerTree* Tree() const { return m_tree; }
    const CTabPanelState& State() const { return m_state; }

    void Collapse() override;
    void Expand();
    // The Tab Manager command: shows a hidden panel, hides a shown one.
    void OnTabManagerCommand() override;
    // Draws the splitter again; its button is no longer hot.
    void DrawGrip();
    bool IsGripHot() const { return m_bGripHot; }

    // The arrow button's hit rectangle and the splitter column.
    QRect GripButtonRect() const;
    QRect SplitterRect() const;
    // Writes "nTabWidth" and "nOldWidth".
    void SaveWidths();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Post(const CTabPanelState::Posts& posts);
    void SetGripHot(bool hot);

    QWidget* m_tabView;
    CTabManagerHost& m_host;
    platform::Profile& m_profile;
    CTabPanelState m_state;
    CTabManagerTree* m_tree;
    bool m_bGripHot = false;
};

#pragma once
// The view that fills the main frame: a tab strip along the bottom and one
// page window per tab above it, with room on the left for the Tab Manager
// panel. It knows nothing of the kinds of pages.
#include <QIcon>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QTabBar;

inline constexpr uint32_t WM_ZE_PANEL_WIDTH = 8801;
inline constexpr uint32_t WM_ZE_RELAYOUT_PAGES = 7391;

class VuTabView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kStripHeight = 22;
    using PageFactory = std::function<QWidget*(QWidget* parent)>;

    explicit VuTabView(QWidget* parent = nullptr);
    ~VuTabView() override;

    QWidget* GetView(int index) const;
    int GetViewCount() const { return int(m_pages.size()); }
    int GetActiveIndex() const { return m_nActivePage; }
    // Stores the active index without showing anything.
    void SetActiveIndex(int index) { m_nActivePage = index; }
    // The tab under a point in this view's coordinates, or -1.
    int HitTest(const QPoint& point) const;
    void SetImageList(std::vector<QIcon> images);
    QRect GetPageRect() const;
    QTabBar* TabCtrl() const { return m_pTabCtrl; }
    QWidget* Panel() const { return m_panel; }
    // Puts panel (a child of this view) in the place of the empty one, at
    // the panel's own width.
    void SetPanel(QWidget* panel);

    // Tab text, image and tip of tab index.
    void SetTabItem(int index, const QString& text, int image);
    void SetTabTip(int index, const QString& tip);
    // Tabs with news are drawn highlighted.
    void SetTabHighlight(int index, bool on);
    bool IsTabHighlighted(int index) const;

protected:
    // Creates a page and its tab; the page is hidden unless it is the only one.
    QWidget* AddView(const QString& title, const PageFactory& create);
    // Shows page index and hides the one shown before.
    void ActivateView(int index);
    // Takes tab index and its page out (the page is not destroyed).
    QWidget* TakeView(int index);
    // Puts the pages in a new order; tab i then belongs to pages[order[i]].
    void ReorderPages(const std::vector<int>& order);
    void LayoutPages();

    void resizeEvent(QResizeEvent* event) override;
    void customEvent(QEvent* event) override;

    QWidget* m_pActivePage = nullptr;
    int m_nActivePage = 0;
    QTabBar* m_pTabCtrl;
    std::vector<QWidget*> m_pages;
    QWidget* m_panel;
    QWidget* m_edge;

private:
    void SetPanelWidth(int width);
    void ApplyPendingPanelWidth();
    void ShowPage(QWidget* page, bool show);

    std::vector<QIcon> m_images;
    std::vector<bool> m_highlight;
    // The last width a burst of panel messages asked for, until it is applied.
    std::optional<int> m_pendingPanelWidth;
};

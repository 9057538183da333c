#include "shell/ui/vu_tab_view.h"

#include <QCoreApplication>
#include <QResizeEvent>
#include <QTabBar>

#include "platform/ui/posted_message.h"

VuTabView::VuTabView(QWidget* parent)
    : QWidget(parent), m_pTabCtrl(new QTabBar(this)), m_panel(new QWidget(this)), m_edge(new QWidget(this))
{
    m_pTabCtrl->setShape(QTabBar::RoundedSouth);
    m_pTabCtrl->setFocusPolicy(Qt::NoFocus);
    m_pTabCtrl->setExpanding(false);
    m_pTabCtrl->setDrawBase(false);
    m_pTabCtrl->setUsesScrollButtons(true);
    m_pTabCtrl->setElideMode(Qt::ElideNone);
    m_pTabCtrl->setIconSize(QSize(16, 16));
    // The side panel starts closed; its content comes with the Tab Manager.
    m_panel->resize(0, 0);
    m_edge->setAutoFillBackground(true);
    m_edge->setBackgroundRole(QPalette::Dark);
}

VuTabView::~VuTabView() = default;

void VuTabView::SetPanel(QWidget* panel)
{
    delete m_panel;
    m_panel = panel;
    m_panel->setGeometry(0, 0, m_panel->width(), std::max(0, height() - kStripHeight));
    m_panel->show();
    LayoutPages();
}

QWidget* VuTabView::GetView(int index) const
{
    if (index < 0 || index >= GetViewCount())
        return nullptr;
    return m_pages[size_t(index)];
}

int VuTabView::HitTest(const QPoint& point) const
{
    return m_pTabCtrl->tabAt(m_pTabCtrl->mapFrom(this, point));
}

void VuTabView::SetImageList(std::vector<QIcon> images)
{
    m_images = std::move(images);
}

QRect VuTabView::GetPageRect() const
{
    QRect r = rect();
    r.setLeft(r.left() + m_panel->width());
    r.setTop(r.top() - 1);
    r.setRight(r.right() + 1);
    r.setBottom(r.bottom() - kStripHeight);
    return r;
}

void VuTabView::SetTabItem(int index, const QString& text, int image)
{
    if (index < 0 || index >= m_pTabCtrl->count())
        return;
    m_pTabCtrl->setTabText(index, text);
    if (image >= 0 && size_t(image) < m_images.size())
        m_pTabCtrl->setTabIcon(index, m_images[size_t(image)]);
}

void VuTabView::SetTabTip(int index, const QString& tip)
{
    if (index >= 0 && index < m_pTabCtrl->count())
        m_pTabCtrl->setTabToolTip(index, tip);
}

void VuTabView::SetTabHighlight(int index, bool on)
{
    if (index < 0 || size_t(index) >= m_highlight.size())
        return;
    m_highlight[size_t(index)] = on;
    m_pTabCtrl->setTabTextColor(index, on ? QColor(Qt::red) : QColor());
}

bool VuTabView::IsTabHighlighted(int index) const
{
    return index >= 0 && size_t(index) < m_highlight.size() && m_highlight[size_t(index)];
}

QWidget* VuTabView::AddView(const QString& title, const PageFactory& create)
{
    QWidget* page = create ? create(this) : nullptr;
    if (!page)
        return nullptr;
    m_pActivePage = page;
    m_pages.push_back(page);
    if (m_pages.size() > 1)
        ShowPage(page, false);
    const int index = m_pTabCtrl->addTab(title);
    m_highlight.push_back(false);
    if (size_t(index) < m_images.size())
        m_pTabCtrl->setTabIcon(index, m_images[size_t(index)]);
    m_pTabCtrl->setTabToolTip(index, title);
    page->setGeometry(GetPageRect());
    if (m_pages.size() == 1)
        page->show();
    return page;
}

void VuTabView::ShowPage(QWidget* page, bool show)
{
    page->setEnabled(show);
    page->setVisible(show);
}

void VuTabView::ActivateView(int index)
{
    const int count = GetViewCount();
    if (m_nActivePage >= count) {
        // The page shown before was removed: start from a clean state.
        if (index < 0 || index >= count)
            return;
        for (QWidget* page : m_pages)
            ShowPage(page, false);
    } else if (index == -1) {
        if (m_nActivePage == -1)
            m_pActivePage = nullptr;
        return;
    } else if (index == m_nActivePage) {
        m_pActivePage = GetView(index);
        return;
    } else {
        if (index < 0 || index >= count)
            return;
        if (QWidget* old = GetView(m_nActivePage))
            ShowPage(old, false);
    }
    QWidget* page = m_pages[size_t(index)];
    page->setGeometry(GetPageRect());
    ShowPage(page, true);
    page->setFocus();
    m_pActivePage = page;
    m_nActivePage = index;
    m_pTabCtrl->setCurrentIndex(index);
}

QWidget* VuTabView::TakeView(int index)
{
    if (index < 0 || index >= GetViewCount())
        return nullptr;
    QWidget* page = m_pages[size_t(index)];
    m_pages.erase(m_pages.begin() + index);
    m_highlight.erase(m_highlight.begin() + index);
    // Removing the current tab of the strip would select a neighbour and
    // emit signals; the frame chooses the next tab itself before this.
    const QSignalBlocker block(m_pTabCtrl);
    m_pTabCtrl->removeTab(index);
    if (m_pActivePage == page)
        m_pActivePage = nullptr;
    return page;
}

void VuTabView::ReorderPages(const std::vector<int>& order)
{
    std::vector<QWidget*> pages;
    std::vector<bool> highlight;
    for (int i : order) {
        pages.push_back(m_pages[size_t(i)]);
        highlight.push_back(m_highlight[size_t(i)]);
    }
    m_pages = std::move(pages);
    m_highlight = std::move(highlight);
}

void VuTabView::LayoutPages()
{
    const QRect r = GetPageRect();
    for (QWidget* page : m_pages)
        page->setGeometry(r);
}

void VuTabView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int stripTop = height() - kStripHeight;
    m_panel->setGeometry(0, 0, m_panel->width(), std::max(0, stripTop));
    m_pTabCtrl->setGeometry(0, stripTop, width(), kStripHeight);
    m_edge->setGeometry(0, stripTop, width(), 1);
    m_edge->raise();
    LayoutPages();
}

void VuTabView::SetPanelWidth(int width)
{
    m_panel->setGeometry(0, 0, std::max(0, width), std::max(0, height() - kStripHeight));
    if (m_pActivePage)
        m_pActivePage->setGeometry(GetPageRect());
}

void VuTabView::ApplyPendingPanelWidth()
{
    const int width = m_pendingPanelWidth.value();
    m_pendingPanelWidth.reset();
    SetPanelWidth(width);
    // Hidden pages follow once, after the burst.
    platform::PostMessage(this, WM_ZE_RELAYOUT_PAGES);
}

void VuTabView::customEvent(QEvent* event)
{
    const auto* message = platform::PostedMessage::From(event);
    if (!message)
        return QWidget::customEvent(event);
    if (message->Message() == WM_ZE_PANEL_WIDTH) {
        // A drag of the panel's grip sends a burst: the width is applied once,
        // after every message already waiting, with the last one's value.
        const bool scheduled = m_pendingPanelWidth.has_value();
        m_pendingPanelWidth = int(message->LParam());
        if (!scheduled)
            QMetaObject::invokeMethod(this, [this] { ApplyPendingPanelWidth(); }, Qt::QueuedConnection);
    } else if (message->Message() == WM_ZE_RELAYOUT_PAGES) {
        LayoutPages();
    }
}

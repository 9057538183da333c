#include "shell/ui/tab_manager_panel.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOption>

#include "platform/profile.h"
#include "platform/ui/posted_message.h"
#include "shell/ui/frame_text.h"
#include "shell/ui/link_tree_icons.h"
#include "shell/ui/tab_manager_host.h"
#include "shell/ui/tab_manager_tree.h"
#include "shell/ui/vu_tab_view.h"

namespace {

constexpr int kButtonHalfHeight = 30;

} // namespace

CTabManagerPanel::CTabManagerPanel(QWidget* tabView, CTabManagerHost& host, platform::Profile& profile,
                                   const std::string& favoritesFolder, const std::string& redirectHost,
                                   const std::string& identityId)
    : QWidget(tabView), m_tabView(tabView), m_host(host), m_profile(profile),
      m_tree(new CTabManagerTree(host, favoritesFolder, redirectHost, identityId, this))
{
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    m_state.Load(m_profile.GetProfileInt(kFrameSettingsSection, "nTabWidth", CTabPanelState::kDefaultWidth),
                 m_profile.GetProfileInt(kFrameSettingsSection, "nOldWidth", CTabPanelState::kDefaultWidth));
    // At its width from the start: a window closed before any message was
    // handled keeps the width it had.
    resize(m_state.Width(), 0);
    m_tree->LoadFavorites(false);
}

CTabManagerPanel::~CTabManagerPanel()
{
    SaveWidths();
}

void CTabManagerPanel::SaveWidths()
{
    const auto [tabWidth, oldWidth] = m_state.Save();
    m_profile.WriteProfileInt(kFrameSettingsSection, "nTabWidth", tabWidth);
    m_profile.WriteProfileInt(kFrameSettingsSection, "nOldWidth", oldWidth);
}

void CTabManagerPanel::Post(const CTabPanelState::Posts& posts)
{
    for (const int width : posts.widths)
        platform::PostMessage(m_tabView, WM_ZE_PANEL_WIDTH, 0, width);
    if (posts.relayout)
        platform::PostMessage(m_tabView, WM_ZE_RELAYOUT_PAGES);
}

void CTabManagerPanel::Collapse()
{
    Post(m_state.Collapse());
    update();
}

void CTabManagerPanel::Expand()
{
    Post(m_state.Expand());
    update();
}

void CTabManagerPanel::OnTabManagerCommand()
{
    Post(m_state.ToggleShown());
}

QRect CTabManagerPanel::SplitterRect() const
{
    return QRect(width() - CTabPanelState::kGripWidth, 0, CTabPanelState::kGripWidth, height());
}

QRect CTabManagerPanel::GripButtonRect() const
{
    const int middle = height() / 2;
    return QRect(width() - CTabPanelState::kGripWidth, middle - kButtonHalfHeight, CTabPanelState::kGripWidth,
                 2 * kButtonHalfHeight);
}

void CTabManagerPanel::DrawGrip()
{
    SetGripHot(false);
}

void CTabManagerPanel::SetGripHot(bool hot)
{
    if (m_bGripHot == hot)
        return;
    m_bGripHot = hot;
    update(SplitterRect().adjusted(-6, 0, 0, 0));
}

void CTabManagerPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int g = width() - CTabPanelState::kGripWidth;
    const bool expanded = m_state.Expanded();
    p.fillRect(SplitterRect(), palette().window());
    // Part of the button lies outside the panel, as a tab pointing at the pages.
    const int middle = height() / 2;
    const QRect button = expanded ? QRect(QPoint(g - 4, middle - kButtonHalfHeight), QPoint(width() + 5, middle + kButtonHalfHeight))
                                  : QRect(QPoint(g - 6, middle - kButtonHalfHeight), QPoint(width() + 3, middle + kButtonHalfHeight));
    QStyleOption option;
    option.initFrom(this);
    option.rect = button.intersected(rect());
    option.state = QStyle::State_Enabled | (m_bGripHot ? QStyle::State_MouseOver | QStyle::State_Raised : QStyle::State_None);
    p.fillRect(option.rect, m_bGripHot ? palette().highlight() : palette().button());
    option.palette.setColor(QPalette::ButtonText, m_bGripHot ? palette().highlightedText().color() : palette().buttonText().color());
    style()->drawPrimitive(expanded ? QStyle::PE_IndicatorArrowLeft : QStyle::PE_IndicatorArrowRight, &option, &p, this);
    p.setPen(palette().color(QPalette::Mid));
    if (expanded)
        p.drawLine(g, 0, g, height() - 1);
    p.drawLine(width() - 1, 0, width() - 1, height() - 1);
}

void CTabManagerPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_state.SetWidth(width());
    const int treeWidth = width() - CTabPanelState::kGripWidth;
    m_tree->setVisible(treeWidth > 0);
    m_tree->setGeometry(0, 0, std::max(0, treeWidth), height() + 1);
}

void CTabManagerPanel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    const QPoint pos = event->position().toPoint();
    const bool inColumn = SplitterRect().contains(pos);
    m_state.Press(int(event->globalPosition().x()), inColumn, mapToGlobal(QPoint(width(), 0)).x());
    if (inColumn)
        setCursor(GripButtonRect().contains(pos) ? GripButtonCursor() : QCursor(Qt::SizeHorCursor));
}

void CTabManagerPanel::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const bool onButton = GripButtonRect().contains(pos);
    if (m_state.Dragging()) {
        const int left = m_tabView->mapToGlobal(QPoint(0, 0)).x();
        const CTabPanelState::Posts posts = m_state.Move(int(event->globalPosition().x()), left, left + m_tabView->width());
        if (!posts.widths.empty()) {
            setCursor(Qt::SizeHorCursor);
            Post(posts);
        }
    } else if (!m_tree->IsDragging() && SplitterRect().contains(pos)) {
        setCursor(onButton ? GripButtonCursor() : QCursor(Qt::SizeHorCursor));
    }
    if (onButton && !m_state.Dragging()) {
        SetGripHot(true);
        setCursor(GripButtonCursor());
    } else if (!onButton) {
        SetGripHot(false);
    }
}

void CTabManagerPanel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_state.Dragging())
        return QWidget::mouseReleaseEvent(event);
    const bool onHotButton = m_bGripHot && GripButtonRect().contains(event->position().toPoint());
    if (onHotButton && m_state.Width() > CTabPanelState::kGripWidth)
        SetGripHot(false);
    Post(m_state.Release(onHotButton));
    update();
    m_host.FocusActivePage();
}

void CTabManagerPanel::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && SplitterRect().contains(event->position().toPoint())) {
        Post(m_state.DoubleClick());
        update();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

void CTabManagerPanel::leaveEvent(QEvent* event)
{
    SetGripHot(false);
    QWidget::leaveEvent(event);
}

void CTabManagerPanel::keyPressEvent(QKeyEvent* event)
{
    // The panel is no dialog: Enter and Esc close nothing.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
        setFocus();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

#include "shell/tab_panel_state.h"

#include <algorithm>
#include <cstdlib>

void CTabPanelState::Load(int tabWidth, int oldWidth)
{
    m_nWidth = tabWidth;
    m_nOldWidth = std::max(tabWidth == kGripWidth || tabWidth == 0 ? oldWidth : tabWidth, kDefaultWidth);
    m_bExpanded = tabWidth != kGripWidth;
}

std::pair<int, int> CTabPanelState::Save() const
{
    const bool open = m_nWidth > kGripWidth;
    return {m_nWidth, open ? m_nWidth : m_nOldWidth};
}

CTabPanelState::Posts CTabPanelState::Collapse()
{
    m_bExpanded = false;
    return {{kGripWidth}, false};
}

CTabPanelState::Posts CTabPanelState::Expand()
{
    m_bExpanded = true;
    if (m_nOldWidth < kExpandMinimum)
        m_nOldWidth = kDefaultWidth;
    return {{m_nOldWidth}, false};
}

CTabPanelState::Posts CTabPanelState::ToggleShown()
{
    if (m_nWidth == 0) {
        m_bExpanded = true;
        return {{m_nOldWidth}, false};
    }
    if (m_nWidth > kGripWidth)
        m_nOldWidth = m_nWidth;
    return {{0}, false};
}

void CTabPanelState::Press(int x, bool inColumn, int panelRight)
{
    m_nLastX = x;
    if (!inColumn)
        return;
    if (m_nWidth > kExpandMinimum)
        m_nOldWidth = m_nWidth;
    m_bDragging = true;
    m_nDragOffset = x - panelRight;
}

CTabPanelState::Posts CTabPanelState::Move(int x, int parentLeft, int parentRight)
{
    if (!m_bDragging || std::abs(x - m_nLastX) <= kDragThreshold)
        return {};
    int edge = x - m_nDragOffset;
    edge = std::clamp(edge, parentLeft + kGripWidth, std::max(parentLeft + kGripWidth, parentRight));
    m_nLastX = x;
    m_bExpanded = true;
    return {{edge - parentLeft}, false};
}

CTabPanelState::Posts CTabPanelState::Release(bool onHotButton)
{
    if (!m_bDragging)
        return {};
    Posts posts;
    if (onHotButton)
        posts = m_nWidth > kGripWidth ? Collapse() : Expand();
    else if (m_nWidth < kExpandMinimum)
        posts = Collapse();
    posts.relayout = true;
    m_bDragging = false;
    return posts;
}

CTabPanelState::Posts CTabPanelState::DoubleClick()
{
    return m_nWidth > kGripWidth ? Collapse() : Expand();
}

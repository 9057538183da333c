#include "shell/tab_activation_order.h"

#include <algorithm>

void CTabActivationOrder::Activate(Page page)
{
    m_pages.remove(page);
    m_pages.push_front(page);
    m_cursor = page;
    m_cyclePrev = page;
}

void CTabActivationOrder::InsertBehindHead(Page page)
{
    m_pages.remove(page);
    if (m_pages.empty()) {
        m_pages.push_back(page);
        return;
    }
    m_pages.insert(std::next(m_pages.begin()), page);
}

void CTabActivationOrder::Remove(Page page)
{
    m_pages.remove(page);
    m_cursor = Head();
    m_cyclePrev = Head();
}

CTabActivationOrder::Page CTabActivationOrder::Cycle()
{
    if (m_pages.size() < 2)
        return m_cursor;
    m_cyclePrev = m_cursor;
    auto it = std::find(m_pages.begin(), m_pages.end(), m_cursor);
    if (it == m_pages.end() || std::next(it) == m_pages.end())
        m_cursor = m_pages.front();
    else
        m_cursor = *std::next(it);
    return m_cursor;
}

CTabActivationOrder::Page CTabActivationOrder::Previous() const
{
    if (m_pages.size() < 2)
        return nullptr;
    return *std::next(m_pages.begin());
}

bool CTabActivationOrder::Contains(Page page) const
{
    return std::find(m_pages.begin(), m_pages.end(), page) != m_pages.end();
}

#pragma once
// The order in which tabs were last activated, most recent first, with the
// cursor of the Ctrl+Tab walk. Pages are identified by an opaque pointer.
#include <list>

class CTabActivationOrder {
public:
    using Page = const void*;

    // Moves page to the head (adding it when new); the walk restarts there.
    void Activate(Page page);
    // Files a page opened in the background: right after the head, so it is
    // the next one a walk or a close reaches.
    void InsertBehindHead(Page page);
    // Forgets page; the walk restarts at the new head.
    void Remove(Page page);

    // One Ctrl+Tab step: the cursor moves to the next page, wrapping from the
    // least recently used to the head. Returns the cursor (null when empty).
    Page Cycle();

    Page Head() const { return m_pages.empty() ? nullptr : m_pages.front(); }
    // The page activated before the head, or null.
    Page Previous() const;
    Page Cursor() const { return m_cursor; }
    Page CycleStart() const { return m_cyclePrev; }
    const std::list<Page>& Pages() const { return m_pages; }
    bool Contains(Page page) const;

private:
    std::list<Page> m_pages;
    Page m_cursor = nullptr;
    Page m_cyclePrev = nullptr;
};

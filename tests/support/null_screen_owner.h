#pragma once
// A screen owner with a fixed cell size, no links and an empty key table, for
// tests and benchmarks that only feed and draw a screen. Header-only, so
// benchmarks can use it without the test support library.
#include "terminal/key_def.h"
#include "terminal/term_screen_owner.h"

namespace zelto::test {

class NullScreenOwner : public CTermScreenOwner {
public:
    NullScreenOwner(int cellWidth, int cellHeight) : m_cellWidth(cellWidth), m_cellHeight(cellHeight) {}

    int CellWidth() const override { return m_cellWidth; }
    int CellHeight() const override { return m_cellHeight; }
    int LinkCount() const override { return 0; }
    LinkRegion& LinkAt(int) override { return m_link; }
    bool AddLink(const LinkRegion&) override { return false; }
    const KeyDef& KeyTable() const override { return m_keys; }
    void SendBreak() override {}
    void NotifyMessageCome() override {}
    void ResizeTerm(int, int) override {}

private:
    int m_cellWidth;
    int m_cellHeight;
    LinkRegion m_link;
    KeyDef m_keys;
};

} // namespace zelto::test

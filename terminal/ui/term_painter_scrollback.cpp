// The painter's scrollback: the history ring shown in place of the live
// screen, moved by the wheel and the scroll bar.
#include "terminal/ui/term_painter.h"

#include <algorithm>

#include "terminal/term_screen.h"

void CTermPainter::OnHistoryReset()
{
    // Rows the ring writes from now on are marked; a marked row at the write
    // position means the ring has come round.
    if (m_pHistory)
        m_pHistory->ResetRowDirty();
}

int CTermPainter::HistoryLineCount() const
{
    if (!m_pHistory || m_pHistory->Rows() == 0)
        return 0;
    const int ring = m_pHistory->Rows();
    const int write = m_pHistory->CursorRow();
    if (write > ring || m_pHistory->Dirty(write).dirty)
        return ring;
    return write - 1;
}

int CTermPainter::HistoryRingRow(int line) const
{
    if (!m_pHistory || m_pHistory->Rows() == 0)
        return 0;
    const int ring = m_pHistory->Rows();
    const int count = HistoryLineCount();
    if (line < 1 || line > count)
        return 0;
    const int write = m_pHistory->CursorRow();
    const int oldest = count == ring && write <= ring ? write : 1;
    return (oldest - 1 + line - 1) % ring + 1;
}

int CTermPainter::ScrollMaximum() const
{
    return HistoryLineCount() + 1;
}

void CTermPainter::ShowScrollback(int position)
{
    if (!m_pLive || !m_pHistory)
        return;
    HideCaret();
    const int rows = Rows();
    const int columns = Columns();
    const int count = HistoryLineCount();
    const int lastPage = std::max(1, count - rows + 1);
    position = std::clamp(position, 1, lastPage);
    m_nScrollbackPos = position;
    m_host.SetScrollPosition(position);

    m_shownCells.assign(static_cast<size_t>(rows) + 1, {});
    m_shownText.assign(static_cast<size_t>(rows) + 1, {});
    m_shownDirty.assign(static_cast<size_t>(rows) + 1, RowDirty{});
    const int historyColumns = m_pHistory->Columns();
    for (int row = 1; row <= rows; ++row) {
        auto& cells = m_shownCells[static_cast<size_t>(row)];
        auto& text = m_shownText[static_cast<size_t>(row)];
        cells.assign(static_cast<size_t>(columns) + 1, kBlankCell);
        text.assign(static_cast<size_t>(columns) + 2, ' ');
        text[static_cast<size_t>(columns) + 1] = 0;
        const int ringRow = HistoryRingRow(position + row - 1);
        if (ringRow == 0)
            continue;
        m_pHistory->MarkDoubleByteHalves(ringRow, historyColumns);
        const int copied = std::min(columns, historyColumns);
        std::copy_n(m_pHistory->CellRow(ringRow) + 1, copied, cells.begin() + 1);
        std::copy_n(m_pHistory->TextRow(ringRow) + 1, copied, text.begin() + 1);
    }
    m_bScrollback = true;
    for (int row = 1; row <= rows; ++row)
        RecomputeBlinkRange(row);
    RedrawAll();
}

void CTermPainter::LeaveScrollback()
{
    if (!m_bScrollback)
        return;
    m_bScrollback = false;
    m_host.SetScrollPosition(ScrollMaximum());
    if (m_host.IsConnected()) {
        CreateTermCaret();
        UpdateCaretPos();
        RedrawAll();
    }
}

void CTermPainter::OnMouseWheel(int delta)
{
    if (!m_host.IsConnected() || !m_pLive)
        return;
    const int rows = Rows();
    const int lastPage = HistoryLineCount() - rows + 1;
    if (!m_bScrollback) {
        if (delta <= -120 || lastPage < 1)
            return;
        ShowScrollback(lastPage);
    }
    int position = m_nScrollbackPos;
    if (delta >= 120) {
        ShowScrollback(std::max(1, position - 1));
    } else if (delta <= -120) {
        ++position;
        if (position > lastPage)
            LeaveScrollback();
        else
            ShowScrollback(position);
    }
}

void CTermPainter::OnVScroll(int code, int thumbPosition)
{
    if (!m_host.IsConnected() || !m_pLive)
        return;
    const int rows = Rows();
    const int maximum = ScrollMaximum();
    const int lastPage = HistoryLineCount() - rows + 1;
    if (!m_bScrollback) {
        if (code == kSbLineDown || code == kSbPageDown || code == kSbEndScroll || code == kSbBottom ||
            lastPage < 1) {
            m_host.SetScrollPosition(maximum);
            return;
        }
        ShowScrollback(lastPage);
    }
    int position = m_nScrollbackPos;
    switch (code) {
    case kSbLineUp:
        position = std::max(1, position - 1);
        break;
    case kSbLineDown:
        ++position;
        break;
    case kSbPageUp:
        position = std::max(1, position - rows);
        break;
    case kSbPageDown:
        position += rows;
        break;
    case kSbThumbTrack:
    case kSbThumbPosition:
        if (thumbPosition > maximum) {
            m_host.SetScrollPosition(maximum);
            return;
        }
        position = std::max(1, thumbPosition);
        break;
    case kSbTop:
        position = 1;
        break;
    case kSbBottom:
        position = lastPage + 1;
        break;
    default:
        return;
    }
    if (position > lastPage)
        LeaveScrollback();
    else if (position != m_nScrollbackPos)
        ShowScrollback(position);
}


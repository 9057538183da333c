#include "terminal/ui/term_mouse.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>

#include <algorithm>
#include <cstdio>

#include "platform/big5.h"
#include "platform/command_line.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "resources/menu_resources.h"
#include "terminal/term_ansi_text.h"
#include "terminal/term_links.h"
#include "terminal/term_settings.h"
#include "terminal/ui/term_clipboard.h"
#include "terminal/ui/term_painter.h"

namespace {

// Cells whose colours a hover keeps for later.
constexpr int kMaxHoverColumns = 200;
// The palette entry of a highlighted link.
constexpr uint8_t kHighlightForeground = 8;

void ShowClipboardError(ClipboardError error)
{
    if (error != ClipboardError::None)
        platform::ShowMessageBox(ClipboardErrorText(error), "Zelto");
}

// The edit field of an address bar when it has the keyboard focus (an
// editable combo box takes the focus for its field).
QLineEdit* FocusedAddressEdit()
{
    QWidget* focus = QApplication::focusWidget();
    if (auto* bar = qobject_cast<QComboBox*>(focus))
        return bar->lineEdit();
    auto* edit = qobject_cast<QLineEdit*>(focus);
    return edit && qobject_cast<QComboBox*>(edit->parentWidget()) ? edit : nullptr;
}

} // namespace

CTermMouse::CTermMouse(CTermMouseHost& view, CTermLinks& links)
    : m_view(view), m_links(links), m_selection(NewSelection())
{
}

CTermSelection CTermMouse::NewSelection()
{
    return CTermSelection(g_TermSettings.m_nTextSelectMode == kSelectBlock ? kSelectBlock : kSelectStream,
                          g_TermSettings.m_bCopyPasteDbcsDetect != 0);
}

// ---- geometry ----

void CTermMouse::CellFromPoint(const QPoint& point, int& column, int& row) const
{
    const CTermPainter& painter = m_view.Painter();
    const QPoint grid = painter.GridOffset();
    column = point.x() < grid.x() ? 1 : (point.x() - grid.x()) / std::max(1, painter.CellWidth()) + 1;
    row = point.y() < grid.y() ? 1 : (point.y() - grid.y()) / std::max(1, painter.CellHeight()) + 1;
}

QRect CTermMouse::CellRectPixels(const CTermSelection::CellRect& rect) const
{
    const int w = m_view.Painter().CellWidth();
    const int h = m_view.Painter().CellHeight();
    return {(rect.firstColumn - 1) * w, (rect.firstRow - 1) * h, (rect.lastColumn - rect.firstColumn + 1) * w,
            (rect.lastRow - rect.firstRow + 1) * h};
}

QRegion CTermMouse::SelectionRegion() const
{
    QRegion region;
    for (const auto& rect : m_rects)
        region += CellRectPixels(rect);
    return region;
}

QVector<QRect> CTermMouse::SelectionRects() const
{
    QVector<QRect> rects;
    for (const auto& rect : m_rects)
        rects.push_back(CellRectPixels(rect));
    return rects;
}

bool CTermMouse::InSelection(const QPoint& point) const
{
    return SelectionRegion().contains(point - m_view.Painter().GridOffset());
}

int CTermMouse::LinkAt(const QPoint& point) const
{
    const QPoint at = point - m_view.Painter().GridOffset();
    return m_links.HitTest(at.x(), at.y());
}

void CTermMouse::SetCursorKind(int kind)
{
    m_nCursorKind = kind;
    if (kind == kCursorHand)
        m_view.Widget().setCursor(Qt::PointingHandCursor);
    else if (kind == kCursorNo)
        m_view.Widget().setCursor(Qt::ForbiddenCursor);
    else
        m_view.Widget().unsetCursor();
}

// ---- links ----

void CTermMouse::DetectLinks(int firstRow, int lastRow)
{
    // The table is rebuilt: a hover does not outlive it.
    RestoreHover(false);
    int firstColumn = m_view.Painter().Columns();
    m_links.Detect(m_view.Painter(), m_view.Painter().CellWidth(), m_view.Painter().CellHeight(), firstColumn,
                   firstRow, lastRow);
}

void CTermMouse::DrawLinkUnderlines(QPainter& painter)
{
    const auto& colors = m_view.LinkColors();
    for (int i = 0; i < m_links.Count(); ++i) {
        const LinkRegion& link = m_links.At(i);
        if (link.kind < kLinkWeb || link.kind > kLinkEmail)
            continue;
        const COLORREF c = colors[static_cast<size_t>(link.kind)];
        painter.fillRect(QRect(link.left, link.bottom, link.right - link.left, 1),
                         QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)));
        // Drawn again next time, so that an underline never outlives its link.
        m_view.Painter().InvalidatePainted(link.row, link.firstColumn, link.firstColumn + link.length - 1);
    }
}

void CTermMouse::Highlight(int index)
{
    CTermRows& rows = m_view.Painter();
    const LinkRegion& link = m_links.At(index);
    if (link.row < 1 || link.row > rows.Rows())
        return;
    const int first = std::clamp(link.firstColumn, 1, rows.Columns());
    const int last = std::min({link.firstColumn + link.length - 1, rows.Columns(), first + kMaxHoverColumns - 1});
    TermCell* cells = rows.Cells(link.row);
    m_savedColors.clear();
    m_nHover = index;
    m_nHoverRow = link.row;
    m_nHoverFirst = first;
    for (int column = first; column <= last; ++column) {
        TermCell& cell = cells[column];
        const uint8_t fg = cell.fg;
        const uint8_t bg = cell.bg;
        if (link.kind == kLinkHotText) {
            if (link.hotForeground != kHotColorUnchanged)
                cell.fg = link.hotForeground;
            if (link.hotBackground != kHotColorUnchanged)
                cell.bg = link.hotBackground;
        } else {
            cell.fg = kHighlightForeground;
        }
        m_savedColors.push_back({fg, bg, cell.fg, cell.bg});
    }
    m_view.Painter().RepaintCells(link.row, first, last);
}

void CTermMouse::RestoreHover(bool repaint)
{
    if (m_nHover < 0)
        return;
    m_nHover = -1;
    CTermRows& rows = m_view.Painter();
    if (m_nHoverRow < 1 || m_nHoverRow > rows.Rows() || m_savedColors.empty())
        return;
    TermCell* cells = rows.Cells(m_nHoverRow);
    const int last = std::min(rows.Columns(), m_nHoverFirst + static_cast<int>(m_savedColors.size()) - 1);
    for (int column = m_nHoverFirst; column <= last; ++column) {
        TermCell& cell = cells[column];
        const auto& saved = m_savedColors[static_cast<size_t>(column - m_nHoverFirst)];
        // A cell the host has written since keeps what it was given.
        if (cell.fg == saved[2] && cell.bg == saved[3]) {
            cell.fg = saved[0];
            cell.bg = saved[1];
        }
    }
    if (repaint) {
        m_view.Painter().RepaintCells(m_nHoverRow, m_nHoverFirst, last);
    } else {
        RowDirty& record = rows.Dirty(m_nHoverRow);
        record.dirty = 1;
        record.firstDirty = std::min(record.firstDirty, m_nHoverFirst);
        record.lastDirty = std::max(record.lastDirty, last);
        rows.InvalidatePainted(m_nHoverRow, m_nHoverFirst, last);
    }
    m_savedColors.clear();
}

void CTermMouse::ClearHover()
{
    RestoreHover(true);
    SetCursorKind(kCursorArrow);
}

void CTermMouse::RunLauncher(const std::string& launcher, const std::string& argument) const
{
    std::vector<std::string> argv = BuildCommandLine(platform::Big5ToUtf8(launcher), platform::Big5ToUtf8(argument));
    if (argv.empty())
        return;
    const platform::ProcessResult result = platform::StartProcess(argv);
    if (!result.started)
        std::fprintf(stderr, "zelto: cannot start %s: %s\n", argv.front().c_str(), result.error.c_str());
}

void CTermMouse::OpenLink(int index)
{
    if (index < 0 || index >= m_links.Count())
        return;
    if (g_TermSettings.m_bUrlHighlight)
        ClearHover();
    LinkRegion& link = m_links.At(index);
    switch (link.kind) {
    case kLinkWeb:
        m_view.OpenLinkAddress(link.text);
        break;
    case kLinkFtp:
        RunLauncher(g_TermSettings.m_strFtpLauncher, link.text);
        break;
    case kLinkEmail:
        RunLauncher(g_TermSettings.m_strEmailLauncher, "mailto:" + link.text);
        break;
    case kLinkHotText:
        if (!m_view.IsConnected())
            break;
        ClearHover();
        link.kind = kLinkSpentHotText;
        // A copy: sending may disconnect, which empties the table.
        m_view.SendToHost(std::string(link.text));
        break;
    default:
        break;
    }
}

// ---- mouse ----

void CTermMouse::OnButtonDown(const QPoint& point)
{
    m_bButtonDown = true;
    ClearSelection();
    // Qt keeps the mouse for the view until the button comes up.
    if (m_nHover >= 0)
        return;
    m_bDragging = true;
    m_anchorPoint = point;
    CellFromPoint(point, m_nAnchorColumn, m_nAnchorRow);
    m_nEndColumn = m_nAnchorColumn;
    m_nEndRow = m_nAnchorRow;
    m_nCursorKind = kCursorArrow;
}

void CTermMouse::OnMouseMove(const QPoint& point, bool buttonDown)
{
    const QPoint last = m_lastPoint;
    m_lastPoint = point;
    if (!m_bDragging) {
        const int index = g_TermSettings.m_bUrlSelection ? LinkAt(point) : -1;
        if (index < 0) {
            if (m_nHover >= 0 || m_nCursorKind != kCursorArrow)
                ClearHover();
            return;
        }
        if (!g_TermSettings.m_bUrlHighlight)
            return;
        if (m_nCursorKind == kCursorArrow)
            SetCursorKind(kCursorHand);
        if (index == m_nHover) {
            if (buttonDown && m_bButtonDown && std::abs(point.x() - last.x()) > 2)
                SetCursorKind(kCursorNo);
            return;
        }
        RestoreHover(true);
        Highlight(index);
        return;
    }
    const QRect grid(m_view.Painter().GridOffset(), m_view.Painter().GridSize());
    if (grid.contains(m_anchorPoint) && grid.contains(point)) {
        int column = 0, row = 0;
        CellFromPoint(point, column, row);
        InvertSelection(m_nAnchorColumn, m_nAnchorRow, column, row);
    }
}

void CTermMouse::OnButtonUp(const QPoint& point)
{
    m_bButtonDown = false;
    CellFromPoint(point, m_nEndColumn, m_nEndRow);
    if (m_bDragging) {
        m_bDragging = false;
        // A click without a move selects nothing.
        if (HasSelection()) {
            ExtractSelection(m_nAnchorColumn, m_nAnchorRow, m_nEndColumn, m_nEndRow);
            if (g_TermSettings.m_bSelectAutoCopy)
                CopySelection();
        }
    }
    if (!g_TermSettings.m_bUrlDetect || !g_TermSettings.m_bUrlSelection)
        return;
    const int index = LinkAt(point);
    if (index < 0)
        return;
    if (m_nCursorKind == kCursorNo) {
        SetCursorKind(kCursorHand);
        return;
    }
    if (!InSelection(point))
        OpenLink(index);
}

void CTermMouse::OnDoubleClick(const QPoint& point)
{
    ClearSelection();
    int column = 0, row = 0;
    CellFromPoint(point, column, row);
    CTermRows& rows = m_view.Painter();
    if (rows.Rows() == 0 || row > rows.Rows())
        return;
    int first = 0, last = 0;
    CTermSelection::WordAt(rows, column, row, first, last);
    m_bDragging = false;
    InvertSelection(first, row, last, row);
    ExtractSelection(first, row, last, row);
    if (g_TermSettings.m_bSelectAutoCopy)
        CopySelection();
}

void CTermMouse::OnContextMenu(const QPoint& globalPoint)
{
    const int index = g_TermSettings.m_bUrlDetect ? LinkAt(m_lastPoint) : -1;
    const int menuId = index >= 0 ? kMenuLink : kMenuTerminalContext;
    QMenu*& menu = index >= 0 ? m_pLinkMenu : m_pTerminalMenu;
    m_nMenuLink = index;
    if (!menu) {
        menu = new QMenu(&m_view.Widget());
        for (const MenuItemDef& item : LoadResourceMenu(menuId).front().items) {
            if (item.IsSeparator()) {
                menu->addSeparator();
                continue;
            }
            QAction* action = menu->addAction(QString::fromStdString(item.text));
            const int id = item.id;
            action->setData(id);
            // The view's commands: the terminal menu holds the keyboard's too.
            QObject::connect(action, &QAction::triggered, &m_view.Widget(), [this, id] { m_view.OnCommand(id); });
        }
    }
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            action->setEnabled(m_view.IsCommandEnabled(action->data().toInt()));
    menu->popup(globalPoint);
}

// ---- selection ----

void CTermMouse::InvertSelection(int anchorColumn, int anchorRow, int endColumn, int endRow)
{
    const QRegion before = SelectionRegion();
    m_rects = NewSelection().Rects(m_view.Painter(), anchorColumn, anchorRow, endColumn, endRow);
    m_view.Painter().InvertGridArea(before.xored(SelectionRegion()));
}

void CTermMouse::ExtractSelection(int anchorColumn, int anchorRow, int endColumn, int endRow)
{
    m_selection = NewSelection();
    m_selection.Extract(m_view.Painter(), anchorColumn, anchorRow, endColumn, endRow);
}

void CTermMouse::ClearSelection()
{
    if (m_rects.empty())
        return;
    const QRegion shown = SelectionRegion();
    m_rects.clear();
    m_view.Painter().InvertGridArea(shown);
}

// ---- commands ----

bool CTermMouse::IsCommandEnabled(int id) const
{
    const bool selected = HasSelection() && !m_selection.Text().empty();
    const bool linked = m_nMenuLink >= 0 && m_nMenuLink < m_links.Count();
    switch (id) {
    case ID_EDIT_COPY:
        return selected || FocusedAddressEdit();
    case ID_ANSI_COPY:
        return selected;
    case ID_EDIT_PASTE:
        return m_view.IsConnected() || FocusedAddressEdit();
    case ID_ANSI_PASTE:
        return m_view.IsConnected();
    case ID_COPY_AND_PASTE:
    case ID_MAKE_LINK:
        return selected && m_view.IsConnected();
    case ID_OPEN_LINK:
        return linked && m_links.At(m_nMenuLink).kind <= kLinkEmail;
    case ID_COPY_LINK:
        return linked;
    default:
        return false;
    }
}

bool CTermMouse::OnCommand(int id)
{
    switch (id) {
    case ID_EDIT_COPY: CopySelection(); break;
    case ID_EDIT_PASTE: PasteToHost(); break;
    case ID_COPY_AND_PASTE:
        CopySelection();
        PasteToHost();
        break;
    case ID_ANSI_COPY: AnsiColorCopy(); break;
    case ID_ANSI_PASTE: AnsiColorPaste(); break;
    case ID_MAKE_LINK: OnMakeLink(); break;
    case ID_OPEN_LINK: OnOpenLink(); break;
    case ID_COPY_LINK: OnCopyLink(); break;
    default: return false;
    }
    return true;
}

void CTermMouse::CopySelection()
{
    if (QLineEdit* edit = FocusedAddressEdit()) {
        edit->copy();
        return;
    }
    if (HasSelection() && g_TermSettings.m_bCopyDeselect)
        ClearSelection();
    if (m_selection.Text().empty())
        return;
    ShowClipboardError(PutClipboardBytes(m_selection.Text()));
}

void CTermMouse::PasteToHost()
{
    if (QLineEdit* edit = FocusedAddressEdit()) {
        edit->paste();
        return;
    }
    SendClipboard(PlainPasteBytes);
}

void CTermMouse::AnsiColorCopy()
{
    if (!HasSelection())
        return;
    // The link's own colours are copied, not its highlight.
    ClearHover();
    m_selection.SetText(m_selection.AnsiText(m_view.Painter()));
    CopySelection();
}

void CTermMouse::AnsiColorPaste()
{
    SendClipboard(AnsiPasteBytes);
}

void CTermMouse::SendClipboard(std::string (*transform)(std::string_view))
{
    if (!m_view.IsConnected())
        return;
    std::string bytes;
    const ClipboardError error = GetClipboardBytes(bytes);
    ShowClipboardError(error);
    if (error == ClipboardError::None && !bytes.empty())
        m_view.SendToHost(transform(bytes));
}

void CTermMouse::OnMakeLink()
{
    if (!m_view.IsConnected() || !HasSelection())
        return;
    ExtractSelection(m_selection.FirstColumn(), m_selection.FirstRow(), m_selection.LastColumn(),
                     m_selection.LastRow());
    if (!m_selection.Text().empty())
        m_view.OpenLinkAddress(m_selection.Text());
    ClearSelection();
}

void CTermMouse::OnOpenLink()
{
    if (m_nMenuLink >= 0 && m_nMenuLink < m_links.Count() && m_links.At(m_nMenuLink).kind <= kLinkEmail)
        OpenLink(m_nMenuLink);
}

void CTermMouse::OnCopyLink()
{
    if (m_nMenuLink < 0 || m_nMenuLink >= m_links.Count())
        return;
    m_selection.SetText(m_links.At(m_nMenuLink).text);
    CopySelection();
}

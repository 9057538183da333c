#include "inkboard/ui/inkboard_view.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontDialog>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScrollBar>
#include <algorithm>

#include "inkboard/inkboard_doc.h"
#include "inkboard/inkboard_settings.h"
#include "inkboard/symbol_codes.h"
#include "inkboard/ui/ansi_clipboard.h"
#include "inkboard/ui/margin_ruler.h"
#include "inkboard/ui/not_running_dlg.h"
#include "platform/big5.h"
#include "platform/folders.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "platform/ui/qt_big5.h"
#include "platform/window_class.h"

namespace {

struct ColorCommand {
    int id;
    bool foreground;
    int index;
    bool bold;
};

constexpr ColorCommand kColorCommands[] = {
    {1030, true, 0, false}, {1029, true, 0, true},  {1040, true, 1, false}, {1041, true, 1, true},
    {1034, true, 2, false}, {1035, true, 2, true},  {1039, true, 3, false}, {1036, true, 3, true},
    {1031, true, 4, false}, {1032, true, 4, true},  {1042, true, 5, false}, {1033, true, 5, true},
    {1037, true, 6, false}, {1038, true, 6, true},  {1043, true, 7, false}, {1028, true, 7, true},
    {1012, false, 0, false}, {1025, false, 1, false}, {1019, false, 2, false}, {1027, false, 3, false},
    {1016, false, 4, false}, {1015, false, 5, false}, {1022, false, 6, false}, {1024, false, 7, false},
};

int FloorDiv(int a, int b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

} // namespace

CInkboardView::CInkboardView(CInkboardDoc* doc, QWidget* parent) : QWidget(parent), m_pDoc(doc)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(false);
    m_pRuler = new CMarginRuler(this);
    m_pGuide = new QWidget(this);
    m_pGuide->setAutoFillBackground(true);
    QPalette guide = m_pGuide->palette();
    guide.setColor(QPalette::Window, Qt::red);
    m_pGuide->setPalette(guide);
    m_pGuide->hide();
    m_pHBar = new QScrollBar(Qt::Horizontal, this);
    m_pVBar = new QScrollBar(Qt::Vertical, this);
    m_pHBar->hide();
    m_pVBar->hide();
    m_pHBar->setFocusPolicy(Qt::NoFocus);
    m_pVBar->setFocusPolicy(Qt::NoFocus);
    connect(m_pHBar, &QScrollBar::valueChanged, this, [this] { OnScrollBar(); });
    connect(m_pVBar, &QScrollBar::valueChanged, this, [this] { OnScrollBar(); });
    connect(m_pRuler, &CMarginRuler::wrapHeadChosen, this, &CInkboardView::SetWrapHead);
    connect(m_pRuler, &CMarginRuler::wrapTailChosen, this, &CInkboardView::SetWrapTail);
    m_pRuler->SetView(this);
    m_canvas.Create();
    Buffer().m_onAttributeSync = [this](const AnsiCell& cell) {
        emit foregroundShown(CCanvasDC::ForegroundOf(cell));
        emit backgroundShown(CCanvasDC::TableColor(cell.bg));
        if (m_pFrame)
            m_pFrame->SyncSwitches(cell.blink != 0, cell.underline != 0);
    };
}

CInkboardView::~CInkboardView()
{
    Buffer().m_onAttributeSync = nullptr;
}

CAnsiCellBuffer& CInkboardView::Buffer()
{
    return m_pDoc->Buffer();
}

void CInkboardView::SetEditFont(const QFont& font)
{
    m_canvas.SetFont(font);
    m_canvas.Clear();
    LayoutPage();
    RepaintPage();
}

void CInkboardView::OnInitialUpdate()
{
    CAnsiCellBuffer& b = Buffer();
    b.m_nWrapHead = 0;
    m_nLeftMargin = 0;
    m_nRightMargin = 80;
    b.SetWrapWidth(80);
    b.UpdateDisplayPosition();
    m_nScrollX = 0;
    m_nScrollY = 0;
    b.EmptySelection();
    m_pRuler->SetMarkers(0, 80);
    m_bBlinkShown = true;
    StartBlinkTimer();
    m_canvas.Clear();
    LayoutPage();
    RepaintPage();
    ShowCaretPosition();
    emit modifiedChanged();
}

int CInkboardView::ClientWidth() const
{
    return width() - (m_pVBar->isVisible() ? m_pVBar->sizeHint().width() : 0);
}

int CInkboardView::ClientHeight() const
{
    return height() - (m_pHBar->isVisible() ? m_pHBar->sizeHint().height() : 0);
}

int CInkboardView::VisibleWidth() const
{
    const int page = CCanvasDC::kPageCells * m_canvas.CellWidth();
    return std::clamp(std::min(page, ClientWidth() - m_nOriginX), 0, m_canvas.Width());
}

int CInkboardView::VisibleHeight() const
{
    return std::clamp(ClientHeight() - kPageTop, 0, m_canvas.Height());
}

void CInkboardView::LayoutPage()
{
    const int cw = m_canvas.CellWidth();
    if (ClientWidth() > kRulerCells * cw) {
        m_nOriginX = (ClientWidth() - CCanvasDC::kPageCells * cw) / 2 - cw / 2;
        m_nScrollX = 0;
    } else {
        m_nOriginX = cw;
    }
    UpdateScrollBars();
}

void CInkboardView::UpdateScrollBars()
{
    const int cw = m_canvas.CellWidth();
    const int ch = m_canvas.CellHeight();
    m_bUpdatingBars = true;
    const int content = Buffer().TotalDisplayLines() * ch;
    const bool needV = content > VisibleHeight();
    const bool needH = width() - (needV ? m_pVBar->sizeHint().width() : 0) <= kRulerCells * cw;
    m_pVBar->setVisible(needV);
    m_pHBar->setVisible(needH);
    const int barW = m_pVBar->sizeHint().width();
    const int barH = m_pHBar->sizeHint().height();
    m_pVBar->setGeometry(width() - barW, 0, barW, height() - (needH ? barH : 0));
    m_pHBar->setGeometry(0, height() - barH, width() - (needV ? barW : 0), barH);
    if (needV) {
        const int page = std::max(1, VisibleHeight() / ch);
        m_pVBar->setRange(0, std::max(0, Buffer().TotalDisplayLines() - page));
        m_pVBar->setPageStep(page);
        m_pVBar->setValue(m_nScrollY / ch);
    } else {
        m_nScrollY = 0;
    }
    if (needH) {
        const int page = std::max(1, ClientWidth() / cw);
        m_pHBar->setRange(0, std::max(0, kRulerCells - page));
        m_pHBar->setPageStep(page);
        m_pHBar->setValue(m_nScrollX / cw);
        m_nRulerOffset = m_nOriginX - cw - m_nScrollX;
    } else {
        m_nScrollX = 0;
        m_nRulerOffset = (ClientWidth() - kRulerCells * cw) / 2;
    }
    m_bUpdatingBars = false;
    m_pRuler->setGeometry(m_nRulerOffset, 0, kRulerCells * cw, kRulerHeight);
}

void CInkboardView::OnScrollBar()
{
    if (m_bUpdatingBars)
        return;
    m_nScrollX = m_pHBar->isVisible() ? m_pHBar->value() * m_canvas.CellWidth() : 0;
    m_nScrollY = m_pVBar->isVisible() ? m_pVBar->value() * m_canvas.CellHeight() : 0;
    UpdateScrollBars();
    RepaintPage();
}

QPoint CInkboardView::CellPoint(int line, int screenColumn) const
{
    return {m_nOriginX + screenColumn * m_canvas.CellWidth() - m_nScrollX,
            kPageTop + line * m_canvas.CellHeight() - m_nScrollY};
}

bool CInkboardView::IsSelected(int line, int screenColumn) const
{
    const Selection& s = m_pDoc->Buffer().m_selection;
    if (s.Empty())
        return false;
    const DisplayPos at{line, screenColumn};
    return s.First() <= at && at < s.Last();
}

void CInkboardView::PaintLines(QPainter& painter, const QRect& rect, bool onlyBlinking)
{
    const CAnsiCellBuffer& b = Buffer();
    const int cw = m_canvas.CellWidth();
    const int ch = m_canvas.CellHeight();
    const int wrapHead = b.m_nWrapHead;
    const int width = b.WrapWidth();
    const int total = b.TotalDisplayLines();
    const int firstLine = std::max(0, (rect.top() + m_nScrollY) / ch);
    const int lastLine = std::min(total - 1, (rect.bottom() + m_nScrollY) / ch);
    const int firstColumn = std::max(0, (rect.left() + m_nScrollX) / cw - wrapHead);
    const int lastColumn = std::min(width - 1, (rect.right() + m_nScrollX) / cw - wrapHead);
    CAnsiCellBuffer::LineSpan span = b.SpanOfLine(firstLine);
    for (int line = firstLine; line <= lastLine && span.row >= 0; ++line, span = b.NextSpan(span)) {
        const CellRow& row = b.Rows()[span.row];
        const int y = line * ch - m_nScrollY;
        int dc = firstColumn;
        // A line that begins inside a pair draws the pair from its lead.
        if (dc > 0 && span.start + dc < span.end && row[span.start + dc].IsTrail())
            --dc;
        for (; dc <= lastColumn && span.start + dc < span.end; ++dc) {
            const int bc = span.start + dc;
            const AnsiCell& cell = row[bc];
            const int x = (wrapHead + dc) * cw - m_nScrollX;
            const bool selected = IsSelected(line, wrapHead + dc);
            if (onlyBlinking && !cell.blink)
                continue;
            if (cell.IsLead() && bc + 1 < span.end && row[bc + 1].IsTrail()) {
                if (dc + 1 >= width)
                    break;
                const uint8_t pair[2] = {cell.byte, row[bc + 1].byte};
                m_canvas.PaintCellRun(painter, x, y, pair, 2, cell, selected, m_bBlinkShown);
                ++dc;
                continue;
            }
            const uint8_t one = cell.cls == kClassTab ? ' ' : cell.byte;
            m_canvas.PaintCellRun(painter, x, y, &one, 1, cell, selected, m_bBlinkShown);
        }
    }
}

void CInkboardView::RepaintRect(int x, int y, int width, int height)
{
    QPainter painter(&m_canvas.Image());
    painter.setFont(m_canvas.Font());
    const QRect rect(x, y, width, height);
    m_canvas.FillRect(painter, rect, Qt::black);
    PaintLines(painter, rect, false);
}

void CInkboardView::RepaintBlinking(int x, int y, int width, int height)
{
    QPainter painter(&m_canvas.Image());
    painter.setFont(m_canvas.Font());
    PaintLines(painter, QRect(x, y, width, height), true);
    update(QRect(m_nOriginX + x, kPageTop + y, width, height));
}

void CInkboardView::RepaintPage()
{
    RepaintRect(0, 0, CCanvasDC::kPageCells * m_canvas.CellWidth(), m_canvas.Height());
    update();
}

void CInkboardView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor grey(128, 128, 128);
    painter.fillRect(rect(), grey);
    const int visibleW = VisibleWidth();
    const int visibleH = VisibleHeight();
    painter.drawImage(QPoint(m_nOriginX, kPageTop), m_canvas.Image(), QRect(0, 0, visibleW, visibleH));
    const int edge = m_nOriginX + CCanvasDC::kPageCells * m_canvas.CellWidth() - m_nScrollX;
    painter.fillRect(QRect(edge, kPageTop, 1, visibleH), Qt::black);
    if (hasFocus()) {
        const CAnsiCellBuffer& b = m_pDoc->Buffer();
        const QPoint at = CellPoint(b.CaretDisplay().line, b.CaretDisplay().column + b.m_nWrapHead);
        if (at.x() >= m_nOriginX && at.x() <= m_nOriginX + visibleW && at.y() >= kPageTop &&
            at.y() + m_canvas.CellHeight() <= kPageTop + visibleH)
            painter.fillRect(QRect(at.x(), at.y(), 2, m_canvas.CellHeight()), Qt::white);
    }
}

void CInkboardView::resizeEvent(QResizeEvent*)
{
    m_canvas.EnsureHeight(height() - kPageTop);
    LayoutPage();
    RepaintPage();
}

void CInkboardView::ScrollToCaret()
{
    const CAnsiCellBuffer& b = Buffer();
    const int cw = m_canvas.CellWidth();
    const int ch = m_canvas.CellHeight();
    const int caretX = cw * (b.m_nWrapHead + b.CaretDisplay().column);
    const int caretY = ch * b.CaretDisplay().line;
    if (m_pHBar->isVisible()) {
        const int visible = std::max(cw, ClientWidth() - m_nOriginX);
        if (caretX >= m_nScrollX + visible)
            m_nScrollX = FloorDiv(caretX - visible * 3 / 4, cw) * cw;
        else if (caretX < m_nScrollX)
            m_nScrollX = std::max(0, FloorDiv(caretX - visible / 4, cw) * cw);
        m_nScrollX = std::clamp(m_nScrollX, 0, std::max(0, m_pHBar->maximum() * cw));
    }
    const int visibleH = std::max(ch, VisibleHeight() / ch * ch);
    if (caretY < m_nScrollY)
        m_nScrollY = caretY;
    else if (caretY + ch > m_nScrollY + visibleH)
        m_nScrollY = caretY + ch - visibleH;
    UpdateScrollBars();
}

void CInkboardView::ShowCaretPosition()
{
    const DisplayPos at = Buffer().CaretDisplay();
    m_strStatus = QString::asprintf("( %2d, %2d )", at.line + 1, at.column + 1);
    emit statusTextChanged(m_strStatus);
}

void CInkboardView::AfterEdit()
{
    CAnsiCellBuffer& b = Buffer();
    b.SyncDirtyWithUndo();
    ScrollToCaret();
    RepaintPage();
    b.SyncCurrentAttribute();
    ShowCaretPosition();
    emit modifiedChanged();
}

void CInkboardView::ShowGuideLine(int x)
{
    m_pGuide->setGeometry(m_nRulerOffset + x, kRulerHeight, 2, height() - kRulerHeight);
    m_pGuide->show();
    m_pGuide->raise();
}

void CInkboardView::HideGuideLine()
{
    m_pGuide->hide();
}

void CInkboardView::StopBlinkTimer()
{
    if (m_nBlinkTimer)
        killTimer(m_nBlinkTimer);
    m_nBlinkTimer = 0;
}

void CInkboardView::StartBlinkTimer()
{
    StopBlinkTimer();
    m_nBlinkTimer = startTimer(kBlinkTimerMs);
}

bool CInkboardView::focusNextPrevChild(bool)
{
    return false; // Tab is a character here
}

bool CInkboardView::event(QEvent* event)
{
    // Tab and Backtab must reach keyPressEvent.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QWidget::event(event);
}

void CInkboardView::OnChar(uint8_t byte)
{
    if (byte == 27)
        return;
    if (Buffer().InsertTypedChar(byte))
        return;
    AfterEdit();
}

void CInkboardView::TypeBytes(const std::string& bytes)
{
    for (char c : bytes)
        OnChar(static_cast<uint8_t>(c));
}

void CInkboardView::AfterCaretMove(bool extendSelection)
{
    CAnsiCellBuffer& b = Buffer();
    if (extendSelection)
        b.m_selection.end = {b.CaretDisplay().line, b.CaretDisplay().column + b.m_nWrapHead};
    else
        b.EmptySelection();
    ScrollToCaret();
    RepaintPage();
    b.SyncCurrentAttribute();
    ShowCaretPosition();
}

void CInkboardView::keyPressEvent(QKeyEvent* event)
{
    CAnsiCellBuffer& b = Buffer();
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    if (event->key() == Qt::Key_Shift || (shift && !m_bShiftHeld)) {
        if (!m_bShiftHeld && b.m_selection.Empty())
            b.CollapseSelectionToCaret();
        m_bShiftHeld = true;
        if (event->key() == Qt::Key_Shift)
            return;
    }
    if (!shift)
        m_bShiftHeld = false;
    const int page = std::max(1, VisibleHeight() / m_canvas.CellHeight());
    switch (event->key()) {
    case Qt::Key_PageUp:
        m_nScrollY = std::max(0, m_nScrollY - page * m_canvas.CellHeight());
        b.MoveLinesUp(page);
        break;
    case Qt::Key_PageDown:
        b.MoveLinesDown(page);
        break;
    case Qt::Key_End:
        b.MoveEnd();
        break;
    case Qt::Key_Home:
        b.MoveHome();
        break;
    case Qt::Key_Left:
        b.MoveLeft();
        break;
    case Qt::Key_Up:
        b.MoveUp();
        break;
    case Qt::Key_Right:
        b.MoveRight();
        break;
    case Qt::Key_Down:
        b.MoveDown();
        break;
    case Qt::Key_Delete:
        b.PushUndo(kUndoDelete);
        if (b.m_selection.Empty())
            b.DeleteAtCaret();
        else
            b.DeleteSelection();
        b.EmptySelection();
        AfterEdit();
        return;
    case Qt::Key_Backspace:
        OnChar(0x08);
        return;
    case Qt::Key_Tab:
        OnChar(0x09);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        OnChar(0x0D);
        return;
    case Qt::Key_Escape:
        return;
    default:
        if (!event->text().isEmpty() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            TypeBytes(platform::Big5FromQString(event->text()));
        else
            QWidget::keyPressEvent(event);
        return;
    }
    AfterCaretMove(m_bShiftHeld);
}

void CInkboardView::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Shift)
        m_bShiftHeld = false;
    QWidget::keyReleaseEvent(event);
}

void CInkboardView::inputMethodEvent(QInputMethodEvent* event)
{
    if (!event->commitString().isEmpty())
        TypeBytes(platform::Big5FromQString(event->commitString()));
    event->accept();
}

DisplayPos CInkboardView::PointToDisplay(QPoint point) const
{
    const int cw = m_canvas.CellWidth();
    const int ch = m_canvas.CellHeight();
    const int wrapHead = m_pDoc->Buffer().m_nWrapHead;
    const int line = std::max(0, FloorDiv(point.y() + m_nScrollY - kPageTop, ch));
    const int column = FloorDiv(point.x() + m_nScrollX + cw / 2 - m_nOriginX - wrapHead * cw, cw);
    return {line, std::max(0, column)};
}

void CInkboardView::MoveCaretToPoint(QPoint point)
{
    CAnsiCellBuffer& b = Buffer();
    const DisplayPos at = PointToDisplay(point);
    b.SetCaret(b.DisplayToBuffer(at.line, at.column));
}

void CInkboardView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    setFocus();
    m_bDragging = true;
    MoveCaretToPoint(event->pos());
    Buffer().CollapseSelectionToCaret();
    RepaintPage();
    ShowCaretPosition();
}

void CInkboardView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_bDragging)
        return;
    m_lastMouse = event->pos();
    const QRect page(m_nOriginX, kPageTop, VisibleWidth(), VisibleHeight());
    if (page.contains(event->pos())) {
        if (m_nAutoScrollTimer)
            killTimer(m_nAutoScrollTimer);
        m_nAutoScrollTimer = 0;
        MoveCaretToPoint(event->pos());
        AfterCaretMove(true);
    } else if (!m_nAutoScrollTimer) {
        m_nAutoScrollTimer = startTimer(kAutoScrollMs);
    }
}

void CInkboardView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    m_bDragging = false;
    if (m_nAutoScrollTimer)
        killTimer(m_nAutoScrollTimer);
    m_nAutoScrollTimer = 0;
    Buffer().SyncCurrentAttribute();
}

void CInkboardView::mouseDoubleClickEvent(QMouseEvent* event)
{
    CAnsiCellBuffer& b = Buffer();
    const DisplayPos at = PointToDisplay(event->pos());
    const int column = FloorDiv(event->pos().x() + m_nScrollX - m_nOriginX, m_canvas.CellWidth());
    const bool inside = column >= m_nLeftMargin && column < m_nRightMargin && at.line < b.TotalDisplayLines();
    if (!inside)
        return;
    // The cell under the pointer, not the nearer boundary.
    b.SelectWordAt(at.line, column - b.m_nWrapHead);
    RepaintPage();
    ShowCaretPosition();
}

void CInkboardView::wheelEvent(QWheelEvent* event)
{
    if (m_pVBar->isVisible())
        QApplication::sendEvent(m_pVBar, event);
}

void CInkboardView::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_nBlinkTimer) {
        m_bBlinkShown = !m_bBlinkShown;
        RepaintBlinking(0, 0, VisibleWidth(), VisibleHeight());
        return;
    }
    if (event->timerId() == m_nAutoScrollTimer) {
        CAnsiCellBuffer& b = Buffer();
        QPoint point = m_lastMouse;
        point.setX(std::max(point.x(), m_nOriginX));
        point.setY(std::max(point.y(), kPageTop - m_canvas.CellHeight() + 1));
        const bool rightOfPage = m_lastMouse.x() >= m_nOriginX + VisibleWidth();
        if (m_lastMouse.y() < kPageTop && m_nScrollY > 0)
            m_nScrollY -= m_canvas.CellHeight();
        MoveCaretToPoint(point);
        if (rightOfPage && b.CaretDisplay().column == 0)
            b.MoveLeft();
        AfterCaretMove(true);
    }
}

void CInkboardView::focusInEvent(QFocusEvent*)
{
    update();
}

void CInkboardView::focusOutEvent(QFocusEvent*)
{
    m_bShiftHeld = false;
    update();
}

void CInkboardView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    menu.addAction(QStringLiteral("剪下(&X)"), this, &CInkboardView::OnEditCut);
    menu.addAction(QStringLiteral("複製(&C)"), this, &CInkboardView::OnEditCopy);
    menu.addAction(QStringLiteral("貼上(&P)"), this, &CInkboardView::OnEditPaste);
    menu.addAction(QStringLiteral("全選(&A)"), this, &CInkboardView::OnEditSelectAll);
    const QPoint at = event->reason() == QContextMenuEvent::Keyboard ? mapToGlobal(QPoint(5, 5)) : event->globalPos();
    menu.exec(at);
}

// Commands

void CInkboardView::OnColorCommand(int id)
{
    const auto* command = std::find_if(std::begin(kColorCommands), std::end(kColorCommands),
                                       [id](const ColorCommand& c) { return c.id == id; });
    if (command == std::end(kColorCommands))
        return;
    CAnsiCellBuffer& b = Buffer();
    b.PushUndo(kUndoAttribute);
    AnsiCell attribute;
    if (command->foreground) {
        attribute.fg = command->index;
        attribute.bold = command->bold ? 1 : 0;
        emit foregroundShown(CCanvasDC::ForegroundOf(attribute));
    } else {
        attribute.bg = command->index;
        emit backgroundShown(CCanvasDC::TableColor(command->index));
    }
    if (b.m_selection.Empty()) {
        if (command->foreground) {
            b.m_current.fg = attribute.fg;
            b.m_current.bold = attribute.bold;
        } else {
            b.m_current.bg = attribute.bg;
        }
    } else if (command->foreground) {
        b.ApplyAttributeToRange(b.m_selection, kAttrKindForeground, attribute);
        b.ApplyAttributeToRange(b.m_selection, kAttrKindBold, attribute);
    } else {
        b.ApplyAttributeToRange(b.m_selection, kAttrKindBackground, attribute);
    }
    b.SyncDirtyWithUndo();
    RepaintPage();
    emit modifiedChanged();
    setFocus();
}

void CInkboardView::ToggleBlink()
{
    ToggleFlag(kAttrKindBlink);
}

void CInkboardView::ToggleUnderline()
{
    ToggleFlag(kAttrKindUnderline);
}

void CInkboardView::ToggleFlag(int kind)
{
    CAnsiCellBuffer& b = Buffer();
    b.PushUndo(kUndoAttribute);
    uint8_t& current = kind == kAttrKindBlink ? b.m_current.blink : b.m_current.underline;
    if (b.m_selection.Empty()) {
        current = current ? 0 : 1;
        if (m_pFrame)
            m_pFrame->SyncSwitches(b.m_current.blink != 0, b.m_current.underline != 0);
    } else {
        AnsiCell attribute;
        attribute.blink = b.m_current.blink ? 0 : 1;
        attribute.underline = b.m_current.underline ? 0 : 1;
        b.ApplyAttributeToRange(b.m_selection, kind, attribute);
    }
    b.SyncDirtyWithUndo();
    RepaintPage();
    emit modifiedChanged();
    setFocus();
}

void CInkboardView::OnEditCopy()
{
    CopySelection();
}

bool CInkboardView::CopySelection()
{
    const std::optional<std::string> text = Buffer().ExportSelection(m_bSendMode);
    return text && CAnsiClipboard::Put(*text);
}

void CInkboardView::OnEditCut()
{
    CutSelection();
}

bool CInkboardView::CutSelection()
{
    CAnsiCellBuffer& b = Buffer();
    if (b.m_selection.Empty())
        return false;
    b.PushUndo(kUndoCut);
    const bool copied = CopySelection();
    b.DeleteSelection();
    AfterEdit();
    return copied;
}

void CInkboardView::OnEditPaste()
{
    const std::string text = CAnsiClipboard::Take();
    if (text.empty())
        return;
    Buffer().PasteAnsiText(text);
    AfterEdit();
}

void CInkboardView::OnEditSelectAll()
{
    Buffer().SelectAll();
    RepaintPage();
}

void CInkboardView::OnEditUndo()
{
    CAnsiCellBuffer& b = Buffer();
    if (!b.Undo())
        return;
    if (b.LastUndoneKind() == kUndoReformat) {
        SetMargins(b.m_nWrapHead, b.m_nWrapHead + b.WrapWidth());
        m_pRuler->SetMarkers(m_nLeftMargin, m_nRightMargin);
    }
    AfterEdit();
}

void CInkboardView::OnReformat()
{
    CAnsiCellBuffer& b = Buffer();
    const DisplayPos caret = b.CaretDisplay();
    const int screenColumn = caret.column + b.m_nWrapHead;
    b.PushUndo(kUndoReformat);
    b.Reformat();
    b.m_nWrapHead = 0;
    SetMargins(0, 80);
    b.SetWrapWidth(80);
    b.SetCaret(b.DisplayToBuffer(caret.line, screenColumn));
    m_pRuler->SetMarkers(0, 80);
    AfterEdit();
}

void CInkboardView::SetWrapHead(int value)
{
    CAnsiCellBuffer& b = Buffer();
    b.EmptySelection();
    b.m_nWrapHead = value;
    m_nLeftMargin = value;
    b.SetWrapWidth(m_nRightMargin - m_nLeftMargin);
    b.UpdateDisplayPosition();
    ScrollToCaret();
    RepaintPage();
    ShowCaretPosition();
    if (m_pFrame)
        m_pFrame->Settings().m_nWrapHead = value;
}

void CInkboardView::SetWrapTail(int value)
{
    CAnsiCellBuffer& b = Buffer();
    b.EmptySelection();
    m_nRightMargin = value;
    b.SetWrapWidth(m_nRightMargin - m_nLeftMargin);
    b.UpdateDisplayPosition();
    ScrollToCaret();
    RepaintPage();
    ShowCaretPosition();
    if (m_pFrame)
        m_pFrame->Settings().m_nWrapTail = value;
}

void CInkboardView::SetMargins(int left, int right)
{
    m_nLeftMargin = left;
    m_nRightMargin = right;
}

void CInkboardView::OnFont()
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, m_canvas.Font(), this, QStringLiteral("字型"),
                                            QFontDialog::MonospacedFonts);
    if (!ok)
        return;
    const int oldW = m_canvas.CellWidth();
    const int oldH = m_canvas.CellHeight();
    SetEditFont(font);
    m_nScrollX = m_nScrollX / oldW * m_canvas.CellWidth();
    m_nScrollY = m_nScrollY / oldH * m_canvas.CellHeight();
    if (m_pFrame)
        m_pFrame->StoreEditFont(font);
    LayoutPage();
    RepaintPage();
}

void CInkboardView::OnBig5Table()
{
    platform::OpenWithDesktop(platform::InstallFolder() + "big5.txt");
}

void CInkboardView::OnSymbol(int id)
{
    for (const SymbolCode& s : kSymbolCodes) {
        if (s.id != id)
            continue;
        const std::string bytes = s.bytes;
        TypeBytes(bytes);
        if (bytes.size() == 4) {
            Buffer().MoveLeft();
            AfterCaretMove(false);
        }
        return;
    }
}

void CInkboardView::OnKana(int id)
{
    const int i = id - kFirstKanaId;
    if (i < 0 || i >= static_cast<int>(kKanaCodes.size()))
        return;
    OnChar(static_cast<uint8_t>(kKanaCodes[i] >> 8));
    OnChar(static_cast<uint8_t>(kKanaCodes[i] & 0xFF));
}

void CInkboardView::Send(bool cut)
{
    const std::optional<platform::WindowClass> zelto = platform::WindowClass::Find("ZELTOCLASS");
    if (!zelto) {
        CNotRunningDlg dialog(this);
        if (dialog.exec() == QDialog::Accepted && m_pFrame)
            m_pFrame->StartMainProgram();
        return;
    }
    // The running window comes forward; a second main program is not started.
    zelto->BringToFront();
    CAnsiCellBuffer& b = Buffer();
    if (b.m_selection.Empty())
        b.SelectAll();
    m_bSendMode = true;
    const bool copied = cut ? CutSelection() : CopySelection();
    m_bSendMode = false;
    if (!cut) {
        b.EmptySelection();
        RepaintPage();
    }
    // Only a clipboard that holds the text is worth pasting.
    if (copied)
        zelto->PostMessage(WM_ZE_PASTE_ANSI, 0, 0);
}

void CInkboardView::OnSendData()
{
    Send(false);
}

void CInkboardView::OnCutAndSend()
{
    Send(true);
}

void CInkboardView::OnPrint()
{
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        PrintCanvas(printer);
}

void CInkboardView::OnPrintPreview()
{
    QPrintPreviewDialog preview(this);
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) { PrintCanvas(*printer); });
    preview.exec();
}

void CInkboardView::PrintCanvas(QPrinter& printer)
{
    QPainter painter(&printer);
    const QRect page = painter.viewport();
    const QImage shown = m_canvas.Image().copy(0, 0, VisibleWidth(), VisibleHeight());
    const QSize size = shown.size().scaled(page.size(), Qt::KeepAspectRatio);
    painter.setViewport(page.x(), page.y(), size.width(), size.height());
    painter.setWindow(shown.rect());
    painter.drawImage(0, 0, shown);
}

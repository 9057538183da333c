#pragma once
// The editing canvas: paints the document's cells into an off-screen canvas
// and copies it to the window, keeps the caret on the buffer's caret, turns
// keys and the mouse into caret motion and selections, scrolls, blinks the
// blinking cells, and carries the editing commands.
#include <QPoint>
#include <QWidget>
#include <cstdint>
#include <string>

#include "inkboard/ansi_cell_buffer.h"
#include "inkboard/ui/canvas_dc.h"
#include "inkboard/ui/color_palette_host.h"
#include "inkboard/ui/guide_line_host.h"
#include "inkboard/ui/inkboard_view_host.h"

class CInkboardDoc;
class CMarginRuler;
class QPrinter;
class QScrollBar;

// Message the main program takes to paste the clipboard's ANSI text.
inline constexpr uint32_t WM_ZE_PASTE_ANSI = 8801;

class CInkboardView : public QWidget, public CGuideLineHost, public CColorPaletteHost {
    Q_OBJECT
public:
    static constexpr int kRulerHeight = 25;
    static constexpr int kPageTop = 50;
    static constexpr int kBlinkTimerMs = 750;
    static constexpr int kAutoScrollMs = 150;
    static constexpr int kRulerCells = 83;

    CInkboardView(CInkboardDoc* doc, QWidget* parent = nullptr);
    ~CInkboardView() override;

    void SetFrame(CInkboardViewHost* frame) { m_pFrame = frame; }
    void SetEditFont(const QFont& font);
    void OnInitialUpdate();

    // Page rectangles in canvas pixels.
    void RepaintRect(int x, int y, int width, int height);
    void RepaintBlinking(int x, int y, int width, int height);
    void RepaintPage();
    void ScrollToCaret();
    void UpdateScrollBars();
    void ShowCaretPosition();
    void ShowGuideLine(int x) override;
    void HideGuideLine() override;
    void StopBlinkTimer() override;
    void StartBlinkTimer() override;

    // Commands.
    void OnColorCommand(int id) override;
    void ToggleBlink() override;
    void ToggleUnderline() override;
    void TakeKeyboard() override { setFocus(); }
    void OnEditCopy();
    void OnEditCut();
    void OnEditPaste();
    void OnEditSelectAll();
    void OnEditUndo();
    void OnReformat();
    void SetWrapHead(int value);
    void SetWrapTail(int value);
    void SetMargins(int left, int right);
    void OnFont();
    void OnBig5Table();
    void OnSymbol(int id);
    void OnKana(int id);
    void OnSendData();
    void OnCutAndSend();
    void OnPrint();
    void OnPrintPreview();
    // The page as the canvas shows it, scaled to the paper.
    void PrintCanvas(QPrinter& printer);
    // Typed bytes, as the keyboard gives them.
    void OnChar(uint8_t byte);

    CAnsiCellBuffer& Buffer();
    CCanvasDC& Canvas() { return m_canvas; }
    CMarginRuler* Ruler() const { return m_pRuler; }
    QWidget* GuideLine() const { return m_pGuide; }
    QString StatusText() const { return m_strStatus; }
    bool BlinkPhase() const { return m_bBlinkShown; }
    bool BlinkTimerRunning() const { return m_nBlinkTimer != 0; }
    int OriginX() const { return m_nOriginX; }
    int ScrollX() const { return m_nScrollX; }
    int ScrollY() const { return m_nScrollY; }
    int LeftMargin() const { return m_nLeftMargin; }
    int RightMargin() const { return m_nRightMargin; }
    QScrollBar* HorizontalBar() const { return m_pHBar; }
    QScrollBar* VerticalBar() const { return m_pVBar; }
    // The widget point of the top-left corner of display cell (line, screen column).
    QPoint CellPoint(int line, int screenColumn) const;

signals:
    void statusTextChanged(const QString& text);
    void modifiedChanged();
    void foregroundShown(const QColor& color);
    void backgroundShown(const QColor& color);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void ToggleFlag(int kind);
    void PaintLines(QPainter& painter, const QRect& rect, bool onlyBlinking);
    bool IsSelected(int line, int screenColumn) const;
    void LayoutPage();
    int ClientWidth() const;
    int ClientHeight() const;
    int VisibleWidth() const;
    int VisibleHeight() const;
    DisplayPos PointToDisplay(QPoint point) const;
    void MoveCaretToPoint(QPoint point);
    void AfterEdit();
    void AfterCaretMove(bool extendSelection);
    void TypeBytes(const std::string& bytes);
    // The selection to the clipboard (cut: and deleted); true when the clipboard took it.
    bool CopySelection();
    bool CutSelection();
    void Send(bool cut);
    void OnScrollBar();

    CInkboardDoc* m_pDoc;
    CInkboardViewHost* m_pFrame = nullptr;
    CCanvasDC m_canvas;
    CMarginRuler* m_pRuler = nullptr;
    QWidget* m_pGuide = nullptr;
    QScrollBar* m_pHBar = nullptr;
    QScrollBar* m_pVBar = nullptr;

    int m_nOriginX = 0;
    int m_nScrollX = 0;
    int m_nScrollY = 0;
    int m_nRulerOffset = 0;
    int m_nLeftMargin = 0;
    int m_nRightMargin = 80;
    bool m_bDragging = false;
    bool m_bShiftHeld = false;
    bool m_bSendMode = false;
    bool m_bBlinkShown = true;
    int m_nBlinkTimer = 0;
    int m_nAutoScrollTimer = 0;
    bool m_bUpdatingBars = false;
    QPoint m_lastMouse;
    QString m_strStatus;
};

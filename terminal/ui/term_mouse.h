#pragma once
// The terminal view's mouse: link hover and clicks, stream and block
// selection, double-click words, the link and terminal context menus, and
// the copy and paste commands with the clipboard.
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QVector>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/term_selection.h"
#include "terminal/ui/term_mouse_host.h"

class CTermLinks;
class QContextMenuEvent;
class QMenu;
class QMouseEvent;
class QPainter;

// Commands of the view's menus.
inline constexpr int ID_EDIT_COPY = 32925;
inline constexpr int ID_EDIT_PASTE = 32926;
inline constexpr int ID_COPY_AND_PASTE = 33782;
inline constexpr int ID_ANSI_COPY = 32968;
inline constexpr int ID_ANSI_PASTE = 32969;
inline constexpr int ID_MAKE_LINK = 32796;
inline constexpr int ID_OPEN_LINK = 33795;
inline constexpr int ID_COPY_LINK = 32908;

// Mouse cursor kinds: the arrow, the hand over a link, "no" for a link
// being dragged.
inline constexpr int kCursorArrow = 0;
inline constexpr int kCursorHand = 1;
inline constexpr int kCursorNo = 2;

class CTermMouse {
public:
    CTermMouse(CTermMouseHost& view, CTermLinks& links);
    CTermMouse(const CTermMouse&) = delete;
    CTermMouse& operator=(const CTermMouse&) = delete;

    void OnButtonDown(const QPoint& point);
    void OnMouseMove(const QPoint& point, bool buttonDown);
    void OnButtonUp(const QPoint& point);
    void OnDoubleClick(const QPoint& point);
    void OnContextMenu(const QPoint& globalPoint);
    // The mouse left the view (or moves over its frame).
    void OnLeave() { ClearHover(); }

    // A command of the menus; false when it is not one of the mouse's.
    bool OnCommand(int id);
    bool IsCommandEnabled(int id) const;

    // Restores the hovered link's colours and repaints it.
    void ClearHover();
    // Inverts the selection back and forgets it.
    void ClearSelection();
    bool HasSelection() const { return !m_rects.empty(); }
    const std::string& SelectionText() const { return m_selection.Text(); }
    int CursorKind() const { return m_nCursorKind; }
    int HoveredLink() const { return m_nHover; }

    // The painter's hooks.
    QVector<QRect> SelectionRects() const;
    void DetectLinks(int firstRow, int lastRow);
    void DrawLinkUnderlines(QPainter& painter);

    void CopySelection();
    void PasteToHost();
    void AnsiColorCopy();
    void AnsiColorPaste();
    void OnMakeLink();
    void OnOpenLink();
    void OnCopyLink();

private:
    // The cell of a widget point (1-based; left of or above the grid is 1).
    void CellFromPoint(const QPoint& point, int& column, int& row) const;
    QRect CellRectPixels(const CTermSelection::CellRect& rect) const;
    QRegion SelectionRegion() const;
    // The first live link under a widget point; -1 when none.
    int LinkAt(const QPoint& point) const;
    void Highlight(int index);
    // Puts the hovered link's saved colours back; its cells are repainted
    // when `repaint`, else left for the next paint to draw.
    void RestoreHover(bool repaint);
    void InvertSelection(int anchorColumn, int anchorRow, int endColumn, int endRow);
    void ExtractSelection(int anchorColumn, int anchorRow, int endColumn, int endRow);
    void OpenLink(int index);
    void RunLauncher(const std::string& launcher, const std::string& argument) const;
    void SetCursorKind(int kind);
    // The clipboard's bytes sent to the host through a paste transform.
    void SendClipboard(std::string (*transform)(std::string_view));
    bool InSelection(const QPoint& point) const;
    // The settings' selection mode and double-byte option.
    static CTermSelection NewSelection();

    CTermMouseHost& m_view;
    CTermLinks& m_links;
    int m_nHover = -1;
    int m_nMenuLink = -1;
    // The hovered link's cells, by column from m_nHoverFirst: foreground
    // and background before the highlight, then the highlight's.
    std::vector<std::array<uint8_t, 4>> m_savedColors;
    int m_nHoverRow = 0;
    int m_nHoverFirst = 0;
    QPoint m_lastPoint;
    QPoint m_anchorPoint;
    int m_nAnchorColumn = 1;
    int m_nAnchorRow = 1;
    int m_nEndColumn = 1;
    int m_nEndRow = 1;
    CTermSelection m_selection;
    std::vector<CTermSelection::CellRect> m_rects;
    bool m_bDragging = false;
    bool m_bButtonDown = false;
    int m_nCursorKind = kCursorArrow;
    QMenu* m_pLinkMenu = nullptr;
    QMenu* m_pTerminalMenu = nullptr;
};

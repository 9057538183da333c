#include "terminal/ui/term_painter.h"

#include <QEventLoop>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/ui/qt_big5.h"
#include "platform/big5.h"
#include "platform/message_box.h"
#include "terminal/term_rows.h"
#include "terminal/term_screen.h"
#include "terminal/term_settings.h"
#include "terminal/ui/picture_bitmap.h"
#include "terminal/ui/term_draw_surfaces.h"

namespace {

// Installed CJK fonts with half-width Latin glyphs, tried after the face the
// profile names.
const char* const kFallbackFamilies[] = {"WenQuanYi Zen Hei Mono", "Noto Sans Mono CJK TC",
                                         "monospace"};
constexpr int kDefaultPixelSize = 16;

QRgb FromColorRef(COLORREF c)
{
    return qRgb(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

inline QRgb Blend(QRgb bg, QRgb fg, unsigned a)
{
    if (a == 0)
        return bg;
    if (a >= 255)
        return fg;
    auto mix = [a](unsigned b, unsigned f) { return (b * (255 - a) + f * a + 127) / 255; };
    return 0xFF000000u | (mix((bg >> 16) & 0xFF, (fg >> 16) & 0xFF) << 16) |
           (mix((bg >> 8) & 0xFF, (fg >> 8) & 0xFF) << 8) | mix(bg & 0xFF, fg & 0xFF);
}

bool Blinks(const TermCell& cell) { return (cell.attr & kAttrBlink) != 0; }

const QScreen* ScreenOf(const QWidget& frame)
{
    return frame.screen() ? frame.screen() : QGuiApplication::primaryScreen();
}

// The largest size the frame may take on its screen, without its decoration.
QSize FrameRoom(const QWidget& frame)
{
    const QScreen* screen = ScreenOf(frame);
    if (!screen)
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    const QSize decoration = frame.frameGeometry().size() - frame.size();
    return screen->availableGeometry().size() - decoration;
}

// Moves the frame back inside the screen's available area where it sticks out.
void KeepFrameOnScreen(QWidget& frame)
{
    const QScreen* screen = ScreenOf(frame);
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    const QRect outer = frame.frameGeometry();
    const int x = std::max(room.left(), std::min(outer.left(), room.right() + 1 - outer.width()));
    const int y = std::max(room.top(), std::min(outer.top(), room.bottom() + 1 - outer.height()));
    if (x != outer.left() || y != outer.top())
        frame.move(x, y);
}

} // namespace

int CTermPainter::Host::ScrollBarExtent() const { return 0; }
void CTermPainter::Host::DetectLinks(int, int) {}
void CTermPainter::Host::DrawLinkUnderlines(QPainter&) {}
bool CTermPainter::Host::HasSelection() const { return false; }
QVector<QRect> CTermPainter::Host::SelectionRects() const { return {}; }

CTermPainter::CTermPainter(Host& host, CTermDrawSurfaces& surfaces, QWidget& view)
    : m_host(host), m_surfaces(surfaces), m_view(view)
{
    m_palette = CTermColorProfile::DefaultColors();
}

void CTermPainter::Attach(CTermScreen* live, CTermScreen* history)
{
    m_pLive = live;
    m_pHistory = history;
    m_bScrollback = false;
    m_nScrollbackPos = 1;
    OnHistoryReset();
    if (m_pLive) {
        m_nGridWidth = Columns() * m_nCellWidth;
        m_nGridHeight = Rows() * m_nCellHeight;
        InvalidatePaintedCopy();
    }
}

void CTermPainter::SetPalette(const CTermColorProfile::ColorTable& palette)
{
    m_palette = palette;
}


QRgb CTermPainter::Color(int index) const
{
    return FromColorRef(m_palette[static_cast<size_t>(std::clamp(index, 0, kPaletteSize - 1))]);
}

// ---- font and metrics ----

void CTermPainter::SetTermFont(const LogFont& logFont)
{
    m_logFont = logFont;
    if (m_pProfile)
        m_pProfile->SetFont(logFont);

    QStringList families;
    const QString face = platform::QStringFromBig5(logFont.lfFaceName);
    if (!face.isEmpty())
        families << face;
    for (const char* family : kFallbackFamilies)
        families << QString::fromLatin1(family);
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(QFont::TypeWriter);
    font.setWeight(static_cast<QFont::Weight>(logFont.lfWeight > 0 ? std::clamp(logFont.lfWeight, 1, 1000)
                                                                     : 400));
    font.setItalic(logFont.lfItalic != 0);
    font.setStrikeOut(logFont.lfStrikeOut != 0);
    // Antialiased and ClearType qualities smooth; the others draw crisp
    // glyphs, as BBS screens are usually seen.
    const bool smooth = logFont.lfQuality >= 4 && logFont.lfQuality <= 6;
    font.setStyleStrategy(smooth ? QFont::PreferAntialias : QFont::NoAntialias);

    // A positive height is the cell height, a negative one the glyph size.
    int cellHeight = logFont.lfHeight > 0 ? logFont.lfHeight : 0;
    int pixelSize = logFont.lfHeight < 0 ? -logFont.lfHeight
                                         : (logFont.lfHeight > 0 ? logFont.lfHeight : kDefaultPixelSize);
    // A width of its own does not make the font smaller: the glyph cache
    // stretches the glyphs across the cells.
    font.setPixelSize(std::max(1, pixelSize));
    const QFontMetrics metrics(font);
    if (cellHeight == 0)
        cellHeight = std::max(1, metrics.height());
    const int cellWidth = logFont.lfWidth > 0
                              ? logFont.lfWidth
                              : std::max(1, (metrics.horizontalAdvance(QChar(0x4E2D)) + 1) / 2);

    m_font = font;
    m_nCellWidth = cellWidth;
    m_nCellHeight = cellHeight;
    m_surfaces.cellScratch = QImage(2 * cellWidth, 2 * cellHeight, QImage::Format_RGB32);
    m_surfaces.cellScratch.fill(Qt::black);
    m_glyphs.SetFont(font, cellWidth, cellHeight);
    m_nGridWidth = Columns() * m_nCellWidth;
    m_nGridHeight = Rows() * m_nCellHeight;
    InvalidatePaintedCopy();
}

void CTermPainter::ApplyDynamicFont()
{
    if (Rows() == 0 || Columns() == 0)
        return;
    LogFont font = m_logFont;
    font.lfHeight = std::max(1, m_view.height() / Rows());
    font.lfWidth = std::max(1, (m_view.width() - m_host.ScrollBarExtent()) / Columns());
    SetTermFont(font);
}

void CTermPainter::ResizeTerm(int columns, int rows)
{
    if (!m_pLive || (columns == Columns() && rows == Rows()))
        return;
    m_pLive->Resize(columns, rows);
    InvalidatePaintedCopy();
    FitFrameToTerm();
}

void CTermPainter::UpdateClientMetrics()
{
    m_clientSize = QSize(std::max(0, m_view.width() - m_host.ScrollBarExtent()), m_view.height());
    QPoint origin = m_view.mapToGlobal(QPoint(0, 0));
    if (const QScreen* screen = m_view.screen())
        origin -= screen->geometry().topLeft();
    m_clientScreenPos = origin;
    m_nGridWidth = Columns() * m_nCellWidth;
    m_nGridHeight = Rows() * m_nCellHeight;
    m_gridOffset = QPoint(std::max(0, (m_clientSize.width() - m_nGridWidth) / 2),
                          std::max(0, (m_clientSize.height() - m_nGridHeight) / 2));
    m_surfaces.EnsureBackBuffer(std::max(m_clientSize.width(), m_gridOffset.x() + m_nGridWidth),
                                std::max(m_clientSize.height(), m_gridOffset.y() + m_nGridHeight));
}

void CTermPainter::FitFrameToTerm()
{
    m_nGridWidth = Columns() * m_nCellWidth;
    m_nGridHeight = Rows() * m_nCellHeight;
    QWidget* frame = m_view.window();
    const int scrollBar =
        m_host.ShowsScrollBar() ? m_view.style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 : 0;
    const int outsideWidth = frame == &m_view ? 0 : frame->width() - m_view.width();
    const int outsideHeight = frame == &m_view ? 0 : frame->height() - m_view.height();
    // The frame grows no further than its screen allows; a grid that does not
    // fit there gets a smaller font instead.
    const QSize room = FrameRoom(*frame).expandedTo(frame->size());
    const int roomWidth = room.width() - scrollBar - outsideWidth;
    const int roomHeight = room.height() - 15 - outsideHeight;
    if ((m_nGridWidth > roomWidth || m_nGridHeight > roomHeight) && Columns() > 0 && Rows() > 0) {
        LogFont font = m_logFont;
        font.lfHeight = std::max(1, std::min(m_nCellHeight, roomHeight / Rows()));
        font.lfWidth = std::max(1, std::min(m_nCellWidth, roomWidth / Columns()));
        SetTermFont(font);
        m_nGridWidth = Columns() * m_nCellWidth;
        m_nGridHeight = Rows() * m_nCellHeight;
    }
    const int width = std::max(frame->width(), std::min(room.width(), m_nGridWidth + scrollBar + outsideWidth));
    const int height = std::max(frame->height(), std::min(room.height(), m_nGridHeight + 15 + outsideHeight));
    if (width != frame->width() || height != frame->height()) {
        frame->resize(width, height);
        KeepFrameOnScreen(*frame);
    }
    UpdateClientMetrics();
    int& mode = g_TermSettings.m_nBackgroundMode;
    if (CTermDrawSurfaces::ScreenDepth() < 16 && (mode == kBackgroundDesktop || mode == kBackgroundCentred))
        mode = kBackgroundNone;
    if (BackgroundMode() == kBackgroundNone) {
        m_surfaces.FreePictureSurfaces();
        FillBackground();
        UpdateWidget(QRegion(m_view.rect()));
    } else {
        RefreshBackground();
    }
}

void CTermPainter::OnSize()
{
    if (g_TermSettings.m_bDynamicFont && m_host.IsActiveView())
        ApplyDynamicFont();
    UpdateClientMetrics();
    if (m_host.IsActiveView()) {
        const int mode = BackgroundMode();
        if (mode == kBackgroundCentred || mode == kBackgroundStretched)
            ComposeBackground();
        FillBackground();
        UpdateWidget(QRegion(m_view.rect()));
    }
    if (m_host.IsConnected()) {
        if (m_bScrollback)
            ShowScrollback(m_nScrollbackPos);
        else
            RedrawAllRows();
    }
}

void CTermPainter::OnDisplayChange()
{
    int& mode = g_TermSettings.m_nBackgroundMode;
    if (CTermDrawSurfaces::ScreenDepth() < 16 && (mode == kBackgroundDesktop || mode == kBackgroundCentred))
        mode = kBackgroundNone;
    UpdateClientMetrics();
    SetTermFont(m_logFont);
    SetBackgroundMode(mode);
}

// ---- backgrounds ----

int CTermPainter::BackgroundMode() const
{
    const int mode = g_TermSettings.m_nBackgroundMode;
    return mode >= kBackgroundNone && mode <= kBackgroundStretched ? mode : kBackgroundNone;
}

void CTermPainter::SetBackgroundMode(int mode)
{
    if (mode < kBackgroundNone || mode > kBackgroundStretched)
        mode = kBackgroundNone;
    if (CTermDrawSurfaces::ScreenDepth() < 16 && (mode == kBackgroundDesktop || mode == kBackgroundCentred))
        mode = kBackgroundNone;
    g_TermSettings.m_nBackgroundMode = mode;
    DestroyCaret();
    if (mode == kBackgroundTiled || mode == kBackgroundStretched)
        m_surfaces.EnsureComposition(m_clientSize.width(), m_clientSize.height());
    if (mode == kBackgroundDesktop || mode == kBackgroundCentred) {
        if (!m_surfaces.desktopCaptured) {
            CaptureDesktopHidden();
            m_surfaces.DimDesktop(g_TermSettings.m_nTransparency);
        }
        if (mode == kBackgroundCentred)
            m_surfaces.EnsureComposition(m_clientSize.width(), m_clientSize.height());
        else
            m_surfaces.FreePictureSurfaces();
    }
    if (m_host.IsConnected()) {
        CreateTermCaret();
        UpdateCaretPos();
    }
    RefreshBackground();
}

void CTermPainter::RefreshBackground()
{
    UpdateClientMetrics();
    const int mode = BackgroundMode();
    if (mode == kBackgroundNone || mode == kBackgroundDesktop) {
        FillBackground();
    } else if (!LoadBackgroundPicture()) {
        platform::ShowMessageBox(platform::Utf8ToBig5("無效的桌布檔"));
        g_TermSettings.m_nBackgroundMode = kBackgroundNone;
        g_TermSettings.SaveDisplay();
        m_surfaces.FreePictureSurfaces();
        FillBackground();
    } else {
        ComposeBackground();
    }
    UpdateWidget(QRegion(m_view.rect()));
    if (m_host.IsConnected())
        RedrawAll();
}

bool CTermPainter::LoadBackgroundPicture()
{
    m_surfaces.picture = QImage();
    m_pictureSize = QSize();
    const std::string& wallpaper = g_TermSettings.m_strWallpaper;
    QImage picture;
    if (wallpaper.empty() || !LoadPictureBitmap(picture, platform::Big5ToUtf8(wallpaper)) || picture.isNull())
        return false;
    picture.convertTo(QImage::Format_RGB32);
    AdjustBitmapBrightness(picture, g_TermSettings.m_nTransparency);
    m_pictureSize = picture.size();
    m_surfaces.picture = std::move(picture);
    return true;
}

void CTermPainter::ComposeBackground()
{
    const int mode = BackgroundMode();
    const QImage& picture = m_surfaces.picture;
    if (mode == kBackgroundCentred) {
        RepaintScreen();
        return;
    }
    if (picture.isNull() || (mode != kBackgroundTiled && mode != kBackgroundStretched))
        return;
    m_surfaces.EnsureComposition(m_clientSize.width(), m_clientSize.height());
    {
        QPainter painter(&m_surfaces.composition);
        if (mode == kBackgroundTiled)
            painter.fillRect(m_surfaces.composition.rect(), QBrush(picture));
        else
            painter.drawImage(QRect(QPoint(0, 0), m_clientSize), picture);
    }
    FillBackground();
    UpdateWidget(QRegion(m_view.rect()));
}

void CTermPainter::CaptureDesktopHidden()
{
    QWidget* frame = m_view.window();
    const bool visible = frame->isVisible();
    if (visible) {
        frame->hide();
        QEventLoop wait;
        QTimer::singleShot(std::max(0, g_TermSettings.m_nDesktopRefreshTime), &wait, &QEventLoop::quit);
        wait.exec(QEventLoop::ExcludeUserInputEvents);
    }
    m_surfaces.CaptureDesktop();
    if (visible)
        frame->show();
}

void CTermPainter::RepaintScreen()
{
    const int mode = BackgroundMode();
    if (mode == kBackgroundDesktop || mode == kBackgroundCentred) {
        if (mode == kBackgroundCentred && !m_surfaces.picture.isNull()) {
            m_surfaces.EnsureComposition(m_clientSize.width(), m_clientSize.height());
            QPainter painter(&m_surfaces.composition);
            painter.drawImage(QPoint(0, 0), m_surfaces.dimmedDesktop,
                              QRect(m_clientScreenPos, m_clientSize));
            const QPoint centre((m_clientSize.width() - m_pictureSize.width()) / 2,
                                (m_clientSize.height() - m_pictureSize.height()) / 2);
            painter.drawImage(centre, m_surfaces.picture);
        }
        FillBackground();
        UpdateWidget(QRegion(m_view.rect()));
        if (m_pLive) {
            if (m_bScrollback)
                ShowScrollback(m_nScrollbackPos);
            else
                RedrawAll();
        }
        return;
    }
    if (m_host.IsConnected())
        RedrawAll();
}

const QImage* CTermPainter::BackgroundSurface(QPoint& origin) const
{
    switch (BackgroundMode()) {
    case kBackgroundDesktop:
        origin = m_clientScreenPos;
        return m_surfaces.dimmedDesktop.isNull() ? nullptr : &m_surfaces.dimmedDesktop;
    case kBackgroundCentred:
    case kBackgroundTiled:
    case kBackgroundStretched:
        origin = QPoint(0, 0);
        return m_surfaces.composition.isNull() ? nullptr : &m_surfaces.composition;
    default:
        return nullptr;
    }
}

void CTermPainter::CopyBackgroundToBackBuffer(const QImage& source, QPoint origin)
{
    QImage& back = m_surfaces.backBuffer;
    const int width = std::min(back.width(), std::max(m_clientSize.width(), m_gridOffset.x() + m_nGridWidth));
    const int height =
        std::min(back.height(), std::max(m_clientSize.height(), m_gridOffset.y() + m_nGridHeight));
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(back.scanLine(y));
        const int sy = origin.y() + y;
        if (sy < 0 || sy >= source.height() || source.format() != QImage::Format_RGB32) {
            std::fill_n(line, width, qRgb(0, 0, 0));
            continue;
        }
        const auto* src = reinterpret_cast<const QRgb*>(source.constScanLine(sy));
        for (int x = 0; x < width; ++x) {
            const int sx = origin.x() + x;
            line[x] = sx >= 0 && sx < source.width() ? src[sx] : qRgb(0, 0, 0);
        }
    }
}

void CTermPainter::FillBackground()
{
    m_surfaces.EnsureBackBuffer(std::max(m_clientSize.width(), m_gridOffset.x() + m_nGridWidth),
                                std::max(m_clientSize.height(), m_gridOffset.y() + m_nGridHeight));
    QPoint origin;
    if (const QImage* source = BackgroundSurface(origin))
        CopyBackgroundToBackBuffer(*source, origin);
    else
        // Blank cells are drawn in palette entry 0, so the rest matches them.
        m_surfaces.backBuffer.fill(Color(kDefaultBackground));
    InvalidatePaintedCopy();
}

// ---- painting ----

void CTermPainter::UpdateWidget(const QRegion& region)
{
    if (!region.isEmpty())
        m_view.update(region);
}

void CTermPainter::InvalidatePaintedCopy()
{
    if (!m_pLive)
        return;
    for (int row = 1; row <= Rows(); ++row) {
        TermCell* painted = m_pLive->PaintedCells(row);
        for (int column = 0; column <= Columns(); ++column)
            painted[column].half = kHalfInvalid;
    }
}

void CTermPainter::MarkAllRows()
{
    for (int row = 1; row <= Rows(); ++row) {
        RowDirty& record = DirtyRecord(row);
        record.dirty = 1;
        record.firstDirty = 1;
        record.lastDirty = Columns();
    }
}

RowDirty& CTermPainter::DirtyRecord(int row)
{
    if (m_bScrollback && row >= 1 && row < static_cast<int>(m_shownDirty.size()))
        return m_shownDirty[static_cast<size_t>(row)];
    return m_pLive->Dirty(row);
}

CTermPainter::RowSource CTermPainter::SourceRow(int row) const
{
    if (m_bScrollback && row >= 1 && row < static_cast<int>(m_shownCells.size()))
        return {m_shownCells[static_cast<size_t>(row)].data(), m_shownText[static_cast<size_t>(row)].data()};
    return {m_pLive->CellRow(row), m_pLive->TextRow(row)};
}

void CTermPainter::PairStarts(const RowSource& source, std::vector<uint8_t>& starts) const
{
    starts.resize(static_cast<size_t>(Columns()) + 2);
    MarkPairs(source.text, Columns(), starts.data());
}

QRect CTermPainter::CellRect(int firstColumn, int lastColumn, int row) const
{
    return {m_gridOffset.x() + (firstColumn - 1) * m_nCellWidth, m_gridOffset.y() + (row - 1) * m_nCellHeight,
            (lastColumn - firstColumn + 1) * m_nCellWidth, m_nCellHeight};
}

QRegion CTermPainter::PaintRows(int firstColumn, int lastColumn, int firstRow, int lastRow, bool skip)
{
    return PaintRange(firstColumn, lastColumn, firstRow, lastRow, skip, false);
}

QRegion CTermPainter::PaintRowsWithBackground(int firstColumn, int lastColumn, int firstRow, int lastRow,
                                              bool skip)
{
    return PaintRange(firstColumn, lastColumn, firstRow, lastRow, skip, true);
}

QRegion CTermPainter::PaintChanged(int firstColumn, int lastColumn, int firstRow, int lastRow, bool skip)
{
    return PaintRange(firstColumn, lastColumn, firstRow, lastRow, skip, BackgroundMode() != kBackgroundNone);
}

QRegion CTermPainter::PaintRange(int firstColumn, int lastColumn, int firstRow, int lastRow, bool skip,
                                 bool withBackground)
{
    if (!m_pLive || !m_host.IsActiveView() || Rows() == 0)
        return {};
    const QRect oldCaret = CaretRect();
    if (g_TermSettings.m_bUrlDetect && !m_bSkipLinkDetection)
        m_host.DetectLinks(firstRow, lastRow);
    m_surfaces.EnsureBackBuffer(std::max(m_clientSize.width(), m_gridOffset.x() + m_nGridWidth),
                                std::max(m_clientSize.height(), m_gridOffset.y() + m_nGridHeight));

    QRegion painted = MoveScrolledRows();
    BeginDraw(withBackground);

    const int columns = Columns();
    firstRow = std::max(firstRow, 1);
    lastRow = std::min(lastRow, Rows());
    const bool selection = m_host.HasSelection();
    for (int row = firstRow; row <= lastRow; ++row) {
        RowDirty& record = DirtyRecord(row);
        if (!record.dirty)
            continue;
        const RowSource source = SourceRow(row);
        PairStarts(source, m_pairStarts);
        int first = std::max({record.firstDirty, firstColumn, 1});
        const int last = std::min({record.lastDirty, lastColumn, columns});
        // A range never starts on the trail of a pair.
        if (first > 1 && m_pairStarts[static_cast<size_t>(first - 1)] == kHalfLead)
            --first;
        TermCell* paintedCells = m_pLive->PaintedCells(row);
        uint8_t* paintedText = m_pLive->PaintedText(row);
        int drawnFirst = 0;
        int drawnLast = 0;
        for (int column = first; column <= last;) {
            const int width = m_pairStarts[static_cast<size_t>(column)] == kHalfLead ? 2 : 1;
            const TermCell& cell = source.cells[column];
            const uint8_t byte = source.text[column];
            bool same = true;
            for (int i = 0; i < width; ++i)
                same = same && paintedText[column + i] == source.text[column + i] &&
                       paintedCells[column + i] == source.cells[column + i];
            bool draw;
            if (skip)
                draw = !(width == 1 && byte == ' ' && cell == kBlankCell);
            else
                draw = !same || selection;
            for (int i = 0; i < width; ++i) {
                paintedText[column + i] = source.text[column + i];
                paintedCells[column + i] = source.cells[column + i];
            }
            if (draw) {
                DrawAt(column, row, source, withBackground);
                if (drawnFirst == 0)
                    drawnFirst = column;
                drawnLast = column + width - 1;
            }
            column += width;
        }
        if (drawnFirst != 0)
            painted += CellRect(drawnFirst, drawnLast, row);
    }
    BlitRun();

    const QVector<QRect> selections = selection ? m_host.SelectionRects() : QVector<QRect>();
    if (g_TermSettings.m_bUrlUnderline || !selections.isEmpty()) {
        QPainter painter(&m_surfaces.backBuffer);
        painter.translate(m_gridOffset);
        if (g_TermSettings.m_bUrlUnderline)
            m_host.DrawLinkUnderlines(painter);
        // Only what was just drawn is inverted: the rest is inverted already.
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        for (const QRect& rect : selections) {
            const QRegion area = painted.translated(-m_gridOffset) & rect;
            for (const QRect& part : area)
                painter.fillRect(part, Qt::white);
        }
    }
    m_glyphs.EndBatch();
    UpdateWidget(painted);
    UpdateCaretPos();
    if (CaretRect() != oldCaret)
        UpdateWidget(QRegion(oldCaret));
    return painted;
}

void CTermPainter::DrawAt(int column, int row, const RowSource& source, bool withBackground)
{
    const TermCell& lead = source.cells[column];
    const uint8_t leadByte = source.text[column];
    if (leadByte > 0xA0 && column < Columns()) {
        const TermCell& trail = source.cells[column + 1];
        const bool blank = (m_bBlinkOff && (Blinks(lead) || Blinks(trail)));
        const char32_t code = blank ? 0 : platform::Big5PairToUnicode(leadByte, source.text[column + 1]);
        const CTermGlyphCache::Glyph* glyph = code != 0 ? m_glyphs.Get(code, 2) : nullptr;
        QueueCell(column, row, glyph, 0, lead, blank, withBackground);
        QueueCell(column + 1, row, glyph, 1, trail, blank, withBackground);
        return;
    }
    const bool blank = m_bBlinkOff && Blinks(lead);
    // A lone lead byte or a byte that is no character shows as a blank.
    const CTermGlyphCache::Glyph* glyph =
        !blank && leadByte > 0x20 && leadByte < 0x7F ? m_glyphs.Get(leadByte, 1) : nullptr;
    QueueCell(column, row, glyph, 0, lead, blank, withBackground);
}

void CTermPainter::BeginDraw(bool withBackground)
{
    QImage& back = m_surfaces.backBuffer;
    m_target.bits = reinterpret_cast<QRgb*>(back.bits());
    m_target.stride = back.bytesPerLine() / qsizetype(sizeof(QRgb));
    m_target.width = back.width();
    m_target.height = back.height();
    m_target.surface = withBackground ? BackgroundSurface(m_target.surfaceOrigin) : nullptr;
    m_runCells.clear();
}

void CTermPainter::QueueCell(int column, int row, const CTermGlyphCache::Glyph* glyph, int half,
                             const TermCell& cell, bool blank, bool withBackground)
{
    Run next;
    next.row = row;
    next.fg = Color(cell.fg);
    next.bg = Color(cell.bg);
    next.transparent = withBackground && (m_palette[std::min<size_t>(cell.bg, kPaletteSize - 1)] == 0);
    next.underline = (cell.attr & kAttrUnderline) != 0;
    next.underlineColor = blank ? qRgb(0, 0, 0) : next.fg;
    const bool joins = !m_runCells.empty() && m_run.row == row &&
                       m_run.first + int(m_runCells.size()) == column && m_run.fg == next.fg &&
                       m_run.bg == next.bg && m_run.transparent == next.transparent &&
                       m_run.underline == next.underline && m_run.underlineColor == next.underlineColor;
    if (!joins) {
        BlitRun();
        next.first = column;
        m_run = next;
    }
    m_runCells.push_back({glyph, half});
}

void CTermPainter::BlitRun()
{
    if (m_runCells.empty())
        return;
    // Locals throughout: the pixel stores could otherwise alias every member.
    const int cellWidth = m_nCellWidth;
    const int cellHeight = m_nCellHeight;
    const int x0 = m_gridOffset.x() + (m_run.first - 1) * cellWidth;
    const int y0 = m_gridOffset.y() + (m_run.row - 1) * cellHeight;
    // Cells that do not fit whole inside the back buffer are not drawn.
    int count = int(m_runCells.size());
    if (x0 < 0 || y0 < 0 || y0 + cellHeight > m_target.height)
        count = 0;
    else
        count = std::min(count, (m_target.width - x0) / cellWidth);
    const RunCell* cells = m_runCells.data();
    const QImage* surface = m_run.transparent ? m_target.surface : nullptr;
    const bool transparent = m_run.transparent;
    const int surfaceWidth = surface ? surface->width() : 0;
    const int surfaceHeight = surface ? surface->height() : 0;
    const QPoint surfaceOrigin = m_target.surfaceOrigin;
    const int underlineRow = m_run.underline ? cellHeight - 1 : -1;
    const QRgb underlineColor = m_run.underlineColor;
    const QRgb fg = m_run.fg;
    const QRgb bg = m_run.bg;
    QRgb* const bits = m_target.bits;
    const qsizetype stride = m_target.stride;

    for (int y = 0; y < cellHeight && count > 0; ++y) {
        QRgb* line = bits + (y0 + y) * stride + x0;
        if (y == underlineRow) {
            std::fill_n(line, count * cellWidth, underlineColor);
            continue;
        }
        const QRgb* under = nullptr;
        if (surface) {
            const int sy = surfaceOrigin.y() + y0 + y;
            if (sy >= 0 && sy < surfaceHeight)
                under = reinterpret_cast<const QRgb*>(surface->constScanLine(sy));
        }
        for (int k = 0; k < count; ++k, line += cellWidth) {
            const CTermGlyphCache::Glyph* glyph = cells[k].glyph;
            const uint8_t* coverage =
                glyph ? glyph->coverage.data() + static_cast<size_t>(y * glyph->width + cells[k].half * cellWidth)
                      : nullptr;
            if (transparent) {
                const int underX = surfaceOrigin.x() + x0 + k * cellWidth;
                for (int x = 0; x < cellWidth; ++x) {
                    const int sx = underX + x;
                    const QRgb base = under && sx >= 0 && sx < surfaceWidth ? under[sx] : qRgb(0, 0, 0);
                    line[x] = coverage ? Blend(base, fg, coverage[x]) : base;
                }
            } else if (!coverage) {
                std::fill_n(line, cellWidth, bg);
            } else {
                for (int x = 0; x < cellWidth; ++x)
                    line[x] = Blend(bg, fg, coverage[x]);
            }
        }
    }
    m_runCells.clear();
}

QRegion CTermPainter::MoveScrolledRows()
{
    const CTermScreen::ScrollRecord moved = m_pLive->TakeScrollRecord();
    // Rows drawn over a background, or inverted by a selection, look
    // different elsewhere: they are drawn again instead.
    if (!moved.Usable() || m_bScrollback || BackgroundMode() != kBackgroundNone || m_host.HasSelection() ||
        moved.top < 1 || moved.bottom > Rows())
        return {};
    const int height = moved.bottom - moved.top + 1;
    const int columns = Columns();
    const size_t cellSpan = size_t(columns) + 1;
    const size_t textSpan = size_t(columns) + 2;
    // The painted copy turns with the pixels, so that it still tells what
    // each row shows; the rows that open are drawn again.
    const bool upwards = moved.up > 0;
    const int shift = std::abs(moved.up);
    const size_t turn = size_t(upwards ? shift : height - shift);
    TermCell* cells = m_pLive->PaintedCells(moved.top);
    std::rotate(cells, cells + turn * cellSpan, cells + size_t(height) * cellSpan);
    uint8_t* text = m_pLive->PaintedText(moved.top);
    std::rotate(text, text + turn * textSpan, text + size_t(height) * textSpan);

    const int keptFirst = upwards ? moved.top : moved.top + shift;
    const int keptLast = upwards ? moved.bottom - shift : moved.bottom;
    const int openFirst = upwards ? keptLast + 1 : moved.top;
    const int openLast = upwards ? moved.bottom : keptFirst - 1;
    for (int row = openFirst; row <= openLast; ++row)
        InvalidatePainted(row, 0, columns);

    QImage& back = m_surfaces.backBuffer;
    const QRect kept = CellRect(1, columns, keptFirst).united(CellRect(1, columns, keptLast));
    if (kept.left() < 0 || kept.right() >= back.width() || kept.bottom() >= back.height()) {
        InvalidatePaintedCopy();
        return {};
    }
    const int rowShift = shift * m_nCellHeight * (upwards ? 1 : -1);
    QRgb* bits = reinterpret_cast<QRgb*>(back.bits());
    const qsizetype stride = back.bytesPerLine() / qsizetype(sizeof(QRgb));
    const size_t bytes = size_t(kept.width()) * sizeof(QRgb);
    auto moveLine = [&](int y) {
        std::memmove(bits + y * stride + kept.left(), bits + (y + rowShift) * stride + kept.left(), bytes);
    };
    if (upwards)
        for (int y = kept.top(); y <= kept.bottom(); ++y)
            moveLine(y);
    else
        for (int y = kept.bottom(); y >= kept.top(); --y)
            moveLine(y);
    return QRegion(kept);
}

QRegion CTermPainter::RedrawAll()
{
    InvalidatePaintedCopy();
    MarkAllRows();
    return PaintChanged(1, Columns(), 1, Rows(), false);
}

QRegion CTermPainter::RedrawAllRows()
{
    MarkAllRows();
    return PaintChanged(1, Columns(), 1, Rows(), true);
}

QRegion CTermPainter::PaintReceived()
{
    if (!m_pLive)
        return {};
    const int columns = Columns();
    for (int row = 1; row <= Rows(); ++row) {
        RowDirty& record = m_pLive->Dirty(row);
        if (!record.dirty)
            continue;
        const int lastMarked = std::clamp(record.lastDirty, 1, columns);
        m_pLive->MarkDoubleByteHalves(row, lastMarked);
        const TermCell* cells = m_pLive->CellRow(row);
        record.firstDirty = std::clamp(record.firstDirty, 1, columns);
        record.lastDirty = lastMarked;
        if (record.firstDirty > 1 && cells[record.firstDirty].half == kHalfTrail)
            --record.firstDirty;
        // A lead byte in the last column has no trail to take in.
        if (record.lastDirty < columns && cells[record.lastDirty].half == kHalfLead)
            ++record.lastDirty;
    }
    QRegion painted;
    if (!m_bScrollback)
        painted = PaintChanged(1, columns, 1, Rows(), false);
    m_pLive->ResetRowDirty();
    return painted;
}

void CTermPainter::RecomputeBlinkRange(int row)
{
    RowDirty& record = DirtyRecord(row);
    const RowSource source = SourceRow(row);
    record.firstBlink = kNoBlink;
    record.lastBlink = 0;
    for (int column = 1; column <= Columns(); ++column) {
        if (Blinks(source.cells[column])) {
            record.firstBlink = std::min(record.firstBlink, column);
            record.lastBlink = column;
        }
    }
}

QRegion CTermPainter::RepaintBlink()
{
    if (!m_pLive || !m_host.IsConnected() || !m_host.IsActiveView())
        return {};
    const bool withBackground = BackgroundMode() != kBackgroundNone;
    const int columns = Columns();
    QRegion painted = MoveScrolledRows();
    BeginDraw(withBackground);
    for (int row = 1; row <= Rows(); ++row) {
        RowDirty& record = DirtyRecord(row);
        if (record.firstBlink == kNoBlink)
            continue;
        const RowSource source = SourceRow(row);
        const int start = std::clamp(record.firstBlink, 1, columns);
        if (!Blinks(source.cells[start])) {
            // Other cells of the row may still blink.
            RecomputeBlinkRange(row);
            if (record.firstBlink == kNoBlink)
                continue;
        }
        PairStarts(source, m_pairStarts);
        int column = std::clamp(record.firstBlink, 1, columns);
        if (column > 1 && m_pairStarts[static_cast<size_t>(column - 1)] == kHalfLead)
            --column;
        const int last = std::min(std::max(record.lastBlink, column), columns);
        while (column <= last) {
            const int width = m_pairStarts[static_cast<size_t>(column)] == kHalfLead ? 2 : 1;
            bool blinks = false;
            for (int i = 0; i < width; ++i)
                blinks = blinks || Blinks(source.cells[column + i]);
            if (blinks) {
                DrawAt(column, row, source, withBackground);
                painted += CellRect(column, column + width - 1, row);
            }
            column += width;
        }
    }
    BlitRun();
    m_glyphs.EndBatch();
    UpdateWidget(painted);
    m_bBlinkOff = !m_bBlinkOff;
    return painted;
}

// ---- caret ----

void CTermPainter::CreateTermCaret()
{
    DestroyCaret();
    if (!m_host.IsConnected() || !m_host.IsActiveView())
        return;
    const int type = g_TermSettings.m_nCursorType;
    if (type != 0 && type != 1)
        return;
    m_bCaret = true;
    m_caret = QRect(0, 0, m_nCellWidth, type == 0 ? 2 : m_nCellHeight);
}

void CTermPainter::DestroyCaret()
{
    HideCaret();
    m_bCaret = false;
}

void CTermPainter::HideCaret()
{
    if (m_bCaretShown)
        UpdateWidget(QRegion(m_caret));
    m_bCaretShown = false;
}

void CTermPainter::UpdateCaretPos()
{
    if (!m_bCaret || !m_pLive || m_bScrollback || !m_host.IsConnected() || !m_host.IsActiveView())
        return;
    const QRect old = m_bCaretShown ? m_caret : QRect();
    const int column = std::clamp(m_pLive->CursorColumn(), 1, std::max(1, Columns()));
    // Both shapes sit inside the cursor cell, along its bottom edge.
    const int bottom = m_gridOffset.y() + m_pLive->CursorRow() * m_nCellHeight;
    m_caret.moveTo(m_gridOffset.x() + (column - 1) * m_nCellWidth, bottom - m_caret.height());
    m_bCaretShown = true;
    if (old != m_caret) {
        UpdateWidget(QRegion(old));
        UpdateWidget(QRegion(m_caret));
    }
}

QRect CTermPainter::CaretRect() const
{
    return m_bCaret && m_bCaretShown ? m_caret : QRect();
}

void CTermPainter::DrawTo(QPainter& painter, const QRect& exposed) const
{
    const QRect area = exposed.intersected(m_surfaces.backBuffer.rect());
    if (!area.isEmpty())
        painter.drawImage(area.topLeft(), m_surfaces.backBuffer, area);
    const QRect caret = CaretRect();
    if (!caret.isEmpty() && caret.intersects(exposed)) {
        painter.save();
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.fillRect(caret, Qt::white);
        painter.restore();
    }
}

void CTermPainter::InvertGridArea(const QRegion& area)
{
    if (area.isEmpty() || !m_host.IsActiveView())
        return;
    {
        QPainter painter(&m_surfaces.backBuffer);
        painter.translate(m_gridOffset);
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        for (const QRect& part : area)
            painter.fillRect(part, Qt::white);
    }
    UpdateWidget(area.translated(m_gridOffset));
}

QRegion CTermPainter::RepaintCells(int row, int first, int last)
{
    if (!m_pLive || row < 1 || row > Rows())
        return {};
    first = std::clamp(first, 1, Columns());
    last = std::clamp(last, first, Columns());
    RowDirty& record = DirtyRecord(row);
    record.dirty = 1;
    record.firstDirty = std::min(record.firstDirty, first);
    record.lastDirty = std::max(record.lastDirty, last);
    InvalidatePainted(row, first, last);
    m_bSkipLinkDetection = true;
    const QRegion painted = PaintChanged(first, last, row, row, false);
    m_bSkipLinkDetection = false;
    // Only this row was drawn; its record is clean again.
    record.dirty = 0;
    record.firstDirty = Columns();
    record.lastDirty = 1;
    return painted;
}

int CTermPainter::Columns() const { return m_pLive ? m_pLive->Columns() : 0; }
int CTermPainter::Rows() const { return m_pLive ? m_pLive->Rows() : 0; }

TermCell* CTermPainter::Cells(int row)
{
    return const_cast<TermCell*>(SourceRow(row).cells);
}

const TermCell* CTermPainter::Cells(int row) const { return SourceRow(row).cells; }
const uint8_t* CTermPainter::Text(int row) const { return SourceRow(row).text; }

void CTermPainter::InvalidatePainted(int row, int first, int last)
{
    if (!m_pLive || row < 1 || row > Rows())
        return;
    TermCell* painted = m_pLive->PaintedCells(row);
    for (int column = std::max(first, 0); column <= std::min(last, Columns()); ++column)
        painted[column].half = kHalfInvalid;
}

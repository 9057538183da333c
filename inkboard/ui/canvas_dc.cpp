#include "inkboard/ui/canvas_dc.h"

#include <QFontMetrics>
#include <QPainter>

#include "platform/big5.h"

QColor CCanvasDC::TableColor(int index)
{
    static const QColor table[16] = {
        {0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},   {0, 0, 128},   {128, 0, 128},
        {0, 128, 128},   {192, 192, 192}, {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
        {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
    };
    return table[index & 15];
}

void CCanvasDC::Create()
{
    if (m_bCreated)
        return;
    m_image = QImage(kWidth, kHeight, QImage::Format_RGB32);
    m_bCreated = true;
    Clear();
}

void CCanvasDC::EnsureHeight(int height)
{
    const int width = std::max(m_image.width(), kPageCells * m_nCellWidth + 2);
    height = std::max(m_image.height(), height);
    if (width == m_image.width() && height == m_image.height())
        return;
    m_image = QImage(width, height, QImage::Format_RGB32);
    Clear();
}

void CCanvasDC::SetFont(const QFont& font)
{
    m_font = font;
    const QFontMetrics metrics(font);
    m_nCellWidth = std::max(1, metrics.horizontalAdvance(QLatin1Char('0')));
    m_nCellHeight = std::max(1, metrics.height());
    m_nAscent = metrics.ascent();
    if (m_bCreated)
        EnsureHeight(m_image.height());
}

void CCanvasDC::Clear()
{
    if (!m_bCreated)
        return;
    m_image.fill(QColor(128, 128, 128));
    QPainter painter(&m_image);
    painter.fillRect(QRect(0, 0, kPageCells * m_nCellWidth + 2, m_image.height()), Qt::black);
}

void CCanvasDC::FillRect(QPainter& painter, const QRect& rect, const QColor& color)
{
    painter.fillRect(rect, color);
}

void CCanvasDC::PaintCellRun(QPainter& painter, int x, int y, const uint8_t* bytes, int count, const AnsiCell& cell,
                             bool selected, bool blinkShown)
{
    const QRect run(x, y, count * m_nCellWidth, m_nCellHeight);
    painter.fillRect(run, TableColor(cell.bg));
    if (!cell.blink || blinkShown) {
        const QColor text = ForegroundOf(cell);
        QString shown;
        if (count == 2) {
            const char32_t code = platform::Big5PairToUnicode(bytes[0], bytes[1]);
            shown = code ? QString::fromUcs4(&code, 1) : QStringLiteral("?");
        } else if (bytes[0] > 0x20 && bytes[0] < 0x7F) {
            shown = QChar(bytes[0]);
        }
        if (!shown.isEmpty()) {
            painter.setPen(text);
            painter.drawText(run, Qt::AlignCenter | Qt::TextSingleLine, shown);
        }
        if (cell.underline)
            painter.fillRect(QRect(x, y + m_nCellHeight - 1, run.width(), 1), text);
    }
    if (selected) {
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.fillRect(run, Qt::white);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
}

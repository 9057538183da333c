#include "terminal/ui/term_print.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>

#include "platform/big5.h"
#include "terminal/term_links.h"
#include "terminal/term_screen.h"

namespace {

constexpr int kPointSize = 10;

} // namespace

bool CTermPrint::Print(QPagedPaintDevice& device, const Source& source, int mode)
{
    if (mode != kPrintText && mode != kPrintPicture)
        return true;
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    if (mode == kPrintText)
        PrintText(painter, device, source);
    else
        PrintPicture(painter, device, source);
    return painter.end();
}

void CTermPrint::PrintText(QPainter& painter, const QPagedPaintDevice& device, const Source& source)
{
    // The terminal's faces with their fixed-pitch fallbacks: a proportional
    // face would leave gaps inside the words laid out on the cells.
    QFont font = source.font;
    font.setStyleStrategy(QFont::PreferDefault);
    font.setPixelSize(kPointSize * device.logicalDpiY() / 72);
    painter.setFont(font);
    const QFontMetrics metrics(font, &device);
    const int cellWidth = std::max(1, metrics.horizontalAdvance(QLatin1Char('0')));
    const int cellHeight = std::max(1, metrics.height());
    painter.setPen(Qt::black);
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(Qt::white);

    const CTermScreen& screen = source.screen;
    for (int row = 1; row <= screen.Rows(); ++row) {
        const int top = (row - 1) * cellHeight;
        for (int column = 1; column <= screen.Columns(); ++column) {
            const TermCell& cell = screen.Cell(column, row);
            const auto byte = screen.Char(column, row);
            int cells = 1;
            QString text;
            if (cell.half == kHalfLead && column < screen.Columns()) {
                cells = 2;
                const char32_t code = platform::Big5PairToUnicode(byte, screen.Char(column + 1, row));
                // An invalid pair prints as two blanks.
                if (code)
                    text = QString::fromUcs4(&code, 1);
            } else if (byte > ' ' && byte < 0x7F) {
                text = QChar(byte);
            }
            const QRect box((column - 1) * cellWidth, top, cells * cellWidth, cellHeight);
            if (!text.isEmpty())
                painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, text);
            if (cell.attr & kAttrUnderline)
                painter.fillRect(QRect(box.left(), box.bottom(), box.width(), 1), Qt::black);
            column += cells - 1;
        }
    }
    if (!source.underlineLinks)
        return;
    for (int i = 0; i < source.links.Count(); ++i) {
        const LinkRegion& link = source.links.At(i);
        if (link.kind == kLinkHotText || link.kind == kLinkSpentHotText)
            continue;
        painter.fillRect(QRect((link.firstColumn - 1) * cellWidth, link.row * cellHeight, link.length * cellWidth, 1),
                         Qt::black);
    }
}

QSize CTermPrint::PictureSize(int pageWidth, QSize client)
{
    if (client.width() <= 0 || client.height() <= 0)
        return {};
    return {pageWidth, int(qint64(pageWidth) * client.height() / client.width())};
}

void CTermPrint::PrintPicture(QPainter& painter, const QPagedPaintDevice& device, const Source& source)
{
    const QSize size = PictureSize(device.width(), source.client);
    if (size.isEmpty() || source.backBuffer.isNull())
        return;
    const QImage shown = source.backBuffer.copy(QRect(QPoint(0, 0), source.client));
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(0, 0), size), shown);
}

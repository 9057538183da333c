#include "platform/ui/drawing_helpers.h"

#include <QPaintDevice>
#include <QPainter>

void RecreateMemoryDC(QImage& surface, const QPaintDevice& reference, int width, int height)
{
    if (width <= 0 || height <= 0) {
        surface = QImage();
        return;
    }
    QImage::Format format = QImage::Format_RGB32;
    if (reference.devType() == QInternal::Image) {
        const auto& image = static_cast<const QImage&>(reference);
        if (!image.isNull())
            format = image.format();
    }
    surface = QImage(width, height, format);
    surface.fill(Qt::black);
}

void MakeMaskBitmap(const QImage& source, int width, int height, QImage& destination, int x, int y)
{
    QRect area = QRect(0, 0, width, height).intersected(source.rect());
    if (area.isEmpty() || destination.isNull())
        return;
    // Black becomes fully transparent and every other pixel fully opaque, so
    // that drawing it over the destination copies exactly the non-black ones.
    // Black is judged on the colour alone: 32-bit formats keep 0xFF in the
    // unused byte.
    QImage keyed = source.copy(area).convertToFormat(QImage::Format_ARGB32);
    for (int row = 0; row < keyed.height(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(row));
        for (int col = 0; col < keyed.width(); ++col)
            line[col] = (line[col] & 0x00FFFFFFu) == 0 ? 0u : (line[col] | 0xFF000000u);
    }
    QPainter painter(&destination);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(x, y, keyed);
}

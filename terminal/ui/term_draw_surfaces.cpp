#include "terminal/ui/term_draw_surfaces.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <algorithm>

#include "platform/ui/drawing_helpers.h"

CTermDrawSurfaces g_TermSurfaces;

namespace {

// Used when there is no screen at all.
constexpr int kFallbackWidth = 1024;
constexpr int kFallbackHeight = 768;

void ScaleRgb32(QImage& image, int percent)
{
    // One table per call: 256 multiplications instead of one per component.
    uint8_t table[256];
    for (int v = 0; v < 256; ++v)
        table[v] = static_cast<uint8_t>(std::min(255, v * percent / 100));
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            line[x] = (p & 0xFF000000u) | (static_cast<QRgb>(table[(p >> 16) & 0xFF]) << 16) |
                      (static_cast<QRgb>(table[(p >> 8) & 0xFF]) << 8) | table[p & 0xFF];
        }
    }
}

void ScaleBytes(QImage& image, int percent)
{
    uint8_t table[256];
    for (int v = 0; v < 256; ++v)
        table[v] = static_cast<uint8_t>(std::min(255, v * percent / 100));
    const int bytes = image.width() * 3;
    for (int y = 0; y < image.height(); ++y) {
        uint8_t* line = image.scanLine(y);
        for (int i = 0; i < bytes; ++i)
            line[i] = table[line[i]];
    }
}

// 16-bit pixels: each field scaled within its own width.
void Scale16(QImage& image, int percent, bool green6)
{
    const int greenBits = green6 ? 6 : 5;
    const int redShift = green6 ? 11 : 10;
    const int greenMax = (1 << greenBits) - 1;
    auto scale = [percent](int v, int max) { return std::min(max, v * percent / 100); };
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<uint16_t*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int p = line[x];
            const int r = scale((p >> redShift) & 31, 31);
            const int g = scale((p >> 5) & greenMax, greenMax);
            const int b = scale(p & 31, 31);
            line[x] = static_cast<uint16_t>((r << redShift) | (g << 5) | b);
        }
    }
}

} // namespace

void AdjustBitmapBrightness(QImage& bitmap, int percent)
{
    if (bitmap.isNull())
        return;
    percent = std::max(0, percent);
    switch (bitmap.format()) {
    case QImage::Format_RGB16:
        Scale16(bitmap, percent, true);
        return;
    case QImage::Format_RGB555:
        Scale16(bitmap, percent, false);
        return;
    case QImage::Format_RGB888:
    case QImage::Format_BGR888:
        ScaleBytes(bitmap, percent);
        return;
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
        ScaleRgb32(bitmap, percent);
        return;
    default:
        bitmap.convertTo(QImage::Format_RGB32);
        ScaleRgb32(bitmap, percent);
        return;
    }
}

QSize CTermDrawSurfaces::ScreenSize()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize size = screen->size();
        if (!size.isEmpty())
            return size;
    }
    return {kFallbackWidth, kFallbackHeight};
}

int CTermDrawSurfaces::ScreenDepth()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->depth() : 32;
}

void CTermDrawSurfaces::Build(int backgroundMode, int transparency)
{
    const QSize size = ScreenSize();
    const QImage reference;
    if (backgroundMode == 3 || backgroundMode == 4)
        RecreateMemoryDC(composition, reference, size.width(), size.height());
    if (backgroundMode == 1 || backgroundMode == 2) {
        CaptureDesktop();
        DimDesktop(transparency);
        if (backgroundMode == 2)
            RecreateMemoryDC(composition, reference, size.width(), size.height());
    }
    RecreateMemoryDC(backBuffer, reference, size.width(), size.height());
}

void CTermDrawSurfaces::EnsureBackBuffer(int width, int height)
{
    if (!backBuffer.isNull() && backBuffer.width() >= width && backBuffer.height() >= height &&
        backBuffer.format() == QImage::Format_RGB32)
        return;
    const QSize screen = ScreenSize();
    QImage grown(std::max({width, screen.width(), backBuffer.width()}),
                 std::max({height, screen.height(), backBuffer.height()}), QImage::Format_RGB32);
    grown.fill(Qt::black);
    if (!backBuffer.isNull()) {
        const QImage old = backBuffer.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < old.height(); ++y)
            std::copy_n(old.constScanLine(y), old.bytesPerLine(), grown.scanLine(y));
    }
    backBuffer = std::move(grown);
}

void CTermDrawSurfaces::EnsureComposition(int width, int height)
{
    const QSize screen = ScreenSize();
    width = std::max(width, screen.width());
    height = std::max(height, screen.height());
    if (!composition.isNull() && composition.width() >= width && composition.height() >= height &&
        composition.format() == QImage::Format_RGB32)
        return;
    composition = QImage(width, height, QImage::Format_RGB32);
    composition.fill(Qt::black);
}

bool CTermDrawSurfaces::CaptureDesktop()
{
    const QSize size = ScreenSize();
    QImage grabbed;
    if (QScreen* screen = QGuiApplication::primaryScreen())
        grabbed = screen->grabWindow(0).toImage();
    desktopCaptured = true;
    if (grabbed.isNull()) {
        desktop = QImage(size, QImage::Format_RGB32);
        desktop.fill(Qt::black);
        return false;
    }
    desktop = grabbed.convertToFormat(QImage::Format_RGB32);
    return true;
}

void CTermDrawSurfaces::DimDesktop(int percent)
{
    dimmedDesktop = desktop;
    dimmedDesktop.detach();
    AdjustBitmapBrightness(dimmedDesktop, percent);
}

void CTermDrawSurfaces::FreePictureSurfaces()
{
    picture = QImage();
    composition = QImage();
}

void CTermDrawSurfaces::FreeDesktop()
{
    desktop = QImage();
    dimmedDesktop = QImage();
    desktopCaptured = false;
}

#pragma once
// The drawing surfaces every terminal view shares: the back buffer that
// cells are drawn into, the captured and dimmed desktop, the background
// picture, its composition over the window, and the cell scratch where
// glyphs are rasterised.
#include <QImage>
#include <QSize>

class CTermDrawSurfaces {
public:
    // Window-sized image of the terminal, client coordinates.
    QImage backBuffer;
    // The whole screen as captured, and after brightness scaling.
    QImage desktop;
    QImage dimmedDesktop;
    // The wallpaper after brightness scaling.
    QImage picture;
    // The picture arranged over the window, client coordinates.
    QImage composition;
    // Two cells by two cells.
    QImage cellScratch;
    // The desktop copies exist (made once, on first need).
    bool desktopCaptured = false;

    // Builds the surfaces at the screen's size for a background mode, as the
    // main frame does when it is created.
    void Build(int backgroundMode, int transparency);
    // The back buffer at least width x height, keeping its content.
    void EnsureBackBuffer(int width, int height);
    // The composition at the screen's size (or at least width x height).
    void EnsureComposition(int width = 0, int height = 0);
    // Captures the whole screen; false (a black snapshot) when the display
    // server gives no picture of it.
    bool CaptureDesktop();
    // The dimmed desktop made anew from the snapshot.
    void DimDesktop(int percent);
    // Frees the picture and the composition.
    void FreePictureSurfaces();
    // Frees the desktop copies; the next need captures again.
    void FreeDesktop();

    // The primary screen's size (a fallback size when there is none).
    static QSize ScreenSize();
    // Bits per pixel of the primary screen.
    static int ScreenDepth();
};

// The one set of surfaces, owned by the process.
extern CTermDrawSurfaces g_TermSurfaces;

// Every colour component of every pixel becomes component x percent / 100
// (percent within 0-100). 16-bit 5-6-5 and 5-5-5, 24-bit and 32-bit images
// keep their format; others are converted to 32 bits first.
void AdjustBitmapBrightness(QImage& bitmap, int percent);

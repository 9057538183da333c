#pragma once
// Drawing helpers on the QImage back buffers that stand for memory device
// contexts.
#include <QImage>

class QPaintDevice;

// Replaces surface with a new one of width x height pixels, filled with black,
// in the pixel format of reference when it is an image and in the screen's
// 32-bit format otherwise. A size that is not positive leaves a null image.
void RecreateMemoryDC(QImage& surface, const QPaintDevice& reference, int width, int height);

// Draws the width x height area at the top left of source onto destination at
// (x, y), black pixels left transparent: only the non-black source pixels
// replace destination pixels. Any source depth works; the area is clipped to
// both images.
void MakeMaskBitmap(const QImage& source, int width, int height, QImage& destination, int x, int y);

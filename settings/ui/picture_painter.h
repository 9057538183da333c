#pragma once
// Draws a picture centred, tiled or stretched into a width x height area.
#include <QImage>

class QPainter;

class CPicturePainter {
public:
    static constexpr int kCentre = 0;
    static constexpr int kTile = 1;
    static constexpr int kStretch = 2;

    void Init(QPainter* target, int width, int height);
    // 0 for an empty area, an empty picture or an unknown mode; else 1.
    int DrawPicture(QPainter* target, const QImage& source, int mode);

private:
    int m_nWidth = 0;
    int m_nHeight = 0;
    QPainter* m_pTarget = nullptr;
};

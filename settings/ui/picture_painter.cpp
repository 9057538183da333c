#include "settings/ui/picture_painter.h"

#include <QPainter>

void CPicturePainter::Init(QPainter* target, int width, int height)
{
    m_pTarget = target;
    m_nWidth = width;
    m_nHeight = height;
}

int CPicturePainter::DrawPicture(QPainter* target, const QImage& source, int mode)
{
    if (target)
        m_pTarget = target;
    // An empty picture would tile forever.
    if (!m_pTarget || m_nWidth <= 0 || m_nHeight <= 0 || source.isNull())
        return 0;
    const int w = source.width();
    const int h = source.height();
    switch (mode) {
    case kCentre:
        m_pTarget->drawImage(QPoint((m_nWidth - w) / 2, (m_nHeight - h) / 2), source);
        return 1;
    case kTile:
        m_pTarget->save();
        m_pTarget->setClipRect(0, 0, m_nWidth, m_nHeight);
        for (int i = 0; i <= m_nWidth / w; ++i)
            for (int j = 0; j <= m_nHeight / h; ++j)
                m_pTarget->drawImage(QPoint(i * w, j * h), source);
        m_pTarget->restore();
        return 1;
    case kStretch:
        m_pTarget->drawImage(QRect(0, 0, m_nWidth, m_nHeight), source);
        return 1;
    default:
        return 0;
    }
}

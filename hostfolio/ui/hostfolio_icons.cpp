#include "hostfolio/ui/hostfolio_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "hostfolio/catalog_controls.h"
#include "hostfolio/hostfolio_ids.h"

namespace {

QPixmap Canvas(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

void DrawFolder(QPainter& p, const QRectF& r, bool open)
{
    p.setPen(QPen(QColor(150, 110, 20), 1));
    p.setBrush(QColor(250, 210, 90));
    QPainterPath tab;
    tab.addRoundedRect(QRectF(r.left(), r.top() + r.height() * 0.15, r.width() * 0.45, r.height() * 0.25), 1, 1);
    p.drawPath(tab);
    p.drawRect(QRectF(r.left(), r.top() + r.height() * 0.3, r.width(), r.height() * 0.65));
    if (open) {
        QPainterPath flap;
        flap.moveTo(r.left() + r.width() * 0.2, r.top() + r.height() * 0.5);
        flap.lineTo(r.right(), r.top() + r.height() * 0.5);
        flap.lineTo(r.right() - r.width() * 0.2, r.bottom() - r.height() * 0.05);
        flap.lineTo(r.left(), r.bottom() - r.height() * 0.05);
        flap.closeSubpath();
        p.setBrush(QColor(255, 235, 150));
        p.drawPath(flap);
    }
}

void DrawTerminal(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(20, 30, 60));
    p.drawRoundedRect(r.adjusted(0, r.height() * 0.1, 0, -r.height() * 0.2), 2, 2);
    p.setPen(QPen(QColor(90, 230, 90), 1.3));
    const qreal x = r.left() + r.width() * 0.2;
    const qreal y = r.top() + r.height() * 0.3;
    p.drawLine(QPointF(x, y), QPointF(x + r.width() * 0.2, y + r.height() * 0.15));
    p.drawLine(QPointF(x + r.width() * 0.2, y + r.height() * 0.15), QPointF(x, y + r.height() * 0.3));
    p.drawLine(QPointF(x + r.width() * 0.3, y + r.height() * 0.35), QPointF(x + r.width() * 0.6, y + r.height() * 0.35));
    p.setPen(QPen(QColor(80, 80, 80), 1));
    p.drawLine(QPointF(r.left() + r.width() * 0.3, r.bottom() - r.height() * 0.05),
               QPointF(r.right() - r.width() * 0.3, r.bottom() - r.height() * 0.05));
}

void DrawGlobe(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(QColor(20, 70, 160), 1));
    p.setBrush(QColor(120, 180, 240));
    p.drawEllipse(r);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(r.adjusted(r.width() * 0.3, 0, -r.width() * 0.3, 0));
    p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
}

void DrawBadge(QPainter& p, const QRectF& r, const QString& text, const QColor& color)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawRoundedRect(r, 3, 3);
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(int(r.height() * 0.6));
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(r, Qt::AlignCenter, text);
}

QPixmap DrawImage(int image, int size)
{
    QPixmap pixmap = Canvas(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0.5, 0.5, size - 1.0, size - 1.0);
    switch (image) {
    case kImageFolder:
        DrawFolder(p, r, false);
        break;
    case kImageOpenFolder:
        DrawFolder(p, r, true);
        break;
    case kImageBbsSite:
        DrawTerminal(p, r);
        break;
    default:
        DrawGlobe(p, r.adjusted(1, 1, -1, -1));
        break;
    }
    return pixmap;
}

} // namespace

QIcon CatalogImage(int image) { return QIcon(DrawImage(image, 16)); }

QIcon CutCatalogImage(int image)
{
    QPixmap faded = Canvas(16);
    QPainter p(&faded);
    p.setOpacity(0.4);
    p.drawPixmap(0, 0, DrawImage(image, 16));
    return QIcon(faded);
}

QIcon ProgramIcon()
{
    QPixmap pixmap = Canvas(32);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    DrawFolder(p, QRectF(1, 1, 30, 30), false);
    DrawTerminal(p, QRectF(12, 12, 18, 18));
    return QIcon(pixmap);
}

QIcon ToolbarImage(int command)
{
    QPixmap pixmap = Canvas(20);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(1, 1, 18, 18);
    switch (command) {
    case ID_CONNECT:
        DrawTerminal(p, r);
        break;
    case ID_QUICK_CONNECT:
        DrawTerminal(p, r);
        DrawBadge(p, QRectF(10, 10, 9, 9), QStringLiteral("+"), QColor(220, 120, 0));
        break;
    case ID_FIND_SITE:
        p.setPen(QPen(QColor(60, 60, 60), 2.5));
        p.drawLine(QPointF(12, 12), QPointF(18, 18));
        p.setPen(QPen(QColor(40, 40, 120), 1.5));
        p.setBrush(QColor(200, 230, 255));
        p.drawEllipse(QRectF(2, 2, 11, 11));
        break;
    case ID_DOWNLOAD_LIST:
        DrawBadge(p, r, QStringLiteral("↓"), QColor(30, 140, 60));
        break;
    case ID_EDIT_CUT:
        DrawBadge(p, r, QStringLiteral("✂"), QColor(150, 60, 60));
        break;
    case ID_EDIT_COPY:
        DrawBadge(p, r, QStringLiteral("⧉"), QColor(60, 90, 150));
        break;
    case ID_EDIT_PASTE:
        DrawBadge(p, r, QStringLiteral("P"), QColor(120, 90, 40));
        break;
    case ID_DELETE:
        DrawBadge(p, r, QStringLiteral("✕"), QColor(190, 40, 40));
        break;
    case ID_DIRECTORY_INDEX:
        DrawGlobe(p, r);
        break;
    default:
        DrawGlobe(p, r);
        DrawBadge(p, QRectF(10, 10, 9, 9), QStringLiteral("+"), QColor(30, 140, 60));
        break;
    }
    return QIcon(pixmap);
}

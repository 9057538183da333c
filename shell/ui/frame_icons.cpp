#include "shell/ui/frame_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

QPixmap Canvas(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

void DrawGlobe(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(QColor(20, 70, 160), 1.2));
    p.setBrush(QColor(120, 180, 240));
    p.drawEllipse(r);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(r.adjusted(r.width() * 0.3, 0, -r.width() * 0.3, 0));
    p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
}

void DrawScreen(QPainter& p, const QRectF& r, const QColor& light)
{
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(20, 20, 20));
    p.drawRoundedRect(r.adjusted(0, 0, 0, -r.height() * 0.2), 2, 2);
    p.setPen(QPen(QColor(0, 220, 0), 1.5));
    const QRectF inner = r.adjusted(r.width() * 0.2, r.height() * 0.2, -r.width() * 0.4, -r.height() * 0.5);
    p.drawLine(inner.topLeft(), QPointF(inner.center().x(), inner.center().y()));
    p.drawLine(QPointF(inner.center().x(), inner.center().y()), inner.bottomLeft());
    p.setPen(Qt::NoPen);
    p.setBrush(light);
    p.drawEllipse(QRectF(r.right() - r.width() * 0.35, r.bottom() - r.height() * 0.35, r.width() * 0.35,
                         r.height() * 0.35));
}

void DrawArrow(QPainter& p, const QRectF& r, bool left, const QColor& color)
{
    QPainterPath path;
    const qreal cy = r.center().y();
    if (left) {
        path.moveTo(r.left(), cy);
        path.lineTo(r.center().x(), r.top());
        path.lineTo(r.center().x(), r.top() + r.height() * 0.3);
        path.lineTo(r.right(), r.top() + r.height() * 0.3);
        path.lineTo(r.right(), r.bottom() - r.height() * 0.3);
        path.lineTo(r.center().x(), r.bottom() - r.height() * 0.3);
        path.lineTo(r.center().x(), r.bottom());
    } else {
        path.moveTo(r.right(), cy);
        path.lineTo(r.center().x(), r.top());
        path.lineTo(r.center().x(), r.top() + r.height() * 0.3);
        path.lineTo(r.left(), r.top() + r.height() * 0.3);
        path.lineTo(r.left(), r.bottom() - r.height() * 0.3);
        path.lineTo(r.center().x(), r.bottom() - r.height() * 0.3);
        path.lineTo(r.center().x(), r.bottom());
    }
    path.closeSubpath();
    p.setPen(QPen(color.darker(150), 1));
    p.setBrush(color);
    p.drawPath(path);
}

void DrawLetter(QPainter& p, const QRectF& r, const QString& text, const QColor& color)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawRoundedRect(r, 3, 3);
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(int(r.height() * 0.7));
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(r, Qt::AlignCenter, text);
}

} // namespace

QIcon DrawTabImage(int image)
{
    QPixmap pixmap = Canvas(16);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(1, 1, 14, 14);
    switch (image) {
    case 0:
        DrawGlobe(p, r);
        break;
    case 1:
        DrawScreen(p, r, QColor(150, 150, 150));
        break;
    case 2:
        DrawScreen(p, r, QColor(0, 200, 0));
        break;
    default:
        DrawScreen(p, r, QColor(240, 180, 0));
        break;
    }
    return QIcon(pixmap);
}

QIcon DrawToolbarImage(int command, bool small)
{
    const int size = small ? 16 : 20;
    QPixmap pixmap = Canvas(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(1, 1, size - 2, size - 2);
    switch (command) {
    case 32778: DrawArrow(p, r, true, QColor(40, 160, 40)); break;   // back
    case 32779: DrawArrow(p, r, false, QColor(40, 160, 40)); break;  // forward
    case 32781: DrawLetter(p, r, QStringLiteral("×"), QColor(200, 40, 40)); break; // stop
    case 32774: DrawLetter(p, r, QStringLiteral("↻"), QColor(40, 120, 200)); break; // refresh
    case 33783: DrawLetter(p, r, QStringLiteral("⌂"), QColor(200, 120, 40)); break; // home
    case 32882: DrawScreen(p, r, QColor(0, 200, 0)); break;          // connect
    case 32773: DrawScreen(p, r, QColor(200, 0, 0)); break;          // disconnect
    case 32925: DrawLetter(p, r, QStringLiteral("C"), QColor(90, 90, 160)); break;
    case 32926: DrawLetter(p, r, QStringLiteral("V"), QColor(90, 90, 160)); break;
    case 32884: DrawLetter(p, r, QStringLiteral("T"), QColor(180, 100, 15)); break;
    case 32881: DrawLetter(p, r, QStringLiteral("Q"), QColor(120, 60, 160)); break;
    case 32883: DrawLetter(p, r, QStringLiteral("P"), QColor(30, 140, 140)); break;
    case 32885: DrawLetter(p, r, QStringLiteral("Y"), QColor(120, 0, 160)); break;
    case 32894: DrawLetter(p, r, QStringLiteral("G"), QColor(50, 100, 220)); break;
    case 33018: DrawLetter(p, r, QStringLiteral("M"), QColor(100, 100, 100)); break;
    case 5448: DrawLetter(p, r, QStringLiteral("S"), QColor(40, 120, 200)); break;
    case 5449: DrawLetter(p, r, QStringLiteral("$"), QColor(200, 60, 60)); break;
    case 32800: DrawGlobe(p, r); break;
    case 32799: DrawScreen(p, r, QColor(150, 150, 150)); break;
    case 32801: DrawLetter(p, r, QStringLiteral("+"), QColor(40, 160, 40)); break;
    case 32802: DrawLetter(p, r, QStringLiteral("×"), QColor(160, 40, 40)); break;
    case 32845: DrawLetter(p, r, QStringLiteral("F"), QColor(60, 60, 60)); break;  // full screen
    default: DrawLetter(p, r, QStringLiteral("•"), QColor(130, 130, 130)); break;
    }
    return QIcon(pixmap);
}

#include "shell/ui/frame_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <algorithm>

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

// The partner buttons beside the address bar: mail, home page, net disk,
// short message, chat room and dating, each a shape of its own.
void DrawEnvelope(QPainter& p, const QRectF& r)
{
    const QRectF body = r.adjusted(0, r.height() * 0.15, 0, -r.height() * 0.15);
    p.setPen(QPen(QColor(150, 100, 20), 1));
    p.setBrush(QColor(255, 236, 170));
    p.drawRect(body);
    p.drawLine(body.topLeft(), QPointF(body.center().x(), body.center().y() + 1));
    p.drawLine(QPointF(body.center().x(), body.center().y() + 1), body.topRight());
}

void DrawHomePage(QPainter& p, const QRectF& r)
{
    // A sheet with its corner folded, and a person on it.
    const qreal fold = r.width() * 0.3;
    QPainterPath sheet;
    sheet.moveTo(r.left() + 1, r.top());
    sheet.lineTo(r.right() - fold, r.top());
    sheet.lineTo(r.right() - 1, r.top() + fold);
    sheet.lineTo(r.right() - 1, r.bottom());
    sheet.lineTo(r.left() + 1, r.bottom());
    sheet.closeSubpath();
    p.setPen(QPen(QColor(70, 70, 70), 1));
    p.setBrush(Qt::white);
    p.drawPath(sheet);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 110, 210));
    const qreal cx = r.center().x();
    p.drawEllipse(QPointF(cx, r.top() + r.height() * 0.42), r.width() * 0.14, r.width() * 0.14);
    p.drawChord(QRectF(cx - r.width() * 0.3, r.top() + r.height() * 0.62, r.width() * 0.6, r.height() * 0.6), 0,
                180 * 16);
}

void DrawNetDisk(QPainter& p, const QRectF& r)
{
    // A disk stack: a cylinder with two rims.
    const qreal rim = r.height() * 0.28;
    const QRectF body = r.adjusted(1, rim / 2, -1, -rim / 2);
    p.setPen(QPen(QColor(30, 60, 90), 1));
    p.setBrush(QColor(110, 160, 200));
    p.drawRect(QRectF(body.left(), body.top(), body.width(), body.height()));
    p.drawEllipse(QRectF(body.left(), body.bottom() - rim / 2, body.width(), rim));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(body.left() + 0.5, body.bottom() - rim, body.width() - 1, rim / 2));
    p.setPen(QPen(QColor(30, 60, 90), 1));
    p.setBrush(QColor(170, 210, 240));
    p.drawEllipse(QRectF(body.left(), body.top() - rim / 2, body.width(), rim));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(body.left(), body.center().y() - rim / 2, body.width(), rim), 180 * 16, 180 * 16);
}

QPainterPath Bubble(const QRectF& r, bool tailLeft)
{
    QPainterPath path;
    path.addRoundedRect(r, r.height() * 0.35, r.height() * 0.35);
    QPainterPath tail;
    const qreal x = tailLeft ? r.left() + r.width() * 0.25 : r.right() - r.width() * 0.25;
    const qreal tip = tailLeft ? r.left() : r.right();
    tail.moveTo(x - r.width() * 0.12, r.bottom() - 1);
    tail.lineTo(tip, r.bottom() + r.height() * 0.4);
    tail.lineTo(x + r.width() * 0.12, r.bottom() - 1);
    tail.closeSubpath();
    return path.united(tail);
}

void DrawShortMessage(QPainter& p, const QRectF& r)
{
    const QRectF body(r.left(), r.top() + 1, r.width(), r.height() * 0.62);
    p.setPen(QPen(QColor(20, 110, 40), 1));
    p.setBrush(QColor(90, 200, 90));
    p.drawPath(Bubble(body, true));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    const qreal dot = std::max<qreal>(1.5, r.width() * 0.11);
    for (int i = -1; i <= 1; ++i)
        p.drawEllipse(QPointF(body.center().x() + i * r.width() * 0.25, body.center().y()), dot / 2 + 0.3,
                      dot / 2 + 0.3);
}

void DrawChatRoom(QPainter& p, const QRectF& r)
{
    // Two voices: one bubble behind the other.
    const QRectF back(r.left() + r.width() * 0.35, r.top(), r.width() * 0.65, r.height() * 0.5);
    const QRectF front(r.left(), r.top() + r.height() * 0.32, r.width() * 0.68, r.height() * 0.46);
    p.setPen(QPen(QColor(150, 80, 0), 1));
    p.setBrush(QColor(250, 160, 40));
    p.drawPath(Bubble(back, false));
    p.setPen(QPen(QColor(20, 60, 150), 1));
    p.setBrush(QColor(90, 150, 240));
    p.drawPath(Bubble(front, true));
}

void DrawHeart(QPainter& p, const QRectF& r)
{
    const qreal w = r.width();
    const qreal h = r.height();
    QPainterPath heart;
    heart.moveTo(r.left() + w / 2, r.top() + h * 0.3);
    heart.cubicTo(r.left() + w * 0.5, r.top() - h * 0.05, r.left() - w * 0.05, r.top() + h * 0.05,
                  r.left() + w * 0.02, r.top() + h * 0.4);
    heart.cubicTo(r.left() + w * 0.05, r.top() + h * 0.65, r.left() + w * 0.4, r.top() + h * 0.8, r.left() + w / 2,
                  r.bottom());
    heart.cubicTo(r.left() + w * 0.6, r.top() + h * 0.8, r.left() + w * 0.95, r.top() + h * 0.65,
                  r.left() + w * 0.98, r.top() + h * 0.4);
    heart.cubicTo(r.left() + w * 1.05, r.top() + h * 0.05, r.left() + w * 0.5, r.top() - h * 0.05,
                  r.left() + w / 2, r.top() + h * 0.3);
    p.setPen(QPen(QColor(150, 0, 30), 1));
    p.setBrush(QColor(230, 40, 80));
    p.drawPath(heart);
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
    case 5451: DrawEnvelope(p, r); break;
    case 5452: DrawHomePage(p, r); break;
    case 5453: DrawNetDisk(p, r); break;
    case 5455: DrawShortMessage(p, r); break;
    case 5454: DrawChatRoom(p, r); break;
    case 5456: DrawHeart(p, r); break;
    default: DrawLetter(p, r, QStringLiteral("•"), QColor(130, 130, 130)); break;
    }
    return QIcon(pixmap);
}

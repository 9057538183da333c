#include "shell/ui/link_tree_icons.h"

#include <QPainter>
#include <QPixmap>

#include "shell/ui/frame_icons.h"

static void RegisterTabManagerResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(tab_manager);
        return true;
    }();
    (void)registered;
}

namespace {

void DrawFolder(QPainter& p)
{
    p.setPen(QPen(QColor(110, 80, 0), 1));
    p.setBrush(QColor(242, 194, 48));
    p.drawRect(QRectF(1.5, 4.5, 13, 9));
    p.setBrush(QColor(255, 230, 140));
    p.drawRect(QRectF(1.5, 2.5, 5, 2));
}

void DrawBadge(QPainter& p, const QColor& color, const QString& text)
{
    p.setPen(QPen(color.darker(160), 1));
    p.setBrush(color);
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 3, 3);
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(10);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(1, 1, 14, 14), Qt::AlignCenter, text);
}

void DrawPage(QPainter& p, const QColor& mark)
{
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3.5, 1.5, 9, 13));
    p.setPen(QPen(mark, 1.5));
    for (qreal y = 5; y < 13; y += 3)
        p.drawLine(QPointF(5.5, y), QPointF(10.5, y));
}

void DrawPhone(QPainter& p, const QColor& screen)
{
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(70, 70, 90));
    p.drawRoundedRect(QRectF(4.5, 1.5, 7, 13), 2, 2);
    p.setBrush(screen);
    p.drawRect(QRectF(5.5, 3.5, 5, 5));
}

} // namespace

QIcon DrawLinkTreeImage(int index)
{
    switch (index) {
    case 3: return DrawTabImage(0);
    case 4: return DrawTabImage(1);
    case 5: return DrawTabImage(2);
    case 6: return DrawTabImage(3);
    default: break;
    }
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (index) {
    case 0: DrawFolder(p); break;
    case 1: DrawBadge(p, QColor(30, 110, 60), QStringLiteral("S")); break;
    case 2: DrawBadge(p, QColor(20, 20, 20), QStringLiteral("B")); break;
    case 7: DrawBadge(p, QColor(200, 90, 20), QStringLiteral("★")); break;
    case 8: DrawPhone(p, QColor(140, 220, 255)); break;
    case 9: DrawPhone(p, QColor(255, 200, 80)); break;
    case 18: DrawPage(p, QColor(200, 90, 20)); break;
    case 19: DrawPage(p, QColor(220, 150, 0)); break;
    default: DrawPage(p, QColor(120, 120, 120)); break;
    }
    return QIcon(pixmap);
}

QString LinkTreeBackgroundResource()
{
    RegisterTabManagerResources();
    return QStringLiteral(":/icons/tabmanager/tree_background.xpm");
}

QCursor GripButtonCursor()
{
    RegisterTabManagerResources();
    return QCursor(QPixmap(QStringLiteral(":/icons/tabmanager/grip_cursor.xpm")), 7, 7);
}

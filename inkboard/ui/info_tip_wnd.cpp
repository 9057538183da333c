#include "inkboard/ui/info_tip_wnd.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <algorithm>

CInfoTipWnd::CInfoTipWnd(QWidget* owner) : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground);
}

void CInfoTipWnd::OnSetText(const QString& text)
{
    m_strText = text;
    m_lines = text.split(QLatin1Char('\n'));
    const QFontMetrics metrics(font());
    m_nLineHeight = metrics.height();
    int widest = 0;
    for (const QString& line : m_lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    resize(widest + 6 + 10 + kShadow, m_nLineHeight * static_cast<int>(m_lines.size()) + 6 + kShadow);
}

void CInfoTipWnd::ShowAt(int x, int y, const QString& text)
{
    if (text == m_strText && QPoint(x, y) == m_at && isVisible())
        return;
    OnSetText(text);
    m_at = QPoint(x, y);
    QScreen* screen = QGuiApplication::screenAt(m_at);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->geometry();
        x = std::min(x, area.right() + 1 - width());
        y = std::min(y, area.bottom() + 1 - kBottomKeep - height());
        x = std::max(x, area.left());
        y = std::max(y, area.top());
    }
    move(x, y);
    show();
    raise();
    update();
}

void CInfoTipWnd::Hide()
{
    hide();
    m_strText.clear();
    m_at = QPoint(-1, -1);
}

void CInfoTipWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect body(0, 0, width() - kShadow, height() - kShadow);
    painter.fillRect(body, palette().color(QPalette::ToolTipBase));
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(body.adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::ToolTipText));
    int y = 3;
    for (const QString& line : m_lines) {
        painter.drawText(QRect(8, y, body.width() - 10, m_nLineHeight), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += m_nLineHeight;
    }
    const QBrush checker(Qt::black, Qt::Dense4Pattern);
    painter.fillRect(QRect(body.right() + 1, kShadow, kShadow, body.height()), checker);
    painter.fillRect(QRect(kShadow, body.bottom() + 1, body.width(), kShadow), checker);
}

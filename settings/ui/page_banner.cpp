#include "settings/ui/page_banner.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include "settings/ui/color_ref.h"

namespace {

constexpr int kBands = 60;

int Component(COLORREF color, int shift) { return int((color >> shift) & 0xFF); }

} // namespace

CPageBanner::CPageBanner(const QString& title, QWidget* parent) : QWidget(parent)
{
    setWindowTitle(title);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CPageBanner::SetColors(COLORREF left, COLORREF right)
{
    m_crLeft = left;
    m_crRight = right;
    update();
}

void CPageBanner::SetSubtitle(const QString& text)
{
    m_strSubtitle = text;
    update();
}

void CPageBanner::SetWidth(int width)
{
    m_nWidth = width;
    setFixedSize(width, kHeight);
}

void CPageBanner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area = rect();
    // Integer steps truncated toward zero, as the colours were always mixed:
    // close colours give one flat bar of the left colour.
    int step[3];
    for (int c = 0; c < 3; ++c)
        step[c] = (Component(m_crRight, 8 * c) - Component(m_crLeft, 8 * c)) / (kBands - 1);
    const int bandWidth = area.width() / kBands;
    for (int i = 0; i < kBands; ++i) {
        const QColor color(Component(m_crLeft, 0) + i * step[0], Component(m_crLeft, 8) + i * step[1],
                           Component(m_crLeft, 16) + i * step[2]);
        const int left = area.left() + i * bandWidth;
        const int right = i == kBands - 1 ? area.right() + 1 : left + bandWidth + 1;
        painter.fillRect(QRect(left, area.top(), right - left, area.height()), color);
    }
    QFont title(QStringLiteral("Arial"));
    title.setPixelSize(16);
    title.setWeight(QFont::Bold);
    painter.setFont(title);
    painter.setPen(ColorFromRef(m_crTitle));
    painter.drawText(QRect(area.left(), area.top() + (area.height() - 16) / 2, area.width(), 16),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, windowTitle());
    QFont subtitle(QStringLiteral("Arial"));
    subtitle.setPixelSize(14);
    painter.setFont(subtitle);
    painter.setPen(ColorFromRef(m_crSubtitle));
    painter.drawText(QRect(area.left(), area.top() + (area.height() - 14) / 2, area.width(), 14),
                     Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, m_strSubtitle);
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.rect = area;
    frame.frameShape = QFrame::Box;
    frame.state |= QStyle::State_Sunken;
    frame.lineWidth = 1;
    frame.midLineWidth = 0;
    style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
}

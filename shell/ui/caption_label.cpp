#include "shell/ui/caption_label.h"

#include <QFontMetrics>
#include <QPainter>

CCaptionLabel::CCaptionLabel(QWidget* parent) : QWidget(parent)
{
    MeasureText();
}

void CCaptionLabel::SetText(const QString& text)
{
    m_strCaption = text;
    MeasureText();
    update();
}

void CCaptionLabel::MeasureText()
{
    m_nTextEnd = QFontMetrics(font()).horizontalAdvance(m_strCaption) + 2 * m_nMargin;
}

void CCaptionLabel::paintEvent(QPaintEvent*)
{
    MeasureText();
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(Qt::black);
    p.drawText(QRect(m_nMargin, 0, width() - m_nMargin, height()), Qt::AlignLeft | Qt::AlignVCenter, m_strCaption);
    const QFontMetrics metrics(font());
    const int bottom = (height() + metrics.height()) / 2 - 1;
    p.drawLine(m_nTextEnd - m_nMargin, bottom, width() - m_nMargin, bottom);
}

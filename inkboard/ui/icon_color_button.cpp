#include "inkboard/ui/icon_color_button.h"

#include <QApplication>
#include <QEnterEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <qdrawutil.h>

CIconColorButton::CIconColorButton(QWidget* parent) : QAbstractButton(parent)
{
    m_background = palette().color(QPalette::Button);
    m_hoverBackground = m_background;
    setAttribute(Qt::WA_Hover);
}

void CIconColorButton::SetIcon(const QIcon& hover, const QIcon& normal)
{
    m_hoverIcon = hover;
    m_normalIcon = normal.isNull() ? hover : normal;
    update();
}

void CIconColorButton::SetFlat(bool on)
{
    m_bFlat = on;
    update();
}

void CIconColorButton::SetBackgroundColor(const QColor& color, bool redraw)
{
    m_background = color;
    if (redraw)
        update();
}

void CIconColorButton::SetHoverBackgroundColor(const QColor& color, bool redraw)
{
    m_hoverBackground = color;
    if (redraw)
        update();
}

void CIconColorButton::SetBlackFrame(bool on)
{
    m_bBlackFrame = on;
    update();
}

void CIconColorButton::SetSeeThrough(bool on)
{
    m_bSeeThrough = on;
    m_parentCopy = QPixmap();
    update();
}

void CIconColorButton::SetAlignment(Alignment alignment)
{
    m_alignment = alignment;
    update();
}

QSize CIconColorButton::sizeHint() const
{
    const QSize icon = m_normalIcon.isNull() ? QSize() : iconSize();
    const QSize label = text().isEmpty() ? QSize() : fontMetrics().size(Qt::TextShowMnemonic, text());
    return QSize(icon.width() + label.width() + 12, std::max(icon.height(), label.height()) + 8);
}

void CIconColorButton::SetHovering(bool on)
{
    if (m_bHovering == on)
        return;
    m_bHovering = on;
    update();
}

void CIconColorButton::enterEvent(QEnterEvent* event)
{
    if (m_bFlat && QApplication::activeWindow())
        SetHovering(true);
    QAbstractButton::enterEvent(event);
}

void CIconColorButton::leaveEvent(QEvent* event)
{
    SetHovering(false);
    QAbstractButton::leaveEvent(event);
}

void CIconColorButton::focusOutEvent(QFocusEvent* event)
{
    SetHovering(false);
    QAbstractButton::focusOutEvent(event);
}

void CIconColorButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        m_parentCopy = QPixmap();
    QAbstractButton::changeEvent(event);
}

void CIconColorButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QRect r = rect();
    const bool pressed = isDown() || isChecked();
    const bool lit = m_bHovering || pressed;
    if (m_bBlackFrame) {
        painter.setPen(Qt::black);
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(1, 1, -1, -1);
    }
    if (!m_bFlat && hasFocus()) {
        painter.setPen(Qt::black);
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(1, 1, -1, -1);
    }
    if (m_bSeeThrough && parentWidget()) {
        if (m_parentCopy.isNull())
            m_parentCopy = parentWidget()->grab(geometry());
        painter.drawPixmap(r, m_parentCopy, r);
    } else {
        painter.fillRect(r, lit ? m_hoverBackground : m_background);
    }
    const QPalette& pal = palette();
    if (pressed && m_bBorder) {
        qDrawShadePanel(&painter, r, pal, true, 1);
    } else if (!m_bFlat) {
        qDrawWinButton(&painter, r, pal, false);
    } else if (m_bHovering && m_bBorder) {
        qDrawShadePanel(&painter, r, pal, false, 1);
    }
    QRect content = r.adjusted(3, 3, -3, -3);
    if (pressed)
        content.translate(1, 1);
    const QIcon& icon = lit ? m_hoverIcon : m_normalIcon;
    if (!icon.isNull()) {
        const QSize size = iconSize();
        QRect place(QPoint(), size);
        switch (m_alignment) {
        case IconLeft:
            place.moveTo(content.left(), content.center().y() - size.height() / 2);
            content.setLeft(place.right() + 3);
            break;
        case IconAbove:
            place.moveTo(content.center().x() - size.width() / 2, content.top());
            content.setTop(place.bottom() + 3);
            break;
        case IconRight:
            place.moveTo(content.right() - size.width(), content.center().y() - size.height() / 2);
            content.setRight(place.left() - 3);
            break;
        }
        if (text().isEmpty())
            place.moveCenter(content.center() + (pressed ? QPoint(1, 1) : QPoint()));
        icon.paint(&painter, place, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
    }
    if (!text().isEmpty()) {
        painter.setPen(pal.color(isEnabled() ? QPalette::ButtonText : QPalette::Dark));
        painter.drawText(content, Qt::AlignCenter | Qt::TextShowMnemonic, text());
    }
    if (hasFocus() && !m_bFlat) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect().adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

#include "settings/ui/icon_button.h"

#include <QEnterEvent>
#include <QPainter>
#include <QStyleOptionButton>

#include "settings/ui/color_ref.h"
#include "settings/ui/shell_icons.h"

namespace {

constexpr int kFaceHeight = 16;
constexpr int kStripWidth = 14;
constexpr int kIconWidth = 16;
constexpr int kCaptionLimit = 100;
constexpr QRgb kMagenta = 0xFFFF00FF;

} // namespace

CIconButton::CIconButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
{
    setAttribute(Qt::WA_Hover);
}

void CIconButton::SetOwnerDraw()
{
    // Qt buttons always paint themselves; what remains of owner drawing is
    // the hover tracking through enter and leave events.
    setMouseTracking(m_nStyle & kStyleHover);
    update();
}

void CIconButton::SetIcon(int number, bool iconMode, int gap)
{
    m_nPicture = number;
    m_bIconMode = iconMode;
    m_nGap = gap;
    update();
}

QString CIconButton::MapCaption(const QString& caption, int& picture)
{
    return MapButtonCaption(caption, &picture);
}

QImage CIconButton::StripPicture(int number)
{
    QImage image(kStripWidth, kFaceHeight, QImage::Format_RGB32);
    image.fill(kMagenta);
    QPainter painter(&image);
    switch (number) {
    case kPictureOk:
        painter.setPen(QPen(QColor(0, 140, 0), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(QPolygonF({QPointF(2, 8), QPointF(5.5, 12), QPointF(12, 3.5)}));
        break;
    case kPictureCancel:
        painter.setPen(QPen(QColor(200, 0, 0), 2.4, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(3, 3.5), QPointF(11, 11.5));
        painter.drawLine(QPointF(11, 3.5), QPointF(3, 11.5));
        break;
    case kPictureApply:
        painter.setPen(QPen(QColor(0, 90, 200), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(QPolygonF({QPointF(2, 6), QPointF(7, 11), QPointF(12, 6)}));
        painter.drawLine(QPointF(7, 2), QPointF(7, 11));
        break;
    default:
        break;
    }
    painter.end();
    return image;
}

QColor CIconButton::CurrentTextColor() const
{
    if ((m_nStyle & kStyleHover) && m_bOver)
        return ColorFromRef(m_crHover);
    return hasFocus() ? palette().color(QPalette::Highlight) : palette().color(QPalette::ButtonText);
}

void CIconButton::enterEvent(QEnterEvent* event)
{
    QPushButton::enterEvent(event);
    if (!m_bOver) {
        m_bOver = true;
        update();
    }
}

void CIconButton::leaveEvent(QEvent* event)
{
    QPushButton::leaveEvent(event);
    if (m_bOver) {
        m_bOver = false;
        update();
    }
}

void CIconButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);

    int picture = m_nPicture;
    const QString caption = MapCaption(text().left(kCaptionLimit), picture);
    QImage face;
    int pictureWidth = 0;
    if (m_bIconMode) {
        face = LoadShellIcon(picture, kIconWidth, kIconWidth).pixmap(kIconWidth, kIconWidth).toImage();
        pictureWidth = kIconWidth;
    } else if (picture >= 0) {
        QImage strip = StripPicture(picture);
        face = strip.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < face.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(face.scanLine(y));
            for (int x = 0; x < face.width(); ++x)
                if ((line[x] | 0xFF000000) == kMagenta)
                    line[x] = 0;
        }
        pictureWidth = kStripWidth;
    }
    QFont font = this->font();
    font.setFixedPitch(true);
    if (hasFocus())
        font.setWeight(QFont::Bold);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const int captionWidth = metrics.horizontalAdvance(caption);
    const int faceWidth = pictureWidth + (pictureWidth ? m_nGap : 0) + captionWidth;
    const bool pressed = isDown();
    QPoint origin((width() - faceWidth) / 2, (height() - kFaceHeight) / 2);
    if (pressed)
        origin += QPoint(1, 1);
    if (!face.isNull()) {
        painter.setOpacity(pressed || !isEnabled() ? 0.5 : 1.0);
        painter.drawImage(origin, face);
        painter.setOpacity(1.0);
    }
    painter.setPen(isEnabled() ? CurrentTextColor() : palette().color(QPalette::Disabled, QPalette::ButtonText));
    const int captionTop = metrics.height() > 15 ? origin.y() : origin.y() + (kFaceHeight - metrics.height()) / 2;
    painter.drawText(QRect(origin.x() + faceWidth - captionWidth, captionTop, captionWidth + 1,
                           std::max(metrics.height(), kFaceHeight)),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption);
    if (hasFocus() && !pressed) {
        const QColor shadow = palette().color(QPalette::Dark);
        painter.setPen(shadow);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        painter.drawRect(rect().adjusted(0, 0, -2, -2));
    }
}

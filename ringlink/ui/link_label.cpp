#include "ringlink/ui/link_label.h"

#include "platform/process.h"
#include "ringlink/help_pages.h"

#include <QMouseEvent>

namespace ringlink {

CLinkLabel::CLinkLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent), m_opener([](const std::string& target) { return platform::OpenWithDesktop(target); })
{
    setCursor(Qt::PointingHandCursor);
    SetLinkColor(QColor(0, 128, 255));
}

CLinkLabel& CLinkLabel::SetLinkColor(const QColor& colour)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, colour);
    setPalette(palette);
    return *this;
}

CLinkLabel& CLinkLabel::SetUnderline(bool underline)
{
    QFont font = this->font();
    font.setUnderline(underline);
    setFont(font);
    return *this;
}

CLinkLabel& CLinkLabel::SetOpener(Opener opener)
{
    m_opener = std::move(opener);
    return *this;
}

void CLinkLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_opener)
        m_opener(LinkTarget(text().toStdString()));
    QLabel::mousePressEvent(event);
}

} // namespace ringlink

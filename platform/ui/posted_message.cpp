#include "platform/ui/posted_message.h"

#include <QCoreApplication>

namespace platform {

PostedMessage::PostedMessage(uint32_t message, uintptr_t wParam, intptr_t lParam)
    : QEvent(EventType()), m_message(message), m_wParam(wParam), m_lParam(lParam)
{
}

QEvent::Type PostedMessage::EventType()
{
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

const PostedMessage* PostedMessage::From(const QEvent* event)
{
    if (!event || event->type() != EventType())
        return nullptr;
    return static_cast<const PostedMessage*>(event);
}

void PostMessage(QObject* receiver, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    if (receiver)
        QCoreApplication::postEvent(receiver, new PostedMessage(message, wParam, lParam));
}

} // namespace platform

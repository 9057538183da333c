#pragma once
// Posted window messages inside a process: (message, wParam, lParam) carried
// by an event in the receiver's queue. A receiver handles them in one place,
// its customEvent(), like a window procedure:
//
//     void CMainFrame::customEvent(QEvent* event)
//     {
//         if (const auto* m = platform::PostedMessage::From(event))
//             WindowProc(m->Message(), m->WParam(), m->LParam());
//     }
#include <QEvent>
#include <cstdint>

class QObject;

namespace platform {

class PostedMessage : public QEvent {
public:
    PostedMessage(uint32_t message, uintptr_t wParam, intptr_t lParam);

    // The event type all posted messages share.
    static QEvent::Type EventType();
    // The posted message event is, or null for any other event.
    static const PostedMessage* From(const QEvent* event);

    uint32_t Message() const { return m_message; }
    uintptr_t WParam() const { return m_wParam; }
    intptr_t LParam() const { return m_lParam; }

private:
    uint32_t m_message;
    uintptr_t m_wParam;
    intptr_t m_lParam;
};

// Queues the message for receiver's thread and returns at once; any thread may
// post, so workers never touch a widget themselves.
void PostMessage(QObject* receiver, uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0);

} // namespace platform

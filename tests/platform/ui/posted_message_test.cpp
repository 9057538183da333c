#include "platform/ui/posted_message.h"

#include <QCoreApplication>
#include <QThread>
#include <QtTest>

#include <cstdint>
#include <thread>
#include <vector>

namespace {

struct Received {
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
    QThread* thread;
};

// A receiver with one dispatch point, as the program's windows have.
class Receiver : public QObject {
public:
    std::vector<Received> received;
    int otherEvents = 0;

protected:
    void customEvent(QEvent* event) override
    {
        if (const auto* m = platform::PostedMessage::From(event))
            received.push_back({m->Message(), m->WParam(), m->LParam(), QThread::currentThread()});
        else
            ++otherEvents;
    }
};

} // namespace

class PostedMessageTest : public QObject {
    Q_OBJECT

private slots:
    void messagesFromAWorkerArriveInOrderOnTheReceiversThread()
    {
        Receiver receiver;
        std::thread worker([&] {
            for (uint32_t i = 0; i < 100; ++i)
                platform::PostMessage(&receiver, 10025, i, -static_cast<intptr_t>(i));
            platform::PostMessage(&receiver, 11023, UINTPTR_MAX, INTPTR_MIN);
        });
        worker.join();
        QVERIFY(receiver.received.empty());
        QCoreApplication::processEvents();
        QCOMPARE(receiver.received.size(), size_t(101));
        for (uint32_t i = 0; i < 100; ++i) {
            QCOMPARE(receiver.received[i].message, 10025u);
            QCOMPARE(receiver.received[i].wParam, uintptr_t(i));
            QCOMPARE(receiver.received[i].lParam, -static_cast<intptr_t>(i));
            QCOMPARE(receiver.received[i].thread, QThread::currentThread());
        }
        QCOMPARE(receiver.received[100].message, 11023u);
        QCOMPARE(receiver.received[100].wParam, UINTPTR_MAX);
        QCOMPARE(receiver.received[100].lParam, INTPTR_MIN);
    }

    void otherEventsAreNotTakenForMessages()
    {
        Receiver receiver;
        QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
        platform::PostMessage(&receiver, 7024);
        QCoreApplication::processEvents();
        QCOMPARE(receiver.otherEvents, 1);
        QCOMPARE(receiver.received.size(), size_t(1));
        QCOMPARE(receiver.received[0].message, 7024u);
        QCOMPARE(receiver.received[0].wParam, uintptr_t(0));
        QVERIFY(platform::PostedMessage::EventType() != QEvent::User);
        QVERIFY(!platform::PostedMessage::From(nullptr));
    }
};

QTEST_MAIN(PostedMessageTest)
#include "posted_message_test.moc"

#include "platform/ui/window_class_server.h"

#include "platform/ui/posted_message.h"
#include "platform/window_class.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_home.h"

#include <QApplication>
#include <QLocalSocket>
#include <QScreen>
#include <QWidget>
#include <QtTest>

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Received {
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
};

class RecordingWindow : public QWidget {
public:
    std::vector<Received> received;

protected:
    void customEvent(QEvent* event) override
    {
        if (const auto* m = platform::PostedMessage::From(event))
            received.push_back({m->Message(), m->WParam(), m->LParam()});
    }
};

// What a second start does to the running window, from a child process. The
// child touches no Qt; it reports the rectangle it read through the pipe and
// its progress through its exit code.
int RunSecondStart(int out)
{
    auto window = platform::WindowClass::Find("ZELTOCLASS");
    if (!window)
        return 10;
    auto rect = window->GetWindowRect();
    if (!rect)
        return 11;
    if (::write(out, &*rect, sizeof *rect) != sizeof *rect)
        return 12;
    if (!window->BringToFront())
        return 13;
    if (!window->ShowWindow(platform::SW_MAXIMIZE))
        return 14;
    if (!window->PostMessage(11023, 1, 1))
        return 15;
    return 0;
}

// A forked child, reaped once; Ended() may be asked any number of times.
class ForkedChild {
public:
    explicit ForkedChild(pid_t pid) : m_pid(pid) {}
    bool Ended()
    {
        if (!m_ended && ::waitpid(m_pid, &m_status, WNOHANG) == m_pid)
            m_ended = true;
        return m_ended;
    }
    int ExitCode() const { return WIFEXITED(m_status) ? WEXITSTATUS(m_status) : -1; }

private:
    pid_t m_pid;
    bool m_ended = false;
    int m_status = 0;
};

// Runs body(out) in a forked child while this thread's event loop serves the
// window, and gives the child's exit code (-1 if it did not end in time). What
// the child wrote to out is read into *written when given.
template <typename Body>
int RunInChild(Body body, platform::WindowRect* written = nullptr)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return -1;
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        ::_exit(body(pipeFds[1]));
    }
    ::close(pipeFds[1]);
    ForkedChild child(pid);
    const bool ended = QTest::qWaitFor([&] { return child.Ended(); }, 20000);
    bool read = true;
    if (written)
        read = ::read(pipeFds[0], written, sizeof *written) == ssize_t(sizeof *written);
    ::close(pipeFds[0]);
    return ended && read ? child.ExitCode() : -1;
}

// The descriptor limit the flooded server runs under: below the number of
// peers it lets wait, so the flood uses up its descriptors.
constexpr rlim_t kLowDescriptorLimit = 48;
static_assert(kLowDescriptorLimit < platform::WindowClassServer::kMaxPeers);
constexpr const char* kServeFlag = "--serve-class-with-few-descriptors";

// The child's job: serve a window class with few descriptors left.
int ServeWithFewDescriptors(const char* className)
{
    QWidget window;
    window.setGeometry(10, 20, 300, 200);
    platform::WindowClassServer server(&window, className);
    if (!server.Register())
        return 2;
    const rlimit limit{kLowDescriptorLimit, kLowDescriptorLimit};
    if (::setrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 3;
    return QApplication::exec();
}

// A connection that only sits there; -1 when the server did not take it.
int IdleConnection(const std::string& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    timeval tv{2, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        return fd;
    ::close(fd);
    return -1;
}

} // namespace

class WindowClassServerTest : public QObject {
    Q_OBJECT

private slots:
    void init() { m_home = std::make_unique<zelto::test::TempHome>(); }
    void cleanup() { m_home.reset(); }

    void anotherProcessFindsTheWindowAndItsMessageArrives()
    {
        RecordingWindow window;
        window.setGeometry(100, 120, 400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        platform::WindowClassServer server(&window, "ZELTOCLASS");
        std::string error;
        QVERIFY2(server.Register(&error), error.c_str());
        const QRect frame = window.frameGeometry();

        platform::WindowRect rect;
        QCOMPARE(RunInChild(RunSecondStart, &rect), 0);
        QCOMPARE(rect.left, frame.left());
        QCOMPARE(rect.top, frame.top());
        QCOMPARE(rect.right, frame.left() + frame.width());
        QCOMPARE(rect.bottom, frame.top() + frame.height());

        QTRY_COMPARE(window.received.size(), size_t(1));
        QCOMPARE(window.received[0].message, 11023u);
        QCOMPARE(window.received[0].wParam, uintptr_t(1));
        QCOMPARE(window.received[0].lParam, intptr_t(1));
        QVERIFY(window.isMaximized());
    }

    void aMaximisedWindowReadsAsOneReachingPastItsScreen()
    {
        // A second start tells a maximised window by its negative left and top.
        RecordingWindow window;
        window.showMaximized();
        QVERIFY(window.isMaximized());
        platform::WindowClassServer server(&window, "ZELTOCLASS");
        QVERIFY(server.Register());
        const QRect screen = window.screen()->geometry();

        platform::WindowRect rect;
        const int exitCode = RunInChild(
            [](int out) {
                auto found = platform::WindowClass::Find("ZELTOCLASS");
                auto read = found ? found->GetWindowRect() : std::nullopt;
                return read && ::write(out, &*read, sizeof *read) == sizeof *read ? 0 : 1;
            },
            &rect);
        QCOMPARE(exitCode, 0);
        QVERIFY2(rect.left < screen.left() && rect.top < screen.top(),
                 qPrintable(QString("%1,%2").arg(rect.left).arg(rect.top)));
        QVERIFY(rect.right > screen.left() + screen.width());
        QVERIFY(rect.bottom > screen.top() + screen.height());
    }

    void showNormalBringsAMaximisedWindowBack()
    {
        RecordingWindow window;
        window.showMaximized();
        platform::WindowClassServer server(&window, "ZELTO_DEROZAVEZA_CLASS");
        QVERIFY(server.Register());
        QVERIFY(window.isMaximized());
        // In-process calls block the loop the server runs on, so a child asks.
        QCOMPARE(RunInChild([](int) {
                     auto found = platform::WindowClass::Find("ZELTO_DEROZAVEZA_CLASS");
                     return found && found->ShowWindow(platform::SW_SHOWNORMAL) ? 0 : 1;
                 }),
                 0);
        QVERIFY(!window.isMaximized());
        QVERIFY(window.isVisible());
    }

    void oneServerPerClassAndTheClassEndsWithIt()
    {
        RecordingWindow first;
        RecordingWindow second;
        auto server = std::make_unique<platform::WindowClassServer>(&first, "INKBOARDCLASS");
        QVERIFY(server->Register());
        const std::string path = platform::WindowClassSocketPath("INKBOARDCLASS");
        QVERIFY(std::filesystem::exists(path));

        platform::WindowClassServer other(&second, "inkboardclass");
        std::string error;
        QVERIFY(!other.Register(&error));
        QVERIFY(!error.empty());
        QVERIFY(!other.IsRegistered());

        server.reset();
        QVERIFY(!std::filesystem::exists(path));
        QVERIFY(!platform::WindowClass::Find("INKBOARDCLASS"));
        QVERIFY(other.Register());
    }

    void aMalformedRequestIsRefusedAndPostsNothing()
    {
        RecordingWindow window;
        platform::WindowClassServer server(&window, "ZEdialup");
        QVERIFY(server.Register());

        const std::vector<QByteArray> requests = {
            QByteArray(28, 'A'),
            QByteArray("GET / HTTP/1.0\r\n\r\n0123456789"),
        };
        for (const QByteArray& bytes : requests) {
            QLocalSocket client;
            client.connectToServer(QString::fromStdString(platform::WindowClassSocketPath("ZEdialup")));
            QTRY_COMPARE(client.state(), QLocalSocket::ConnectedState);
            client.write(bytes);
            QTRY_VERIFY(client.bytesAvailable() >= qint64(platform::kWindowClassReplySize));
            QByteArray answer = client.readAll();
            auto reply = platform::ParseWindowClassReply(reinterpret_cast<const uint8_t*>(answer.constData()),
                                                         size_t(answer.size()));
            QVERIFY(reply);
            QVERIFY(!reply->ok);
        }
        QCoreApplication::processEvents();
        QVERIFY(window.received.empty());
    }

    void aPeerThatSendsNothingIsDropped()
    {
        RecordingWindow window;
        platform::WindowClassServer server(&window, "ZEdialup");
        QVERIFY(server.Register());
        QLocalSocket client;
        client.connectToServer(QString::fromStdString(platform::WindowClassSocketPath("ZEdialup")));
        QTRY_COMPARE(client.state(), QLocalSocket::ConnectedState);
        QTRY_COMPARE_WITH_TIMEOUT(client.state(), QLocalSocket::UnconnectedState, 20000);
    }

    void aFloodBeyondTheDescriptorLimitLeavesTheServerAnswering()
    {
        zelto::test::ChildProcess server({"/proc/self/exe", kServeFlag, "ZELTOCLASS"});
        QVERIFY(QTest::qWaitFor([] { return platform::WindowClass::Find("ZELTOCLASS").has_value(); }, 20000));
        const std::string path = platform::WindowClassSocketPath("ZELTOCLASS");
        std::vector<int> idle;
        for (rlim_t i = 0; i < 3 * kLowDescriptorLimit; ++i) {
            const int fd = IdleConnection(path);
            if (fd >= 0)
                idle.push_back(fd);
        }
        QVERIFY2(idle.size() > kLowDescriptorLimit, qPrintable(QString::number(idle.size())));

        // Still listening on the same socket, and a second start is answered.
        QVERIFY(server.Running());
        QVERIFY(std::filesystem::exists(path));
        auto window = platform::WindowClass::Find("ZELTOCLASS");
        QVERIFY(window);
        const auto rect = window->GetWindowRect();
        QVERIFY(rect);
        QCOMPARE(rect->right - rect->left, 300);
        QVERIFY(window->PostMessage(11023, 1, 1));
        for (int fd : idle)
            ::close(fd);
    }

    void postsToAWindowThatIsGoneAreRefused()
    {
        auto window = std::make_unique<RecordingWindow>();
        platform::WindowClassServer server(window.get(), "ZELTOCLASS");
        QVERIFY(server.Register());
        window.reset();
        QLocalSocket client;
        client.connectToServer(QString::fromStdString(platform::WindowClassSocketPath("ZELTOCLASS")));
        QTRY_COMPARE(client.state(), QLocalSocket::ConnectedState);
        auto request = platform::EncodeWindowClassRequest({platform::WindowClassOp::PostMessage, 8801, 0, 0});
        client.write(reinterpret_cast<const char*>(request.data()), qint64(request.size()));
        QTRY_VERIFY(client.bytesAvailable() >= qint64(platform::kWindowClassReplySize));
        QByteArray answer = client.readAll();
        auto reply = platform::ParseWindowClassReply(reinterpret_cast<const uint8_t*>(answer.constData()),
                                                     size_t(answer.size()));
        QVERIFY(reply);
        QVERIFY(!reply->ok);
    }

private:
    std::unique_ptr<zelto::test::TempHome> m_home;
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], kServeFlag) == 0)
        return ServeWithFewDescriptors(argv[2]);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    WindowClassServerTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "window_class_server_test.moc"

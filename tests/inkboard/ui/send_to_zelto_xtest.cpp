// The send to the main program against a stand-in "ZELTOCLASS" window served
// by a second process: the clipboard (read there, over the X server) holds
// the send text when message 8801 arrives, and no main program is started.
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QMimeData>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "inkboard/ui/ansi_clipboard.h"
#include "inkboard/ui/inkboard_view.h"
#include "inkboard/ui/main_frame.h"
#include "platform/atomic_file.h"
#include "platform/registry.h"
#include "platform/ui/posted_message.h"
#include "platform/ui/window_class_server.h"
#include "platform/window_class.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_home.h"

namespace fs = std::filesystem;

namespace {

const char* g_self = nullptr;

// The stand-in: on 8801 it writes the parameters, the private clipboard
// bytes and the text copy to its report file, then ends.
class StandInWindow : public QWidget {
public:
    explicit StandInWindow(std::string report) : m_report(std::move(report)) {}

protected:
    void customEvent(QEvent* event) override
    {
        const auto* m = platform::PostedMessage::From(event);
        if (!m || m->Message() != WM_ZE_PASTE_ANSI)
            return;
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        const QByteArray raw = data ? data->data(QString::fromLatin1(kBig5MimeType)) : QByteArray();
        const QByteArray text = data ? data->text().toUtf8() : QByteArray();
        std::ostringstream out;
        out << m->WParam() << ' ' << m->LParam() << ' ' << raw.size() << '\n';
        out.write(raw.constData(), raw.size());
        out.write(text.constData(), text.size());
        platform::WriteFileAtomically(m_report, out.str());
        QApplication::quit();
    }

private:
    std::string m_report;
};

int RunStandIn(int argc, char** argv)
{
    QApplication app(argc, argv);
    StandInWindow window(argv[2]);
    platform::WindowClassServer server(&window, "ZELTOCLASS");
    if (!server.Register())
        return 3;
    return app.exec();
}

void SetInstallFolder(const std::string& folder)
{
    platform::HKEY key = nullptr;
    QCOMPARE(platform::RegCreateKeyEx(platform::HKEY_LOCAL_MACHINE, "Software\\Zelto", &key), long(platform::ERROR_SUCCESS));
    const std::string value = folder;
    platform::RegSetValueEx(key, "Path", platform::REG_SZ, reinterpret_cast<const uint8_t*>(value.c_str()),
                            static_cast<uint32_t>(value.size() + 1));
    platform::RegCloseKey(key);
}

} // namespace

class SendToZeltoTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void sendPutsThePictureOnTheClipboardBeforeTheMessage();
    void cutAndSendRemovesTheSentCells();
    void sendWithoutTheMainProgramShowsTheDialog();

private:
    std::unique_ptr<zelto::test::TempHome> m_home;
    std::unique_ptr<CMainFrame> m_frame;
    fs::path m_install;
};

void SendToZeltoTest::init()
{
    m_home = std::make_unique<zelto::test::TempHome>();
    m_install = m_home->Root() / "install";
    fs::create_directories(m_install);
    // A main program that only leaves a mark when something starts it.
    const fs::path zelto = m_install / "zelto";
    std::ofstream(zelto) << "#!/bin/sh\ntouch \"" << (m_install / "started").string() << "\"\n";
    fs::permissions(zelto, fs::perms::owner_all);
    SetInstallFolder(m_install.string());
    m_frame = std::make_unique<CMainFrame>();
    m_frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
}

void SendToZeltoTest::cleanup()
{
    m_frame->Document().Buffer().MarkSaved();
    m_frame.reset();
    m_home.reset();
}

void SendToZeltoTest::sendPutsThePictureOnTheClipboardBeforeTheMessage()
{
    const std::string report = (m_home->Root() / "report").string();
    zelto::test::ChildProcess standIn({g_self, "--stand-in", report});
    QTRY_VERIFY_WITH_TIMEOUT(platform::WindowClass::Find("ZELTOCLASS").has_value(), 20000);

    const fs::path picture = m_home->Root() / "pic.ansi";
    QVERIFY(platform::WriteFileAtomically(picture.string(), "\x1b[0m\x1b[33;1mHi\x1b[0;31;44m\xa4\xa4\r\r\n\x1b[0mxy\x1b[0m"));
    QVERIFY(m_frame->OpenFromCommandLine(picture.string()));
    m_frame->View()->SetWrapHead(2);

    m_frame->Action(57661)->trigger();
    QVERIFY(m_frame->Document().Buffer().m_selection.Empty());
    QTRY_VERIFY_WITH_TIMEOUT(fs::exists(report), 20000);
    std::string got;
    QCOMPARE(platform::ReadWholeFile(report, &got), platform::FileRead::Ok);
    const std::string sent = "  \x1b[0m\x1b[33;1mHi\x1b[0;31;44m\xa4\xa4\r\n\x1b[0m  xy\x1b[0m";
    const std::string header = "0 0 " + std::to_string(sent.size()) + "\n";
    QCOMPARE(got.substr(0, header.size()), header);
    QCOMPARE(got.substr(header.size(), sent.size()), sent);
    QCOMPARE(QString::fromStdString(got.substr(header.size() + sent.size())), QStringLiteral("  Hi中\r\n  xy"));
    QCOMPARE(standIn.Wait(), 0);
    QVERIFY(!fs::exists(m_install / "started"));
}

void SendToZeltoTest::cutAndSendRemovesTheSentCells()
{
    const std::string report = (m_home->Root() / "report").string();
    zelto::test::ChildProcess standIn({g_self, "--stand-in", report});
    QTRY_VERIFY_WITH_TIMEOUT(platform::WindowClass::Find("ZELTOCLASS").has_value(), 20000);
    CAnsiCellBuffer& b = m_frame->Document().Buffer();
    b.ParseAnsiText("keep \x1b[32mgreen\x1b[0m keep");
    b.m_selection = {{0, 5}, {0, 10}};
    m_frame->Action(32798)->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(fs::exists(report), 20000);
    std::string got;
    QCOMPARE(platform::ReadWholeFile(report, &got), platform::FileRead::Ok);
    const std::string sent = std::string(5, ' ') + "\x1b[0m\x1b[32mgreen\x1b[0m";
    QCOMPARE(got.substr(got.find('\n') + 1, sent.size()), sent);
    QCOMPARE(b.Rows()[0].size(), size_t(10));
    QVERIFY(b.m_selection.Empty());
    m_frame->Action(57643)->trigger();
    QCOMPARE(b.Rows()[0].size(), size_t(15));
    QCOMPARE(standIn.Wait(), 0);
    QVERIFY(!fs::exists(m_install / "started"));
}

void SendToZeltoTest::sendWithoutTheMainProgramShowsTheDialog()
{
    QVERIFY(!platform::WindowClass::Find("ZELTOCLASS").has_value());
    m_frame->View()->OnChar('a');
    QString shown;
    QTimer::singleShot(0, this, [&shown] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        for (QLabel* label : dialog->findChildren<QLabel*>())
            shown += label->text() + QLatin1Char('\n');
        dialog->close();
    });
    m_frame->Action(57661)->trigger();
    QVERIFY(shown.contains(QStringLiteral("Zelto 尚未執行，不能傳送資料。")));
    QVERIFY(!fs::exists(m_install / "started"));

    // "執行Zelto" starts the install folder's main program.
    bool accepted = false;
    QTimer::singleShot(0, this, [&accepted] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            dialog->accept();
            accepted = true;
        }
    });
    m_frame->Action(57661)->trigger();
    QVERIFY(accepted);
    QTRY_VERIFY_WITH_TIMEOUT(fs::exists(m_install / "started"), 20000);
}

int main(int argc, char** argv)
{
    g_self = argv[0];
    if (argc >= 3 && std::string(argv[1]) == "--stand-in")
        return RunStandIn(argc, argv);
    QApplication app(argc, argv);
    SendToZeltoTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "send_to_zelto_xtest.moc"

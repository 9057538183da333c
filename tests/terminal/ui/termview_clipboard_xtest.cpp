// On a real X server: a drag over the terminal with "SelectAutoCopy" on
// puts the selection on the clipboard, where another process reads both
// the raw Big5 bytes and the Unicode text.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/big5.h"
#include "terminal/term_settings.h"
#include "terminal/ui/term_clipboard.h"
#include "terminal/ui/term_mouse.h"
#include "terminal/ui/termix_view.h"
#include "tests/support/child_process.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_home.h"
#include "tests/terminal/ui/termview_bbs_host.h"

namespace {

// Set in the reading process: where it writes what it found.
constexpr char kReaderOutput[] = "ZELTO_CLIPBOARD_READER_OUTPUT";

// The reading process: the clipboard's raw bytes and text, in hex.
int ReadClipboard(int argc, char** argv, const char* output)
{
    QGuiApplication app(argc, argv);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QFile file(QString::fromLocal8Bit(output));
    if (!data || !file.open(QIODevice::WriteOnly))
        return 1;
    file.write("bytes " + data->data(QString::fromLatin1(kBig5MimeType)).toHex() + "\n");
    file.write("text " + data->text().toUtf8().toHex() + "\n");
    return 0;
}

} // namespace

class TermviewClipboardXTest : public QObject {
    Q_OBJECT

private slots:
    void dragPutsTheSelectionOnTheXClipboard()
    {
        zelto::test::TempHome home;
        QVERIFY(zelto::test::LoadStoredTermSettings());
        g_TermSettings.m_bSelectAutoCopy = 1;
        g_TermSettings.m_bCopyPasteDbcsDetect = 1;
        g_TermSettings.m_nTextSelectMode = kSelectStream;

        CTERMIXView view;
        view.resize(800, 400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const std::string text = "BBS " + platform::Utf8ToBig5("中文站");
        view.FeedReceived(text);
        const CTermPainter& painter = view.Painter();
        auto centre = [&](int column) {
            return painter.GridOffset() +
                   QPoint((column - 1) * painter.CellWidth() + painter.CellWidth() / 2, painter.CellHeight() / 2);
        };
        QTest::mousePress(&view, Qt::LeftButton, {}, centre(1));
        QTest::mouseMove(&view, centre(10));
        QTest::mouseRelease(&view, Qt::LeftButton, {}, centre(10));
        QCOMPARE(view.Mouse().SelectionText(), text);

        QTemporaryDir dir;
        const std::string output = dir.filePath(QStringLiteral("clipboard.txt")).toStdString();
        zelto::test::ScopedEnv reader(kReaderOutput, output);
        zelto::test::ChildProcess child({QCoreApplication::applicationFilePath().toStdString()});
        // The clipboard is served from this process's event loop.
        QTRY_VERIFY_WITH_TIMEOUT(!child.Running(), 20000);
        QFile file(QString::fromStdString(output));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray found = file.readAll();
        QCOMPARE(found, "bytes " + QByteArray::fromStdString(text).toHex() + "\ntext " +
                            QStringLiteral("BBS 中文站").toUtf8().toHex() + "\n");
    }
};

int main(int argc, char** argv)
{
    if (const char* output = std::getenv(kReaderOutput))
        return ReadClipboard(argc, argv, output);
    QApplication app(argc, argv);
    TermviewClipboardXTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "termview_clipboard_xtest.moc"

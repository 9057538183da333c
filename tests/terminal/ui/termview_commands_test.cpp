// The terminal view's own commands against a scripted BBS host on loopback:
// whole-line input, the composer's send, the outside editor, clearing the
// screen, the background and print-mode commands, and printing to a PDF
// file that pdftoppm rasterises.
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>
#include <memory>
#include <string>

#include "platform/big5.h"
#include "platform/ui/composer_send_event.h"
#include "platform/ui/posted_message.h"
#include "terminal/term_screen.h"
#include "terminal/term_settings.h"
#include "terminal/ui/term_commands.h"
#include "terminal/ui/term_editor.h"
#include "terminal/ui/term_painter.h"
#include "terminal/ui/term_print.h"
#include "terminal/ui/termix_view.h"
#include "tests/support/child_process.h"
#include "tests/support/scripted_message_box.h"
#include "tests/support/temp_home.h"
#include "tests/terminal/ui/termview_bbs_host.h"

using zelto::test::ScriptedMessageBox;
using zelto::test::TermviewBbsHost;

namespace {

constexpr int kWait = 20000;

class DialogHost : public CTERMIXView::Host {
public:
    void SetTerminalState(CTERMIXView*, int) override {}
    void ShowConnectingTime(int, CTERMIXView*) override {}
    void ShowOnlineTime(int, CTERMIXView*) override {}
    void NotifyMessageCome(QWidget*) override {}
    bool RunLineInput(QWidget*, std::string* text) override
    {
        ++lineInputs;
        *text = lineText;
        return lineAccepted;
    }
    QWidget* CreateTextComposer(CTERMIXView* view) override
    {
        ++composers;
        auto* composer = new QWidget(view, Qt::Window);
        composer->setAttribute(Qt::WA_DontShowOnScreen);
        return composer;
    }
    bool ChoosePicture(QWidget*, const std::string& current, std::string* chosen, int* layout) override
    {
        pictureAskedWith = current;
        *chosen = picture;
        *layout = pictureLayout;
        return !picture.empty();
    }

    int lineInputs = 0;
    std::string lineText;
    bool lineAccepted = true;
    int composers = 0;
    std::string pictureAskedWith;
    std::string picture;
    int pictureLayout = 0;
};

class ManualTimers : public CTERMIXView::TimerSource {
public:
    void Start(int, int) override {}
    void Stop(int) override {}
};

std::string Big5(const char* utf8) { return platform::Utf8ToBig5(utf8); }

// Dark pixels of an image inside rect.
int Ink(const QImage& image, const QRect& rect)
{
    int dark = 0;
    const QRect area = rect.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    return dark;
}

} // namespace

class TermviewCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void lineInputSendsTheLineWithCrLf();
    void composerTextIsSentWithCrLf();
    void outsideEditorLinesAreSentWholeAfterItEnds();
    void missingEditorProgramIsReported();
    void clearScreenEmptiesTheScreen();
    void backgroundCommandsFollowTheWallpaperAndDepth();
    void choosingATiledPictureSetsModeThree();
    void printModesAreStoredAndTicked();
    void printsTextAndPictureToPdf();
    void printedTextReadsAsOnTheScreen();

private:
    // Connects the view and waits until the negotiation has arrived.
    int Connect(CTERMIXView& view);
    // What connection n received after the negotiation.
    std::string Sent(int connection) const;
    QImage Rasterise(const QString& pdf);

    std::unique_ptr<zelto::test::TempHome> m_home;
    std::unique_ptr<TermviewBbsHost> m_host;
    std::unique_ptr<CTERMIXView> m_view;
    DialogHost m_frame;
    ManualTimers m_timers;
    QTemporaryDir m_dir;
};

void TermviewCommandsTest::initTestCase()
{
    m_home = std::make_unique<zelto::test::TempHome>();
    QVERIFY(zelto::test::LoadStoredTermSettings());
    m_host = std::make_unique<TermviewBbsHost>();
    QVERIFY2(m_host->Ready(), "the scripted BBS host did not start");
    CTERMIXView::SetHost(&m_frame);
    QVERIFY(m_dir.isValid());
}

void TermviewCommandsTest::init()
{
    m_frame = DialogHost();
    CTermSettings& s = g_TermSettings;
    s.m_nTermWidth = 80;
    s.m_nTermHeight = 24;
    s.m_nRetryCount = 0;
    s.m_bAntiIdle = 0;
    s.m_bConnectionFailedMessage = 0;
    s.m_bDisconnectClearScreen = 0;
    s.m_bSocksEnable = 0;
    s.m_nBackgroundMode = kBackgroundNone;
    s.m_strWallpaper.clear();
    m_view = std::make_unique<CTERMIXView>();
    m_view->SetTimerSource(&m_timers);
    m_view->resize(800, 480);
}

void TermviewCommandsTest::cleanup()
{
    m_view.reset();
    CTermCommands::SetDisplayDepthForTest(0);
}

int TermviewCommandsTest::Connect(CTERMIXView& view)
{
    const int connection = m_host->Connections() + 1;
    view.SetAddress("127.0.0.1", m_host->Port());
    view.ConnectTo("127.0.0.1", m_host->Port());
    [&] {
        QTRY_COMPARE_WITH_TIMEOUT(view.GetState(), int(CTERMIXView::Connected), kWait);
        QTRY_COMPARE_WITH_TIMEOUT(m_host->Received(connection).size(),
                                  zelto::test::ExpectedNegotiationReply().size(), kWait);
    }();
    return connection;
}

std::string TermviewCommandsTest::Sent(int connection) const
{
    return m_host->Received(connection).substr(zelto::test::ExpectedNegotiationReply().size());
}

void TermviewCommandsTest::lineInputSendsTheLineWithCrLf()
{
    // Not connected: the command is off and asks nothing.
    QVERIFY(!m_view->IsCommandEnabled(CTermCommands::ID_LINE_INPUT));
    m_view->OnCommand(CTermCommands::ID_LINE_INPUT);
    QCOMPARE(m_frame.lineInputs, 0);

    const int connection = Connect(*m_view);
    QVERIFY(m_view->IsCommandEnabled(CTermCommands::ID_LINE_INPUT));
    m_frame.lineText = Big5("整行") + "abc";
    m_view->WindowProc(WM_COMMAND, CTermCommands::ID_LINE_INPUT, 0);
    QTRY_COMPARE_WITH_TIMEOUT(Sent(connection), Big5("整行") + "abc\r\n", kWait);

    // Cancel sends nothing; the next line follows the first alone.
    m_frame.lineAccepted = false;
    m_view->OnCommand(CTermCommands::ID_LINE_INPUT);
    m_frame.lineAccepted = true;
    m_frame.lineText = std::string(1, 'x');
    m_view->OnCommand(CTermCommands::ID_LINE_INPUT);
    QTRY_COMPARE_WITH_TIMEOUT(Sent(connection), Big5("整行") + "abc\r\nx\r\n", kWait);
    QCOMPARE(m_frame.lineInputs, 3);
}

void TermviewCommandsTest::composerTextIsSentWithCrLf()
{
    const int connection = Connect(*m_view);
    m_view->OnCommand(CTermCommands::ID_DEFAULT_EDITOR);
    QPointer<QWidget> first = m_view->Editor().Composer();
    QVERIFY(first);
    QVERIFY(first->isVisible());
    // A second composer replaces the first.
    m_view->OnCommand(CTermCommands::ID_DEFAULT_EDITOR);
    QVERIFY(!first);
    QCOMPARE(m_frame.composers, 2);

    QCoreApplication::postEvent(m_view.get(), new CComposerSendEvent(Big5("第一行") + "\nsecond\r\nthird"));
    QTRY_COMPARE_WITH_TIMEOUT(Sent(connection), Big5("第一行") + "\r\nsecond\r\nthird", kWait);
}

void TermviewCommandsTest::outsideEditorLinesAreSentWholeAfterItEnds()
{
    const std::string longLine(5000, 'L');
    const std::string big5 = Big5("中文測試");
    const QString script = m_dir.filePath(QStringLiteral("editor.sh"));
    {
        std::ofstream out(script.toStdString());
        // The editor writes three lines to the file it is given.
        out << "#!/bin/sh\n"
            << "[ \"$(basename \"$1\")\" = tmpmsg.txt ] || exit 3\n"
            << "printf 'first\\n%s\\n' \"" << longLine << "\" > \"$1\"\n"
            << "printf '" << "\\244\\244\\244\\345\\264\\372\\270\\325" << "\\n' >> \"$1\"\n";
    }
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    g_TermSettings.m_strEditorLauncher = (QLatin1Char('"') + script + QStringLiteral("\" %1")).toStdString();

    QVERIFY(!m_view->IsCommandEnabled(CTermCommands::ID_CUSTOM_EDITOR));
    const int connection = Connect(*m_view);
    QVERIFY(m_view->IsCommandEnabled(CTermCommands::ID_CUSTOM_EDITOR));
    m_view->OnCommand(CTermCommands::ID_CUSTOM_EDITOR);
    const std::string expected = "first\r\n" + longLine + "\r\n" + big5 + "\r\n";
    QTRY_COMPARE_WITH_TIMEOUT(Sent(connection).size(), expected.size(), kWait);
    QCOMPARE(Sent(connection), expected);
    // The private folder is gone once its lines are sent.
    const QString runtime = QString::fromStdString(m_home->RuntimeDir().string());
    QTRY_VERIFY_WITH_TIMEOUT(QDir(runtime).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty(), kWait);
}

void TermviewCommandsTest::missingEditorProgramIsReported()
{
    ScriptedMessageBox boxes;
    boxes.Answer(platform::MessageBoxResult::Ok);
    g_TermSettings.m_strEditorLauncher = m_dir.filePath(QStringLiteral("no-such-editor")).toStdString() + " %1";
    const int connection = Connect(*m_view);
    m_view->OnCommand(CTermCommands::ID_CUSTOM_EDITOR);
    QTRY_COMPARE_WITH_TIMEOUT(boxes.Asked().size(), size_t(1), kWait);
    QCOMPARE(boxes.Asked()[0].text, Big5("無法開啟編輯器"));
    QCOMPARE(Sent(connection), std::string());
}

void TermviewCommandsTest::clearScreenEmptiesTheScreen()
{
    m_view->FeedReceived(std::string("hello"));
    QCOMPARE(int(m_view->Screen().Char(1, 1)), int('h'));
    QVERIFY(m_view->IsCommandEnabled(CTermCommands::ID_CLEAR_SCREEN));
    m_view->OnCommand(CTermCommands::ID_CLEAR_SCREEN);
    QCOMPARE(int(m_view->Screen().Char(1, 1)), int(' '));
    QCOMPARE(m_view->LinkCount(), 0);
}

void TermviewCommandsTest::backgroundCommandsFollowTheWallpaperAndDepth()
{
    using C = CTermCommands;
    struct Row {
        bool wallpaper;
        int depth;
        std::vector<int> enabled;
        std::vector<int> disabled;
    };
    const QString picture = QStringLiteral(ZELTO_FIXTURES_DIR "/pictures/bmp_24.bmp");
    const std::vector<Row> rows = {
        {false, 24, {C::ID_BACKGROUND_NONE, C::ID_BACKGROUND_DESKTOP},
         {C::ID_BACKGROUND_CENTRED, C::ID_BACKGROUND_TILED, C::ID_BACKGROUND_STRETCHED}},
        {true, 24,
         {C::ID_BACKGROUND_NONE, C::ID_BACKGROUND_DESKTOP, C::ID_BACKGROUND_CENTRED, C::ID_BACKGROUND_TILED,
          C::ID_BACKGROUND_STRETCHED},
         {}},
        {true, 15, {C::ID_BACKGROUND_NONE, C::ID_BACKGROUND_TILED, C::ID_BACKGROUND_STRETCHED},
         {C::ID_BACKGROUND_DESKTOP, C::ID_BACKGROUND_CENTRED}},
    };
    for (const Row& row : rows) {
        g_TermSettings.m_strWallpaper = row.wallpaper ? platform::Utf8ToBig5(picture.toStdString()) : std::string();
        CTermCommands::SetDisplayDepthForTest(row.depth);
        for (int id : row.enabled)
            QVERIFY2(m_view->IsCommandEnabled(id), qPrintable(QString::number(id)));
        for (int id : row.disabled) {
            QVERIFY2(!m_view->IsCommandEnabled(id), qPrintable(QString::number(id)));
            QCOMPARE(m_view->IsCommandChecked(id), std::optional<bool>(false));
        }
    }
    // Each command sets its mode, ticks only its own item and saves it.
    CTermCommands::SetDisplayDepthForTest(24);
    const std::vector<std::pair<int, int>> modes = {{C::ID_BACKGROUND_TILED, kBackgroundTiled},
                                                    {C::ID_BACKGROUND_STRETCHED, kBackgroundStretched},
                                                    {C::ID_BACKGROUND_NONE, kBackgroundNone}};
    for (const auto& [id, mode] : modes) {
        m_view->OnCommand(id);
        QCOMPARE(g_TermSettings.m_nBackgroundMode, mode);
        QCOMPARE(m_view->IsCommandChecked(id), std::optional<bool>(true));
        g_TermSettings.m_nBackgroundMode = -1;
        g_TermSettings.LoadAll();
        QCOMPARE(g_TermSettings.m_nBackgroundMode, mode);
    }
    QCOMPARE(m_view->IsCommandChecked(C::ID_BACKGROUND_TILED), std::optional<bool>(false));
}

void TermviewCommandsTest::choosingATiledPictureSetsModeThree()
{
    const std::string picture = ZELTO_FIXTURES_DIR "/pictures/bmp_24.bmp";
    g_TermSettings.m_strWallpaper = "old.bmp";
    m_frame.picture = picture;
    m_frame.pictureLayout = 1;
    m_view->OnCommand(CTermCommands::ID_CHOOSE_BACKGROUND);
    QCOMPARE(m_frame.pictureAskedWith, std::string("old.bmp"));
    QCOMPARE(g_TermSettings.m_nBackgroundMode, kBackgroundTiled);
    QCOMPARE(m_view->Painter().BackgroundMode(), kBackgroundTiled);
    g_TermSettings.LoadAll();
    QCOMPARE(g_TermSettings.m_strWallpaper, picture);
    QCOMPARE(g_TermSettings.m_nBackgroundMode, kBackgroundTiled);

    // Cancel keeps everything.
    m_frame.picture.clear();
    m_view->OnCommand(CTermCommands::ID_CHOOSE_BACKGROUND);
    QCOMPARE(g_TermSettings.m_strWallpaper, picture);
}

void TermviewCommandsTest::printModesAreStoredAndTicked()
{
    m_view->OnCommand(CTermCommands::ID_PRINT_PICTURE_MODE);
    QCOMPARE(m_view->IsCommandChecked(CTermCommands::ID_PRINT_PICTURE_MODE), std::optional<bool>(true));
    QCOMPARE(m_view->IsCommandChecked(CTermCommands::ID_PRINT_TEXT_MODE), std::optional<bool>(false));
    g_TermSettings.LoadAll();
    QCOMPARE(g_TermSettings.m_nPrintMode, kPrintPicture);
    m_view->OnCommand(CTermCommands::ID_PRINT_TEXT_MODE);
    QCOMPARE(m_view->IsCommandChecked(CTermCommands::ID_PRINT_TEXT_MODE), std::optional<bool>(true));
    g_TermSettings.LoadAll();
    QCOMPARE(g_TermSettings.m_nPrintMode, kPrintText);
}

QImage TermviewCommandsTest::Rasterise(const QString& pdf)
{
    const QString prefix = pdf + QStringLiteral("-page");
    zelto::test::ChildProcess pdftoppm({"/usr/bin/pdftoppm", "-r", "72", "-png", "-singlefile", pdf.toStdString(),
                                        prefix.toStdString()});
    [&] { QTRY_VERIFY_WITH_TIMEOUT(!pdftoppm.Running(), kWait); }();
    return QImage(prefix + QStringLiteral(".png"));
}

void TermviewCommandsTest::printsTextAndPictureToPdf()
{
    // Row 1: "AB" underlined, then a Big5 pair; row 3: a web link.
    g_TermSettings.m_bUrlUnderline = 1;
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    m_view->FeedReceived("\x1b[4mAB\x1b[m " + Big5("中") + "\r\n\r\nsee http://a.example/x");
    LinkRegion link;
    link.kind = kLinkWeb;
    link.firstColumn = 5;
    link.row = 3;
    link.length = 20;
    QVERIFY(m_view->AddLink(link));

    struct Printed {
        QImage page;
        int dpi;
    };
    auto print = [&](int mode) -> Printed {
        g_TermSettings.m_nPrintMode = mode;
        const QString pdf = m_dir.filePath(QStringLiteral("print-%1.pdf").arg(mode));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageMargins(QMarginsF(0, 0, 0, 0));
        if (!m_view->Commands().PrintTo(printer))
            return {};
        return {Rasterise(pdf), printer.logicalDpiY()};
    };

    const Printed text = print(kPrintText);
    QVERIFY(!text.page.isNull());
    // 10 points at 72 dpi: cells about 10 pixels tall and 5 wide.
    const int cellHeight = 10 * 72 / 72 * 13 / 10;
    const int cellWidth = 6;
    QVERIFY2(Ink(text.page, QRect(0, 0, 2 * cellWidth, cellHeight)) > 5, "no text where AB is");
    QVERIFY2(Ink(text.page, QRect(3 * cellWidth, 0, 2 * cellWidth + 4, cellHeight)) > 5, "no Big5 character");
    QCOMPARE(Ink(text.page, QRect(0, 4 * cellHeight, 80 * cellWidth, 6 * cellHeight)), 0);
    // The underline: a dark row along the bottom of row 1 under "AB" alone.
    int underlineRow = -1;
    for (int y = 0; y < 2 * cellHeight && underlineRow < 0; ++y)
        if (Ink(text.page, QRect(0, y, 2 * cellWidth - 1, 1)) >= 2 * cellWidth - 2)
            underlineRow = y;
    QVERIFY2(underlineRow > 0, "no underline under AB");
    QCOMPARE(Ink(text.page, QRect(2 * cellWidth + 1, underlineRow, cellWidth - 2, 1)), 0);
    // The link line along the bottom of row 3, from column 5.
    int linkRow = -1;
    for (int y = 2 * cellHeight; y < 5 * cellHeight && linkRow < 0; ++y)
        if (Ink(text.page, QRect(6 * cellWidth, y, 10 * cellWidth, 1)) >= 10 * cellWidth - 2)
            linkRow = y;
    QVERIFY2(linkRow > 0, "no link line");
    QCOMPARE(Ink(text.page, QRect(0, linkRow, 3 * cellWidth, 1)), 0);

    const Printed picture = print(kPrintPicture);
    QVERIFY(!picture.page.isNull());
    // The picture spans the page's width; its inked height keeps the
    // client's aspect.
    const QSize client(m_view->width() - m_view->ScrollBarExtent(), m_view->height());
    const QSize expected = CTermPrint::PictureSize(picture.page.width(), client);
    int bottom = -1;
    for (int y = picture.page.height() - 1; y >= 0 && bottom < 0; --y)
        if (Ink(picture.page, QRect(0, y, picture.page.width(), 1)) > picture.page.width() / 2)
            bottom = y;
    QVERIFY2(qAbs(bottom + 1 - expected.height()) <= 2,
             qPrintable(QStringLiteral("picture ends at %1, expected %2").arg(bottom + 1).arg(expected.height())));
    QVERIFY(Ink(picture.page, QRect(0, 0, picture.page.width(), 2)) > picture.page.width() / 2);
}

void TermviewCommandsTest::printedTextReadsAsOnTheScreen()
{
    // Narrow and wide letters of a proportional face would stand apart.
    m_view->FeedReceived("\x1b[2J\x1b[Hbin lib32 " + Big5("中文") + " mmm iii");
    g_TermSettings.m_nPrintMode = kPrintText;
    const QString pdf = m_dir.filePath(QStringLiteral("words.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    QVERIFY(m_view->Commands().PrintTo(printer));
    const QString text = m_dir.filePath(QStringLiteral("words.txt"));
    zelto::test::ChildProcess pdftotext({"/usr/bin/pdftotext", "-layout", pdf.toStdString(), text.toStdString()});
    QTRY_VERIFY_WITH_TIMEOUT(!pdftotext.Running(), kWait);
    QFile file(text);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString printed = QString::fromUtf8(file.readAll()).trimmed();
    QCOMPARE(printed, QStringLiteral("bin lib32 中文 mmm iii"));
}

QTEST_MAIN(TermviewCommandsTest)
#include "termview_commands_test.moc"

// The terminal view's mouse: link hover and clicks, the launchers, drag and
// double-click selections, copy and paste through the clipboard, against
// the scripted BBS host on loopback where bytes must reach a host.
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>
#include <QtTest>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/big5.h"
#include "platform/ui/posted_message.h"
#include "terminal/term_screen.h"
#include "terminal/term_settings.h"
#include "terminal/ui/term_clipboard.h"
#include "terminal/ui/term_mouse.h"
#include "terminal/ui/termix_view.h"
#include "tests/support/temp_home.h"
#include "tests/terminal/ui/termview_bbs_host.h"

using zelto::test::TermviewBbsHost;

namespace {

constexpr int kWait = 20000;

class RecordingHost : public CTERMIXView::Host {
public:
    void SetTerminalState(CTERMIXView*, int) override {}
    void ShowConnectingTime(int, CTERMIXView*) override {}
    void ShowOnlineTime(int, CTERMIXView*) override {}
    void NotifyMessageCome(QWidget*) override {}
    void OpenLinkAddress(const std::string& address) override { opened.push_back(address); }
    std::vector<std::string> opened;
};

std::string Big5(const char* utf8) { return platform::Utf8ToBig5(utf8); }

std::string ClipboardBytes()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return {};
    const QByteArray bytes = data->data(QString::fromLatin1(kBig5MimeType));
    return std::string(bytes.constData(), size_t(bytes.size()));
}

} // namespace

class TermviewLinksSelectionTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void hoverHighlightsAndAClickOpensAWebTab();
    void launchersGetTheAddressAsOneArgument();
    void dragSelectsAndCopiesTheBytes();
    void etenKanaIsCopiedAsKana();
    void doubleClickSelectsABig5Word();
    void selectionsInScrollbackTakeTheShownRows();
    void copyWithAnAddressBarFocusedCopiesTheBar();
    void pastesAndHotTextReachTheHost();

private:
    std::unique_ptr<CTERMIXView> ShownView(const std::string& bytes);
    QPoint CellCentre(CTERMIXView& view, int column, int row) const;

    std::unique_ptr<zelto::test::TempHome> m_home;
    std::unique_ptr<TermviewBbsHost> m_host;
    RecordingHost m_frame;
};

void TermviewLinksSelectionTest::initTestCase()
{
    m_home = std::make_unique<zelto::test::TempHome>();
    QVERIFY(zelto::test::LoadStoredTermSettings());
    m_host = std::make_unique<TermviewBbsHost>();
    QVERIFY2(m_host->Ready(), "the scripted BBS host did not start");
    CTERMIXView::SetHost(&m_frame);
}

void TermviewLinksSelectionTest::init()
{
    m_frame.opened.clear();
    CTermSettings& s = g_TermSettings;
    s.m_nTermWidth = 40;
    s.m_nTermHeight = 10;
    s.m_bUrlDetect = 1;
    s.m_bUrlUnderline = 1;
    s.m_bUrlSelection = 1;
    s.m_bUrlHighlight = 1;
    s.m_bSelectAutoCopy = 1;
    s.m_bCopyDeselect = 0;
    s.m_bCopyPasteDbcsDetect = 1;
    s.m_nTextSelectMode = kSelectStream;
    s.m_bHyperBbs = 0;
    s.m_nRetryCount = 0;
    s.m_bConnectionFailedMessage = 0;
    QGuiApplication::clipboard()->clear();
}

std::unique_ptr<CTERMIXView> TermviewLinksSelectionTest::ShownView(const std::string& bytes)
{
    auto view = std::make_unique<CTERMIXView>();
    view->resize(800, 400);
    view->show();
    view->FeedReceived(bytes);
    return view;
}

QPoint TermviewLinksSelectionTest::CellCentre(CTERMIXView& view, int column, int row) const
{
    const CTermPainter& painter = view.Painter();
    return painter.GridOffset() + QPoint((column - 1) * painter.CellWidth() + painter.CellWidth() / 2,
                                         (row - 1) * painter.CellHeight() + painter.CellHeight() / 2);
}

void TermviewLinksSelectionTest::hoverHighlightsAndAClickOpensAWebTab()
{
    auto view = ShownView("see http://127.0.0.1:8/a.html now");
    QCOMPARE(view->LinkCount(), 1);
    QCOMPARE(view->LinkAt(0).text, std::string("http://127.0.0.1:8/a.html"));
    const uint8_t before = view->Screen().Cell(6, 1).fg;

    QTest::mouseMove(view.get(), CellCentre(*view, 8, 1));
    QCOMPARE(view->Mouse().CursorKind(), kCursorHand);
    QCOMPARE(view->Mouse().HoveredLink(), 0);
    QCOMPARE(view->Screen().Cell(6, 1).fg, uint8_t(8));
    QCOMPARE(view->cursor().shape(), Qt::PointingHandCursor);

    // Off the link: its colours come back.
    QTest::mouseMove(view.get(), CellCentre(*view, 35, 1));
    QCOMPARE(view->Mouse().HoveredLink(), -1);
    QCOMPARE(view->Screen().Cell(6, 1).fg, before);

    QTest::mouseMove(view.get(), CellCentre(*view, 8, 1));
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, CellCentre(*view, 8, 1));
    QCOMPARE(m_frame.opened, std::vector<std::string>{"http://127.0.0.1:8/a.html"});

    // A drag that ends on the link selects and opens nothing.
    QTest::mouseMove(view.get(), CellCentre(*view, 1, 1));
    QTest::mousePress(view.get(), Qt::LeftButton, {}, CellCentre(*view, 1, 1));
    QTest::mouseMove(view.get(), CellCentre(*view, 9, 1));
    QTest::mouseRelease(view.get(), Qt::LeftButton, {}, CellCentre(*view, 9, 1));
    QCOMPARE(m_frame.opened.size(), size_t(1));
    QCOMPARE(view->Mouse().SelectionText(), std::string("see http:"));
}

void TermviewLinksSelectionTest::launchersGetTheAddressAsOneArgument()
{
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/launch with blank XXXXXX"));
    const std::string folder = dir.path().toStdString();
    const std::string script = folder + "/record.sh";
    {
        std::ofstream out(script);
        out << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > \"$0.$$.tmp\"\nmv \"$0.$$.tmp\" \"$0.out\"\n";
    }
    QVERIFY(QFile::setPermissions(QString::fromStdString(script), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const QString recorded = QString::fromStdString(script + ".out");
    auto read = [&] {
        QFile file(recorded);
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    };

    const struct {
        const char* what;
        std::string launcher;
        std::string row;
        std::string argv;
    } cases[] = {
        {"ftp, %1 inside a word", "\"" + script + "\" --open=%1 -x", "ftp://h.tw/a;b&c=1",
         "[--open=ftp://h.tw/a;b&c=1]\n[-x]\n"},
        {"e-mail, appended", "\"" + script + "\" -compose", "mail me@h.tw;rm", "[-compose]\n[mailto:me@h.tw;rm]\n"},
    };
    for (const auto& c : cases) {
        QFile::remove(recorded);
        g_TermSettings.m_strFtpLauncher = c.launcher;
        g_TermSettings.m_strEmailLauncher = c.launcher;
        auto view = ShownView(c.row);
        QCOMPARE(view->LinkCount(), 1);
        const LinkRegion& link = view->LinkAt(0);
        const QPoint at = CellCentre(*view, link.firstColumn + 1, 1);
        QTest::mouseMove(view.get(), at);
        QTest::mouseClick(view.get(), Qt::LeftButton, {}, at);
        QTRY_COMPARE_WITH_TIMEOUT(read(), c.argv, kWait);
    }
    QVERIFY(m_frame.opened.empty());
}

void TermviewLinksSelectionTest::etenKanaIsCopiedAsKana()
{
    const std::string kana = "\xC6\xE7\xC7\x7B";  // ぁァ
    auto view = ShownView(kana + " x");
    QTest::mousePress(view.get(), Qt::LeftButton, {}, CellCentre(*view, 1, 1));
    QTest::mouseMove(view.get(), CellCentre(*view, 4, 1));
    QTest::mouseRelease(view.get(), Qt::LeftButton, {}, CellCentre(*view, 4, 1));
    QCOMPARE(ClipboardBytes(), kana);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromUtf8("ぁァ"));
    QCOMPARE(QGuiApplication::clipboard()->text().at(0).unicode(), ushort(0x3041));
}

void TermviewLinksSelectionTest::dragSelectsAndCopiesTheBytes()
{
    const std::string chinese = Big5("中文");
    auto view = ShownView("one two\r\n\x1b[31m" + chinese + "\x1b[m three");
    QTest::mousePress(view.get(), Qt::LeftButton, {}, CellCentre(*view, 5, 1));
    QTest::mouseMove(view.get(), CellCentre(*view, 3, 2));
    QVERIFY(view->Mouse().HasSelection());
    QCOMPARE(view->SelectionRects().size(), 2);
    QTest::mouseRelease(view.get(), Qt::LeftButton, {}, CellCentre(*view, 3, 2));
    // The end falls on the lead of 文: the whole character is taken.
    const std::string text = "two\r\n" + chinese + "\r\n";
    QCOMPARE(view->Mouse().SelectionText(), text);
    QCOMPARE(ClipboardBytes(), text);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromUtf8("two\r\n中文\r\n"));

    // The ANSI copy puts the colours in and keeps the selection shown.
    QVERIFY(view->IsCommandEnabled(ID_ANSI_COPY));
    QVERIFY(view->OnCommand(ID_ANSI_COPY));
    // Rows are copied whole, blanks and all.
    QCOMPARE(ClipboardBytes(), "two" + std::string(33, ' ') + "\r\n\x1b[31m" + chinese + "\x1b[m");
    QVERIFY(view->Mouse().HasSelection());

    // "CopyDeselect" takes the selection away on a copy; a click clears it too.
    g_TermSettings.m_bCopyDeselect = 1;
    view->OnCommand(ID_EDIT_COPY);
    QVERIFY(!view->Mouse().HasSelection());
    QVERIFY(!view->IsCommandEnabled(ID_ANSI_COPY));
}

void TermviewLinksSelectionTest::doubleClickSelectsABig5Word()
{
    auto view = ShownView(Big5("看「中文」吧"));
    QTest::mouseDClick(view.get(), Qt::LeftButton, {}, CellCentre(*view, 6, 1));
    QCOMPARE(view->Mouse().SelectionText(), Big5("中文"));
    QCOMPARE(ClipboardBytes(), Big5("中文"));
    QCOMPARE(view->SelectionRects(), QVector<QRect>{QRect(4 * view->Painter().CellWidth(), 0,
                                                          4 * view->Painter().CellWidth(),
                                                          view->Painter().CellHeight())});
}

void TermviewLinksSelectionTest::selectionsInScrollbackTakeTheShownRows()
{
    g_TermSettings.m_nHistoryLineLimit = 50;
    auto view = ShownView({});
    view->ApplySettings();
    std::string lines = "line1";
    for (int n = 2; n <= 30; ++n)
        lines += "\r\nline" + std::to_string(n);
    view->FeedReceived(lines);
    // Ten rows: the top row shows line 21; scrolled back to the oldest
    // history line, line 1.
    QCOMPARE(std::string(reinterpret_cast<const char*>(view->Screen().TextRow(1)) + 1, 6), std::string("line21"));
    view->Painter().ShowScrollback(1);
    QVERIFY(view->Painter().InScrollback());
    QTest::mouseDClick(view.get(), Qt::LeftButton, {}, CellCentre(*view, 2, 1));
    QCOMPARE(view->Mouse().SelectionText(), std::string("line1"));
    QCOMPARE(ClipboardBytes(), std::string("line1"));
}

void TermviewLinksSelectionTest::copyWithAnAddressBarFocusedCopiesTheBar()
{
    QWidget frame;
    auto* bar = new QComboBox(&frame);
    bar->setEditable(true);
    bar->setEditText(QStringLiteral("bbs://bar.example"));
    auto* view = new CTERMIXView(&frame);
    view->setGeometry(0, 40, 800, 400);
    frame.resize(800, 440);
    frame.show();
    view->FeedReceived(std::string("terminal text"));
    QTest::mouseDClick(view, Qt::LeftButton, {}, CellCentre(*view, 2, 1));
    QCOMPARE(ClipboardBytes(), std::string("terminal"));

    frame.activateWindow();
    bar->setFocus();
    QTRY_VERIFY(bar->lineEdit()->hasFocus());
    bar->lineEdit()->selectAll();
    QVERIFY(bar->lineEdit()->hasSelectedText());
    QVERIFY(view->IsCommandEnabled(ID_EDIT_COPY));
    view->OnCommand(ID_EDIT_COPY);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("bbs://bar.example"));
}

void TermviewLinksSelectionTest::pastesAndHotTextReachTheHost()
{
    g_TermSettings.m_bHyperBbs = 1;
    // The size the host's expected negotiation reply is for.
    g_TermSettings.m_nTermWidth = 80;
    g_TermSettings.m_nTermHeight = 24;
    const int connection = m_host->Connections() + 1;
    auto view = std::make_unique<CTERMIXView>();
    view->resize(800, 400);
    view->show();
    view->ConnectTo("127.0.0.1", m_host->Port());
    QTRY_COMPARE_WITH_TIMEOUT(view->GetState(), int(CTERMIXView::Connected), kWait);
    const std::string greeting = zelto::test::ExpectedNegotiationReply();
    QTRY_COMPARE_WITH_TIMEOUT(m_host->Received(connection), greeting, kWait);
    QVERIFY(!view->IsCommandEnabled(ID_COPY_AND_PASTE));

    // Plain paste: our own bytes, ESC and BEL left out.
    QVERIFY(PutClipboardBytes("say \x1b[1mhi\x07\r\n") == ClipboardError::None);
    QVERIFY(view->IsCommandEnabled(ID_EDIT_PASTE));
    view->OnCommand(ID_EDIT_PASTE);
    std::string expected = greeting + "say [1mhi\r\n";
    QTRY_COMPARE_WITH_TIMEOUT(m_host->Received(connection), expected, kWait);

    // Another program's text: LF becomes CR LF.
    QGuiApplication::clipboard()->setText(QStringLiteral("a\nb"));
    view->OnCommand(ID_EDIT_PASTE);
    expected += "a\r\nb";
    QTRY_COMPARE_WITH_TIMEOUT(m_host->Received(connection), expected, kWait);

    // The frame's hand-over of the art editor's text: ANSI paste, posted.
    QVERIFY(PutClipboardBytes("\x1b[1mX") == ClipboardError::None);
    platform::PostMessage(view.get(), WM_COMMAND, ID_ANSI_PASTE, 0);
    expected += "\x03\x08" "1mX";
    QTRY_COMPARE_WITH_TIMEOUT(m_host->Received(connection), expected, kWait);

    // Hot text is sent once, then spent.
    view->FeedReceived(std::string("\x1b[5;1H\x1b[200;665;666mgo\x1b[201m"));
    QCOMPARE(view->LinkCount(), 1);
    QCOMPARE(view->LinkAt(0).kind, kLinkHotText);
    const QPoint at = CellCentre(*view, 1, 5);
    QTest::mouseMove(view.get(), at);
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, at);
    QCOMPARE(view->LinkAt(0).kind, kLinkSpentHotText);
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, at);
    expected += "AB";
    QTRY_COMPARE_WITH_TIMEOUT(m_host->Received(connection), expected, kWait);
    QTest::qWait(0);
    QCOMPARE(m_host->Received(connection), expected);
}

QTEST_MAIN(TermviewLinksSelectionTest)
#include "termview_links_selection_test.moc"

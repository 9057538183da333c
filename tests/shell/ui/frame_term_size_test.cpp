// The terminal's size and place on the real frame: a new size from the
// settings dialog keeps the page the user was reading, the host hears it and
// the frame stays inside its screen; a move shows the desktop behind the
// window's new place through a transparent background.
#include "shell/address_queue.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <functional>
#include <memory>

#include "platform/big5.h"
#include "settings/ui/bitmap_tree_ctrl.h"
#include "settings/ui/setup_dlg.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/zelto_app.h"
#include "terminal/term_screen.h"
#include "terminal/term_settings.h"
#include "terminal/ui/term_commands.h"
#include "terminal/ui/term_draw_surfaces.h"
#include "terminal/ui/term_painter.h"
#include "terminal/ui/termix_view.h"
#include "tests/shell/ui/frame_fixture.h"
#include "tests/support/temp_home.h"
#include "tests/terminal/ui/termview_bbs_host.h"

namespace {

constexpr int kWait = 20000;

QString RowText(CTermScreen& screen, int row)
{
    const auto* text = reinterpret_cast<const char*>(screen.TextRow(row) + 1);
    return QString::fromStdString(platform::Big5ToUtf8(std::string(text, size_t(screen.Columns())))).trimmed();
}

std::string NawsOf(int columns, int rows)
{
    std::string bytes;
    for (int b : {255, 250, 31, columns >> 8, columns & 0xFF, rows >> 8, rows & 0xFF, 255, 240})
        bytes.push_back(static_cast<char>(b));
    return bytes;
}

} // namespace

class FrameTermSizeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void newRowsKeepTheScreenAndTheFrameOnScreen();
    void moveRepaintsATransparentBackground();

private:
    // Opens the settings dialog with Alt+O, lets edit change its pages, then
    // presses 確定.
    bool RunSettings(const std::function<void(CSetupDlg&)>& edit);
    std::string Sent() const;

    std::unique_ptr<zelto::test::TempHome> m_home;
    std::unique_ptr<CZELTOApp> m_app;
    std::unique_ptr<zelto::test::TermviewBbsHost> m_host;
    std::unique_ptr<CMainFrame> m_frame;
};

void FrameTermSizeTest::initTestCase()
{
    m_home = std::make_unique<zelto::test::TempHome>();
    m_app = std::make_unique<CZELTOApp>();
    QVERIFY(m_app->FindFolders());
    m_host = std::make_unique<zelto::test::TermviewBbsHost>();
    QVERIFY2(m_host->Ready(), "the scripted BBS host did not start");
}

void FrameTermSizeTest::cleanup()
{
    m_frame.reset();
}

bool FrameTermSizeTest::RunSettings(const std::function<void(CSetupDlg&)>& edit)
{
    bool edited = false;
    auto* poll = new QTimer(m_frame.get());
    connect(poll, &QTimer::timeout, poll, [&, poll] {
        auto* dialog = qobject_cast<CSetupDlg*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll->stop();
        edit(*dialog);
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->text() == QString::fromUtf8("確定"))
                QTest::mouseClick(button, Qt::LeftButton);
        edited = true;
    });
    poll->start(5);
    // The frame's keys work while it is the active window.
    m_frame->activateWindow();
    if (!QTest::qWaitForWindowActive(m_frame.get()))
        return false;
    QTest::keyClick(m_frame.get(), Qt::Key_O, Qt::AltModifier);
    delete poll;
    return edited;
}

std::string FrameTermSizeTest::Sent() const
{
    return m_host->Received(1).substr(zelto::test::ExpectedNegotiationReply().size());
}

void FrameTermSizeTest::newRowsKeepTheScreenAndTheFrameOnScreen()
{
    m_frame = zelto::test::ShowFrame(m_app->Profile());
    QVERIFY(m_frame);
    const QRect room = m_frame->screen()->availableGeometry();
    // A frame that fits its screen with 24 rows, as the user had it.
    m_frame->resize(room.width() - 40, room.height() * 3 / 4);
    m_frame->move(room.topLeft());
    QTRY_VERIFY(room.contains(m_frame->frameGeometry()));
    m_frame->OpenAddress(true, "bbs://127.0.0.1:" + std::to_string(m_host->Port()), true);
    auto* view = qobject_cast<CTERMIXView*>(m_frame->m_pActiveView);
    QVERIFY(view);
    CTermScreen& screen = view->Screen();
    QTRY_VERIFY_WITH_TIMEOUT(view->IsConnected() && RowText(screen, 24).contains(QStringLiteral("status")), kWait);
    QTRY_COMPARE_WITH_TIMEOUT(m_host->Received(1).size(), zelto::test::ExpectedNegotiationReply().size(), kWait);

    // 確定 with nothing changed leaves the screen and its history as they were.
    view->FeedReceived(std::string("\x1b[24;1H") + "\r\nscrolled into the history\r\n");
    const int historyRow = view->History().CursorRow();
    QVERIFY(historyRow > 1);
    QVERIFY(RunSettings([](CSetupDlg&) {}));
    QCOMPARE(screen.Rows(), 24);
    QCOMPARE(view->History().CursorRow(), historyRow);
    QCOMPARE(RowText(screen, 22), QStringLiteral("狀態列 status"));
    QCOMPARE(RowText(screen, 23), QStringLiteral("scrolled into the history"));
    QCOMPARE(Sent(), std::string());

    // 30 rows: the cells stay where they were, the host is told, and the
    // frame is still inside the screen.
    QVERIFY(RunSettings([](CSetupDlg& dialog) {
        const QString label = CSetupDlg::PageLabel(CSetupDlg::kTerminal);
        const QList<QTreeWidgetItem*> items = dialog.Tree()->findItems(label, Qt::MatchExactly | Qt::MatchRecursive);
        QVERIFY(!items.isEmpty());
        dialog.Tree()->setCurrentItem(items.front());
        auto* rows = dialog.findChild<QLineEdit*>(QStringLiteral("1141"));
        QVERIFY(rows && rows->isVisible());
        rows->setText(QStringLiteral("30"));
    }));
    QCOMPARE(screen.Rows(), 30);
    QCOMPARE(RowText(screen, 22), QStringLiteral("狀態列 status"));
    QCOMPARE(RowText(screen, 23), QStringLiteral("scrolled into the history"));
    QCOMPARE(RowText(screen, 30), QString());
    QTRY_COMPARE_WITH_TIMEOUT(Sent(), NawsOf(80, 30), kWait);
    QVERIFY2(room.contains(m_frame->frameGeometry()),
             qPrintable(QStringLiteral("frame %1,%2 %3x%4 outside %5x%6")
                            .arg(m_frame->frameGeometry().x()).arg(m_frame->frameGeometry().y())
                            .arg(m_frame->frameGeometry().width()).arg(m_frame->frameGeometry().height())
                            .arg(room.width()).arg(room.height())));
    // The whole grid is inside the view.
    QVERIFY(view->Painter().GridOffset().y() + 30 * view->CellHeight() <= view->height());
    QVERIFY(view->Painter().GridOffset().x() + 80 * view->CellWidth() <= view->width());
}

void FrameTermSizeTest::moveRepaintsATransparentBackground()
{
    m_frame = zelto::test::ShowFrame(m_app->Profile());
    QVERIFY(m_frame);
    const QRect room = m_frame->screen()->availableGeometry();
    m_frame->resize(room.width() / 2, room.height() / 2);
    m_frame->move(room.topLeft());
    m_frame->OpenAddress(true, "bbs://127.0.0.1:" + std::to_string(m_host->Port()), true);
    auto* view = qobject_cast<CTERMIXView*>(m_frame->m_pActiveView);
    QVERIFY(view);
    QTRY_VERIFY_WITH_TIMEOUT(view->IsConnected() && RowText(view->Screen(), 24).contains(QStringLiteral("status")),
                             kWait);
    QVERIFY(view->OnCommand(CTermCommands::ID_BACKGROUND_DESKTOP));
    QCOMPARE(g_TermSettings.m_nBackgroundMode, kBackgroundDesktop);
    // A desktop whose every pixel tells where it is.
    QImage desktop(room.size(), QImage::Format_RGB32);
    for (int y = 0; y < desktop.height(); ++y)
        for (int x = 0; x < desktop.width(); ++x)
            desktop.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256) * 16 + y / 256));
    g_TermSurfaces.dimmedDesktop = desktop;

    // A blank cell in the middle of the screen shows what lies behind it.
    const QPoint cell = view->Painter().GridOffset() + QPoint(40 * view->CellWidth(), 12 * view->CellHeight());
    const auto behind = [&] {
        const QPoint onScreen = view->mapToGlobal(cell) - view->screen()->geometry().topLeft();
        return desktop.pixel(onScreen) == (g_TermSurfaces.backBuffer.pixel(cell) | 0xFF000000u);
    };
    m_frame->move(room.topLeft() + QPoint(37, 23));
    QTRY_VERIFY_WITH_TIMEOUT(behind(), kWait);
    m_frame->move(room.topLeft() + QPoint(101, 59));
    QTRY_VERIFY_WITH_TIMEOUT(behind(), kWait);
    view->OnCommand(CTermCommands::ID_BACKGROUND_NONE);
}

QTEST_MAIN(FrameTermSizeTest)
#include "frame_term_size_test.moc"

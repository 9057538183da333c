// The frame's command table against the real frame, its private messages
// and its close.
#include "shell/address_queue.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QStatusBar>
#include <QTcpServer>
#include <QTimer>
#include <QTcpSocket>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/big5.h"
#include "platform/profile.h"
#include "platform/registry.h"
#include "platform/ui/posted_message.h"
#include "resources/string_table.h"
#include "shell/tab_rules.h"
#include "shell/ui/address_combo.h"
#include "tests/shell/ui/html_view_of.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/web/my_html_view.h"
#include "shell/ui/quick_connect_dlg.h"
#include "shell/ui/search_dlg.h"
#include "shell/ui/vu_tab_view.h"
#include "shell/ui/zelto_app.h"
#include "shell/ui/zelto_doc.h"
#include "shell/ui/ze_tab_view.h"
#include "shell/window_placement.h"
#include "terminal/term_color_profile.h"
#include "terminal/term_settings.h"
#include "terminal/ui/term_painter.h"
#include "terminal/ui/termix_view.h"
#include "tests/support/registry_peek.h"
#include "tests/support/scripted_message_box.h"
#include "tests/support/temp_home.h"

using platform::MessageBoxResult;

namespace {

// Records the posted messages a widget receives.
class PostedRecorder : public QObject {
public:
    explicit PostedRecorder(QObject* target) { target->installEventFilter(this); }
    std::vector<std::pair<uint32_t, uintptr_t>> messages;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (const auto* posted = platform::PostedMessage::From(event))
            messages.emplace_back(posted->Message(), posted->WParam());
        return false;
    }
};

} // namespace

class FrameCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyMenuItemFollowsTheTable();
    void searchKeyTwiceReturnsToTheAddress();
    void windowSizesFollowTheScreenAndFullScreen();
    void sortTogglesPostOnlyOnAChange();
    void companionsStartFromTheInstallFolder_data();
    void companionsStartFromTheInstallFolder();
    void favoritesBurstReloadsOnce();
    void newVersionText_data();
    void newVersionText();
    void ansiPasteReachesOnlyAConnectedTerminal();
    void closeAsksOnlyForABusyTerminal_data();
    void closeAsksOnlyForABusyTerminal();
    void closeInFullScreenSavesTheNormalPlacement();
    void disconnectCommandReachesTheTerminal();
    void helpOpensInAWebTab();
    void presetsPutTheCaretAfterTheScheme_data();
    void presetsPutTheCaretAfterTheScheme();
    void wallpaperModeAsksUntilToldNot();
    void textSizeIsKeptByEachPage();
    void closeReportsAnUnwritableProfileOnce();
    void termFontReachesTheRegistryAndEveryTerminal();
    void quickConnectOpensItsAddress();
    void tabManagerSwitchKeepsItsWidth();

private:
    CTERMIXView* ConnectedTerminal();

    std::unique_ptr<zelto::test::TempHome> m_home;
    std::unique_ptr<CZELTOApp> m_app;
    std::unique_ptr<CMainFrame> m_frame;
    std::unique_ptr<QTcpServer> m_host;
};

void FrameCommandsTest::initTestCase()
{
    m_home = std::make_unique<zelto::test::TempHome>();
    m_app = std::make_unique<CZELTOApp>();
    QVERIFY(m_app->FindFolders());
}

void FrameCommandsTest::init()
{
    m_frame = std::make_unique<CMainFrame>(m_app->Profile());
    m_frame->m_pTabView->SetImageList({CMainFrame::TabImage(0), CMainFrame::TabImage(1), CMainFrame::TabImage(2),
                                       CMainFrame::TabImage(3)});
    m_frame->CloseSplash();
    m_frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
}

void FrameCommandsTest::cleanup()
{
    m_frame.reset();
    m_host.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    while (PopAddressRequest()) {
    }
}

CTERMIXView* FrameCommandsTest::ConnectedTerminal()
{
    m_host = std::make_unique<QTcpServer>();
    if (!m_host->listen(QHostAddress::LocalHost, 0))
        return nullptr;
    m_frame->OpenAddress(true, "bbs://127.0.0.1:" + std::to_string(m_host->serverPort()), true);
    auto* term = qobject_cast<CTERMIXView*>(m_frame->m_pActiveView);
    if (!term || !QTest::qWaitFor([&] { return term->GetState() == kTermConnected; }, 20000))
        return nullptr;
    return term;
}

void FrameCommandsTest::everyMenuItemFollowsTheTable()
{
    m_frame->OpenWebAddress(false, true, "about:blank", true, false);
    m_frame->OpenAddress(true, "bbs://127.0.0.1:1", false);
    for (QAction* action : m_frame->findChildren<QAction*>()) {
        bool numbered = false;
        const int id = action->data().toInt(&numbered);
        if (!numbered || id == 0)
            continue;
        const CZELTODoc::Command* command = CZELTODoc::Find(id);
        QVERIFY2(command, qPrintable(QStringLiteral("command %1 has no route").arg(id)));
        QCOMPARE(action->isEnabled(), m_frame->Document().IsEnabled(id));
        if (command->enable == CZELTODoc::Enable::Later) {
            QVERIFY2(command->later && *command->later, qPrintable(QString::number(id)));
            QVERIFY(!action->isEnabled());
        }
        const std::optional<bool> checked = m_frame->Document().IsChecked(id);
        QCOMPARE(action->isCheckable(), checked.has_value());
        if (checked)
            QCOMPARE(action->isChecked(), *checked);
    }
    // With a terminal in front the web commands are off, and back with a page.
    QVERIFY(!m_frame->Document().IsEnabled(32781));
    QVERIFY(m_frame->Document().IsEnabled(32836));
    QVERIFY(!m_frame->Document().IsEnabled(32835));
    m_frame->SelectTab(0);
    QVERIFY(m_frame->Document().IsEnabled(32781));
    QVERIFY(m_frame->CommandAction(32781)->isEnabled());
    QVERIFY(!m_frame->Document().IsEnabled(32836));
}

void FrameCommandsTest::searchKeyTwiceReturnsToTheAddress()
{
    m_frame->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_frame.get()));
    m_frame->LockAddressEdits(true);
    QTest::keyClick(m_frame.get(), Qt::Key_S, Qt::AltModifier);
    QCOMPARE(m_frame->m_nInputMode, 1);
    QVERIFY(*m_frame->Document().IsChecked(5448));
    // The search bar lies over the address box and takes the keyboard.
    QVERIFY(m_frame->SearchBar()->isVisible());
    QCOMPARE(m_frame->SearchBar()->geometry(), m_frame->AddressBar()->geometry());
    QVERIFY(m_frame->SearchBar()->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(m_frame.get(), Qt::Key_S, Qt::AltModifier);
    QCOMPARE(m_frame->m_nInputMode, 0);
    QVERIFY(!m_frame->SearchBar()->isVisible());
    QVERIFY(!m_frame->AddressBar()->IsLocked());
    QVERIFY(m_frame->AddressBar()->EditHasFocus());
}

void FrameCommandsTest::windowSizesFollowTheScreenAndFullScreen()
{
    const int screen = m_frame->ScreenWidth();
    QVERIFY(screen > 0);
    const int sizes[] = {32929, 32930, 32931, 32932, 32935, 32934};
    for (int id : sizes)
        QCOMPARE(m_frame->Document().IsEnabled(id), CMainFrame::WindowSizeFor(id).width() <= screen);
    m_frame->OnCommand(32929);
    QTRY_COMPARE(m_frame->size(), QSize(640, 480));

    m_frame->OnCommand(32845);
    QVERIFY(m_frame->m_bFullScreen);
    for (int id : sizes)
        QVERIFY(!m_frame->Document().IsEnabled(id));
    m_frame->OnCommand(32845);
}

void FrameCommandsTest::sortTogglesPostOnlyOnAChange()
{
    int reloads = 0;
    m_frame->SetFavoritesReloader([&] { ++reloads; });
    m_frame->m_bFavoriteSort = 1;
    m_frame->OnCommand(32963);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(reloads, 0);
    m_frame->OnCommand(32964);
    QCOMPARE(m_frame->m_bFavoriteSort, 0);
    QTRY_COMPARE(reloads, 1);
    QVERIFY(*m_frame->Document().IsChecked(32964));
    QVERIFY(!*m_frame->Document().IsChecked(32963));
}

void FrameCommandsTest::companionsStartFromTheInstallFolder_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("missing");
    QTest::newRow("art editor") << 32970 << QStringLiteral("inkboard")
                                << QString::fromStdString(LoadResourceString(5447));
    QTest::newRow("site manager") << 33027 << QStringLiteral("hostfolio")
                                  << QStringLiteral("您尚未安裝ZE任意門,若要執行本程式,請重新安裝Zelto");
}

void FrameCommandsTest::companionsStartFromTheInstallFolder()
{
    QFETCH(int, id);
    QFETCH(QString, program);
    QFETCH(QString, missing);
    const std::filesystem::path install = m_home->Root() / "install";
    std::filesystem::create_directories(install);
    const std::string path = install.string() + "/";
    platform::HKEY key = nullptr;
    QCOMPARE(platform::RegCreateKeyEx(platform::HKEY_LOCAL_MACHINE, "Software\\Zelto", &key), platform::ERROR_SUCCESS);
    platform::RegSetValueEx(key, "Path", platform::REG_SZ, reinterpret_cast<const uint8_t*>(path.c_str()),
                            uint32_t(path.size() + 1));
    platform::RegCloseKey(key);

    {
        // Not installed: the user is told.
        zelto::test::ScriptedMessageBox boxes;
        boxes.Answer(MessageBoxResult::Ok);
        m_frame->OnCommand(id);
        QCOMPARE(boxes.Asked().size(), size_t(1));
        QCOMPARE(boxes.Asked()[0].text, platform::Utf8ToBig5(missing.toStdString()));
    }
    // Installed: it starts from there, by its absolute path.
    const std::filesystem::path started = m_home->Root() / (program.toStdString() + ".started");
    const std::filesystem::path binary = install / program.toStdString();
    std::ofstream(binary) << "#!/bin/sh\necho \"$0\" > " << started.string() << ".tmp && mv " << started.string()
                          << ".tmp " << started.string() << "\n";
    std::filesystem::permissions(binary, std::filesystem::perms::owner_all);
    zelto::test::ScriptedMessageBox none;
    m_frame->OnCommand(id);
    QTRY_VERIFY(std::filesystem::exists(started));
    std::ifstream in(started);
    std::string ran;
    std::getline(in, ran);
    QCOMPARE(ran, binary.string());
    QVERIFY(none.Asked().empty());
}

void FrameCommandsTest::favoritesBurstReloadsOnce()
{
    int reloads = 0;
    m_frame->SetFavoritesReloader([&] { ++reloads; });
    for (int i = 0; i < 20; ++i)
        platform::PostMessage(m_frame.get(), WM_ZE_FAVORITES_CHANGED);
    QTRY_COMPARE(reloads, 1);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(reloads, 1);
    // A later change reloads again.
    platform::PostMessage(m_frame.get(), WM_ZE_FAVORITES_CHANGED);
    QTRY_COMPARE(reloads, 2);
}

void FrameCommandsTest::newVersionText_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    QTest::newRow("21402") << 21402 << QStringLiteral("目前有新版Zelto V2.1.402可供下載");
    QTest::newRow("21951 is cut, not rounded") << 21951 << QStringLiteral("目前有新版Zelto V2.1.951可供下載");
}

void FrameCommandsTest::newVersionText()
{
    QFETCH(int, number);
    QFETCH(QString, text);
    zelto::test::ScriptedMessageBox boxes;
    boxes.Answer(MessageBoxResult::Ok);
    m_frame->WindowProc(WM_ZE_NEW_VERSION, uintptr_t(number), 0);
    const auto asked = boxes.Asked();
    QCOMPARE(asked.size(), size_t(1));
    QCOMPARE(QString::fromStdString(platform::Big5ToUtf8(asked[0].text)), text);
}

void FrameCommandsTest::ansiPasteReachesOnlyAConnectedTerminal()
{
    auto* web = HtmlViewOf(m_frame->OpenWebAddress(false, true, "about:blank", true, false));
    PostedRecorder webMessages(web);
    m_frame->WindowProc(WM_ZE_PASTE_ANSI, 0, 0);
    m_frame->OpenAddress(true, "bbs://127.0.0.1:1", false);
    auto* idle = qobject_cast<CTERMIXView*>(m_frame->m_pActiveView);
    QVERIFY(idle);
    PostedRecorder idleMessages(idle);
    m_frame->WindowProc(WM_ZE_PASTE_ANSI, 0, 0);
    QCoreApplication::sendPostedEvents();
    QVERIFY(webMessages.messages.empty());
    QVERIFY(idleMessages.messages.empty());

    CTERMIXView* connected = ConnectedTerminal();
    QVERIFY(connected);
    PostedRecorder messages(connected);
    m_frame->WindowProc(WM_ZE_PASTE_ANSI, 0, 0);
    QTRY_VERIFY(std::find(messages.messages.begin(), messages.messages.end(),
                          std::pair<uint32_t, uintptr_t>(WM_COMMAND, uintptr_t(kCommandPasteAnsi)))
                != messages.messages.end());
}

void FrameCommandsTest::closeAsksOnlyForABusyTerminal_data()
{
    QTest::addColumn<int>("confirm");
    QTest::addColumn<bool>("asked");
    QTest::newRow("confirm on") << 1 << true;
    QTest::newRow("confirm off") << 0 << false;
}

void FrameCommandsTest::closeAsksOnlyForABusyTerminal()
{
    QFETCH(int, confirm);
    QFETCH(bool, asked);
    QVERIFY(ConnectedTerminal());
    m_frame->m_bConfirmDelView = confirm;
    zelto::test::ScriptedMessageBox boxes;
    if (asked) {
        boxes.Answer(MessageBoxResult::No);
        QVERIFY(!m_frame->close());
        QVERIFY(m_frame->isVisible());
        boxes.Answer(MessageBoxResult::Yes);
    }
    QVERIFY(m_frame->close());
    const auto questions = boxes.Asked();
    QCOMPARE(questions.size(), asked ? size_t(2) : size_t(0));
    for (const auto& question : questions)
        QCOMPARE(question.text, platform::Utf8ToBig5(LoadResourceString(4007)));
}

void FrameCommandsTest::closeInFullScreenSavesTheNormalPlacement()
{
    const QRect normal(50, 60, 700, 500);
    m_frame->setGeometry(normal);
    QTRY_COMPARE(m_frame->geometry(), normal);
    m_frame->EnterFullScreen();
    QVERIFY(m_frame->close());
    QCOMPARE(m_frame->m_bFullScreen, 1);
    const auto stored = WindowPlacement::Parse(m_app->Profile().GetProfileString("Settings", "WindowPos"));
    QVERIFY(stored);
    QCOMPARE(QRect(QPoint(stored->left, stored->top), QPoint(stored->right - 1, stored->bottom - 1)), normal);
    QCOMPARE(stored->flags, 0u);
}

void FrameCommandsTest::disconnectCommandReachesTheTerminal()
{
    CTERMIXView* term = ConnectedTerminal();
    QVERIFY(term);
    m_frame->UpdateCommandUi();
    QVERIFY(m_frame->CommandAction(32773)->isEnabled());
    g_TermSettings.m_bDisconnectCloseWindow = 0;
    m_frame->OnCommand(32773);
    QTRY_COMPARE(term->GetState(), int(kTermIdle));
    QVERIFY(!m_frame->CommandAction(32773)->isEnabled());
}

void FrameCommandsTest::helpOpensInAWebTab()
{
    for (const auto& [id, file] : {std::pair{32912, "index.html"}, std::pair{32924, "Hotkey.html"}}) {
        const int before = m_frame->m_pTabView->GetViewCount();
        m_frame->OnCommand(id);
        QCOMPARE(m_frame->m_pTabView->GetViewCount(), before + 1);
        auto* page = qobject_cast<CMyHtmlView*>(m_frame->m_pActiveView);
        QVERIFY(page);
        QCOMPARE(page->Url(), "file://" + g_strProgramFolder + "ZeltoHelp/" + file);
    }
    // The program folder of the programs holds the pages.
    for (const char* file : {"index.html", "Hotkey.html", "aboutzelto.html"})
        QVERIFY2(std::filesystem::exists(std::string(ZELTO_BINARY_DIR) + "/bin/ZeltoHelp/" + file), file);
}

void FrameCommandsTest::presetsPutTheCaretAfterTheScheme_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("scheme");
    QTest::newRow("bbs") << 32799 << QStringLiteral("bbs://");
    QTest::newRow("web") << 32800 << QStringLiteral("http://");
    QTest::newRow("ssh") << 32804 << QStringLiteral("ssh://");
}

void FrameCommandsTest::presetsPutTheCaretAfterTheScheme()
{
    QFETCH(int, id);
    QFETCH(QString, scheme);
    m_frame->LockAddressEdits(true);
    m_frame->OnCommand(id);
    for (CAddressCombo* bar : {m_frame->AddressBar(), m_frame->FullScreenAddressBar()}) {
        QCOMPARE(bar->currentText(), scheme);
        QCOMPARE(bar->lineEdit()->cursorPosition(), int(scheme.size()));
        QVERIFY(!bar->IsLocked());
    }
    QCOMPARE(m_frame->m_nInputMode, 0);
}

void FrameCommandsTest::wallpaperModeAsksUntilToldNot()
{
    m_frame->OpenAddress(true, "bbs://127.0.0.1:1", false);
    zelto::test::ScriptedMessageBox boxes;
    boxes.Answer(MessageBoxResult::No);
    m_frame->OnCommand(32844);
    QVERIFY(m_frame->m_bWallpaperMode);
    QVERIFY(!m_frame->menuBar()->isVisible());
    QVERIFY(!m_frame->statusBar()->isVisible());
    QCOMPARE(m_app->Profile().GetProfileInt("Settings", "bAlarmWallPaper", 1), 0);
    m_frame->OnCommand(32844);
    QVERIFY(!m_frame->m_bWallpaperMode);
    QVERIFY(m_frame->menuBar()->isVisible());
    QVERIFY(m_frame->statusBar()->isVisible());
    // Told not to ask: the next time goes straight in.
    m_frame->OnCommand(32844);
    QVERIFY(m_frame->m_bWallpaperMode);
    QCOMPARE(boxes.Asked().size(), size_t(1));
    QCOMPARE(boxes.Asked()[0].text, platform::Utf8ToBig5(LoadResourceString(4015)));
    m_frame->OnCommand(32844);
}

void FrameCommandsTest::textSizeIsKeptByEachPage()
{
    auto* page = HtmlViewOf(m_frame->OpenWebAddress(false, true, "about:blank", true, false));
    QVERIFY(page);
    m_frame->OnCommand(32794);
    QCOMPARE(page->zoomFactor(), 1.5);
    QVERIFY(*m_frame->Document().IsChecked(32794));
    QVERIFY(!*m_frame->Document().IsChecked(32792));
    m_frame->OpenAddress(true, "bbs://127.0.0.1:1", false);
    QVERIFY(!m_frame->Document().IsEnabled(32794));
    m_frame->SelectTab(0);
    QCOMPARE(m_frame->m_nWebTextSize, 4);
    QVERIFY(m_frame->CommandAction(32794)->isChecked());
}

void FrameCommandsTest::closeReportsAnUnwritableProfileOnce()
{
    // A file where the registry's folder was: no write can succeed, even
    // for root.
    const std::filesystem::path registry = m_home->ConfigHome() / "zelto" / "registry";
    const std::filesystem::path aside = m_home->ConfigHome() / "zelto" / "registry.aside";
    std::filesystem::rename(registry, aside);
    std::ofstream(registry) << "not a folder";
    zelto::test::ScriptedMessageBox boxes;
    boxes.Answer(MessageBoxResult::Ok);
    const bool closed = m_frame->close();
    std::filesystem::remove(registry);
    std::filesystem::rename(aside, registry);
    QVERIFY(closed);
    QCOMPARE(boxes.Asked().size(), size_t(1));
}

void FrameCommandsTest::termFontReachesTheRegistryAndEveryTerminal()
{
    m_frame->OpenAddress(true, "bbs://127.0.0.1:1", false);
    m_frame->OpenAddress(true, "bbs://127.0.0.1:2", false);
    LogFont font = CTermColorProfile::DefaultFont();
    font.lfHeight = -22;
    m_frame->ApplyTermFont(font);
    const auto stored = zelto::test::ReadStoredValue("Software\\Zelto\\Termix", "Font");
    QCOMPARE(stored.status, platform::ERROR_SUCCESS);
    QCOMPARE(stored.type, uint32_t(platform::REG_BINARY));
    const auto bytes = font.ToBytes();
    QCOMPARE(stored.data, std::vector<uint8_t>(bytes.begin(), bytes.end()));
    for (int i = 0; i < m_frame->m_pTabView->GetViewCount(); ++i)
        QCOMPARE(qobject_cast<CTERMIXView*>(m_frame->m_pTabView->GetView(i))->Painter().TermLogFont().lfHeight, -22);
}

void FrameCommandsTest::quickConnectOpensItsAddress()
{
    auto* poll = new QTimer(m_frame.get());
    connect(poll, &QTimer::timeout, poll, [poll] {
        auto* dialog = qobject_cast<CQuickConnectDlg*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll->stop();
        dialog->findChild<QLineEdit*>(QStringLiteral("edit1152"))->setText(QStringLiteral("bbs://127.0.0.1:1"));
        dialog->accept();
    });
    poll->start(5);
    m_frame->OnCommand(32940);
    auto* term = qobject_cast<CTERMIXView*>(m_frame->m_pActiveView);
    QVERIFY(term);
    QCOMPARE(term->GetHost(), std::string("127.0.0.1"));
    QCOMPARE(term->GetPort(), 1);
}

void FrameCommandsTest::tabManagerSwitchKeepsItsWidth()
{
    // The panel starts at its default width, then the switch hides and shows it.
    QWidget* panel = m_frame->m_pTabView->Panel();
    QTRY_COMPARE(panel->width(), 150);
    QVERIFY(*m_frame->Document().IsChecked(33018));
    m_frame->OnCommand(33018);
    QTRY_COMPARE(panel->width(), 0);
    QVERIFY(!*m_frame->Document().IsChecked(33018));
    m_frame->OnCommand(33018);
    QTRY_COMPARE(panel->width(), 150);
    // A width the user dragged to is the one that comes back.
    platform::PostMessage(m_frame->m_pTabView, WM_ZE_PANEL_WIDTH, 0, 230);
    QTRY_COMPARE(panel->width(), 230);
    m_frame->OnCommand(33018);
    QTRY_COMPARE(panel->width(), 0);
    m_frame->OnCommand(33018);
    QTRY_COMPARE(panel->width(), 230);
}

QTEST_MAIN(FrameCommandsTest)
#include "frame_commands_test.moc"

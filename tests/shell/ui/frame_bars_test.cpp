// The frame's bars and the pieces placed in them: full screen, the bands
// that follow the page kind in both rebars, the advertisement pane, the
// symbol palette, the splash window and the address bar's drop list.
#include "shell/address_queue.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "shell/ui/ad_pane.h"
#include "shell/ui/address_combo.h"
#include "shell/ui/address_list.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/web/my_html_view.h"
#include "shell/ui/splash_dlg.h"
#include "shell/ui/symbol_dlg.h"
#include "shell/ui/zelto_app.h"
#include "shell/ui/ze_tab_view.h"
#include "terminal/ui/termix_view.h"
#include "tests/support/temp_home.h"

using Rebar = CMainFrame::Rebar;

class FrameBarsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void fullScreenHidesAndRestoresTheBars();
    void leavingFullScreenFollowsTheBarSwitches();
    void bandsFollowThePageKind_data();
    void bandsFollowThePageKind();
    void adPaneSitsOverTheRightEndOfTheBars();
    void addressBarButtonsEachHaveTheirOwnIcon();
    void symbolPaletteIsMadeOnFirstUseAndFollowsTheKind();
    void splashIsUpUntilClosed();
    void dropListIcons_data();
    void dropListIcons();
    void dropListHeight_data();
    void dropListHeight();
    void dropListOpensUnderTheBarAndClosesWhenEmptied();
    void toolbarLabelsOnASmallScreen();

private:
    void OpenWeb() { m_frame->OpenWebAddress(false, true, "about:blank", true, false); }
    void OpenTerminal(const char* address) { m_frame->OpenAddress(true, address, false); }

    std::unique_ptr<zelto::test::TempHome> m_home;
    std::unique_ptr<CZELTOApp> m_app;
    std::unique_ptr<CMainFrame> m_frame;
};

void FrameBarsTest::initTestCase()
{
    m_home = std::make_unique<zelto::test::TempHome>();
    m_app = std::make_unique<CZELTOApp>();
    QVERIFY(m_app->FindFolders());
    QVERIFY(!g_strDataFolder.empty());
    // A first start has the splash switch on.
    QVERIFY(m_app->ShowSplash());
}

void FrameBarsTest::init()
{
    m_frame = std::make_unique<CMainFrame>(m_app->Profile());
    m_frame->m_pTabView->SetImageList({CMainFrame::TabImage(0), CMainFrame::TabImage(1), CMainFrame::TabImage(2),
                                       CMainFrame::TabImage(3)});
    m_frame->CloseSplash();
    m_frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
}

void FrameBarsTest::cleanup()
{
    m_frame.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    while (PopAddressRequest()) {
    }
}

void FrameBarsTest::fullScreenHidesAndRestoresTheBars()
{
    OpenWeb();
    const QRect before(40, 30, 900, 640);
    m_frame->setGeometry(before);
    QTRY_COMPARE(m_frame->geometry(), before);
    QVERIFY(m_frame->AdPane()->isVisible());

    m_frame->OnCommand(32845);
    QVERIFY(m_frame->m_bFullScreen);
    QCOMPARE(m_frame->RectBeforeFullScreen(), before);
    QVERIFY(!m_frame->menuBar()->isVisible());
    QVERIFY(!m_frame->statusBar()->isVisible());
    QVERIFY(!m_frame->StandardRebar()->isVisible());
    QVERIFY(!m_frame->AddressRebar()->isVisible());
    QVERIFY(!m_frame->AdPane()->isVisible());
    QVERIFY(m_frame->FullScreenRebar()->isVisible());
    QVERIFY(m_frame->FullScreenAddressBar()->isVisible());
    QTRY_COMPARE(m_frame->geometry(), m_frame->screen()->geometry());

    m_frame->OnCommand(32845);
    QVERIFY(!m_frame->m_bFullScreen);
    QVERIFY(m_frame->menuBar()->isVisible());
    QVERIFY(m_frame->statusBar()->isVisible());
    QVERIFY(m_frame->StandardRebar()->isVisible());
    QVERIFY(m_frame->AddressRebar()->isVisible());
    QVERIFY(m_frame->AdPane()->isVisible());
    QVERIFY(m_frame->AdPane()->isEnabled());
    QVERIFY(!m_frame->FullScreenRebar()->isVisible());
    QTRY_COMPARE(m_frame->geometry(), before);
}

void FrameBarsTest::leavingFullScreenFollowsTheBarSwitches()
{
    OpenTerminal("bbs://a.example");
    m_frame->m_bStateStatusBar = 0;
    m_frame->m_bStateStandardBar = 0;
    m_frame->EnterFullScreen();
    m_frame->LeaveFullScreen();
    QVERIFY(m_frame->menuBar()->isVisible());
    QVERIFY(!m_frame->statusBar()->isVisible());
    QVERIFY(!m_frame->StandardRebar()->isVisible());
    QVERIFY(m_frame->AddressRebar()->isVisible());

    // Wallpaper mode keeps the bars as they are.
    m_frame->m_bWallpaperMode = 1;
    m_frame->EnterFullScreen();
    QVERIFY(m_frame->menuBar()->isVisible());
    QVERIFY(m_frame->AddressRebar()->isVisible());
    QVERIFY(m_frame->FullScreenRebar()->isVisible());
    m_frame->LeaveFullScreen();
    QVERIFY(!m_frame->FullScreenRebar()->isVisible());
}

void FrameBarsTest::bandsFollowThePageKind_data()
{
    QTest::addColumn<bool>("fullScreen");
    QTest::newRow("normal") << false;
    QTest::newRow("full screen") << true;
}

void FrameBarsTest::bandsFollowThePageKind()
{
    QFETCH(bool, fullScreen);
    if (fullScreen)
        m_frame->EnterFullScreen();
    const auto expectBands = [this](bool terminal) {
        for (Rebar rebar : {Rebar::Standard, Rebar::FullScreen}) {
            if (m_frame->IsBandShown(rebar, CMainFrame::kBandTerminal) != terminal
                || m_frame->IsBandShown(rebar, CMainFrame::kBandWeb) == terminal)
                return false;
        }
        return true;
    };
    // Before any page the bars show the web kind.
    QVERIFY(expectBands(false));
    OpenWeb();
    QVERIFY(expectBands(false));
    OpenTerminal("bbs://a.example");
    QVERIFY(expectBands(true));
    QVERIFY(m_frame->IsBandShown(Rebar::FullScreen, CMainFrame::kBandAddress));
    QVERIFY(m_frame->IsBandShown(Rebar::Standard, CMainFrame::kBandFiller));
    m_frame->SelectTab(0);
    QVERIFY(expectBands(false));
    m_frame->SelectTab(1);
    QVERIFY(expectBands(true));
    // Closing the terminal brings the web page, and its bands, back.
    m_frame->CloseTab(1);
    QVERIFY(expectBands(false));
    QCOMPARE(m_frame->FullScreenRebar()->isVisible(), fullScreen);
    QCOMPARE(m_frame->StandardRebar()->isVisible(), !fullScreen);

    // The full-screen bands carry full screen and close-tab at their end.
    for (const char* name : {"fullscreenTerminal", "fullscreenWeb"}) {
        auto* band = m_frame->FullScreenRebar()->findChild<QToolBar*>(QLatin1String(name));
        QVERIFY(band);
        const QList<QAction*> actions = band->actions();
        QVERIFY(actions.size() > 2);
        QCOMPARE(actions[actions.size() - 2]->data().toInt(), 32845);
        QCOMPARE(actions.back()->data().toInt(), 32802);
        QCOMPARE(band->toolButtonStyle(), Qt::ToolButtonIconOnly);
    }
}

void FrameBarsTest::adPaneSitsOverTheRightEndOfTheBars()
{
    m_frame->resize(1000, 700);
    const int bars = m_frame->StandardRebar()->height() + m_frame->AddressRebar()->height();
    QTRY_COMPARE(m_frame->AdPane()->geometry(), QRect(1000 - 102, 1, 102, std::max(60, bars - 1)));
    m_frame->resize(800, 600);
    QTRY_COMPARE(m_frame->AdPane()->geometry().right(), 799);
    QCOMPARE(CAdPane::Placement(500, 30), QRect(398, 1, 102, 60));
    QCOMPARE(CAdPane::Placement(500, 90), QRect(398, 1, 102, 89));
}

void FrameBarsTest::addressBarButtonsEachHaveTheirOwnIcon()
{
    // The buttons as shown, at the 16 x 16 they are drawn for.
    std::map<int, QImage> pictures;
    for (auto* button : m_frame->AddressRebar()->findChildren<QToolButton*>()) {
        if (button->defaultAction())
            pictures[button->defaultAction()->data().toInt()] = button->icon().pixmap(16, 16).toImage();
    }
    for (int partner : {5451, 5452, 5453, 5454, 5455, 5456})
        QVERIFY2(pictures.count(partner), qPrintable(QString::number(partner)));
    for (auto a = pictures.begin(); a != pictures.end(); ++a) {
        for (auto b = std::next(a); b != pictures.end(); ++b)
            QVERIFY2(a->second != b->second, qPrintable(QStringLiteral("%1 and %2").arg(a->first).arg(b->first)));
    }
}

void FrameBarsTest::symbolPaletteIsMadeOnFirstUseAndFollowsTheKind()
{
    CSymbolDlg* palette = m_frame->SymbolDlg();
    QVERIFY(palette);
    QVERIFY(!palette->IsCreated());
    QVERIFY(m_frame->SymbolsClosed());
    OpenTerminal("bbs://a.example");
    QVERIFY(!palette->isVisible());

    m_frame->OnCommand(32945);
    QVERIFY(palette->IsCreated());
    QVERIFY(palette->isVisible());
    QVERIFY(!m_frame->SymbolsClosed());
    QVERIFY(m_frame->CommandAction(32945)->isChecked());
    QVERIFY(palette->width() > 0 && palette->height() > 0);

    OpenWeb();
    QVERIFY(!palette->isVisible());
    m_frame->SelectTab(0);
    QVERIFY(palette->isVisible());

    // Its close box asks the frame to hide it; it stays closed on the next switch.
    m_frame->WindowProc(WM_ZE_HIDE_SYMBOLS, 0, 0);
    QVERIFY(!palette->isVisible());
    QVERIFY(m_frame->SymbolsClosed());
    QVERIFY(!m_frame->CommandAction(32945)->isChecked());
    m_frame->SelectTab(1);
    m_frame->SelectTab(0);
    QVERIFY(!palette->isVisible());

    // The command opens it again, on a terminal only.
    m_frame->OnCommand(32945);
    QVERIFY(palette->isVisible());
    m_frame->SelectTab(1);
    m_frame->OnCommand(32945);
    m_frame->OnCommand(32945);
    QVERIFY(!m_frame->SymbolsClosed());
    QVERIFY(!palette->isVisible());
}

void FrameBarsTest::splashIsUpUntilClosed()
{
    m_frame.reset();
    m_frame = std::make_unique<CMainFrame>(m_app->Profile());
    CSplashDlg* splash = m_frame->Splash();
    QVERIFY(splash);
    QVERIFY(splash->isVisible());
    QCOMPARE(splash->size(), QSize(300, 200));
    QCOMPARE(splash->geometry().center(), QGuiApplication::primaryScreen()->geometry().center());
    m_frame->CloseSplash();
    QVERIFY(!m_frame->Splash());
    QVERIFY(m_frame->findChildren<CSplashDlg*>().isEmpty());
}

void FrameBarsTest::dropListIcons_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("image");
    QTest::newRow("ssh") << "ssh://h.example" << 2;
    QTest::newRow("http") << "http://h.example/" << 0;
    QTest::newRow("https") << "https://h.example/" << 0;
    QTest::newRow("www") << "www.example.com" << 0;
    QTest::newRow("file") << "file:///tmp/a.html" << 0;
    QTest::newRow("bbs") << "bbs://h.example" << 1;
    QTest::newRow("bare host") << "ptt.example" << 1;
    QTest::newRow("telnet") << "telnet://h.example" << 1;
}

void FrameBarsTest::dropListIcons()
{
    QFETCH(QString, address);
    QFETCH(int, image);
    QCOMPARE(CAddressList::ItemImage(address.toStdString()), image);
}

void FrameBarsTest::dropListHeight_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("height");
    QTest::newRow("six") << 6 << 106;
    QTest::newRow("one") << 1 << 26;
    QTest::newRow("none") << 0 << 25;
    QTest::newRow("twenty") << 20 << 200;
    QTest::newRow("just over") << 13 << 200;
}

void FrameBarsTest::dropListHeight()
{
    QFETCH(int, count);
    QFETCH(int, height);
    QCOMPARE(CAddressList::ListHeight(count, 16), height);
}

void FrameBarsTest::dropListOpensUnderTheBarAndClosesWhenEmptied()
{
    CAddressCombo* bar = m_frame->AddressBar();
    CAddressList* list = m_frame->AddressList();
    int askedKind = -1;
    bar->SetDropList(list, [&askedKind](CAddressList& l, int kind) {
        askedKind = kind;
        if (kind == 0)
            return 0;
        l.AddItem(0, "bbs://a.example");
        l.AddItem(1, "ssh://b.example");
        return 2;
    });
    // Nothing to offer: no window is left.
    bar->ShowDropList(true, 0);
    QCOMPARE(askedKind, 0);
    QVERIFY(!bar->IsDropListOpen());
    QTRY_VERIFY(!list->IsCreated());

    bar->ShowDropList(true, 1);
    QCOMPARE(askedKind, 1);
    QVERIFY(bar->IsDropListOpen());
    QCOMPARE(list->ItemCount(), 2);
    const QRect under = list->Window()->geometry();
    const QRect barRect(bar->mapTo(m_frame.get(), QPoint(0, 0)), bar->size());
    QCOMPARE(under.left(), barRect.left());
    QCOMPARE(under.top(), barRect.bottom() + 1);
    QCOMPARE(under.width(), barRect.width());
    QVERIFY(under.height() >= CAddressList::kMinHeight && under.height() <= CAddressList::kMaxHeight);
    QCOMPARE(list->List()->item(1)->icon().cacheKey() != 0, true);

    list->SetHot(1, true);
    QCOMPARE(list->Hot(), 1);
    QVERIFY(!list->DeleteItem(2));
    QVERIFY(!list->DeleteItem(-1));
    QVERIFY(list->DeleteItem(1));
    QCOMPARE(list->Hot(), 0);
    QVERIFY(list->DeleteItem(0));
    // The last item gone, the list closes.
    QTRY_VERIFY(!list->IsCreated());
    QVERIFY(!bar->IsDropListOpen());

    bar->ShowDropList(true, 2);
    QVERIFY(bar->IsDropListOpen());
    bar->ShowDropList(false, 2);
    QVERIFY(!bar->IsDropListOpen());
}

void FrameBarsTest::toolbarLabelsOnASmallScreen()
{
    // The offscreen screen is 800 wide.
    QVERIFY(m_frame->screen()->geometry().width() < 1024);
    for (const char* name : {"terminal", "web"}) {
        auto* bar = m_frame->findChild<QToolBar*>(QLatin1String(name));
        QVERIFY(bar);
        QCOMPARE(bar->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        QCOMPARE(bar->font().pixelSize(), 13);
    }
    m_frame->SetBarFont(false);
    auto* bar = m_frame->findChild<QToolBar*>(QStringLiteral("terminal"));
    QCOMPARE(bar->toolButtonStyle(), Qt::ToolButtonIconOnly);
    QCOMPARE(bar->font(), m_frame->font());
}

QTEST_MAIN(FrameBarsTest)
#include "frame_bars_test.moc"

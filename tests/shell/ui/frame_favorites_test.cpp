// The frame and the Favorites folder: the menus of both main menus, opening
// shortcuts and folders, the start-up group, adding the tab in front, and
// the watch that reloads the tree; also a start without a folder at all.
#include "shell/address_queue.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>

#include "platform/big5.h"
#include "platform/ui/posted_message.h"
#include "platform/ui/qt_big5.h"
#include "settings/ui/add_favorite_dlg.h"
#include "shell/favorites_folder.h"
#include "shell/portal_addresses.h"
#include "shell/ui/favorites_menu.h"
#include "tests/shell/ui/html_view_of.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/web/my_html_view.h"
#include "shell/ui/ze_tab_view.h"
#include "shell/ui/zelto_app.h"
#include "terminal/ui/termix_view.h"
#include "tests/support/http_test_server.h"
#include "tests/support/newer_entry.h"
#include "tests/support/scripted_message_box.h"
#include "tests/support/temp_home.h"

namespace fs = std::filesystem;

namespace {

// Takes the frame's open messages before the frame does, so a test sees
// what was queued without opening it.
class OpenCatcher : public QObject {
public:
    explicit OpenCatcher(QObject* target) { target->installEventFilter(this); }
    std::vector<uintptr_t> posted;

    // What the queue holds, oldest first; the queue is empty afterwards.
    static std::vector<std::string> Queued()
    {
        std::vector<std::string> queued;
        while (auto address = PopAddressRequest())
            queued.push_back(*address);
        return queued;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const auto* message = platform::PostedMessage::From(event);
        if (!message || message->Message() != WM_ZE_OPEN_QUEUED)
            return false;
        posted.push_back(message->WParam());
        return true;
    }
};

QStringList Texts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

QMenu* FavoritesPopup(CMainFrame& frame)
{
    for (QAction* action : frame.menuBar()->actions()) {
        if (action->menu() && action->text() == QStringLiteral("我的最愛(&A)"))
            return action->menu();
    }
    return nullptr;
}

QAction* ItemNamed(const QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// Accepts the next add-favorite dialog once it is up, with name typed
// into it when one is given.
void AcceptAddFavorite(const QString& name = {})
{
    QTimer::singleShot(0, [name] {
        auto* dialog = qobject_cast<CAddFavoriteDlg*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        if (!name.isNull())
            dialog->NameEdit()->setText(name);
        dialog->accept();
    });
}

} // namespace

class FrameFavoritesTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fileInPlaceOfTheFolderStopsTheStart();
    void menusOfBothKindsListTheFolder();
    void startGroupOpensTheChosenFolder_data();
    void startGroupOpensTheChosenFolder();
    void addedFavoritesStayInTheFolder();
    void changesOnDiskReachTheTree();

private:
    fs::path Favorites() const { return fs::path(g_strFavoritesFolder); }
    std::unique_ptr<CMainFrame> NewFrame();

    std::unique_ptr<zelto::test::TempHome> m_home;
    std::unique_ptr<CZELTOApp> m_app;
};

void FrameFavoritesTest::init()
{
    m_home = std::make_unique<zelto::test::TempHome>();
}

void FrameFavoritesTest::cleanup()
{
    m_app.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    OpenCatcher::Queued();
    m_home.reset();
}

std::unique_ptr<CMainFrame> FrameFavoritesTest::NewFrame()
{
    // No service of the maker answers here.
    for (const char* service : {"AdServer", "VersionServer", "SignupServer", "MakerSite"})
        zelto::test::SetServerSetting(service, "127.0.0.1:1");
    m_app = std::make_unique<CZELTOApp>();
    if (!m_app->FindFolders())
        return nullptr;
    m_app->Profile().WriteProfileString("Settings", "strVireo", "0");
    m_app->Profile().WriteProfileInt("Settings", "bRegFirstStart", 0);
    auto frame = std::make_unique<CMainFrame>(m_app->Profile());
    frame->CloseSplash();
    frame->m_pTabView->SetImageList({CMainFrame::TabImage(0), CMainFrame::TabImage(1), CMainFrame::TabImage(2),
                                     CMainFrame::TabImage(3)});
    return frame;
}

void FrameFavoritesTest::fileInPlaceOfTheFolderStopsTheStart()
{
    // A plain file where the folder must go; root may write anywhere, so a
    // read-only parent would not stop it.
    const fs::path data = m_home->DataHome() / "zelto";
    fs::create_directories(data);
    std::ofstream(data / "Favorites") << "not a folder";

    zelto::test::ScriptedMessageBox boxes;
    boxes.Answer(platform::MessageBoxResult::Ok);
    CZELTOApp app;
    QVERIFY(!app.InitInstance({}));
    QVERIFY(app.ExitCode() != 0);
    QVERIFY(!app.MainFrame());
    QVERIFY(QApplication::topLevelWidgets().isEmpty());

    const std::vector<zelto::test::AskedMessageBox> asked = boxes.Asked();
    QCOMPARE(int(asked.size()), 1);
    const QString text = QString::fromStdString(platform::Big5ToUtf8(asked[0].text));
    QVERIFY2(text.contains(QStringLiteral("我的最愛")), qPrintable(text));
    QCOMPARE(asked[0].type, platform::MessageBoxType::Ok);
    QCOMPARE(asked[0].icon, platform::MessageBoxIcon::Error);
    QVERIFY(fs::is_regular_file(data / "Favorites"));
}

void FrameFavoritesTest::menusOfBothKindsListTheFolder()
{
    auto frame = NewFrame();
    QVERIFY(frame);
    // Each entry strictly newer than the one before: the file system's clock
    // ticks coarsely, and entries of one tick keep the folder's own order.
    int64_t last = FavoriteCreationTime((Favorites() / kPortalShortcutName).string());
    const auto makeNewer = [&](const fs::path& path, const std::function<void()>& make) {
        const auto created = zelto::test::MakeNewerThan(last, path, make, FavoriteCreationTime);
        QVERIFY(created);
        last = *created;
    };
    // A folder's time is taken once its contents are in: its change time
    // moves with them where there is no birth time.
    makeNewer(Favorites() / "z", [&] {
        fs::create_directories(Favorites() / "z");
        WriteShortcutUrl((Favorites() / "z" / "in.url").string(), "telnet://127.0.0.1:2");
        WriteShortcutUrl((Favorites() / "z" / "web.url").string(), "http://127.0.0.1:1/w");
    });
    for (const auto& [name, url] : {std::pair{"b.url", "http://127.0.0.1:1/b"}, std::pair{"a.URL", "bbs://127.0.0.1:1"},
                                    std::pair{"s.url", "ssh://127.0.0.1:1"}})
        makeNewer(Favorites() / name, [&, name = name, url = url] { WriteShortcutUrl((Favorites() / name).string(), url); });
    WriteShortcutUrl((Favorites() / ".hidden.url").string(), "http://hidden/");
    std::ofstream(Favorites() / "note.txt") << "not a shortcut";
    frame->InsertFavoritesMenu();
    OpenCatcher catcher(frame.get());

    const QString portal = QString::fromLatin1(kPortalShortcutName).chopped(4);
    for (int menu : {212, 153}) {
        // No tab yet shows the web menu; a terminal tab its own.
        if (menu == 153)
            frame->OpenTerminal("127.0.0.1", 1, true, "t", false, false);
        QCOMPARE(frame->CurrentMenuId(), menu);
        QMenu* popup = FavoritesPopup(*frame);
        QVERIFY(popup);
        emit popup->aboutToShow();
        // Folders, SSH, BBS, web; names without letter case; no hidden
        // shortcut and no other file.
        const QStringList texts = Texts(popup);
        const QStringList entries = texts.mid(texts.indexOf(QStringLiteral("z")));
        QCOMPARE(entries, (QStringList{QStringLiteral("z"), QStringLiteral("s"), QStringLiteral("a"), portal,
                                        QStringLiteral("b")}));
        // The fixed items stay in front.
        QCOMPARE(texts.front(), QStringLiteral("加到我的最愛(&A)"));
        QVERIFY(texts.contains(QStringLiteral("字母及分類排列")));
    }
    QMenu* popup = FavoritesPopup(*frame);
    ItemNamed(popup, QStringLiteral("a"))->trigger();
    QCoreApplication::sendPostedEvents(frame.get());
    QCOMPARE(OpenCatcher::Queued(), std::vector<std::string>{"file://" + (Favorites() / "a.URL").string()});
    QCOMPARE(catcher.posted, std::vector<uintptr_t>{1});

    // "群組開啟(&G)" of a folder queues its shortcuts, each opened activated.
    catcher.posted.clear();
    QMenu* z = ItemNamed(popup, QStringLiteral("z"))->menu();
    emit z->aboutToShow();
    QCOMPARE(Texts(z), (QStringList{QStringLiteral("群組開啟(&G)"), QStringLiteral("-"), QStringLiteral("in"),
                                    QStringLiteral("web")}));
    z->actions().front()->trigger();
    QCoreApplication::sendPostedEvents(frame.get());
    std::vector<std::string> queued = OpenCatcher::Queued();
    std::sort(queued.begin(), queued.end());
    QCOMPARE(queued, (std::vector<std::string>{"http://127.0.0.1:1/w", "telnet://127.0.0.1:2"}));
    QCOMPARE(catcher.posted, (std::vector<uintptr_t>{1, 1}));

    // By creation time the oldest comes first, whatever its kind.
    frame->m_bFavoriteSort = 0;
    emit popup->aboutToShow();
    const QStringList texts = Texts(popup);
    QVERIFY(texts.indexOf(portal) < texts.indexOf(QStringLiteral("z")));
    QVERIFY(texts.indexOf(QStringLiteral("z")) < texts.indexOf(QStringLiteral("b")));
    QVERIFY(texts.indexOf(QStringLiteral("b")) < texts.indexOf(QStringLiteral("a")));
    QVERIFY(texts.indexOf(QStringLiteral("a")) < texts.indexOf(QStringLiteral("s")));
}

void FrameFavoritesTest::startGroupOpensTheChosenFolder_data()
{
    QTest::addColumn<int>("shortcuts");
    QTest::addColumn<bool>("browser");
    QTest::addColumn<bool>("defaultTab");
    // Three web and one BBS shortcut, without the browser: only the telnet
    // one counts, but all four are queued.
    QTest::newRow("group without the browser") << 4 << false << false;
    QTest::newRow("empty folder") << 0 << true << true;
    // More than the shared ring holds; none is lost.
    QTest::newRow("sixty shortcuts") << 60 << true << false;
}

void FrameFavoritesTest::startGroupOpensTheChosenFolder()
{
    QFETCH(int, shortcuts);
    QFETCH(bool, browser);
    QFETCH(bool, defaultTab);
    auto frame = NewFrame();
    QVERIFY(frame);
    const fs::path group = Favorites() / "群組";
    fs::create_directories(group / "sub");
    std::vector<std::string> expected;
    for (int i = 0; i < shortcuts; ++i) {
        const std::string url = i == 0 ? "telnet://127.0.0.1:23" : "http://127.0.0.1:1/" + std::to_string(i);
        // The last one lies in a subfolder.
        const fs::path folder = i == shortcuts - 1 && i > 0 ? group / "sub" : group;
        WriteShortcutUrl((folder / std::to_string(i)).string() + ".url", url);
        expected.push_back(url);
    }
    frame->m_bStateStartWithOneTab = 0;
    frame->m_bStateStartMultiTabType = 0;
    frame->m_bRegFirstStart = 0;
    frame->m_bEmbeddedBrowser = browser ? 1 : 0;
    // The setting holds program text, CP950, as the settings page keeps it.
    frame->m_strStateStartMultiTabFolder = platform::Utf8ToBig5(group.string());
    OpenCatcher catcher(frame.get());
    frame->m_pTabView->OnInitialUpdate();

    std::vector<std::string> queued = OpenCatcher::Queued();
    if (defaultTab) {
        QCOMPARE(queued, std::vector<std::string>{platform::Utf8ToBig5("預設網頁")});
        return;
    }
    std::sort(queued.begin(), queued.end());
    std::sort(expected.begin(), expected.end());
    QCOMPARE(queued, expected);
    QCOMPARE(frame->OpenFavoritesGroup(group.string(), 0), browser ? shortcuts : 1);
}

void FrameFavoritesTest::addedFavoritesStayInTheFolder()
{
    auto frame = NewFrame();
    QVERIFY(frame);
    frame->m_bEmbeddedBrowser = 0;
    CTERMIXView* term = frame->OpenTerminal("127.0.0.1", 2323, true, platform::Utf8ToBig5("../站/x"), false, false);
    QVERIFY(term);

    // The title proposes the name; what a path could make of it is replaced.
    AcceptAddFavorite();
    frame->OnCommand(32855);
    const fs::path written = Favorites() / "..-站-x.url";
    QVERIFY(fs::exists(written));
    QCOMPARE(ReadShortcutUrl(written.string()), std::string("bbs://127.0.0.1:2323"));
    // Without the browser the terminal tab takes the name.
    QCOMPARE(term->windowTitle(), QStringLiteral("..-站-x"));

    // The same name again asks first; No keeps what is there.
    WriteShortcutUrl(written.string(), "bbs://kept:23");
    {
        zelto::test::ScriptedMessageBox boxes;
        boxes.Answer(platform::MessageBoxResult::No);
        AcceptAddFavorite();
        frame->OnAddFavorite();
        QCOMPARE(boxes.Asked().size(), size_t(1));
        QCOMPARE(boxes.Asked()[0].type, platform::MessageBoxType::YesNo);
    }
    QCOMPARE(ReadShortcutUrl(written.string()), std::string("bbs://kept:23"));

    // A typed ".." never names the folder above.
    AcceptAddFavorite(QStringLiteral(".."));
    frame->OnAddFavorite();
    QCOMPARE(ReadShortcutUrl((Favorites() / "_.url").string()), std::string("bbs://127.0.0.1:2323"));

    // A web tab: the page's address under its title.
    frame->m_bEmbeddedBrowser = 1;
    zelto::test::HttpTestServer server;
    server.SetRoutes({{"/page.html", {200, "<html><head><meta charset=utf-8><title>網頁</title></head><body>x</body></html>"}}});
    CMyHtmlView* web = HtmlViewOf(frame->OpenWebAddress(false, true, server.Url("/page.html"), true, false));
    QVERIFY(web);
    QTRY_COMPARE_WITH_TIMEOUT(web->windowTitle(), QStringLiteral("網頁"), 30000);
    AcceptAddFavorite();
    frame->OnAddFavorite();
    QCOMPARE(ReadShortcutUrl((Favorites() / "網頁.url").string()), server.Url("/page.html"));
    QCOMPARE(web->windowTitle(), QStringLiteral("網頁"));
}

void FrameFavoritesTest::changesOnDiskReachTheTree()
{
    auto frame = NewFrame();
    QVERIFY(frame);
    QVERIFY(frame->FavoritesWatched());
    std::vector<std::shared_ptr<const FavoritesNode>> trees;
    connect(frame.get(), &CMainFrame::favoritesTreeLoaded, this,
            [&](std::shared_ptr<const FavoritesNode> tree) { trees.push_back(std::move(tree)); });
    // The first tree comes with the menu.
    frame->InsertFavoritesMenu();
    QTRY_COMPARE_WITH_TIMEOUT(trees.size(), size_t(1), 20000);
    QCOMPARE(frame->FavoritesTree(), trees.back());

    // A shortcut in a new subfolder, renamed there: the watch follows the
    // new folder, and the tree shows the new name.
    fs::create_directories(Favorites() / "new");
    QTRY_VERIFY_WITH_TIMEOUT(trees.size() >= 2, 20000);
    WriteShortcutUrl((Favorites() / "new" / "old.url").string(), "http://x/");
    fs::rename(Favorites() / "new" / "old.url", Favorites() / "new" / "renamed.url");
    const auto hasRenamed = [&] {
        for (const FavoritesNode& child : trees.back()->children) {
            if (child.entry.name == "new")
                return child.children.size() == 1 && child.children[0].entry.name == "renamed";
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(hasRenamed(), 20000);
    // Ending the frame ends both workers.
    frame.reset();
}

QTEST_MAIN(FrameFavoritesTest)
#include "frame_favorites_test.moc"

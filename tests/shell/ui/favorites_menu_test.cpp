// The Favorites popups filled from a folder, level by level.
#include "shell/favorites_folder.h"
#include "shell/ui/favorites_menu.h"
#include "tests/support/temp_home.h"

#include <QMenu>
#include <QtTest>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

class FavoritesMenuTest : public QObject {
    Q_OBJECT
private slots:
    void levelsFillWhenTheyOpen();
};

namespace {

QStringList Texts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

QMenu* SubMenu(const QMenu* menu, const QString& title)
{
    for (const QAction* action : menu->actions()) {
        if (action->menu() && action->text() == title)
            return action->menu();
    }
    return nullptr;
}

} // namespace

void FavoritesMenuTest::levelsFillWhenTheyOpen()
{
    zelto::test::TempHome home;
    const fs::path folder = home.Root() / "fav";
    fs::create_directories(folder / "z" / "deep");
    fs::create_directories(folder / "empty");
    WriteShortcutUrl((folder / "b.url").string(), "http://web/");
    WriteShortcutUrl((folder / "a.url").string(), "bbs://host:23");
    WriteShortcutUrl((folder / "z" / "in.url").string(), "telnet://in:23");
    WriteShortcutUrl((folder / (std::string(45, 'n') + ".url")).string(), "http://long/");

    std::vector<int> chosen;
    CFavoritesMenu favorites([&] { return folder.string(); }, [] { return true; },
                             [&](int id) { chosen.push_back(id); }, nullptr);
    QMenu popup;
    popup.addAction(QStringLiteral("加到我的最愛(&A)"));
    popup.addAction(QStringLiteral("組織我的最愛(&O)"));
    popup.addSeparator();
    favorites.Attach(&popup);
    emit popup.aboutToShow();
    const QString longName(40, QLatin1Char('n'));
    QCOMPARE(Texts(&popup), (QStringList{QStringLiteral("加到我的最愛(&A)"), QStringLiteral("組織我的最愛(&O)"),
                                         QStringLiteral("-"), QStringLiteral("empty"), QStringLiteral("z"),
                                         QStringLiteral("a"), QStringLiteral("b"), longName}));

    QMenu* z = SubMenu(&popup, QStringLiteral("z"));
    QVERIFY(z);
    emit z->aboutToShow();
    QCOMPARE(Texts(z), (QStringList{QStringLiteral("群組開啟(&G)"), QStringLiteral("-"), QStringLiteral("deep"),
                                    QStringLiteral("in")}));
    QMenu* empty = SubMenu(&popup, QStringLiteral("empty"));
    emit empty->aboutToShow();
    QCOMPARE(Texts(empty), QStringList{QStringLiteral("(Empty)")});
    QVERIFY(!empty->actions().front()->isEnabled());

    // Choosing an item hands its id over; the id names its path.
    z->actions().back()->trigger();
    QCOMPARE(chosen.size(), size_t(1));
    QCOMPARE(favorites.ItemPath(chosen[0]), (folder / "z" / "in.url").string());
    z->actions().front()->trigger();
    QCOMPARE(favorites.ItemPath(chosen[1]), (folder / "z").string() + "/");

    // Opening the top again starts a new table and keeps the fixed items.
    emit popup.aboutToShow();
    QCOMPARE(popup.actions().size(), 8);
    QCOMPARE(favorites.ItemPath(CFavoritesMenu::kFirstItemId), (folder / "empty").string() + "/");
}

QTEST_MAIN(FavoritesMenuTest)
#include "favorites_menu_test.moc"

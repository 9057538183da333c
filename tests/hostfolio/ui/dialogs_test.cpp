// Hostfolio's dialogs on real widgets: find, settings, the comment tip, the
// locate dialog and the menu background.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTimer>
#include <QtTest>
#include <fstream>
#include <memory>

#include "hostfolio/bbs_catalog.h"
#include "hostfolio/ui/auto_size_edit.h"
#include "hostfolio/ui/der_ozaveza_app.h"
#include "hostfolio/ui/der_ozaveza_list_view.h"
#include "hostfolio/ui/der_ozaveza_tree_view.h"
#include "hostfolio/ui/find_site_dlg.h"
#include "hostfolio/ui/locate_ini_dlg.h"
#include "hostfolio/ui/main_frame.h"
#include "hostfolio/ui/settings_dlg.h"
#include "hostfolio/ui/site_tip_dlg.h"
#include "platform/big5.h"
#include "platform/profile.h"
#include "tests/hostfolio/catalog_home.h"
#include "tests/support/scripted_message_box.h"

namespace {

const std::string kList = "/Games\r\r\n-//Example BBS;192.0.2.10;23;one\tTwo\tthree\r\r\n"
                          "-//Second;192.0.2.11;23;single\r\r\n//Top;192.0.2.20;3456\r\r\n";

// Runs act on the next modal dialog once it is up.
template <typename Act>
void OnNextDialog(Act act)
{
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        act(dialog);
    });
}

} // namespace

class DialogsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void emptyKeywordListsEverySiteAndEnterConnects();
    void sliderAtZeroEmptiesTheRecentFolder();
    void choosingABitmapTicksShow();
    void threeLineCommentTipIsFourLinesHigh();
    void locateDialogOffersTheHomeFolder();
    void missingMenuBackgroundIsReported();

private:
    CMainFrame* Start();

    std::unique_ptr<zelto::test::CatalogHome> m_home;
    std::unique_ptr<CBbsCatalog> m_catalog;
    std::unique_ptr<CDerOzavezaApp> m_app;
};

void DialogsTest::init()
{
    m_home = std::make_unique<zelto::test::CatalogHome>();
    m_home->WriteInstallFile("ZEBbsList.txt", kList);
}

void DialogsTest::cleanup()
{
    m_app.reset();
    m_catalog.reset();
    m_home.reset();
}

CMainFrame* DialogsTest::Start()
{
    m_catalog = std::make_unique<CBbsCatalog>();
    m_app = std::make_unique<CDerOzavezaApp>(*m_catalog);
    return m_app->InitInstance() ? m_app->MainFrame() : nullptr;
}

void DialogsTest::emptyKeywordListsEverySiteAndEnterConnects()
{
    QVERIFY(Start());
    CFindSiteDlg dialog(*m_catalog);
    dialog.show();
    dialog.Search();
    QTreeWidget* results = dialog.Results();
    QCOMPARE(results->topLevelItemCount(), 3);
    QCOMPARE(results->topLevelItem(0)->text(2), QStringLiteral("/BBS列表/Games"));
    QCOMPARE(results->topLevelItem(2)->text(0), QStringLiteral("Top"));
    QCOMPARE(results->topLevelItem(2)->text(2), QStringLiteral("/BBS列表"));
    dialog.KeywordBox()->setText(QStringLiteral("SECOND"));
    QTest::keyClick(dialog.KeywordBox(), Qt::Key_Return);
    QCOMPARE(results->topLevelItemCount(), 1);
    results->setFocus();
    results->setCurrentItem(results->topLevelItem(0));
    QTest::keyClick(results, Qt::Key_Return);
    QVERIFY(dialog.isVisible());
    const auto starts = m_home->WaitForStarts(1);
    QCOMPARE(starts.size(), size_t(1));
    QCOMPARE(starts[0], std::vector<std::string>{"telnet://192.0.2.11:23"});
    QCOMPARE(results->topLevelItemCount(), 1);
    // A row whose site is gone connects nothing.
    CBbsNode* games = m_catalog->Root().Child(4);
    games->DeleteChildren();
    QTest::keyClick(results, Qt::Key_Return);
    QCOMPARE(m_catalog->RecentFolder().ChildCount(), 1);
}

void DialogsTest::sliderAtZeroEmptiesTheRecentFolder()
{
    m_home->WriteInstallFile("ZErecent.txt", "//A;h;1\r\r\n//B;h;2\r\r\n");
    CMainFrame* frame = Start();
    QVERIFY(frame);
    QCOMPARE(m_catalog->RecentFolder().ChildCount(), 2);
    OnNextDialog([](QDialog* dialog) {
        auto* settings = qobject_cast<CSettingsDlg*>(dialog);
        QVERIFY(settings);
        QCOMPARE(settings->CountText()->text(), QStringLiteral("20"));
        QCOMPARE(settings->CountSlider()->tickInterval(), 10);
        settings->CountSlider()->setValue(0);
        QCOMPARE(settings->CountText()->text(), QStringLiteral("0"));
        settings->accept();
    });
    frame->RunSettingsDialog();
    QCOMPARE(m_catalog->RecentFolder().ChildCount(), 0);
    QCOMPARE(m_catalog->RecentSiteNum(), 0);
}

void DialogsTest::choosingABitmapTicksShow()
{
    CSettingsDlg dialog({false, QString(), false, 20});
    QVERIFY(!dialog.ShowBox()->isChecked());
    dialog.ChooseBitmap(QStringLiteral("/tmp/a.bmp"));
    QVERIFY(dialog.ShowBox()->isChecked());
    dialog.ShowBox()->setChecked(false);
    dialog.ChooseBitmap(QStringLiteral("/tmp/a.bmp"));
    QVERIFY(!dialog.ShowBox()->isChecked());
    QCOMPARE(dialog.Settings().menuBackgroundPath, QStringLiteral("/tmp/a.bmp"));
}

void DialogsTest::threeLineCommentTipIsFourLinesHigh()
{
    platform::Profile("Zelto", "DerOzaveza")
        .WriteProfileString("Core Setting", "CurrentTreePath", platform::Utf8ToBig5("/BBS列表/Games"));
    CMainFrame* frame = Start();
    QVERIFY(frame);
    frame->resize(900, 500);
    CDerOzavezaListView* list = frame->ListView();
    list->setCurrentItem(list->topLevelItem(0));
    CSiteTipDlg* tip = list->Tip();
    QVERIFY(tip->isVisible());
    QCOMPARE(tip->Edit()->toPlainText(), QStringLiteral("one\nTwo\nthree"));
    QCOMPARE(tip->height(), 4 * QFontMetrics(tip->Edit()->font()).height());
    QCOMPARE(tip->pos(), list->visualRect(list->model()->index(0, 3)).topLeft());
    list->setCurrentItem(list->topLevelItem(1));
    QVERIFY(!tip->isVisible());
}

void DialogsTest::locateDialogOffersTheHomeFolder()
{
    CLocateIniDlg dialog(QStringLiteral("Netterm.ini"), QDir::homePath());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("請輸入Netterm.ini的位置"));
    QCOMPARE(dialog.FullPath(), QDir::homePath() + QStringLiteral("/Netterm.ini"));
}

void DialogsTest::missingMenuBackgroundIsReported()
{
    const std::string path = (m_home->Install() / "gone.bmp").string();
    platform::Profile profile("Zelto", "DerOzaveza");
    profile.WriteProfileInt("Window Property", "IsBkDisplay", 1);
    profile.WriteProfileString("Window Property", "ReBarBitmapFilepathname", path);
    zelto::test::ScriptedMessageBox box;
    box.Answer(platform::MessageBoxResult::Ok);
    CMainFrame* frame = Start();
    QVERIFY(frame);
    QCOMPARE(box.Asked().size(), size_t(1));
    QCOMPARE(box.Asked()[0].text, platform::Utf8ToBig5("讀不到選單背景 : ") + path);
    QVERIFY(!frame->HasMenuBackground());
    // A real bitmap is painted behind the bars.
    std::ofstream(m_home->Install() / "ok.bmp", std::ios::binary)
        .write("BM\x3e\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x01\0\0\0\x01\0\0\0\x01\0\x18\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0"
               "\0\0\0\0\0\0\0\0\xff\0\0\0",
               62);
    QVERIFY(frame->LoadMenuBackground(QString::fromStdString((m_home->Install() / "ok.bmp").string())));
    QVERIFY(frame->HasMenuBackground());
}

QTEST_MAIN(DialogsTest)
#include "dialogs_test.moc"

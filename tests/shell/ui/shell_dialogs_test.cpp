// The shell's small windows: the e-mail and brightness dialogs, the portal
// input bars, the open-tabs report and the advertisement pane.
#include "platform/atomic_file.h"
#include "platform/ui/qt_big5.h"
#include "shell/ui/ad_pane.h"
#include "tests/shell/ui/html_view_of.h"
#include "shell/ui/web_module_loader.h"
#include "shell/ui/email_dlg.h"
#include "shell/ui/label_edit_bar.h"
#include "shell/ui/search_dlg.h"
#include "shell/ui/stock_dlg.h"
#include "shell/ui/tab_list_dlg.h"
#include "shell/ui/transparency_dlg.h"
#include "shell/web_services.h"
#include "tests/support/scripted_message_box.h"
#include "tests/support/temp_home.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSlider>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

namespace {

struct FakeHost : CInputBarDlg::Host, CAdPane::Host {
    bool HandleTabKeys(QObject*, QEvent*) override { return false; }
    void SetInputMode(int mode) override { modes.push_back(mode); }
    void OpenQueuedInNewTab(const std::string& address) override { opened.push_back(address); }
    void ReactivateCurrentTab() override { ++reactivations; }
    CWebView* NewWindowView() override { return nullptr; }
    CWebModule* PrepareForWebView() override { return LoadWebModule(); }

    std::vector<int> modes;
    std::vector<std::string> opened;
    int reactivations = 0;
};

} // namespace

class ShellDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void emailDialogKeepsAskingForAValidAddress();
    void brightnessLabelFollowsTheTrackbar();
    void searchBarQueuesEveryByteEncoded();
    void tabReportGeometryAndText();
    void adPaneClickBeforeAndAfterLoad_data();
    void adPaneClickBeforeAndAfterLoad();
};

void ShellDialogsTest::emailDialogKeepsAskingForAValidAddress()
{
    struct Case {
        const char* typed;
        bool accepted;
    } cases[] = {{"a@b.c", false}, {"ab@bc", false}, {"ab@b.c", true}};
    for (const auto& c : cases) {
        zelto::test::ScriptedMessageBox boxes;
        if (!c.accepted)
            boxes.Answer(platform::MessageBoxResult::Ok);
        CEmailDlg dialog;
        dialog.findChild<QLineEdit*>(QStringLiteral("edit1072"))->setText(QString::fromUtf8(c.typed));
        dialog.accept();
        QCOMPARE(dialog.result() == QDialog::Accepted, c.accepted);
        if (c.accepted) {
            QCOMPARE(dialog.Address(), std::string(c.typed));
        } else {
            QCOMPARE(boxes.Asked().size(), size_t(1));
            QCOMPARE(platform::QStringFromBig5(boxes.Asked()[0].text), QStringLiteral("請填入合法的Email,謝謝!"));
        }
    }
}

void ShellDialogsTest::brightnessLabelFollowsTheTrackbar()
{
    CTransparencyDlg dialog(30, nullptr);
    auto* label = dialog.findChild<QLabel*>(QStringLiteral("label1003"));
    QCOMPARE(label->text(), QStringLiteral("30 %"));
    auto* slider = dialog.findChild<QSlider*>(QStringLiteral("trackbar1002"));
    QCOMPARE(slider->pageStep(), 5);
    slider->setValue(55);
    QCOMPARE(label->text(), QStringLiteral("55 %"));
    dialog.accept();
    QCOMPARE(dialog.Value(), 55);
}

void ShellDialogsTest::searchBarQueuesEveryByteEncoded()
{
    FakeHost host;
    QWidget frame;
    CSearchDlg search(host, &frame);
    search.resize(400, 24);
    QLineEdit* edit = search.Bar()->Edit();

    // Empty text: nothing.
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(host.opened.empty());

    edit->setText(QStringLiteral("ab c"));
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(host.opened.size(), size_t(1));
    QCOMPARE(host.opened[0], std::string("http://dir.tarnex.example/bin/search?key=%61%62%20%63&option=chinese"));

    // Choosing another kind runs the query again.
    edit->setText(platform::QStringFromBig5("\xA4\xA4"));
    search.Kinds()->setCurrentIndex(1);
    emit search.Kinds()->activated(1);
    QCOMPARE(host.opened.size(), size_t(2));
    QCOMPARE(host.opened[1], std::string("http://search.tarnex.example/cgi-bin/search?key=%A4%A4"));

    // Esc goes back to the address bar and queues nothing.
    QTest::keyClick(edit, Qt::Key_Escape);
    QCOMPARE(host.modes, std::vector<int>{0});
    QCOMPARE(host.opened.size(), size_t(2));

    CStockDlg stock(host, &frame);
    stock.Bar()->Edit()->setText(QStringLiteral("2330"));
    stock.RunQuery();
    QCOMPARE(host.opened.back(),
             std::string("http://stock.tarnex.example/stock/index.xtml?fuid=&stock_no=%32%33%33%30&map=1"));
}

void ShellDialogsTest::tabReportGeometryAndText()
{
    QWidget frame;
    frame.resize(800, 600);
    CTabListDlg report(&frame);
    const std::vector<TabWalkEntry> three = {
        {QStringLiteral("站"), QStringLiteral("bbs://h:23"), true, 1},
        {QStringLiteral("page"), QStringLiteral("http://x/"), false, 0},
        {QStringLiteral("idle"), QStringLiteral("ssh://s:22"), true, 0},
    };
    report.ShowWalk(three, 0, true);
    QVERIFY(report.isVisible());
    QCOMPARE(report.size(), QSize(400, 124));
    QCOMPARE(report.Layout().cells[0].x, 126);
    QCOMPARE(report.Text()->toPlainText(), QStringLiteral("分頁：站\n位址：bbs://h:23\n狀態：連線\n"));
    report.ShowWalk(three, 1, false);
    QCOMPARE(report.Text()->toPlainText(), QStringLiteral("分頁：page\n位址：http://x/\n"));

    std::vector<TabWalkEntry> eight(8, three[2]);
    report.ShowWalk(eight, 7, true);
    QCOMPARE(report.size(), QSize(400, 174));
    QCOMPARE(report.Layout().cells[0].x, 34);
    QCOMPARE(report.Layout().cells[7].y, 56);

    // A click on the report hides it.
    QTest::mouseClick(&report, Qt::LeftButton, {}, QPoint(200, 20));
    QVERIFY(!report.isVisible());
}

void ShellDialogsTest::adPaneClickBeforeAndAfterLoad_data()
{
    QTest::addColumn<QByteArray>("adFile");
    // No "AD.html": the built-in page, drawn by the pane.
    QTest::newRow("built-in page") << QByteArray();
    QTest::newRow("downloaded page") << QByteArray("<html><body>ad of the day</body></html>");
}

void ShellDialogsTest::adPaneClickBeforeAndAfterLoad()
{
    QFETCH(QByteArray, adFile);
    zelto::test::TempHome home;
    const std::string path = home.Root().string() + "/AD.html";
    if (!adFile.isEmpty())
        QVERIFY(platform::WriteFileAtomically(path, adFile.toStdString()));
    FakeHost host;
    QWidget frame;
    frame.resize(600, 100);
    CAdPane pane(&frame);
    pane.setGeometry(CAdPane::Placement(600, 70));
    pane.setEnabled(true);
    frame.show();
    pane.Start(host, path, true);

    QTest::mouseClick(&pane, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(host.opened, std::vector<std::string>{MakerHomePage()});

    QVERIFY(!pane.View());
    pane.OnTimer();
    if (adFile.isEmpty()) {
        QVERIFY(!pane.View());
    } else {
        QVERIFY(pane.View());
        QSignalSpy loaded(EngineViewOf(pane.View()), &QWebEngineView::loadFinished);
        QVERIFY(loaded.wait(30000));
        QString html;
        bool got = false;
        EngineViewOf(pane.View())->page()->toHtml([&](const QString& text) { html = text; got = true; });
        QTRY_VERIFY_WITH_TIMEOUT(got, 30000);
        QVERIFY2(html.contains(QStringLiteral("ad of the day")), qPrintable(html));
    }
    QVERIFY(pane.IsLoaded());

    QTest::mouseClick(&pane, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(host.opened.size(), size_t(1));
    QTest::keyClick(&pane, Qt::Key_A);
    QCOMPARE(host.reactivations, 1);
}

QTEST_MAIN(ShellDialogsTest)
#include "shell_dialogs_test.moc"

// The address bar with its completion list on the real frame: typing,
// the arrows, Delete, Esc, the drop button and a pick that connects.
#include "shell/address_queue.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QtTest>
#include <memory>

#include "platform/ini_file.h"
#include "shell/ui/address_combo.h"
#include "shell/ui/address_list.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/zelto_app.h"
#include "shell/ui/ze_tab_view.h"
#include "terminal/ui/termix_view.h"
#include "tests/shell/ui/frame_fixture.h"
#include "tests/shell/ui/web_host.h"
#include "tests/support/temp_home.h"

class AddressBarTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void typingOpensAndNarrowsTheList();
    void arrowsWalkTheList();
    void deletingTheLastItemForgetsItAndCloses();
    void escPutsTheTerminalAddressBack();
    void dropButtonListsTheFrontTabsKindByUse();
    void listHeightFollowsItsItems();
    void chosenEntryConnectsAndCountsAgain();

private:
    CAddressCombo* Bar() const { return m_frame->AddressBar(); }
    CAddressList* List() const { return m_frame->AddressList(); }
    QStringList Items() const;
    // Clicks into the bar, which lifts its lock, and types text. Keys go
    // where the keyboard sends them, the widget with the focus.
    void Type(const QString& text);
    void Key(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

    std::unique_ptr<zelto::test::TempHome> m_home;
    std::unique_ptr<CZELTOApp> m_app;
    std::unique_ptr<CMainFrame> m_frame;
};

void AddressBarTest::initTestCase()
{
    m_home = std::make_unique<zelto::test::TempHome>();
    m_app = std::make_unique<CZELTOApp>();
    QVERIFY(m_app->FindFolders());
}

void AddressBarTest::init()
{
    m_frame = zelto::test::ShowFrame(m_app->Profile());
    QVERIFY(m_frame);
    m_frame->m_history.Clear(m_app->Profile(), CMainFrame::ZeltoIniPath());
    QApplication::setActiveWindow(m_frame.get());
}

void AddressBarTest::cleanup()
{
    m_frame.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    while (PopAddressRequest()) {
    }
}

QStringList AddressBarTest::Items() const
{
    QStringList items;
    if (List()->List())
        for (int i = 0; i < List()->List()->count(); ++i)
            items << List()->List()->item(i)->text();
    return items;
}

void AddressBarTest::Type(const QString& text)
{
    QTest::mouseClick(Bar()->lineEdit(), Qt::LeftButton);
    Bar()->lineEdit()->clear();
    QVERIFY(QApplication::focusWidget() == Bar() || QApplication::focusWidget() == Bar()->lineEdit());
    QTest::keyClicks(QApplication::focusWidget(), text);
}

void AddressBarTest::typingOpensAndNarrowsTheList()
{
    m_frame->m_history.LoadValue("bbs://alpha.example#1#1;bbs://alpine.example#2#1;http://www.beta.test/#3#1;");
    m_frame->OpenAddress(true, "bbs://front.example", false);
    Type(QStringLiteral("bbs://alp"));
    QVERIFY(Bar()->IsDropListOpen());
    QCOMPARE(Items(), (QStringList{"bbs://alpha.example", "bbs://alpine.example"}));
    QTest::keyClick(QApplication::focusWidget(), 'h');
    QCOMPARE(Items(), QStringList{"bbs://alpha.example"});
    QTest::keyClick(QApplication::focusWidget(), 'z');
    QVERIFY(!Bar()->IsDropListOpen());
    // Text the program puts there completes nothing.
    Bar()->setEditText(QStringLiteral("bbs://al"));
    QVERIFY(!Bar()->IsDropListOpen());
}

void AddressBarTest::arrowsWalkTheList()
{
    m_frame->m_history.LoadValue("bbs://alpha.example#1#1;bbs://alpine.example#2#1;");
    m_frame->OpenAddress(true, "bbs://front.example", false);
    Type(QStringLiteral("bbs://al"));
    Key(Qt::Key_Escape);
    QVERIFY(!Bar()->IsDropListOpen());
    QTest::mouseClick(Bar()->lineEdit(), Qt::LeftButton);
    Bar()->setEditText(QStringLiteral("bbs://al"));
    // Down in a closed list opens it with its first item hot, in the bar.
    Key(Qt::Key_Down);
    QVERIFY(Bar()->IsDropListOpen());
    QTRY_COMPARE(List()->Hot(), 0);
    QCOMPARE(Bar()->currentText(), QStringLiteral("bbs://alpha.example"));
    Key(Qt::Key_Down);
    QTRY_COMPARE(List()->Hot(), 1);
    QCOMPARE(Bar()->currentText(), QStringLiteral("bbs://alpine.example"));
    QCOMPARE(Bar()->lineEdit()->cursorPosition(), Bar()->currentText().size());
    Key(Qt::Key_Down);
    Key(Qt::Key_Up);
    QTRY_COMPARE(List()->Hot(), 0);
    QCOMPARE(Bar()->currentText(), QStringLiteral("bbs://alpha.example"));
    // Walking shows texts; it never narrows the list.
    QCOMPARE(Items().size(), 2);
}

void AddressBarTest::deletingTheLastItemForgetsItAndCloses()
{
    m_frame->m_history.LoadValue("bbs://solo.example#1#1;bbs://other.example#1#1;");
    m_frame->OpenAddress(true, "bbs://front.example", false);
    Type(QStringLiteral("bbs://so"));
    QCOMPARE(Items(), QStringList{"bbs://solo.example"});
    Key(Qt::Key_Down);
    QTRY_COMPARE(List()->Hot(), 0);
    Key(Qt::Key_Delete);
    QCOMPARE(m_frame->m_history.Find("bbs://solo.example"), -1);
    QVERIFY(m_frame->m_history.Find("bbs://other.example") >= 0);
    QTRY_VERIFY(!Bar()->IsDropListOpen());
}

void AddressBarTest::escPutsTheTerminalAddressBack()
{
    m_frame->OpenAddress(true, "http://127.0.0.1:9/", false);
    m_frame->OpenAddress(true, "bbs://h.example:2323", false);
    auto* term = qobject_cast<CTERMIXView*>(m_frame->m_pActiveView);
    QVERIFY(term);
    Type(QStringLiteral("something else"));
    QVERIFY(Bar()->lineEdit()->hasFocus());
    Key(Qt::Key_Escape);
    QCOMPARE(Bar()->currentText(), QStringLiteral("bbs://h.example:2323"));
    QTRY_VERIFY(term->hasFocus() || term->isAncestorOf(QApplication::focusWidget()));
}

void AddressBarTest::dropButtonListsTheFrontTabsKindByUse()
{
    m_frame->m_history.LoadValue("bbs://x#1#9;http://a/#1#2;https://b/#1#5;file:///c.htm#1#3;ssh://s#1#7;"
                                 "bbs://y#1#1;");
    const QPoint button(Bar()->width() - 4, Bar()->height() / 2);
    m_frame->OpenWebAddress(false, true, "about:blank", true, false);
    QTest::mouseClick(Bar(), Qt::LeftButton, {}, button);
    QVERIFY(Bar()->IsDropListOpen());
    QCOMPARE(Items(), (QStringList{"https://b/", "file:///c.htm", "http://a/"}));
    // A second click closes it.
    QTest::mouseClick(Bar(), Qt::LeftButton, {}, button);
    QVERIFY(!Bar()->IsDropListOpen());

    m_frame->OpenAddress(true, "bbs://front.example", false);
    QTest::mouseClick(Bar(), Qt::LeftButton, {}, button);
    QCOMPARE(Items(), (QStringList{"bbs://x", "bbs://y"}));
}

void AddressBarTest::listHeightFollowsItsItems()
{
    const struct {
        int items, height;
    } cases[] = {{6, 106}, {1, 26}, {20, 200}, {12, 200}, {0, 25}};
    for (const auto& c : cases)
        QCOMPARE(CAddressList::ListHeight(c.items, 16), c.height);

    std::string value;
    for (int i = 0; i < 6; ++i)
        value += "bbs://host" + std::to_string(i) + "#1#1;";
    m_frame->m_history.LoadValue(value);
    m_frame->OpenAddress(true, "bbs://front.example", false);
    Type(QStringLiteral("bbs://host"));
    QCOMPARE(Items().size(), 6);
    QCOMPARE(List()->Window()->height(), CAddressList::ListHeight(6, List()->ItemHeight()));
    QCOMPARE(List()->Window()->width(), Bar()->width());
    QCOMPARE(List()->Window()->geometry().top(), Bar()->mapTo(m_frame.get(), QPoint(0, Bar()->height())).y());
}

void AddressBarTest::chosenEntryConnectsAndCountsAgain()
{
    zelto::test::BbsHost host(m_home->Root());
    QVERIFY(host.Ready());
    const std::string address = "bbs://127.0.0.1:" + std::to_string(host.Port());
    m_frame->m_history.LoadValue(address + "#5#3;bbs://127.9.9.9:1#6#1;");
    m_frame->OpenAddress(true, "bbs://front.example", false);

    Type(QStringLiteral("bbs://127."));
    QCOMPARE(Items().size(), 2);
    Key(Qt::Key_Down);
    QTRY_COMPARE(Bar()->currentText(), QString::fromStdString(address));
    Key(Qt::Key_Return);
    auto* term = qobject_cast<CTERMIXView*>(m_frame->m_pActiveView);
    QVERIFY(term);
    QCOMPARE(term->GetPort(), host.Port());
    QTRY_COMPARE_WITH_TIMEOUT(term->GetState(), int(CTERMIXView::Connected), 20000);
    QVERIFY(!Bar()->IsDropListOpen());

    // A click on an item opens it too: the connected tab stays, a new one
    // connects.
    QTest::mouseClick(Bar(), Qt::LeftButton, {}, QPoint(Bar()->width() - 4, Bar()->height() / 2));
    QCOMPARE(Items().first(), QString::fromStdString(address));
    QWidget* viewport = List()->List()->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, List()->List()->visualItemRect(List()->List()->item(0)).center());
    QTRY_COMPARE(m_frame->m_pTabView->GetViewCount(), 2);
    auto* second = qobject_cast<CTERMIXView*>(m_frame->m_pActiveView);
    QVERIFY(second && second != term);
    QTRY_COMPARE_WITH_TIMEOUT(second->GetState(), int(CTERMIXView::Connected), 20000);

    // At exit the entry is stored with its count raised by each connection.
    m_frame.reset();
    const std::string stored = platform::GetPrivateProfileString("Zelto", "History", "", CMainFrame::ZeltoIniPath());
    const size_t at = stored.find(address + "#");
    QVERIFY2(at != std::string::npos, stored.c_str());
    const std::string record = stored.substr(at, stored.find(';', at) - at);
    QVERIFY2(record.size() > 2 && record.compare(record.size() - 2, 2, "#5") == 0, record.c_str());
}

QTEST_MAIN(AddressBarTest)
#include "address_bar_test.moc"

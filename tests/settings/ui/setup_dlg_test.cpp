#include "settings/ui/setup_dlg.h"

#include <QPushButton>
#include <QtTest>

#include <memory>
#include <string>
#include <vector>

#include "platform/registry_key.h"
#include "settings/ui/bitmap_tree_ctrl.h"
#include "settings/ui/page_banner.h"
#include "settings/ui/settings_page.h"
#include "settings/ui/terminal_tabs.h"
#include "terminal/term_settings.h"
#include "tests/support/registry_peek.h"
#include "tests/settings/ui/settings_hive.h"

namespace {

// Every call of the pages and the tabs, in order.
using Log = std::vector<std::string>;

class FakePage : public CSettingsPage {
public:
    FakePage(int index, Log& log, QWidget* parent)
        : CSettingsPage(QStringLiteral(" page %1").arg(index), QStringLiteral("sub"), parent), m_index(index), m_log(log)
    {
    }
    void Apply() override { m_log.push_back("apply " + std::to_string(m_index)); }
    void RestoreDefaults() override { m_log.push_back("defaults " + std::to_string(m_index)); }

private:
    int m_index;
    Log& m_log;
};

// Views 0 and 2 are terminals (2 connected), view 1 a web page.
class FakeTabs : public CTerminalTabs {
public:
    explicit FakeTabs(Log& log) : m_log(log) {}

    int ViewCount() const override { return 3; }
    bool IsTerminal(int view) const override { return view != 1; }
    int ActiveView() const override { return m_active; }
    bool IsConnected(int view) const override { return Check(view) == 2; }
    void SetColors(int view, const CTermColorProfile::ColorTable& colors) override
    {
        Record("colors", view);
        m_colors = colors;
    }
    void RedrawAllRows(int view) override { Record("redraw", view); }
    void UpdateCaretPos(int view) override { Record("caret", view); }
    void ApplySettings(int view) override { Record("settings", view); }
    void FitTermFontToWindow(int view) override { Record("fit", view); }
    void RefreshBackground(int view) override { Record("background", view); }
    void ApplyTermFont(const LogFont&) override { m_log.push_back("font"); }

    int m_active = 0;
    CTermColorProfile::ColorTable m_colors{};

private:
    int Check(int view) const
    {
        // A web view must never be asked anything but IsTerminal.
        if (view == 1)
            QTest::qFail("a web view was treated as a terminal", __FILE__, __LINE__);
        return view;
    }
    void Record(const char* what, int view) { m_log.push_back(std::string(what) + " " + std::to_string(Check(view))); }

    Log& m_log;
};

} // namespace

class SetupDlgTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<zelto::test::SettingsHive> m_hive;
    CTermColorProfile::ColorTable m_colors{};
    Log m_log;
    std::unique_ptr<FakeTabs> m_tabs;

    std::unique_ptr<CSetupDlg> Open(int startPage)
    {
        return std::make_unique<CSetupDlg>(nullptr, startPage, m_hive->ColorProfile(), m_colors, *m_tabs, FrameFields{},
                                           [this](int index, QWidget* parent) {
                                               return new FakePage(index, m_log, parent);
                                           });
    }

    static QTreeWidgetItem* ItemOf(CSetupDlg& dialog, int index)
    {
        const QString label = CSetupDlg::PageLabel(index);
        const auto found = dialog.Tree()->findItems(label, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.front();
    }

private slots:
    void init()
    {
        m_hive = std::make_unique<zelto::test::SettingsHive>();
        m_hive->ColorProfile().GetColors(m_colors);
        m_log.clear();
        m_tabs = std::make_unique<FakeTabs>(m_log);
    }

    void cleanup() { m_hive.reset(); }

    void treeHoldsElevenPagesUnderFourTopItems()
    {
        auto dialog = Open(0);
        QCOMPARE(dialog->windowTitle(), QString::fromUtf8("設定"));
        QCOMPARE(dialog->Tree()->topLevelItemCount(), 4);
        QTreeWidgetItem* bbs = dialog->Tree()->topLevelItem(CSetupDlg::kBbs);
        QCOMPARE(bbs->text(0), QString::fromUtf8("BBS設定"));
        QVERIFY(bbs->isExpanded());
        QCOMPARE(bbs->childCount(), 7);
        QCOMPARE(bbs->child(0)->text(0), QString::fromUtf8("顯示方式"));
        QCOMPARE(bbs->child(6)->text(0), QString::fromUtf8("應用程式"));
        QVERIFY(dialog->Tree()->HasBackground());
        for (int index = 0; index < CSetupDlg::kPageCount; ++index) {
            CSettingsPage* page = dialog->PageAt(index);
            QVERIFY(page->Banner());
            QCOMPARE(page->Banner()->Title(), QStringLiteral(" page %1").arg(index));
            QCOMPARE(page->isVisibleTo(dialog.get()), index == 0);
        }
        // The pages were built in their own order, none stored anything.
        QVERIFY(m_log.empty());
    }

    void arrowKeysWalkThePagesAndTheTreeHasTheFocus()
    {
        auto dialog = Open(0);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QCOMPARE(QApplication::focusWidget(), dialog->Tree());
        // 啟動, 分頁設定, 擋廣告, BBS設定, 顯示方式, 字型及顏色
        for (int step = 0; step < 4; ++step)
            QTest::keyClick(dialog->Tree(), Qt::Key_Down);
        QCOMPARE(dialog->CurrentPage(), int(CSetupDlg::kDisplay));
        QVERIFY(dialog->PageAt(CSetupDlg::kDisplay)->isVisible());
        QVERIFY(!dialog->PageAt(CSetupDlg::kStartup)->isVisible());
        QTest::keyClick(dialog->Tree(), Qt::Key_Down);
        QCOMPARE(dialog->CurrentPage(), int(CSetupDlg::kColorFont));
    }

    void cancelKeepsTheShownPageForTheNextOpening()
    {
        auto dialog = Open(0);
        dialog->Tree()->setCurrentItem(ItemOf(*dialog, CSetupDlg::kNetwork));
        dialog->reject();
        const int kept = dialog->CurrentPage();
        QCOMPARE(kept, int(CSetupDlg::kNetwork));
        QVERIFY(m_log.empty());
        auto again = Open(kept);
        QCOMPARE(again->Tree()->currentItem()->text(0), QString::fromUtf8("連線"));
        QVERIFY(again->PageAt(CSetupDlg::kNetwork)->isVisibleTo(again.get()));
        // Out-of-range start pages open the first page.
        QCOMPARE(Open(11)->CurrentPage(), 0);
    }

    void defaultsResetTheShownPageOnly()
    {
        auto dialog = Open(CSetupDlg::kColorFont);
        dialog->DefaultsButton()->click();
        QCOMPARE(m_log, Log{"defaults 5"});
        m_log.clear();
        dialog->Tree()->setCurrentItem(ItemOf(*dialog, CSetupDlg::kHotKeys));
        dialog->DefaultsButton()->click();
        QVERIFY(m_log.empty());
    }

    void applyStoresInOrderSavesOnceAndRefreshesTerminalsOnly()
    {
        g_TermSettings.m_bDynamicFont = 1;
        g_TermSettings.m_nRetryCount = 7;
        m_colors[1] = 0x123456;
        m_tabs->m_active = 2;
        auto dialog = Open(0);
        dialog->show();
        dialog->ApplyButton()->click();
        const Log expected = {"apply 1",  "apply 8",  "apply 4",    "apply 3",      "apply 9",
                              "apply 0",  "apply 6",  "apply 10",   "apply 2",      "apply 7",
                              "apply 5",  "colors 0", "colors 2",   "redraw 2",     "caret 2",
                              "settings 0", "settings 2", "fit 2", "background 2"};
        QCOMPARE(m_log, expected);
        QVERIFY(dialog->isVisible());
        QCOMPARE(m_tabs->m_colors[1], COLORREF(0x123456));
        // The record and the profile were saved.
        const auto stored = zelto::test::ReadStoredValue("Software\\Zelto\\Termix", "Retry Count");
        QCOMPARE(stored.data, (std::vector<uint8_t>{7, 0, 0, 0}));
        CTermColorProfile reread(m_hive->Profile());
        CTermColorProfile::ColorTable colors{};
        reread.GetColors(colors);
        QCOMPARE(colors[1], COLORREF(0x123456));
    }

    void aWebTabInFrontGetsNoCaretOrFont()
    {
        g_TermSettings.m_bDynamicFont = 1;
        m_tabs->m_active = 1;
        auto dialog = Open(0);
        dialog->StoreAndRefresh();
        const Log expected = {"colors 0", "colors 2", "redraw 2", "settings 0", "settings 2"};
        QCOMPARE(m_log, expected);
    }

    void okAppliesEveryPageAndCloses()
    {
        auto dialog = Open(0);
        dialog->show();
        dialog->accept();
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(m_log.size(), size_t(CSetupDlg::kPageCount));
        QCOMPARE(m_log.front(), std::string("apply 1"));
        QCOMPARE(m_log.back(), std::string("apply 5"));
    }
};

QTEST_MAIN(SetupDlgTest)
#include "setup_dlg_test.moc"

// On a real X server, with the main frame, a terminal tab connected to a
// scripted BBS host and the symbol palette shown: a click on a symbol
// sends its Big5 bytes, "Symbol.def" is written with the built-in set, the
// rows follow the category's size, and a web tab in front gets nothing.
#include "shell/address_queue.h"

#include <QComboBox>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "platform/big5.h"
#include "platform/registry.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/symbol_button.h"
#include "shell/ui/symbol_dlg.h"
#include "shell/ui/zelto_app.h"
#include "shell/ui/ze_tab_view.h"
#include "terminal/symbol_palette_file.h"
#include "terminal/term_screen.h"
#include "terminal/ui/termix_view.h"
#include "tests/support/scripted_message_box.h"
#include "tests/support/temp_home.h"
#include "tests/terminal/ui/termview_bbs_host.h"

namespace {

constexpr int kWait = 20000;

bool SetInstallFolder(const std::string& folder)
{
    platform::HKEY key = nullptr;
    if (platform::RegCreateKeyEx(platform::HKEY_LOCAL_MACHINE, "Software\\Zelto", &key) != platform::ERROR_SUCCESS)
        return false;
    const long status = platform::RegSetValueEx(key, "Path", platform::REG_SZ,
                                                reinterpret_cast<const uint8_t*>(folder.c_str()),
                                                uint32_t(folder.size() + 1));
    platform::RegCloseKey(key);
    return status == platform::ERROR_SUCCESS;
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool EndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

class SymbolPaletteXTest : public QObject {
    Q_OBJECT

private slots:
    void clickSendsTheSymbolAndTheFileHoldsTheBuiltinSet();
};

void SymbolPaletteXTest::clickSendsTheSymbolAndTheFileHoldsTheBuiltinSet()
{
    zelto::test::TempHome home;
    const std::filesystem::path install = home.Root() / "install";
    std::filesystem::create_directories(install);
    QVERIFY(SetInstallFolder(install.string()));
    zelto::test::TermviewBbsHost host;
    QVERIFY2(host.Ready(), "the scripted BBS host did not start");

    CZELTOApp app;
    QVERIFY(app.FindFolders());
    CMainFrame frame(app.Profile());
    frame.m_pTabView->SetImageList({CMainFrame::TabImage(0), CMainFrame::TabImage(1), CMainFrame::TabImage(2),
                                    CMainFrame::TabImage(3)});
    frame.CloseSplash();
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));

    frame.OpenAddress(true, "bbs://127.0.0.1:" + std::to_string(host.Port()), true);
    auto* term = qobject_cast<CTERMIXView*>(frame.m_pActiveView);
    QVERIFY(term);
    QTRY_COMPARE_WITH_TIMEOUT(term->GetState(), int(CTERMIXView::Connected), kWait);
    const int connection = host.Connections();
    QTRY_VERIFY_WITH_TIMEOUT(!host.Received(connection).empty(), kWait);

    // The first showing finds no file: one message, then the built-in set
    // is shown and written.
    zelto::test::ScriptedMessageBox boxes;
    boxes.Answer(platform::MessageBoxResult::Ok);
    frame.OnCommand(32945);
    CSymbolDlg* palette = frame.SymbolDlg();
    QVERIFY(palette->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(palette));
    QCOMPARE(boxes.Asked().size(), size_t(1));
    QVERIFY(boxes.Asked()[0].text.find(platform::Utf8ToBig5("無法開啟符號定義檔")) == 0);
    const std::filesystem::path file = install / "Symbol.def";
    QCOMPARE(ReadFile(file), CSymbolPaletteFile::Write(CSymbolPaletteFile::Builtin()));
    QCOMPARE(palette->CategoryCombo()->count(), 14);

    // Twenty symbols: two rows of ten.
    QCOMPARE(palette->Buttons().size(), size_t(20));
    QCOMPARE(palette->height(), 25 * 2 + 61);
    QCOMPARE(palette->Buttons()[9]->geometry().topLeft(), QPoint(235, 21));
    QCOMPARE(palette->Buttons()[10]->geometry().topLeft(), QPoint(10, 46));

    const std::string before = host.Received(connection);
    QTest::mouseClick(palette->Buttons()[0], Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(host.Received(connection), before + "\xA2\x75", kWait);
    QCOMPARE(frame.m_pActiveView, static_cast<QWidget*>(term));
    QCOMPARE(frame.focusWidget(), static_cast<QWidget*>(term));

    // A category of 23 symbols: three rows, the last one of three buttons.
    std::string symbols;
    for (int i = 0; i < 23; ++i)
        symbols += "\xA1\x40";
    palette->AddCategory("T", symbols);
    palette->OnSelChangeCategory(14);
    QCOMPARE(palette->Buttons().size(), size_t(23));
    QCOMPARE(palette->height(), 25 * 3 + 61);
    QCOMPARE(palette->Buttons()[22]->geometry().topLeft(), QPoint(10 + 2 * 25, 21 + 2 * 25));
    QVERIFY(EndsWith(ReadFile(file), "[T]\n\"" + symbols + "\"\n"));

    // With a web page in front the click sends nothing: the next click on
    // the terminal arrives right after the first one.
    frame.OpenWebAddress(false, true, "about:blank", true, false);
    QVERIFY(qobject_cast<CTERMIXView*>(frame.m_pActiveView) == nullptr);
    palette->OnSymbolButton(CSymbolDlg::kFirstButtonId);
    frame.SelectTab(0);
    QCOMPARE(frame.m_pActiveView, static_cast<QWidget*>(term));
    palette->OnSelChangeCategory(0);
    QTest::mouseClick(palette->Buttons()[1], Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(host.Received(connection), before + "\xA2\x75\xA2\x77", kWait);

    // The view's own commands reach it from the frame's menus, ticks included.
    frame.OnCommand(32806);
    QVERIFY(frame.CommandAction(32806)->isChecked());
    QVERIFY(!frame.CommandAction(32805)->isChecked());
    frame.OnCommand(32805);
    QVERIFY(frame.CommandAction(32805)->isChecked());
    QCOMPARE(int(term->Screen().Char(1, 1)), int(uint8_t(platform::Utf8ToBig5("歡")[0])));
    frame.OnCommand(33781);
    QCOMPARE(int(term->Screen().Char(1, 1)), int(' '));
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    SymbolPaletteXTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "symbol_palette_xtest.moc"

// The symbol palette's editing dialogs and what the palette does with
// their results: the checks that keep "Symbol.def" readable, deleting
// categories, and the edit dialog's check of entries not shown.
#include "shell/address_queue.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "platform/big5.h"
#include "platform/registry.h"
#include "platform/ui/qt_big5.h"
#include "shell/ui/symbol_add_button_dlg.h"
#include "shell/ui/symbol_delete_dlg.h"
#include "shell/ui/symbol_dlg.h"
#include "shell/ui/symbol_edit_dlg.h"
#include "shell/ui/symbol_new_dlg.h"
#include "terminal/symbol_palette_file.h"
#include "tests/support/scripted_message_box.h"
#include "tests/support/temp_home.h"

using platform::MessageBoxResult;
using zelto::test::ScriptedMessageBox;

namespace {

std::string Big5(const char* utf8) { return platform::Utf8ToBig5(utf8); }
QString Text(const std::string& big5) { return platform::QStringFromBig5(big5); }

} // namespace

class SymbolDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void newCategoryChecks_data();
    void newCategoryChecks();
    void addButtonChecks_data();
    void addButtonChecks();
    void hiddenInvalidEntryBlocksTheEdit();
    void deleteDialogShowsTheChosenSymbols();
    void deletingMovesTheSelectionAndKeepsOne();
    void editsAreSavedAndReadBack();

private:
    std::string FileText() const;

    std::unique_ptr<zelto::test::TempHome> m_home;
    std::filesystem::path m_install;
    std::unique_ptr<CSymbolDlg> m_palette;
};

void SymbolDialogsTest::initTestCase()
{
    m_home = std::make_unique<zelto::test::TempHome>();
    m_install = m_home->Root() / "install";
    std::filesystem::create_directories(m_install);
    platform::HKEY key = nullptr;
    QCOMPARE(platform::RegCreateKeyEx(platform::HKEY_LOCAL_MACHINE, "Software\\Zelto", &key),
             long(platform::ERROR_SUCCESS));
    const std::string path = m_install.string();
    platform::RegSetValueEx(key, "Path", platform::REG_SZ, reinterpret_cast<const uint8_t*>(path.c_str()),
                            uint32_t(path.size() + 1));
    platform::RegCloseKey(key);
}

void SymbolDialogsTest::init()
{
    // Three small categories on file.
    std::ofstream(m_install / "Symbol.def", std::ios::binary)
        << "[A]\n\"\xA1\x40\"\n[B]\n\"\xA2\x75\xA2\x77\"\n[C]\n\"\xA1\x41\"\n";
    m_palette = std::make_unique<CSymbolDlg>(nullptr);
    QVERIFY(m_palette->Create());
}

void SymbolDialogsTest::cleanup()
{
    m_palette.reset();
}

std::string SymbolDialogsTest::FileText() const
{
    std::ifstream in(m_install / "Symbol.def", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void SymbolDialogsTest::newCategoryChecks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("symbols");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty name") << QString() << QString() << QString::fromUtf8("請指定符號項目名稱。");
    QTest::newRow("] in the name") << QStringLiteral("a]b") << QString()
                                   << QString::fromUtf8("符號項目名稱不可包含「]」或換行。");
    QTest::newRow("ASCII symbol") << QStringLiteral("n") << QStringLiteral("AB")
                                  << QString::fromUtf8("符號內容錯誤。");
    QTest::newRow("odd length") << QStringLiteral("n") << QString::fromUtf8("中A")
                                << QString::fromUtf8("符號內容錯誤。");
    QTest::newRow("empty symbols accepted") << QStringLiteral("n") << QString() << QString();
    QTest::newRow("Big5 name and symbols") << QString::fromUtf8("框線") << QString::fromUtf8("┌┐") << QString();
}

void SymbolDialogsTest::newCategoryChecks()
{
    QFETCH(QString, name);
    QFETCH(QString, symbols);
    QFETCH(QString, message);
    ScriptedMessageBox boxes;
    if (!message.isEmpty())
        boxes.Answer(MessageBoxResult::Ok);
    CSymbolNewDlg dialog;
    dialog.NameEdit()->setText(name);
    dialog.SymbolsEdit()->setText(symbols);
    dialog.accept();
    if (message.isEmpty()) {
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.m_strName, platform::Big5FromQString(name));
        QCOMPARE(dialog.m_strSymbols, platform::Big5FromQString(symbols));
        QVERIFY(boxes.Asked().empty());
    } else {
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(boxes.Asked().size(), size_t(1));
        QCOMPARE(Text(boxes.Asked()[0].text), message);
    }
}

void SymbolDialogsTest::addButtonChecks_data()
{
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("one ASCII letter") << QStringLiteral("A") << false;
    QTest::newRow("one Big5 character") << QString::fromUtf8("★") << true;
}

void SymbolDialogsTest::addButtonChecks()
{
    QFETCH(QString, symbol);
    QFETCH(bool, accepted);
    ScriptedMessageBox boxes;
    if (!accepted)
        boxes.Answer(MessageBoxResult::Ok);
    CSymbolAddButtonDlg dialog(*m_palette->CategoryCombo());
    dialog.ItemCombo()->setCurrentIndex(2);
    dialog.SymbolEdit()->setText(symbol);
    dialog.accept();
    QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
    if (!accepted) {
        QCOMPARE(Text(boxes.Asked().at(0).text), QString::fromUtf8("不合法符號，請重新輸入。"));
        return;
    }
    m_palette->AddSymbol(dialog.m_nIndex, dialog.m_strSymbol);
    QCOMPARE(m_palette->SymbolTexts()[2], std::string("\xA1\x41") + Big5("★"));
    QVERIFY(FileText().find("[C]\n\"\xA1\x41" + Big5("★") + "\"\n") != std::string::npos);
}

void SymbolDialogsTest::hiddenInvalidEntryBlocksTheEdit()
{
    ScriptedMessageBox boxes;
    boxes.Answer(MessageBoxResult::Ok);
    CSymbolEditDlg dialog(*m_palette->CategoryCombo(), m_palette->SymbolTexts());
    QCOMPARE(dialog.SymbolsEdit()->text(), Text("\xA1\x40"));
    // Category B is spoilt, then C is shown: OK still finds B.
    dialog.ItemCombo()->setCurrentIndex(1);
    dialog.SymbolsEdit()->setText(QStringLiteral("x"));
    dialog.ItemCombo()->setCurrentIndex(2);
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(Text(boxes.Asked().at(0).text), QString::fromUtf8("符號內容錯誤。"));
    QCOMPARE(dialog.ItemCombo()->currentIndex(), 1);

    dialog.SymbolsEdit()->setText(QString::fromUtf8("○●"));
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    m_palette->ReplaceSymbols(dialog.m_symbols);
    QCOMPARE(m_palette->SymbolTexts()[1], Big5("○●"));
}

void SymbolDialogsTest::deleteDialogShowsTheChosenSymbols()
{
    m_palette->CategoryCombo()->setCurrentIndex(1);
    CSymbolDeleteDlg dialog(*m_palette->CategoryCombo(), m_palette->SymbolTexts());
    QCOMPARE(dialog.ItemCombo()->count(), 3);
    QCOMPARE(dialog.m_nIndex, 1);
    QCOMPARE(dialog.SymbolsEdit()->text(), Text("\xA2\x75\xA2\x77"));
    QVERIFY(dialog.SymbolsEdit()->isReadOnly());
    dialog.ItemCombo()->setCurrentIndex(2);
    QCOMPARE(dialog.m_nIndex, 2);
    QCOMPARE(dialog.SymbolsEdit()->text(), Text("\xA1\x41"));
}

void SymbolDialogsTest::deletingMovesTheSelectionAndKeepsOne()
{
    QComboBox* combo = m_palette->CategoryCombo();
    // The first one: the new first is chosen.
    QVERIFY(m_palette->DeleteCategory(0));
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->currentIndex(), 0);
    QCOMPARE(combo->itemText(0), QStringLiteral("B"));
    QCOMPARE(m_palette->Buttons().size(), size_t(2));
    // A later one: the one before it.
    QVERIFY(m_palette->DeleteCategory(1));
    QCOMPARE(combo->currentIndex(), 0);
    QCOMPARE(FileText(), std::string("[B]\n\"\xA2\x75\xA2\x77\"\n"));

    ScriptedMessageBox boxes;
    boxes.Answer(MessageBoxResult::Ok);
    QVERIFY(!m_palette->DeleteCategory(0));
    QCOMPARE(Text(boxes.Asked().at(0).text), QString::fromUtf8("符號表中必須至少存在一項符號表！"));
    QCOMPARE(combo->count(), 1);
}

void SymbolDialogsTest::editsAreSavedAndReadBack()
{
    // A trail byte 0x5D in a name survives a save and the next load.
    const std::string name = "\xA5\x5D" + Big5("框");
    m_palette->AddCategory(name, "");
    m_palette->OnSelChangeCategory(3);
    QVERIFY(m_palette->Buttons().empty());
    QCOMPARE(m_palette->height(), 61);
    std::vector<SymbolCategory> categories;
    QCOMPARE(CSymbolPaletteFile::Load((m_install / "Symbol.def").string(), &categories),
             CSymbolPaletteFile::Status::Ok);
    QCOMPARE(categories.size(), size_t(4));
    QCOMPARE(categories[3].name, name);
    QCOMPARE(categories[3].symbols, std::string());

    // A file that cannot be read is kept as it is until an edit saves.
    std::ofstream(m_install / "Symbol.def", std::ios::binary) << "[A]\n\"\xA1\x40\"\nstray";
    ScriptedMessageBox boxes;
    boxes.Answer(MessageBoxResult::Ok);
    CSymbolDlg again(nullptr);
    QVERIFY(again.Create());
    QCOMPARE(Text(boxes.Asked().at(0).text).left(10), QString::fromUtf8("符號表讀取不合法字碼"));
    QCOMPARE(again.CategoryCombo()->count(), 14);
    QCOMPARE(FileText(), std::string("[A]\n\"\xA1\x40\"\nstray"));
    again.AddSymbol(0, "\xA1\x40");
    QCOMPARE(FileText().substr(0, 1), std::string("["));
    QCOMPARE(CSymbolPaletteFile::Load((m_install / "Symbol.def").string(), &categories),
             CSymbolPaletteFile::Status::Ok);
    QCOMPARE(categories.size(), size_t(14));
}

QTEST_MAIN(SymbolDialogsTest)
#include "symbol_dialogs_test.moc"

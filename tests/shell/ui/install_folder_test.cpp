// The build's program folder is an install folder: the files the programs
// read from it are there, so a fresh start meets no warning about them.
#include <QComboBox>
#include <QtTest>
#include <filesystem>

#include "platform/registry.h"
#include "shell/ui/symbol_dlg.h"
#include "terminal/symbol_palette_file.h"
#include "tests/support/scripted_message_box.h"
#include "tests/support/temp_home.h"

class InstallFolderTest : public QObject {
    Q_OBJECT

private slots:
    void symbolPaletteOpensWithoutAMessage();
};

void InstallFolderTest::symbolPaletteOpensWithoutAMessage()
{
    const std::string bin = ZELTO_BINARY_DIR "/bin/";
    std::vector<SymbolCategory> shipped;
    QCOMPARE(CSymbolPaletteFile::Load(bin + CSymbolPaletteFile::kFileName, &shipped), CSymbolPaletteFile::Status::Ok);
    QVERIFY(shipped == CSymbolPaletteFile::Builtin());

    zelto::test::TempHome home;
    // As the program records its own folder at its first start.
    platform::HKEY key = nullptr;
    QCOMPARE(platform::RegCreateKeyEx(platform::HKEY_LOCAL_MACHINE, "Software\\Zelto", &key),
             long(platform::ERROR_SUCCESS));
    platform::RegSetValueEx(key, "Path", platform::REG_SZ, reinterpret_cast<const uint8_t*>(bin.c_str()),
                            uint32_t(bin.size() + 1));
    platform::RegCloseKey(key);

    // Any box at all fails the test.
    zelto::test::ScriptedMessageBox boxes;
    CSymbolDlg palette(nullptr);
    QVERIFY(palette.Create());
    QVERIFY(boxes.Asked().empty());
    auto* categories = palette.findChild<QComboBox*>(QStringLiteral("category"));
    QVERIFY(categories);
    QCOMPARE(size_t(categories->count()), CSymbolPaletteFile::Builtin().size());
}

QTEST_MAIN(InstallFolderTest)
#include "install_folder_test.moc"

// A start without a Favorites folder that can be made says so and ends with
// a failure status, without a window.
#include "shell/address_queue.h"

#include <QApplication>
#include <QtTest>
#include <fstream>
#include <memory>

#include "platform/big5.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/zelto_app.h"
#include "tests/support/scripted_message_box.h"
#include "tests/support/temp_home.h"

class FrameFavoritesTest : public QObject {
    Q_OBJECT

private slots:
    void fileInPlaceOfTheFolderStopsTheStart();
};

void FrameFavoritesTest::fileInPlaceOfTheFolderStopsTheStart()
{
    zelto::test::TempHome home;
    // A plain file where the folder must go; root may write anywhere, so a
    // read-only parent would not stop it.
    const std::filesystem::path data = home.DataHome() / "zelto";
    std::filesystem::create_directories(data);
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
    QVERIFY(std::filesystem::is_regular_file(data / "Favorites"));
}

QTEST_MAIN(FrameFavoritesTest)
#include "frame_favorites_test.moc"

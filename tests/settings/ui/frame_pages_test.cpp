#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <memory>

#include "platform/big5.h"
#include "platform/registry_key.h"
#include "settings/ui/banner_dlg.h"
#include "settings/ui/mask_list.h"
#include "settings/ui/page_setup.h"
#include "settings/ui/startup_setup.h"
#include "tests/settings/ui/find_control.h"
#include "tests/settings/ui/settings_hive.h"
#include "tests/support/registry_peek.h"

namespace {

// The frame's values as the pages reach them.
struct Frame {
    int startWithOneTab = 1, startOneTabType = 1, startMultiTabType = 1, startWithFullScreen = 0;
    std::string folder = "/fav";
    int www1 = 0, www2 = 1, www3 = 0, bbs1 = 1, bbs2 = 0, allUseZelto = 0, addressOpenInNew = 1;
    int banNew = 0, banPopup = 0, banAddress = 1, banTitle = 0;
    std::vector<std::string> addresses{"zz.ad", "Banner.", "ad.com"};
    std::vector<std::string> titles;

    FrameFields Fields(bool browser = true)
    {
        FrameFields f;
        f.startWithOneTab = &startWithOneTab;
        f.startOneTabType = &startOneTabType;
        f.startMultiTabType = &startMultiTabType;
        f.startMultiTabFolder = &folder;
        f.startWithFullScreen = &startWithFullScreen;
        f.embeddedBrowser = browser;
        f.wwwFocusToMsgCome = &www1;
        f.wwwClickFocusToNew = &www2;
        f.wwwPopupFocusToNew = &www3;
        f.bbsFocusToMsgCome = &bbs1;
        f.bbsClickFocusToNew = &bbs2;
        f.allUseZelto = &allUseZelto;
        f.addressOpenInNew = &addressOpenInNew;
        f.banNew = &banNew;
        f.banPopup = &banPopup;
        f.banAddressString = &banAddress;
        f.banTitleString = &banTitle;
        f.addressMasks = &addresses;
        f.titleMasks = &titles;
        return f;
    }
};

using zelto::test::FindControl;

template <typename T>
T* Find(const QWidget& page, int id)
{
    return FindControl<T>(page, id);
}

QRadioButton* Radio(const QWidget& page, int id) { return Find<QRadioButton>(page, id); }
QCheckBox* Check(const QWidget& page, int id) { return Find<QCheckBox>(page, id); }

} // namespace

class FramePagesTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<zelto::test::SettingsHive> m_hive;

private slots:
    void init() { m_hive = std::make_unique<zelto::test::SettingsHive>(); }
    void cleanup() { m_hive.reset(); }

    void startupPageRoundTrip()
    {
        Frame frame;
        CStartupSetup page(QString(), QString(), frame.Fields());
        QVERIFY(Radio(page, 1044)->isChecked());
        QVERIFY(Radio(page, 1047)->isChecked());
        QVERIFY(!Find<QLineEdit>(page, 1037)->isEnabled());
        QCOMPARE(Find<QLineEdit>(page, 1037)->text(), QStringLiteral("/fav"));
        QVERIFY(Check(page, 1019)->isChecked());

        Radio(page, 1045)->click();
        QVERIFY(!Radio(page, 1046)->isEnabled());
        QVERIFY(Find<QLineEdit>(page, 1037)->isEnabled());
        Radio(page, 1036)->click();
        page.TakeGroupFolder(platform::Utf8ToBig5("/我的最愛/群組"));
        Check(page, 1018)->click();
        Check(page, 1019)->click();
        page.Apply();
        QCOMPARE(frame.startWithOneTab, 0);
        QCOMPARE(frame.startMultiTabType, 0);
        QCOMPARE(frame.startWithFullScreen, 1);
        QCOMPARE(frame.folder, platform::Utf8ToBig5("/我的最愛/群組"));
        const auto splash = zelto::test::ReadStoredValue("Software\\Zelto\\State", "ShowSplash");
        QCOMPARE(splash.type, uint32_t(platform::REG_BINARY));
        QCOMPARE(splash.data, std::vector<uint8_t>{0});
        QVERIFY(!CStartupSetup::ReadShowSplash());
    }

    void startupSplashOnlyAtApplyAndDefaultsAtOnce()
    {
        Frame frame;
        frame.startWithOneTab = 0;
        frame.startOneTabType = 0;
        frame.startWithFullScreen = 1;
        {
            CStartupSetup page(QString(), QString(), frame.Fields());
            Check(page, 1019)->click();
            page.RestoreDefaults();
            // Cancel: no Apply.
        }
        QCOMPARE(zelto::test::ReadStoredValue("Software\\Zelto\\State", "ShowSplash").status,
                 long(platform::ERROR_FILE_NOT_FOUND));
        QCOMPARE(frame.startWithOneTab, 1);
        QCOMPARE(frame.startOneTabType, 1);
        QCOMPARE(frame.startMultiTabType, 0);
        QCOMPARE(frame.startWithFullScreen, 0);
        QCOMPARE(frame.folder, std::string("/fav"));
    }

    void startupWwwRadioWithoutTheBrowser()
    {
        Frame frame;
        frame.startOneTabType = 0;
        {
            CStartupSetup page(QString(), QString(), frame.Fields(false));
            QVERIFY(Radio(page, 1047)->isEnabled());
        }
        frame.startOneTabType = 1;
        CStartupSetup page(QString(), QString(), frame.Fields(false));
        QVERIFY(Radio(page, 1047)->isChecked());
        QVERIFY(!Radio(page, 1047)->isEnabled());
        // The one-tab state does not bring it back.
        Radio(page, 1045)->click();
        Radio(page, 1044)->click();
        QVERIFY(!Radio(page, 1047)->isEnabled());
    }

    void favoritesFolderFromTheShellFolders()
    {
        // The registry holds the platform's own Favorites folder.
        QVERIFY(!CStartupSetup::FavoritesFolder().empty());
        zelto::test::StoreValue("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", "Favorites",
                                platform::REG_SZ, {'/', 'f', 0});
        QCOMPARE(CStartupSetup::FavoritesFolder(), std::string("/f"));
    }

    void tabPageRoundTripAndDefaults()
    {
        Frame frame;
        CPageSetup page(QString(), QString(), frame.Fields());
        QVERIFY(Check(page, 1019)->isChecked());
        QVERIFY(Check(page, 1041)->isChecked());
        QVERIFY(!Check(page, 1044)->isChecked());
        Check(page, 1018)->click();
        page.Apply();
        QCOMPARE(frame.www1, 1);
        page.RestoreDefaults();
        page.Apply();
        for (int value : {frame.www1, frame.www2, frame.www3, frame.bbs1, frame.bbs2, frame.addressOpenInNew})
            QCOMPARE(value, 0);
        QCOMPARE(frame.allUseZelto, 1);
    }

    void maskListsSortAddEditAndRemove()
    {
        Frame frame;
        CBannerDlg page(QString(), QString(), frame.Fields());
        CMaskList* addresses = page.AddressList();
        QVERIFY(addresses->isEnabled());
        QVERIFY(!page.TitleList()->isEnabled());
        // Big5 byte order, ASCII letters folded.
        QCOMPARE(addresses->Masks(), (std::vector<std::string>{"ad.com", "Banner.", "zz.ad"}));

        // Remove before any selection does nothing.
        Find<QPushButton>(page, 2035)->click();
        QCOMPARE(addresses->count(), 3);
        Find<QLineEdit>(page, 1024)->setText(QString());
        Find<QPushButton>(page, 1025)->click();
        QCOMPARE(addresses->count(), 3);
        Find<QLineEdit>(page, 1024)->setText(QString::fromUtf8("中文"));
        Find<QPushButton>(page, 1025)->click();
        QCOMPARE(addresses->count(), 4);
        QVERIFY(Find<QLineEdit>(page, 1024)->text().isEmpty());

        // Remove takes the selected row and selects the one now there.
        addresses->setCurrentRow(1);
        Find<QPushButton>(page, 2035)->click();
        QCOMPARE(addresses->Masks(), (std::vector<std::string>{"ad.com", "zz.ad", platform::Utf8ToBig5("中文")}));
        QCOMPARE(addresses->currentRow(), 1);
        addresses->setCurrentRow(2);
        Find<QPushButton>(page, 2035)->click();
        QCOMPARE(addresses->currentRow(), 1);

        // An emptied label keeps its mask; a new text is taken and sorted.
        addresses->item(1)->setText(QString());
        QCOMPARE(addresses->item(1)->text(), QStringLiteral("zz.ad"));
        addresses->item(1)->setText(QStringLiteral("AAA"));
        QCOMPARE(addresses->Masks(), (std::vector<std::string>{"AAA", "ad.com"}));

        Check(page, 1059)->click();
        Find<QLineEdit>(page, 1056)->setText(QStringLiteral("pop"));
        Find<QPushButton>(page, 1057)->click();
        page.Apply();
        QCOMPARE(frame.addresses, (std::vector<std::string>{"AAA", "ad.com"}));
        QCOMPARE(frame.titles, std::vector<std::string>{"pop"});
        QCOMPARE(frame.banTitle, 1);
        QCOMPARE(frame.banAddress, 1);

        page.RestoreDefaults();
        QVERIFY(!page.AddressList()->isEnabled());
        page.Apply();
        QCOMPARE(frame.banAddress, 0);
        QCOMPARE(frame.addresses.size(), size_t(2));
    }

    void pagesWithoutFrameFieldsStayDisabled()
    {
        CBannerDlg banner(QString(), QString(), FrameFields{});
        banner.Apply();
        QVERIFY(!banner.AddressList()->isEnabled());
        CStartupSetup startup(QString(), QString(), FrameFields{});
        startup.Apply();
        startup.RestoreDefaults();
        QVERIFY(!Radio(startup, 1044)->isEnabled());
    }
};

QTEST_MAIN(FramePagesTest)
#include "frame_pages_test.moc"

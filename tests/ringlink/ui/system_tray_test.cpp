#include "ringlink/ui/system_tray.h"

#include "platform/big5.h"

#include <QAction>
#include <QMenu>
#include <QPixmap>
#include <QtTest>

namespace {

// Records what reaches the notification area.
class RecordingTray : public ringlink::TrayIconBackend {
public:
    bool available = true;
    std::vector<qint64> icons;   // cache keys of the icons set, in order
    QString tip;
    bool shown = false;

    bool Available() const override { return available; }
    void SetIcon(const QIcon& icon) override { icons.push_back(icon.cacheKey()); }
    void SetToolTip(const QString& text) override { tip = text; }
    void SetMenu(QMenu*) override {}
    void Show() override { shown = true; }
    void Hide() override { shown = false; }
};

QIcon Solid(Qt::GlobalColor colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

} // namespace

class SystemTrayTest : public QObject {
    Q_OBJECT

private slots:
    void theTipIsCutOnAWholeCharacter()
    {
        auto backend = std::make_unique<RecordingTray>();
        RecordingTray* tray = backend.get();
        ringlink::CSystemTray icon(std::move(backend));
        QVERIFY(icon.AddIcon(platform::Utf8ToBig5("未連線"), Solid(Qt::gray), nullptr));
        QCOMPARE(tray->tip, QStringLiteral("未連線"));
        QVERIFY(tray->shown);
        // 200 bytes of Big5 pairs: byte 127 is the lead byte of the 64th.
        std::string big5;
        while (big5.size() < 200)
            big5 += platform::Utf8ToBig5("連");
        icon.SetTooltipText(big5);
        QCOMPARE(icon.TooltipText().size(), size_t(126));
        QCOMPARE(tray->tip, QString(63, QChar(0x9023)));
        icon.SetTooltipText(std::string(200, 'a'));
        QCOMPARE(icon.TooltipText(), std::string(127, 'a'));
    }

    void theAnimationAlternatesAndStopRestoresTheIcon()
    {
        auto backend = std::make_unique<RecordingTray>();
        RecordingTray* tray = backend.get();
        ringlink::CSystemTray icon(std::move(backend));
        const QIcon idle = Solid(Qt::gray);
        const QIcon a = Solid(Qt::green);
        const QIcon b = Solid(Qt::yellow);
        icon.AddIcon("t", idle, nullptr);
        icon.SetIconList({a, b});
        tray->icons.clear();
        QVERIFY(icon.StartAnimation(10, 0));
        QTRY_VERIFY(tray->icons.size() >= 4);
        for (size_t i = 0; i < 4; ++i)
            QCOMPARE(tray->icons[i], (i % 2 == 0 ? b : a).cacheKey());
        icon.StopAnimation();
        QVERIFY(!icon.Animating());
        QCOMPARE(tray->icons.back(), idle.cacheKey());
        QCOMPARE(icon.GetIcon().cacheKey(), idle.cacheKey());
    }

    void theDefaultItemIsBoldAndRunsOnDoubleClick()
    {
        QMenu menu;
        int opened = 0;
        QAction* open = menu.addAction(QStringLiteral("開啟"), [&] { ++opened; });
        QAction* hide = menu.addAction(QStringLiteral("隱藏"));
        ringlink::CSystemTray icon(std::make_unique<RecordingTray>());
        icon.AddIcon("t", Solid(Qt::gray), &menu);
        icon.SetMenuDefaultItem(open);
        QVERIFY(open->font().bold());
        QVERIFY(!hide->font().bold());
        icon.RunDefaultItem();
        QCOMPARE(opened, 1);
    }

    void anIconWithoutATrayGoesInWhenOneAppears()
    {
        auto backend = std::make_unique<RecordingTray>();
        RecordingTray* tray = backend.get();
        tray->available = false;
        ringlink::CSystemTray icon(std::move(backend));
        QVERIFY(!icon.AddIcon("t", Solid(Qt::gray), nullptr));
        QVERIFY(!tray->shown);
        tray->available = true;
        QTRY_VERIFY_WITH_TIMEOUT(tray->shown, 20000);
    }
};

QTEST_MAIN(SystemTrayTest)
#include "system_tray_test.moc"

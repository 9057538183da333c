// When a connected terminal view draws what its host sends: output after an
// idle frame at once, output within a frame with the next frame however
// many reads it came in, and the view idle again after a frame without
// output. The host is a TCP server on loopback; the frames are fired by
// hand.
#include <QScrollBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <map>
#include <memory>
#include <string>

#include "terminal/term_screen.h"
#include "terminal/term_settings.h"
#include "terminal/ui/term_draw_surfaces.h"
#include "terminal/ui/term_painter.h"
#include "terminal/ui/termix_view.h"
#include "tests/support/temp_home.h"
#include "tests/terminal/ui/termview_bbs_host.h"

namespace {

constexpr int kWait = 20000;

class ManualTimers : public CTERMIXView::TimerSource {
public:
    void Start(int id, int milliseconds) override { running[id] = milliseconds; }
    void Stop(int id) override { running.erase(id); }
    std::map<int, int> running;
};

} // namespace

class TermviewFramesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<zelto::test::TempHome> m_home;
    ManualTimers m_timers;
    QTcpServer m_server;
    QTcpSocket* m_client = nullptr;
    std::unique_ptr<CTERMIXView> m_view;

    // Whether the cell shows anything but the blank background.
    bool CellDrawn(int column, int row) const
    {
        const CTermPainter& painter = m_view->Painter();
        const COLORREF c = painter.Palette()[kDefaultBackground];
        const QRgb blank = qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
        const QPoint origin = painter.GridOffset() + QPoint((column - 1) * painter.CellWidth(),
                                                            (row - 1) * painter.CellHeight());
        for (int y = 0; y < painter.CellHeight(); ++y)
            for (int x = 0; x < painter.CellWidth(); ++x)
                if ((g_TermSurfaces.backBuffer.pixel(origin + QPoint(x, y)) | 0xFF000000u) != blank)
                    return true;
        return false;
    }

    // Sends bytes from the host and waits until the view has parsed them.
    bool HostSends(const std::string& bytes, int column, int row)
    {
        m_client->write(bytes.data(), qint64(bytes.size()));
        m_client->flush();
        const uint8_t last = uint8_t(bytes.back());
        return QTest::qWaitFor([&] { return m_view->Screen().Char(column, row) == last; }, kWait);
    }

private slots:
    void initTestCase()
    {
        m_home = std::make_unique<zelto::test::TempHome>();
        QVERIFY(zelto::test::LoadStoredTermSettings());
        g_TermSettings.m_nTermWidth = 80;
        g_TermSettings.m_nTermHeight = 24;
        g_TermSettings.m_nRetryCount = 0;
        g_TermSettings.m_bAntiIdle = 0;
        g_TermSettings.m_bUrlDetect = 0;
        QVERIFY(m_server.listen(QHostAddress::LocalHost, 0));
    }

    void init()
    {
        m_timers.running.clear();
        m_view = std::make_unique<CTERMIXView>();
        m_view->SetTimerSource(&m_timers);
        m_view->resize(800, 500);
        m_view->show();
        m_view->ConnectTo("127.0.0.1", m_server.serverPort());
        QTRY_VERIFY_WITH_TIMEOUT(m_server.hasPendingConnections(), kWait);
        m_client = m_server.nextPendingConnection();
        QVERIFY(m_client);
        QTRY_COMPARE_WITH_TIMEOUT(m_view->GetState(), int(CTERMIXView::Connected), kWait);
    }

    void cleanup()
    {
        m_view.reset();
        delete m_client;
        m_client = nullptr;
    }

    void outputAfterAnIdleFrameIsDrawnAtOnce()
    {
        QVERIFY(!m_view->IsTimerActive(kTimerFrame));
        QVERIFY(HostSends("\x1b[1;1HA", 1, 1));
        QVERIFY(CellDrawn(1, 1));
        // The frame that follows is counted from this drawing.
        QVERIFY(m_view->IsTimerActive(kTimerFrame));
        QVERIFY(m_timers.running[kTimerFrame] >= 4 && m_timers.running[kTimerFrame] <= 50);
    }

    void outputWithinAFrameWaitsForIt()
    {
        QVERIFY(HostSends("\x1b[1;1HA", 1, 1));
        // Several reads inside the frame: parsed, not drawn.
        QVERIFY(HostSends("\x1b[2;1HB", 1, 2));
        QVERIFY(HostSends("\x1b[3;1HC", 1, 3));
        QVERIFY(!CellDrawn(1, 2));
        QVERIFY(!CellDrawn(1, 3));
        m_view->OnTimer(kTimerFrame);
        QVERIFY(CellDrawn(1, 2));
        QVERIFY(CellDrawn(1, 3));
        // Output drawn in this frame: the next one still watches.
        QVERIFY(m_view->IsTimerActive(kTimerFrame));
    }

    void frameWithoutOutputMakesTheViewIdle()
    {
        QVERIFY(HostSends("\x1b[1;1HA", 1, 1));
        m_view->OnTimer(kTimerFrame);
        QVERIFY(!m_view->IsTimerActive(kTimerFrame));
        // An echo after the idle frame is not held back.
        QVERIFY(HostSends("\x1b[5;1HE", 1, 5));
        QVERIFY(CellDrawn(1, 5));
    }

    void scrollBarFollowsTheHistoryWithTheFrame()
    {
        QVERIFY(HostSends("\x1b[1;1HA", 1, 1));
        std::string lines;
        for (int n = 0; n < 40; ++n)
            lines += "line\r\n";
        lines += "end";
        QVERIFY(HostSends(lines, 3, 24));
        auto* bar = m_view->findChild<QScrollBar*>();
        QVERIFY(bar);
        QVERIFY(m_view->Painter().ScrollMaximum() > 24);
        QVERIFY(bar->maximum() < m_view->Painter().ScrollMaximum());
        m_view->OnTimer(kTimerFrame);
        QCOMPARE(bar->maximum(), m_view->Painter().ScrollMaximum());
        QCOMPARE(bar->value(), bar->maximum());
    }
};

QTEST_MAIN(TermviewFramesTest)
#include "termview_frames_test.moc"

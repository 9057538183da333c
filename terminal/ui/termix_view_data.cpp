// The terminal view's bytes to and from the host: reads parsed at once and
// drawn once per displayed frame, sends handed on as the link drains.
#include "terminal/ui/termix_view.h"

#include <QMetaObject>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>

#include "terminal/telnet_protocol.h"
#include "terminal/term_connection.h"
#include "terminal/term_screen.h"
#include "terminal/ui/term_message.h"
#include "terminal/ui/term_painter.h"
#include "terminal/ui/term_socket.h"
#include "terminal/ui/term_socket_connection.h"

namespace {

constexpr size_t kReceiveBufferSize = 4096;
// One receive buffer for all views: only the user-interface thread reads.
uint8_t g_receiveBuffer[kReceiveBufferSize];

constexpr char kTextSendFailed[] = "無法傳送資料";

} // namespace

void CTERMIXView::ParseReceived(const uint8_t* bytes, size_t count)
{
    CTermScreen& screen = m_pTelnet->Screen();
    screen.SetChangedRect(screen.Columns(), 1, screen.Rows() + 1, 0);
    m_pTelnet->ParseIncoming(bytes, count);
}

void CTERMIXView::DrawReceived()
{
    m_bDrawPending = false;
    m_pPainter->PaintReceived();
    // The bar's range grows with the history; a bar without a range takes
    // no mouse clicks.
    if (!m_pPainter->InScrollback() && m_pScrollBar->maximum() != m_pPainter->ScrollMaximum())
        SetScrollPosition(m_pPainter->ScrollMaximum());
}

void CTERMIXView::FeedReceived(const uint8_t* bytes, size_t count)
{
    ParseReceived(bytes, count);
    DrawReceived();
}

void CTERMIXView::ReceiveFromHost(const uint8_t* bytes, size_t count)
{
    ParseReceived(bytes, count);
    // Drawing and showing a frame costs far more than parsing a read: bulk
    // output is drawn once per frame, however many reads it came in.
    if (IsTimerActive(kTimerFrame)) {
        m_bDrawPending = true;
        return;
    }
    DrawReceived();
    SetTimer(kTimerFrame, DisplayFramePeriod());
}

void CTERMIXView::ReceiveFromHost(const std::string& bytes)
{
    ReceiveFromHost(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

void CTERMIXView::OnDisplayFrame()
{
    if (m_bDrawPending)
        DrawReceived();
    else
        KillTimer(kTimerFrame);
}

int CTERMIXView::DisplayFramePeriod() const
{
    const QScreen* shown = screen();
    const qreal rate = shown ? shown->refreshRate() : 0;
    return rate >= 1 ? std::clamp(int(1000 / rate + 0.5), 4, 50) : 16;
}

void CTERMIXView::ReadSocket()
{
    while (m_pConnection && m_pConnection->Socket() && !m_bSendFailed) {
        const size_t got = m_pConnection->Socket()->Read(g_receiveBuffer, kReceiveBufferSize);
        if (got == 0)
            break;
        ReceiveFromHost(g_receiveBuffer, got);
    }
}

bool CTERMIXView::SendToHost(const std::string& bytes)
{
    return SendToHost(std::string(bytes));
}

bool CTERMIXView::SendToHost(std::string&& bytes)
{
    if (!m_pConnection)
        return false;
    m_pConnection->Connection().Send(std::move(bytes));
    if (m_bSendFailed) {
        FinishSendFailure();
        return false;
    }
    WatchSend();
    return true;
}

void CTERMIXView::WatchSend()
{
    if (!m_pConnection || m_pConnection->Connection().Waiting() == 0) {
        KillTimer(kTimerSendStall);
        return;
    }
    const uint64_t handedOn = m_pConnection->Connection().HandedOn();
    if (handedOn != m_nHandedOnSeen || !IsTimerActive(kTimerSendStall)) {
        SetTimer(kTimerSendStall, static_cast<int>(m_networkTimeout.count()));
        m_nUnsentSeen = UnsentBytes();
    }
    m_nHandedOnSeen = handedOn;
}

void CTERMIXView::OnSendStalled()
{
    KillTimer(kTimerSendStall);
    if (!m_pConnection || m_pConnection->Connection().Waiting() == 0)
        return;
    // A slow host that still takes some gets another period.
    if (const size_t unsent = UnsentBytes(); unsent < m_nUnsentSeen) {
        m_nUnsentSeen = unsent;
        SetTimer(kTimerSendStall, static_cast<int>(m_networkTimeout.count()));
        return;
    }
    // The host took nothing for a whole time-out: it stopped reading.
    Disconnect();
    ShowTermText(kTextSendFailed);
}

void CTERMIXView::FeedReceived(const std::string& bytes)
{
    FeedReceived(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

void CTERMIXView::OnSendFailed()
{
    // Called from inside the connection's send, perhaps deep in the telnet
    // layer: the connection must outlive that call.
    m_bSendFailed = true;
    QMetaObject::invokeMethod(this, [this] { FinishSendFailure(); }, Qt::QueuedConnection);
}

void CTERMIXView::FinishSendFailure()
{
    if (!m_bSendFailed || !m_pConnection)
        return;
    Disconnect();
    ShowTermText(kTextSendFailed);
}

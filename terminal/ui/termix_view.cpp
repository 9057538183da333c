#include "terminal/ui/termix_view.h"

#include <QContextMenuEvent>
#include <QHostInfo>
#include <QInputMethodEvent>
#include <QMouseEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTimerEvent>
#include <QWheelEvent>
#include <algorithm>

#include "platform/ui/qt_big5.h"
#include "platform/big5.h"
#include "platform/ui/composer_send_event.h"
#include "platform/ui/posted_message.h"
#include "terminal/telnet_protocol.h"
#include "terminal/term_connection.h"
#include "terminal/term_screen.h"
#include "terminal/term_settings.h"
#include "terminal/ui/term_commands.h"
#include "terminal/ui/term_draw_surfaces.h"
#include "terminal/ui/term_editor.h"
#include "terminal/ui/term_keyboard.h"
#include "terminal/ui/term_message.h"
#include "terminal/ui/term_mouse.h"
#include "terminal/ui/term_socket.h"
#include "terminal/ui/socks_connect_job.h"
#include "terminal/ui/term_socket_connection.h"
#include "resources/string_table.h"

namespace {

CTERMIXView::Host* g_pHost = nullptr;

const std::string kTextConfirmDisconnect = LoadResourceString(4009);
const std::string kTextBadAddress = LoadResourceString(4011);
const std::string kTextConnectFailed = LoadResourceString(4012);
constexpr char kTextAuthFailed[] = "使用者名稱或密碼錯誤";
constexpr char kCaptionAuthFailed[] = "驗證錯誤";

// Four dotted decimal numbers: used as the address without a lookup.
bool IsDottedIPv4(const std::string& host, QHostAddress& address)
{
    int dots = 0;
    for (char c : host) {
        if (c == '.')
            ++dots;
        else if (c < '0' || c > '9')
            return false;
    }
    return dots == 3 && address.setAddress(QString::fromLatin1(host.data(), qsizetype(host.size())))
        && address.protocol() == QAbstractSocket::IPv4Protocol;
}

} // namespace

void CTERMIXView::SetHost(Host* host)
{
    g_pHost = host;
}

CTERMIXView::CTERMIXView(QWidget* parent)
    : QWidget(parent)
    , m_nSendWindow(CTermSocket::kDefaultSendWindow)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_InputMethodEnabled);
    setFocusPolicy(Qt::StrongFocus);

    CTermColorProfile* profile = g_pHost ? g_pHost->ColorProfile() : nullptr;
    m_palette = CTermColorProfile::DefaultColors();
    LogFont logFont = CTermColorProfile::DefaultFont();
    if (profile) {
        profile->GetColors(m_palette);
        profile->CopyFontTo(logFont);
    }
    m_linkColors = {g_TermSettings.m_crHttpUnderline, g_TermSettings.m_crFtpUnderline,
                    g_TermSettings.m_crEmailUnderline};

    // The painter first: the screens ask it for the cell size.
    m_pPainter = std::make_unique<CTermPainter>(*this, g_TermSurfaces, *this);
    m_pPainter->SetColorProfile(profile);
    m_pPainter->SetPalette(m_palette);
    m_pPainter->SetTermFont(logFont);
    m_pTelnet = std::make_unique<CTelnetProtocol>(*this);
    m_pPainter->Attach(&m_pTelnet->Screen(), &m_pTelnet->History());
    m_pKeyboard = std::make_unique<CTermKeyboard>(*this);
    m_pMouse = std::make_unique<CTermMouse>(*this, m_links);
    m_pEditor = std::make_unique<CTermEditor>(*this);
    m_pCommands = std::make_unique<CTermCommands>(*this, *m_pEditor);
    setMouseTracking(true);
    m_pScrollBar = new QScrollBar(Qt::Vertical, this);
    m_pScrollBar->setRange(1, 1);
    connect(m_pScrollBar, &QScrollBar::actionTriggered, this, [this](int action) { OnScrollAction(action); });
    m_pScrollBar->setVisible(ShowsScrollBar());
    SetTimer(kTimerBlink, g_TermSettings.m_nBlinkTimer);
    if (g_TermSettings.m_bAntiIdle)
        SetTimer(kTimerAntiIdle, g_TermSettings.m_nAntiIdleTime * 1000);
    if (g_pHost)
        g_pHost->ShowOnlineTime(0, this);
    m_nRetryCounter = g_TermSettings.m_nRetryCount;
}

CTERMIXView::~CTERMIXView()
{
    if (g_TermSettings.m_nWindowSetting == 2 && window() != this) {
        const QRect frame = window()->geometry();
        g_TermSettings.m_nWindowLeft = frame.left();
        g_TermSettings.m_nWindowTop = frame.top();
        g_TermSettings.m_nWindowWidth = frame.width();
        g_TermSettings.m_nWindowHeight = frame.height();
        g_TermSettings.SaveGeneral();
    }
    if (m_nLookupId >= 0)
        QHostInfo::abortHostLookup(m_nLookupId);
    m_pTelnet->Attach(nullptr);
    m_pConnection.reset();
    m_pSocket.reset();
    m_pSocksJob.reset();
    StopSshSession();
    m_pPainter->Attach(nullptr, nullptr);
    SetTimerSource(nullptr);
    for (const auto& [id, qtTimer] : m_qtTimers)
        killTimer(qtTimer);
}

// ---- timers ----

void CTERMIXView::SetTimer(int id, int milliseconds)
{
    milliseconds = std::max(milliseconds, 0);
    KillTimer(id);
    m_timers[id] = milliseconds;
    if (m_pTimerSource)
        m_pTimerSource->Start(id, milliseconds);
    else
        m_qtTimers[id] = startTimer(milliseconds);
}

void CTERMIXView::KillTimer(int id)
{
    if (!m_timers.erase(id))
        return;
    if (m_pTimerSource) {
        m_pTimerSource->Stop(id);
    } else if (auto it = m_qtTimers.find(id); it != m_qtTimers.end()) {
        killTimer(it->second);
        m_qtTimers.erase(it);
    }
}

void CTERMIXView::SetTimerSource(TimerSource* source)
{
    if (source == m_pTimerSource)
        return;
    const std::map<int, int> running = m_timers;
    for (const auto& [id, period] : running)
        KillTimer(id);
    m_pTimerSource = source;
    for (const auto& [id, period] : running)
        SetTimer(id, period);
}

void CTERMIXView::timerEvent(QTimerEvent* event)
{
    for (const auto& [id, qtTimer] : m_qtTimers) {
        if (qtTimer == event->timerId()) {
            OnTimer(id);
            return;
        }
    }
    QWidget::timerEvent(event);
}

void CTERMIXView::OnTimer(int id)
{
    switch (id) {
    case kTimerBlink:
        m_pPainter->RepaintBlink();
        break;
    case kTimerAntiIdle:
        OnAntiIdle();
        break;
    case kTimerRetry:
        OnRetry();
        break;
    case kTimerRetryInterval:
        // A link that lived this long ends the reconnect attempts.
        if (m_nState == Connected) {
            m_nRetryCounter = 0;
            KillTimer(kTimerRetry);
        }
        KillTimer(kTimerRetryInterval);
        break;
    case kTimerOnline:
        ++m_nOnlineMinutes;
        if (g_pHost)
            g_pHost->ShowOnlineTime(m_nOnlineMinutes, this);
        break;
    case kTimerFrame:
        OnDisplayFrame();
        break;
    case kTimerConnecting:
        ++m_nConnectingSeconds;
        if (g_pHost)
            g_pHost->ShowConnectingTime(m_nConnectingSeconds, this);
        break;
    case kTimerSendStall:
        OnSendStalled();
        break;
    default:
        break;
    }
}

void CTERMIXView::OnAntiIdle()
{
    const std::string& bytes = g_TermSettings.m_antiIdleBytes;
    if (m_nState != Connected || bytes.empty())
        return;
    // A key typed in this period keeps the link alive by itself.
    if (m_bTyped) {
        m_bTyped = 0;
        return;
    }
    SendToHost(bytes);
}

void CTERMIXView::OnRetry()
{
    if (m_nState != Idle) {
        KillTimer(kTimerRetry);
        KillTimer(kTimerRetryInterval);
        return;
    }
    if (m_nRetryCounter > 0) {
        --m_nRetryCounter;
        ConnectTo(m_strHost, m_nPort);
        return;
    }
    m_nRetryCounter = 0;
    KillTimer(kTimerRetry);
    KillTimer(kTimerRetryInterval);
}

// ---- connecting ----

void CTERMIXView::SetAddress(const std::string& host, int port)
{
    m_strHost = host;
    m_nPort = port;
    m_strConnectHost = host;
    m_nConnectPort = port;
}

void CTERMIXView::ConnectTo(const std::string& host, int port)
{
    m_strConnectHost = host;
    m_nConnectPort = port;
    m_nConnectingSeconds = 0;
    SetState(Connecting);
    SetTimer(kTimerConnecting, 1000);
    ResolveAndConnect();
}

void CTERMIXView::ReconnectWanted()
{
    m_nRetryCounter = g_TermSettings.m_nRetryCount;
    ConnectTo(m_strHost, m_nPort);
}

void CTERMIXView::ResolveAndConnect()
{
    CloseSocket();
    QHostAddress address;
    if (IsDottedIPv4(m_strConnectHost, address)) {
        ConnectWithAddress(address);
        return;
    }
    const QString name = platform::QStringFromBig5(m_strConnectHost);
    m_nLookupId = QHostInfo::lookupHost(name, this, [this](const QHostInfo& info) {
        if (info.lookupId() != m_nLookupId)
            return;
        m_resolved.clear();
        for (const QHostAddress& found : info.addresses()) {
            if (found.protocol() == QAbstractSocket::IPv4Protocol) {
                m_resolved = found;
                break;
            }
        }
        if (m_resolved.isNull() && !info.addresses().isEmpty())
            m_resolved = info.addresses().first();
        const int error = info.error() != QHostInfo::NoError || m_resolved.isNull() ? WSAHOST_NOT_FOUND : 0;
        WindowProc(WM_ZE_HOST_RESOLVED, static_cast<uintptr_t>(info.lookupId()), MakeSocketEventParam(0, error));
    });
}

void CTERMIXView::OnHostResolved(int lookupId, int error)
{
    if (lookupId != m_nLookupId)
        return;
    m_nLookupId = -1;
    if (error) {
        m_nRetryCounter = 0;
        Disconnect();
        ShowTermText(kTextBadAddress);
        return;
    }
    ConnectWithAddress(m_resolved);
}

void CTERMIXView::ConnectWithAddress(const QHostAddress& address)
{
    if (m_bSsh) {
        StartSshSession(address);
        return;
    }
    if (g_TermSettings.m_bSocksEnable) {
        ConnectThroughSocks(address);
        return;
    }
    m_pSocket = std::make_unique<CTermSocket>(this);
    m_pSocket->SetSendWindow(m_nSendWindow);
    m_pSocket->Connect(address, m_nConnectPort);
}

void CTERMIXView::CloseSocket()
{
    if (m_nLookupId >= 0) {
        QHostInfo::abortHostLookup(m_nLookupId);
        m_nLookupId = -1;
    }
    m_pSocksJob.reset();
    if (!m_pConnection && m_pSocket) {
        m_pSocket->Close();
        m_pSocket.reset();
    }
}

CTermSocket* CTERMIXView::CurrentSocket() const
{
    return m_pConnection ? m_pConnection->Socket() : m_pSocket.get();
}

void CTERMIXView::SetSendWindow(size_t bytes)
{
    m_nSendWindow = bytes;
    if (CTermSocket* socket = CurrentSocket())
        socket->SetSendWindow(bytes);
}

size_t CTERMIXView::QueuedBytes() const
{
    return m_pConnection ? m_pConnection->Connection().Queue().GetLength() : 0;
}

void CTERMIXView::OnConnected()
{
    if (!m_pConnection) {
        if (m_pSshSession) {
            std::shared_ptr<zelto::ssh::CSshSession> session = m_pSshSession;
            m_pConnection = std::make_unique<CTermSocketConnection>(
                [session](const uint8_t* bytes, size_t count) { return session->SendData(bytes, count); });
            m_pTelnet->Screen().SetRemoteEcho(true);
        } else if (m_pSocket) {
            // From here on the connection is the socket's only owner.
            m_pConnection = std::make_unique<CTermSocketConnection>(std::move(m_pSocket), [this] { OnSendFailed(); });
            m_pTelnet->Screen().SetRemoteEcho(false);
        } else {
            return;
        }
        m_pTelnet->Attach(&m_pConnection->Connection());
        EmptyLinks();
        m_bSendFailed = false;
        SetState(Connected);
    }
    SetTimer(kTimerOnline, 60000);
    KillTimer(kTimerConnecting);
    m_nOnlineMinutes = 0;
    ResetFrameTimes();
    SetTimer(kTimerRetryInterval, g_TermSettings.m_nRetryInterval * 1000);
    // The new session is shown live, never the last one's history.
    m_pPainter->LeaveScrollback();
    SetScrollPosition(1);
    m_pTelnet->History().Reset();
    m_pPainter->OnHistoryReset();
    m_pPainter->CreateTermCaret();
    m_pPainter->UpdateCaretPos();
    ClearScreen();
}

void CTERMIXView::Disconnect()
{
    for (int id : {kTimerRetry, kTimerRetryInterval, kTimerOnline, kTimerConnecting, kTimerSendStall})
        KillTimer(id);
    EmptyLinks();
    ResetFrameTimes();
    SetTimer(kTimerRetry, g_TermSettings.m_nRetryDelay * 1000);
    m_pPainter->DestroyCaret();
    m_nState = Idle;
    if (g_TermSettings.m_bDisconnectClearScreen)
        ClearScreen();
    CloseSocket();
    m_pTelnet->Attach(nullptr);
    m_pConnection.reset();
    StopSshSession();
    m_bSendFailed = false;
    SetState(Idle);
}

void CTERMIXView::OnBbsDisconnect()
{
    for (int id : {kTimerRetry, kTimerRetryInterval, kTimerOnline, kTimerConnecting})
        KillTimer(id);
    m_nRetryCounter = 0;
    if (!m_pConnection) {
        if (m_nState == Connecting)
            Disconnect();
        return;
    }
    if (!g_TermSettings.m_bConfirmDisconnect || AskTermYesNo(kTextConfirmDisconnect))
        Disconnect();
}

void CTERMIXView::OnConnectFailed()
{
    if (g_TermSettings.m_bConnectionFailedMessage)
        ShowTermText(kTextConnectFailed);
    for (int id : {kTimerRetry, kTimerRetryInterval, kTimerOnline, kTimerConnecting})
        KillTimer(id);
    CloseSocket();
    ResetFrameTimes();
    SetState(Idle);
}

void CTERMIXView::SetState(int state)
{
    m_nState = state;
    if (g_pHost)
        g_pHost->SetTerminalState(this, state);
}

void CTERMIXView::ResetFrameTimes()
{
    if (!g_pHost)
        return;
    g_pHost->ShowConnectingTime(0, this);
    g_pHost->ShowOnlineTime(0, this);
}

// ---- settings ----

void CTERMIXView::SetColors(const CTermColorProfile::ColorTable& colors)
{
    m_palette = colors;
    m_pPainter->SetPalette(m_palette);
}

void CTERMIXView::ApplySettings()
{
    m_pPainter->CreateTermCaret();
    m_pPainter->UpdateCaretPos();
    EmptyLinks();
    ClearSelection();
    g_TermSettings.DecodeHexEscapes(g_TermSettings.m_strAntiIdle);
    if (g_TermSettings.m_bAntiIdle)
        SetTimer(kTimerAntiIdle, g_TermSettings.m_nAntiIdleTime * 1000);
    else
        KillTimer(kTimerAntiIdle);
    m_linkColors = {g_TermSettings.m_crHttpUnderline, g_TermSettings.m_crFtpUnderline,
                    g_TermSettings.m_crEmailUnderline};
    m_palette[CTermColorProfile::kHighlightIndex] = g_TermSettings.m_crHighlightUrl;
    if (CTermColorProfile* profile = g_pHost ? g_pHost->ColorProfile() : nullptr) {
        profile->SetColors(m_palette);
        profile->Save();
    }
    m_pPainter->SetPalette(m_palette);
    if (g_TermSettings.m_bDynamicFont)
        m_pPainter->ApplyDynamicFont();
    m_pPainter->SetBackgroundMode(g_TermSettings.m_nBackgroundMode);
    LeaveScrollback();
    SetScrollPosition(1);
    const int columns = g_TermSettings.m_nTermWidth;
    const int rows = g_TermSettings.m_nTermHeight;
    if (columns != Screen().Columns() || rows != Screen().Rows()) {
        ResizeTerm(columns, rows);
        m_pTelnet->OnTermResized(Screen().Columns(), Screen().Rows());
    }
    // A new history size starts an empty history; an unchanged one is kept.
    CTermScreen& history = m_pTelnet->History();
    if (columns != history.Columns() || g_TermSettings.m_nHistoryLineLimit != history.Rows()) {
        history.Resize(columns, g_TermSettings.m_nHistoryLineLimit);
        history.Reset();
        m_pPainter->OnHistoryReset();
    }
    SetTimer(kTimerBlink, g_TermSettings.m_nBlinkTimer);
}

void CTERMIXView::ClearSelection()
{
    m_pMouse->ClearSelection();
    NotifyCommandState();
}

void CTERMIXView::NotifyCommandState()
{
    if (g_pHost)
        g_pHost->CommandStateChanged();
}

void CTERMIXView::ClearLinkHover()
{
    m_pMouse->ClearHover();
}

void CTERMIXView::DetectLinks(int firstRow, int lastRow)
{
    m_pMouse->DetectLinks(firstRow, lastRow);
}

void CTERMIXView::DrawLinkUnderlines(QPainter& painter)
{
    m_pMouse->DrawLinkUnderlines(painter);
}

bool CTERMIXView::HasSelection() const
{
    return m_pMouse->HasSelection();
}

QVector<QRect> CTERMIXView::SelectionRects() const
{
    return m_pMouse->SelectionRects();
}

bool CTERMIXView::OnCommand(int id)
{
    return m_pMouse->OnCommand(id) || m_pCommands->OnCommand(id) || m_pKeyboard->OnCommand(id);
}

bool CTERMIXView::IsCommandEnabled(int id) const
{
    return m_pMouse->IsCommandEnabled(id) || m_pCommands->IsCommandEnabled(id) || m_pKeyboard->IsCommandEnabled(id);
}

std::optional<bool> CTERMIXView::IsCommandChecked(int id) const
{
    return m_pCommands->IsChecked(id);
}

bool CTERMIXView::RunLineInput(std::string* text)
{
    return g_pHost && g_pHost->RunLineInput(this, text);
}

QWidget* CTERMIXView::CreateTextComposer()
{
    return g_pHost ? g_pHost->CreateTextComposer(this) : nullptr;
}

bool CTERMIXView::ChoosePicture(const std::string& current, std::string* chosen, int* layout)
{
    return g_pHost && g_pHost->ChoosePicture(this, current, chosen, layout);
}

void CTERMIXView::OpenLinkAddress(const std::string& address)
{
    if (g_pHost)
        g_pHost->OpenLinkAddress(address);
}

void CTERMIXView::LeaveScrollback()
{
    m_pPainter->LeaveScrollback();
}

bool CTERMIXView::ShowsScrollBar() const
{
    return g_pHost ? g_pHost->ShowsScrollBar() : true;
}

void CTERMIXView::SetScrollPosition(int position)
{
    const QSignalBlocker quiet(m_pScrollBar);
    m_pScrollBar->setRange(1, std::max(1, m_pPainter->ScrollMaximum()));
    m_pScrollBar->setValue(position);
}

void CTERMIXView::OnScrollAction(int action)
{
    int code = -1;
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: code = kSbLineDown; break;
    case QAbstractSlider::SliderSingleStepSub: code = kSbLineUp; break;
    case QAbstractSlider::SliderPageStepAdd: code = kSbPageDown; break;
    case QAbstractSlider::SliderPageStepSub: code = kSbPageUp; break;
    case QAbstractSlider::SliderToMinimum: code = kSbTop; break;
    case QAbstractSlider::SliderToMaximum: code = kSbBottom; break;
    case QAbstractSlider::SliderMove: code = kSbThumbTrack; break;
    default: return;
    }
    m_pPainter->OnVScroll(code, m_pScrollBar->sliderPosition());
}

int CTERMIXView::ScrollBarExtent() const
{
    return ShowsScrollBar() ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
}

void CTERMIXView::PlaceScrollBar()
{
    const int width = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    m_pScrollBar->setGeometry(this->width() - width, 0, width, height());
}

void CTERMIXView::ClearScreen()
{
    m_pPainter->HideCaret();
    m_pTelnet->Screen().Reset();
    EmptyLinks();
    ClearSelection();
    m_pPainter->RepaintScreen();
    m_pPainter->UpdateCaretPos();
    m_pPainter->RedrawAll();
}

void CTERMIXView::EmptyLinks()
{
    m_pMouse->ClearHover();
    m_links.Clear();
}

// ---- the screen's requests ----

const KeyDef& CTERMIXView::KeyTable() const
{
    return g_TermSettings.m_KeyDef;
}

void CTERMIXView::SendBreak()
{
    m_pTelnet->SendBreak();
}

void CTERMIXView::NotifyMessageCome()
{
    if (g_pHost)
        g_pHost->NotifyMessageCome(this);
}

void CTERMIXView::ResizeTerm(int columns, int rows)
{
    m_pPainter->ResizeTerm(columns, rows);
    // The cells kept by the resize are drawn at their new places.
    m_pPainter->RedrawAll();
}

CTermScreen& CTERMIXView::Screen()
{
    return m_pTelnet->Screen();
}

CTermScreen& CTERMIXView::History()
{
    return m_pTelnet->History();
}

// ---- messages ----

void CTERMIXView::WindowProc(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    const int event = static_cast<int>(lParam & 0xFFFF);
    const int error = static_cast<int>((static_cast<uintptr_t>(lParam) >> 16) & 0xFFFF);
    switch (message) {
    case WM_ZE_HOST_RESOLVED:
        OnHostResolved(static_cast<int>(wParam), error);
        break;
    case WM_ZE_SOCKET_EVENT:
        OnSocketEvent(wParam, event, error);
        break;
    case WM_ZE_CONNECT_FAILED:
        OnConnectFailed();
        break;
    case WM_ZE_SSH_CONNECTED:
    case WM_ZE_SSH_DATA:
    case WM_ZE_SSH_LOGIN:
    case WM_ZE_SSH_HOST_KEY:
        OnSshMessage(message, wParam);
        break;
    case WM_ZE_SSH_AUTH_FAILED:
        if (!IsCurrentSession(wParam))
            break;
        Disconnect();
        ShowTermText(kTextAuthFailed, kCaptionAuthFailed);
        break;
    case WM_ZE_SSH_CLOSED:
        if (IsCurrentSession(wParam))
            OnSshClosed();
        break;
    case WM_ZE_SSH_SEND_ROOM:
        if (IsCurrentSession(wParam) && m_pConnection) {
            m_pConnection->Connection().OnSendRoom();
            WatchSend();
        }
        break;
    case WM_COMMAND:
        OnCommand(static_cast<int>(wParam & 0xFFFF));
        break;
    case WM_ZE_EDITOR_DONE:
        m_pEditor->OnEditorDone(wParam, lParam);
        break;
    default:
        break;
    }
}

void CTERMIXView::OnSocketEvent(uintptr_t socketId, int event, int error)
{
    CTermSocket* socket = CurrentSocket();
    if (!socket || socket->Id() != socketId)
        return;
    if (error) {
        if (g_TermSettings.m_bConnectionFailedMessage)
            ShowTermText(SocketErrorText(error));
        Disconnect();
        return;
    }
    switch (event) {
    case FD_READ:
        if (m_nState == Connected)
            ReadSocket();
        break;
    case FD_WRITE:
        if (m_pConnection)
            m_pConnection->Connection().OnSend();
        if (!m_bSendFailed)
            WatchSend();
        break;
    case FD_CONNECT:
        OnConnected();
        break;
    case FD_CLOSE:
        // What the host sent before it closed is still shown.
        if (m_nState == Connected)
            ReadSocket();
        if (!m_bSendFailed)
            Disconnect();
        break;
    default:
        break;
    }
    FinishSendFailure();
}

void CTERMIXView::customEvent(QEvent* event)
{
    if (const auto* send = dynamic_cast<const CComposerSendEvent*>(event))
        m_pEditor->OnComposerSend(send->Text());
    else if (const auto* message = platform::PostedMessage::From(event))
        WindowProc(message->Message(), message->WParam(), message->LParam());
    else
        QWidget::customEvent(event);
}

void CTERMIXView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    m_pPainter->DrawTo(painter, event->rect());
}

void CTERMIXView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    PlaceScrollBar();
    m_pPainter->OnSize();
}

void CTERMIXView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The surfaces are shared: the view coming to the front draws them anew.
    m_pScrollBar->setVisible(ShowsScrollBar());
    // The frame is fitted to the grid once the view has its place in it.
    if (!m_bFitted) {
        m_bFitted = true;
        m_pPainter->FitFrameToTerm();
    } else {
        m_pPainter->RefreshBackground();
    }
    m_pPainter->CreateTermCaret();
    m_pPainter->UpdateCaretPos();
}

void CTERMIXView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    m_pPainter->CreateTermCaret();
    if (IsConnected())
        m_pPainter->UpdateCaretPos();
}

void CTERMIXView::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    m_pPainter->DestroyCaret();
}

void CTERMIXView::keyPressEvent(QKeyEvent* event)
{
    if (m_pKeyboard->HandleKeyPress(*event))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

void CTERMIXView::inputMethodEvent(QInputMethodEvent* event)
{
    m_pKeyboard->HandleInputMethod(*event);
    event->accept();
}

void CTERMIXView::wheelEvent(QWheelEvent* event)
{
    m_pPainter->OnMouseWheel(event->angleDelta().y());
    event->accept();
}

void CTERMIXView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_pMouse->OnButtonDown(event->position().toPoint());
        NotifyCommandState();
    }
    event->accept();
}

void CTERMIXView::mouseMoveEvent(QMouseEvent* event)
{
    m_pMouse->OnMouseMove(event->position().toPoint(), (event->buttons() & Qt::LeftButton) != 0);
    event->accept();
}

void CTERMIXView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_pMouse->OnButtonUp(event->position().toPoint());
        NotifyCommandState();
    }
    event->accept();
}

void CTERMIXView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_pMouse->OnDoubleClick(event->position().toPoint());
        NotifyCommandState();
    }
    event->accept();
}

void CTERMIXView::contextMenuEvent(QContextMenuEvent* event)
{
    m_pMouse->OnContextMenu(event->globalPos());
    event->accept();
}

void CTERMIXView::leaveEvent(QEvent* event)
{
    m_pMouse->OnLeave();
    QWidget::leaveEvent(event);
}

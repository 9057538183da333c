#pragma once
// The page of a BBS tab: one telnet session on the user-interface thread.
// The view resolves the host, owns the socket until the connection takes
// it, feeds what arrives to the telnet layer, reconnects after a drop while
// the retry count lasts and keeps an idle link alive. Its screens are
// drawn and its keys mapped by the classes it owns for that.
#include <QHostAddress>
#include <QWidget>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/socks_dialer.h"
#include "terminal/ssh/ssh_session.h"
#include "terminal/term_color_profile.h"
#include "terminal/term_key_input.h"
#include "terminal/term_links.h"
#include "terminal/term_screen_owner.h"
#include "terminal/ui/term_commands_host.h"
#include "terminal/ui/term_editor_host.h"
#include "terminal/ui/term_mouse_host.h"
#include "terminal/ui/term_painter.h"

class CTelnetProtocol;
class CTermKeyboard;
class CTermMouse;
class CTermScreen;
class QScrollBar;
class CTermSocket;
class CTermSocketConnection;
class CSocksConnectJob;
class CTermCommands;
class CTermEditor;

inline constexpr uint32_t WM_ZE_CONNECT_FAILED = 1028;
inline constexpr uint32_t WM_ZE_HOST_RESOLVED = 1029;
using zelto::ssh::WM_ZE_SSH_AUTH_FAILED;
using zelto::ssh::WM_ZE_SSH_CLOSED;
using zelto::ssh::WM_ZE_SSH_CONNECTED;
using zelto::ssh::WM_ZE_SSH_DATA;
using zelto::ssh::WM_ZE_SSH_HOST_KEY;
using zelto::ssh::WM_ZE_SSH_LOGIN;
using zelto::ssh::WM_ZE_SSH_SEND_ROOM;
// A menu command posted to the view (wParam: the command id).
inline constexpr uint32_t WM_COMMAND = 0x0111;

// Timers of a terminal view.
inline constexpr int kTimerBlink = 0;
inline constexpr int kTimerAntiIdle = 2;
inline constexpr int kTimerRetry = 3;
inline constexpr int kTimerRetryInterval = 4;
inline constexpr int kTimerOnline = 5;
inline constexpr int kTimerConnecting = 6;
// Runs while sent bytes wait and the host takes none of them.
inline constexpr int kTimerSendStall = 7;
// Received output is drawn at most once per displayed frame.
inline constexpr int kTimerFrame = 8;

// The user's disconnect command.
inline constexpr int ID_BBS_DISCONNECT = 32773;

class CTERMIXView : public QWidget,
                    public CTermScreenOwner,
                    public CTermKeyInput::Host,
                    public CTermPainter::Host,
                    public CTermMouseHost,
                    public CTermEditorHost,
                    public CTermCommandsHost,
                    public zelto::ssh::CSshSession::Owner {
    Q_OBJECT
public:
    // Connection states, as the frame's tab images show them (state + 1).
    enum State { Idle = 0, Connected = 1, Connecting = 2 };

    // What the view reports to the main frame.
    class Host {
    public:
        virtual ~Host() = default;
        virtual void SetTerminalState(CTERMIXView* view, int state) = 0;
        virtual void ShowConnectingTime(int seconds, CTERMIXView* view) = 0;
        virtual void ShowOnlineTime(int minutes, CTERMIXView* view) = 0;
        virtual void NotifyMessageCome(QWidget* view) = 0;
        // What the view's commands read (the selection) has changed.
        virtual void CommandStateChanged() {}
        // The colour profile the views copy their palette from; null when
        // there is none.
        virtual CTermColorProfile* ColorProfile() { return nullptr; }
        // The frame shows the terminal's scroll bar.
        virtual bool ShowsScrollBar() const { return true; }
        // A web address clicked on the screen: opened in a web tab.
        virtual void OpenLinkAddress(const std::string& address) { (void)address; }
        // The whole-line input dialog over view; false on Cancel. *text
        // holds CP950 bytes.
        virtual bool RunLineInput(QWidget* view, std::string* text) { (void)view, (void)text; return false; }
        // A new modeless text composer whose send (1027) goes to view, not
        // shown yet; null when there is none.
        virtual QWidget* CreateTextComposer(CTERMIXView* view) { (void)view; return nullptr; }
        // The picture file dialog opened on current; false on Cancel.
        // *layout: 0 centred, 1 tiled, 2 stretched.
        virtual bool ChoosePicture(QWidget* view, const std::string& current, std::string* chosen, int* layout)
        {
            (void)view, (void)current, (void)chosen, (void)layout;
            return false;
        }
    };
    static void SetHost(Host* host);

    // Where the view's timers run. The view keeps its own Qt timers unless a
    // source is set; a source calls OnTimer when a timer fires.
    class TimerSource {
    public:
        virtual ~TimerSource() = default;
        virtual void Start(int id, int milliseconds) = 0;
        virtual void Stop(int id) = 0;
    };

    explicit CTERMIXView(QWidget* parent = nullptr);
    ~CTERMIXView() override;

    // Stores the address without connecting; Enter on an idle view and the
    // reconnect use it.
    void SetAddress(const std::string& host, int port);
    void ConnectTo(const std::string& host, int port);
    void ResolveAndConnect();
    void CloseSocket();
    void OnConnected();
    void Disconnect();
    // The user's disconnect: no reconnect follows.
    void OnBbsDisconnect();
    // Re-reads the settings record after the settings dialog.
    void ApplySettings();
    // Bytes to show now: parsed and drawn at once.
    void FeedReceived(const uint8_t* bytes, size_t count);
    // Bytes from the host: parsed at once and drawn with the next frame, or
    // at once when nothing was drawn for a whole frame (an echo is never
    // held back).
    void ReceiveFromHost(const uint8_t* bytes, size_t count);
    void ReceiveFromHost(const std::string& bytes);


    // CTermKeyInput::Host and CTermPainter::Host.
    bool IsConnected() const override { return m_nState == Connected && m_pConnection; }
    bool IsSshConnection() const override;
    CTermScreen& LiveScreen() override { return Screen(); }
    // False when the view is not connected or the send failed; after a
    // failure the view has disconnected by the time this returns.
    bool SendToHost(const std::string& bytes) override;
    // Takes the bytes over: a long paste waits once, in the connection.
    bool SendToHost(std::string&& bytes) override;
    void FeedReceived(const std::string& bytes) override;
    void MarkTyped() override { m_bTyped = 1; }
    void ClearSelection() override;
    void ClearLinkHover() override;
    void LeaveScrollback() override;
    // Enter on an idle view: the retry count starts again and the view
    // connects to its address.
    void ReconnectWanted() override;

    // CTermPainter::Host. Only the tab in front is visible, and only it draws.
    bool IsActiveView() const override { return isVisible(); }
    bool ShowsScrollBar() const override;
    // The scroll bar lies inside the view, so the grid leaves its width free.
    int ScrollBarExtent() const override;
    void SetScrollPosition(int position) override;

    // Links and selection for the painter.
    void DetectLinks(int firstRow, int lastRow) override;
    void DrawLinkUnderlines(QPainter& painter) override;
    bool HasSelection() const override;
    QVector<QRect> SelectionRects() const override;

    QWidget& Widget() override { return *this; }
    CTermPainter& Painter() override { return *m_pPainter; }
    CTermKeyboard& Keyboard() { return *m_pKeyboard; }
    CTermMouse& Mouse() { return *m_pMouse; }
    // A menu command (the mouse's copy, paste and link commands); false
    // when the view has no such command.
    bool OnCommand(int id) override;
    bool IsCommandEnabled(int id) const override;
    // Nothing for a command that is never ticked.
    std::optional<bool> IsCommandChecked(int id) const;
    CTermCommands& Commands() { return *m_pCommands; }
    CTermEditor& Editor() { return *m_pEditor; }
    // Empties the screen, its links and the selection.
    void OnClearScreen() override { ClearScreen(); }
    // The frame's dialogs, through the host.
    bool RunLineInput(std::string* text) override;
    QWidget* CreateTextComposer() override;
    bool ChoosePicture(const std::string& current, std::string* chosen, int* layout) override;
    // Hands a web address to the frame.
    void OpenLinkAddress(const std::string& address) override;
    // Underline colours of web, FTP and e-mail links.
    const std::array<COLORREF, 3>& LinkColors() const override { return m_linkColors; }

    // The window procedure of the view's posted and sent messages.
    void WindowProc(uint32_t message, uintptr_t wParam, intptr_t lParam);
    void OnTimer(int id);
    // null returns to the view's own timers; the source is not owned.
    void SetTimerSource(TimerSource* source);
    bool IsTimerActive(int id) const { return m_timers.count(id) != 0; }
    // Bytes a socket may hold unsent before writes queue up in the
    // connection; applies to the current socket and the next ones.
    void SetSendWindow(size_t bytes);
    // How long a proxy exchange, each step of an SSH login, and a send the
    // host takes nothing of, may take.
    void SetNetworkTimeout(std::chrono::milliseconds timeout) { m_networkTimeout = timeout; }
    // The SSH session in use; null when there is none.
    const zelto::ssh::CSshSession* SshSession() const { return m_pSshSession.get(); }
    // Where the accepted SSH host keys are kept.
    static std::string KnownHostsPath();

    // CSshSession::Owner: any thread.
    void PostToOwner(uint32_t message, uintptr_t session) override;

    const std::string& GetHost() const { return m_strHost; }
    int GetPort() const { return m_nPort; }
    const std::string& GetConnectHost() const { return m_strConnectHost; }
    int GetConnectPort() const { return m_nConnectPort; }
    int GetState() const { return m_nState; }
    bool IsSsh() const { return m_bSsh != 0; }
    void SetSsh(bool ssh) { m_bSsh = ssh ? 1 : 0; }
    int OnlineMinutes() const { return m_nOnlineMinutes; }
    int ConnectingSeconds() const { return m_nConnectingSeconds; }
    int RetryCounter() const { return m_nRetryCounter; }
    bool IsTyped() const { return m_bTyped != 0; }
    // The queued bytes of the connection; 0 when not connected.
    size_t QueuedBytes() const;
    CTermScreen& Screen() override;
    CTermScreen& History();
    const CTermColorProfile::ColorTable& Palette() const { return m_palette; }
    // Takes new colours (the settings dialog's) and gives them to the painter.
    void SetColors(const CTermColorProfile::ColorTable& colors);

    // CTermScreenOwner.
    int CellWidth() const override { return m_pPainter->CellWidth(); }
    int CellHeight() const override { return m_pPainter->CellHeight(); }
    int LinkCount() const override { return m_links.Count(); }
    LinkRegion& LinkAt(int index) override { return m_links.At(index); }
    bool AddLink(const LinkRegion& link) override { return m_links.Add(link); }
    CTermLinks& Links() override { return m_links; }
    const KeyDef& KeyTable() const override;
    void SendBreak() override;
    void NotifyMessageCome() override;
    void ResizeTerm(int columns, int rows) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void leaveEvent(QEvent* event) override;
    // Tab is a key for the host, not a focus move.
    bool focusNextPrevChild(bool) override { return false; }
    void customEvent(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void SetTimer(int id, int milliseconds);
    void KillTimer(int id);
    void SetState(int state);
    void ResetFrameTimes();
    void ConnectWithAddress(const QHostAddress& address);
    void ConnectThroughSocks(const QHostAddress& address);
    void StartSshSession(const QHostAddress& address);
    void StopSshSession();
    void SshLogin(zelto::ssh::CSshSession& session);
    void AskHostKey(zelto::ssh::CSshSession& session);
    // A message the session thread waits on.
    void OnSshMessage(uint32_t message, uintptr_t session);
    // A posted message of the session in use; false for one of a session
    // that was stopped.
    bool IsCurrentSession(uintptr_t session) const;
    void OnSshClosed();
    void OnSocksDone(CSocksDialer::Outcome outcome);
    void OnSocketEvent(uintptr_t socketId, int event, int error);
    void OnHostResolved(int lookupId, int error);
    void OnConnectFailed();
    void ReadSocket();
    void ParseReceived(const uint8_t* bytes, size_t count);
    // Draws what the parsed output changed, and lets the scroll bar follow.
    void DrawReceived();
    // One displayed frame went by: what arrived during it is drawn; after a
    // frame without output the view is idle again.
    void OnDisplayFrame();
    // Milliseconds per refresh of the view's screen.
    int DisplayFramePeriod() const;
    // The connection's send failed: the view disconnects once the failing
    // call has returned.
    void OnSendFailed();
    void FinishSendFailure();
    // Arms the stall timer while bytes wait, and restarts it whenever the
    // host took some.
    void WatchSend();
    void OnSendStalled();
    // Bytes handed on but not yet on their way: the socket's queue, or what
    // the SSH session holds for the server's window.
    size_t UnsentBytes() const;
    void ClearScreen();
    void EmptyLinks();
    // Tells the frame that the selection may have changed.
    void NotifyCommandState();
    void OnAntiIdle();
    void OnRetry();
    void OnScrollAction(int action);
    void PlaceScrollBar();
    CTermSocket* CurrentSocket() const;

    int m_nOnlineMinutes = 0;
    int m_nConnectingSeconds = 0;
    int m_nRetryCounter = 0;
    int m_bSsh = 0;
    std::string m_strHost;
    int m_nPort = 5000;
    int m_bTyped = 0;
    int m_nState = Idle;
    std::string m_strConnectHost;
    int m_nConnectPort = 0;

    CTermColorProfile::ColorTable m_palette{};
    std::array<COLORREF, 3> m_linkColors{};
    CTermLinks m_links;
    std::unique_ptr<CTelnetProtocol> m_pTelnet;
    std::unique_ptr<CTermPainter> m_pPainter;
    std::unique_ptr<CTermKeyboard> m_pKeyboard;
    std::unique_ptr<CTermMouse> m_pMouse;
    std::unique_ptr<CTermEditor> m_pEditor;
    std::unique_ptr<CTermCommands> m_pCommands;
    QScrollBar* m_pScrollBar = nullptr;
    bool m_bFitted = false;
    // The socket while connecting; the connection owns it afterwards.
    std::unique_ptr<CTermSocket> m_pSocket;
    std::unique_ptr<CTermSocketConnection> m_pConnection;
    size_t m_nSendWindow;
    int m_nLookupId = -1;
    QHostAddress m_resolved;
    bool m_bSendFailed = false;
    uint64_t m_nHandedOnSeen = 0;
    size_t m_nUnsentSeen = 0;
    // Output arrived since the last drawing, within the current frame.
    bool m_bDrawPending = false;
    std::shared_ptr<zelto::ssh::CSshSession> m_pSshSession;
    std::unique_ptr<CSocksConnectJob> m_pSocksJob;
    std::chrono::milliseconds m_networkTimeout{30000};

    TimerSource* m_pTimerSource = nullptr;
    // Running timers by id: their period, and their Qt timer while the view
    // keeps its own.
    std::map<int, int> m_timers;
    std::map<int, int> m_qtTimers;
};

// The frame's side of the web pages' reports: title, address, completion,
// status text and progress; and the desktop's browser for addresses that do
// not open in a tab.
#include "shell/ui/main_frame.h"

#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QTimer>
#include <QWebEngineProfile>
#include <memory>

#include "platform/message_box.h"
#include "platform/process.h"
#include "shell/shell_helpers.h"
#include "shell/ui/address_combo.h"
#include "shell/ui/my_html_view.h"
#include "shell/ui/ze_tab_view.h"

namespace {

// The user-agent token of this program; it lives in this process's web
// profile only, so nothing outlives the program.
constexpr char kUserAgentToken[] = "Zelto2.0";

} // namespace

void CMainFrame::PrepareForWebView()
{
    // The web engine starts with its profile: only when a page is due, so a
    // session of terminals alone never starts it.
    if (!m_bWebEngineStarted) {
        m_bWebEngineStarted = true;
        QWebEngineProfile* web = QWebEngineProfile::defaultProfile();
        web->setHttpUserAgent(web->httpUserAgent() + QStringLiteral(" ") + QLatin1String(kUserAgentToken));
    }
    m_pageComposition.BeginPages();
}

void CMainFrame::OpenOutside(const std::string& address)
{
    const bool ftp = address.compare(0, 3, "ftp") == 0;
    const std::string target = TrimBlanks(address);
    if (!platform::IsDesktopTarget(target)) {
        OnOutsideOpenerEnded(false, ftp);
        return;
    }
    // Started from an argument vector; its outcome arrives later, so the
    // window never waits on it. No pipes: a browser it starts may outlive
    // us and must not die writing to a closed one.
    auto* opener = new QProcess(this);
    opener->setStandardInputFile(QProcess::nullDevice());
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    auto* patience = new QTimer(opener);
    patience->setSingleShot(true);
    // One outcome per opener, whichever comes first.
    auto decided = std::make_shared<bool>(false);
    auto decide = [this, decided, ftp](bool opened) {
        if (*decided)
            return;
        *decided = true;
        OnOutsideOpenerEnded(opened, ftp);
    };
    connect(opener, &QProcess::errorOccurred, this, [decide, opener](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            decide(false);
            opener->deleteLater();
        }
    });
    connect(opener, &QProcess::finished, this, [decide, opener](int code, QProcess::ExitStatus status) {
        decide(status == QProcess::NormalExit && code == 0);
        opener->deleteLater();
    });
    connect(patience, &QTimer::timeout, this, [decide] { decide(true); });
    opener->start(QStringLiteral("xdg-open"), {QString::fromStdString(target)});
    patience->start(kOutsideOpenerPatienceMs);
}

void CMainFrame::OnOutsideOpenerEnded(bool opened, bool ftp)
{
    if (!opened && !ftp)
        platform::ShowMessageBox("HTTP application not found\n");
    if (m_pTabView->GetViewCount() == 0)
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void CMainFrame::OnWebAddressChange(CMyHtmlView* view)
{
    const int index = IndexOfView(view);
    if (index < 0)
        return;
    // The page history the back and forward buttons read has moved.
    RequestCommandUiUpdate();
    SetTabTip(index, view->Url());
    if (view == m_pActiveView)
        SetAddressBarText(view->Url(), false);
}

void CMainFrame::OnWebTitleChange(CMyHtmlView* view)
{
    const int index = IndexOfView(view);
    if (index < 0)
        return;
    SetTabTip(index, view->Url());
    UpdateTabItem(index, 0);
    if (view == m_pActiveView) {
        SetAddressBarText(view->Url(), false);
        SetDocumentTitle(view);
        CAddressCombo* bar = m_bFullScreen ? m_pFullScreenAddressBar : m_pAddressBar;
        if (!bar->EditHasFocus() && m_nInputMode == 0 && isActiveWindow())
            view->setFocus();
    }
    RecordAddress(view->Url());
}

void CMainFrame::OnWebDocumentComplete(CMyHtmlView* view, bool topLevel)
{
    OnWebAddressChange(view);
    // NotifyMessageCome ignores a view that is no longer a tab.
    if (topLevel)
        NotifyMessageCome(view);
}

void CMainFrame::ShowWebStatus(CMyHtmlView* view, const QString& text)
{
    if (view == m_pActiveView)
        m_panes[0]->setText(text);
}

void CMainFrame::ShowWebProgress(CMyHtmlView* view)
{
    if (view == m_pActiveView)
        m_pProgress->setValue(view->Progress());
}

// The frame's side of the web pages' reports: title, address, completion,
// status text and progress; and the desktop's browser for addresses that do
// not open in a tab.
#include "shell/ui/main_frame.h"

#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "platform/message_box.h"
#include "platform/process.h"
#include "platform/ui/posted_message.h"
#include "shell/shell_helpers.h"
#include "shell/ui/address_combo.h"
#include "shell/ui/web_module.h"
#include "shell/ui/web_module_loader.h"
#include "shell/ui/web_view.h"
#include "shell/ui/frame_app.h"
#include "shell/ui/ze_tab_view.h"

namespace {

// The user-agent token of this program; it lives in this process's web
// profile only, so nothing outlives the program.
constexpr char kUserAgentToken[] = "Zelto2.0";

} // namespace

CWebModule* CMainFrame::PrepareForWebView()
{
    // The web module and its engine start only when a page is due, so a
    // session of terminals alone never maps them.
    if (!m_pWebModule) {
        if (g_pFrameApp && !g_pFrameApp->WebEngineUsable())
            return nullptr;
        // GL first: the engine looks for the shared context as it loads.
        m_pageComposition.BeginPages();
        std::string error;
        m_pWebModule = LoadWebModule(&error);
        if (!m_pWebModule) {
            std::fprintf(stderr, "zelto: %s\n", error.c_str());
            return nullptr;
        }
        m_pWebModule->StartEngine(QLatin1String(kUserAgentToken), m_pageComposition.DrawsWithGl());
    }
    return m_pWebModule;
}

bool CMainFrame::BlocksPage(const std::string& text, bool isTitle) const
{
    return m_banLists.Blocks(text, isTitle);
}

void CMainFrame::CloseWebTabLater(CWebView& view)
{
    platform::PostMessage(this, WM_ZE_CLOSE_VIEW_TAB, reinterpret_cast<uintptr_t>(view.Widget()));
}

void CMainFrame::OpenTerminalLink(const std::string& address)
{
    OpenAddress(true, address, true);
}

CWebView* CMainFrame::OpenWebTab(const std::string& address, bool activate)
{
    return OpenWebAddress(false, true, address, activate, false);
}

CWebViewHost::NewWindowRules CMainFrame::WebNewWindowRules() const
{
    NewWindowRules rules;
    rules.banNew = m_banLists.m_bBanNew != 0;
    rules.banPopup = m_banLists.m_bBanPopup != 0;
    rules.allUseZelto = m_bStateAllUseZelto != 0;
    rules.clickFocusToNew = m_bStateWWWClickFocusToNew != 0;
    rules.popupFocusToNew = m_bStateWWWPopupFocusToNew != 0 && m_bStateAllUseZelto != 0;
    return rules;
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

void CMainFrame::OnWebAddressChange(CWebView* view)
{
    const int index = IndexOfView(view->Widget());
    if (index < 0)
        return;
    // The page history the back and forward buttons read has moved.
    RequestCommandUiUpdate();
    SetTabTip(index, view->Url());
    if (view->Widget() == m_pActiveView)
        SetAddressBarText(view->Url(), false);
}

void CMainFrame::OnWebTitleChange(CWebView* view)
{
    const int index = IndexOfView(view->Widget());
    if (index < 0)
        return;
    SetTabTip(index, view->Url());
    UpdateTabItem(index, 0);
    if (view->Widget() == m_pActiveView) {
        SetAddressBarText(view->Url(), false);
        SetDocumentTitle(view->Widget());
        CAddressCombo* bar = m_bFullScreen ? m_pFullScreenAddressBar : m_pAddressBar;
        if (!bar->EditHasFocus() && m_nInputMode == 0 && isActiveWindow())
            view->Widget()->setFocus();
    }
    RecordAddress(view->Url());
}

void CMainFrame::OnWebDocumentComplete(CWebView* view, bool topLevel)
{
    OnWebAddressChange(view);
    // NotifyMessageCome ignores a view that is no longer a tab.
    if (topLevel)
        NotifyMessageCome(view->Widget());
}

void CMainFrame::ShowWebStatus(CWebView* view, const QString& text)
{
    if (view->Widget() == m_pActiveView)
        m_panes[0]->setText(text);
}

void CMainFrame::ShowWebProgress(CWebView* view)
{
    if (view->Widget() == m_pActiveView)
        m_pProgress->setValue(view->Progress());
}

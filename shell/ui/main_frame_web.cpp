// The frame's side of the web pages' reports: title, address, completion,
// status text and progress.
#include "shell/ui/main_frame.h"

#include <QLabel>
#include <QProgressBar>

#include "shell/ui/address_combo.h"
#include "shell/ui/my_html_view.h"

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

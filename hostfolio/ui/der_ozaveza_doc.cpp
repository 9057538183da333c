#include "hostfolio/ui/der_ozaveza_doc.h"

#include <QWidget>

#include "hostfolio/bbs_catalog.h"
#include "hostfolio/hostfolio_ids.h"
#include "hostfolio/ui/catalog_doc_host.h"
#include "platform/ui/posted_message.h"

bool CDerOzavezaDoc::Handles(int id)
{
    switch (id) {
    case ID_CONNECT:
    case ID_QUICK_CONNECT:
    case ID_GO_BACK:
    case ID_GO_FORWARD:
    case ID_GO_UP:
    case ID_DIRECTORY_INDEX:
    case ID_REGISTER_BBS:
    case ID_FEEDBACK:
    case ID_EDIT_CUT:
    case ID_EDIT_COPY:
    case ID_EDIT_PASTE:
    case ID_DELETE:
    case ID_REFRESH:
    case ID_DOWNLOAD_LIST:
        return true;
    default:
        return false;
    }
}

void CDerOzavezaDoc::OnCommand(int id)
{
    switch (id) {
    case ID_CONNECT:
        m_catalog.ConnectSite();
        break;
    case ID_QUICK_CONNECT:
        m_catalog.QuickConnect();
        break;
    case ID_GO_BACK:
        m_catalog.GoBack();
        break;
    case ID_GO_FORWARD:
        m_catalog.GoForward();
        break;
    case ID_GO_UP:
        m_catalog.GoUp();
        break;
    case ID_DIRECTORY_INDEX:
        m_catalog.ConnectDirectoryItem();
        break;
    case ID_REGISTER_BBS:
        m_catalog.ConnectRegisterItem();
        break;
    case ID_FEEDBACK:
        m_catalog.ConnectFeedbackItem();
        break;
    case ID_EDIT_CUT:
        platform::PostMessage(m_frame.ActiveView(), WM_CATALOG_CUT);
        break;
    case ID_EDIT_COPY:
        platform::PostMessage(m_frame.ActiveView(), WM_CATALOG_COPY);
        break;
    case ID_EDIT_PASTE:
        platform::PostMessage(m_frame.ActiveView(), WM_CATALOG_PASTE);
        break;
    case ID_DELETE:
        m_catalog.DeleteSelected();
        break;
    case ID_REFRESH:
        m_catalog.ReloadFavorites();
        break;
    case ID_DOWNLOAD_LIST:
        m_catalog.DownloadBbsList();
        break;
    default:
        break;
    }
    m_frame.UpdateCommandStates();
}

bool CDerOzavezaDoc::IsEnabled(int id) const
{
    switch (id) {
    case ID_CONNECT:
        return m_catalog.CanConnect();
    case ID_GO_BACK:
        return m_catalog.CanGoBack();
    case ID_GO_FORWARD:
        return m_catalog.CanGoForward();
    case ID_GO_UP:
        return m_catalog.CanGoUp();
    case ID_EDIT_CUT:
        return m_catalog.CanCut();
    case ID_EDIT_COPY:
        return m_catalog.CanCopy();
    case ID_EDIT_PASTE:
        return m_catalog.CanPaste();
    case ID_DELETE:
        return m_catalog.CanDelete();
    case ID_DOWNLOAD_LIST:
        return !m_catalog.IsDownloading();
    default:
        return Handles(id);
    }
}

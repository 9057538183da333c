// Before any Qt header: the ring's field "slots" is a Qt keyword macro.
#include "shell/address_queue.h"

#include "shell/ui/main_frame.h"

// The frame's window procedure: the private messages other windows, threads
// and programs post to it, and its close.
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

#include "platform/message_box.h"
#include "platform/ui/posted_message.h"
#include "resources/string_table.h"
#include "shell/tab_rules.h"
#include "shell/ui/address_list.h"
#include "shell/ui/frame_text.h"
#include "shell/ui/symbol_dlg.h"
#include "shell/ui/tab_manager_tree.h"
#include "shell/window_placement.h"
#include "shell/ui/ze_tab_view.h"
#include "terminal/ui/term_painter.h"
#include "terminal/ui/termix_view.h"

void CMainFrame::WindowProc(uint32_t message, uintptr_t wParam, intptr_t)
{
    switch (message) {
    case WM_CLOSE:
        close();
        break;
    case WM_ZE_CLOSE_TAB:
        CloseTab(-1);
        break;
    case WM_ZE_HIDE_SYMBOLS:
        m_pSymbolDlg->hide();
        m_bSymbolsClosed = 1;
        UpdateCommandUi();
        break;
    case WM_ZE_CLOSE_VIEW_TAB:
        // A page that is no longer a tab has nothing to close.
        if (const int index = IndexOfView(reinterpret_cast<const QWidget*>(wParam)); index >= 0)
            CloseTab(index);
        break;
    case WM_ZE_FAVORITES_CHANGED:
        OnFavoritesChanged();
        break;
    case WM_ZE_PASTE_ANSI:
        OnPasteAnsi();
        break;
    case WM_ZE_NEW_VERSION:
        OnNewVersion(wParam);
        break;
    case WM_ZE_DROPLIST_PICK:
        OnDropListPick();
        break;
    case WM_ZE_OPEN_QUEUED:
        DrainAddressQueue([this, wParam](const std::string& address) { OpenAddress(true, address, wParam != 0); });
        break;
    default:
        break;
    }
}

void CMainFrame::customEvent(QEvent* event)
{
    if (const auto* message = platform::PostedMessage::From(event))
        WindowProc(message->Message(), message->WParam(), message->LParam());
    else
        QMainWindow::customEvent(event);
}

void CMainFrame::OnFavoritesChanged()
{
    // The messages of a burst are all queued before the reload runs; the
    // pending flag lets the first one through and drops the rest.
    if (m_bFavoritesReloadPending)
        return;
    m_bFavoritesReloadPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_bFavoritesReloadPending = false;
            QApplication::setOverrideCursor(Qt::WaitCursor);
            if (m_favoritesReload)
                m_favoritesReload();
            if (CTabManagerTree* tree = m_pTabView->TabManagerTree())
                tree->LoadFavorites(true);
            QApplication::restoreOverrideCursor();
        },
        Qt::QueuedConnection);
}

void CMainFrame::OnPasteAnsi()
{
    // Only a connected terminal in front takes the art; anything else
    // leaves the clipboard alone.
    auto* term = qobject_cast<CTERMIXView*>(m_pActiveView);
    if (!term || term->GetState() != kTermConnected)
        return;
    raise();
    activateWindow();
    platform::PostMessage(term, WM_COMMAND, kCommandPasteAnsi, intptr_t(this));
}

void CMainFrame::OnNewVersion(uintptr_t number)
{
    // Version n / 10000 with the next digit cut, not rounded: 21951 is 2.1.
    const unsigned n = unsigned(number);
    const QString text = QStringLiteral("目前有新版Zelto V%1.%2.%3可供下載")
                             .arg(n / 10000)
                             .arg(n / 1000 % 10)
                             .arg(n % 1000);
    platform::ShowMessageBox(platform::Utf8ToBig5(text.toStdString()), Big5("Zelto"), platform::MessageBoxType::Ok,
                             platform::MessageBoxIcon::Information);
}

void CMainFrame::OnDisplayChange()
{
    if (!m_pActiveView)
        return;
    // The active terminal, or else the first one, rebuilds the surfaces
    // every terminal draws on.
    CTERMIXView* term = qobject_cast<CTERMIXView*>(m_pActiveView);
    for (int i = 0; !term && i < m_pTabView->GetViewCount(); ++i)
        term = qobject_cast<CTERMIXView*>(m_pTabView->GetView(i));
    if (term)
        term->Painter().OnDisplayChange();
}

void CMainFrame::ReportProfileWriteFailure()
{
    if (m_bProfileFailureShown)
        return;
    m_bProfileFailureShown = true;
    platform::ShowMessageBox(Big5("無法儲存 Zelto 的設定，這次的變更將不會保留。"), Big5("Zelto"),
                             platform::MessageBoxType::Ok, platform::MessageBoxIcon::Warning);
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (AnyTerminalBusy() && m_bConfirmDelView && !AskYesNo(LoadResourceString(4007))) {
        event->ignore();
        return;
    }
    bool saved = SaveStartupSettings();
    saved = SaveFramePlacement() && saved;
    m_pTabView->SaveSession();
    m_pSymbolDlg->hide();
    if (m_saveBlockingLists)
        m_saveBlockingLists();
    if (!saved)
        ReportProfileWriteFailure();
    event->accept();
}

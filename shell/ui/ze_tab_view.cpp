// Before any Qt header: the ring's field "slots" is a Qt keyword macro.
#include "shell/address_queue.h"

#include "shell/ui/ze_tab_view.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTabBar>
#include <filesystem>

#include "platform/ui/qt_big5.h"
#include "platform/big5.h"
#include "platform/folders.h"
#include "platform/ini_file.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "platform/profile.h"
#include "platform/ui/posted_message.h"
#include "resources/menu_resources.h"
#include "resources/string_table.h"
#include "shell/portal_addresses.h"
#include "shell/saved_session.h"
#include "shell/favorites_folder.h"
#include "shell/tab_reorder.h"
#include "shell/ui/email_dlg.h"
#include "shell/web_services.h"
#include "platform/server_address.h"
#include "shell/ui/frame_tab_manager_host.h"
#include "shell/ui/tab_manager_panel.h"
#include "shell/ui/tab_manager_tree.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/zelto_app.h"
#include "terminal/ui/termix_view.h"

namespace {

std::string Big5(const char* utf8)
{
    return platform::Utf8ToBig5(utf8);
}

} // namespace

CZETabView::CZETabView(QWidget* parent) : VuTabView(parent)
{
    m_pTabCtrl->installEventFilter(this);
    m_pTabCtrl->setMouseTracking(true);
}

CZETabView::~CZETabView() = default;

void CZETabView::CreateTabManager(CMainFrame& frame, platform::Profile& profile)
{
    m_pTabManagerHost = std::make_unique<CFrameTabManagerHost>(frame);
    m_pTabManager = new CTabManagerPanel(this, *m_pTabManagerHost, profile, g_strFavoritesFolder,
                                         platform::ServerAddress(kMakerSiteSetting, kBuiltInMakerSite),
                                         g_strIdentityId);
    SetPanel(m_pTabManager);
}

CTabManagerTree* CZETabView::TabManagerTree() const
{
    return m_pTabManager ? m_pTabManager->Tree() : nullptr;
}

void CZETabView::QueueOpen(const std::string& address, bool go)
{
    // Once one waits here, the rest wait behind it to keep their order.
    if (m_deferredOpens.empty() && PushAddressRequest(address)) {
        if (g_pMainFrame)
            platform::PostMessage(g_pMainFrame, WM_ZE_OPEN_QUEUED, go ? 1 : 0, 0);
        return;
    }
    // An address longer than a slot of the queue (a long saved page).
    if (m_deferredOpens.empty())
        QMetaObject::invokeMethod(this, [this] { OpenDeferred(); }, Qt::QueuedConnection);
    m_deferredOpens.emplace_back(address, go);
}

void CZETabView::OpenDeferred()
{
    const auto opens = std::move(m_deferredOpens);
    m_deferredOpens.clear();
    for (const auto& [address, go] : opens) {
        if (g_pMainFrame)
            g_pMainFrame->OpenAddress(true, ResolveQueuedAddress(address), go);
    }
}

std::string CZETabView::SessionFile()
{
    return g_strDataFolder + "lastopen.ini";
}

void CZETabView::OnInitialUpdate()
{
    CMainFrame* frame = g_pMainFrame;
    platform::Profile& profile = g_pZeltoApp->Profile();
    frame->InsertFavoritesMenu();

    // The partner ISP's dial-up offer, once; the e-mail sign-up at the next start.
    const std::string vireo = profile.GetProfileString("Settings", "strVireo");
    if (vireo == "1") {
        CEmailDlg email(frame);
        if (email.exec() == QDialog::Accepted) {
            profile.WriteProfileString("Settings", "strVireo", email.Address());
            frame->StartRegistration();
        }
    } else if (vireo.empty()) {
        const auto answer = platform::ShowMessageBox(
            Big5("要使用合作ISP的免費撥接服務嗎？\n撥接電話費以市話計算，免收ISP月費，且沒有時間限制。"),
            Big5("Zelto"), platform::MessageBoxType::YesNo);
        if (answer == platform::MessageBoxResult::Yes) {
            const auto started = platform::StartProcess({g_strProgramFolder + "ringlink"});
            if (!started.started)
                platform::ShowMessageBox(Big5(LoadResourceString(5445).c_str()), Big5("Zelto"));
        }
        profile.WriteProfileString("Settings", "strVireo", "1");
    }

    frame->CreateTabList();
    SetImageList({CMainFrame::TabImage(0), CMainFrame::TabImage(1), CMainFrame::TabImage(2), CMainFrame::TabImage(3)});

    if (frame->m_bRegFirstStart) {
        frame->m_bRegFirstStart = 0;
        QueueOpen("file://" + g_strFavoritesFolder + kPortalShortcutName, true);
        // Our folders are "/" paths, which the classifier would take for a host.
        QueueOpen("file://" + g_strProgramFolder + "ZeltoHelp/aboutzelto.html", true);
    } else if (g_pZeltoApp->HasCommandLine()) {
        QueueOpen(g_pZeltoApp->CommandLineAddress(), true);
    } else if (frame->m_bStateStartWithOneTab) {
        OpenDefaultTab();
    } else if (frame->m_bStateStartMultiTabType != 0) {
        if (!RestoreSession())
            OpenDefaultTab();
    } else if (frame->OpenFavoritesGroup(FavoriteFileNameFromName(frame->m_strStateStartMultiTabFolder), 0) == 0) {
        // The setting is the folder's full path as the user chose it.
        OpenDefaultTab();
    }

    // The script tool is another program; whether it starts is not ours to report.
    platform::StartProcess({g_strProgramFolder + "script/zescript"});
}

void CZETabView::OpenDefaultTab()
{
    const bool web = g_pMainFrame->m_bStateStartOneTabType == 1 && g_pMainFrame->m_bEmbeddedBrowser;
    QueueOpen(Big5(web ? "預設網頁" : "預設連線"), false);
}

QWidget* CZETabView::AddTab(const QString& title, const PageFactory& create, bool activate)
{
    QWidget* page = AddView(title, create);
    if (!page)
        return nullptr;
    if (CTabManagerTree* tree = TabManagerTree())
        tree->AddOpenTabItem(title);
    QWidget* active = g_pMainFrame ? g_pMainFrame->m_pActiveView : nullptr;
    if (!activate && active) {
        m_pActivePage = active;
        m_mru.InsertBehindHead(page);
        return page;
    }
    m_mru.Activate(page);
    ActivateTab(g_pMainFrame->IndexOfView(page));
    return page;
}

void CZETabView::ActivateTab(int index)
{
    const int before = g_pMainFrame->IndexOfView(m_pActivePage);
    ActivateView(index);
    QWidget* page = GetView(index);
    if (!page)
        return;
    m_mru.Activate(page);
    g_pMainFrame->m_pActiveView = page;
    if (auto* term = qobject_cast<CTERMIXView*>(page)) {
        if (index != before)
            term->update();
        term->setFocus();
    } else {
        page->setFocus();
    }
    g_pMainFrame->LockAddressEdits(true);
    g_pMainFrame->HideTabList();
    m_bCycling = 0;
}

void CZETabView::RemoveTab(int index)
{
    QWidget* page = GetView(index);
    if (!page)
        return;
    m_mru.Remove(page);
    TakeView(index);
    if (CTabManagerTree* tree = TabManagerTree())
        tree->RemoveOpenTabItem(index);
    if (g_pMainFrame && g_pMainFrame->m_pActiveView == page)
        g_pMainFrame->m_pActiveView = nullptr;
    page->hide();
    page->deleteLater();
}

QWidget* CZETabView::PreviousInOrder() const
{
    return static_cast<QWidget*>(const_cast<void*>(m_mru.Previous()));
}

QWidget* CZETabView::CycleCursor() const
{
    return static_cast<QWidget*>(const_cast<void*>(m_mru.Cursor()));
}

void CZETabView::CycleTabs()
{
    if (GetViewCount() < 2)
        return;
    m_mru.Cycle();
    const int index = g_pMainFrame->IndexOfView(CycleCursor());
    const QSignalBlocker block(m_pTabCtrl);
    m_pTabCtrl->setCurrentIndex(index);
    g_pMainFrame->ShowTabWalk(m_bCycling == 0);
    // The walk stays open until Ctrl is released.
    m_bCycling = 1;
}

void CZETabView::ApplyOrder(const std::vector<int>& order)
{
    if (order.empty())
        return;
    ReorderPages(order);
    for (int i = 0; i < GetViewCount(); ++i) {
        const bool highlighted = IsTabHighlighted(i);
        SetTabHighlight(i, highlighted);
        g_pMainFrame->RefreshTabItem(i);
    }
    m_nActivePage = g_pMainFrame->IndexOfView(g_pMainFrame->m_pActiveView);
    const QSignalBlocker block(m_pTabCtrl);
    m_pTabCtrl->setCurrentIndex(m_nActivePage);
    g_pMainFrame->SelectTab(m_nActivePage);
}

void CZETabView::MoveTab(int from, int to)
{
    if (m_bBusy)
        return;
    m_bBusy = 1;
    ApplyOrder(MoveTabOrder(GetViewCount(), from, to));
    m_bBusy = 0;
}

void CZETabView::SortTabs()
{
    if (m_bBusy)
        return;
    m_bBusy = 1;
    std::vector<TabSortKey> keys;
    for (QWidget* page : m_pages)
        keys.push_back({qobject_cast<CTERMIXView*>(page) != nullptr, platform::Big5FromQString(page->windowTitle())});
    ApplyOrder(SortTabOrder(keys));
    m_bBusy = 0;
}

void CZETabView::SaveSession()
{
    std::vector<std::string> addresses;
    for (QWidget* page : m_pages) {
        const std::string address = g_pMainFrame->GetViewAddress(page);
        if (!address.empty())
            addresses.push_back(address);
    }
    const std::string text = BuildSessionText(addresses);
    g_pZeltoApp->Profile().WriteProfileInt("Settings", "LastOpenSize", int(text.size() + 1));
    WriteSessionText(text);
}

bool CZETabView::RestoreSession()
{
    const std::optional<std::string> text = ReadSessionText();
    if (!text)
        return false;
    SessionRestoreHooks hooks;
    hooks.queue = [this](const std::string& entry) { QueueOpen(entry, true); };
    hooks.askContinue = [] {
        return platform::ShowMessageBox(
                   Big5("您上次開啟的分頁超過十五個，有可能全部開啟後導致資源不足，請衡量您的電腦等級，決定是否要繼續開啟"),
                   Big5("Zelto"), platform::MessageBoxType::YesNo)
            == platform::MessageBoxResult::Yes;
    };
    hooks.askOneTabNextTime = [] {
        return platform::ShowMessageBox(Big5("下次開啟Zelto時，是否只開啟單一分頁呢？"), Big5("Zelto"),
                                        platform::MessageBoxType::YesNo)
            == platform::MessageBoxResult::Yes;
    };
    const SessionRestoreResult result =
        RestoreSessionEntries(SplitSessionText(*text), g_pMainFrame->m_bEmbeddedBrowser != 0, hooks);
    if (result.startWithOneTab)
        g_pMainFrame->m_bStateStartWithOneTab = 1;
    return result.restored;
}

void CZETabView::ShowTabMenu(const QPoint& globalPos)
{
    if (!m_pTabMenu)
        m_pTabMenu = g_pMainFrame->BuildPopupMenu(LoadResourceMenu(kMenuTab).front(), this);
    m_pTabMenu->exec(globalPos);
    ActivateTab(g_pMainFrame->IndexOfView(g_pMainFrame->m_pActiveView));
}

bool CZETabView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_pTabCtrl)
        return VuTabView::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const int tab = m_pTabCtrl->tabAt(mouse->position().toPoint());
        m_nMenuTab = tab;
        if (mouse->button() == Qt::RightButton) {
            ShowTabMenu(mouse->globalPosition().toPoint());
            return true;
        }
        if (tab >= 0)
            g_pMainFrame->SelectTab(tab);
        if (mouse->button() == Qt::LeftButton) {
            m_nDragSource = tab;
            m_nDragStage = tab >= 0 ? 1 : 0;
        }
        return true;
    }
    case QEvent::Wheel:
        // The strip's selection follows the shown page only; the frame takes
        // Ctrl+wheel before this.
        return true;
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        CTabManagerTree* tree = TabManagerTree();
        if (m_nDragStage > 0 && m_nDragStage < 3) {
            ++m_nDragStage;
        } else if (m_nDragStage == 3) {
            // The tree takes the drag over, so the tab can land in it too.
            m_nDragStage = 0;
            if (tree)
                tree->StartTabDrag(tree->GetOpenTabItem(m_nDragSource));
        }
        if (tree && m_nDragStage == 0 && m_nDragSource >= 0)
            tree->DragMoveTo(mouse->globalPosition().toPoint());
        return false;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || m_nDragSource < 0)
            return true;
        const QPoint pos = mouse->position().toPoint();
        const int target = m_pTabCtrl->tabAt(pos);
        const int source = m_nDragSource;
        m_nDragSource = -1;
        m_nDragStage = 0;
        if (CTabManagerTree* tree = TabManagerTree())
            tree->EndTabDrag(mouse->globalPosition().toPoint());
        if (target >= 0) {
            MoveTab(source, target);
        } else if (m_pTabCtrl->count() > 0) {
            const QRect last = m_pTabCtrl->tabRect(m_pTabCtrl->count() - 1);
            if (pos.x() > last.right() && pos.y() >= last.top() && pos.y() <= last.bottom() && pos.x() < width())
                MoveTab(source, -1);
        }
        return true;
    }
    default:
        return false;
    }
}

std::optional<std::string> CZETabView::ReadSessionText() const
{
    const std::string path = SessionFile();
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return std::nullopt;
    // The whole value, whatever size the profile remembers: a missing or
    // stale "LastOpenSize" must not cut the saved tabs.
    return platform::GetPrivateProfileString("Zelto", "LastOpen", "", path);
}

void CZETabView::WriteSessionText(const std::string& text) const
{
    if (!platform::WritePrivateProfileString("Zelto", "LastOpen", text, SessionFile()))
        platform::ShowMessageBox(platform::Utf8ToBig5("無法儲存開啟中的分頁：") + SessionFile(), Big5("Zelto"));
}

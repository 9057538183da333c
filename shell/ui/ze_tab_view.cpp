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
#include "resources/string_table.h"
#include "shell/portal_addresses.h"
#include "shell/saved_session.h"
#include "shell/favorites_folder.h"
#include "shell/tab_reorder.h"
#include "shell/ui/email_dlg.h"
#include "shell/web_services.h"
#include "platform/server_address.h"
#include "shell/ui/app_folders.h"
#include "shell/ui/tab_manager_panel.h"
#include "shell/ui/tab_manager_tree.h"
#include "shell/ui/tab_view_host.h"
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

void CZETabView::CreateTabManager(CTabManagerHost& host, platform::Profile& profile)
{
    m_pTabManager = new CTabManagerPanel(this, host, profile, g_strFavoritesFolder,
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
        if (m_pHost)
            m_pHost->PostOpenQueued(go);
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
        if (m_pHost)
            m_pHost->OpenAddress(true, ResolveQueuedAddress(address), go);
    }
}

std::string CZETabView::SessionFile()
{
    return g_strDataFolder + "lastopen.ini";
}

void CZETabView::OnInitialUpdate()
{
    CTabViewHost& host = *m_pHost;
    platform::Profile& profile = host.Profile();
    host.InsertFavoritesMenu();

    // The partner ISP's dial-up offer, once; the e-mail sign-up at the next start.
    const std::string vireo = profile.GetProfileString("Settings", "strVireo");
    if (vireo == "1") {
        CEmailDlg email(window());
        if (email.exec() == QDialog::Accepted) {
            profile.WriteProfileString("Settings", "strVireo", email.Address());
            host.StartRegistration();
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

    host.PrepareTabs();

    const CTabViewHost::StartSettings start = host.GetStartSettings();
    if (start.firstStart) {
        host.EndFirstStart();
        QueueOpen("file://" + g_strFavoritesFolder + kPortalShortcutName, true);
        // Our folders are "/" paths, which the classifier would take for a host.
        QueueOpen("file://" + g_strProgramFolder + "ZeltoHelp/aboutzelto.html", true);
    } else if (start.commandLine) {
        QueueOpen(*start.commandLine, true);
    } else if (start.oneTab) {
        OpenDefaultTab();
    } else if (start.multiTabType != 0) {
        if (!RestoreSession())
            OpenDefaultTab();
    } else if (host.OpenFavoritesGroup(FavoriteFileNameFromName(start.multiTabFolder), 0) == 0) {
        // The setting is the folder's full path as the user chose it.
        OpenDefaultTab();
    }

    // The script tool is another program; whether it starts is not ours to report.
    platform::StartProcess({g_strProgramFolder + "script/zescript"});
}

void CZETabView::OpenDefaultTab()
{
    const bool web = m_pHost->GetStartSettings().oneTabType == 1 && m_pHost->EmbeddedBrowser();
    QueueOpen(Big5(web ? "預設網頁" : "預設連線"), false);
}

QWidget* CZETabView::AddTab(const QString& title, const PageFactory& create, bool activate)
{
    QWidget* page = AddView(title, create);
    if (!page)
        return nullptr;
    if (CTabManagerTree* tree = TabManagerTree())
        tree->AddOpenTabItem(title);
    QWidget* active = m_pHost ? m_pHost->ActiveView() : nullptr;
    if (!activate && active) {
        m_pActivePage = active;
        m_mru.InsertBehindHead(page);
        return page;
    }
    m_mru.Activate(page);
    ActivateTab(m_pHost->IndexOfView(page));
    return page;
}

void CZETabView::ActivateTab(int index)
{
    const int before = m_pHost->IndexOfView(m_pActivePage);
    ActivateView(index);
    QWidget* page = GetView(index);
    if (!page)
        return;
    m_mru.Activate(page);
    m_pHost->SetActiveView(page);
    if (auto* term = qobject_cast<CTERMIXView*>(page)) {
        if (index != before)
            term->update();
        term->setFocus();
    } else {
        page->setFocus();
    }
    m_pHost->OnTabActivated();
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
    if (m_pHost && m_pHost->ActiveView() == page)
        m_pHost->SetActiveView(nullptr);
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
    const int index = m_pHost->IndexOfView(CycleCursor());
    const QSignalBlocker block(m_pTabCtrl);
    m_pTabCtrl->setCurrentIndex(index);
    m_pHost->ShowTabWalk(m_bCycling == 0);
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
        m_pHost->RefreshTabItem(i);
    }
    m_nActivePage = m_pHost->IndexOfView(m_pHost->ActiveView());
    const QSignalBlocker block(m_pTabCtrl);
    m_pTabCtrl->setCurrentIndex(m_nActivePage);
    m_pHost->SelectTab(m_nActivePage);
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
        const std::string address = m_pHost->GetViewAddress(page);
        if (!address.empty())
            addresses.push_back(address);
    }
    const std::string text = BuildSessionText(addresses);
    m_pHost->Profile().WriteProfileInt("Settings", "LastOpenSize", int(text.size() + 1));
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
        RestoreSessionEntries(SplitSessionText(*text), m_pHost->EmbeddedBrowser(), hooks);
    if (result.startWithOneTab)
        m_pHost->StartWithOneTabNextTime();
    return result.restored;
}

void CZETabView::ShowTabMenu(const QPoint& globalPos)
{
    if (!m_pTabMenu)
        m_pTabMenu = m_pHost->BuildTabMenu(this);
    m_pTabMenu->exec(globalPos);
    ActivateTab(m_pHost->IndexOfView(m_pHost->ActiveView()));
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
            m_pHost->SelectTab(tab);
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

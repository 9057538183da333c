#include "ringlink/ui/system_tray.h"

#include "platform/big5.h"
#include "platform/ui/qt_big5.h"

#include <QAction>
#include <QDateTime>
#include <QMenu>

namespace ringlink {
namespace {

// How often a missing notification area is looked for again.
constexpr int kTrayWatchMs = 2000;

} // namespace

CSystemTray::CSystemTray(std::unique_ptr<TrayIconBackend> backend, QObject* parent)
    : QObject(parent), m_backend(std::move(backend))
{
    connect(&m_animation, &QTimer::timeout, this, [this] {
        if (m_animationEndMs > 0 && QDateTime::currentMSecsSinceEpoch() >= m_animationEndMs)
            StopAnimation();
        else
            StepAnimation();
    });
    m_trayWatch.setInterval(kTrayWatchMs);
    connect(&m_trayWatch, &QTimer::timeout, this, &CSystemTray::InstallIconPending);
}

CSystemTray::~CSystemTray() { RemoveIcon(); }

bool CSystemTray::AddIcon(const std::string& tip, const QIcon& icon, QMenu* menu)
{
    m_icon = icon;
    m_menu = menu;
    m_tip = std::string(platform::Big5Truncate(tip, kMaxTipBytes));
    m_backend->SetIcon(m_icon);
    m_backend->SetToolTip(platform::QStringFromBig5(m_tip));
    m_backend->SetMenu(menu);
    m_added = true;
    if (!m_backend->Available()) {
        // No notification area yet: the icon goes in when one appears.
        m_pending = true;
        m_trayWatch.start();
        return false;
    }
    m_backend->Show();
    return true;
}

void CSystemTray::InstallIconPending()
{
    if (!m_pending || !m_added || !m_backend->Available())
        return;
    m_pending = false;
    m_trayWatch.stop();
    m_backend->Show();
}

void CSystemTray::RemoveIcon()
{
    m_pending = false;
    m_trayWatch.stop();
    if (m_added)
        m_backend->Hide();
    m_added = false;
}

bool CSystemTray::SetIcon(const QIcon& icon)
{
    m_icon = icon;
    m_backend->SetIcon(icon);
    return true;
}

bool CSystemTray::SetTooltipText(const std::string& tip)
{
    m_tip = std::string(platform::Big5Truncate(tip, kMaxTipBytes));
    m_backend->SetToolTip(platform::QStringFromBig5(m_tip));
    return true;
}

bool CSystemTray::StartAnimation(int intervalMs, int seconds)
{
    StopAnimation();
    m_index = 0;
    m_animationEndMs = seconds > 0 ? QDateTime::currentMSecsSinceEpoch() + qint64(seconds) * 1000 : 0;
    m_saved = m_icon;
    m_savedValid = true;
    m_animation.start(intervalMs);
    return m_animation.isActive();
}

bool CSystemTray::StepAnimation()
{
    if (m_icons.empty())
        return false;
    m_index = (m_index + 1) % m_icons.size();
    return SetIcon(m_icons[m_index]);
}

void CSystemTray::StopAnimation()
{
    m_animation.stop();
    if (m_savedValid)
        SetIcon(m_saved);
    m_savedValid = false;
}

void CSystemTray::SetMenuDefaultItem(QAction* action)
{
    if (!m_menu)
        return;
    for (QAction* item : m_menu->actions()) {
        QFont font = item->font();
        font.setBold(item == action);
        item->setFont(font);
    }
    m_default = action;
}

void CSystemTray::RunDefaultItem()
{
    if (m_default)
        m_default->trigger();
}

} // namespace ringlink

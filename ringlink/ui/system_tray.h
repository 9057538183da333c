#pragma once
// The dial-up manager's notification-area icon: its tip (127 bytes at most,
// cut on a whole Big5 character), an animation through a list of icons, the
// popup menu with its default item, and the icon put back when a
// notification area appears later.
#include "ringlink/ui/tray_icon_backend.h"

#include <QObject>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QMenu;

namespace ringlink {

class CSystemTray : public QObject {
    Q_OBJECT
public:
    static constexpr size_t kMaxTipBytes = 127;

    explicit CSystemTray(std::unique_ptr<TrayIconBackend> backend, QObject* parent = nullptr);
    ~CSystemTray() override;

    // tip is CP950 bytes.
    bool AddIcon(const std::string& tip, const QIcon& icon, QMenu* menu);
    void RemoveIcon();
    // Whether the icon is in a notification area now, so a hidden window
    // can be brought back from it.
    bool IconShown() const { return m_added && !m_pending && m_backend->Available(); }
    bool SetIcon(const QIcon& icon);
    QIcon GetIcon() const { return m_icon; }
    bool SetTooltipText(const std::string& tip);
    // The tip as shown, CP950.
    const std::string& TooltipText() const { return m_tip; }

    void SetIconList(std::vector<QIcon> icons) { m_icons = std::move(icons); }
    // seconds 0 or less: no end.
    bool StartAnimation(int intervalMs, int seconds);
    bool StepAnimation();
    void StopAnimation();
    bool Animating() const { return m_animation.isActive(); }

    // The menu item that a double click runs, shown in bold.
    void SetMenuDefaultItem(QAction* action);
    QAction* MenuDefaultItem() const { return m_default; }
    void RunDefaultItem();

private:
    void InstallIconPending();

    std::unique_ptr<TrayIconBackend> m_backend;
    std::string m_tip;
    QIcon m_icon;
    QMenu* m_menu = nullptr;
    QAction* m_default = nullptr;
    std::vector<QIcon> m_icons;
    size_t m_index = 0;
    QTimer m_animation;
    qint64 m_animationEndMs = 0;
    QIcon m_saved;
    bool m_savedValid = false;
    bool m_added = false;
    bool m_pending = false;
    QTimer m_trayWatch;
};

} // namespace ringlink

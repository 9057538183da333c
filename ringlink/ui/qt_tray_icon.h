#pragma once
// The notification-area icon of the desktop, through QSystemTrayIcon.
#include "ringlink/ui/tray_icon_backend.h"

#include <QObject>
#include <functional>

class QSystemTrayIcon;

namespace ringlink {

class QtTrayIcon : public TrayIconBackend {
public:
    // onDoubleClick runs on a double click (or a click where the desktop
    // gives no double clicks).
    explicit QtTrayIcon(std::function<void()> onDoubleClick);
    ~QtTrayIcon() override;

    bool Available() const override;
    void SetIcon(const QIcon& icon) override;
    void SetToolTip(const QString& tip) override;
    void SetMenu(QMenu* menu) override;
    void Show() override;
    void Hide() override;

private:
    QSystemTrayIcon* m_icon;
};

} // namespace ringlink

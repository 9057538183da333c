#pragma once
// What the tray icon asks of the desktop's notification area; the program
// uses QSystemTrayIcon, tests a recording stand-in.
#include <QIcon>
#include <QString>

class QMenu;

namespace ringlink {

class TrayIconBackend {
public:
    virtual ~TrayIconBackend() = default;
    virtual bool Available() const = 0;
    virtual void SetIcon(const QIcon& icon) = 0;
    virtual void SetToolTip(const QString& tip) = 0;
    virtual void SetMenu(QMenu* menu) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

} // namespace ringlink

#include "ringlink/ui/qt_tray_icon.h"

#include <QSystemTrayIcon>

namespace ringlink {

QtTrayIcon::QtTrayIcon(std::function<void()> onDoubleClick) : m_icon(new QSystemTrayIcon)
{
    QObject::connect(m_icon, &QSystemTrayIcon::activated, m_icon,
                     [onDoubleClick](QSystemTrayIcon::ActivationReason reason) {
                         if (reason == QSystemTrayIcon::DoubleClick && onDoubleClick)
                             onDoubleClick();
                     });
}

QtTrayIcon::~QtTrayIcon() { delete m_icon; }

bool QtTrayIcon::Available() const { return QSystemTrayIcon::isSystemTrayAvailable(); }
void QtTrayIcon::SetIcon(const QIcon& icon) { m_icon->setIcon(icon); }
void QtTrayIcon::SetToolTip(const QString& tip) { m_icon->setToolTip(tip); }
void QtTrayIcon::SetMenu(QMenu* menu) { m_icon->setContextMenu(menu); }
void QtTrayIcon::Show() { m_icon->show(); }
void QtTrayIcon::Hide() { m_icon->hide(); }

} // namespace ringlink

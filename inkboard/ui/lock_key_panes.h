#pragma once
// The Caps Lock, Num Lock and Scroll Lock panes of the status bar: each shows
// its text while its lock is on, read from the X server's keyboard
// indicators whenever a key goes up or down or the window becomes active.
#include <QObject>
#include <array>

class QLabel;
class QStatusBar;

class CLockKeyPanes : public QObject {
    Q_OBJECT
public:
    explicit CLockKeyPanes(QStatusBar* bar);

    // Bits: 1 Caps Lock, 2 Num Lock, 4 Scroll Lock; nothing known without an X server.
    static unsigned ReadIndicators();
    void Refresh();
    QLabel* Pane(int i) const { return m_panes[static_cast<size_t>(i)]; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<QLabel*, 3> m_panes{};
};

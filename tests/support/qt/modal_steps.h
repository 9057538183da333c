#pragma once
// Menus and dialogs run their own event loops, so a test cannot wait for
// them in its own: each step is answered from a timer that runs inside
// whichever loop is current, once the widget the step finds is shown. Past
// the bound every popup and dialog is closed, so a missing step fails the
// test instead of hanging it.
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <utility>
#include <vector>

namespace zelto::test {

class ModalSteps : public QObject {
public:
    using Find = std::function<QWidget*()>;
    using Act = std::function<void(QWidget*)>;

    explicit ModalSteps(int boundMs)
    {
        m_deadline = QDeadlineTimer(boundMs);
        connect(&m_poll, &QTimer::timeout, this, &ModalSteps::Poll);
        m_poll.start(20);
    }

    void Then(Find find, Act act) { m_steps.push_back({std::move(find), std::move(act)}); }
    bool AllDone() const { return m_steps.empty(); }

private:
    static bool Exposed(QWidget* widget)
    {
        return widget && widget->isVisible() && widget->windowHandle() && widget->windowHandle()->isExposed();
    }

    void Poll()
    {
        if (m_deadline.hasExpired()) {
            m_poll.stop();
            while (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
            while (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
            return;
        }
        if (m_steps.empty()) {
            m_poll.stop();
            return;
        }
        QWidget* widget = m_steps.front().first();
        if (!Exposed(widget))
            return;
        Act act = std::move(m_steps.front().second);
        m_steps.erase(m_steps.begin());
        act(widget);
    }

    QTimer m_poll;
    QDeadlineTimer m_deadline;
    std::vector<std::pair<Find, Act>> m_steps;
};

} // namespace zelto::test

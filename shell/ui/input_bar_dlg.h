#pragma once
// The bar that takes the address bar's place in an input mode: a label and
// edit with a list of kinds; Enter (or a new kind) queues the query for a new
// tab, Esc goes back to the address bar.
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "shell/portal_queries.h"

class CLabelEditBar;
class QComboBox;

class CInputBarDlg : public QWidget {
    Q_OBJECT
public:
    struct Host {
        virtual ~Host() = default;
        // The frame's tab keys, which come first.
        virtual bool HandleTabKeys(QObject* target, QEvent* event) = 0;
        // Input mode 0: the address bar again.
        virtual void SetInputMode(int mode) = 0;
        // Queues the address and posts the open message for a new, active tab.
        virtual void OpenQueuedInNewTab(const std::string& address) = 0;
    };

    CInputBarDlg(const QString& label, const std::vector<PortalQueryKind>& kinds, bool noIntegralHeight, Host& host,
                 QWidget* parent);

    void SetBarFont(const QFont& font);
    // The query of the selected kind; nothing for an empty text.
    void RunQuery();
    CLabelEditBar* Bar() const { return m_bar; }
    QComboBox* Kinds() const { return m_combo; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const std::vector<PortalQueryKind>& m_kinds;
    Host& m_host;
    QString m_strLabel;
    QComboBox* m_combo;
    CLabelEditBar* m_bar;
};

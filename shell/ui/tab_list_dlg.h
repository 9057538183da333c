#pragma once
// The open-tabs report of a Ctrl+Tab walk: the tabs in activation order as
// icons, the one the walk points at framed, and its title, address and
// state below. It never takes the keyboard; a click on it hides it.
#include <QWidget>
#include <vector>

#include "shell/tab_list_layout.h"

class QPlainTextEdit;

struct TabWalkEntry {
    QString title;
    QString address;  // "bbs://host:port", "ssh://host:port" or the page's address
    bool terminal = false;
    int state = 0;    // terminal: 0 idle, 1 connected, 2 connecting
};

class CTabListDlg : public QWidget {
    Q_OBJECT
public:
    explicit CTabListDlg(QWidget* frame);

    // One step of the walk: tabs most recent first, current the one pointed
    // at. The first step sizes, centres and shows the report.
    void ShowWalk(const std::vector<TabWalkEntry>& tabs, int current, bool firstStep);
    static QString DescribeTab(const TabWalkEntry& tab);

    const TabListLayout& Layout() const { return m_layout; }
    QPlainTextEdit* Text() const { return m_edit; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QPlainTextEdit* m_edit;
    TabListLayout m_layout;
    std::vector<TabWalkEntry> m_tabs;
    int m_nCurrent = -1;
};

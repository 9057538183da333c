#include "shell/ui/tab_list_dlg.h"

#include "shell/ui/frame_icons.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextDocument>

CTabListDlg::CTabListDlg(QWidget* frame) : QWidget(frame, Qt::Tool | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    resize(400, 330);
    m_edit = new QPlainTextEdit(this);
    m_edit->setObjectName(QStringLiteral("edit1012"));
    m_edit->setReadOnly(true);
    m_edit->setFocusPolicy(Qt::NoFocus);
    m_edit->document()->setDocumentMargin(5);
    // Clicks on the text hide the report like clicks anywhere else on it.
    m_edit->setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

QString CTabListDlg::DescribeTab(const TabWalkEntry& tab)
{
    QString text = QStringLiteral("分頁：") + tab.title + QStringLiteral("\r\n位址：") + tab.address;
    if (!tab.terminal)
        return text + QStringLiteral("\r\n");
    static const char* const kStates[] = {"狀態：斷線\r\n", "狀態：連線\r\n", "狀態：連線中\r\n"};
    return text + QStringLiteral("\r\n") + QString::fromUtf8(kStates[tab.state >= 0 && tab.state <= 2 ? tab.state : 0]);
}

void CTabListDlg::ShowWalk(const std::vector<TabWalkEntry>& tabs, int current, bool firstStep)
{
    m_tabs = tabs;
    m_nCurrent = current;
    if (firstStep) {
        m_layout = LayOutTabList(static_cast<int>(tabs.size()));
        const auto& e = m_layout.edit;
        m_edit->setGeometry(e.x, e.y, e.width, e.height);
        resize(m_layout.width, m_layout.height);
        if (const QWidget* frame = parentWidget())
            move(frame->geometry().center() - rect().center());
        show();
        raise();
    }
    if (current >= 0 && current < static_cast<int>(tabs.size()))
        m_edit->setPlainText(DescribeTab(tabs[static_cast<size_t>(current)]));
    update();
}

void CTabListDlg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().button());
    for (size_t i = 0; i < m_tabs.size() && i < m_layout.cells.size(); ++i) {
        const auto& cell = m_layout.cells[i];
        const int image = m_tabs[i].terminal ? 1 + (m_tabs[i].state == 1 ? 1 : m_tabs[i].state == 2 ? 2 : 0) : 0;
        DrawTabImage(image).paint(&p, QRect(cell.x + 2, cell.y + 2, 32, 32));
        if (static_cast<int>(i) == m_nCurrent) {
            p.setPen(palette().highlight().color());
            p.drawRect(cell.x, cell.y, cell.width - 1, cell.height - 1);
        }
    }
}

void CTabListDlg::mousePressEvent(QMouseEvent*)
{
    hide();
}

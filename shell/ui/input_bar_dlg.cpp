#include "shell/ui/input_bar_dlg.h"

#include "platform/ui/qt_big5.h"
#include "shell/shell_helpers.h"
#include "shell/ui/label_edit_bar.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

CInputBarDlg::CInputBarDlg(const QString& label, const std::vector<PortalQueryKind>& kinds, bool noIntegralHeight,
                           Host& host, QWidget* parent)
    : QWidget(parent), m_kinds(kinds), m_host(host), m_strLabel(label)
{
    m_combo = new QComboBox(this);
    m_combo->setObjectName(QStringLiteral("combo2000"));
    for (const auto& kind : kinds)
        m_combo->addItem(QString::fromUtf8(kind.label));
    m_combo->setCurrentIndex(0);
    if (noIntegralHeight)
        m_combo->setMaxVisibleItems(static_cast<int>(kinds.size()));
    m_bar = new CLabelEditBar(this);
    m_bar->setObjectName(QStringLiteral("bar2001"));
    m_bar->SetLabel(m_strLabel);
    m_bar->Edit()->installEventFilter(this);
    m_combo->installEventFilter(this);
    setFocusProxy(m_bar);
    connect(m_combo, qOverload<int>(&QComboBox::activated), this, [this](int) {
        if (!m_bar->GetText().isEmpty())
            RunQuery();
    });
}

void CInputBarDlg::SetBarFont(const QFont& font)
{
    setFont(font);
    m_combo->setFont(font);
    m_bar->SetFont(font);
}

void CInputBarDlg::RunQuery()
{
    const std::string address =
        BuildPortalQuery(m_kinds, m_combo->currentIndex(), platform::Big5FromQString(m_bar->GetText()));
    if (!address.empty())
        m_host.OpenQueuedInNewTab(address);
}

void CInputBarDlg::resizeEvent(QResizeEvent*)
{
    const int comboHeight = m_combo->sizeHint().height();
    int below = 0;
    int above = 0;
    SplitInHalves(height() - comboHeight, below, above);
    m_bar->setGeometry(1, above, std::max(0, width() - 103), comboHeight);
    m_combo->setGeometry(width() - 101, above, 100, comboHeight);
}

bool CInputBarDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (m_host.HandleTabKeys(watched, event))
        return true;
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            m_host.SetInputMode(0);
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            RunQuery();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

#include "hostfolio/ui/quick_connect_dlg.h"

#include <QComboBox>
#include <QDialogButtonBox>

#include "platform/ui/dialog_buttons.h"
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "hostfolio/bbs_node.h"
#include "hostfolio/site_text.h"
#include "platform/ui/qt_big5.h"
#include "hostfolio/ui/view_helpers.h"

using platform::Big5FromQString;
using platform::QStringFromBig5;

CQuickConnectDlg::CQuickConnectDlg(const CBbsNode& recentFolder, QWidget* parent)
    : QDialog(parent),
      m_address(new QComboBox(this)),
      m_name(new QLineEdit(QStringLiteral("快速連線"), this)),
      m_port(new QLineEdit(QStringLiteral("23"), this))
{
    setWindowTitle(QStringLiteral("快速連線：輸入站台位址即可"));
    m_address->setObjectName(QStringLiteral("address"));
    m_name->setObjectName(QStringLiteral("name"));
    m_port->setObjectName(QStringLiteral("port"));
    m_address->setEditable(true);
    m_address->setInsertPolicy(QComboBox::NoInsert);
    m_address->setMinimumWidth(260);
    for (int i = 0; i < recentFolder.ChildCount(); ++i) {
        const CBbsNode* site = recentFolder.Child(i);
        if (site->IsSite())
            m_address->addItem(QStringFromBig5(site->Address()));
    }
    m_address->setCurrentIndex(m_address->count() > 0 ? 0 : -1);
    if (m_address->count() == 0)
        m_address->setEditText(QString());

    auto* group = new QGroupBox(QStringLiteral("快速連線"), this);
    auto* form = new QFormLayout(group);
    form->addRow(QStringLiteral("站台名稱"), m_name);
    form->addRow(QStringLiteral("站台位址"), m_address);
    form->addRow(QStringLiteral("站台埠號"), m_port);
    QDialogButtonBox* buttons = OkCancelButtons(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(new QLabel(QStringLiteral("備註：連線將自動記錄在「最近連線列表」"), this));
    layout->addWidget(buttons);

    connect(m_address, &QComboBox::editTextChanged, this, [this] { UpdatePortBox(); });
    connect(m_address, &QComboBox::currentIndexChanged, this, [this] { UpdatePortBox(); });
    UpdatePortBox();
}

QuickConnectFields CQuickConnectDlg::Fields() const
{
    return {Big5FromQString(m_name->text()), Big5FromQString(m_address->currentText().trimmed()),
            Big5FromQString(m_port->text())};
}

bool CQuickConnectDlg::IsWebAddress(std::string_view text)
{
    return StartsWithNoCase(text, "http://") || StartsWithNoCase(text, "ftp://") ||
           StartsWithNoCase(text, "gopher://");
}

void CQuickConnectDlg::UpdatePortBox() { m_port->setEnabled(!IsWebAddress(Big5FromQString(m_address->currentText()))); }

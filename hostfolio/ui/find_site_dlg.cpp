#include "hostfolio/ui/find_site_dlg.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "hostfolio/ui/hostfolio_icons.h"
#include "platform/ui/qt_big5.h"

using platform::QStringFromBig5;

CFindSiteDlg::CFindSiteDlg(CBbsCatalog& catalog, QWidget* parent)
    : QDialog(parent), m_catalog(catalog), m_keyword(new QLineEdit(this)), m_results(new QTreeWidget(this))
{
    setWindowTitle(QStringLiteral("尋找站台 : 請輸入完整或部分的站台名稱"));
    m_keyword->setObjectName(QStringLiteral("keyword"));
    m_results->setObjectName(QStringLiteral("results"));
    m_results->setColumnCount(3);
    m_results->setHeaderLabels({QStringLiteral("名稱"), QStringLiteral("位址"), QStringLiteral("所在目錄")});
    m_results->setColumnWidth(0, 100);
    m_results->setColumnWidth(1, 200);
    m_results->setColumnWidth(2, 200);
    m_results->setRootIsDecorated(false);
    m_results->setIconSize(QSize(16, 16));
    m_results->setMinimumSize(520, 240);
    m_results->installEventFilter(this);
    auto* search = new QPushButton(QStringLiteral("尋找"), this);
    search->setDefault(true);
    auto* close = new QPushButton(QStringLiteral("結束"), this);
    close->setAutoDefault(false);
    connect(search, &QPushButton::clicked, this, [this] { Search(); });
    connect(close, &QPushButton::clicked, this, [this] {
        m_closed = true;
        reject();
    });
    connect(m_results, &QTreeWidget::itemDoubleClicked, this, [this] { ConnectChosen(); });
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("關鍵字"), m_keyword);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(search);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_results);
    layout->addLayout(buttons);
}

bool CFindSiteDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the results connects the chosen site instead of searching.
    if (watched == m_results && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ConnectChosen();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CFindSiteDlg::Search()
{
    m_results->clear();
    m_found.clear();
    m_catalog.FindInFolder(m_found, platform::Big5FromQString(m_keyword->text()), m_catalog.Root());
    for (const FoundSite& site : m_found) {
        auto* item = new QTreeWidgetItem(
            {QStringFromBig5(site.name), QStringFromBig5(site.address), QStringFromBig5(site.folderPath)});
        item->setIcon(0, CatalogImage(site.isWeb ? kImageWebSite : kImageBbsSite));
        m_results->addTopLevelItem(item);
    }
}

void CFindSiteDlg::ConnectChosen()
{
    QTreeWidgetItem* item = m_results->currentItem();
    const int row = item ? m_results->indexOfTopLevelItem(item) : -1;
    if (row < 0 || row >= static_cast<int>(m_found.size()))
        return;
    // The site may be gone since the search: then nothing happens.
    if (CBbsNode* site = m_catalog.NodeBySerial(m_found[static_cast<size_t>(row)].serial))
        m_catalog.ConnectSite(site);
}

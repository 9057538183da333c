#include "hostfolio/ui/der_ozaveza_list_view.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include "hostfolio/bbs_catalog.h"
#include "hostfolio/ui/catalog_view_controls.h"
#include "platform/big5.h"

CDerOzavezaListView::CDerOzavezaListView(CBbsCatalog& catalog, QWidget* parent)
    : QTreeWidget(parent), m_catalog(catalog)
{
    setObjectName(QStringLiteral("siteList"));
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] { OnRowStateChanged(); });
}

void CDerOzavezaListView::OnInitialUpdate()
{
    if (!m_columnsMade) {
        m_columnsMade = true;
        setColumnCount(4);
        setHeaderLabels({QStringLiteral("名稱"), QStringLiteral("位址"), QStringLiteral("連接埠"),
                         QStringLiteral("備註")});
        const int widths[] = {100, 100, 40, 50};
        for (int i = 0; i < 4; ++i)
            setColumnWidth(i, widths[i]);
        setRootIsDecorated(false);
        setUniformRowHeights(true);
        setIconSize(QSize(16, 16));
        setSelectionMode(QAbstractItemView::ExtendedSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setMouseTracking(true);
        setAllColumnsShowFocus(true);
    }
    m_catalog.FillTree();
}

void CDerOzavezaListView::ConnectAnchorRow() { m_catalog.OpenListItem(); }

void CDerOzavezaListView::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState) {
        if (currentItem())
            m_catalog.OpenListItem();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void CDerOzavezaListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTreeWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && itemAt(event->position().toPoint()))
        m_catalog.OpenListItem();
}

void CDerOzavezaListView::OnRowStateChanged()
{
    if (!m_controls)
        return;
    QTreeWidgetItem* item = currentItem();
    const CBbsNode* node = item && item->isSelected() ? m_controls->ListRowNode(indexOfTopLevelItem(item)) : nullptr;
    if (!node || !node->IsSite())
        return;
    m_controls->SetStatusText(0, platform::Utf8ToBig5("站名 : ") + node->Name());
    m_controls->SetStatusText(1, platform::Utf8ToBig5("位址 : ") + node->Address());
    m_controls->SetStatusText(2, platform::Utf8ToBig5("連接埠 : ") + node->PortText());
}

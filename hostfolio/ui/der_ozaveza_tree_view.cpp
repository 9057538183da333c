#include "hostfolio/ui/der_ozaveza_tree_view.h"

#include <QHeaderView>

#include "hostfolio/bbs_catalog.h"

CDerOzavezaTreeView::CDerOzavezaTreeView(CBbsCatalog& catalog, QWidget* parent)
    : QTreeWidget(parent), m_catalog(catalog)
{
    setObjectName(QStringLiteral("folderTree"));
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem*) { OnSelectionChanged(current); });
}

void CDerOzavezaTreeView::OnInitialUpdate()
{
    setHeaderHidden(true);
    setColumnCount(1);
    setIconSize(QSize(16, 16));
    setRootIsDecorated(true);
    setMouseTracking(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void CDerOzavezaTreeView::OnSelectionChanged(QTreeWidgetItem* current)
{
    m_catalog.OnTreeSelectionChanged(Handle(current));
}

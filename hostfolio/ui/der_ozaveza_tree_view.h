#pragma once
// The folder tree on the left of the splitter: a thin view that hands its
// events to the catalogue, which fills and changes it.
#include <QTreeWidget>

#include "hostfolio/bbs_node.h"

class CBbsCatalog;

class CDerOzavezaTreeView : public QTreeWidget {
    Q_OBJECT
public:
    CDerOzavezaTreeView(CBbsCatalog& catalog, QWidget* parent = nullptr);

    void OnInitialUpdate();

    static HTREEITEM Handle(QTreeWidgetItem* item) { return reinterpret_cast<HTREEITEM>(item); }
    static QTreeWidgetItem* Item(HTREEITEM handle) { return reinterpret_cast<QTreeWidgetItem*>(handle); }

private:
    void OnSelectionChanged(QTreeWidgetItem* current);

    CBbsCatalog& m_catalog;
};

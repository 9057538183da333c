#pragma once
// The folder tree on the left of the splitter: a thin view that hands its
// events to the catalogue, which fills and changes it. Its drags track the
// mouse themselves, so one drag reaches into the site list.
#include "hostfolio/bbs_node.h"
#include "hostfolio/ui/catalog_item_view.h"

class CBbsCatalog;

class CDerOzavezaTreeView : public CCatalogItemView {
    Q_OBJECT
public:
    CDerOzavezaTreeView(CBbsCatalog& catalog, QWidget* parent = nullptr);

    void OnInitialUpdate();
    void OnCommand(int id);

    static HTREEITEM Handle(QTreeWidgetItem* item) { return reinterpret_cast<HTREEITEM>(item); }
    static QTreeWidgetItem* Item(HTREEITEM handle) { return reinterpret_cast<QTreeWidgetItem*>(handle); }

protected:
    void customEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    const CBbsNode* NodeAt(const QModelIndex& index) const override;
    void commitData(QWidget* editor) override;
    void CancelDrag() override;

private:
    void OnSelectionChanged(QTreeWidgetItem* current);
    CBbsNode* SelectedNode() const;
    void DragTo(const QPoint& global);
    void EndDrag(const QPoint& global);

    CBbsCatalog& m_catalog;
    QTreeWidgetItem* m_pressed = nullptr;
    QTreeWidgetItem* m_dragged = nullptr;
    QTreeWidgetItem* m_dropTarget = nullptr;
};

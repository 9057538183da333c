#include "hostfolio/ui/catalog_item_view.h"

#include <QApplication>
#include <QMouseEvent>

#include "hostfolio/bbs_node.h"
#include "hostfolio/ui/view_helpers.h"

bool CCatalogItemView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (index.isValid() && index.column() != 0)
        return false;
    const CBbsNode* node = index.isValid() ? NodeAt(index) : nullptr;
    if (!node || !node->MayRename())
        return false;
    if (!QTreeWidget::edit(index, trigger, event))
        return false;
    if (QWidget* editor = indexWidget(index))
        editor->installEventFilter(this);
    return true;
}

bool CCatalogItemView::eventFilter(QObject* watched, QEvent* event)
{
    if (LabelEditKeepsKey(event)) {
        event->accept();
        return true;
    }
    return QTreeWidget::eventFilter(watched, event);
}

void CCatalogItemView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTreeWidget::closeEditor(editor, hint);
    emit editingEnded();
}

bool CCatalogItemView::DragDistanceReached(const QMouseEvent* event) const
{
    return (event->buttons() & Qt::LeftButton) && state() != EditingState &&
           (event->position().toPoint() - m_pressPos).manhattanLength() >= QApplication::startDragDistance();
}

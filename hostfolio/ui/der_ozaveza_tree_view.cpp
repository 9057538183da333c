#include "hostfolio/ui/der_ozaveza_tree_view.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

#include "hostfolio/bbs_catalog.h"
#include "hostfolio/hostfolio_ids.h"
#include "hostfolio/ui/view_helpers.h"
#include "platform/ui/posted_message.h"
#include "platform/ui/qt_big5.h"

CDerOzavezaTreeView::CDerOzavezaTreeView(CBbsCatalog& catalog, QWidget* parent)
    : CCatalogItemView(parent), m_catalog(catalog)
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
    setEditTriggers(QAbstractItemView::SelectedClicked);
    setDragEnabled(false);
}

void CDerOzavezaTreeView::OnSelectionChanged(QTreeWidgetItem* current)
{
    m_catalog.OnTreeSelectionChanged(Handle(current));
}

CBbsNode* CDerOzavezaTreeView::SelectedNode() const
{
    QTreeWidgetItem* item = currentItem();
    return item ? reinterpret_cast<CBbsNode*>(item->data(0, Qt::UserRole).value<quintptr>()) : nullptr;
}

void CDerOzavezaTreeView::OnCommand(int id)
{
    CBbsNode* node = SelectedNode();
    switch (id) {
    case WM_CATALOG_CUT:
    case ID_CUT_TREE:
        m_catalog.ClearClipboard();
        if (node && node->MayCut())
            m_catalog.CutTreeItem(node->TreeItem());
        break;
    case WM_CATALOG_COPY:
    case ID_COPY_TREE:
        m_catalog.ClearClipboard();
        if (node && node->MayCopy())
            m_catalog.CopyTreeSelection(node->TreeItem());
        break;
    case WM_CATALOG_PASTE:
    case ID_PASTE_TREE:
        if (node && node->AcceptsPaste() && m_catalog.CanPaste())
            m_catalog.PasteIntoTreeItem(node->TreeItem());
        break;
    case ID_DELETE_TREE:
        if (node && node->MayDelete())
            m_catalog.DeleteTreeSelection();
        break;
    case ID_NEW_FOLDER_TREE:
        m_catalog.NewFolderInTree();
        break;
    case ID_NEW_SITE_TREE:
        m_catalog.NewSiteInTree();
        break;
    default:
        break;
    }
}

void CDerOzavezaTreeView::customEvent(QEvent* event)
{
    if (const auto* m = platform::PostedMessage::From(event))
        OnCommand(static_cast<int>(m->Message()));
}

void CDerOzavezaTreeView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete && state() != EditingState) {
        OnCommand(ID_DELETE_TREE);
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void CDerOzavezaTreeView::contextMenuEvent(QContextMenuEvent* event)
{
    QTreeWidgetItem* item = itemAt(event->pos());
    if (!item)
        return;
    setCurrentItem(item);
    const CBbsNode* node = SelectedNode();
    QMenu menu(this);
    QMenu* add = menu.addMenu(QStringLiteral("新增"));
    AddPopupItem(*add, "新增站台", ID_NEW_SITE_TREE, true);
    AddPopupItem(*add, "新增目錄", ID_NEW_FOLDER_TREE, true);
    AddPopupItem(menu, "剪下", ID_CUT_TREE, node->MayCut());
    AddPopupItem(menu, "複製", ID_COPY_TREE, node->MayCopy());
    AddPopupItem(menu, "貼上", ID_PASTE_TREE, node->AcceptsPaste() && m_catalog.CanPaste());
    AddPopupItem(menu, "刪除", ID_DELETE_TREE, node->MayDelete());
    if (QAction* chosen = menu.exec(event->globalPos()))
        OnCommand(chosen->data().toInt());
}

const CBbsNode* CDerOzavezaTreeView::NodeAt(const QModelIndex& index) const
{
    return reinterpret_cast<const CBbsNode*>(index.data(Qt::UserRole).value<quintptr>());
}

void CDerOzavezaTreeView::commitData(QWidget* editor)
{
    const auto* line = qobject_cast<QLineEdit*>(editor);
    QTreeWidgetItem* item = currentItem();
    if (!line || !item || line->text().isEmpty())
        return;
    const std::string name = platform::Big5FromQString(line->text());
    if (m_catalog.RenameInTree(name)) {
        item->setText(0, line->text());
        m_catalog.SetCurrentTreePath(m_catalog.TreeItemPath(Handle(item)));
        m_catalog.FillList();
    }
}

void CDerOzavezaTreeView::mousePressEvent(QMouseEvent* event)
{
    m_pressPos = event->position().toPoint();
    m_pressed = event->button() == Qt::LeftButton ? itemAt(m_pressPos) : nullptr;
    QTreeWidget::mousePressEvent(event);
}

void CDerOzavezaTreeView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging) {
        DragTo(event->globalPosition().toPoint());
        return;
    }
    if (m_pressed && DragDistanceReached(event)) {
        const auto* node = reinterpret_cast<CBbsNode*>(m_pressed->data(0, Qt::UserRole).value<quintptr>());
        if (node && node->MayDrag()) {
            m_dragged = m_pressed;
            // No hot tracking while dragging; the moves still come, so a
            // release lost elsewhere shows as a move without the button.
            viewport()->setAttribute(Qt::WA_Hover, false);
            BeginDragCapture();
            // The item as the tree shows it, held where it was pressed.
            const QRect rect = visualItemRect(m_dragged);
            ShowDragImage(viewport()->grab(rect), m_pressPos - rect.topLeft(), event->globalPosition().toPoint());
            DragTo(event->globalPosition().toPoint());
            return;
        }
        m_pressed = nullptr;
    }
    QTreeWidget::mouseMoveEvent(event);
}

void CDerOzavezaTreeView::DragTo(const QPoint& global)
{
    const ScreenPoint point = ToScreenPoint(global);
    QTreeWidgetItem* over = nullptr;
    const QPoint local = viewport()->mapFromGlobal(global);
    if (viewport()->rect().contains(local))
        over = itemAt(local);
    m_dropTarget = nullptr;
    bool allowed = false;
    if (over) {
        const auto* node = reinterpret_cast<CBbsNode*>(over->data(0, Qt::UserRole).value<quintptr>());
        allowed = over != m_dragged && node && node->AcceptsDrop();
        if (allowed)
            m_dropTarget = over;
        m_catalog.HighlightTreeDropTarget(point);
        m_catalog.HighlightListDropTarget({-1, -1});
    } else {
        m_catalog.HighlightTreeDropTarget({-1, -1});
        const CBbsNode* node = m_catalog.IsListPointOnItem(point) ? m_catalog.NodeAtScreenPoint(point) : nullptr;
        const auto* dragged = reinterpret_cast<CBbsNode*>(m_dragged->data(0, Qt::UserRole).value<quintptr>());
        allowed = node && !node->IsSite() && node->AcceptsDrop() && node != dragged;
        m_catalog.HighlightListDropTarget(allowed ? point : ScreenPoint{-1, -1});
    }
    ShowDropAllowed(allowed);
}

void CDerOzavezaTreeView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_dragging) {
        m_pressed = nullptr;
        QTreeWidget::mouseReleaseEvent(event);
        return;
    }
    EndDrag(event->globalPosition().toPoint());
}

void CDerOzavezaTreeView::CancelDrag()
{
    m_pressed = nullptr;
    m_dragged = nullptr;
    m_dropTarget = nullptr;
    viewport()->setAttribute(Qt::WA_Hover, true);
    m_catalog.HighlightTreeDropTarget({-1, -1});
    m_catalog.HighlightListDropTarget({-1, -1});
}

void CDerOzavezaTreeView::EndDrag(const QPoint& global)
{
    ReleaseDragCapture();
    QTreeWidgetItem* dragged = m_dragged;
    QTreeWidgetItem* target = m_dropTarget;
    CancelDrag();
    if (target)
        m_catalog.DropTreeItemOnItem(Handle(dragged), Handle(target));
    else
        m_catalog.DropTreeItemOnList(Handle(dragged), ToScreenPoint(global));
    emit editingEnded();
}

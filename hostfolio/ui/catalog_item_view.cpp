#include "hostfolio/ui/catalog_item_view.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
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

bool CCatalogItemView::event(QEvent* event)
{
    // Esc ends a drag before the frame's shortcuts can take the key.
    if (m_dragging && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        event->accept();
        if (event->type() == QEvent::KeyPress)
            AbandonDrag();
        return true;
    }
    // Another window took over: the drag cannot see its release any more.
    if (event->type() == QEvent::WindowDeactivate)
        AbandonDrag();
    return QTreeWidget::event(event);
}

bool CCatalogItemView::viewportEvent(QEvent* event)
{
    // A move without the button means the release went elsewhere (another
    // client took the pointer): the drag is over, with no drop.
    if (m_dragging && event->type() == QEvent::MouseMove) {
        const auto* move = static_cast<QMouseEvent*>(event);
        if (!(move->buttons() & Qt::LeftButton)) {
            AbandonDrag();
            return true;
        }
        if (m_dragImage)
            m_dragImage->move(move->globalPosition().toPoint() - m_hotSpot);
    }
    return QTreeWidget::viewportEvent(event);
}

void CCatalogItemView::hideEvent(QHideEvent* event)
{
    AbandonDrag();
    QTreeWidget::hideEvent(event);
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

void CCatalogItemView::BeginDragCapture()
{
    m_dragging = true;
    QGuiApplication::setOverrideCursor(Qt::ForbiddenCursor);
    viewport()->grabMouse();
}

void CCatalogItemView::ShowDropAllowed(bool allowed)
{
    if (m_dragging)
        QGuiApplication::changeOverrideCursor(allowed ? Qt::ArrowCursor : Qt::ForbiddenCursor);
}

void CCatalogItemView::ReleaseDragCapture()
{
    if (!m_dragging)
        return;
    m_dragging = false;
    viewport()->releaseMouse();
    QGuiApplication::restoreOverrideCursor();
    if (m_dragImage)
        m_dragImage->hide();
    // The press that began the drag never got its release through the base view.
    setState(NoState);
}

void CCatalogItemView::ShowDragImage(const QPixmap& image, const QPoint& hotSpot, const QPoint& global)
{
    if (!m_dragImage) {
        m_dragImage = new QLabel(this, Qt::ToolTip | Qt::FramelessWindowHint);
        m_dragImage->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_dragImage->setAttribute(Qt::WA_ShowWithoutActivating);
        m_dragImage->setWindowOpacity(0.75);
    }
    m_hotSpot = hotSpot;
    m_dragImage->setPixmap(image);
    m_dragImage->resize(image.size());
    m_dragImage->move(global - hotSpot);
    m_dragImage->show();
}

void CCatalogItemView::AbandonDrag()
{
    if (!m_dragging)
        return;
    ReleaseDragCapture();
    CancelDrag();
    emit editingEnded();
}

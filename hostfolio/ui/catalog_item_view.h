#pragma once
// What the folder tree and the site list share: label edits that open only
// on nodes that may be renamed and keep their keys from the accelerators,
// and a drag that tracks the mouse itself.
#include <QTreeWidget>

class CBbsNode;
class QLabel;

class CCatalogItemView : public QTreeWidget {
    Q_OBJECT
public:
    using QTreeWidget::QTreeWidget;

    bool IsDragging() const { return m_dragging; }
    bool IsEditing() const { return state() == EditingState; }

signals:
    // A label edit or a drag ended.
    void editingEnded();

protected:
    virtual const CBbsNode* NodeAt(const QModelIndex& index) const = 0;
    // The drag ends without a drop: highlights go, nothing moves.
    virtual void CancelDrag() = 0;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    // A press moved far enough with the left button held to start a drag.
    bool DragDistanceReached(const QMouseEvent* event) const;

    // The mouse is captured on the viewport: the item view's mouse handlers
    // only see what reaches the viewport, so a capture on the view itself
    // would never see the release and would keep the mouse for good.
    void BeginDragCapture();
    void ShowDropAllowed(bool allowed);
    void ReleaseDragCapture();
    // The picture that follows the pointer during the drag; hotSpot is the
    // point of the picture held under the pointer.
    void ShowDragImage(const QPixmap& image, const QPoint& hotSpot, const QPoint& global);

    QPoint m_pressPos;
    bool m_dragging = false;

private:
    void AbandonDrag();

    QLabel* m_dragImage = nullptr;
    QPoint m_hotSpot;
};

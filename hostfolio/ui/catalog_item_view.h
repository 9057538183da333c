#pragma once
// What the folder tree and the site list share: label edits that open only
// on nodes that may be renamed and keep their keys from the accelerators,
// and a drag that tracks the mouse itself.
#include <QTreeWidget>

class CBbsNode;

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
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    // A press moved far enough with the left button held to start a drag.
    bool DragDistanceReached(const QMouseEvent* event) const;

    QPoint m_pressPos;
    bool m_dragging = false;
};

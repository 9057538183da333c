#pragma once
// The site list on the right of the splitter: the entries of the selected
// folder in four columns. Enter and a double click open the anchor row. Its
// drags track the mouse themselves, so one drag reaches into the tree.
#include "hostfolio/ui/catalog_item_view.h"

class CBbsCatalog;
class CBbsNode;
class CatalogControls;
class CSiteTipDlg;

class CDerOzavezaListView : public CCatalogItemView {
    Q_OBJECT
public:
    CDerOzavezaListView(CBbsCatalog& catalog, QWidget* parent = nullptr);

    // Columns and styles once, then the tree is filled (every first update,
    // also after a new document).
    void OnInitialUpdate();
    void SetControls(CatalogControls* controls) { m_controls = controls; }
    void OnCommand(int id);
    void HideTip();
    CSiteTipDlg* Tip() const { return m_tip; }

protected:
    void customEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    const CBbsNode* NodeAt(const QModelIndex& index) const override;
    void commitData(QWidget* editor) override;
    void CancelDrag() override;

private:
    void OnRowStateChanged();
    CBbsNode* AnchorNode() const;
    int AnchorRow() const;
    QPixmap SelectedRowsImage() const;
    void DragTo(const QPoint& global);
    void EndDrag(const QPoint& global);

    CBbsCatalog& m_catalog;
    CatalogControls* m_controls = nullptr;
    bool m_columnsMade = false;
    CSiteTipDlg* m_tip = nullptr;
    int m_pressedRow = -1;
    int m_dropRow = -1;
};

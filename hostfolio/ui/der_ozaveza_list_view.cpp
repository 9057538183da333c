#include "hostfolio/ui/der_ozaveza_list_view.h"

#include <QApplication>
#include <algorithm>
#include <iterator>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include "hostfolio/bbs_catalog.h"
#include "hostfolio/catalog_controls.h"
#include "hostfolio/hostfolio_ids.h"
#include "hostfolio/ui/site_tip_dlg.h"
#include "hostfolio/ui/view_helpers.h"
#include "platform/big5.h"
#include "platform/ui/posted_message.h"
#include "platform/ui/qt_big5.h"

CDerOzavezaListView::CDerOzavezaListView(CBbsCatalog& catalog, QWidget* parent)
    : CCatalogItemView(parent), m_catalog(catalog)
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
        setEditTriggers(QAbstractItemView::SelectedClicked);
        setDragEnabled(false);
        setMouseTracking(true);
        setAllColumnsShowFocus(true);
        m_tip = new CSiteTipDlg(viewport());
    }
    m_catalog.FillTree();
}

int CDerOzavezaListView::AnchorRow() const
{
    QTreeWidgetItem* item = currentItem();
    return item ? indexOfTopLevelItem(item) : -1;
}

CBbsNode* CDerOzavezaListView::AnchorNode() const
{
    return m_controls ? m_controls->ListRowNode(AnchorRow()) : nullptr;
}

void CDerOzavezaListView::OnCommand(int id)
{
    const CBbsNode* anchor = AnchorNode();
    switch (id) {
    case ID_CONNECT_LIST:
        m_catalog.OpenListItem();
        break;
    case WM_CATALOG_CUT:
    case ID_CUT_LIST:
        m_catalog.CutListSelection();
        break;
    case WM_CATALOG_COPY:
    case ID_COPY_LIST:
        m_catalog.CopyListSelection();
        break;
    case WM_CATALOG_PASTE:
    case ID_PASTE_LIST:
        if (!anchor)
            m_catalog.PasteIntoList(-1);
        else if (anchor->AcceptsPaste() && m_catalog.CanPaste())
            m_catalog.PasteIntoList(AnchorRow());
        break;
    case ID_DELETE_LIST:
        if (anchor && anchor->MayDelete())
            m_catalog.DeleteListSelection();
        break;
    case ID_NEW_FOLDER_LIST:
        m_catalog.NewFolderInList();
        break;
    case ID_NEW_SITE_LIST:
        m_catalog.NewSiteInList();
        break;
    case ID_SITE_SETTINGS:
        m_catalog.EditSiteProperties();
        break;
    default:
        break;
    }
}

void CDerOzavezaListView::customEvent(QEvent* event)
{
    if (const auto* m = platform::PostedMessage::From(event))
        OnCommand(static_cast<int>(m->Message()));
}

void CDerOzavezaListView::keyPressEvent(QKeyEvent* event)
{
    if (state() != EditingState) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            if (currentItem())
                m_catalog.OpenListItem();
            return;
        }
        if (event->key() == Qt::Key_Delete) {
            OnCommand(ID_DELETE_LIST);
            return;
        }
    }
    QTreeWidget::keyPressEvent(event);
    // A move by key selects the row it lands on, whatever the mouse did before.
    static constexpr int kMoves[] = {Qt::Key_Home, Qt::Key_End, Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp,
                                     Qt::Key_PageDown};
    QTreeWidgetItem* item = currentItem();
    if (item && !item->isSelected() && event->modifiers() == Qt::NoModifier &&
        std::find(std::begin(kMoves), std::end(kMoves), event->key()) != std::end(kMoves))
        setCurrentItem(item);
}

void CDerOzavezaListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTreeWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && itemAt(event->position().toPoint()))
        m_catalog.OpenListItem();
}

void CDerOzavezaListView::contextMenuEvent(QContextMenuEvent* event)
{
    QTreeWidgetItem* item = itemAt(event->pos());
    if (item) {
        if (!item->isSelected())
            setCurrentItem(item);
        else
            setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
    } else {
        setCurrentItem(nullptr, 0, QItemSelectionModel::NoUpdate);
    }
    const CBbsNode* node = item ? AnchorNode() : nullptr;
    const bool site = node && node->IsSite();
    QMenu menu(this);
    AddPopupItem(menu, "連線", ID_CONNECT_LIST, site);
    QMenu* add = menu.addMenu(QStringLiteral("新增"));
    AddPopupItem(*add, "新增站台", ID_NEW_SITE_LIST, true);
    AddPopupItem(*add, "新增目錄", ID_NEW_FOLDER_LIST, true);
    AddPopupItem(menu, "剪下", ID_CUT_LIST, node && node->MayCut());
    AddPopupItem(menu, "複製", ID_COPY_LIST, node && node->MayCopy());
    AddPopupItem(menu, "貼上", ID_PASTE_LIST, (!node || node->AcceptsPaste()) && m_catalog.CanPaste());
    AddPopupItem(menu, "刪除", ID_DELETE_LIST, node && node->MayDelete());
    AddPopupItem(menu, "設定", ID_SITE_SETTINGS, site);
    QAction* chosen = menu.exec(event->globalPos());
    // The focus coming back from the menu makes the first row current in an
    // item view with none; a click beside the rows means no anchor row.
    if (!item)
        setCurrentItem(nullptr, 0, QItemSelectionModel::NoUpdate);
    if (chosen)
        OnCommand(chosen->data().toInt());
}

const CBbsNode* CDerOzavezaListView::NodeAt(const QModelIndex& index) const
{
    return m_controls ? m_controls->ListRowNode(index.row()) : nullptr;
}

void CDerOzavezaListView::commitData(QWidget* editor)
{
    // The row is not changed here: the refill after a rename shows the name.
    const auto* line = qobject_cast<QLineEdit*>(editor);
    if (line && !line->text().isEmpty())
        m_catalog.RenameInList(platform::Big5FromQString(line->text()));
}

void CDerOzavezaListView::OnRowStateChanged()
{
    if (!m_controls)
        return;
    QTreeWidgetItem* item = currentItem();
    const CBbsNode* node = item && item->isSelected() ? m_controls->ListRowNode(indexOfTopLevelItem(item)) : nullptr;
    if (!node || !node->IsSite()) {
        HideTip();
        return;
    }
    m_controls->SetStatusText(0, platform::Utf8ToBig5("站名 : ") + node->Name());
    m_controls->SetStatusText(1, platform::Utf8ToBig5("位址 : ") + node->Address());
    m_controls->SetStatusText(2, platform::Utf8ToBig5("連接埠 : ") + node->PortText());
    // A comment of several lines shows whole in the tip over its cell.
    const QRect cell = visualRect(indexFromItem(item, 3));
    if (!m_tip || node->Comment().find("\r\n") == std::string::npos || !viewport()->rect().contains(cell.topLeft())) {
        HideTip();
        return;
    }
    QString comment = platform::QStringFromBig5(node->Comment());
    comment.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_tip->ShowTip(comment, cell.topLeft());
}

void CDerOzavezaListView::HideTip()
{
    if (m_tip)
        m_tip->hide();
}

void CDerOzavezaListView::mousePressEvent(QMouseEvent* event)
{
    m_pressPos = event->position().toPoint();
    QTreeWidgetItem* item = event->button() == Qt::LeftButton ? itemAt(m_pressPos) : nullptr;
    m_pressedRow = item ? indexOfTopLevelItem(item) : -1;
    // A press on a selected row keeps the selection, so several rows can be dragged.
    if (item && item->isSelected() && !(event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier))) {
        setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
        return;
    }
    QTreeWidget::mousePressEvent(event);
}

void CDerOzavezaListView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging) {
        DragTo(event->globalPosition().toPoint());
        return;
    }
    if (m_pressedRow >= 0 && DragDistanceReached(event)) {
        const CBbsNode* node = m_controls ? m_controls->ListRowNode(m_pressedRow) : nullptr;
        if (node && node->MayDrag()) {
            BeginDragCapture();
            ShowDragImage(SelectedRowsImage(), QPoint(-15, -15), event->globalPosition().toPoint());
            DragTo(event->globalPosition().toPoint());
            return;
        }
        m_pressedRow = -1;
    }
    QTreeWidget::mouseMoveEvent(event);
}

QPixmap CDerOzavezaListView::SelectedRowsImage() const
{
    // Each selected row's picture, stacked in list order.
    std::vector<QRect> rows;
    int height = 0;
    for (const int row : m_controls->ListSelectedRows()) {
        const QRect cell = visualItemRect(topLevelItem(row));
        rows.emplace_back(0, cell.top(), viewport()->width(), cell.height());
        height += cell.height();
    }
    QPixmap image(viewport()->width(), std::max(height, 1));
    image.fill(Qt::transparent);
    QPainter painter(&image);
    int y = 0;
    for (const QRect& rect : rows) {
        painter.drawPixmap(0, y, viewport()->grab(rect));
        y += rect.height();
    }
    return image;
}

void CDerOzavezaListView::DragTo(const QPoint& global)
{
    const ScreenPoint point = ToScreenPoint(global);
    const int row = m_controls->ListRowAt(point);
    bool allowed = false;
    m_dropRow = -1;
    if (row >= 0) {
        m_controls->ListSetDropHighlight(row);
        const CBbsNode* node = m_controls->ListRowNode(row);
        allowed = node && !node->IsSite() && node->AcceptsDrop() && !topLevelItem(row)->isSelected();
        if (allowed)
            m_dropRow = row;
        m_catalog.HighlightTreeDropTarget({-1, -1});
    } else {
        m_controls->ListSetDropHighlight(-1);
        const CBbsNode* node = m_catalog.NodeAtScreenPoint(point);
        allowed = node && node->AcceptsDrop() && !node->IsSite();
        m_catalog.HighlightTreeDropTarget(point);
    }
    ShowDropAllowed(allowed);
}

void CDerOzavezaListView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_dragging) {
        // A click on one of several selected rows selects it alone.
        QTreeWidgetItem* item = itemAt(event->position().toPoint());
        if (item && m_pressedRow == indexOfTopLevelItem(item) && item->isSelected() &&
            !(event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)) && selectedItems().size() > 1)
            setCurrentItem(item);
        m_pressedRow = -1;
        QTreeWidget::mouseReleaseEvent(event);
        return;
    }
    EndDrag(event->globalPosition().toPoint());
}

void CDerOzavezaListView::CancelDrag()
{
    m_pressedRow = -1;
    m_dropRow = -1;
    m_controls->ListSetDropHighlight(-1);
    m_catalog.HighlightTreeDropTarget({-1, -1});
}

void CDerOzavezaListView::EndDrag(const QPoint& global)
{
    ReleaseDragCapture();
    CancelDrag();
    const ScreenPoint point = ToScreenPoint(global);
    CBbsNode* target = m_catalog.NodeAtScreenPoint(point);
    const int dropRow = m_controls->ListRowAt(point);
    if (target && !target->IsSite()) {
        for (const int row : m_controls->ListSelectedRows()) {
            if (row == dropRow)
                continue;
            if (dropRow >= 0)
                m_catalog.MoveListItem(row, dropRow);
            else
                m_catalog.MoveToFolder(m_controls->ListRowNode(row), target);
        }
        m_catalog.FillList();
    }
    emit editingEnded();
}

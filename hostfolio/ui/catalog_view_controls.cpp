#include "hostfolio/ui/catalog_view_controls.h"

#include <QCursor>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QSignalBlocker>

#include "hostfolio/hostfolio_ids.h"
#include "hostfolio/ui/der_ozaveza_list_view.h"
#include "hostfolio/ui/der_ozaveza_tree_view.h"
#include "hostfolio/ui/hostfolio_icons.h"
#include "hostfolio/ui/quick_connect_dlg.h"
#include "hostfolio/ui/site_prop_dlg.h"
#include "platform/ui/posted_message.h"
#include "platform/ui/qt_big5.h"

using platform::Big5FromQString;
using platform::QStringFromBig5;

namespace {

constexpr int kNodeRole = Qt::UserRole;
constexpr int kImageRole = Qt::UserRole + 1;
constexpr int kSelectedImageRole = Qt::UserRole + 2;
constexpr int kCutRole = Qt::UserRole + 3;
constexpr uint32_t kWmClose = 0x0010;

QTreeWidgetItem* ItemOf(HTREEITEM handle) { return CDerOzavezaTreeView::Item(handle); }
HTREEITEM HandleOf(QTreeWidgetItem* item) { return CDerOzavezaTreeView::Handle(item); }

QPoint ToQPoint(ScreenPoint point) { return QPoint(point.x, point.y); }

} // namespace

CCatalogViewControls::CCatalogViewControls(QMainWindow* frame, CDerOzavezaTreeView* tree, CDerOzavezaListView* list,
                                           QLabel* const (&panes)[3])
    : m_frame(frame), m_tree(tree), m_list(list), m_panes{panes[0], panes[1], panes[2]}, m_activeView(tree)
{
}

CBbsNode* CCatalogViewControls::NodeOf(const QTreeWidgetItem* item)
{
    return item ? reinterpret_cast<CBbsNode*>(item->data(0, kNodeRole).value<quintptr>()) : nullptr;
}

void CCatalogViewControls::UpdateTreeIcon(QTreeWidgetItem* item)
{
    const bool selected = item == m_tree->currentItem();
    const int image = item->data(0, selected ? kSelectedImageRole : kImageRole).toInt();
    item->setIcon(0, item->data(0, kCutRole).toBool() ? CutCatalogImage(image) : CatalogImage(image));
}

void CCatalogViewControls::TreeDeleteAll()
{
    const QSignalBlocker quiet(m_tree);
    m_treeDropHighlight = nullptr;
    m_tree->clear();
}

HTREEITEM CCatalogViewControls::TreeInsert(HTREEITEM parent, const std::string& text, int image, int selectedImage,
                                           CBbsNode* node)
{
    auto* item = new QTreeWidgetItem;
    item->setText(0, QStringFromBig5(text));
    item->setData(0, kNodeRole, QVariant::fromValue(reinterpret_cast<quintptr>(node)));
    item->setData(0, kImageRole, image);
    item->setData(0, kSelectedImageRole, selectedImage);
    item->setIcon(0, CatalogImage(image));
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    if (parent)
        ItemOf(parent)->addChild(item);
    else
        m_tree->addTopLevelItem(item);
    return HandleOf(item);
}

void CCatalogViewControls::TreeDeleteItem(HTREEITEM handle)
{
    QTreeWidgetItem* item = ItemOf(handle);
    if (!item)
        return;
    // The selection moves to the parent first, so the list never shows a
    // folder whose item is gone.
    for (QTreeWidgetItem* p = m_tree->currentItem(); p; p = p->parent()) {
        if (p == item) {
            TreeSelect(HandleOf(item->parent()));
            break;
        }
    }
    for (QTreeWidgetItem* p = m_treeDropHighlight; p; p = p->parent()) {
        if (p == item)
            m_treeDropHighlight = nullptr;
    }
    delete item;
}

void CCatalogViewControls::TreeSelect(HTREEITEM handle)
{
    QTreeWidgetItem* previous = m_tree->currentItem();
    m_tree->setCurrentItem(ItemOf(handle));
    if (!handle)
        m_tree->clearSelection();
    if (previous && previous != ItemOf(handle))
        UpdateTreeIcon(previous);
    if (handle)
        UpdateTreeIcon(ItemOf(handle));
}

void CCatalogViewControls::TreeExpand(HTREEITEM handle)
{
    if (handle)
        ItemOf(handle)->setExpanded(true);
}

HTREEITEM CCatalogViewControls::TreeSelectedItem() const { return HandleOf(m_tree->currentItem()); }

HTREEITEM CCatalogViewControls::TreeParentItem(HTREEITEM handle) const
{
    return handle ? HandleOf(ItemOf(handle)->parent()) : nullptr;
}

std::vector<HTREEITEM> CCatalogViewControls::TreeChildItems(HTREEITEM handle) const
{
    std::vector<HTREEITEM> children;
    if (!handle) {
        for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
            children.push_back(HandleOf(m_tree->topLevelItem(i)));
        return children;
    }
    for (int i = 0; i < ItemOf(handle)->childCount(); ++i)
        children.push_back(HandleOf(ItemOf(handle)->child(i)));
    return children;
}

std::string CCatalogViewControls::TreeItemText(HTREEITEM handle) const
{
    return Big5FromQString(ItemOf(handle)->text(0));
}

void CCatalogViewControls::TreeSetItemText(HTREEITEM handle, const std::string& text)
{
    const QSignalBlocker quiet(m_tree);
    ItemOf(handle)->setText(0, QStringFromBig5(text));
}

void CCatalogViewControls::TreeItemImages(HTREEITEM handle, int* image, int* selectedImage) const
{
    *image = ItemOf(handle)->data(0, kImageRole).toInt();
    *selectedImage = ItemOf(handle)->data(0, kSelectedImageRole).toInt();
}

CBbsNode* CCatalogViewControls::TreeItemNode(HTREEITEM handle) const { return NodeOf(ItemOf(handle)); }

void CCatalogViewControls::TreeSetCutLook(HTREEITEM handle, bool cut)
{
    ItemOf(handle)->setData(0, kCutRole, cut);
    UpdateTreeIcon(ItemOf(handle));
}

void CCatalogViewControls::TreeSetDropHighlight(HTREEITEM handle)
{
    if (m_treeDropHighlight)
        m_treeDropHighlight->setBackground(0, QBrush());
    m_treeDropHighlight = ItemOf(handle);
    if (m_treeDropHighlight)
        m_treeDropHighlight->setBackground(0, m_tree->palette().highlight().color().lighter(150));
}

void CCatalogViewControls::TreeEditLabel(HTREEITEM handle)
{
    if (handle)
        m_tree->editItem(ItemOf(handle), 0);
}

HTREEITEM CCatalogViewControls::TreeItemAt(ScreenPoint point) const
{
    const QPoint local = m_tree->viewport()->mapFromGlobal(ToQPoint(point));
    if (!m_tree->viewport()->rect().contains(local))
        return nullptr;
    return HandleOf(m_tree->itemAt(local));
}

bool CCatalogViewControls::TreeHasFocus() const { return m_activeView == m_tree; }

void CCatalogViewControls::ListDeleteAll()
{
    m_list->HideTip();
    m_listDropHighlight = -1;
    m_list->clear();
}

int CCatalogViewControls::ListAppendRow(const ListRow& row)
{
    auto* item = new QTreeWidgetItem;
    for (int i = 0; i < 4; ++i)
        item->setText(i, QStringFromBig5(row.columns[static_cast<size_t>(i)]));
    item->setData(0, kNodeRole, QVariant::fromValue(reinterpret_cast<quintptr>(row.node)));
    item->setData(0, kImageRole, row.image);
    item->setData(0, kCutRole, row.cut);
    item->setIcon(0, row.cut ? CutCatalogImage(row.image) : CatalogImage(row.image));
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    m_list->addTopLevelItem(item);
    return m_list->topLevelItemCount() - 1;
}

int CCatalogViewControls::ListRowCount() const { return m_list->topLevelItemCount(); }

CBbsNode* CCatalogViewControls::ListRowNode(int row) const
{
    return row >= 0 && row < ListRowCount() ? NodeOf(m_list->topLevelItem(row)) : nullptr;
}

int CCatalogViewControls::ListAnchorRow() const
{
    QTreeWidgetItem* item = m_list->currentItem();
    return item ? m_list->indexOfTopLevelItem(item) : -1;
}

void CCatalogViewControls::ListSetAnchorRow(int row)
{
    QTreeWidgetItem* item = row >= 0 && row < ListRowCount() ? m_list->topLevelItem(row) : nullptr;
    if (item)
        m_list->setCurrentItem(item);
    else
        m_list->setCurrentItem(nullptr, 0, QItemSelectionModel::NoUpdate);
}

std::vector<int> CCatalogViewControls::ListSelectedRows() const
{
    std::vector<int> rows;
    for (int i = 0; i < ListRowCount(); ++i) {
        if (m_list->topLevelItem(i)->isSelected())
            rows.push_back(i);
    }
    return rows;
}

void CCatalogViewControls::ListSetRowCut(int row, bool cut)
{
    QTreeWidgetItem* item = m_list->topLevelItem(row);
    if (!item)
        return;
    item->setData(0, kCutRole, cut);
    const int image = item->data(0, kImageRole).toInt();
    item->setIcon(0, cut ? CutCatalogImage(image) : CatalogImage(image));
}

void CCatalogViewControls::ListClearCutLooks()
{
    for (int i = 0; i < ListRowCount(); ++i) {
        if (m_list->topLevelItem(i)->data(0, kCutRole).toBool())
            ListSetRowCut(i, false);
    }
}

void CCatalogViewControls::ListEditLabel(int row)
{
    if (QTreeWidgetItem* item = m_list->topLevelItem(row))
        m_list->editItem(item, 0);
}

void CCatalogViewControls::ListFitColumns()
{
    for (int i = 0; i < 4; ++i)
        m_list->resizeColumnToContents(i);
    const int half = m_list->viewport()->width() / 2;
    for (int i = 0; i < 2; ++i) {
        if (m_list->columnWidth(i) > half)
            m_list->setColumnWidth(i, half);
    }
}

void CCatalogViewControls::ListFitNameColumn() { m_list->resizeColumnToContents(0); }

int CCatalogViewControls::ListRowAt(ScreenPoint point) const
{
    const QPoint local = m_list->viewport()->mapFromGlobal(ToQPoint(point));
    if (!m_list->viewport()->rect().contains(local))
        return -1;
    QTreeWidgetItem* item = m_list->itemAt(local);
    return item ? m_list->indexOfTopLevelItem(item) : -1;
}

int CCatalogViewControls::ListRowUnderMouse() const
{
    const QPoint pos = QCursor::pos();
    return ListRowAt({pos.x(), pos.y()});
}

void CCatalogViewControls::ListSetDropHighlight(int row)
{
    if (QTreeWidgetItem* old = m_list->topLevelItem(m_listDropHighlight)) {
        for (int i = 0; i < 4; ++i)
            old->setBackground(i, QBrush());
    }
    m_listDropHighlight = row;
    if (QTreeWidgetItem* item = m_list->topLevelItem(row)) {
        for (int i = 0; i < 4; ++i)
            item->setBackground(i, m_list->palette().highlight().color().lighter(150));
    }
}

bool CCatalogViewControls::ListHasFocus() const { return m_activeView == m_list; }

void CCatalogViewControls::SetStatusText(int pane, const std::string& text)
{
    if (pane >= 0 && pane < 3)
        m_panes[pane]->setText(QStringFromBig5(text));
}

std::string CCatalogViewControls::WindowTitle() const { return Big5FromQString(m_frame->windowTitle()); }

void CCatalogViewControls::SetWindowTitle(const std::string& title) { m_frame->setWindowTitle(QStringFromBig5(title)); }

void CCatalogViewControls::PostCloseMainWindow() { platform::PostMessage(m_frame, kWmClose); }

void CCatalogViewControls::PostDownloadProgress(size_t total)
{
    platform::PostMessage(m_frame, WM_DOWNLOAD_PROGRESS, total);
}

void CCatalogViewControls::PostDownloadDone(bool ok) { platform::PostMessage(m_frame, WM_DOWNLOAD_DONE, ok ? 1 : 0); }

bool CCatalogViewControls::RunSitePropertiesDialog(SiteFields* fields)
{
    CSitePropDlg dialog(*fields, m_frame);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    *fields = dialog.Fields();
    return true;
}

bool CCatalogViewControls::RunQuickConnectDialog(const CBbsNode& recentFolder, QuickConnectFields* fields)
{
    CQuickConnectDlg dialog(recentFolder, m_frame);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    *fields = dialog.Fields();
    return true;
}

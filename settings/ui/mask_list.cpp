#include "settings/ui/mask_list.h"

#include "platform/big5.h"
#include "platform/ui/qt_big5.h"

namespace {

// The text last accepted, to go back to when an edit empties the label.
constexpr int kAcceptedRole = Qt::UserRole;

class MaskItem : public QListWidgetItem {
public:
    using QListWidgetItem::QListWidgetItem;

    bool operator<(const QListWidgetItem& other) const override
    {
        return platform::Big5CompareNoCase(platform::Big5FromQString(text()), platform::Big5FromQString(other.text())) < 0;
    }
};

} // namespace

CMaskList::CMaskList(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::DoubleClicked);
    setSortingEnabled(true);
    connect(this, &QListWidget::itemChanged, this, &CMaskList::OnItemChanged);
}

void CMaskList::AddMask(const std::string& mask)
{
    if (mask.empty())
        return;
    const QSignalBlocker quiet(this);
    auto* item = new MaskItem(platform::QStringFromBig5(mask));
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    item->setData(kAcceptedRole, item->text());
    addItem(item);
    sortItems();
}

std::vector<std::string> CMaskList::Masks() const
{
    std::vector<std::string> masks;
    for (int row = 0; row < count(); ++row)
        masks.push_back(platform::Big5FromQString(item(row)->text()));
    return masks;
}

void CMaskList::RemoveSelected()
{
    const int row = currentRow();
    if (row < 0 || selectedItems().isEmpty())
        return;
    delete takeItem(row);
    if (count() > 0)
        setCurrentRow(std::min(row, count() - 1));
}

void CMaskList::EditSelected()
{
    if (QListWidgetItem* current = currentItem()) {
        setFocus();
        editItem(current);
    }
}

void CMaskList::OnItemChanged(QListWidgetItem* item)
{
    const QSignalBlocker quiet(this);
    if (item->text().isEmpty())
        item->setText(item->data(kAcceptedRole).toString());
    else
        item->setData(kAcceptedRole, item->text());
    sortItems();
}

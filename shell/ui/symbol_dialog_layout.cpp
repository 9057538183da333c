#include "shell/ui/symbol_dialog_layout.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

void LayOutSymbolDialog(QDialog& dialog, std::initializer_list<std::pair<const char*, QWidget*>> rows)
{
    auto* layout = new QVBoxLayout(&dialog);
    auto* form = new QFormLayout;
    for (const auto& [label, control] : rows)
        form->addRow(QString::fromUtf8(label), control);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QString::fromUtf8("確定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QString::fromUtf8("取消"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.resize(360, dialog.sizeHint().height());
}

void FillCategoryCombo(QComboBox& combo, const QComboBox& palette)
{
    for (int i = 0; i < palette.count(); ++i)
        combo.addItem(palette.itemText(i));
    combo.setMaxVisibleItems(combo.maxVisibleItems() + 5);
    combo.setCurrentIndex(std::max(0, palette.currentIndex()));
}

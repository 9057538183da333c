#include "settings/ui/banner_dlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/qt_big5.h"
#include "settings/ui/mask_list.h"

namespace {

constexpr int kBanNew = 1018;
constexpr int kBanPopup = 1019;
constexpr int kTitleSwitch = 1059;
constexpr int kUrlSwitch = 1060;

// One group: its switch, the new-mask edit, Add, Edit, Remove and the list.
struct MaskGroupIds {
    int check, edit, add, change, remove;
};
constexpr MaskGroupIds kTitleIds{kTitleSwitch, 1056, 1057, 1021, 1058};
constexpr MaskGroupIds kUrlIds{kUrlSwitch, 1024, 1025, 1023, 2035};

QPushButton* MakeButton(QWidget* parent, int id, const char* label)
{
    auto* button = new QPushButton(QString::fromUtf8(label), parent);
    button->setObjectName(QString::number(id));
    button->setAutoDefault(false);
    return button;
}

} // namespace

CBannerDlg::CBannerDlg(const QString& title, const QString& subtitle, const FrameFields& fields, QWidget* parent)
    : CSettingsPage(title, subtitle, parent), m_fields(fields)
{
    auto* column = new QVBoxLayout(Body());
    column->addWidget(MakeCheck(Body(), kBanNew, "擋去網頁所有自動開啟或彈出之新分頁"));
    QCheckBox* popup = MakeCheck(Body(), kBanPopup, "擋去網頁中自動彈出之「小」視窗");
    popup->hide();
    popup->setEnabled(false);
    column->addWidget(popup);
    for (const auto& [ids, label, list, listId] :
         {std::tuple{kTitleIds, "標題：擋去標題內含遮罩字串的網頁", &m_pTitles, 1020},
          std::tuple{kUrlIds, "網址：擋去網址內含遮罩字串的網頁", &m_pAddresses, 1017}}) {
        auto* group = new QGroupBox(Body());
        auto* grid = new QGridLayout(group);
        grid->addWidget(MakeCheck(group, ids.check, label), 0, 0, 1, 4);
        grid->addWidget(MakeEdit(group, ids.edit, 199), 1, 0);
        grid->addWidget(MakeButton(group, ids.add, "新增"), 1, 1);
        grid->addWidget(MakeButton(group, ids.change, "編輯"), 1, 2);
        grid->addWidget(MakeButton(group, ids.remove, "移除"), 1, 3);
        *list = new CMaskList(group);
        (*list)->setObjectName(QString::number(listId));
        grid->addWidget(*list, 2, 0, 1, 4);
        column->addWidget(group);
        CMaskList* target = *list;
        connect(Control<QPushButton>(ids.change), &QPushButton::clicked, target, &CMaskList::EditSelected);
        connect(Control<QPushButton>(ids.remove), &QPushButton::clicked, target, &CMaskList::RemoveSelected);
        connect(Control<QCheckBox>(ids.check), &QCheckBox::clicked, this, &CBannerDlg::ApplyEnabling);
    }
    connect(Control<QPushButton>(kTitleIds.add), &QPushButton::clicked, this, &CBannerDlg::OnAddTitleMask);
    connect(Control<QPushButton>(kUrlIds.add), &QPushButton::clicked, this, &CBannerDlg::OnAddUrlMask);

    if (!HasFields()) {
        Body()->setEnabled(false);
        return;
    }
    SetChecked(Control<QCheckBox>(kBanNew), *m_fields.banNew);
    SetChecked(popup, *m_fields.banPopup);
    SetChecked(Control<QCheckBox>(kUrlSwitch), *m_fields.banAddressString);
    SetChecked(Control<QCheckBox>(kTitleSwitch), *m_fields.banTitleString);
    for (const std::string& mask : *m_fields.addressMasks)
        m_pAddresses->AddMask(mask);
    for (const std::string& mask : *m_fields.titleMasks)
        m_pTitles->AddMask(mask);
    ApplyEnabling();
}

bool CBannerDlg::HasFields() const
{
    return m_fields.banNew && m_fields.banPopup && m_fields.banAddressString && m_fields.banTitleString &&
           m_fields.addressMasks && m_fields.titleMasks;
}

void CBannerDlg::ApplyEnabling()
{
    for (const auto& [ids, list] : {std::pair{kTitleIds, m_pTitles}, std::pair{kUrlIds, m_pAddresses}}) {
        const bool on = Control<QCheckBox>(ids.check)->isChecked();
        list->setEnabled(on);
        for (int id : {ids.edit, ids.add, ids.change, ids.remove})
            Control<QWidget>(id)->setEnabled(on);
    }
}

void CBannerDlg::OnAddTitleMask()
{
    auto* edit = Control<QLineEdit>(kTitleIds.edit);
    m_pTitles->AddMask(platform::Big5FromQString(edit->text()));
    edit->clear();
}

void CBannerDlg::OnAddUrlMask()
{
    auto* edit = Control<QLineEdit>(kUrlIds.edit);
    m_pAddresses->AddMask(platform::Big5FromQString(edit->text()));
    edit->clear();
}

void CBannerDlg::Apply()
{
    if (!HasFields())
        return;
    *m_fields.banNew = IsChecked(Control<QCheckBox>(kBanNew));
    *m_fields.banPopup = IsChecked(Control<QCheckBox>(kBanPopup));
    *m_fields.banAddressString = IsChecked(Control<QCheckBox>(kUrlSwitch));
    *m_fields.banTitleString = IsChecked(Control<QCheckBox>(kTitleSwitch));
    *m_fields.addressMasks = m_pAddresses->Masks();
    *m_fields.titleMasks = m_pTitles->Masks();
}

void CBannerDlg::RestoreDefaults()
{
    for (int id : {kBanNew, kBanPopup, kUrlSwitch, kTitleSwitch})
        Control<QCheckBox>(id)->setChecked(false);
    ApplyEnabling();
}

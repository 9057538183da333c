#include "settings/ui/page_setup.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

enum Group { kWww, kBbs, kOpening };

struct Switch {
    int id;
    const char* label;
    int* FrameFields::*field;
    bool defaultOn;
    Group group;
};

const Switch kSwitches[] = {
    {1018, "移至完成下載的分頁", &FrameFields::wwwFocusToMsgCome, false, kWww},
    {1019, "移至點選超連結所開啟的新分頁", &FrameFields::wwwClickFocusToNew, false, kWww},
    {1020, "移至網頁中自動彈出的新分頁", &FrameFields::wwwPopupFocusToNew, false, kWww},
    {1041, "移至接收到訊息（水球）的分頁", &FrameFields::bbsFocusToMsgCome, false, kBbs},
    {1042, "移至BBS中點選超連結所開啟的新分頁", &FrameFields::bbsClickFocusToNew, false, kBbs},
    {1044, "網頁中自動彈出之新分頁，由Zelto開啟", &FrameFields::allUseZelto, true, kOpening},
    {1045, "於位址列輸入之網址，直接開啟於新分頁", &FrameFields::addressOpenInNew, false, kOpening},
};

} // namespace

CPageSetup::CPageSetup(const QString& title, const QString& subtitle, const FrameFields& fields, QWidget* parent)
    : CSettingsPage(title, subtitle, parent), m_fields(fields)
{
    auto* column = new QVBoxLayout(Body());
    auto* focus = new QGroupBox(QString::fromUtf8("焦點移至"), Body());
    focus->setObjectName(QStringLiteral("1060"));
    auto* focusColumn = new QVBoxLayout(focus);
    auto* opening = new QGroupBox(QString::fromUtf8("開啟方式"), Body());
    opening->setObjectName(QStringLiteral("1061"));
    auto* openingColumn = new QVBoxLayout(opening);
    Group last = kOpening;
    for (const Switch& s : kSwitches) {
        if (s.group != last && s.group != kOpening)
            focusColumn->addWidget(new QLabel(QString::fromUtf8(s.group == kWww ? "WWW：" : "BBS："), focus));
        last = s.group;
        QCheckBox* box = MakeCheck(s.group == kOpening ? opening : focus, s.id, s.label);
        (s.group == kOpening ? openingColumn : focusColumn)->addWidget(box);
        if (int* field = m_fields.*s.field)
            SetChecked(box, *field);
        else
            box->setEnabled(false);
    }
    column->addWidget(focus);
    column->addWidget(opening);
    column->addStretch(1);
}

void CPageSetup::Apply()
{
    for (const Switch& s : kSwitches)
        if (int* field = m_fields.*s.field)
            *field = IsChecked(Control<QCheckBox>(s.id));
}

void CPageSetup::RestoreDefaults()
{
    for (const Switch& s : kSwitches)
        Control<QCheckBox>(s.id)->setChecked(s.defaultOn);
}

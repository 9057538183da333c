#include "settings/ui/settings_page.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSlider>
#include <QVBoxLayout>

#include "platform/message_box.h"
#include "platform/ui/qt_big5.h"
#include "settings/number_rules.h"
#include "settings/ui/big5_length_validator.h"
#include "settings/ui/page_banner.h"

namespace {

constexpr COLORREF kBannerLeft = 0x64D296;
constexpr COLORREF kBannerRight = 0x96FA96;

} // namespace

CSettingsPage::CSettingsPage(const QString& title, const QString& subtitle, QWidget* parent)
    : QWidget(parent), m_strTitle(title), m_strSubtitle(subtitle)
{
    m_pLayout = new QVBoxLayout(this);
    m_pLayout->setContentsMargins(0, 0, 0, 0);
    m_pLayout->setSpacing(6);
    m_pBody = new QWidget(this);
    // Group titles in the pages' orange (COLORREF 0xFF8000).
    m_pBody->setStyleSheet(QStringLiteral("QGroupBox::title { color: #0080FF; }"));
    m_pLayout->addWidget(m_pBody, 1);
}

void CSettingsPage::ShowBanner()
{
    if (m_pBanner)
        return;
    m_pBanner = new CPageBanner(m_strTitle, this);
    m_pBanner->SetColors(kBannerLeft, kBannerRight);
    m_pBanner->SetSubtitle(m_strSubtitle);
    m_pBanner->SetWidth(width());
    m_pLayout->insertWidget(0, m_pBanner);
    m_pBanner->show();
}

void CSettingsPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_pBanner)
        m_pBanner->SetWidth(width());
}

QCheckBox* CSettingsPage::MakeCheck(QWidget* parent, int id, const char* label)
{
    auto* box = new QCheckBox(QString::fromUtf8(label), parent);
    box->setObjectName(QString::number(id));
    return box;
}

QLineEdit* CSettingsPage::MakeEdit(QWidget* parent, int id, int maxChars)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::number(id));
    edit->setMaxLength(maxChars);
    edit->setValidator(new CBig5LengthValidator(size_t(maxChars), edit));
    return edit;
}

void CSettingsPage::SetChecked(QAbstractButton* button, int on) { button->setChecked(on != 0); }

int CSettingsPage::IsChecked(const QAbstractButton* button) { return button->isChecked() ? 1 : 0; }

std::string CSettingsPage::EditText(const QLineEdit* edit, size_t maxBytes)
{
    return FitField(platform::Big5FromQString(edit->text()), maxBytes);
}

void CSettingsPage::SetEditText(QLineEdit* edit, const std::string& big5) { edit->setText(platform::QStringFromBig5(big5)); }

bool CSettingsPage::TakeNumber(const QLineEdit* edit, int low, int high, int& value)
{
    switch (CheckIntField(edit->text().toStdString(), low, high, value)) {
    case NumberCheck::Ok:
        return true;
    case NumberCheck::OutOfRange:
        platform::ShowMessageBox(RangeMessage(low, high), {}, platform::MessageBoxType::Ok,
                                 platform::MessageBoxIcon::Warning);
        return false;
    case NumberCheck::NotInteger:
        platform::ShowMessageBox(NotIntegerMessage(), {}, platform::MessageBoxType::Ok,
                                 platform::MessageBoxIcon::Warning);
        return false;
    }
    return false;
}

QSlider* CSettingsPage::MakeRefreshSlider(QWidget* parent)
{
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(QStringLiteral("1162"));
    slider->setRange(0, 1000);
    slider->setTickInterval(100);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setSingleStep(1);
    slider->setPageStep(100);
    return slider;
}

QString CSettingsPage::Milliseconds(int value) { return QString::asprintf("%d ms", value); }

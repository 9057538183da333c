#include "settings/ui/chinese_page.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/big5.h"
#include "terminal/term_settings.h"

namespace {

constexpr int kDetect = 1039;
constexpr int kFirstKey = 2033;
constexpr int kKeyBits[] = {1, 2, 4, 8, 16};
constexpr int kCopyDetect = 1134;
constexpr int kPunctuation = 1037;
constexpr int kFirstMark = 1040;
constexpr int kFirstMarkEdit = 1051;
constexpr int kDefaultKeyFlags = 23;
constexpr int kDefaultPunctuationFlags = 0x6FF;

const char* const kMarks[] = {"逗號 ,", "句號 .", "分號 ;", "負號 -", "等號 =", "斜線 /",
                              "反斜線 \\", "左中括號 [", "右中括號 ]", "左上標點 `", "右上標點 '"};
const char* const kDefaultStrings[] = {"，", "。", "；", "－", "＝", "／", "＼", "〔", "〕", "‘", "’"};

} // namespace

ChinesePage::ChinesePage(const QString& title, const QString& subtitle, QWidget* parent)
    : CSettingsPage(title, subtitle, parent)
    , m_bDbcsEnable(g_TermSettings.m_bDbcsEnable)
    , m_nDbcsFlag(g_TermSettings.m_nDbcsFlag)
    , m_nPunctuationFlag(g_TermSettings.m_nPunctuationFlag)
    , m_bPunctuationEnable(g_TermSettings.m_bPunctuationEnable)
{
    auto* column = new QVBoxLayout(Body());
    auto* keys = new QGroupBox(Body());
    auto* keyGrid = new QGridLayout(keys);
    QCheckBox* detect = MakeCheck(keys, kDetect, "全形字偵測");
    detect->setStyleSheet(QStringLiteral("color: #0080FF"));
    keyGrid->addWidget(detect, 0, 0, 1, 3);
    const char* const keyLabels[] = {"Backspace", "Delete", "左右鍵", "上下鍵", "Ctrl-D"};
    for (int k = 0; k < 5; ++k) {
        QCheckBox* box = MakeCheck(keys, kFirstKey + k, keyLabels[k]);
        keyGrid->addWidget(box, 1 + k / 3, k % 3);
        SetChecked(box, m_nDbcsFlag & kKeyBits[k]);
        const int bit = kKeyBits[k];
        connect(box, &QCheckBox::clicked, this, [this, bit](bool on) { m_nDbcsFlag = on ? m_nDbcsFlag | bit : m_nDbcsFlag & ~bit; });
    }
    QCheckBox* copyDetect = MakeCheck(keys, kCopyDetect, "選取文字時偵測中文");
    keyGrid->addWidget(copyDetect, 3, 0, 1, 3);
    column->addWidget(keys);

    auto* marks = new QGroupBox(Body());
    marks->setObjectName(QStringLiteral("1038"));
    auto* markGrid = new QGridLayout(marks);
    QCheckBox* punctuation = MakeCheck(marks, kPunctuation, "全形標點符號");
    punctuation->setStyleSheet(QStringLiteral("color: #0080FF"));
    markGrid->addWidget(punctuation, 0, 0, 1, 4);
    for (int k = 0; k < kPunctuationCount; ++k) {
        QCheckBox* box = MakeCheck(marks, kFirstMark + k, kMarks[k]);
        QLineEdit* edit = MakeEdit(marks, kFirstMarkEdit + k, int(kPunctuationBytes));
        SetEditText(edit, g_TermSettings.m_strPunctuation[size_t(k)]);
        markGrid->addWidget(box, 1 + k / 2, (k % 2) * 2);
        markGrid->addWidget(edit, 1 + k / 2, (k % 2) * 2 + 1);
        connect(box, &QCheckBox::clicked, this, [this, k, edit](bool on) {
            m_nPunctuationFlag = on ? m_nPunctuationFlag | (1 << k) : m_nPunctuationFlag & ~(1 << k);
            edit->setEnabled(on);
        });
    }
    auto* hint = new QLabel(QString::fromUtf8("Ctrl + 標點符號可以送出後面設定的字串"), marks);
    hint->setStyleSheet(QStringLiteral("color: #8000FF"));
    markGrid->addWidget(hint, 7, 0, 1, 4);
    column->addWidget(marks);
    auto* note = new QLabel(
        QString::fromUtf8("■您可以自行設定是否由Zelto為您偵測BBS中的全形文字及符號，避免\n亂碼產生的可能。"), Body());
    note->setStyleSheet(QStringLiteral("color: #0000DC"));
    column->addWidget(note);
    column->addStretch(1);

    SetChecked(detect, m_bDbcsEnable);
    OnDetectFullWidth(m_bDbcsEnable != 0);
    SetChecked(punctuation, m_bPunctuationEnable);
    ShowPunctuation();
    SetChecked(copyDetect, g_TermSettings.m_bCopyPasteDbcsDetect);
    connect(detect, &QCheckBox::clicked, this, &ChinesePage::OnDetectFullWidth);
    connect(punctuation, &QCheckBox::clicked, this, &ChinesePage::OnPunctuationSwitch);
}

void ChinesePage::OnDetectFullWidth(bool on)
{
    m_bDbcsEnable = on ? 1 : 0;
    for (int k = 0; k < 5; ++k)
        Control<QCheckBox>(kFirstKey + k)->setEnabled(on);
    Control<QCheckBox>(kCopyDetect)->setEnabled(on);
}

void ChinesePage::OnPunctuationSwitch(bool on)
{
    m_bPunctuationEnable = on ? 1 : 0;
    ShowPunctuation();
}

void ChinesePage::ShowPunctuation()
{
    for (int k = 0; k < kPunctuationCount; ++k) {
        const bool bit = (m_nPunctuationFlag >> k) & 1;
        auto* box = Control<QCheckBox>(kFirstMark + k);
        box->setEnabled(m_bPunctuationEnable != 0);
        box->setChecked(bit);
        Control<QLineEdit>(kFirstMarkEdit + k)->setEnabled(m_bPunctuationEnable && bit);
    }
}

void ChinesePage::Apply()
{
    for (int k = 0; k < kPunctuationCount; ++k)
        g_TermSettings.m_strPunctuation[size_t(k)] = EditText(Control<QLineEdit>(kFirstMarkEdit + k), kPunctuationBytes);
    g_TermSettings.m_bDbcsEnable = m_bDbcsEnable;
    g_TermSettings.m_nDbcsFlag = m_nDbcsFlag;
    g_TermSettings.m_bCopyPasteDbcsDetect = IsChecked(Control<QCheckBox>(kCopyDetect));
    g_TermSettings.m_nPunctuationFlag = m_nPunctuationFlag;
    g_TermSettings.m_bPunctuationEnable = m_bPunctuationEnable;
}

void ChinesePage::RestoreDefaults()
{
    m_bDbcsEnable = 1;
    m_nDbcsFlag = kDefaultKeyFlags;
    m_bPunctuationEnable = 1;
    m_nPunctuationFlag = kDefaultPunctuationFlags;
    Control<QCheckBox>(kDetect)->setChecked(true);
    OnDetectFullWidth(true);
    Control<QCheckBox>(kCopyDetect)->setChecked(true);
    for (int k = 0; k < 5; ++k)
        Control<QCheckBox>(kFirstKey + k)->setChecked(kDefaultKeyFlags & kKeyBits[k]);
    Control<QCheckBox>(kPunctuation)->setChecked(true);
    for (int k = 0; k < kPunctuationCount; ++k)
        SetEditText(Control<QLineEdit>(kFirstMarkEdit + k), platform::Utf8ToBig5(kDefaultStrings[k]));
    ShowPunctuation();
}

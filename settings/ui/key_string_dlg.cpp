#include "settings/ui/key_string_dlg.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/ui/qt_big5.h"
#include "settings/number_rules.h"
#include "settings/ui/big5_length_validator.h"
#include "settings/ui/icon_button.h"
#include "settings/ui/keyboard_lamps.h"
#include "terminal/term_settings.h"

namespace {

constexpr int kLampIds[] = {1227, 1229, 1230};
constexpr int kUnit = 4;

// One key of the picture: caption, width in quarter keys, and for the
// fifteen bindable keys their control id and virtual-key code.
struct Key {
    const char* caption;
    int width = kUnit;
    int id = 0;
    int virtualKey = 0;
};

using Row = std::vector<Key>;

// Columns in quarter keys: the main block, a gap, the editing block, a gap,
// the keypad.
constexpr int kEditColumn = 61;
constexpr int kPadColumn = 76;

struct PlacedRow {
    int row;
    int column;
    Row keys;
};

std::vector<PlacedRow> Layout()
{
    return {
        {0, 0, {{"Esc"}, {"", 4}, {"F1"}, {"F2"}, {"F3"}, {"F4"}, {"", 2}, {"F5"}, {"F6"}, {"F7"},
                {"F8", kUnit, 1152, 119}, {"", 2}, {"F9", kUnit, 1153, 120}, {"F10"}, {"F11", kUnit, 1155, 122},
                {"F12", kUnit, 1156, 123}}},
        {0, kEditColumn, {{"Print"}, {"Scroll"}, {"Pause"}}},
        {1, 0, {{"`"}, {"1"}, {"2"}, {"3"}, {"4"}, {"5"}, {"6"}, {"7"}, {"8"}, {"9"}, {"0"}, {"-"}, {"="},
                {"BS", 8, 2033, 8}}},
        {1, kEditColumn, {{"Insert", kUnit, 1052, 45}, {"Home", kUnit, 1053, 36}, {"PgUp", kUnit, 2036, 33}}},
        {1, kPadColumn, {{"Num"}, {"/"}, {"*"}, {"-"}}},
        {2, 0, {{"Tab", 6}, {"Q"}, {"W"}, {"E"}, {"R"}, {"T"}, {"Y"}, {"U"}, {"I"}, {"O"}, {"P"}, {"["}, {"]"},
                {"\\", 6}}},
        {2, kEditColumn, {{"Delete", kUnit, 1054, 46}, {"End", kUnit, 1055, 35}, {"PgDn", kUnit, 2037, 34}}},
        {2, kPadColumn, {{"7"}, {"8"}, {"9"}, {"+"}}},
        {3, 0, {{"Caps", 7}, {"A"}, {"S"}, {"D"}, {"F"}, {"G"}, {"H"}, {"J"}, {"K"}, {"L"}, {";"}, {"'"},
                {"Enter", 9}}},
        {3, kPadColumn, {{"4"}, {"5"}, {"6"}}},
        {4, 0, {{"Shift", 9}, {"Z"}, {"X"}, {"C"}, {"V"}, {"B"}, {"N"}, {"M"}, {","}, {"."}, {"/"}, {"Shift", 11}}},
        {4, kEditColumn + kUnit, {{"Up", kUnit, 2039, 38}}},
        {4, kPadColumn, {{"1"}, {"2"}, {"3"}, {"Enter"}}},
        {5, 0, {{"Ctrl", 6}, {"", 4}, {"Alt", 6}, {"", 25, 0, 0}, {"Alt", 6}, {"", 4}, {"Ctrl", 6}}},
        {5, kEditColumn, {{"Left", kUnit, 1056, 37}, {"Down", kUnit, 1057, 40}, {"Right", kUnit, 2038, 39}}},
        {5, kPadColumn, {{"0", 8}, {"."}}},
    };
}

} // namespace

CKeyStringDlg::CKeyStringDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QString::fromUtf8("相容 IBM 101 鍵加強型 PC 鍵盤"));
    for (size_t code = 0; code < m_keyStrings.size(); ++code)
        m_keyStrings[code] = g_TermSettings.m_strKeyText[code];

    auto* column = new QVBoxLayout(this);
    auto* keyboard = new QGridLayout;
    keyboard->setSpacing(2);
    for (int c = 0; c < kPadColumn + 4 * kUnit; ++c)
        keyboard->setColumnMinimumWidth(c, 10);
    for (const PlacedRow& placed : Layout()) {
        int x = placed.column;
        for (const Key& key : placed.keys) {
            if (*key.caption || key.width == 25) {
                auto* button = new QPushButton(QString::fromUtf8(key.caption), this);
                // The grid gives each key its width in quarter keys.
                button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
                button->setMinimumHeight(30);
                button->setAutoDefault(false);
                button->setFocusPolicy(key.id ? Qt::StrongFocus : Qt::NoFocus);
                button->setEnabled(key.id != 0);
                if (key.id) {
                    button->setObjectName(QString::number(key.id));
                    const int virtualKey = key.virtualKey;
                    const QString caption = QString::fromUtf8(key.caption);
                    connect(button, &QPushButton::clicked, this,
                            [this, virtualKey, caption] { ChooseKey(virtualKey, caption); });
                }
                keyboard->addWidget(button, placed.row, x, 1, key.width);
            }
            x += key.width;
        }
    }
    column->addLayout(keyboard);

    auto* lower = new QHBoxLayout;
    auto* lampColumn = new QGridLayout;
    const char* const lampNames[] = {"Num", "Caps", "Scroll"};
    for (int i = 0; i < 3; ++i) {
        lampColumn->addWidget(new QLabel(QString::fromLatin1(lampNames[i]), this), 0, i, Qt::AlignCenter);
        m_lamps[i] = new QFrame(this);
        m_lamps[i]->setObjectName(QString::number(kLampIds[i]));
        m_lamps[i]->setFixedSize(22, 10);
        m_lamps[i]->setFrameShape(QFrame::Box);
        m_lamps[i]->setAutoFillBackground(true);
        lampColumn->addWidget(m_lamps[i], 1, i, Qt::AlignCenter);
        SetLamp(m_lamps[i], false);
    }
    lower->addLayout(lampColumn);
    lower->addSpacing(20);
    auto* edits = new QGridLayout;
    edits->addWidget(new QLabel(QString::fromUtf8("目前選擇按鍵"), this), 0, 0);
    m_pChosen = new QLabel(this);
    m_pChosen->setObjectName(QStringLiteral("1237"));
    m_pChosen->setFrameShape(QFrame::StyledPanel);
    m_pChosen->setMinimumWidth(80);
    edits->addWidget(m_pChosen, 0, 1);
    edits->addWidget(new QLabel(QString::fromUtf8("按鍵設定值"), this), 1, 0);
    m_pEdit = new QLineEdit(this);
    m_pEdit->setObjectName(QStringLiteral("1235"));
    m_pEdit->setMaxLength(kKeyTextChars);
    m_pEdit->setValidator(new CBig5LengthValidator(kKeyTextChars, m_pEdit));
    edits->addWidget(m_pEdit, 1, 1);
    auto* change = new QPushButton(QString::fromUtf8("改變"), this);
    change->setObjectName(QStringLiteral("1236"));
    change->setAutoDefault(false);
    edits->addWidget(change, 1, 2);
    edits->addWidget(new QLabel(QStringLiteral("^[ = Escape  ^ = Ctrl"), this), 2, 0, 1, 3);
    lower->addLayout(edits, 1);
    auto* buttons = new QVBoxLayout;
    auto* ok = new CIconButton(QStringLiteral("OK"), this);
    auto* cancel = new CIconButton(QStringLiteral("Cancel"), this);
    for (CIconButton* button : {ok, cancel}) {
        button->SetOwnerDraw();
        button->setMinimumSize(88, 26);
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    lower->addLayout(buttons);
    column->addLayout(lower);
    connect(change, &QPushButton::clicked, this, &CKeyStringDlg::OnChange);
    connect(ok, &QPushButton::clicked, this, &CKeyStringDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CKeyStringDlg::reject);

    m_pTimer = new QTimer(this);
    connect(m_pTimer, &QTimer::timeout, this, &CKeyStringDlg::OnTimer);
    m_pTimer->start(100);
    OnTimer();
}

QPushButton* CKeyStringDlg::KeyButton(int id) const { return findChild<QPushButton*>(QString::number(id)); }

void CKeyStringDlg::ChooseKey(int virtualKey, const QString& caption)
{
    m_pChosen->setText(caption);
    m_pEdit->setText(platform::QStringFromBig5(m_keyStrings[size_t(virtualKey)]));
    m_nChosenKey = virtualKey;
}

void CKeyStringDlg::OnChange()
{
    if (m_nChosenKey < 0)
        return;
    m_keyStrings[size_t(m_nChosenKey)] = FitField(platform::Big5FromQString(m_pEdit->text()), CTermSettings::kKeyTextSize - 1);
}

void CKeyStringDlg::SetLamp(QFrame* lamp, bool on)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Window, on ? QColor(0, 255, 0) : palette().color(QPalette::Window));
    lamp->setPalette(colours);
    lamp->setProperty("lit", on);
}

bool CKeyStringDlg::LampLit(int id) const
{
    const auto* lamp = findChild<QFrame*>(QString::number(id));
    return lamp && lamp->property("lit").toBool();
}

void CKeyStringDlg::OnTimer()
{
    const LockLamps lamps = ReadLockLamps().value_or(LockLamps{});
    SetLamp(m_lamps[0], lamps.num);
    SetLamp(m_lamps[1], lamps.caps);
    SetLamp(m_lamps[2], lamps.scroll);
}

void CKeyStringDlg::accept()
{
    for (size_t code = 0; code < m_keyStrings.size(); ++code)
        g_TermSettings.m_strKeyText[code] = m_keyStrings[code];
    g_TermSettings.SaveHotKeys();
    QDialog::accept();
}

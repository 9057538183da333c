#include "settings/ui/hot_key_dlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/qt_big5.h"
#include "settings/number_rules.h"
#include "settings/ui/big5_length_validator.h"
#include "settings/ui/hot_key_edit.h"
#include "terminal/term_settings.h"

HotKeyDlg::HotKeyDlg(const QString& title, const QString& subtitle, QWidget* parent)
    : CSettingsPage(title, subtitle, parent)
{
    auto* column = new QVBoxLayout(Body());
    auto* list = new QGroupBox(QString::fromUtf8("快速鍵列表: ^M 表示「ENTER」"), Body());
    auto* grid = new QGridLayout(list);
    for (int i = 0; i < kHotKeys; ++i) {
        grid->addWidget(new QLabel(QStringLiteral("Alt + %1").arg((i + 1) % 10), list), i, 0);
        m_edits[i] = new CHotKeyEdit(list);
        m_edits[i]->setObjectName(QString::number(1158 + i));
        m_edits[i]->setMaxLength(int(kKeyTextChars));
        m_edits[i]->setValidator(new CBig5LengthValidator(kKeyTextChars, m_edits[i]));
        m_edits[i]->setText(platform::QStringFromBig5(g_TermSettings.m_strKeyText[size_t(kFirstKeyCode + i)]));
        grid->addWidget(m_edits[i], i, 1);
    }
    column->addWidget(list);
    auto* clear = new QPushButton(QString::fromUtf8("清除所有字串"), Body());
    clear->setObjectName(QStringLiteral("1021"));
    clear->setAutoDefault(false);
    column->addWidget(clear, 0, Qt::AlignLeft);
    auto* hint = new QLabel(QString::fromUtf8("■您可以藉由BBS快速鍵，減少輸入特定常用字串的麻煩。"), Body());
    hint->setStyleSheet(QStringLiteral("color: #0000DC"));
    column->addWidget(hint);
    column->addStretch(1);
    connect(clear, &QPushButton::clicked, this, &HotKeyDlg::OnClearAll);
}

void HotKeyDlg::SaveHotkeyStrings()
{
    for (int i = 0; i < kHotKeys; ++i)
        g_TermSettings.m_strKeyText[size_t(kFirstKeyCode + i)] =
            FitField(platform::Big5FromQString(m_edits[i]->text()), kKeyTextChars);
    g_TermSettings.SaveHotKeys();
}

void HotKeyDlg::OnClearAll()
{
    for (CHotKeyEdit* edit : m_edits)
        edit->clear();
}

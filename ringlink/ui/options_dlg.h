#pragma once
// The options dialog (template 131, "一般設定"): the switches and counts of
// the dial-up manager, with the ranges checked when OK is pressed.
#include "ringlink/dialup_settings.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace ringlink {

class COptionsDlg : public QDialog {
    Q_OBJECT
public:
    explicit COptionsDlg(const DialupOptions& options, QWidget* parent = nullptr);

    const DialupOptions& Options() const { return m_options; }

    // Reads and checks the fields; on a value out of its range the range
    // message shows, the focus goes to its field and false is returned.
    bool Validate();
    void accept() override;

private:
    void UpdateEnabling();
    bool ReadNumber(QLineEdit* edit, int low, int high, int* out);

    DialupOptions m_options;
    QCheckBox* m_autoMinimize;
    QCheckBox* m_usePrefix;
    QLineEdit* m_prefix;
    QCheckBox* m_autoLaunch;
    QCheckBox* m_autoRedial;
    QLineEdit* m_redialMax;
    QLineEdit* m_redialInterval;
    QCheckBox* m_noPromptSmtp;
    QCheckBox* m_autoSwitch;
};

} // namespace ringlink

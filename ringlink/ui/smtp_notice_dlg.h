#pragma once
// The outgoing-mail notice (template 143): which SMTP server the selected
// entry needs, with a "don't remind me" box and the help button.
#include <QDialog>
#include <string>

class QCheckBox;

namespace ringlink {

class CSmtpNoticeDlg : public QDialog {
    Q_OBJECT
public:
    // server is CP950.
    explicit CSmtpNoticeDlg(const std::string& server, QWidget* parent = nullptr);
    bool DontRemind() const;

private:
    QCheckBox* m_dontRemind;
};

} // namespace ringlink

#pragma once
// The About box (template 100): version and the service's web address.
#include <QDialog>

namespace ringlink {

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};

} // namespace ringlink

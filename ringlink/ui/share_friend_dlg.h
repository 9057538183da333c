#pragma once
// The one-time offer to tell friends about the service (template 141).
#include <QDialog>

namespace ringlink {

class CShareFriendDlg : public QDialog {
    Q_OBJECT
public:
    explicit CShareFriendDlg(QWidget* parent = nullptr);
};

} // namespace ringlink

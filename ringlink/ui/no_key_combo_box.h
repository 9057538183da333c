#pragma once
// The modem list: chosen with the mouse only, so a stray key never changes
// the modem in the middle of the dialog's work.
#include <QComboBox>

namespace ringlink {

class CNoKeyComboBox : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace ringlink

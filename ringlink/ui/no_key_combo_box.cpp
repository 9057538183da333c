#include "ringlink/ui/no_key_combo_box.h"

#include <QKeyEvent>

namespace ringlink {

void CNoKeyComboBox::keyPressEvent(QKeyEvent* event)
{
    // Tab and Enter still move on or reach the dialog.
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_F1:
        event->ignore();
        return;
    default:
        event->accept();
    }
}

} // namespace ringlink

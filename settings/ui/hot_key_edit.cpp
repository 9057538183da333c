#include "settings/ui/hot_key_edit.h"

#include <QKeyEvent>

void CHotKeyEdit::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        insert(QStringLiteral("^M"));
        event->accept();
        return;
    case Qt::Key_Escape:
        event->accept();
        return;
    default:
        QLineEdit::keyPressEvent(event);
    }
}

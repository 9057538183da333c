#pragma once
// The edit of a hot-key string: Enter types "^M" (the way the strings write
// Enter) instead of closing the dialog, and Escape does nothing.
#include <QLineEdit>

class CHotKeyEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

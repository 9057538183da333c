#include "shell/ui/address_combo.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "shell/ui/main_frame.h"

CAddressCombo::CAddressCombo(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setMinimumWidth(120);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    lineEdit()->installEventFilter(this);
}

void CAddressCombo::SetOnlyItem(const QString& text, int image)
{
    clear();
    addItem(CMainFrame::TabImage(image), text);
    setCurrentIndex(0);
    setEditText(text);
}

void CAddressCombo::SetLocked(bool locked)
{
    m_bLocked = locked;
    lineEdit()->setReadOnly(locked);
}

bool CAddressCombo::EditHasFocus() const
{
    return lineEdit()->hasFocus();
}

void CAddressCombo::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit EnterPressed();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void CAddressCombo::mousePressEvent(QMouseEvent* event)
{
    SetLocked(false);
    QComboBox::mousePressEvent(event);
}

bool CAddressCombo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit()) {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::FocusIn)
            SetLocked(false);
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                emit EnterPressed();
                return true;
            }
        }
    }
    return QComboBox::eventFilter(watched, event);
}

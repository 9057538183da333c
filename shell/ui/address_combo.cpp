#include "shell/ui/address_combo.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "shell/ui/address_list.h"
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

void CAddressCombo::SetDropList(CAddressList* list, DropListFill fill)
{
    m_pDropList = list;
    m_fill = std::move(fill);
}

bool CAddressCombo::IsDropListOpen() const
{
    return m_pDropList && m_pDropList->IsShown();
}

void CAddressCombo::ShowDropList(bool show, int kind)
{
    if (!m_pDropList)
        return;
    QLineEdit* edit = lineEdit();
    const int start = edit->selectionStart();
    const int length = edit->selectionLength();
    const int cursor = edit->cursorPosition();
    if (show) {
        m_pDropList->Create();
        const int items = m_fill ? m_fill(*m_pDropList, kind) : 0;
        QWidget* frame = m_pDropList->Window()->parentWidget();
        if (items > 0)
            m_pDropList->ShowUnder(QRect(mapTo(frame, QPoint(0, 0)), size()));
        else
            m_pDropList->DestroyWindow();
    } else {
        m_pDropList->DestroyWindow();
    }
    edit->setFocus();
    if (start >= 0)
        edit->setSelection(start, length);
    else
        edit->setCursorPosition(cursor);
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

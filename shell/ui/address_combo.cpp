#include "shell/ui/address_combo.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

#include "platform/ui/posted_message.h"
#include "platform/ui/qt_big5.h"
#include "shell/typed_history.h"
#include "shell/ui/address_list.h"
#include "shell/ui/address_bar_host.h"
#include "shell/ui/frame_icons.h"
#include "terminal/ui/termix_view.h"

CAddressCombo::CAddressCombo(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setMinimumWidth(120);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    lineEdit()->installEventFilter(this);
    lineEdit()->setMouseTracking(true);
    connect(this, &QComboBox::editTextChanged, this, &CAddressCombo::OnEditChange);
}

void CAddressCombo::SetOnlyItem(const QString& text, int image)
{
    clear();
    addItem(DrawTabImage(image), text);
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
    if (list)
        list->AddBarEdit(lineEdit());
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
        m_pDropList->SetHot(m_pDropList->Hot(), false);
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

bool CAddressCombo::PrepareCompletion(const QString& text)
{
    if (!m_pHistory)
        return false;
    m_pHistory->SetPrefix(platform::Big5FromQString(text));
    return m_pHistory->Match() >= 0;
}

void CAddressCombo::OnEditChange()
{
    if (!m_bTyped)
        return;
    m_bTyped = 0;
    ShowDropList(PrepareCompletion(currentText()), CTypedHistory::kCompletion);
}

void CAddressCombo::ToggleDropList()
{
    if (IsDropListOpen()) {
        ShowDropList(false, 0);
        return;
    }
    const bool terminal = m_pHost && qobject_cast<CTERMIXView*>(m_pHost->ActiveView());
    ShowDropList(true, terminal ? CTypedHistory::kBbs : CTypedHistory::kWeb);
}

void CAddressCombo::showPopup()
{
    // The bar's own popup would list only its one item.
    ToggleDropList();
}

void CAddressCombo::SendKeyToList(int key)
{
    if (!IsDropListOpen()) {
        PrepareCompletion(currentText());
        ShowDropList(true, CTypedHistory::kCompletion);
    }
    if (IsDropListOpen())
        platform::PostMessage(m_pDropList, WM_ZE_DROPLIST_KEY, uintptr_t(key));
}

bool CAddressCombo::OnEditKey(QKeyEvent* key)
{
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit EnterPressed();
        return true;
    case Qt::Key_Tab:
        lineEdit()->selectAll();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        SendKeyToList(key->key());
        return true;
    case Qt::Key_Escape:
        if (IsDropListOpen())
            ShowDropList(false, 0);
        if (m_pHost) {
            m_pHost->SetAddressBarText(m_pHost->GetViewAddress(m_pHost->ActiveView()), true);
            m_pHost->ReactivateCurrentTab();
        }
        return true;
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Right:
        return false;
    default:
        break;
    }
    if (key->key() < Qt::Key_F1)
        m_bTyped = 1;
    if (key->key() == Qt::Key_Delete && IsDropListOpen() && m_pDropList->Hot() >= 0 && m_pHistory) {
        const int hot = m_pDropList->Hot();
        m_pHistory->Remove(platform::Big5FromQString(m_pDropList->List()->item(hot)->text()));
        m_pDropList->DeleteItem(hot);
        if (m_pDropList->ItemCount() > 0)
            m_pDropList->SetHot(std::min(hot, m_pDropList->ItemCount() - 1), true);
        return true;
    }
    return false;
}

void CAddressCombo::keyPressEvent(QKeyEvent* event)
{
    // The keyboard reaches the bar, which hands the edit field what it
    // leaves without passing the field's event filter.
    if (OnEditKey(event))
        return;
    QComboBox::keyPressEvent(event);
}

void CAddressCombo::mousePressEvent(QMouseEvent* event)
{
    SetLocked(false);
    // Right of the edit field is the drop button.
    if (event->button() == Qt::LeftButton && event->position().x() >= lineEdit()->geometry().right()) {
        ToggleDropList();
        return;
    }
    QComboBox::mousePressEvent(event);
}

void CAddressCombo::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
}

bool CAddressCombo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::FocusIn:
            SetLocked(false);
            break;
        case QEvent::MouseMove:
            m_bTyped = 0;
            break;
        case QEvent::KeyPress:
            if (OnEditKey(static_cast<QKeyEvent*>(event)))
                return true;
            break;
        default:
            break;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

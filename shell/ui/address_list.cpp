#include "shell/ui/address_list.h"

#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/ui/posted_message.h"
#include "platform/ui/qt_big5.h"
#include "platform/big5.h"
#include "shell/ui/address_bar_host.h"
#include "shell/ui/frame_icons.h"

namespace {

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

} // namespace

CAddressList::CAddressList(QWidget* frame) : QObject(frame), m_pFrame(frame) {}

CAddressList::~CAddressList()
{
    DestroyWindow();
}

void CAddressList::AddBarEdit(QLineEdit* edit)
{
    m_barEdits.push_back(edit);
}

bool CAddressList::Create()
{
    if (m_pWindow)
        return false;
    m_nHot = -1;
    auto* window = new QFrame(m_pFrame);
    window->setObjectName(QStringLiteral("addressList"));
    window->setFrameStyle(QFrame::Panel | QFrame::Raised);
    window->hide();
    m_pList = new QListWidget(window);
    m_pList->setObjectName(QStringLiteral("list%1").arg(kListId));
    m_pList->setIconSize(QSize(16, 16));
    m_pList->setFont(m_pFrame->font());
    m_pList->setFocusPolicy(Qt::NoFocus);
    // Hot tracking: the row under the pointer is drawn highlighted.
    m_pList->setMouseTracking(true);
    connect(m_pList, &QListWidget::itemEntered, this, [this](QListWidgetItem* item) {
        const int row = m_pList->row(item);
        if (row == m_nHot)
            return;
        SetHot(m_nHot, false);
        SetHot(row, true);
    });
    m_pList->viewport()->installEventFilter(this);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_pList);
    m_pWindow = window;
    return true;
}

void CAddressList::DestroyWindow()
{
    if (m_pWindow) {
        m_pWindow->hide();
        m_pWindow->deleteLater();
    }
    m_pWindow = nullptr;
    m_pList = nullptr;
    m_nHot = -1;
}

bool CAddressList::IsShown() const
{
    return m_pWindow && m_pWindow->isVisible();
}

int CAddressList::ItemImage(const std::string& address)
{
    if (StartsWith(address, "ssh"))
        return 2;
    if (!StartsWith(address, "bbs")
        && (StartsWith(address, "http") || StartsWith(address, "www") || StartsWith(address, "file://")))
        return 0;
    return 1;
}

int CAddressList::ListHeight(int count, int itemHeight)
{
    return std::clamp(count * itemHeight + 10, kMinHeight, kMaxHeight);
}

void CAddressList::AddItem(int index, const std::string& address)
{
    if (!m_pList)
        return;
    auto* item = new QListWidgetItem(DrawTabImage(ItemImage(address)),
                                     platform::QStringFromBig5(address));
    m_pList->insertItem(std::clamp(index, 0, m_pList->count()), item);
}

int CAddressList::ItemCount() const
{
    return m_pList ? m_pList->count() : 0;
}

int CAddressList::ItemHeight() const
{
    if (!m_pList || m_pList->count() == 0)
        return 16;
    return std::max(16, m_pList->sizeHintForRow(0));
}

bool CAddressList::DeleteItem(int index)
{
    if (!m_pList || index < 0 || index >= m_pList->count())
        return false;
    delete m_pList->takeItem(index);
    if (m_pList->count() == 0) {
        // Closed later: the caller may still be inside the list's own handling.
        QMetaObject::invokeMethod(this, &CAddressList::DestroyWindow, Qt::QueuedConnection);
        return true;
    }
    m_nHot = std::min(m_nHot, m_pList->count() - 1);
    const int fits = ListHeight(m_pList->count(), ItemHeight());
    if (m_pWindow->height() > fits)
        m_pWindow->resize(m_pWindow->width(), fits);
    return true;
}

void CAddressList::SetHot(int index, bool on)
{
    if (!m_pList)
        return;
    QListWidgetItem* item = m_pList->item(index);
    if (!item)
        return;
    item->setSelected(on);
    if (on) {
        m_nHot = index;
        m_pList->scrollToItem(item);
    } else if (m_nHot == index) {
        m_nHot = -1;
    }
}

void CAddressList::ShowUnder(const QRect& bar)
{
    if (!m_pWindow)
        return;
    m_pWindow->setGeometry(bar.left(), bar.bottom() + 1, bar.width(), ListHeight(ItemCount(), ItemHeight()));
    m_pWindow->raise();
    m_pWindow->show();
}

bool CAddressList::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_pList || watched != m_pList->viewport())
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return true;
    case QEvent::MouseButtonRelease: {
        const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
        if (button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton) {
            if (QListWidgetItem* item = m_pList->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint()))
                Pick(m_pList->row(item));
        }
        return true;
    }
    case QEvent::Leave:
        SetHot(m_nHot, false);
        m_nHot = -1;
        return false;
    default:
        return false;
    }
}

void CAddressList::Pick(int index)
{
    m_strChosen = platform::Big5FromQString(m_pList->item(index)->text());
    if (!m_pHost)
        return;
    m_pHost->LockAddressEdits(true);
    if (QWidget* view = m_pHost->ActiveView())
        view->setFocus();
    m_pHost->SetAddressBarText(m_strChosen, false);
    // Posted: the list goes away outside its own event handling.
    platform::PostMessage(m_pFrame, WM_ZE_DROPLIST_PICK);
}

void CAddressList::customEvent(QEvent* event)
{
    if (const auto* message = platform::PostedMessage::From(event); message
        && message->Message() == WM_ZE_DROPLIST_KEY)
        OnKey(int(message->WParam()));
    else
        QObject::customEvent(event);
}

void CAddressList::OnKey(int key)
{
    if (!m_pList || (key != Qt::Key_Up && key != Qt::Key_Down))
        return;
    const int count = m_pList->count();
    int hot = m_nHot;
    if (key == Qt::Key_Up && hot > 0)
        --hot;
    else if (key == Qt::Key_Down && hot < count - 1)
        ++hot;
    if (hot != m_nHot) {
        SetHot(m_nHot, false);
        SetHot(hot, true);
    }
    if (m_nHot < 0 || !m_pHost)
        return;
    m_pHost->SetAddressBarText(platform::Big5FromQString(m_pList->item(m_nHot)->text()), true);
    for (QLineEdit* edit : m_barEdits)
        if (edit)
            edit->end(false);
}

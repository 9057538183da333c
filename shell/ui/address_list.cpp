#include "shell/ui/address_list.h"

#include <QFrame>
#include <QListWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/ui/qt_big5.h"
#include "platform/big5.h"
#include "shell/ui/main_frame.h"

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
    auto* item = new QListWidgetItem(CMainFrame::TabImage(ItemImage(address)),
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

#include "shell/ui/my_html_view.h"

#include <QWebEngineHistory>

#include "platform/ui/qt_big5.h"
#include "platform/big5.h"

namespace {
// Longer titles keep their first 260 characters.
constexpr int kMaxTitle = 260;
}

CMyHtmlView::CMyHtmlView(QWidget* parent) : QWebEngineView(parent)
{
    connect(this, &QWebEngineView::titleChanged, this, &CMyHtmlView::OnTitleChanged);
    connect(this, &QWebEngineView::urlChanged, this, &CMyHtmlView::OnUrlChanged);
    connect(this, &QWebEngineView::loadProgress, this, [this](int percent) { m_nProgress = percent; });
}

void CMyHtmlView::Navigate(const std::string& address)
{
    m_strURL = address;
    setUrl(QUrl::fromUserInput(platform::QStringFromBig5(address)));
}

void CMyHtmlView::GoHome()
{
    m_strURL = "about:blank";
    setUrl(QUrl(QStringLiteral("about:blank")));
}

void CMyHtmlView::OnTitleChanged(const QString& title)
{
    setWindowTitle(title.left(kMaxTitle));
    if (m_onChange)
        m_onChange(this);
}

void CMyHtmlView::OnUrlChanged(const QUrl& url)
{
    if (url.isEmpty())
        return;
    m_strURL = platform::Big5FromQString(url.toString());
    m_bCanGoBack = history()->canGoBack() ? 1 : 0;
    m_bCanGoForward = history()->canGoForward() ? 1 : 0;
    if (m_onChange)
        m_onChange(this);
}

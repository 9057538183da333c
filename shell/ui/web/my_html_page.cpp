#include "shell/ui/web/my_html_page.h"

bool CMyHtmlPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    if (m_filter && !m_filter(url, isMainFrame))
        return false;
    return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}

QWebEnginePage* CMyHtmlPage::createWindow(WebWindowType type)
{
    return m_windowSource ? m_windowSource() : QWebEnginePage::createWindow(type);
}

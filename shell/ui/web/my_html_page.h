#pragma once
// The browser page under a web tab: it lets its view decide on every
// navigation before the engine starts it, and may take the windows it opens
// from elsewhere.
#include <QWebEnginePage>
#include <functional>

class CMyHtmlPage : public QWebEnginePage {
    Q_OBJECT
public:
    // Returns false to refuse the navigation.
    using NavigationFilter = std::function<bool(const QUrl& url, bool isMainFrame)>;

    explicit CMyHtmlPage(QObject* parent = nullptr) : QWebEnginePage(parent) {}
    void SetNavigationFilter(NavigationFilter filter) { m_filter = std::move(filter); }
    // The page of each new window; without it the view is asked.
    void SetWindowSource(std::function<QWebEnginePage*()> source) { m_windowSource = std::move(source); }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;

private:
    NavigationFilter m_filter;
    std::function<QWebEnginePage*()> m_windowSource;
};

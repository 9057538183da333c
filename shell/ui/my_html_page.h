#pragma once
// The browser page under a web tab: it lets its view decide on every
// navigation before the engine starts it.
#include <QWebEnginePage>
#include <functional>

class CMyHtmlPage : public QWebEnginePage {
    Q_OBJECT
public:
    // Returns false to refuse the navigation.
    using NavigationFilter = std::function<bool(const QUrl& url, bool isMainFrame)>;

    explicit CMyHtmlPage(QObject* parent = nullptr) : QWebEnginePage(parent) {}
    void SetNavigationFilter(NavigationFilter filter) { m_filter = std::move(filter); }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
    NavigationFilter m_filter;
};

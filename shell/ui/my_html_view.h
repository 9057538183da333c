#pragma once
// The page of a web tab: a browser view that navigates and records the
// address it shows, and tells the frame when its title or address changes.
#include <QWebEngineView>
#include <functional>
#include <string>

class CMyHtmlView : public QWebEngineView {
    Q_OBJECT
public:
    explicit CMyHtmlView(QWidget* parent = nullptr);

    // address is CP950 bytes; it becomes the recorded address.
    void Navigate(const std::string& address);
    // The browser's home page; the recorded address becomes "about:blank".
    void GoHome();

    // The page's current address (CP950 bytes); empty at first.
    const std::string& Url() const { return m_strURL; }
    int Progress() const { return m_nProgress; }
    bool CanGoBack() const { return m_bCanGoBack != 0; }
    bool CanGoForward() const { return m_bCanGoForward != 0; }

    // Called after the title or the address changed.
    void SetChangeHandler(std::function<void(CMyHtmlView*)> handler) { m_onChange = std::move(handler); }

private:
    void OnTitleChanged(const QString& title);
    void OnUrlChanged(const QUrl& url);

    int m_nProgress = 0;
    std::string m_strURL;
    int m_bCanGoBack = 0;
    int m_bCanGoForward = 0;
    std::function<void(CMyHtmlView*)> m_onChange;
};

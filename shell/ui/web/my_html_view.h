#pragma once
// The page of a web tab: a browser view that reports its title, address,
// status text and progress to its host, turns the page's new windows into
// tabs, hands bbs, telnet and ssh links to the host, and closes itself when
// it is a script's popup that the blocking lists name.
#include <QWebEngineView>
#include <string>

#include "shell/ui/web_view.h"

class CMyHtmlPage;
class CWebViewHost;
class QLineEdit;
class QWebEngineLoadingInfo;
class QWebEngineNewWindowRequest;

class CMyHtmlView : public QWebEngineView, public CWebView {
    Q_OBJECT
    Q_INTERFACES(CWebView)
public:
    CMyHtmlView(QWidget* parent, CWebViewHost* host);

    QWidget* Widget() override { return this; }
    void Navigate(const std::string& address) override;
    void GoHome() override;
    const std::string& Url() const override { return m_strURL; }
    int Progress() const override { return m_nProgress; }
    bool CanGoBack() const override { return m_bCanGoBack != 0; }
    bool CanGoForward() const override { return m_bCanGoForward != 0; }
    bool IsPopup() const override { return m_bPopup != 0; }
    bool IsClosed() const override { return m_bClosed != 0; }
    int IsBlockedPopup(const std::string& text, bool isTitle) override;
    void ViewSource() override;
    void ShowFindBar() override;

    void Back() override { back(); }
    void Forward() override { forward(); }
    void Stop() override { stop(); }
    void Reload() override { reload(); }
    void Trigger(Action action) override;
    QString Title() const override { return title(); }
    QUrl PageUrl() const override { return url(); }
    double ZoomFactor() const override { return zoomFactor(); }
    void SetZoomFactor(double factor) override { setZoomFactor(factor); }
    void SetHtml(const QString& html, const QUrl& base) override { setHtml(html, base); }
    void Print(QPrinter* printer, std::function<void()> done) override;
    void SaveComplete(const QString& path) override;
    void RunJavaScript(const QString& script, std::function<void(const QVariant&)> answer) override;

    // progress of maximum in percent; 0 when either tells nothing.
    void OnProgressChange(long progress, long maximum);

protected:
    void childEvent(QChildEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void UsePage(CMyHtmlPage* page);
    bool OnBeforeNavigate(const QUrl& url);
    void OnTitleChange(const QString& title);
    void OnLoadingChanged(const QWebEngineLoadingInfo& info);
    void OnUrlChanged(const QUrl& url);
    void OnStatusTextChange(const QString& url);
    void OnNewWindow(QWebEngineNewWindowRequest& request);
    // Takes over the window a page asked for: the engine navigates it here.
    void AdoptNewWindow(QWebEngineNewWindowRequest& request);
    void UpdateCommandState();
    void PlaceFindBar();

    CWebViewHost* m_pHost = nullptr;
    int m_bUserNewWindow = 0;
    int m_bClosed = 0;
    int m_bPopup = 0;
    int m_nProgress = 0;
    std::string m_strURL;
    int m_bCanGoBack = 0;
    int m_bCanGoForward = 0;
    QLineEdit* m_pFindBar = nullptr;
};

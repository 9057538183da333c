#pragma once
// The page of a web tab: a browser view that reports its title, address,
// status text and progress to the frame, turns the page's new windows into
// tabs, hands bbs, telnet and ssh links to the frame, and closes itself when
// it is a script's popup that the blocking lists name.
#include <QWebEngineView>
#include <string>

class CMyHtmlPage;
class QLineEdit;
class QWebEngineLoadingInfo;
class QWebEngineNewWindowRequest;

class CMyHtmlView : public QWebEngineView {
    Q_OBJECT
public:
    // Longer titles keep their first 260 characters.
    static constexpr int kMaxTitle = 260;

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
    // A page a script opened: its addresses and titles meet the masks.
    bool IsPopup() const { return m_bPopup != 0; }
    bool IsClosed() const { return m_bClosed != 0; }

    // 1 when this page is a popup candidate and text (an address, or a title
    // when isTitle) holds a mask: the frame is asked once to close the tab.
    int IsBlockedPopup(const std::string& text, bool isTitle);
    // The page's source in a web tab of its own.
    void ViewSource();
    // A small bar at the page's foot; Enter finds the next match, Esc
    // closes it.
    void ShowFindBar();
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

    int m_bUserNewWindow = 0;
    int m_bClosed = 0;
    int m_bPopup = 0;
    int m_nProgress = 0;
    std::string m_strURL;
    int m_bCanGoBack = 0;
    int m_bCanGoForward = 0;
    QLineEdit* m_pFindBar = nullptr;
};

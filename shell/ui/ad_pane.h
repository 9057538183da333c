#pragma once
// The pane in the top right corner of the main window, over the right end
// of the bars. Until its page is loaded it shows a plain placeholder with the
// two divider strips; ten seconds after it starts it shows "AD.html", the
// page the advertisement thread wrote. The built-in page (no "AD.html", or
// the one the thread wrote when the server failed) it draws itself, so that
// no web engine starts for it; any other page goes to a web view. It is for
// looking at: a click before the page is there opens the maker's home page,
// keys go back to the current tab.
#include <QImage>
#include <QRect>
#include <QWidget>
#include <string>

class QTimer;
class CWebModule;
class CWebView;

class CAdPane : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 102;
    static constexpr int kMinHeight = 60;
    static constexpr int kLoadDelayMs = 10000;

    struct Host {
        virtual ~Host() = default;
        virtual void ReactivateCurrentTab() = 0;
        // Queues the address and opens it in a new, active tab.
        virtual void OpenQueuedInNewTab(const std::string& address) = 0;
        // A new web tab for a window the page opens; its page, or null.
        virtual CWebView* NewWindowView() = 0;
        // Called before the pane makes its web view; null when there is
        // no web module.
        virtual CWebModule* PrepareForWebView() = 0;
    };

    explicit CAdPane(QWidget* parent);

    // Where the pane sits in a frame client clientWidth wide, over bars
    // barsHeight high in all.
    static QRect Placement(int clientWidth, int barsHeight);

    // Starts the load timer. Without the embedded browser only the built-in
    // page replaces the placeholder.
    void Start(Host& host, const std::string& adFile, bool embeddedBrowser);
    // The timer's work: load the page now.
    void OnTimer();
    bool IsLoaded() const { return m_bLoaded; }
    // Null until a page other than the built-in one is due.
    QWidget* View() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void CreateBrowser();
    void ShowBuiltInPage();
    void OnDocumentComplete(bool ok);
    QRect PageArea() const;

    Host* m_pHost = nullptr;
    std::string m_strAdFile;
    QTimer* m_pTimer = nullptr;
    CWebView* m_pBrowser = nullptr;
    bool m_bLoaded = false;
    bool m_bEmbeddedBrowser = false;
    // The drawn built-in page; null while it is not the one shown.
    QImage m_builtInPage;
};

#pragma once
// What the frame reaches of a web tab's page. The views themselves live in
// the web module, which is loaded with the first page, so the frame names no
// web engine type.
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <string>

class QPrinter;
class QVariant;
class QWidget;

class CWebView {
public:
    enum class Action { Copy, Paste, SelectAll };
    // Longer titles keep their first 260 characters.
    static constexpr int kMaxTitle = 260;

    virtual ~CWebView() = default;

    virtual QWidget* Widget() = 0;
    // address is CP950 bytes; it becomes the recorded address.
    virtual void Navigate(const std::string& address) = 0;
    // The browser's home page; the recorded address becomes "about:blank".
    virtual void GoHome() = 0;
    // The page's current address (CP950 bytes); empty at first.
    virtual const std::string& Url() const = 0;
    virtual int Progress() const = 0;
    virtual bool CanGoBack() const = 0;
    virtual bool CanGoForward() const = 0;
    // A page a script opened: its addresses and titles meet the masks.
    virtual bool IsPopup() const = 0;
    virtual bool IsClosed() const = 0;
    // 1 when this page is a popup candidate and text (an address, or a title
    // when isTitle) holds a mask: the frame is asked once to close the tab.
    virtual int IsBlockedPopup(const std::string& text, bool isTitle) = 0;
    // The page's source in a web tab of its own.
    virtual void ViewSource() = 0;
    // A small bar at the page's foot; Enter finds the next match, Esc
    // closes it.
    virtual void ShowFindBar() = 0;

    virtual void Back() = 0;
    virtual void Forward() = 0;
    virtual void Stop() = 0;
    virtual void Reload() = 0;
    virtual void Trigger(Action action) = 0;
    virtual QString Title() const = 0;
    virtual QUrl PageUrl() const = 0;
    virtual double ZoomFactor() const = 0;
    virtual void SetZoomFactor(double factor) = 0;
    virtual void SetHtml(const QString& html, const QUrl& base) = 0;
    // done runs once the page has gone to the printer.
    virtual void Print(QPrinter* printer, std::function<void()> done) = 0;
    // The page with its resources, as a browser's "complete" save.
    virtual void SaveComplete(const QString& path) = 0;
    virtual void RunJavaScript(const QString& script, std::function<void(const QVariant&)> answer) = 0;
};

#define CWebView_iid "zelto.WebView"
Q_DECLARE_INTERFACE(CWebView, CWebView_iid)


#pragma once
// What a web view asks of the frame that holds it.
#include <QString>
#include <string>

class CWebView;

class CWebViewHost {
public:
    // How windows a page asks for are opened.
    struct NewWindowRules {
        bool banNew = false;
        bool banPopup = false;
        bool allUseZelto = true;
        bool clickFocusToNew = false;
        bool popupFocusToNew = false;
    };

    virtual ~CWebViewHost() = default;

    // text (an address, or a title when isTitle) holds a mask of the lists.
    virtual bool BlocksPage(const std::string& text, bool isTitle) const = 0;
    // Posted: the page must not be destroyed inside its own event.
    virtual void CloseWebTabLater(CWebView& view) = 0;
    virtual void OpenTerminalLink(const std::string& address) = 0;
    // A new web tab; null when the address went to the desktop's browser.
    virtual CWebView* OpenWebTab(const std::string& address, bool activate) = 0;
    virtual NewWindowRules WebNewWindowRules() const = 0;
    virtual void OnWebTitleChange(CWebView* view) = 0;
    virtual void OnWebAddressChange(CWebView* view) = 0;
    virtual void OnWebDocumentComplete(CWebView* view, bool topLevel) = 0;
    virtual void ShowWebStatus(CWebView* view, const QString& text) = 0;
    virtual void ShowWebProgress(CWebView* view) = 0;
};

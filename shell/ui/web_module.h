#pragma once
// The web engine's side of the program, in a module of its own that the
// frame loads with its first web view.
#include <QString>
#include <functional>

class CWebView;
class CWebViewHost;
class QWidget;

class CWebModule {
public:
    virtual ~CWebModule() = default;

    // Starts the engine's profile with the program's user-agent token. Pages
    // draw through GL where the window composes with it, else in software.
    virtual void StartEngine(const QString& userAgentToken, bool drawWithGl) = 0;
    // The page of a web tab.
    virtual CWebView* NewView(QWidget* parent, CWebViewHost& host) = 0;
    // A page for downloaded text: no rights to local files, no scroll bars,
    // no input; the windows it opens come from newWindow.
    virtual CWebView* NewPaneView(QWidget* parent, std::function<CWebView*()> newWindow,
                                  std::function<void(bool ok)> loaded) = 0;
};

// The module's entry point, looked up by this name.
#define ZELTO_WEB_MODULE_ENTRY "ZeltoWebModule"
using WebModuleEntry = CWebModule* (*)();

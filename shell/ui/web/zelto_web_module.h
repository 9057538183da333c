#pragma once
// The web module's one instance: the engine's profile and its views.
#include "shell/ui/web_module.h"

class CZeltoWebModule : public CWebModule {
public:
    void StartEngine(const QString& userAgentToken, bool drawWithGl) override;
    CWebView* NewView(QWidget* parent, CWebViewHost& host) override;
    CWebView* NewPaneView(QWidget* parent, std::function<CWebView*()> newWindow,
                          std::function<void(bool ok)> loaded) override;
};

extern "C" CWebModule* ZeltoWebModule();

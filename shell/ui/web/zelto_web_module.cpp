#include "shell/ui/web/zelto_web_module.h"

#include <QQuickWindow>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

#include "shell/ui/web/my_html_page.h"
#include "shell/ui/web/my_html_view.h"

void CZeltoWebModule::StartEngine(const QString& userAgentToken, bool drawWithGl)
{
    // Without GL a page's scene would have nothing to draw with.
    if (!drawWithGl)
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    // The token lives in this process's profile only, so nothing outlives
    // the program.
    QWebEngineProfile* web = QWebEngineProfile::defaultProfile();
    web->setHttpUserAgent(web->httpUserAgent() + QStringLiteral(" ") + userAgentToken);
}

CWebView* CZeltoWebModule::NewView(QWidget* parent, CWebViewHost& host)
{
    return new CMyHtmlView(parent, &host);
}

CWebView* CZeltoWebModule::NewPaneView(QWidget* parent, std::function<CWebView*()> newWindow,
                                       std::function<void(bool ok)> loaded)
{
    auto* view = new CMyHtmlView(parent, nullptr);
    auto* page = static_cast<CMyHtmlPage*>(view->page());
    page->SetWindowSource([newWindow = std::move(newWindow)]() -> QWebEnginePage* {
        CWebView* opened = newWindow ? newWindow() : nullptr;
        auto* tab = opened ? qobject_cast<QWebEngineView*>(opened->Widget()) : nullptr;
        return tab ? tab->page() : nullptr;
    });
    // Downloaded text: no rights to local files, whatever it links to.
    QWebEngineSettings* settings = page->settings();
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::ShowScrollBars, false);
    settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    view->setContextMenuPolicy(Qt::NoContextMenu);
    view->setFocusPolicy(Qt::NoFocus);
    if (loaded)
        QObject::connect(view, &QWebEngineView::loadFinished, view, std::move(loaded));
    return view;
}

CWebModule* ZeltoWebModule()
{
    static CZeltoWebModule module;
    return &module;
}

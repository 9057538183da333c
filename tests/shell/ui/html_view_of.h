#pragma once
// The web module's own view behind what the frame hands out, for the tests
// that look at the engine's side of a page.
#include <QWebEngineView>

#include "shell/ui/web/my_html_view.h"
#include "shell/ui/web_view.h"

inline CMyHtmlView* HtmlViewOf(CWebView* view)
{
    return view ? qobject_cast<CMyHtmlView*>(view->Widget()) : nullptr;
}

inline QWebEngineView* EngineViewOf(QWidget* widget)
{
    return qobject_cast<QWebEngineView*>(widget);
}

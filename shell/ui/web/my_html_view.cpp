#include "shell/ui/web/my_html_view.h"

#include <QAction>
#include <QChildEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWebEngineDownloadRequest>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>

#include "platform/process.h"
#include "platform/ui/qt_big5.h"
#include "shell/ui/web/my_html_page.h"
#include "shell/ui/web_view_host.h"

namespace {

std::string Big5Url(const QUrl& url)
{
    return platform::Big5FromQString(url.toString());
}

// Links of these schemes are terminal sessions, opened by the frame.
bool IsTerminalScheme(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("bbs") || scheme == QLatin1String("telnet") || scheme == QLatin1String("ssh");
}

} // namespace

CMyHtmlView::CMyHtmlView(QWidget* parent, CWebViewHost* host) : QWebEngineView(parent), m_pHost(host)
{
    UsePage(new CMyHtmlPage(this));
    for (QObject* child : children()) {
        if (child->isWidgetType())
            child->installEventFilter(this);
    }
}

void CMyHtmlView::UsePage(CMyHtmlPage* page)
{
    page->SetNavigationFilter([this](const QUrl& url, bool) { return OnBeforeNavigate(url); });
    setPage(page);
    connect(page, &QWebEnginePage::titleChanged, this, &CMyHtmlView::OnTitleChange);
    connect(page, &QWebEnginePage::urlChanged, this, &CMyHtmlView::OnUrlChanged);
    connect(page, &QWebEnginePage::loadingChanged, this, &CMyHtmlView::OnLoadingChanged);
    connect(page, &QWebEnginePage::linkHovered, this, &CMyHtmlView::OnStatusTextChange);
    connect(page, &QWebEnginePage::newWindowRequested, this, &CMyHtmlView::OnNewWindow);
    connect(page, &QWebEnginePage::loadProgress, this, [this](int percent) { OnProgressChange(percent, 100); });
}

void CMyHtmlView::Navigate(const std::string& address)
{
    m_strURL = address;
    setUrl(QUrl::fromUserInput(platform::QStringFromBig5(address)));
}

void CMyHtmlView::GoHome()
{
    m_strURL = "about:blank";
    setUrl(QUrl(QStringLiteral("about:blank")));
}

int CMyHtmlView::IsBlockedPopup(const std::string& text, bool isTitle)
{
    if (m_bClosed || !m_bPopup || !m_pHost || !m_pHost->BlocksPage(text, isTitle))
        return 0;
    m_bClosed = 1;
    m_pHost->CloseWebTabLater(*this);
    return 1;
}

bool CMyHtmlView::OnBeforeNavigate(const QUrl& url)
{
    if (IsTerminalScheme(url)) {
        if (m_pHost)
            m_pHost->OpenTerminalLink(Big5Url(url));
        return false;
    }
    IsBlockedPopup(Big5Url(url), false);
    return true;
}

void CMyHtmlView::OnTitleChange(const QString& title)
{
    IsBlockedPopup(platform::Big5FromQString(title), true);
    setWindowTitle(title.left(kMaxTitle));
    m_strURL = Big5Url(url());
    if (m_pHost)
        m_pHost->OnWebTitleChange(this);
}

void CMyHtmlView::OnUrlChanged(const QUrl& address)
{
    if (address.isEmpty())
        return;
    m_strURL = Big5Url(address);
    UpdateCommandState();
    if (m_pHost)
        m_pHost->OnWebAddressChange(this);
}

void CMyHtmlView::OnLoadingChanged(const QWebEngineLoadingInfo& info)
{
    if (info.status() != QWebEngineLoadingInfo::LoadSucceededStatus
        && info.status() != QWebEngineLoadingInfo::LoadFailedStatus)
        return;
    m_bPopup = 0;
    m_strURL = Big5Url(url());
    UpdateCommandState();
    if (m_pHost)
        m_pHost->OnWebDocumentComplete(this, info.url() == url());
}

void CMyHtmlView::OnStatusTextChange(const QString& link)
{
    if (m_pHost)
        m_pHost->ShowWebStatus(this, link);
}

void CMyHtmlView::OnProgressChange(long progress, long maximum)
{
    m_nProgress = progress != -1 && maximum != 0 ? int(progress * 100 / maximum) : 0;
    if (m_pHost)
        m_pHost->ShowWebProgress(this);
}

void CMyHtmlView::UpdateCommandState()
{
    m_bCanGoBack = history()->canGoBack() ? 1 : 0;
    m_bCanGoForward = history()->canGoForward() ? 1 : 0;
}

void CMyHtmlView::OnNewWindow(QWebEngineNewWindowRequest& request)
{
    if (!m_pHost)
        return;
    const CWebViewHost::NewWindowRules rules = m_pHost->WebNewWindowRules();
    const bool user = m_bUserNewWindow || QGuiApplication::keyboardModifiers() & Qt::ShiftModifier;
    bool activate = rules.clickFocusToNew;
    if (!user) {
        // A request left unanswered opens nothing.
        if (rules.banNew)
            return;
        if (rules.banPopup && request.destination() == QWebEngineNewWindowRequest::InNewDialog)
            return;
        if (!rules.allUseZelto) {
            platform::OpenWithDesktop(request.requestedUrl().toEncoded().toStdString());
            return;
        }
        activate = rules.popupFocusToNew;
    }
    CWebView* opened = m_pHost->OpenWebTab({}, activate);
    auto* view = opened ? qobject_cast<CMyHtmlView*>(opened->Widget()) : nullptr;
    if (!view || view == this)
        return;
    view->AdoptNewWindow(request);
    view->m_bPopup = user ? 0 : 1;
    m_bUserNewWindow = 0;
}

void CMyHtmlView::AdoptNewWindow(QWebEngineNewWindowRequest& request)
{
    // The engine navigates only a page that has not loaded anything.
    QWebEnginePage* old = page();
    auto* fresh = new CMyHtmlPage(this);
    request.openIn(fresh);
    UsePage(fresh);
    old->deleteLater();
}

void CMyHtmlView::childEvent(QChildEvent* event)
{
    // The engine draws into a child widget, which gets the input.
    if (event->added() && event->child()->isWidgetType() && event->child() != m_pFindBar)
        event->child()->installEventFilter(this);
    QWebEngineView::childEvent(event);
}

bool CMyHtmlView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
        if (button == Qt::RightButton)
            m_bUserNewWindow = 1;
        else if (button == Qt::LeftButton)
            m_bUserNewWindow = 0;
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            stop();
            m_bPopup = 0;
        } else if (key->key() == Qt::Key_R && key->modifiers() == Qt::ControlModifier) {
            reload();
            return true;
        }
    }
    return QWebEngineView::eventFilter(watched, event);
}

void CMyHtmlView::resizeEvent(QResizeEvent* event)
{
    QWebEngineView::resizeEvent(event);
    PlaceFindBar();
}

void CMyHtmlView::ViewSource()
{
    if (m_pHost)
        m_pHost->OpenWebTab("view-source:" + Big5Url(url()), true);
}

void CMyHtmlView::ShowFindBar()
{
    if (!m_pFindBar) {
        m_pFindBar = new QLineEdit(this);
        m_pFindBar->setObjectName(QStringLiteral("findBar"));
        m_pFindBar->setPlaceholderText(QStringLiteral("尋找"));
        m_pFindBar->setClearButtonEnabled(true);
        connect(m_pFindBar, &QLineEdit::returnPressed, this, [this] { findText(m_pFindBar->text()); });
        // Esc in the bar closes it and drops the highlight.
        auto* close = new QAction(m_pFindBar);
        close->setShortcut(Qt::Key_Escape);
        close->setShortcutContext(Qt::WidgetShortcut);
        connect(close, &QAction::triggered, this, [this] {
            findText(QString());
            m_pFindBar->hide();
            setFocus();
        });
        m_pFindBar->addAction(close);
    }
    PlaceFindBar();
    m_pFindBar->show();
    m_pFindBar->raise();
    m_pFindBar->setFocus();
    m_pFindBar->selectAll();
}

void CMyHtmlView::PlaceFindBar()
{
    if (!m_pFindBar)
        return;
    const int width = std::min(260, this->width());
    const int height = m_pFindBar->sizeHint().height();
    m_pFindBar->setGeometry(this->width() - width, this->height() - height, width, height);
}

void CMyHtmlView::Trigger(Action action)
{
    switch (action) {
    case Action::Copy: triggerPageAction(QWebEnginePage::Copy); break;
    case Action::Paste: triggerPageAction(QWebEnginePage::Paste); break;
    case Action::SelectAll: triggerPageAction(QWebEnginePage::SelectAll); break;
    }
}

void CMyHtmlView::Print(QPrinter* printer, std::function<void()> done)
{
    if (done) {
        auto* once = new QObject(this);
        connect(this, &QWebEngineView::printFinished, once, [once, done = std::move(done)] {
            once->deleteLater();
            done();
        });
    }
    print(printer);
}

void CMyHtmlView::SaveComplete(const QString& path)
{
    page()->save(path, QWebEngineDownloadRequest::CompleteHtmlSaveFormat);
}

void CMyHtmlView::RunJavaScript(const QString& script, std::function<void(const QVariant&)> answer)
{
    page()->runJavaScript(script, std::move(answer));
}

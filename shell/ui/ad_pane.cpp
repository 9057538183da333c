#include "shell/ui/ad_pane.h"

#include "platform/atomic_file.h"
#include "platform/ui/qt_big5.h"
#include "resources/ad_logo.h"
#include "shell/shell_helpers.h"
#include "shell/web_services.h"
#include "shell/ui/web_module.h"
#include "shell/ui/web_view.h"

#include <QKeyEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <QTimer>
#include <algorithm>

CAdPane::CAdPane(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    // It takes no input until the frame shows it.
    setEnabled(false);
    setCursor(Qt::PointingHandCursor);
    resize(0, 0);
}

QRect CAdPane::Placement(int clientWidth, int barsHeight)
{
    return QRect(clientWidth - kWidth, 1, kWidth, std::max(kMinHeight, barsHeight - 1));
}

void CAdPane::Start(Host& host, const std::string& adFile, bool embeddedBrowser)
{
    m_pHost = &host;
    m_strAdFile = adFile;
    m_bEmbeddedBrowser = embeddedBrowser;
    m_pTimer = new QTimer(this);
    m_pTimer->setSingleShot(true);
    connect(m_pTimer, &QTimer::timeout, this, &CAdPane::OnTimer);
    m_pTimer->start(kLoadDelayMs);
}

void CAdPane::CreateBrowser()
{
    // Made only when the page is due: a web engine is costly to start.
    CWebModule* module = m_pHost->PrepareForWebView();
    if (!module)
        return;
    // The pane's page opens its new windows as tabs of the frame.
    Host* host = m_pHost;
    m_pBrowser = module->NewPaneView(
        this, [host] { return host->NewWindowView(); }, [this](bool ok) { OnDocumentComplete(ok); });
    QWidget* view = m_pBrowser->Widget();
    // Clicks and keys reach the pane, which decides what they do.
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    view->hide();
}

QWidget* CAdPane::View() const
{
    return m_pBrowser ? m_pBrowser->Widget() : nullptr;
}

void CAdPane::OnTimer()
{
    if (m_pTimer)
        m_pTimer->stop();
    if (!m_pHost)
        return;
    std::string page;
    if (platform::ReadWholeFile(m_strAdFile, &page) != platform::FileRead::Ok || page.empty()
        || page == BuiltInAdPage()) {
        ShowBuiltInPage();
        return;
    }
    if (!m_bEmbeddedBrowser)
        return;
    if (!m_pBrowser)
        CreateBrowser();
    if (!m_pBrowser)
        return;
    const QUrl base(QString::fromStdString(MakerHomePage()));
    m_pBrowser->SetHtml(platform::QStringFromBig5(page), base);
}

void CAdPane::ShowBuiltInPage()
{
    // What the built-in page lays out: a black page, the logo 80 x 32 at 11
    // from the left and 24 from the top of the page area.
    const QRect area = PageArea();
    m_builtInPage = QImage(area.size(), QImage::Format_RGB32);
    m_builtInPage.fill(Qt::black);
    QPainter p(&m_builtInPage);
    QSvgRenderer logo(QByteArray::fromStdString(AdLogoSvg()));
    logo.render(&p, QRectF(11, 24, 80, 32));
    p.end();
    m_bLoaded = true;
    update();
}

void CAdPane::OnDocumentComplete(bool)
{
    m_bLoaded = true;
    m_pBrowser->Widget()->setGeometry(PageArea());
    m_pBrowser->Widget()->show();
    update();
}

QRect CAdPane::PageArea() const
{
    // At least 110 x 80, centred, and 2 pixels larger on every side.
    const int w = std::max(width(), 110);
    const int h = std::max(height(), 80);
    int right = 0, left = 0, bottom = 0, top = 0;
    SplitInHalves(w - width(), right, left);
    SplitInHalves(h - height(), bottom, top);
    return QRect(-left - 2, -top - 2, w + 4, h + 4);
}

void CAdPane::resizeEvent(QResizeEvent*)
{
    if (m_pBrowser && m_bLoaded)
        m_pBrowser->Widget()->setGeometry(PageArea());
    if (!m_builtInPage.isNull())
        ShowBuiltInPage();
}

void CAdPane::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!m_builtInPage.isNull()) {
        // Like a loaded web view, the page covers the strips.
        p.drawImage(PageArea().topLeft(), m_builtInPage);
        return;
    }
    p.fillRect(rect(), palette().button());
    // The two 1-pixel divider strips, the second in the workspace colour.
    p.fillRect(QRect(0, 0, 1, height()), palette().dark());
    p.fillRect(QRect(kWidth - 1, 0, 1, height()), palette().mid());
}

void CAdPane::keyPressEvent(QKeyEvent* event)
{
    event->accept();
    if (m_pHost)
        m_pHost->ReactivateCurrentTab();
}

void CAdPane::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void CAdPane::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() == Qt::LeftButton && !m_bLoaded && m_pHost)
        m_pHost->OpenQueuedInNewTab(MakerHomePage());
}

void CAdPane::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
}

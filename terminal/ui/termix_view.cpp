#include "terminal/ui/termix_view.h"

#include <QPaintEvent>
#include <QPainter>

#include "platform/big5.h"

namespace {
CTERMIXView::Host* g_pHost = nullptr;
}

void CTERMIXView::SetHost(Host* host)
{
    g_pHost = host;
}

CTERMIXView::CTERMIXView(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

CTERMIXView::~CTERMIXView() = default;

void CTERMIXView::SetAddress(const std::string& host, int port)
{
    m_strHost = host;
    m_nPort = port;
    m_strConnectHost = host;
    m_nConnectPort = port;
    update();
}

void CTERMIXView::ConnectTo(const std::string& host, int port)
{
    m_strConnectHost = host;
    m_nConnectPort = port;
    m_nConnectingSeconds = 0;
    SetState(Connecting);
}

void CTERMIXView::SetState(int state)
{
    m_nState = state;
    if (g_pHost)
        g_pHost->SetTerminalState(this, state);
    update();
}

void CTERMIXView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::black);
    painter.setPen(QColor(192, 192, 192));
    QFont font(QStringLiteral("monospace"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(16);
    painter.setFont(font);
    const char* states[] = {"idle", "connected", "connecting"};
    const QString line = QStringLiteral("%1://%2:%3  [%4]")
                             .arg(m_bSsh ? QStringLiteral("ssh") : QStringLiteral("bbs"),
                                  QString::fromStdString(platform::Big5ToUtf8(m_strHost)))
                             .arg(m_nPort)
                             .arg(QLatin1String(states[m_nState]));
    painter.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignLeft | Qt::AlignTop, line);
}

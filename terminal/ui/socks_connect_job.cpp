#include "terminal/ui/socks_connect_job.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QPointer>

#include <arpa/inet.h>
#include <unistd.h>

#include "platform/ui/qt_big5.h"

CSocksConnectJob::CSocksConnectJob(std::string proxyHost, uint16_t proxyPort, CSocksConnector::Target target,
                                   std::chrono::milliseconds timeout, Done done)
    : m_proxyHost(std::move(proxyHost))
    , m_proxyPort(proxyPort)
    , m_target(std::move(target))
    , m_timeout(timeout)
    , m_done(std::move(done))
{
}

CSocksConnectJob::~CSocksConnectJob()
{
    if (m_lookupId >= 0)
        QHostInfo::abortHostLookup(m_lookupId);
    m_dialer.Stop();
    if (m_thread.joinable())
        m_thread.join();
    if (m_outcome.fd >= 0)
        ::close(m_outcome.fd);
}

void CSocksConnectJob::Start()
{
    in_addr literal{};
    if (::inet_pton(AF_INET, m_proxyHost.c_str(), &literal) == 1) {
        Dial(literal.s_addr);
        return;
    }
    m_lookupId = QHostInfo::lookupHost(platform::QStringFromBig5(m_proxyHost), this, [this](const QHostInfo& info) {
        m_lookupId = -1;
        for (const QHostAddress& found : info.addresses()) {
            if (found.protocol() == QAbstractSocket::IPv4Protocol) {
                Dial(htonl(found.toIPv4Address()));
                return;
            }
        }
        // A proxy name that cannot be resolved fails like a refused proxy.
        Finish();
    });
}

void CSocksConnectJob::Dial(uint32_t proxyAddress)
{
    m_thread = std::thread([this, proxyAddress] {
        m_outcome = m_dialer.Run(proxyAddress, m_proxyPort, m_target, m_timeout);
        // Queued to this object, so dropped when the job is gone first; the
        // destructor then closes the socket.
        QMetaObject::invokeMethod(this, [this] { Finish(); }, Qt::QueuedConnection);
    });
}

void CSocksConnectJob::Finish()
{
    if (m_thread.joinable())
        m_thread.join();
    if (!m_done)
        return;
    CSocksDialer::Outcome outcome = std::move(m_outcome);
    m_outcome = CSocksDialer::Outcome{};
    Done done = std::move(m_done);
    m_done = nullptr;
    done(std::move(outcome));
}

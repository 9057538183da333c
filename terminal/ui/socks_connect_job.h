#pragma once
// One connection attempt through a SOCKS proxy, off the user-interface
// thread: the proxy's name is looked up without blocking, the exchange runs
// on a worker thread with bounded waits, and the outcome comes back to the
// user-interface thread. Destroying the job stops the attempt and joins its
// thread; a socket nobody took is closed.
#include <QObject>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "terminal/socks_dialer.h"

class CSocksConnectJob : public QObject {
public:
    using Done = std::function<void(CSocksDialer::Outcome)>;

    // proxyHost: CP950 bytes, a dotted address or a name. done runs on the
    // user-interface thread once, after the caller has returned, unless the
    // job is destroyed first; it may destroy the job only by deleteLater.
    CSocksConnectJob(std::string proxyHost, uint16_t proxyPort, CSocksConnector::Target target,
                     std::chrono::milliseconds timeout, Done done);
    ~CSocksConnectJob() override;
    CSocksConnectJob(const CSocksConnectJob&) = delete;
    CSocksConnectJob& operator=(const CSocksConnectJob&) = delete;

    void Start();

private:
    void Dial(uint32_t proxyAddress);
    void Finish();

    std::string m_proxyHost;
    uint16_t m_proxyPort;
    CSocksConnector::Target m_target;
    std::chrono::milliseconds m_timeout;
    Done m_done;
    int m_lookupId = -1;
    CSocksDialer m_dialer;
    // Written by the thread before it reports; read once it is joined.
    CSocksDialer::Outcome m_outcome;
    std::thread m_thread;
};

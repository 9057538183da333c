#include "tests/support/silent_listener.h"

#include "tests/support/child_process.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zelto::test {

namespace {

constexpr int kWaitMs = 20000;

} // namespace

SilentListener::SilentListener()
{
    m_listen = ListenOnLoopback(&m_port);
}

SilentListener::~SilentListener()
{
    if (m_client >= 0)
        ::close(m_client);
    if (m_listen >= 0)
        ::close(m_listen);
}

bool SilentListener::Accept()
{
    pollfd p{m_listen, POLLIN, 0};
    if (::poll(&p, 1, kWaitMs) != 1)
        return false;
    if (m_client >= 0)
        ::close(m_client);
    m_client = ::accept(m_listen, nullptr, nullptr);
    return m_client >= 0;
}

bool SilentListener::ClientClosed()
{
    pollfd p{m_client, POLLIN, 0};
    char c;
    return m_client >= 0 && ::poll(&p, 1, kWaitMs) == 1 && ::recv(m_client, &c, 1, 0) <= 0;
}

} // namespace zelto::test

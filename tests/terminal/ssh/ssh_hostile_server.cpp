#include "tests/terminal/ssh/ssh_hostile_server.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "terminal/ssh/ssh_buffer.h"
#include "terminal/ssh/ssh_packet_layer.h"
#include "tests/support/child_process.h"
#include "tests/terminal/ssh/ssh_test_fake_server.h"

namespace zelto::ssh::test {

namespace {

constexpr const char* kIdent = "SSH-2.0-Hostile_1.0\r\n";
// No client is served longer than this.
constexpr int kServeMs = 30000;

std::string RawPacket(uint32_t length, uint8_t padlen)
{
    SshBuffer b;
    b.PutU32(length);
    b.PutByte(padlen);
    b.Append(std::string(length - 1, '\x14'));
    return std::string(b.View());
}

void SendAll(int fd, const std::string& bytes)
{
    size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        sent += static_cast<size_t>(n);
    }
}

} // namespace

HostileSshServer::HostileSshServer(Fault fault, std::string disconnectText)
    : m_fault(fault), m_disconnectText(std::move(disconnectText))
{
    m_listen = zelto::test::ListenOnLoopback(&m_port);
    if (m_listen >= 0)
        m_thread = std::thread([this] { Run(); });
}

HostileSshServer::~HostileSshServer()
{
    m_stopping = true;
    m_stop.Signal();
    if (m_thread.joinable())
        m_thread.join();
    if (m_listen >= 0)
        ::close(m_listen);
}

bool HostileSshServer::WaitReadable(int fd) const
{
    pollfd fds[2] = {{fd, POLLIN, 0}, {m_stop.Descriptor(), POLLIN, 0}};
    return ::poll(fds, 2, kServeMs) > 0 && !fds[1].revents && !m_stopping;
}

void HostileSshServer::Run()
{
    while (WaitReadable(m_listen)) {
        const int client = ::accept(m_listen, nullptr, nullptr);
        if (client < 0)
            continue;
        Serve(client);
        ::close(client);
    }
}

std::string HostileSshServer::RawOpening() const
{
    switch (m_fault) {
    case Fault::UnalignedPacket:
        return kIdent + RawPacket(13, 4);
    case Fault::BadPadding:
        return kIdent + RawPacket(12, 3);
    case Fault::EndlessGreeting: {
        std::string lines;
        for (int i = 0; i < 201; ++i)
            lines += "Welcome to the board\r\n";
        return lines;
    }
    case Fault::Disconnect: {
        CSshPacketLayer packet;
        packet.StartPacket(1);
        packet.PutInt(11);
        packet.PutString(m_disconnectText);
        packet.PutCString("");
        packet.SendPacket();
        return kIdent + std::string(packet.Output().View());
    }
    default:
        return {};
    }
}

void HostileSshServer::Serve(int client)
{
    const std::string raw = RawOpening();
    SshFakeServer::Options options;
    options.ident = std::string(kIdent, std::string(kIdent).size() - 2);
    using Cheat = SshFakeServer::Options::Fault;
    switch (m_fault) {
    case Fault::BadSignature: options.fault = Cheat::BadSignature; break;
    case Fault::BadDhValue: options.fault = Cheat::BadDhValue; break;
    case Fault::UncompressedAfterZlib:
        options.fault = Cheat::UncompressedAfterZlib;
        options.proposal.lists[KexProposal::COMP_C2S] = options.proposal.lists[KexProposal::COMP_S2C] = "zlib";
        break;
    case Fault::NoCommonCipher:
        options.proposal.lists[KexProposal::ENC_C2S] = options.proposal.lists[KexProposal::ENC_S2C] = "aes256-ctr";
        break;
    default: break;
    }
    SshFakeServer server(options);
    SendAll(client, raw.empty() ? server.Greeting() : raw);
    // Until the client gives up: the raw faults only listen.
    char buffer[16384];
    while (WaitReadable(client)) {
        const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
        if (got <= 0)
            return;
        if (!raw.empty())
            continue;
        server.Receive(std::string_view(buffer, static_cast<size_t>(got)));
        SendAll(client, server.TakeOutput());
    }
}

} // namespace zelto::ssh::test

#include "terminal/socks_connector.h"

namespace {

constexpr uint8_t kMethodLogin = 2;
constexpr uint8_t kMethodRefused = 0xFF;
constexpr uint8_t kGranted4 = 90;
constexpr size_t kMaxLoginField = 255;

void PutPort(std::string& out, uint16_t port)
{
    out += static_cast<char>(port >> 8);
    out += static_cast<char>(port & 0xFF);
}

} // namespace

CSocksConnector::CSocksConnector(Target target) : m_target(std::move(target)) {}

const char* CSocksConnector::FailureMessage(Failure failure)
{
    switch (failure) {
    case Failure::NoMethod: return "none method selected";
    case Failure::BadLogin: return "error username or password";
    case Failure::CredentialsTooLong: return "username or password too long";
    default: return "";
    }
}

CSocksConnector::Result CSocksConnector::Fail(Failure failure)
{
    m_failure = failure;
    m_step = Step::Done;
    return Result::Failed;
}

CSocksConnector::Result CSocksConnector::Start(std::string& out)
{
    if (m_target.socksType == 4) {
        out += '\x04';
        out += '\x01';
        PutPort(out, m_target.port);
        out.append(reinterpret_cast<const char*>(m_target.address.data()), 4);
        out += '\0'; // empty user id
        m_step = Step::Socks4Reply;
        return Result::NeedMore;
    }
    m_method = m_target.authType == 1 ? kMethodLogin : static_cast<uint8_t>(m_target.authType);
    if (m_method == kMethodLogin
        && (m_target.user.size() > kMaxLoginField || m_target.password.size() > kMaxLoginField))
        return Fail(Failure::CredentialsTooLong);
    out += '\x05';
    out += '\x01';
    out += static_cast<char>(m_method);
    m_step = Step::MethodReply;
    return Result::NeedMore;
}

void CSocksConnector::PutConnectRequest(std::string& out) const
{
    out += '\x05';
    out += '\x01';
    out += '\0';
    out += '\x01'; // IPv4
    out.append(reinterpret_cast<const char*>(m_target.address.data()), 4);
    PutPort(out, m_target.port);
}

size_t CSocksConnector::ConnectReplyLength() const
{
    // VER REP RSV ATYP, the bound address by its type, the port.
    if (m_in.size() < 5)
        return 0;
    size_t address = 0;
    switch (static_cast<uint8_t>(m_in[3])) {
    case 1: address = 4; break;
    case 3: address = 1 + static_cast<uint8_t>(m_in[4]); break;
    case 4: address = 16; break;
    default: return SIZE_MAX;
    }
    const size_t total = 4 + address + 2;
    return m_in.size() >= total ? total : 0;
}

CSocksConnector::Result CSocksConnector::Feed(const uint8_t* data, size_t length, std::string& out)
{
    if (m_step == Step::Done || m_step == Step::Idle)
        return m_failure == Failure::None && m_step == Step::Done ? Result::Connected : Result::Failed;
    m_in.append(reinterpret_cast<const char*>(data), length);
    return Advance(out);
}

CSocksConnector::Result CSocksConnector::Advance(std::string& out)
{
    for (;;) {
        size_t used = 0;
        switch (m_step) {
        case Step::Socks4Reply:
            if (m_in.size() < 8)
                return Result::NeedMore;
            if (m_in[0] != 0 && m_in[0] != 4)
                return Fail(Failure::BadReply);
            if (static_cast<uint8_t>(m_in[1]) != kGranted4)
                return Fail(Failure::Refused);
            used = 8;
            m_step = Step::Done;
            break;
        case Step::MethodReply: {
            if (m_in.size() < 2)
                return Result::NeedMore;
            if (m_in[0] != 5)
                return Fail(Failure::BadReply);
            const auto chosen = static_cast<uint8_t>(m_in[1]);
            if (chosen == kMethodRefused)
                return Fail(Failure::NoMethod);
            if (chosen != m_method)
                return Fail(Failure::MethodNotOffered);
            used = 2;
            if (chosen == kMethodLogin) {
                out += '\x01';
                out += static_cast<char>(m_target.user.size());
                out += m_target.user;
                out += static_cast<char>(m_target.password.size());
                out += m_target.password;
                m_step = Step::LoginReply;
            } else {
                PutConnectRequest(out);
                m_step = Step::ConnectReply;
            }
            break;
        }
        case Step::LoginReply:
            if (m_in.size() < 2)
                return Result::NeedMore;
            if (m_in[1] != 0)
                return Fail(Failure::BadLogin);
            used = 2;
            PutConnectRequest(out);
            m_step = Step::ConnectReply;
            break;
        case Step::ConnectReply: {
            if (m_in.size() >= 1 && m_in[0] != 5)
                return Fail(Failure::BadReply);
            if (m_in.size() >= 2 && m_in[1] != 0)
                return Fail(Failure::Refused);
            used = ConnectReplyLength();
            if (used == SIZE_MAX)
                return Fail(Failure::BadReply);
            if (used == 0)
                return Result::NeedMore;
            m_step = Step::Done;
            break;
        }
        case Step::Idle:
        case Step::Done:
            return Result::Failed;
        }
        m_in.erase(0, used);
        if (m_step == Step::Done) {
            m_leftover = std::move(m_in);
            m_in.clear();
            return Result::Connected;
        }
    }
}

#include "tests/terminal/term_fakes.h"

#include <algorithm>

namespace zelto::test {

FakeTermOwner::FakeTermOwner()
{
    keys[8] = "\x08";
    keys[33] = "\x1b[5~";
    keys[34] = "\x1b[6~";
    keys[35] = "\x1b[4~";
    keys[36] = "\x1b[1~";
    keys[37] = "\x1bOD";
    keys[38] = "\x1bOA";
    keys[39] = "\x1bOC";
    keys[40] = "\x1bOB";
    keys[45] = "\x1b[2~";
    keys[46] = "\x7f";
}

bool FakeTermOwner::AddLink(const LinkRegion& link)
{
    if (links.size() >= linkCapacity)
        return false;
    links.push_back(link);
    return true;
}

void FakeTermOwner::ResizeTerm(int columns, int rows)
{
    resizes.emplace_back(columns, rows);
    if (telnet)
        telnet->Screen().Resize(columns, rows);
}

long FakeLink::WriteSocket(const uint8_t* bytes, size_t count)
{
    if (fail)
        return -1;
    const size_t n = std::min(count, accept);
    socket.append(reinterpret_cast<const char*>(bytes), n);
    writes.push_back(n);
    return static_cast<long>(n);
}

size_t FakeLink::SendSsh(const uint8_t* bytes, size_t count)
{
    const size_t taken = std::min(count, sshRoom);
    sshRoom -= taken;
    ssh.append(reinterpret_cast<const char*>(bytes), taken);
    return taken;
}

void FakeLink::OnSendFailed()
{
    ++failures;
    if (onFailure)
        onFailure();
}

TermSettingsScope::TermSettingsScope()
    : m_width(g_TermSettings.m_nTermWidth)
    , m_height(g_TermSettings.m_nTermHeight)
    , m_history(g_TermSettings.m_nHistoryLineLimit)
    , m_hyperBbs(g_TermSettings.m_bHyperBbs)
    , m_dbcsEnable(g_TermSettings.m_bDbcsEnable)
    , m_dbcsFlag(g_TermSettings.m_nDbcsFlag)
    , m_soundType(g_TermSettings.m_nSoundType)
    , m_customSound(g_TermSettings.m_strCustomSound)
{
}

TermSettingsScope::~TermSettingsScope()
{
    g_TermSettings.m_nTermWidth = m_width;
    g_TermSettings.m_nTermHeight = m_height;
    g_TermSettings.m_nHistoryLineLimit = m_history;
    g_TermSettings.m_bHyperBbs = m_hyperBbs;
    g_TermSettings.m_bDbcsEnable = m_dbcsEnable;
    g_TermSettings.m_nDbcsFlag = m_dbcsFlag;
    g_TermSettings.m_nSoundType = m_soundType;
    g_TermSettings.m_strCustomSound = m_customSound;
}

TelnetRig::TelnetRig(int columns, int rows, int history, bool hyperBbs)
{
    g_TermSettings.m_nTermWidth = columns;
    g_TermSettings.m_nTermHeight = rows;
    g_TermSettings.m_nHistoryLineLimit = history;
    g_TermSettings.m_bHyperBbs = hyperBbs ? 1 : 0;
    connection = std::make_unique<CTermConnection>(link);
    telnet = std::make_unique<CTelnetProtocol>(owner);
    telnet->Attach(connection.get());
    owner.telnet = telnet.get();
}

TelnetRig::~TelnetRig()
{
    // The screens keep a pointer to the owner; drop them first.
    telnet.reset();
}

void TelnetRig::Feed(std::string_view bytes)
{
    telnet->ParseIncoming(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

std::string TelnetRig::TakeSent()
{
    std::string sent;
    sent.swap(link.socket);
    return sent;
}

std::string Bytes(std::initializer_list<int> bytes)
{
    std::string out;
    for (int b : bytes)
        out.push_back(static_cast<char>(b));
    return out;
}

} // namespace zelto::test

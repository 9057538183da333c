#include "tests/terminal/ssh/ssh_test_fake_server.h"

#include <openssl/bn.h>

#include "terminal/ssh/cipher_state.h"
#include "terminal/ssh/ssh_lib_context.h"
#include "tests/terminal/ssh/ssh_test_util.h"

namespace zelto::ssh::test {

KexProposal SshFakeServer::DefaultProposal()
{
    KexProposal p = KexProposal::Client();
    p.lists[KexProposal::COMP_C2S] = p.lists[KexProposal::COMP_S2C] = "none";
    return p;
}

SshFakeServer::SshFakeServer(Options options) : m_options(std::move(options))
{
    m_hostKey = DsaPublicBlob(TestDsaKey());
}

std::string SshFakeServer::TakeOutput()
{
    std::string out(m_packet.Output().View());
    m_packet.Output().Clear();
    return out;
}

void SshFakeServer::Send(uint8_t type, const std::function<void(CSshPacketLayer&)>& build)
{
    m_packet.StartPacket(type);
    build(m_packet);
    if (type == 20)
        m_serverKexInit.assign(m_packet.OutgoingPayload());
    m_packet.SendPacket();
}

void SshFakeServer::SendKexInit()
{
    Send(20, [&](CSshPacketLayer& p) {
        uint8_t cookie[16];
        SshRandomBytes(cookie, sizeof cookie);
        p.PutRaw(cookie, sizeof cookie);
        for (const auto& list : m_options.proposal.lists)
            p.PutString(list);
        p.PutByte(0);
        p.PutInt(0);
    });
    m_kexInitSent = true;
}

void SshFakeServer::StartRekey()
{
    ++rekeys;
    SendKexInit();
}

void SshFakeServer::SendChannelData(std::string_view data, bool extended)
{
    Send(extended ? 95 : 94, [&](CSshPacketLayer& p) {
        p.PutInt(clientChannel);
        if (extended)
            p.PutInt(1);
        p.PutString(data);
    });
}

void SshFakeServer::Receive(std::string_view bytes)
{
    if (!m_identSeen) {
        m_identBuffer.append(bytes);
        size_t lf = m_identBuffer.find('\n');
        if (lf == std::string::npos)
            return;
        m_clientIdent = m_identBuffer.substr(0, lf);
        bytes = std::string_view(m_identBuffer).substr(lf + 1);
        m_identSeen = true;
        SendKexInit();
    }
    m_packet.AppendInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    while (!Failed()) {
        int type = m_packet.PollPacket();
        if (type == CSshPacketLayer::kPollNeedMore)
            break;
        if (type == CSshPacketLayer::kPollError) {
            if (m_packet.PeerDisconnected())
                disconnectText = m_packet.Error();
            else
                m_failure = m_packet.Error();
            break;
        }
        if (type > 0) {
            types.push_back(static_cast<uint8_t>(type));
            Handle(static_cast<uint8_t>(type));
        }
    }
}

void SshFakeServer::Handle(uint8_t type)
{
    CSshPacketLayer& p = m_packet;
    switch (type) {
    case 3: {
        uint32_t seq = 0;
        p.GetInt(seq);
        unimplemented.push_back(seq);
        return;
    }
    case 20:
        m_clientKexInit.assign(p.CurrentPacket());
        if (!m_kexInitSent)
            SendKexInit();
        return;
    case 30: {
        BIGNUM* e = BN_new();
        p.GetBignum2(e);
        DhGroup dh;
        dh.GenerateKey();
        BIGNUM* k = dh.SharedSecret(e);
        ExchangeHash h = kex_hash_exchange(m_clientIdent, m_options.ident, m_clientKexInit, m_serverKexInit,
                                           m_hostKey, e, dh.PublicValue(), k);
        if (!m_haveSessionId) {
            m_sessionId = h;
            m_haveSessionId = true;
        }
        std::string signature = DsaSign(TestDsaKey(), std::string_view(reinterpret_cast<const char*>(h.data()), 20));
        using Fault = Options::Fault;
        if (m_options.fault == Fault::BadSignature)
            signature[signature.size() / 2] ^= 0x40;
        BIGNUM* one = BN_new();
        BN_one(one);
        Send(31, [&](CSshPacketLayer& q) {
            q.PutString(m_hostKey);
            q.PutBignum2(m_options.fault == Fault::BadDhValue ? one : dh.PublicValue());
            SshBuffer wrapped;
            wrapped.PutCString("ssh-dss");
            wrapped.PutString(signature);
            q.PutString(wrapped.View());
        });
        BN_free(one);
        KexProposal client = KexProposal::Client();
        KexResult result;
        std::string error;
        if (!ChooseAlgorithms(client, m_options.proposal, result, error)) {
            m_failure = error;
            return;
        }
        auto keys = kex_derive_all(result.needed, h, k, m_sessionId);
        // The client's receive direction is this server's send direction.
        for (int d = 0; d < 2; ++d) {
            bool clientSend = d == KexResult::SEND;
            CSshPacketLayer::NewKeys nk;
            nk.cipher = result.enc[d].cipher;
            nk.iv.assign(keys[clientSend ? 0 : 1].begin(), keys[clientSend ? 0 : 1].begin() + result.enc[d].ivLength);
            nk.key.assign(keys[clientSend ? 2 : 3].begin(),
                          keys[clientSend ? 2 : 3].begin() + result.enc[d].keyLength);
            nk.macDigest = result.mac[d].digest;
            nk.macKey.assign(keys[clientSend ? 4 : 5].begin(),
                             keys[clientSend ? 4 : 5].begin() + result.mac[d].keyLength);
            // The cheat agrees on zlib and then sends plain packets.
            nk.zlib = result.comp[d].type == 1 && !(m_options.fault == Fault::UncompressedAfterZlib && !clientSend);
            p.SetNewKeys(clientSend ? CSshPacketLayer::RECEIVE : CSshPacketLayer::SEND, std::move(nk));
        }
        BN_free(e);
        BN_clear_free(k);
        Send(21, [](CSshPacketLayer&) {});
        return;
    }
    case 21:
        ++newKeys;
        m_kexInitSent = false;
        return;
    case 5:
        Send(6, [](CSshPacketLayer& q) { q.PutCString("ssh-userauth"); });
        return;
    case 50: {
        std::string service, method;
        uint8_t change = 0;
        p.GetString(user);
        p.GetString(service);
        p.GetString(method);
        p.GetByte(change);
        p.GetString(password);
        if (!m_options.banner.empty())
            Send(53, [&](CSshPacketLayer& q) {
                q.PutString(m_options.banner);
                q.PutCString("");
            });
        if (password == m_options.password)
            Send(52, [](CSshPacketLayer&) {});
        else
            Send(51, [](CSshPacketLayer& q) {
                q.PutCString("password");
                q.PutByte(0);
            });
        return;
    }
    case 90: {
        p.GetString(channelType);
        p.GetInt(clientChannel);
        p.GetInt(channelWindow);
        p.GetInt(channelMaxPacket);
        Send(91, [&](CSshPacketLayer& q) {
            q.PutInt(clientChannel);
            q.PutInt(kServerChannel);
            q.PutInt(m_options.window);
            q.PutInt(m_options.maxPacket);
        });
        return;
    }
    case 98: {
        ChannelRequest request;
        p.GetInt(request.recipient);
        p.GetString(request.name);
        p.GetByte(request.wantReply);
        request.rest.resize(p.RemainingPayload());
        p.GetRaw(request.rest.data(), request.rest.size());
        bool wantReply = request.wantReply != 0;
        requests.push_back(std::move(request));
        if (wantReply)
            Send(99, [&](CSshPacketLayer& q) { q.PutInt(clientChannel); });
        return;
    }
    case 93: {
        uint32_t channel = 0, bytes = 0;
        p.GetInt(channel);
        p.GetInt(bytes);
        windowAdjusts.push_back(bytes);
        return;
    }
    case 94: {
        uint32_t channel = 0;
        std::string data;
        p.GetInt(channel);
        p.GetString(data);
        dataPacketSizes.push_back(static_cast<uint32_t>(data.size()));
        channelData += data;
        return;
    }
    default:
        return;
    }
}

} // namespace zelto::ssh::test

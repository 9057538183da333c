#include "terminal/ssh/kex_proposal.h"

#include "terminal/ssh/ssh_buffer.h"

namespace zelto::ssh {

KexProposal KexProposal::Client()
{
    KexProposal p;
    p.lists[KEX] = "diffie-hellman-group1-sha1";
    p.lists[HOST_KEY] = "ssh-dss";
    p.lists[ENC_C2S] = p.lists[ENC_S2C] = "3des-cbc,blowfish-cbc,arcfour,cast128-cbc";
    p.lists[MAC_C2S] = p.lists[MAC_S2C] = "hmac-sha1,hmac-md5,hmac-ripemd160@openssh.com";
    p.lists[COMP_C2S] = p.lists[COMP_S2C] = "zlib,none";
    return p;
}

bool ParseKexInit(SshBuffer& payload, KexProposal& proposal, std::array<unsigned char, 16>& cookie)
{
    if (!payload.Read(cookie.data(), cookie.size()))
        return false;
    for (auto& list : proposal.lists) {
        if (!payload.GetString(list))
            return false;
    }
    uint8_t follows = 0;
    uint32_t reserved = 0;
    return payload.GetByte(follows) && payload.GetU32(reserved);
}

} // namespace zelto::ssh

#pragma once
#include <array>
#include <string>

namespace zelto::ssh {

class SshBuffer;

// The ten name-lists of a KEXINIT message, in message order.
struct KexProposal {
    enum Index {
        KEX = 0,
        HOST_KEY = 1,
        ENC_C2S = 2,
        ENC_S2C = 3,
        MAC_C2S = 4,
        MAC_S2C = 5,
        COMP_C2S = 6,
        COMP_S2C = 7,
        LANG_C2S = 8,
        LANG_S2C = 9,
        COUNT = 10,
    };
    std::array<std::string, COUNT> lists;

    // The client's fixed lists.
    static KexProposal Client();
};

// Reads a KEXINIT payload after its type byte: cookie, the ten lists, the
// guess flag and the reserved word. False for a short or malformed payload.
bool ParseKexInit(SshBuffer& payload, KexProposal& proposal, std::array<unsigned char, 16>& cookie);

} // namespace zelto::ssh

// A KEXINIT payload from the server, parsed and matched against the client's lists.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "terminal/ssh/kex_proposal.h"
#include "terminal/ssh/ssh_buffer.h"
#include "terminal/ssh/ssh_kex.h"

using namespace zelto::ssh;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SshBuffer payload;
    payload.Append(data, size);
    KexProposal server;
    std::array<unsigned char, 16> cookie{};
    if (!ParseKexInit(payload, server, cookie))
        return 0;
    KexResult result;
    std::string error;
    ChooseAlgorithms(KexProposal::Client(), server, result, error);
    return 0;
}

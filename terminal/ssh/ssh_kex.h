#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <openssl/types.h>

#include "terminal/ssh/kex_proposal.h"
#include "terminal/ssh/kex_result.h"

namespace zelto::ssh {

class SshBuffer;

using ExchangeHash = std::array<uint8_t, 20>;

// The first client name that the server also lists; every server name counts.
std::optional<std::string> kex_pick_name(std::string_view client, std::string_view server);
bool kex_pick_cipher(KexResult::Encryption& enc, std::string_view client, std::string_view server);
bool kex_pick_mac(KexResult::Mac& mac, std::string_view client, std::string_view server);
bool kex_pick_compression(KexResult::Compression& comp, std::string_view client, std::string_view server);

// Fills the result from the client's and the server's lists; on failure the
// error names what had no common choice.
bool ChooseAlgorithms(const KexProposal& client, const KexProposal& server, KexResult& result, std::string& error);

// SHA-1 of the exchange (V_C, V_S, I_C, I_S, K_S, e, f, K).
ExchangeHash kex_hash_exchange(std::string_view clientVersion, std::string_view serverVersion,
                               std::string_view clientKexInit, std::string_view serverKexInit,
                               std::string_view hostKeyBlob, const BIGNUM* e, const BIGNUM* f, const BIGNUM* k);

// One derived value: SHA-1 chain over K, H, the letter and the session id,
// rounded up to whole digests.
std::vector<uint8_t> kex_key_derive(char letter, size_t need, const ExchangeHash& hash, const BIGNUM* k,
                                    const ExchangeHash& sessionId);

// The six values 'A' to 'F' in order.
std::array<std::vector<uint8_t>, 6> kex_derive_all(size_t need, const ExchangeHash& hash, const BIGNUM* k,
                                                   const ExchangeHash& sessionId);

// KEXDH_REPLY after its type byte: string K_S, mpint f, string signature and
// nothing more.
bool ParseKexDhReply(SshBuffer& payload, std::string& hostKeyBlob, BIGNUM* f, std::string& signature);

// SHA-1 and SHA-256 from the SSH library context.
ExchangeHash Sha1(const void* data, size_t length);
std::array<uint8_t, 32> Sha256(const void* data, size_t length);
std::array<uint8_t, 16> Md5(const void* data, size_t length);

} // namespace zelto::ssh

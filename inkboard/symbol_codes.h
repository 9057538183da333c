#pragma once
// The Big5 codes the symbol and kana buttons type, by command id.
#include <array>
#include <cstdint>

struct SymbolCode {
    int id;
    // Two bytes, or four for a bracket pair (the caret then goes between them).
    const char* bytes;
};

inline constexpr SymbolCode kSymbolCodes[] = {
    {32803, "\xa1\x41"}, {32804, "\xa1\x43"}, {32805, "\xa1\x42"}, {32806, "\xa1\x46"},
    {32807, "\xa1\x47"}, {32808, "\xa1\x49"}, {32809, "\xa1\x48"}, {32810, "\xa1\x75\xa1\x76"},
    {32811, "\xa1\x79\xa1\x7a"}, {32812, "\xa1\x69\xa1\x6a"}, {32813, "\xa1\xb3"}, {32819, "\xa1\xb4"},
    {32814, "\xa1\xbc"}, {32820, "\xa1\xbd"}, {32817, "\xa1\xb8"}, {32818, "\xa1\xb9"},
    {32824, "\xa1\xf3"}, {32825, "\xa1\xb7"}, {32826, "\xa1\xb0"}, {32823, "\xc6\xe6"},
    {32827, "\xa1\xd1"}, {32828, "\xa1\xd2"},
};

inline constexpr int kFirstKanaId = 32831;

// Katakana from メ down to ア, then hiragana from ん down to や.
inline constexpr std::array<uint16_t, 46> kKanaCodes = {
    0xC779, 0xC77A, 0xC776, 0xC773, 0xC774, 0xC772, 0xC771, 0xC770, 0xC76F, 0xC76D, 0xC76B, 0xC769,
    0xC768, 0xC767, 0xC766, 0xC765, 0xC762, 0xC75F, 0xC75C, 0xC759, 0xC756, 0xC755, 0xC754, 0xC753,
    0xC752, 0xC751, 0xC74F, 0xC74D, 0xC74B, 0xC748, 0xC746, 0xC744, 0xC742, 0xC740, 0xC6FD, 0xC6FB,
    0xC6F9, 0xC6F7, 0xC6F5, 0xC6F3, 0xC6F1, 0xC6F0, 0xC6EE, 0xC6EC, 0xC6EA, 0xC6E8,
};

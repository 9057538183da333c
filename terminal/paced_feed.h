#pragma once
// Bytes that wait until the link drains. A large paste is moved in whole and
// handed on in pieces as the link takes them, so it is held once, not once
// here and again in a queue.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class CPacedFeed {
public:
    void Append(const uint8_t* bytes, size_t count);
    void Append(std::string&& bytes);
    bool Empty() const { return Length() == 0; }
    size_t Length() const { return m_text.size() - m_offset; }
    // The next bytes to hand on, at most max of them.
    std::string_view Front(size_t max) const;
    // The first count bytes were handed on (at most all of them).
    void Consume(size_t count);
    // Bytes handed on so far: it grows while the link drains.
    uint64_t HandedOn() const { return m_handedOn; }

private:
    void Compact();

    std::string m_text;
    size_t m_offset = 0;
    uint64_t m_handedOn = 0;
};

#include "terminal/paced_feed.h"

#include <algorithm>
#include <utility>

void CPacedFeed::Append(const uint8_t* bytes, size_t count)
{
    Compact();
    m_text.append(reinterpret_cast<const char*>(bytes), count);
}

void CPacedFeed::Append(std::string&& bytes)
{
    if (Empty()) {
        m_text = std::move(bytes);
        m_offset = 0;
        return;
    }
    Compact();
    m_text += bytes;
}

std::string_view CPacedFeed::Front(size_t max) const
{
    return std::string_view(m_text).substr(m_offset, max);
}

void CPacedFeed::Consume(size_t count)
{
    count = std::min(count, Length());
    m_offset += count;
    m_handedOn += count;
    if (m_offset == m_text.size()) {
        // Gives a finished paste's memory back at once.
        std::string().swap(m_text);
        m_offset = 0;
    }
}

void CPacedFeed::Compact()
{
    if (m_offset > m_text.size() / 2) {
        m_text.erase(0, m_offset);
        m_offset = 0;
    }
}

#include "terminal/byte_queue.h"

#include <algorithm>
#include <cstring>

CByteQueue::CByteQueue()
    : m_storage(new uint8_t[kInitialCapacity])
{
}

void CByteQueue::Append(const uint8_t* bytes, size_t count)
{
    if (count == 0)
        return;
    // Grows when the bytes would reach the end, so the write position always
    // stays inside the storage.
    if (m_write + count >= m_capacity) {
        const size_t capacity = count + 2 * m_capacity;
        std::unique_ptr<uint8_t[]> storage(new uint8_t[capacity]);
        const size_t unread = GetLength();
        std::memcpy(storage.get(), m_storage.get() + m_read, unread);
        m_storage = std::move(storage);
        m_capacity = capacity;
        m_read = 0;
        m_write = unread;
    }
    std::memcpy(m_storage.get() + m_write, bytes, count);
    m_write += count;
}

void CByteQueue::Consume(size_t count)
{
    m_read += std::min(count, GetLength());
    if (m_read == m_write)
        m_read = m_write = 0;
}

#pragma once
// The send queue of a connection: bytes wait here until the link takes them.
#include <cstddef>
#include <cstdint>
#include <memory>

class CByteQueue {
public:
    static constexpr size_t kInitialCapacity = 1024;

    CByteQueue();
    CByteQueue(const CByteQueue&) = delete;
    CByteQueue& operator=(const CByteQueue&) = delete;

    void Append(const uint8_t* bytes, size_t count);
    // Unread bytes start here.
    const uint8_t* Data() const { return m_storage.get() + m_read; }
    size_t GetLength() const { return m_write - m_read; }
    // Drops count unread bytes (at most all of them).
    void Consume(size_t count);
    size_t Capacity() const { return m_capacity; }

private:
    std::unique_ptr<uint8_t[]> m_storage;
    size_t m_read = 0;
    size_t m_write = 0;
    size_t m_capacity = kInitialCapacity;
};

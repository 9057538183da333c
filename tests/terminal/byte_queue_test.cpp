#include "terminal/byte_queue.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Unread(const CByteQueue& queue)
{
    return std::string(reinterpret_cast<const char*>(queue.Data()), queue.GetLength());
}

void Append(CByteQueue& queue, const std::string& bytes)
{
    queue.Append(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

TEST(ByteQueue, GrowsWhenTheBytesWouldReachTheEnd)
{
    struct Case {
        size_t first;
        size_t second;
        size_t capacity;
    };
    const Case cases[] = {
        {1023, 0, 1024},
        {1024, 0, 3072},
        {1000, 23, 1024},
        {1000, 24, 2072},
        {5000, 0, 7048},
    };
    for (const Case& c : cases) {
        CByteQueue queue;
        Append(queue, std::string(c.first, 'a'));
        Append(queue, std::string(c.second, 'b'));
        EXPECT_EQ(queue.Capacity(), c.capacity) << c.first << "+" << c.second;
        EXPECT_EQ(Unread(queue), std::string(c.first, 'a') + std::string(c.second, 'b'));
    }
}

TEST(ByteQueue, GrowthKeepsOnlyUnreadBytesInOrder)
{
    CByteQueue queue;
    Append(queue, "0123456789");
    queue.Consume(4);
    Append(queue, std::string(1020, 'x'));
    EXPECT_EQ(queue.Capacity(), 1020u + 2048u);
    EXPECT_EQ(Unread(queue), "456789" + std::string(1020, 'x'));
}

TEST(ByteQueue, ConsumeToTheEndRewinds)
{
    CByteQueue queue;
    Append(queue, "abcdef");
    queue.Consume(2);
    EXPECT_EQ(Unread(queue), "cdef");
    queue.Consume(4);
    EXPECT_EQ(queue.GetLength(), 0u);
    // Rewound: a full capacity less one fits again without growing.
    Append(queue, std::string(1023, 'z'));
    EXPECT_EQ(queue.Capacity(), 1024u);
}

TEST(ByteQueue, ConsumingMoreThanQueuedEmptiesIt)
{
    CByteQueue queue;
    Append(queue, "abc");
    queue.Consume(10);
    EXPECT_EQ(queue.GetLength(), 0u);
    Append(queue, "d");
    EXPECT_EQ(Unread(queue), "d");
}

} // namespace

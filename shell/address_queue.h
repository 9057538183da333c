#pragma once
// The ring of addresses waiting to be opened by the main frame, shared by every
// running copy of the program: a second start hands its command line over
// through it, and code inside the program queues addresses here and posts
// WM_ZE_OPEN_QUEUED instead of opening them directly.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace platform {
class SharedSection;
}

inline constexpr uint32_t WM_ZE_OPEN_QUEUED = 11023;

inline constexpr int kAddressQueueSlots = 50;
inline constexpr size_t kAddressSlotSize = 260;

// The shared section's bytes: write index, read index, then the slots, each a
// NUL-terminated address. Empty when the indexes are equal; full when the
// write index is one behind the read index, so at most 49 addresses wait.
struct AddressQueueRing {
    int32_t writeIndex;
    int32_t readIndex;
    char addresses[kAddressQueueSlots][kAddressSlotSize];
};
static_assert(sizeof(AddressQueueRing) == 13008);

// The program's shared section that holds the ring.
inline constexpr const char* kAddressQueueSection = "Shared";

class CAddressQueue {
public:
    using Sleeper = std::function<void(std::chrono::milliseconds)>;
    // How long a producer waits for room, and how often it looks.
    static constexpr std::chrono::milliseconds kFullWait{3000};
    static constexpr int kLooks = 3;

    // The section is opened at first use. Without a sleeper, waits are real.
    explicit CAddressQueue(std::string sectionName = kAddressQueueSection, Sleeper sleeper = {});
    ~CAddressQueue();
    CAddressQueue(const CAddressQueue&) = delete;
    CAddressQueue& operator=(const CAddressQueue&) = delete;

    // The thread that drains the queue (the frame's UI thread). A push from it
    // never waits: when the ring is full, its entries move to a list of this
    // process that pops take first, so order is kept and nothing is lost.
    void SetConsumerThread(std::thread::id consumer);

    // Queues address. A producer on another thread that finds the ring full
    // waits kFullWait and looks again, and gives the address up after the
    // last wait. False when it was given up, is too long for a slot (259
    // bytes at most), or the shared ring (or its lock, within its bound)
    // cannot be had and this process has no consumer to keep it for.
    bool Push(std::string_view address);
    // The oldest waiting address, copied under the lock; nothing when empty
    // or when another copy kept the lock past its bound.
    std::optional<std::string> Pop();
    // Makes the calling thread the consumer and passes every waiting address,
    // with a Favorites shortcut replaced by its target, to open.
    void Drain(const std::function<void(const std::string&)>& open);

private:
    bool EnsureOpen();
    AddressQueueRing& Ring() const;

    std::string m_sectionName;
    Sleeper m_sleeper;
    std::mutex m_mutex;  // before the section's lock, whenever both are taken
    std::unique_ptr<platform::SharedSection> m_section;
    std::deque<std::string> m_local;
    std::thread::id m_consumer;
};

// The address a drained entry opens: blanks trimmed, and a "file://" path of a
// ".url" shortcut (any letter case) replaced by the shortcut's URL.
std::string ResolveQueuedAddress(std::string_view entry);

extern CAddressQueue g_AddressQueue;

bool PushAddressRequest(std::string_view address);
std::optional<std::string> PopAddressRequest();
// The frame's handler of WM_ZE_OPEN_QUEUED: open is its OpenAddress with the
// new-tab flag set and the message's wParam as the go flag.
void DrainAddressQueue(const std::function<void(const std::string&)>& open);

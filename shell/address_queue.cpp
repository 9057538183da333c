#include "shell/address_queue.h"

#include "platform/shared_section.h"
#include "shell/favorites_folder.h"
#include "shell/shell_helpers.h"

#include <cstring>

CAddressQueue g_AddressQueue;

namespace {

bool IsFull(const AddressQueueRing& ring)
{
    return ring.writeIndex + 1 == ring.readIndex ||
           (ring.writeIndex == kAddressQueueSlots - 1 && ring.readIndex == 0);
}

int Next(int index)
{
    return index + 1 == kAddressQueueSlots ? 0 : index + 1;
}

bool IsValidIndex(int32_t index)
{
    return index >= 0 && index < kAddressQueueSlots;
}

// Another copy of the program may have left anything in the shared bytes; an
// index out of range would reach outside the ring, so such a ring starts over.
void Repair(AddressQueueRing& ring)
{
    if (!IsValidIndex(ring.writeIndex) || !IsValidIndex(ring.readIndex)) {
        ring.writeIndex = 0;
        ring.readIndex = 0;
    }
}

void Write(AddressQueueRing& ring, std::string_view address)
{
    char* slot = ring.addresses[ring.writeIndex];
    std::memcpy(slot, address.data(), address.size());
    slot[address.size()] = '\0';
    ring.writeIndex = Next(ring.writeIndex);
}

std::optional<std::string> Take(AddressQueueRing& ring)
{
    if (ring.writeIndex == ring.readIndex)
        return std::nullopt;
    const char* slot = ring.addresses[ring.readIndex];
    std::string address(slot, ::strnlen(slot, kAddressSlotSize - 1));
    ring.readIndex = Next(ring.readIndex);
    return address;
}

} // namespace

CAddressQueue::CAddressQueue(std::string sectionName, Sleeper sleeper)
    : m_sectionName(std::move(sectionName)), m_sleeper(std::move(sleeper))
{
    if (!m_sleeper)
        m_sleeper = [](std::chrono::milliseconds wait) { std::this_thread::sleep_for(wait); };
}

CAddressQueue::~CAddressQueue() = default;

bool CAddressQueue::EnsureOpen()
{
    if (!m_section)
        m_section = platform::SharedSection::Open(m_sectionName, sizeof(AddressQueueRing));
    return m_section != nullptr;
}

AddressQueueRing& CAddressQueue::Ring() const
{
    return *static_cast<AddressQueueRing*>(m_section->Data());
}

void CAddressQueue::SetConsumerThread(std::thread::id consumer)
{
    std::lock_guard guard(m_mutex);
    m_consumer = consumer;
}

bool CAddressQueue::Push(std::string_view address)
{
    if (address.size() >= kAddressSlotSize)
        return false;
    for (int look = 0; look < kLooks; ++look) {
        {
            std::lock_guard guard(m_mutex);
            // Without the shared ring, a process with a frame still keeps its
            // own addresses; any other process has nowhere to put them.
            if (!EnsureOpen()) {
                if (m_consumer == std::thread::id())
                    return false;
                m_local.emplace_back(address);
                return true;
            }
            std::unique_lock sectionGuard(*m_section, std::try_to_lock);
            if (!sectionGuard.owns_lock()) {
                // Another copy holds the ring past the bound (stopped, say).
                if (m_consumer != std::this_thread::get_id())
                    return false;
                m_local.emplace_back(address);
                return true;
            }
            AddressQueueRing& ring = Ring();
            Repair(ring);
            if (!IsFull(ring)) {
                Write(ring, address);
                return true;
            }
            // The consumer waiting for itself would only freeze its window.
            if (std::this_thread::get_id() == m_consumer) {
                while (auto older = Take(ring))
                    m_local.push_back(std::move(*older));
                Write(ring, address);
                return true;
            }
        }
        m_sleeper(kFullWait);
    }
    return false;
}

std::optional<std::string> CAddressQueue::Pop()
{
    std::lock_guard guard(m_mutex);
    if (!m_local.empty()) {
        std::string address = std::move(m_local.front());
        m_local.pop_front();
        return address;
    }
    if (!EnsureOpen())
        return std::nullopt;
    std::unique_lock sectionGuard(*m_section, std::try_to_lock);
    if (!sectionGuard.owns_lock())
        return std::nullopt;
    AddressQueueRing& ring = Ring();
    Repair(ring);
    return Take(ring);
}

void CAddressQueue::Drain(const std::function<void(const std::string&)>& open)
{
    SetConsumerThread(std::this_thread::get_id());
    while (auto entry = Pop())
        open(ResolveQueuedAddress(*entry));
}

std::string ResolveQueuedAddress(std::string_view entry)
{
    std::string address = TrimBlanks(entry);
    constexpr std::string_view kFile = "file://";
    constexpr std::string_view kShortcut = ".url";
    if (StrNCmpNoCase(address, kFile, kFile.size()) != 0)
        return address;
    std::string_view path = std::string_view(address).substr(kFile.size());
    // "." is never part of a double-byte character, so neither is what
    // follows it here, and a byte-wise suffix test is safe.
    if (path.size() < kShortcut.size() ||
        StrNCmpNoCase(path.substr(path.size() - kShortcut.size()), kShortcut, kShortcut.size()) != 0)
        return address;
    return TrimBlanks(ReadShortcutUrl(std::string(path)));
}

bool PushAddressRequest(std::string_view address)
{
    return g_AddressQueue.Push(address);
}

std::optional<std::string> PopAddressRequest()
{
    return g_AddressQueue.Pop();
}

void DrainAddressQueue(const std::function<void(const std::string&)>& open)
{
    g_AddressQueue.Drain(open);
}

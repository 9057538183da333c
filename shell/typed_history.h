#pragma once
// The typed-address history: every address the user opened, with how often
// and when it was last used, sorted for prefix searches by the address bar.
// Kept in "Zelto.ini" [Zelto] "History" as records
// "scheme[www.]address#time#count;". Addresses are CP950 bytes.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Profile;
}

// Lower-cases the host part of an address (what comes before the first "/"
// after "://" or ":/", else before the first "/"), whole characters only.
void NormalizeAddress(std::string& address);
// Leading bytes that agree once both texts are lower-cased.
size_t CommonPrefixLength(std::string_view a, std::string_view b);

class CTypedHistory {
public:
    static constexpr int kMaxEntries = 1024;
    // Removed at once when the history is full, the least recently used.
    static constexpr int kEvictCount = 102;
    // Fill kinds.
    static constexpr int kCompletion = 0;
    static constexpr int kBbs = 1;
    static constexpr int kWeb = 2;

    // Seconds since 1970; tests give their own clock.
    using Clock = std::function<uint32_t()>;

    CTypedHistory();
    virtual ~CTypedHistory();
    void SetClock(Clock clock) { m_clock = std::move(clock); }

    // Joins the older machine-wide entries (then deletes their key) and the
    // stored value.
    void Load(const platform::Profile& profile, const std::string& iniPath);
    // Writes the value back; a value that could not be read is left alone.
    bool Save(platform::Profile& profile, const std::string& iniPath) const;
    // The stored form, parsed and built.
    void LoadValue(std::string_view value);
    std::string Value() const;

    void Add(const std::string& address);
    void SetPrefix(const std::string& typed);
    // Full addresses: kind 0 the completion of the prepared prefix, 1 BBS
    // addresses, 2 web addresses; byTime orders 1 and 2 by last use instead
    // of by count.
    std::vector<std::string> Fill(int kind, bool byTime) const;
    // Removes the entry of exactly this full address.
    void Remove(const std::string& address);
    // Forgets everything, at once in the stored value too.
    void Clear(platform::Profile& profile, const std::string& iniPath);

    int Count() const { return int(m_astrAddress.size()); }
    std::string FullAddress(int index) const;
    uint32_t Time(int index) const { return m_adwTime[size_t(index)]; }
    uint32_t Uses(int index) const { return m_adwCount[size_t(index)]; }
    // The index of the entry of this full address, -1 for none.
    int Find(const std::string& address) const;
    int Match() const { return m_nMatch; }

private:
    struct Key {
        std::string text;
        int scheme = -1;
        bool www = false;
    };
    // Splits a full address into scheme, www flag and the rest; false when
    // it has none of the schemes.
    static bool SplitAddress(std::string_view address, Key& key);
    static int CompareEntry(std::string_view a, int schemeA, bool wwwA, std::string_view b, int schemeB, bool wwwB);
    void InsertLoaded(Key key, uint32_t time, uint32_t count);
    // The first entry not below text (and, among equal texts, scheme).
    int LowerBound(std::string_view text, int scheme) const;
    int InsertPosition(const Key& key) const;
    void InsertAt(int index, const Key& key, uint32_t time, uint32_t count);
    void EraseAt(int index);
    void RecomputeCommon(int index);
    void RebuildOrders();
    void EvictLeastRecent();

    std::vector<uint32_t> m_adwTime;
    std::vector<uint32_t> m_adwCount;
    std::vector<std::string> m_astrAddress;
    std::vector<int> m_anScheme;
    std::vector<int> m_anCommon;
    std::vector<uint8_t> m_abWww;
    int m_nMatch = -1;
    std::string m_strPrefix;
    int m_nTypedScheme = -1;
    uint8_t m_bTypedWww = 0;
    std::vector<int> m_anByTime;
    std::vector<int> m_anByCount;
    Clock m_clock;
    // The stored value could not be read: it is never overwritten.
    bool m_bUnreadable = false;
};

#include "shell/typed_history.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <numeric>

#include "platform/big5.h"
#include "platform/ini_file.h"
#include "platform/profile.h"
#include "platform/registry.h"
#include "shell/shell_helpers.h"

namespace {

constexpr std::string_view kSchemes[] = {"bbs://", "ssh://", "http://", "https://", "file:///"};
constexpr int kSchemeFile = 4;
constexpr char kIniSection[] = "Zelto";
constexpr char kIniKey[] = "History";
constexpr char kLegacyKey[] = "Software\\Zelto\\history";

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && platform::Big5CompareNoCase(text.substr(0, prefix.size()), prefix) == 0;
}

// The scheme number text begins with and its length; -1 for none.
int FindScheme(std::string_view text, size_t* length)
{
    for (int i = 0; i < int(std::size(kSchemes)); ++i) {
        if (StartsWithNoCase(text, kSchemes[i])) {
            *length = kSchemes[i].size();
            return i;
        }
    }
    return -1;
}

bool StripWww(std::string& text)
{
    if (!StartsWithNoCase(text, "www."))
        return false;
    text.erase(0, 4);
    return true;
}

bool IsDigits(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "%ld" of the stored text: the leading digits, kept within 32 bits.
uint32_t ReadNumber(std::string_view digits, uint32_t empty)
{
    if (digits.empty())
        return empty;
    uint64_t value = 0;
    for (char c : digits)
        value = std::min<uint64_t>(value * 10 + uint64_t(c - '0'), UINT32_MAX);
    return uint32_t(value);
}

// Whether a record ends with its two numbers "#time#count".
bool EndsWithNumbers(std::string_view record, size_t* addressEnd, uint32_t* time, uint32_t* count)
{
    const size_t second = record.rfind('#');
    if (second == std::string_view::npos || second == 0)
        return false;
    const size_t first = record.rfind('#', second - 1);
    if (first == std::string_view::npos)
        return false;
    const std::string_view timeText = record.substr(first + 1, second - first - 1);
    const std::string_view countText = record.substr(second + 1);
    if (!IsDigits(timeText) || !IsDigits(countText))
        return false;
    *addressEnd = first;
    *time = ReadNumber(timeText, 0);
    *count = ReadNumber(countText, 1);
    return true;
}

} // namespace

void NormalizeAddress(std::string& address)
{
    size_t start = 0;
    if (const size_t pos = address.find("://"); pos != std::string::npos)
        start = pos + 3;
    else if (const size_t pos2 = address.find(":/"); pos2 != std::string::npos)
        start = pos2 + 2;
    const size_t slash = platform::Big5FindChar(address, '/', start);
    const size_t end = slash == std::string::npos ? address.size() : slash;
    address.replace(0, end, platform::Big5ToLower(std::string_view(address).substr(0, end)));
}

size_t CommonPrefixLength(std::string_view a, std::string_view b)
{
    const std::string la = platform::Big5ToLower(a);
    const std::string lb = platform::Big5ToLower(b);
    const size_t limit = std::min(la.size(), lb.size());
    size_t n = 0;
    while (n < limit && la[n] == lb[n])
        ++n;
    return n;
}

CTypedHistory::CTypedHistory() : m_clock([] { return uint32_t(std::time(nullptr)); }) {}

CTypedHistory::~CTypedHistory() = default;

int CTypedHistory::CompareEntry(std::string_view a, int schemeA, bool wwwA, std::string_view b, int schemeB,
                                bool wwwB)
{
    if (const int c = platform::Big5CompareNoCase(a, b); c != 0)
        return c;
    if (schemeA != schemeB)
        return schemeA < schemeB ? -1 : 1;
    if (const int c = a.compare(b); c != 0)
        return c;
    return int(wwwA) - int(wwwB);
}

std::string CTypedHistory::FullAddress(int index) const
{
    const size_t i = size_t(index);
    std::string full(kSchemes[m_anScheme[i]]);
    if (m_abWww[i])
        full += "www.";
    return full + m_astrAddress[i];
}

int CTypedHistory::LowerBound(std::string_view text, int scheme) const
{
    int low = 0;
    int high = Count();
    while (low < high) {
        const int mid = (low + high) / 2;
        const int c = platform::Big5CompareNoCase(m_astrAddress[size_t(mid)], text);
        if (c < 0 || (c == 0 && m_anScheme[size_t(mid)] < scheme))
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

int CTypedHistory::InsertPosition(const Key& key) const
{
    int low = LowerBound(key.text, key.scheme);
    while (low < Count()
           && CompareEntry(m_astrAddress[size_t(low)], m_anScheme[size_t(low)], m_abWww[size_t(low)], key.text,
                           key.scheme, key.www)
               < 0)
        ++low;
    return low;
}

void CTypedHistory::RecomputeCommon(int index)
{
    if (index < 0 || index >= Count())
        return;
    const size_t i = size_t(index);
    m_anCommon[i] = index + 1 < Count() ? int(CommonPrefixLength(m_astrAddress[i], m_astrAddress[i + 1])) : 0;
}

void CTypedHistory::InsertAt(int index, const Key& key, uint32_t time, uint32_t count)
{
    const auto at = [index](auto& list) { return list.begin() + index; };
    m_astrAddress.insert(at(m_astrAddress), key.text);
    m_anScheme.insert(at(m_anScheme), key.scheme);
    m_abWww.insert(at(m_abWww), key.www ? 1 : 0);
    m_adwTime.insert(at(m_adwTime), time);
    m_adwCount.insert(at(m_adwCount), count);
    m_anCommon.insert(at(m_anCommon), 0);
    for (std::vector<int>* order : {&m_anByTime, &m_anByCount}) {
        for (int& entry : *order)
            entry += entry >= index ? 1 : 0;
    }
    m_anByTime.insert(m_anByTime.begin(), index);
    m_anByCount.push_back(index);
    RecomputeCommon(index);
    RecomputeCommon(index - 1);
}

void CTypedHistory::EraseAt(int index)
{
    const auto at = [index](auto& list) { return list.begin() + index; };
    m_astrAddress.erase(at(m_astrAddress));
    m_anScheme.erase(at(m_anScheme));
    m_abWww.erase(at(m_abWww));
    m_adwTime.erase(at(m_adwTime));
    m_adwCount.erase(at(m_adwCount));
    m_anCommon.erase(at(m_anCommon));
    RecomputeCommon(index - 1);
}

void CTypedHistory::RebuildOrders()
{
    m_anByTime.resize(size_t(Count()));
    std::iota(m_anByTime.begin(), m_anByTime.end(), 0);
    m_anByCount = m_anByTime;
    std::stable_sort(m_anByTime.begin(), m_anByTime.end(),
                     [this](int a, int b) { return m_adwTime[size_t(a)] > m_adwTime[size_t(b)]; });
    std::stable_sort(m_anByCount.begin(), m_anByCount.end(),
                     [this](int a, int b) { return m_adwCount[size_t(a)] > m_adwCount[size_t(b)]; });
}

void CTypedHistory::EvictLeastRecent()
{
    std::vector<int> gone(m_anByTime.end() - std::min<ptrdiff_t>(kEvictCount, ptrdiff_t(m_anByTime.size())),
                          m_anByTime.end());
    // From the back, so the indices still to go keep their places.
    std::sort(gone.rbegin(), gone.rend());
    for (int index : gone)
        EraseAt(index);
    RebuildOrders();
}

void CTypedHistory::InsertLoaded(Key key, uint32_t time, uint32_t count)
{
    if (key.scheme == 0 || key.scheme == 2 || key.scheme == 3)
        NormalizeAddress(key.text);
    key.www = StripWww(key.text);
    if (key.text.empty())
        return;
    for (int i = LowerBound(key.text, key.scheme);
         i < Count() && m_anScheme[size_t(i)] == key.scheme
         && platform::Big5CompareNoCase(m_astrAddress[size_t(i)], key.text) == 0;
         ++i) {
        if (key.scheme == kSchemeFile || (m_astrAddress[size_t(i)] == key.text && bool(m_abWww[size_t(i)]) == key.www))
            return;
    }
    InsertAt(InsertPosition(key), key, time, count);
}

void CTypedHistory::LoadValue(std::string_view value)
{
    size_t start = 0;
    while (start < value.size() && Count() < kMaxEntries) {
        if (value[start] == ';') {
            ++start;
            continue;
        }
        // A record ends at the first ";" after its two numbers, so an address
        // may hold ";" and "#"; a tail without numbers is cut at ";".
        size_t end = std::string_view::npos;
        size_t addressEnd = 0;
        uint32_t time = 0;
        uint32_t count = 1;
        bool numbered = false;
        for (size_t semi = value.find(';', start); semi != std::string_view::npos; semi = value.find(';', semi + 1)) {
            if (EndsWithNumbers(value.substr(start, semi - start), &addressEnd, &time, &count)) {
                end = semi;
                numbered = true;
                break;
            }
        }
        if (!numbered) {
            end = value.find(';', start);
            if (end == std::string_view::npos)
                end = value.size();
        }
        std::string_view record = value.substr(start, end - start);
        start = end + 1;
        if (numbered) {
            record = record.substr(0, addressEnd);
        } else if (const size_t hash = record.find('#'); hash != std::string_view::npos) {
            // The numbers that are there, read as the old form reads them.
            const std::string_view rest = record.substr(hash + 1);
            const size_t second = rest.find('#');
            const std::string_view timeText = rest.substr(0, second);
            size_t digits = 0;
            while (digits < timeText.size() && timeText[digits] >= '0' && timeText[digits] <= '9')
                ++digits;
            time = ReadNumber(timeText.substr(0, digits), 0);
            record = record.substr(0, hash);
        }
        size_t length = 0;
        Key key;
        key.scheme = FindScheme(record, &length);
        if (key.scheme < 0)
            continue;
        key.text = std::string(record.substr(length));
        InsertLoaded(std::move(key), time, count);
    }
    m_nMatch = -1;
    RebuildOrders();
}

std::string CTypedHistory::Value() const
{
    std::string value;
    for (int i = 0; i < Count(); ++i) {
        value += FullAddress(i);
        value += '#';
        value += std::to_string(m_adwTime[size_t(i)]);
        value += '#';
        value += std::to_string(m_adwCount[size_t(i)]);
        value += ';';
    }
    return value;
}

void CTypedHistory::Load(const platform::Profile&, const std::string& iniPath)
{
    platform::HKEY key = nullptr;
    if (platform::RegOpenKeyEx(platform::HKEY_LOCAL_MACHINE, kLegacyKey, &key) == platform::ERROR_SUCCESS) {
        for (int i = 0;; ++i) {
            uint8_t data[260] = {};
            uint32_t size = sizeof(data) - 1;
            uint32_t type = 0;
            if (platform::RegQueryValueEx(key, "addr" + std::to_string(i), &type, data, &size)
                != platform::ERROR_SUCCESS)
                break;
            uint32_t count = 0;
            uint32_t countSize = sizeof(count);
            uint8_t countData[4] = {};
            if (platform::RegQueryValueEx(key, "count" + std::to_string(i), &type, countData, &countSize)
                    == platform::ERROR_SUCCESS
                && type == platform::REG_DWORD && countSize == 4)
                count = uint32_t(countData[0]) | uint32_t(countData[1]) << 8 | uint32_t(countData[2]) << 16
                    | uint32_t(countData[3]) << 24;
            const std::string address(reinterpret_cast<char*>(data), strnlen(reinterpret_cast<char*>(data), size));
            size_t length = 0;
            Key entry;
            entry.scheme = FindScheme(address, &length);
            // An entry without a scheme is a BBS address.
            if (entry.scheme < 0) {
                entry.scheme = 0;
                length = 0;
            }
            entry.text = address.substr(length);
            if (Count() < kMaxEntries)
                InsertLoaded(std::move(entry), 0, count);
        }
        platform::RegCloseKey(key);
        platform::RegDeleteKey(platform::HKEY_LOCAL_MACHINE, kLegacyKey);
    }
    // The whole value is read whatever size was stored beside it: a size
    // lost or too small must not cost the user entries.
    const std::optional<platform::IniFile> file = platform::IniFile::Load(iniPath);
    m_bUnreadable = !file;
    if (file)
        LoadValue(file->Get(kIniSection, kIniKey).value_or(std::string()));
    else
        RebuildOrders();
}

bool CTypedHistory::Save(platform::Profile& profile, const std::string& iniPath) const
{
    if (m_bUnreadable)
        return false;
    const std::string value = Value();
    if (!platform::WritePrivateProfileString(kIniSection, kIniKey, value, iniPath))
        return false;
    profile.WriteProfileInt("Settings", "HistorySize", int(value.size() + 1));
    return true;
}

void CTypedHistory::Add(const std::string& address)
{
    if (address.empty() || StartsWithNoCase(address, "res://")
        || address.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
        return;
    size_t length = 0;
    Key key;
    key.scheme = FindScheme(address, &length);
    if (key.scheme < 0)
        return;
    key.text = address.substr(length);
    if (key.text.empty() || platform::Big5CompareNoCase(key.text, "about:blank") == 0)
        return;
    key.www = StripWww(key.text);
    if (key.text.size() >= 3 && key.text.compare(key.text.size() - 3, 3, ":23") == 0)
        key.text.erase(key.text.size() - 3);
    key.text = TrimBlanks(key.text);
    if (key.scheme <= 3)
        NormalizeAddress(key.text);
    if (key.text.empty())
        return;

    int reuse = -1;
    for (int i = LowerBound(key.text, key.scheme);
         i < Count() && m_anScheme[size_t(i)] == key.scheme
         && platform::Big5CompareNoCase(m_astrAddress[size_t(i)], key.text) == 0;
         ++i) {
        const bool sameText = key.scheme == kSchemeFile || m_astrAddress[size_t(i)] == key.text;
        const bool sameWww = bool(m_abWww[size_t(i)]) == key.www;
        if (sameText && sameWww) {
            reuse = i;
            break;
        }
        if (sameText && !key.www && reuse < 0)
            reuse = i;
    }
    const uint32_t now = m_clock();
    if (reuse >= 0) {
        const size_t e = size_t(reuse);
        m_adwTime[e] = now;
        ++m_adwCount[e];
        const auto byTime = std::find(m_anByTime.begin(), m_anByTime.end(), reuse);
        std::rotate(m_anByTime.begin(), byTime, byTime + 1);
        auto p = std::find(m_anByCount.begin(), m_anByCount.end(), reuse);
        while (p != m_anByCount.begin() && m_adwCount[size_t(*(p - 1))] < m_adwCount[e]) {
            std::iter_swap(p - 1, p);
            --p;
        }
        return;
    }
    if (Count() + 1 > kMaxEntries)
        EvictLeastRecent();
    InsertAt(InsertPosition(key), key, now, 1);
}

void CTypedHistory::SetPrefix(const std::string& typed)
{
    m_strPrefix.clear();
    m_bTypedWww = 0;
    m_nTypedScheme = -1;
    m_nMatch = -1;
    if (typed.empty())
        return;
    size_t length = 0;
    m_nTypedScheme = FindScheme(typed, &length);
    m_strPrefix = m_nTypedScheme >= 0 ? typed.substr(length) : typed;
    if (m_strPrefix.size() > 4 && StripWww(m_strPrefix))
        m_bTypedWww = 1;
    m_nMatch = LowerBound(m_strPrefix, m_nTypedScheme);
}

std::vector<std::string> CTypedHistory::Fill(int kind, bool byTime) const
{
    std::vector<std::string> items;
    if (kind == kCompletion) {
        if (m_nMatch < 0 || m_nMatch >= Count()
            || CommonPrefixLength(m_astrAddress[size_t(m_nMatch)], m_strPrefix) < m_strPrefix.size())
            return items;
        const int need = int(m_strPrefix.size());
        for (int i = m_nMatch; i < Count(); ++i) {
            if (i > m_nMatch && m_anCommon[size_t(i - 1)] < need)
                break;
            if ((m_nTypedScheme < 0 || m_anScheme[size_t(i)] == m_nTypedScheme) && (!m_bTypedWww || m_abWww[size_t(i)]))
                items.push_back(FullAddress(i));
        }
        return items;
    }
    for (int index : byTime ? m_anByTime : m_anByCount) {
        const int scheme = m_anScheme[size_t(index)];
        if (kind == kBbs ? scheme == 0 : scheme >= 2)
            items.push_back(FullAddress(index));
    }
    return items;
}

int CTypedHistory::Find(const std::string& address) const
{
    size_t length = 0;
    Key key;
    key.scheme = FindScheme(address, &length);
    if (key.scheme < 0)
        return -1;
    key.text = address.substr(length);
    key.www = StripWww(key.text);
    for (int i = LowerBound(key.text, key.scheme);
         i < Count() && m_anScheme[size_t(i)] == key.scheme
         && platform::Big5CompareNoCase(m_astrAddress[size_t(i)], key.text) == 0;
         ++i) {
        if (m_astrAddress[size_t(i)] == key.text && bool(m_abWww[size_t(i)]) == key.www)
            return i;
    }
    return -1;
}

void CTypedHistory::Remove(const std::string& address)
{
    SetPrefix(address);
    const int index = Find(address);
    if (index < 0)
        return;
    EraseAt(index);
    RebuildOrders();
    if (m_nMatch > Count())
        m_nMatch = -1;
}

void CTypedHistory::Clear(platform::Profile& profile, const std::string& iniPath)
{
    for (auto* list : {&m_anScheme, &m_anCommon, &m_anByTime, &m_anByCount})
        list->clear();
    m_astrAddress.clear();
    m_abWww.clear();
    m_adwTime.clear();
    m_adwCount.clear();
    m_strPrefix.clear();
    m_nTypedScheme = -1;
    m_bTypedWww = 0;
    m_nMatch = -1;
    platform::RegDeleteKey(platform::HKEY_LOCAL_MACHINE, kLegacyKey);
    profile.WriteProfileInt("Settings", "HistorySize", 1);
    m_bUnreadable = !platform::WritePrivateProfileString(kIniSection, kIniKey, "", iniPath);
}

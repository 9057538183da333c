#include "ringlink/isp_entry.h"

#include "platform/big5.h"

#include <algorithm>

namespace ringlink {
namespace {

constexpr size_t kMaxNumber = 64;
constexpr size_t kMaxField = 256;
constexpr size_t kMaxHost = 253;

IspEntry Entry(std::string_view number, std::string_view display, std::string_view user, std::string_view password,
               std::string_view name)
{
    return {std::string(number),
            std::string(display) + platform::Utf8ToBig5(" (全省通用)"),
            std::string(user),
            std::string(password),
            platform::Utf8ToBig5(name),
            "smtp.dialup.zelto.example"};
}

std::string Digits(std::string_view text)
{
    std::string digits;
    // Big5 trail bytes are never ASCII digits, so a byte walk is safe.
    std::copy_if(text.begin(), text.end(), std::back_inserter(digits), [](char c) { return c >= '0' && c <= '9'; });
    return digits;
}

bool IsDialString(std::string_view text)
{
    return !text.empty() && text.size() <= kMaxNumber && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == '*' || c == '#' || c == ',';
    });
}

bool HasControlBytes(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

bool IsEntryName(std::string_view name)
{
    if (name.empty() || name.size() > kMaxField || HasControlBytes(name) || name.front() == '.' || name.front() == ' ')
        return false;
    // Path and file-name separators, whole characters only (a trail byte may be "\").
    for (char c : std::string_view("\\/:*?\"<>|")) {
        if (platform::Big5FindChar(name, c) != std::string_view::npos)
            return false;
    }
    return true;
}

bool IsHostName(std::string_view host)
{
    return !host.empty() && host.size() <= kMaxHost && std::all_of(host.begin(), host.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
    });
}

} // namespace

const std::array<IspEntry, kBuiltInIspCount>& BuiltInIspTable()
{
    // The service's four dial-in numbers, A to D.
    static const std::array<IspEntry, kBuiltInIspCount> table = {
        Entry("40508888", "4050-8888", "ze", "mb@r7thorne", "ZE 免費撥接"),
        Entry("40507777", "4050-7777", "zelto", "vorpa", "Zelto 免費撥接(1)"),
        Entry("40506666", "4050-6666", "zelto", "vorpa", "Zelto 免費撥接(2)"),
        Entry("40505555", "4050-5555", "tarnex", "lundre", "Tarnex 免費撥接(1)"),
        Entry("40506666", "4050-6666", "tarnex", "lundre", "Tarnex 免費撥接(2)"),
    };
    return table;
}

std::array<std::string, 6> IspValueNames(int index)
{
    const std::string d = std::to_string(index);
    return {"PhoneNumber" + d, "PhoneDesc" + d, "UserName" + d, "Password" + d, "EntryName" + d, "SMTPserver" + d};
}

std::array<std::string*, 6> IspFields(IspEntry& entry)
{
    return {&entry.PhoneNumber, &entry.PhoneDesc, &entry.UserName, &entry.Password, &entry.EntryName,
            &entry.SMTPserver};
}

bool IsSafeIspEntry(const IspEntry& entry)
{
    return IsDialString(entry.PhoneNumber) && Digits(entry.PhoneDesc) == Digits(entry.PhoneNumber)
        && !entry.PhoneDesc.empty() && entry.PhoneDesc.size() <= kMaxField && !HasControlBytes(entry.PhoneDesc)
        && !entry.UserName.empty() && entry.UserName.size() <= kMaxField && !HasControlBytes(entry.UserName)
        && !entry.Password.empty() && entry.Password.size() <= kMaxField && !HasControlBytes(entry.Password)
        && IsEntryName(entry.EntryName) && IsHostName(entry.SMTPserver);
}

} // namespace ringlink

#pragma once
// One ISP entry of the free dial-up service, and the five built in. Texts
// are CP950 bytes.
#include <array>
#include <string>
#include <string_view>

namespace ringlink {

struct IspEntry {
    std::string PhoneNumber;   // what is dialled, without the prefix
    std::string PhoneDesc;     // the number as the user sees it
    std::string UserName;
    std::string Password;
    std::string EntryName;     // the phonebook entry and the line of the ISP list
    std::string SMTPserver;    // the outgoing-mail host of the entry

    bool operator==(const IspEntry&) const = default;
};

inline constexpr int kMaxIsp = 10;
inline constexpr int kBuiltInIspCount = 5;

// The service's own hosts and addresses.
inline constexpr char kServiceWebAddress[] = "http://dialup.zelto.example/";
inline constexpr char kSupportMailAddress[] = "dialup-support@zelto.example";
inline constexpr char kBuiltInVersionServer[] = "dialup-version.zelto.example";
inline constexpr char kVersionServerSetting[] = "DialupVersionServer";

const std::array<IspEntry, kBuiltInIspCount>& BuiltInIspTable();

// The six registry value names of entry index ("PhoneNumber3", ...), in
// the order they are read and written.
std::array<std::string, 6> IspValueNames(int index);
// The six fields of an entry in that order.
std::array<std::string*, 6> IspFields(IspEntry& entry);

// Whether an entry is safe to store and dial: its number holds only dial
// characters (0-9 * # ,), its description shows the same digits, its name
// suits a phonebook entry, and every field is of a bounded size.
bool IsSafeIspEntry(const IspEntry& entry);

} // namespace ringlink

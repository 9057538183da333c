#include "platform/dial_phonebook.h"

#include "platform/atomic_file.h"
#include "platform/data_protection.h"
#include "platform/folders.h"
#include "platform/hex_digit.h"
#include "platform/ini_file.h"

namespace platform {
namespace {

constexpr char kHex[] = "0123456789abcdef";

std::string ToHex(const std::vector<uint8_t>& bytes)
{
    std::string text;
    for (uint8_t b : bytes) {
        text += kHex[b >> 4];
        text += kHex[b & 15];
    }
    return text;
}

std::optional<std::vector<uint8_t>> FromHex(std::string_view text)
{
    if (text.size() % 2 != 0)
        return std::nullopt;
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < text.size(); i += 2) {
        const int hi = HexDigit(text[i]);
        const int lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        bytes.push_back(static_cast<uint8_t>(hi * 16 + lo));
    }
    return bytes;
}

} // namespace

DialPhonebook::DialPhonebook(std::string path) : m_path(std::move(path)) {}

std::string DialPhonebook::DefaultPath() { return UserConfigFolder() + "dialup/phonebook.ini"; }

uint32_t DialPhonebook::SetEntry(const DialEntry& entry)
{
    if (!MakeDirectories(ParentFolder(m_path), 0700))
        return kDialErrorInvalidHandle;
    const bool existed = Entry(entry.name).has_value();
    const bool written = WritePrivateProfileString(entry.name, "DeviceType", entry.deviceType, m_path)
                      && WritePrivateProfileString(entry.name, "DeviceName", entry.deviceName, m_path)
                      && WritePrivateProfileString(entry.name, "PhoneNumber", entry.phoneNumber, m_path);
    if (!written)
        return kDialErrorInvalidHandle;
    return existed ? kDialErrorEntryExists : 0;
}

uint32_t DialPhonebook::SetDialParams(const DialParams& params)
{
    if (!Entry(params.entryName))
        return kDialErrorInvalidHandle;
    const std::vector<uint8_t> secret = ProtectData(params.password);
    // Without a protection key the password is not stored at all.
    if (secret.empty() && !params.password.empty())
        return kDialErrorInvalidHandle;
    const bool written = WritePrivateProfileString(params.entryName, "UserName", params.userName, m_path)
                      && WritePrivateProfileString(params.entryName, "DialNumber", params.phoneNumber, m_path)
                      && WritePrivateProfileString(params.entryName, "Password", ToHex(secret), m_path);
    return written ? 0 : kDialErrorInvalidHandle;
}

std::optional<DialEntry> DialPhonebook::Entry(const std::string& name) const
{
    const auto file = IniFile::Load(m_path);
    if (!file)
        return std::nullopt;
    const auto type = file->Get(name, "DeviceType");
    if (!type)
        return std::nullopt;
    return DialEntry{name, *type, file->Get(name, "DeviceName").value_or(""),
                     file->Get(name, "PhoneNumber").value_or("")};
}

std::optional<DialParams> DialPhonebook::Params(const std::string& name) const
{
    const auto file = IniFile::Load(m_path);
    if (!file || !file->Get(name, "UserName"))
        return std::nullopt;
    DialParams params{name, file->Get(name, "DialNumber").value_or(""), *file->Get(name, "UserName"), ""};
    if (const auto secret = FromHex(file->Get(name, "Password").value_or("")); secret && !secret->empty())
        params.password = UnprotectData(*secret).value_or("");
    return params;
}

} // namespace platform

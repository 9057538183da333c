#include "shell/ban_lists.h"

#include "platform/big5.h"
#include "platform/ini_file.h"
#include "platform/profile.h"
#include "shell/saved_session.h"

namespace {

constexpr char kSettings[] = "Settings";
constexpr char kIniSection[] = "Zelto";

struct StoredList {
    const char* key;
    const char* sizeEntry;
};
constexpr StoredList kAddressList{"BannerAddress", "nBannerAddressStringSize"};
constexpr StoredList kTitleList{"BannerTitle", "nBannerTitleStringSize"};

bool Holds(const std::string& text, const std::string& part)
{
    return platform::Big5Find(text, part) != std::string::npos;
}

void LoadList(const platform::Profile& profile, const std::string& iniPath, const StoredList& stored,
              std::vector<std::string>& masks)
{
    // The value is read with a buffer of the size stored beside it, so a
    // value lengthened by hand is cut there.
    const int size = profile.GetProfileInt(kSettings, stored.sizeEntry, 1);
    const std::string value = platform::GetPrivateProfileString(kIniSection, stored.key, "", iniPath);
    const size_t keep = size > 1 ? size_t(size - 1) : 0;
    // Empty pieces are skipped: an empty mask would match every page.
    for (std::string& mask : SplitSessionText(std::string(platform::Big5Truncate(value, keep))))
        masks.push_back(std::move(mask));
}

bool SaveList(platform::Profile& profile, const std::string& iniPath, const StoredList& stored,
              const std::vector<std::string>& masks)
{
    const std::string joined = BuildSessionText(masks);
    if (!platform::WritePrivateProfileString(kIniSection, stored.key, joined, iniPath))
        return false;
    profile.WriteProfileInt(kSettings, stored.sizeEntry, int(joined.size() + 1));
    return true;
}

} // namespace

void CBanLists::Load(const platform::Profile& profile, const std::string& iniPath)
{
    m_bBanPopup = profile.GetProfileInt(kSettings, "bBanPopup", 0);
    m_bBanNew = profile.GetProfileInt(kSettings, "bBanNew", 0);
    m_bBanAddressString = profile.GetProfileInt(kSettings, "bBanAddressString", 0);
    m_bBanTitleString = profile.GetProfileInt(kSettings, "bBanTitleString", 0);
    LoadList(profile, iniPath, kAddressList, m_astrAddressMasks);
    LoadList(profile, iniPath, kTitleList, m_astrTitleMasks);
}

bool CBanLists::Save(platform::Profile& profile, const std::string& iniPath) const
{
    // The size is written only with its value, so the two never disagree.
    const bool addresses = SaveList(profile, iniPath, kAddressList, m_astrAddressMasks);
    const bool titles = SaveList(profile, iniPath, kTitleList, m_astrTitleMasks);
    profile.WriteProfileInt(kSettings, "bBanPopup", m_bBanPopup);
    profile.WriteProfileInt(kSettings, "bBanNew", m_bBanNew);
    SaveMaskSwitches(profile);
    return addresses && titles;
}

void CBanLists::SaveMaskSwitches(platform::Profile& profile) const
{
    profile.WriteProfileInt(kSettings, "bBanAddressString", m_bBanAddressString);
    profile.WriteProfileInt(kSettings, "bBanTitleString", m_bBanTitleString);
}

void CBanLists::AddMask(std::vector<std::string>& masks, const std::string& text)
{
    if (text.empty())
        return;
    std::vector<std::string> kept;
    bool covered = false;
    for (const std::string& mask : masks) {
        if (mask.size() < text.size()) {
            covered = covered || Holds(text, mask);
            kept.push_back(mask);
        } else if (!Holds(mask, text)) {
            kept.push_back(mask);
        }
    }
    if (!covered)
        kept.push_back(text);
    masks = std::move(kept);
}

void CBanLists::AddBanMasks(const std::string& address, const std::string& title)
{
    AddMask(m_astrAddressMasks, address);
    AddMask(m_astrTitleMasks, title);
}

bool CBanLists::Blocks(const std::string& text, bool isTitle) const
{
    if (!(isTitle ? m_bBanTitleString : m_bBanAddressString))
        return false;
    for (const std::string& mask : isTitle ? m_astrTitleMasks : m_astrAddressMasks) {
        if (!mask.empty() && Holds(text, mask))
            return true;
    }
    return false;
}

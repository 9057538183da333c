#pragma once
// The popup and banner blocking lists: address masks and title masks with
// their four switches, kept in "Zelto.ini" (the lists) and the profile (the
// switches and the sizes the lists are read back with). Texts are CP950 bytes.
#include <string>
#include <vector>

namespace platform {
class Profile;
}

class CBanLists {
public:
    std::vector<std::string> m_astrAddressMasks;
    std::vector<std::string> m_astrTitleMasks;
    // Block small windows a script opens.
    int m_bBanPopup = 0;
    // Block every new window a page opens by itself.
    int m_bBanNew = 0;
    // Close script-opened pages whose address holds an address mask.
    int m_bBanAddressString = 0;
    // Close script-opened pages whose title holds a title mask.
    int m_bBanTitleString = 0;

    // Appends the stored masks to the lists and reads the switches.
    void Load(const platform::Profile& profile, const std::string& iniPath);
    // False when the ini file could not be written.
    bool Save(platform::Profile& profile, const std::string& iniPath) const;
    // Writes the two mask switches at once, as the ban command does.
    void SaveMaskSwitches(platform::Profile& profile) const;

    // Puts address into the address masks and title into the title masks:
    // masks the new text covers go, and the text is not added when a shorter
    // mask already covers it. An empty text leaves its list alone.
    void AddBanMasks(const std::string& address, const std::string& title);
    // Whether text holds a mask of its list, with that list's switch on.
    bool Blocks(const std::string& text, bool isTitle) const;

    static void AddMask(std::vector<std::string>& masks, const std::string& text);
};

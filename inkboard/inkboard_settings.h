#pragma once
// The editor's settings in the application profile (section "Settings"):
// the margins and the editing font as the fields of a LOGFONT, and the list
// of recent files.
#include <string>
#include <vector>

#include "platform/profile.h"

struct EditFont {
    int height = -19;
    int width = 0;
    int escapement = 0;
    int orientation = 0;
    int weight = 400;
    int italic = 0;
    int underline = 0;
    int strikeOut = 0;
    int charSet = 136;
    int outPrecision = 3;
    int clipPrecision = 2;
    int quality = 1;
    int pitchAndFamily = 49;
    // CP950 bytes.
    std::string faceName = "\xb2\xd3\xa9\xfa\xc5\xe9"; // 細明體
    bool operator==(const EditFont&) const = default;
};

class CInkboardSettings {
public:
    static constexpr int kRecentFiles = 4;

    CInkboardSettings();

    void LoadSettings();
    void SaveSettings();

    // Most recent first; at most four; a path already listed moves to the top.
    void AddRecentFile(const std::string& path);
    void RemoveRecentFile(const std::string& path);
    const std::vector<std::string>& RecentFiles() const { return m_recent; }

    std::string m_strVersion = "1.0";
    int m_nWrapHead = 0;
    int m_nWrapTail = 80;
    EditFont m_font;

private:
    platform::Profile m_profile;
    std::vector<std::string> m_recent;
};

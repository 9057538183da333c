#include "platform/favorite_shortcut.h"

#include "platform/big5.h"

#include "platform/ini_file.h"

#include <initializer_list>
#include <optional>
#include <utility>

namespace platform {
namespace {

constexpr char kInternetShortcut[] = "InternetShortcut";
constexpr char kSiteSetting[] = "BBSSiteSetting";

std::string Value(const IniFile& ini, const char* section, const char* key)
{
    std::string value = ini.Get(section, key).value_or(std::string());
    if (value.size() > kShortcutUrlSize - 1)
        value.resize(kShortcutUrlSize - 1);
    return value;
}

bool SetKeys(IniFile& ini, std::initializer_list<std::pair<const char*, const char*>> keys,
             std::initializer_list<const std::string*> values)
{
    auto value = values.begin();
    for (const auto& [section, key] : keys) {
        if (!ini.Set(section, key, EncodeShortcutLineBreaks(**value++)))
            return false;
    }
    return true;
}

template <typename Store>
bool WriteShortcut(const std::string& path, const FavoriteShortcut& shortcut, Store store)
{
    std::optional<IniFile> ini = IniFile::Load(path);
    return ini && store(*ini, shortcut) && ini->Save(path);
}

} // namespace

std::string ReadShortcutUrl(const std::string& path)
{
    char url[kShortcutUrlSize];
    GetPrivateProfileString(kInternetShortcut, "URL", "", url, sizeof url, path);
    return url;
}

bool WriteShortcutUrl(const std::string& path, const std::string& url)
{
    return WritePrivateProfileString(kInternetShortcut, "URL", url, path);
}

FavoriteShortcut FavoriteShortcutFromIni(const IniFile& ini)
{
    FavoriteShortcut s;
    s.url = Value(ini, kInternetShortcut, "URL");
    s.myComment = Value(ini, kInternetShortcut, "MYCOMMENT");
    s.site = Value(ini, kSiteSetting, "SITE");
    s.addr = Value(ini, kSiteSetting, "ADDR");
    s.port = Value(ini, kSiteSetting, "PORT");
    s.comment = Value(ini, kSiteSetting, "COMMENT");
    return s;
}

bool ReadFavoriteShortcut(const std::string& path, FavoriteShortcut* shortcut)
{
    const std::optional<IniFile> ini = IniFile::Load(path);
    if (!ini)
        return false;
    *shortcut = FavoriteShortcutFromIni(*ini);
    return true;
}

bool StoreBbsSiteShortcut(IniFile& ini, const FavoriteShortcut& s)
{
    return SetKeys(ini,
                   {{kSiteSetting, "SITE"},
                    {kSiteSetting, "ADDR"},
                    {kSiteSetting, "PORT"},
                    {kSiteSetting, "COMMENT"},
                    {kInternetShortcut, "URL"}},
                   {&s.site, &s.addr, &s.port, &s.comment, &s.url});
}

bool StoreWebShortcut(IniFile& ini, const FavoriteShortcut& s)
{
    return SetKeys(ini, {{kInternetShortcut, "URL"}, {kInternetShortcut, "MYCOMMENT"}}, {&s.url, &s.myComment});
}

bool WriteBbsSiteShortcut(const std::string& path, const FavoriteShortcut& shortcut)
{
    return WriteShortcut(path, shortcut, StoreBbsSiteShortcut);
}

bool WriteWebShortcut(const std::string& path, const FavoriteShortcut& shortcut)
{
    return WriteShortcut(path, shortcut, StoreWebShortcut);
}

std::string EncodeShortcutLineBreaks(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        if (c == '\r' || c == '\n')
            out += "<newline>";
        else
            out += c;
    }
    return out;
}

std::string FavoriteNameFromFileName(const std::string& fileName)
{
    return Utf8ToBig5(fileName);
}

std::string FavoriteFileNameFromName(const std::string& big5Name)
{
    return Big5ToUtf8(big5Name);
}

} // namespace platform

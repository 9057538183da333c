#include "platform/registry_hive.h"

#include "platform/big5.h"
#include "platform/hex_digit.h"
#include "platform/registry_types.h"

#include <algorithm>
#include <map>

namespace platform {
namespace {

constexpr std::string_view kFirstHeader = "ZELTO REGISTRY 1";   // files without an end line
constexpr std::string_view kHeader = "ZELTO REGISTRY 2";
constexpr std::string_view kEndLine = "ZELTO REGISTRY END";
constexpr char kHex[] = "0123456789abcdef";

void AppendEscaped(std::string& out, std::string_view bytes, std::string_view special)
{
    for (char c : bytes) {
        const uint8_t b = static_cast<uint8_t>(c);
        if (b < 0x20 || b >= 0x7F || c == '%' || special.find(c) != std::string_view::npos) {
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 15];
        } else {
            out += c;
        }
    }
}

bool Unescape(std::string_view text, std::string* out)
{
    out->clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            *out += text[i];
            continue;
        }
        if (i + 2 >= text.size())
            return false;
        const int hi = HexDigit(text[i + 1]);
        const int lo = HexDigit(text[i + 2]);
        if (hi < 0 || lo < 0)
            return false;
        *out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return true;
}

bool ParseHexBytes(std::string_view text, std::vector<uint8_t>* out)
{
    if (text.size() % 2 != 0)
        return false;
    out->clear();
    for (size_t i = 0; i < text.size(); i += 2) {
        const int hi = HexDigit(text[i]);
        const int lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        out->push_back(static_cast<uint8_t>(hi * 16 + lo));
    }
    return true;
}

void AppendHexBytes(std::string& out, const std::vector<uint8_t>& data)
{
    for (uint8_t b : data) {
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
}

// A quoted, escaped text at the start of text; the rest after the closing quote in *rest.
bool ParseQuoted(std::string_view text, std::string* out, std::string_view* rest)
{
    if (text.empty() || text[0] != '"')
        return false;
    const size_t close = text.find('"', 1);
    if (close == std::string_view::npos || !Unescape(text.substr(1, close - 1), out))
        return false;
    *rest = text.substr(close + 1);
    return true;
}

bool ParseValueData(std::string_view text, RegistryHive::Value* value)
{
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos)
        return false;
    const std::string_view type = text.substr(0, colon);
    const std::string_view data = text.substr(colon + 1);
    if (type == "dword") {
        std::vector<uint8_t> be;
        if (data.size() != 8 || !ParseHexBytes(data, &be))
            return false;
        value->type = REG_DWORD;
        value->data.assign(be.rbegin(), be.rend());
        return true;
    }
    if (type == "sz" || type == "expand_sz") {
        std::string str;
        std::string_view rest;
        if (!ParseQuoted(data, &str, &rest) || !rest.empty())
            return false;
        value->type = type == "sz" ? REG_SZ : REG_EXPAND_SZ;
        value->data.assign(str.begin(), str.end());
        value->data.push_back(0);
        return true;
    }
    if (type == "binary") {
        value->type = REG_BINARY;
        return ParseHexBytes(data, &value->data);
    }
    if (type.size() > 5 && type.substr(0, 4) == "hex(" && type.back() == ')') {
        const std::string_view digits = type.substr(4, type.size() - 5);
        if (digits.empty() || digits.size() > 10)
            return false;
        uint64_t n = 0;
        for (char c : digits) {
            if (c < '0' || c > '9')
                return false;
            n = n * 10 + static_cast<uint64_t>(c - '0');
        }
        if (n > UINT32_MAX)
            return false;
        value->type = static_cast<uint32_t>(n);
        return ParseHexBytes(data, &value->data);
    }
    return false;
}

bool IsTextValue(const RegistryHive::Value& value)
{
    return (value.type == REG_SZ || value.type == REG_EXPAND_SZ) && !value.data.empty() && value.data.back() == 0;
}

void AppendValue(std::string& out, const RegistryHive::Value& value)
{
    if (value.name.empty()) {
        out += '@';
    } else {
        out += '"';
        AppendEscaped(out, value.name, "\"");
        out += '"';
    }
    out += '=';
    if (value.type == REG_DWORD && value.data.size() == 4) {
        out += "dword:";
        AppendHexBytes(out, {value.data.rbegin(), value.data.rend()});
    } else if (IsTextValue(value)) {
        out += value.type == REG_SZ ? "sz:\"" : "expand_sz:\"";
        AppendEscaped(out, std::string_view(reinterpret_cast<const char*>(value.data.data()), value.data.size() - 1),
                      "\"");
        out += '"';
    } else if (value.type == REG_BINARY) {
        out += "binary:";
        AppendHexBytes(out, value.data);
    } else {
        out += "hex(" + std::to_string(value.type) + "):";
        AppendHexBytes(out, value.data);
    }
    out += '\n';
}

std::vector<RegistryHive::Key>::iterator LowerBound(std::vector<RegistryHive::Key>& keys, const std::string& folded)
{
    return std::lower_bound(keys.begin(), keys.end(), folded,
                            [](const RegistryHive::Key& k, const std::string& f) { return k.folded < f; });
}

// The writer escapes every control byte, so a raw one past the indent means
// the file was overwritten.
bool HasRawControlBytes(std::string_view line)
{
    return std::any_of(line.begin(), line.end(), [](char c) {
        const auto b = static_cast<uint8_t>(c);
        return b < 0x20 || b == 0x7F;
    });
}

} // namespace

std::vector<std::string> RegistryHive::SplitPath(std::string_view path)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        // start follows a one-byte "\\", so it is a character's first byte:
        // searching from there keeps a long path linear.
        size_t sep = Big5FindChar(path.substr(start), '\\');
        sep = sep == std::string_view::npos ? path.size() : start + sep;
        if (sep > start)
            parts.emplace_back(path.substr(start, sep - start));
        start = sep + 1;
    }
    return parts;
}

std::string RegistryHive::Fold(std::string_view name) { return Big5ToLower(name); }

std::optional<RegistryHive> RegistryHive::Parse(std::string_view text, std::string* error)
{
    return Read(text, true, error, nullptr);
}

std::optional<RegistryHive> RegistryHive::Recover(std::string_view text, std::string* error, RecoveryCounts* counts)
{
    return Read(text, false, error, counts);
}

// One pass over the lines. Strict reading stops at the first fault; the
// other drops what is damaged and keeps the rest. After a line that was
// overwritten, values wait for the next key line: the damage may have eaten
// the line that named their key, and a value filed under the wrong key could
// override a good one.
std::optional<RegistryHive> RegistryHive::Read(std::string_view text, bool strict, std::string* error,
                                               RecoveryCounts* counts)
{
    RegistryHive hive;
    RecoveryCounts tally;
    std::string fault;
    size_t lineNo = 0;
    auto damage = [&](const char* what) {
        if (fault.empty())
            fault = "第 " + std::to_string(lineNo) + " 行：" + what;
        return strict;
    };
    bool sawHeader = false;
    bool needsEnd = false;
    bool sawEnd = false;
    std::vector<std::string> current;
    // Value positions by folded key path and folded value name, so that a
    // big key parses in n log n rather than n squared.
    std::map<std::string, std::map<std::string, size_t>> seen;
    std::string currentFolded;
    bool inKey = false;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        const bool terminated = end != std::string_view::npos;
        if (!terminated)
            end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        if (HasRawControlBytes(line)) {
            if (damage("原始控制字元"))
                break;
            inKey = false;
            continue;
        }
        if (line.empty() || line.front() == '#' || line.front() == ';')
            continue;
        if (!sawHeader) {
            if (line != kHeader && line != kFirstHeader) {
                if (error)
                    *error = "第 " + std::to_string(lineNo) + " 行：不是設定檔";
                return std::nullopt;
            }
            sawHeader = true;
            needsEnd = line == kHeader;
            continue;
        }
        if (sawEnd) {
            if (damage("結束行之後還有文字"))
                break;
            continue;
        }
        if (line == kEndLine) {
            sawEnd = true;
            continue;
        }
        // A last line that was cut may still parse, as a shorter value.
        if (needsEnd && !terminated)
            break;
        if (line.front() == '[') {
            inKey = false;
            if (line.back() != ']' || line.size() < 2) {
                if (damage("機碼行缺少「]」"))
                    break;
                continue;
            }
            const std::vector<std::string> parts = SplitPath(line.substr(1, line.size() - 2));
            if (parts.size() > kMaxDepth) {
                if (damage("機碼層數過深"))
                    break;
                continue;
            }
            current.clear();
            currentFolded.clear();
            bool good = true;
            for (const auto& part : parts) {
                std::string name;
                if (!Unescape(part, &name) || name.empty()) {
                    good = false;
                    break;
                }
                currentFolded += Fold(name) + '\\';
                current.push_back(std::move(name));
            }
            if (!good) {
                if (damage("無法解讀的機碼名稱"))
                    break;
                continue;
            }
            bool created = false;
            hive.Create(current, &created);
            inKey = true;
            continue;
        }
        Value value;
        std::string_view rest;
        bool named = true;
        if (line.front() == '@')
            rest = line.substr(1);
        else
            named = ParseQuoted(line, &value.name, &rest);
        const bool whole = named && !rest.empty() && rest.front() == '=' && ParseValueData(rest.substr(1), &value);
        if (!inKey) {
            if (whole)
                ++tally.leftOut;
            if (damage("機碼之外的值"))
                break;
            continue;
        }
        if (!whole) {
            if (damage(named ? "無法解讀的值" : "無法解讀的值名稱"))
                break;
            continue;
        }
        bool created = false;
        Key& key = *hive.Create(current, &created);
        auto& positions = seen[currentFolded];
        const auto [it, fresh] = positions.emplace(Fold(value.name), key.values.size());
        if (fresh) {
            key.values.push_back(std::move(value));
            ++tally.kept;
        } else {
            key.values[it->second].type = value.type;
            key.values[it->second].data = std::move(value.data);
        }
    }
    if (!sawHeader) {
        if (error)
            *error = "第 " + std::to_string(lineNo) + " 行：不是設定檔";
        return std::nullopt;
    }
    if (fault.empty() && needsEnd && !sawEnd) {
        ++lineNo;
        damage("檔案在結束行之前就中斷");
    }
    if (error)
        *error = fault;
    if (counts)
        *counts = tally;
    if (strict && !fault.empty())
        return std::nullopt;
    return hive;
}

std::string RegistryHive::Serialize() const
{
    std::string out(kHeader);
    out += '\n';
    // Depth first without recursion: a deep tree must not cost the stack.
    struct Pending {
        const Key* key;
        std::string path;
    };
    std::vector<Pending> pending;
    pending.push_back({&m_root, ""});
    while (!pending.empty()) {
        Pending item = std::move(pending.back());
        pending.pop_back();
        const bool isRoot = item.key == &m_root;
        if (!isRoot || !item.key->values.empty()) {
            out += "\n[" + item.path + "]\n";
            for (const auto& value : item.key->values)
                AppendValue(out, value);
        }
        for (auto sub = item.key->subkeys.rbegin(); sub != item.key->subkeys.rend(); ++sub) {
            std::string subPath = item.path;
            if (!isRoot)
                subPath += '\\';
            AppendEscaped(subPath, sub->name, "\\");
            pending.push_back({&*sub, std::move(subPath)});
        }
    }
    out += '\n';
    out += kEndLine;
    out += '\n';
    return out;
}

RegistryHive::Key* RegistryHive::Find(const std::vector<std::string>& path)
{
    Key* key = &m_root;
    for (const auto& part : path) {
        const std::string folded = Fold(part);
        auto it = LowerBound(key->subkeys, folded);
        if (it == key->subkeys.end() || it->folded != folded)
            return nullptr;
        key = &*it;
    }
    return key;
}

const RegistryHive::Key* RegistryHive::Find(const std::vector<std::string>& path) const
{
    return const_cast<RegistryHive*>(this)->Find(path);
}

RegistryHive::Key* RegistryHive::Create(const std::vector<std::string>& path, bool* created)
{
    *created = false;
    Key* key = &m_root;
    for (const auto& part : path) {
        std::string folded = Fold(part);
        auto it = LowerBound(key->subkeys, folded);
        if (it == key->subkeys.end() || it->folded != folded) {
            Key sub;
            sub.name = part;
            sub.folded = std::move(folded);
            it = key->subkeys.insert(it, std::move(sub));
            *created = true;
        }
        key = &*it;
    }
    return key;
}

bool RegistryHive::Remove(const std::vector<std::string>& path)
{
    if (path.empty())
        return false;
    Key* parent = Find(std::vector<std::string>(path.begin(), path.end() - 1));
    if (!parent)
        return false;
    const std::string folded = Fold(path.back());
    auto it = LowerBound(parent->subkeys, folded);
    if (it == parent->subkeys.end() || it->folded != folded)
        return false;
    parent->subkeys.erase(it);
    return true;
}

RegistryHive::Value* RegistryHive::FindValue(Key& key, std::string_view name)
{
    for (auto& value : key.values) {
        if (Big5CompareNoCase(value.name, name) == 0)
            return &value;
    }
    return nullptr;
}

const RegistryHive::Value* RegistryHive::FindValue(const Key& key, std::string_view name)
{
    return FindValue(const_cast<Key&>(key), name);
}

void RegistryHive::SetValue(Key& key, std::string_view name, uint32_t type, std::vector<uint8_t> data)
{
    if (Value* existing = FindValue(key, name)) {
        existing->type = type;
        existing->data = std::move(data);
        return;
    }
    key.values.push_back({std::string(name), type, std::move(data)});
}

bool RegistryHive::RemoveValue(Key& key, std::string_view name)
{
    for (auto it = key.values.begin(); it != key.values.end(); ++it) {
        if (Big5CompareNoCase(it->name, name) == 0) {
            key.values.erase(it);
            return true;
        }
    }
    return false;
}

} // namespace platform

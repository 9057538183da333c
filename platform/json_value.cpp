#include "platform/json_value.h"

#include "platform/big5.h"
#include "platform/hex_digit.h"

#include <charconv>
#include <cmath>

namespace platform {

class JsonReader {
public:
    explicit JsonReader(std::string_view text) : m_text(text) {}

    bool ReadDocument(JsonValue* value)
    {
        SkipBlanks();
        if (!ReadValue(value, 0))
            return false;
        SkipBlanks();
        return m_pos == m_text.size() || Fail("text after the value");
    }

    std::string Error() const { return m_error + " at byte " + std::to_string(m_pos); }

private:
    bool Fail(const char* what)
    {
        if (m_error.empty())
            m_error = what;
        return false;
    }

    void SkipBlanks()
    {
        while (m_pos < m_text.size()
               && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t' || m_text[m_pos] == '\n' || m_text[m_pos] == '\r'))
            ++m_pos;
    }

    bool Take(char c)
    {
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }

    bool TakeWord(std::string_view word)
    {
        if (m_text.substr(m_pos, word.size()) != word)
            return false;
        m_pos += word.size();
        return true;
    }

    bool ReadValue(JsonValue* value, int depth)
    {
        if (depth > JsonValue::kMaxDepth)
            return Fail("nested too deep");
        if (m_pos >= m_text.size())
            return Fail("value missing");
        const char c = m_text[m_pos];
        if (c == '{')
            return ReadObject(value, depth);
        if (c == '[')
            return ReadArray(value, depth);
        if (c == '"') {
            value->m_kind = JsonValue::Kind::String;
            return ReadString(&value->m_string);
        }
        if (TakeWord("true") || TakeWord("false")) {
            value->m_kind = JsonValue::Kind::Bool;
            value->m_bool = m_text[m_pos - 2] == 'u';   // tr(u)e, fal(s)e
            return true;
        }
        if (TakeWord("null")) {
            value->m_kind = JsonValue::Kind::Null;
            return true;
        }
        return ReadNumber(value);
    }

    bool ReadObject(JsonValue* value, int depth)
    {
        value->m_kind = JsonValue::Kind::Object;
        ++m_pos;
        SkipBlanks();
        if (Take('}'))
            return true;
        for (;;) {
            SkipBlanks();
            std::string name;
            if (m_pos >= m_text.size() || m_text[m_pos] != '"')
                return Fail("member name missing");
            if (!ReadString(&name))
                return false;
            SkipBlanks();
            if (!Take(':'))
                return Fail("\":\" missing");
            SkipBlanks();
            JsonValue member;
            if (!ReadValue(&member, depth + 1))
                return false;
            value->m_members[std::move(name)] = std::move(member);
            SkipBlanks();
            if (Take('}'))
                return true;
            if (!Take(','))
                return Fail("\",\" or \"}\" missing");
        }
    }

    bool ReadArray(JsonValue* value, int depth)
    {
        value->m_kind = JsonValue::Kind::Array;
        ++m_pos;
        SkipBlanks();
        if (Take(']'))
            return true;
        for (;;) {
            SkipBlanks();
            JsonValue item;
            if (!ReadValue(&item, depth + 1))
                return false;
            value->m_items.push_back(std::move(item));
            SkipBlanks();
            if (Take(']'))
                return true;
            if (!Take(','))
                return Fail("\",\" or \"]\" missing");
        }
    }

    bool ReadHex4(uint32_t* code)
    {
        if (m_pos + 4 > m_text.size())
            return Fail("short \\u escape");
        *code = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = HexDigit(m_text[m_pos++]);
            if (digit < 0)
                return Fail("bad \\u escape");
            *code = *code * 16 + static_cast<uint32_t>(digit);
        }
        return true;
    }

    bool ReadString(std::string* out)
    {
        ++m_pos;   // the opening quote
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos++];
            if (c == '"')
                return true;
            if (static_cast<unsigned char>(c) < 0x20)
                return Fail("control byte in a string");
            if (c != '\\') {
                *out += c;
                continue;
            }
            if (m_pos >= m_text.size())
                break;
            const char e = m_text[m_pos++];
            switch (e) {
            case '"': case '\\': case '/': *out += e; break;
            case 'b': *out += '\b'; break;
            case 'f': *out += '\f'; break;
            case 'n': *out += '\n'; break;
            case 'r': *out += '\r'; break;
            case 't': *out += '\t'; break;
            case 'u': {
                uint32_t code = 0;
                if (!ReadHex4(&code))
                    return false;
                if (code >= 0xD800 && code < 0xDC00) {
                    uint32_t low = 0;
                    if (!TakeWord("\\u") || !ReadHex4(&low) || low < 0xDC00 || low >= 0xE000)
                        return Fail("lone surrogate");
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                } else if (code >= 0xDC00 && code < 0xE000) {
                    return Fail("lone surrogate");
                }
                AppendUtf8(*out, code);
                break;
            }
            default:
                return Fail("bad escape");
            }
        }
        return Fail("string not closed");
    }

    bool ReadNumber(JsonValue* value)
    {
        const size_t start = m_pos;
        Take('-');
        if (Take('0')) {
        } else if (m_pos < m_text.size() && m_text[m_pos] >= '1' && m_text[m_pos] <= '9') {
            while (m_pos < m_text.size() && m_text[m_pos] >= '0' && m_text[m_pos] <= '9')
                ++m_pos;
        } else {
            return Fail("not a value");
        }
        if (Take('.')) {
            if (m_pos >= m_text.size() || m_text[m_pos] < '0' || m_text[m_pos] > '9')
                return Fail("digits missing after \".\"");
            while (m_pos < m_text.size() && m_text[m_pos] >= '0' && m_text[m_pos] <= '9')
                ++m_pos;
        }
        if (Take('e') || Take('E')) {
            if (!Take('+'))
                Take('-');
            if (m_pos >= m_text.size() || m_text[m_pos] < '0' || m_text[m_pos] > '9')
                return Fail("digits missing in the exponent");
            while (m_pos < m_text.size() && m_text[m_pos] >= '0' && m_text[m_pos] <= '9')
                ++m_pos;
        }
        // from_chars, unlike strtod, ignores the locale's decimal point.
        value->m_kind = JsonValue::Kind::Number;
        const auto [end, rc] = std::from_chars(m_text.data() + start, m_text.data() + m_pos, value->m_number);
        if (rc != std::errc() || end != m_text.data() + m_pos || !std::isfinite(value->m_number))
            return Fail("number out of range");
        return true;
    }

    std::string_view m_text;
    size_t m_pos = 0;
    std::string m_error;
};

std::optional<JsonValue> JsonValue::Parse(std::string_view text, std::string* error)
{
    JsonReader reader(text);
    JsonValue value;
    if (!reader.ReadDocument(&value)) {
        if (error)
            *error = reader.Error();
        return std::nullopt;
    }
    return value;
}

const JsonValue* JsonValue::Member(std::string_view name) const
{
    const auto it = m_members.find(name);
    return it == m_members.end() ? nullptr : &it->second;
}

} // namespace platform

#pragma once
// A small JSON reader for the scripts and settings files the programs read:
// objects, arrays, strings (UTF-8, with escapes), numbers, true, false, null.
// Nesting and size are bounded, so a hostile file cannot exhaust the stack.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class JsonValue {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object };

    static constexpr int kMaxDepth = 64;

    // Nothing when text is not one JSON value (blanks around it allowed);
    // *error then says where.
    static std::optional<JsonValue> Parse(std::string_view text, std::string* error = nullptr);

    Kind GetKind() const { return m_kind; }
    bool IsNumber() const { return m_kind == Kind::Number; }
    bool IsString() const { return m_kind == Kind::String; }
    bool IsArray() const { return m_kind == Kind::Array; }
    bool IsObject() const { return m_kind == Kind::Object; }

    double Number() const { return m_number; }
    bool Bool() const { return m_bool; }
    const std::string& String() const { return m_string; }
    const std::vector<JsonValue>& Items() const { return m_items; }
    // The member called name of an object, or null.
    const JsonValue* Member(std::string_view name) const;

private:
    friend class JsonReader;

    Kind m_kind = Kind::Null;
    bool m_bool = false;
    double m_number = 0;
    std::string m_string;
    std::vector<JsonValue> m_items;
    std::map<std::string, JsonValue, std::less<>> m_members;
};

} // namespace platform

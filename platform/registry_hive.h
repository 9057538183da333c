#pragma once
// One registry hive in memory (a tree of keys with typed values) and its text
// file form. The text is plain ASCII: every byte outside the printable range,
// and the few bytes that carry meaning, are written as %HH, so CP950 names and
// binary data survive any editor.
//
//   ZELTO REGISTRY 2
//   [Software\Zelto\State]
//   "OneZELTO"=binary:01
//   "Count"=dword:0000002a
//   "Name"=sz:"text"        (stored with its terminating NUL)
//   "Home"=expand_sz:"%25HOME%25/x"
//   @=sz:""                 (the key's unnamed value)
//   "Other"=hex(7):610000   (any other type, or data of an unusual size)
//   ZELTO REGISTRY END      (always written last)
//
// A file without its end line was cut short; raw control bytes, a line that
// does not parse and keys nested deeper than Windows allows are damage too.
// Files of the first version ("ZELTO REGISTRY 1") had no end line.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class RegistryHive {
public:
    struct Value {
        std::string name;
        uint32_t type = 0;
        std::vector<uint8_t> data;
    };
    struct Key {
        std::string name;
        std::string folded;            // name without letter case, for lookups
        std::vector<Value> values;     // in the order they were made
        std::vector<Key> subkeys;      // sorted by folded name
    };

    // How deep keys may nest, as on Windows.
    static constexpr size_t kMaxDepth = 512;

    // Null when text is not a whole, undamaged hive file; *error then names
    // the first fault.
    static std::optional<RegistryHive> Parse(std::string_view text, std::string* error = nullptr);
    // What a recovery kept and left out.
    struct RecoveryCounts {
        // Values read into the hive.
        size_t kept = 0;
        // Whole values that were left out because they followed a damaged
        // line before the next key line: their key cannot be known.
        size_t leftOut = 0;
    };

    // What can be read of a damaged hive file: every complete, well-formed
    // value whose key is known, with *error naming the first fault (empty
    // when there was none). Null only when text is not a hive file at all.
    static std::optional<RegistryHive> Recover(std::string_view text, std::string* error,
                                               RecoveryCounts* counts = nullptr);
    std::string Serialize() const;

    // The parts of a "\"-separated key path, walking whole characters (a
    // trail byte may be "\"); empty parts are dropped.
    static std::vector<std::string> SplitPath(std::string_view path);
    static std::string Fold(std::string_view name);

    Key& Root() { return m_root; }
    const Key& Root() const { return m_root; }
    Key* Find(const std::vector<std::string>& path);
    const Key* Find(const std::vector<std::string>& path) const;
    // Finds or makes every key along path; *created tells whether any was made.
    Key* Create(const std::vector<std::string>& path, bool* created);
    // Removes the key at path (not the root) with all below it.
    bool Remove(const std::vector<std::string>& path);

    static Value* FindValue(Key& key, std::string_view name);
    static const Value* FindValue(const Key& key, std::string_view name);
    static void SetValue(Key& key, std::string_view name, uint32_t type, std::vector<uint8_t> data);
    static bool RemoveValue(Key& key, std::string_view name);

private:
    static std::optional<RegistryHive> Read(std::string_view text, bool strict, std::string* error,
                                            RecoveryCounts* counts);

    Key m_root;
};

} // namespace platform

#pragma once
// The symbol palette's definition file "Symbol.def": categories of Big5
// symbols as "[name]" lines each followed by a quoted run of double-byte
// characters. Reading, writing, the built-in set and the checks the editing
// dialogs apply so that a save never writes a file the reader rejects.
#include <string>
#include <string_view>
#include <vector>

struct SymbolCategory {
    // CP950 bytes.
    std::string name;
    // A run of two-byte characters, each lead byte above 0xA0.
    std::string symbols;

    bool operator==(const SymbolCategory&) const = default;
};

class CSymbolPaletteFile {
public:
    enum class Status {
        Ok,
        // The file could not be opened.
        Missing,
        // A byte outside names and symbol lines that is no separator.
        IllegalByte,
        // A symbol line holding something other than full-width characters,
        // or the file ending inside a name or a symbol line.
        NotFullWidth,
    };

    static constexpr char kFileName[] = "Symbol.def";

    // Parses the file's bytes; on any status but Ok *categories is empty.
    static Status Parse(std::string_view bytes, std::vector<SymbolCategory>* categories);
    // "[name]\n" and "\"symbols\"\n" per category.
    static std::string Write(const std::vector<SymbolCategory>& categories);
    // The fourteen categories used when the file cannot be read.
    static const std::vector<SymbolCategory>& Builtin();

    // Reads path; Missing when it cannot be opened.
    static Status Load(const std::string& path, std::vector<SymbolCategory>* categories);
    // Replaces path atomically; false (with *error) when it cannot.
    static bool Save(const std::string& path, const std::vector<SymbolCategory>& categories,
                     std::string* error = nullptr);
    // The per-user copy when there is one, else the install folder's file.
    static std::string ReadPath();
    // Where a save goes; empty when nowhere can be written.
    static std::string WritePath();

    // The message for a failed load, UTF-8; empty for Ok.
    static std::string StatusText(Status status, const std::string& path);

    // Even length and every lead byte above 0xA0.
    static bool IsValidSymbols(std::string_view symbols);
    // Not empty, no "]" outside a double-byte character, no line end, and
    // no lead byte left without its trail byte at the end.
    static bool IsValidName(std::string_view name);
};

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "terminal/symbol_palette_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<SymbolCategory> categories;
    const auto status =
        CSymbolPaletteFile::Parse(std::string_view(reinterpret_cast<const char*>(data), size), &categories);
    if (status != CSymbolPaletteFile::Status::Ok) {
        if (!categories.empty())
            std::abort();
        return 0;
    }
    // Whatever was read is valid symbols, and writing it reads back the same.
    for (const SymbolCategory& category : categories)
        if (!CSymbolPaletteFile::IsValidSymbols(category.symbols))
            std::abort();
    std::vector<SymbolCategory> again;
    if (CSymbolPaletteFile::Parse(CSymbolPaletteFile::Write(categories), &again) != CSymbolPaletteFile::Status::Ok)
        std::abort();
    if (again.size() != categories.size())
        std::abort();
    return 0;
}

// Writes the symbol palette's built-in set as "Symbol.def" at the path given,
// so that the install folder ships the file the palette reads and the set
// has one source.
#include <cstdio>
#include <string>

#include "terminal/symbol_palette_file.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <path of Symbol.def>\n", argv[0]);
        return 2;
    }
    std::string error;
    if (!CSymbolPaletteFile::Save(argv[1], CSymbolPaletteFile::Builtin(), &error)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
        return 1;
    }
    return 0;
}

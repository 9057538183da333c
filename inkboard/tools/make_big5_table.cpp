// Build step: writes the Big5 table to the file named by its argument.
#include <cstdio>
#include <string>

#include "inkboard/big5_table.h"
#include "platform/atomic_file.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_big5_table FILE\n");
        return 2;
    }
    std::string error;
    if (!platform::WriteFileAtomically(argv[1], FormatBig5Table(), 0644, &error)) {
        std::fprintf(stderr, "make_big5_table: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    return 0;
}

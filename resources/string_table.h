#pragma once
// The main program's string table, looked up by id. Texts are UTF-8; code
// that writes them to a file or a host converts them to CP950.
#include <string>

// The text of string id, or an empty text when the table has none.
std::string LoadResourceString(int id);

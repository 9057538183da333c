#pragma once
// The Big5 table the editor's "Big5 table" command opens: every code of the
// system's CP950 table with its character, one block per lead byte, sixteen
// codes a row. UTF-8 text, so the desktop's text editor shows it as it is.
#include <string>

std::string FormatBig5Table();

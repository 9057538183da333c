#pragma once
// The terminal's message boxes, with texts in UTF-8 as the source holds them.
#include <string>

void ShowTermText(const std::string& utf8, const std::string& caption = "Zelto");
// The Yes/No box with the question icon; true for Yes.
bool AskTermYesNo(const std::string& utf8);

#pragma once
// The number fields of the settings pages: what a typed text is worth, and
// the messages that refuse it. A refused text keeps the field's previous
// value.
#include <optional>
#include <string>
#include <string_view>

enum class NumberCheck { Ok, NotInteger, OutOfRange };

// Blanks around an optional sign and digits; anything else is not an
// integer. value is set only for Ok.
NumberCheck CheckIntField(std::string_view text, int low, int high, int& value);

// A port: the number the first digits of the first 9 characters form (0 for
// none, as an empty field); nullopt above 65535.
std::optional<int> ParsePortField(std::string_view text);

// The messages, CP950 bytes.
std::string RangeMessage(int low, int high);
std::string NotIntegerMessage();

// text cut to at most maxBytes bytes without splitting a double-byte
// character.
std::string FitField(std::string_view text, size_t maxBytes);

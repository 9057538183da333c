#pragma once
// The frame-wide keys that pick a tab (Ctrl with a digit, PgUp, PgDn, Home,
// End, Left, Right).

enum class TabKey { Digit, PageUp, PageDown, Home, End, Left, Right };

// The tab the key selects, or -1 when it selects none (the key is still
// swallowed). digit is 1..9 for TabKey::Digit.
int TabKeyTarget(TabKey key, int digit, int current, int count);

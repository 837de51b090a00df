// hearthwood-ini — the plugin's reading: the only calls into the plugin, its settings reader and
// its key table. Whatever their interface becomes, the checker meets it here.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string_view>

#include "settings/settings.h"

// Splits the bytes the plugin's reader gave (size + 1 of them, the last a 0) into the 24 values,
// as views into those bytes. The split writes a 0 at the end of each of the first 24 lines; the
// checker reads the raw lines from the same bytes afterwards, so the bytes there are put back.
void splitInPlace(char* bytes, size_t size, std::string_view (&values)[settingsLineCount]);

// The game control the plugin makes of a line-1 value.
uint32_t keyControl(std::string_view value);

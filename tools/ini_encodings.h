// hearthwood-ini — encodings: UTF-16, and the 8-bit code pages a file saved as "ANSI" is in.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string_view>
#include <vector>

#include "hearthwood_ini.h"

// Files are sniffed by this many first bytes before they are read whole.
inline constexpr size_t sniffedBytes = 4096;

// Byte 0x80 to 0xFF of a code page as Unicode; 0 where the code page has no character.
uint32_t codePageCharacter(int codePage, unsigned char byte);

// What Windows calls a code page's script: "Western European".
const char* codePageName(int codePage);

// The code page that text not in UTF-8 was most likely saved in.
int likelyCodePage(const std::vector<std::string_view>& texts);

// UTF-16 by its byte order mark; by NUL bytes in every other place, as each character of Latin
// text in UTF-16 has a NUL for its high byte; or by line feeds that are UTF-16 characters, which
// finds text of any script. Only the start of the file is looked at.
IniEncoding encodingOf(std::string_view bytes, bool& byteOrderMarkSeen);

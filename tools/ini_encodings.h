// hearthwood-ini — encodings: UTF-16, and the 8-bit code pages a file saved as "ANSI" is in.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string_view>
#include <vector>

#include "hearthwood_ini.h"

// Files are sniffed by this many first bytes before they are read whole.
inline constexpr size_t sniffedBytes = 4096;

// Byte 0x80 to 0xFF of an 8-bit code page (1250, 1251, 1252) as Unicode; 0 where the code page has
// no character.
uint32_t codePageCharacter(int codePage, unsigned char byte);

// True for the double-byte code pages of Chinese, Japanese and Korean: 932, 936, 949, 950.
bool isDoubleByte(int codePage);

// The character at s[i] read in a code page, in cp, and the bytes it takes (1, or 2 in a
// double-byte code page); 0 when the bytes there are none of its characters.
int codePageSequenceAt(int codePage, std::string_view s, size_t i, uint32_t& cp);

// True when every byte of the text is part of a character of the code page.
bool fitsCodePage(int codePage, std::string_view text);

// What Windows calls a code page's script: "Western European".
const char* codePageName(int codePage);

// The code page text not in UTF-8 was most likely saved in, and another its bytes fit nearly as
// well (a few characters may read as Korean or as Chinese alike); 0 for none.
struct CodePageGuess {
  int first = 0;
  int other = 0;
};

// A double-byte code page where the bytes read as everyday text of its language; else one of the
// 8-bit code pages, judged from the letters the bytes make.
CodePageGuess likelyCodePage(const std::vector<std::string_view>& texts);

// UTF-16 by its byte order mark; by NUL bytes in every other place, as each character of Latin
// text in UTF-16 has a NUL for its high byte; or by line feeds that are UTF-16 characters, which
// finds text of any script. Only the start of the file is looked at.
IniEncoding encodingOf(std::string_view bytes, bool& byteOrderMarkSeen);

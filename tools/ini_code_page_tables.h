// hearthwood-ini — the double-byte code pages of Windows, 932 (Japanese, Shift-JIS), 936
// (Simplified Chinese, GBK), 949 (Korean) and 950 (Traditional Chinese, Big5), as Windows decodes
// them (ini_code_page_tables.cpp, made by tools/tables/make_code_page_tables.cpp).
#pragma once

#include <stdint.h>

// One code page: bytes 0x80 to 0xFF alone, and the two-byte characters of each lead byte.
struct DoubleByteTable {
  int codePage;
  const uint16_t* singles;  // [128], bytes 0x80 to 0xFF: the character, 0 for none (or a lead byte)
  const char* const* rows;  // [128], lead bytes 0x80 to 0xFF: trail bytes 0x40 to 0xFE in UTF-8, or null
};

const int doubleByteTableCount = 4;
extern const DoubleByteTable doubleByteTables[doubleByteTableCount];

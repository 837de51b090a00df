// hearthwood-ini — characters that look like plain text, or like nothing, and are others: spaces
// that are no plain space, characters no editor shows, letters in decomposed form (a base letter
// and a combining mark), typographic quotes, and the marks an input method types for "=".
//
// Each is named with its code point, where it stands, and the text the player meant.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <string_view>
#include <vector>

// What kind of look-alike a character is.
enum OddKind {
  oddSpace,         // a no-break, ideographic or typographic space: looks like a space
  hiddenCharacter,  // a zero-width space or joiner, a byte order mark, a direction mark: looks like nothing
  combiningMark,    // an accent after its letter, which the game's font may draw apart
};

// One such character in a text.
struct OddCharacter {
  OddKind kind;
  size_t at;      // where it stands, in bytes
  size_t length;  // its bytes
  uint32_t codePoint;
  std::string name;  // "a zero-width space", "a combining diaeresis"
  std::string note;  // what more to say after its code point, or empty
};

// The odd characters of UTF-8 text, in order. An ideographic space among Chinese, Japanese or
// Korean letters is their own space, not an odd one.
std::vector<OddCharacter> oddCharactersIn(std::string_view text);

// "a zero-width space (U+200B) after \"Wash\"", "\"a\" followed by a combining diaeresis (U+0308)
// in \"Waffe sa\"": the character, its code point and where it stands.
std::string describeOdd(const OddCharacter& odd, std::string_view text);

// The text as the player meant it: odd spaces made plain, hidden characters left out, letters in
// decomposed form composed ("a" and a combining diaeresis: "ä").
std::string meantText(std::string_view text);

// True for the characters that the report spells out as \u escapes: the hidden ones, the odd
// spaces (but the ideographic space, a letter's width in East Asian text) and the combining marks.
bool spelledOut(uint32_t cp);

// "U+200B".
std::string codePointName(uint32_t cp);

// The quotes around a text, typographic ones too ("“...”", "«...»", "„...“", "「...」"): the length
// in bytes of the opening one and of the closing one, 0 for none. A straight or typographic
// apostrophe counts only as a pair around the whole text, never alone (Don't, ’Tis).
void quotesAround(std::string_view text, size_t& opening, size_t& closing);

// A mark that an input method or another mod's habit puts where "=" belongs, on a line that has no
// "=" before it: a full-width ＝ (U+FF1D) or ： (U+FF1A). Its position and length, or npos.
size_t equalsLookAlikeAt(std::string_view line, size_t& length);

//-----------------------------------------------------------------------------
// Tables (ini_compositions.cpp)
//-----------------------------------------------------------------------------

// A letter made of a base letter and one combining mark.
struct Composition {
  uint16_t base, mark, composed;
};
const int compositionCount = 630;
extern const Composition compositions[compositionCount];  // sorted by base, then mark

// A combining mark by its name.
struct CombiningMark {
  uint16_t mark;
  const char* name;  // "diaeresis"
};
const int combiningMarkCount = 27;
extern const CombiningMark combiningMarks[combiningMarkCount];

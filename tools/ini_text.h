// hearthwood-ini — text: blanks, UTF-8, and values, names and lists as the report prints them.
//
// Text is UTF-8 held in string_views into the file's bytes; nothing here looks at what a line
// means to the plugin.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <string_view>
#include <vector>

inline constexpr char byteOrderMark[] = "\xEF\xBB\xBF";

//-----------------------------------------------------------------------------
// Blanks, case and affixes
//-----------------------------------------------------------------------------

// A space, a tab or a carriage return: what the plugin keeps in a value and players do not see.
bool isBlank(char c);
bool allBlank(std::string_view s);
std::string_view trimBlanks(std::string_view s);
bool startsWith(std::string_view s, std::string_view prefix);
bool endsWith(std::string_view s, std::string_view end);
std::string_view withoutByteOrderMark(std::string_view s);
std::string lowerAscii(std::string_view s);
bool sameIgnoringCase(std::string_view a, std::string_view b);

// A comment after a value, as other mods' settings files allow: a blank, then ";", "#" or "//".
// The position of the blank before it, or npos.
size_t commentAfterValue(std::string_view value);

// A space of any kind at text[at]: the plain one, or the no-break and ideographic spaces, which no
// editor shows; its length in bytes, 0 for none.
size_t spaceAt(std::string_view text, size_t at);
bool endsInSpace(std::string_view text);
std::string_view trimSpaces(std::string_view text);

// Quotes around the whole of a text: "..." or '...'.
bool inQuotes(std::string_view text);

//-----------------------------------------------------------------------------
// UTF-8
//-----------------------------------------------------------------------------

// The length of the well-formed UTF-8 sequence at s[i] (1 to 4), or 0 when the bytes there are
// not UTF-8: a stray continuation byte, a cut sequence, an overlong form, a surrogate, or a
// code point past U+10FFFF.
int utf8SequenceAt(std::string_view s, size_t i);

// The code point of the well-formed sequence of n bytes at s[i].
uint32_t codePointAt(std::string_view s, size_t i, int n);

bool isUtf8(std::string_view s);
void appendUtf8(std::string& out, uint32_t cp);

// Characters, not bytes: a byte that is not UTF-8 counts as one.
size_t characterCount(std::string_view s);

// Columns a character takes in a terminal: two for the wide characters of Chinese, Japanese and
// Korean text and the full-width forms, one for the rest.
int columnsOf(uint32_t cp);

// Columns, not bytes, so that the listing lines up with labels in any script.
size_t displayWidth(std::string_view utf8);

//-----------------------------------------------------------------------------
// Text as printed
//-----------------------------------------------------------------------------

// Text as the player may safely read it: control bytes, a byte order mark and bytes that are not
// UTF-8 are spelled out as escapes, UTF-8 text stands as it is; with a code page, every byte from
// 0x80 up is shown as that code page's character. At most `limit` characters of the text are
// shown; cut reports whether some were left out. Nothing raw that a console could misread
// reaches the output, and a huge line costs no more than its first characters.
std::string escaped(std::string_view value, int codePage, size_t limit, bool& cut, bool quotes);

// A value as the player would read it in quotes, cut after iniLabelCharacterLimit characters with
// its length: "Sit by the fire…" (75 characters).
std::string quoted(std::string_view value, int codePage = 0);

// A path or file name as printed: UTF-8 as it is, anything else as escapes.
std::string shownName(std::string_view name);

// "52,428,800".
std::string withThousands(size_t n);

// "13", "13 and 17", "13, 17 and 20".
std::string listOf(const std::vector<std::string>& items, const char* last = " and ");

// "line 13", "lines 5 to 24", "lines 5, 9 and 14 to 16": runs of three or more as ranges.
std::string lineNumbers(const std::vector<int>& lines);

// "1 line", "3 lines".
std::string countOf(int n, const char* one, const char* many);

// "one line", "3 lines": how far lines have moved.
std::string linesMoved(int n);

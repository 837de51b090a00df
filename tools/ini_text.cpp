// hearthwood-ini — text: blanks, UTF-8, and values, names and lists as the report prints them.
#include "ini_text.h"

#include <ctype.h>
#include <stdio.h>

#include "hearthwood_ini.h"
#include "ini_characters.h"
#include "ini_encodings.h"

using std::string_view;

// A carriage return counts as a blank but a line feed does not, so a value that keeps the CR of
// its line end trims to its text. Spaces beyond ASCII are left to spaceAt.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

bool allBlank(string_view s) {
  for (char c : s)
    if (!isBlank(c)) return false;
  return true;
}

string_view trimBlanks(string_view s) {
  size_t begin = 0, end = s.size();
  while (begin < end && isBlank(s[begin])) ++begin;
  while (end > begin && isBlank(s[end - 1])) --end;
  return s.substr(begin, end - begin);
}

bool startsWith(string_view s, string_view prefix) { return s.substr(0, prefix.size()) == prefix; }
bool endsWith(string_view s, string_view end) {
  return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// Takes off one mark only, and the 3 is its length in bytes.
string_view withoutByteOrderMark(string_view s) { return startsWith(s, byteOrderMark) ? s.substr(3) : s; }

std::string lowerAscii(string_view s) {
  std::string lower(s);
  // The cast matters where char is signed: tolower is undefined for negative values other than
  // EOF.
  for (char& c : lower) c = (char)tolower((unsigned char)c);
  return lower;
}

bool sameIgnoringCase(string_view a, string_view b) { return lowerAscii(a) == lowerAscii(b); }

// Gives the length of the well-formed sequence that starts at i, or 0 when it is malformed or cut
// short by the end of s. i must be below s.size(). Callers that must get past a bad byte turn the
// 0 into a step of 1, or their loops would stand still.
int utf8SequenceAt(string_view s, size_t i) {
  unsigned char c = (unsigned char)s[i];
  if (c < 0x80) return 1;
  int length;
  // Four lead bytes narrow this range: E0 and F0 to shut out overlong forms, ED to shut out the
  // surrogates, F4 to stay within U+10FFFF. C0 and C1 could only begin overlong forms, so they
  // match no branch below.
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    length = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    length = 3;
    if (c == 0xE0) low = 0xA0;
    if (c == 0xED) high = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    length = 4;
    if (c == 0xF0) low = 0x90;
    if (c == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (i + length > s.size()) return 0;
  unsigned char second = (unsigned char)s[i + 1];
  if (second < low || second > high) return 0;
  for (int k = 2; k < length; ++k)
    if (((unsigned char)s[i + k] & 0xC0) != 0x80) return 0;
  return length;
}

// n must be the nonzero length utf8SequenceAt gave for the same place, as nothing is checked again
// here. E2 80 A6 with n = 3 keeps 2 from the lead byte, then shifts in 00 and 26 for U+2026.
uint32_t codePointAt(string_view s, size_t i, int n) {
  static const unsigned char leadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  uint32_t cp = (unsigned char)s[i] & leadMask[n];
  for (int k = 1; k < n; ++k) cp = (cp << 6) | ((unsigned char)s[i + k] & 0x3F);
  return cp;
}

bool isUtf8(string_view s) {
  for (size_t i = 0; i < s.size();) {
    int n = utf8SequenceAt(s, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

// Does not test cp: surrogates must be replaced beforehand, as utf8Of does.
void appendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += (char)cp;
  } else if (cp < 0x800) {
    out += (char)(0xC0 | (cp >> 6));
    out += (char)(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += (char)(0xE0 | (cp >> 12));
    out += (char)(0x80 | ((cp >> 6) & 0x3F));
    out += (char)(0x80 | (cp & 0x3F));
  } else {
    out += (char)(0xF0 | (cp >> 18));
    out += (char)(0x80 | ((cp >> 12) & 0x3F));
    out += (char)(0x80 | ((cp >> 6) & 0x3F));
    out += (char)(0x80 | (cp & 0x3F));
  }
}

// A byte that is not part of well-formed UTF-8 counts as one character, the same step escaped
// takes when no code page is given.
size_t characterCount(string_view s) {
  size_t count = 0;
  for (size_t i = 0; i < s.size(); ++count) {
    int n = utf8SequenceAt(s, i);
    i += n ? n : 1;
  }
  return count;
}

std::string withThousands(size_t n) {
  std::string digits = std::to_string(n), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits left are a multiple of three: 1234567 gets one with 6 left
    // and one with 3 left, giving 1,234,567.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// The limit counts characters of the value, not of the output, so an escape such as \xEF uses up
// one. The order of the branches matters: the first that fits decides how the bytes are shown.
std::string escaped(string_view value, int codePage, size_t limit, bool& cut, bool quotes) {
  std::string out;
  size_t shown = 0, i = 0;
  for (; i < value.size() && shown < limit; ++shown) {
    unsigned char c = (unsigned char)value[i];
    uint32_t cp = 0;  // in the code page
    int n = codePage && c >= 0x80 ? codePageSequenceAt(codePage, value, i, cp) : utf8SequenceAt(value, i);
    bool privateUse = cp >= 0xE000 && cp <= 0xF8FF;  // a user-defined character: no one's letter
    char hex[8];
    if (!codePage && value.compare(i, 3, byteOrderMark) == 0) {
      out += "\\xEF\\xBB\\xBF";
      n = 3;
    } else if (quotes && (c == '"' || c == '\\')) {
      out += '\\';
      out += (char)c;
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else if (!codePage && n > 1 && codePointAt(value, i, n) != 0xFEFF && spelledOut(codePointAt(value, i, n))) {
      snprintf(hex, sizeof hex, "\\u%04X", (unsigned)codePointAt(value, i, n));
      out += hex;
    } else if (c >= 0x80 && codePage && n && cp >= 0xA0 && !privateUse) {
      // With a code page, this also takes bytes it cannot decode, control characters below U+00A0
      // and private use. Only the first byte is spelled out, and n = 1 has the next one looked at
      // afresh.
      appendUtf8(out, cp);
    } else if (c < 0x20 || c == 0x7F || n == 0 || (c >= 0x80 && codePage)) {
      snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
      n = 1;
    } else {
      out.append(value.substr(i, n));
    }
    i += n;
  }
  // A value of exactly limit characters is not cut, as no bytes remain.
  cut = i < value.size();
  return out;
}

std::string quoted(string_view value, int codePage) {
  bool cut;
  std::string text = "\"" + escaped(value, codePage, iniLabelCharacterLimit, cut, true);
  if (!cut) return text + "\"";
  // The count is of the whole value, not of the part shown before the ellipsis.
  return text + "\xE2\x80\xA6\" (" + withThousands(characterCount(value)) + " characters)";
}

std::string shownName(string_view name) {
  bool cut;
  // Without quotes around the name, backslashes stay single, so Windows paths read as typed. The
  // largest size_t as limit means the name is never cut.
  return escaped(name, 0, (size_t)-1, cut, false);
}

int columnsOf(uint32_t cp) {
  bool wide = (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF && cp != 0x303F) ||
              (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) ||
              (cp >= 0xFF00 && cp <= 0xFF60) || (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x20000 && cp <= 0x3FFFD);
  return wide ? 2 : 1;
}

size_t displayWidth(string_view utf8) {
  size_t width = 0;
  for (size_t i = 0; i < utf8.size();) {
    int n = utf8SequenceAt(utf8, i);
    if (n == 0) n = 1;
    // The test for n == 1 keeps a malformed byte away from codePointAt and gives it one column.
    width += n == 1 ? 1 : columnsOf(codePointAt(utf8, i, n));
    i += n;
  }
  return width;
}

std::string listOf(const std::vector<std::string>& items, const char* last) {
  std::string list;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) list += i + 1 == items.size() ? last : ", ";
    list += items[i];
  }
  return list;
}

std::string lineNumbers(const std::vector<int>& lines) {
  std::vector<std::string> parts;
  for (size_t i = 0; i < lines.size();) {
    size_t j = i;
    while (j + 1 < lines.size() && lines[j + 1] == lines[j] + 1) ++j;
    // Only three or more lines in a row become a range: 3, 4, 5 gives "3 to 5", while 3, 4 stay
    // two items. The numbers must be in ascending order for runs to be found.
    if (j - i >= 2) {
      parts.push_back(std::to_string(lines[i]) + " to " + std::to_string(lines[j]));
    } else {
      for (size_t k = i; k <= j; ++k) parts.push_back(std::to_string(lines[k]));
    }
    i = j + 1;
  }
  return (lines.size() == 1 ? "line " : "lines ") + listOf(parts);
}

std::string countOf(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string linesMoved(int n) { return n == 1 ? "one line" : std::to_string(n) + " lines"; }

// Returns where the value proper ends, before the blanks that lead to the comment, or npos. In "F
// ; run" the marker is at 3 and the result is 1. A marker with no blank before it, as in "a;b", is
// part of the value.
size_t commentAfterValue(string_view value) {
  bool text = false;  // a character that is not blank came before
  for (size_t i = 0; i < value.size(); ++i) {
    bool marker = value[i] == ';' || value[i] == '#' || value.compare(i, 2, "//") == 0;
    // text being true means i is above 0 and a non-blank lies before it, so neither this look back
    // nor the loop below can run past the start.
    if (marker && text && isBlank(value[i - 1])) {
      size_t at = i;
      while (isBlank(value[at - 1])) --at;
      return at;
    }
    text = text || !isBlank(value[i]);
  }
  return string_view::npos;
}

// Gives the bytes the space takes: 1 for a plain one, 2 for a no-break space, 3 for an ideographic
// one, 0 for none. at may equal text.size() but not exceed it, as compare would throw.
size_t spaceAt(string_view text, size_t at) {
  if (at < text.size() && text[at] == ' ') return 1;
  if (text.compare(at, 2, "\xC2\xA0") == 0) return 2;
  if (text.compare(at, 3, "\xE3\x80\x80") == 0) return 3;
  return 0;
}

bool endsInSpace(string_view text) {
  return endsWith(text, " ") || endsWith(text, "\xC2\xA0") || endsWith(text, "\xE3\x80\x80");
}

// Tabs and carriage returns stay, unlike in trimBlanks. Each suffix is removed whole, so no part
// of a multi-byte space is left behind.
string_view trimSpaces(string_view text) {
  for (size_t n; (n = spaceAt(text, 0)) > 0;) text.remove_prefix(n);
  while (endsInSpace(text)) text.remove_suffix(endsWith(text, " ") ? 1 : endsWith(text, "\xC2\xA0") ? 2 : 3);
  return text;
}

bool inQuotes(string_view text) {
  // The minimum of two keeps a lone quote from matching itself as both ends.
  return text.size() >= 2 && (text[0] == '"' || text[0] == '\'') && text.back() == text[0];
}

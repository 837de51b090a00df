// Hearthwood simulator — words in messages.
//
// Index: UTF-8 · characters that are not what they look like · quoting · closest names.
#include "sim/message_words.h"

#include <ctype.h>
#include <stdio.h>

#include <algorithm>
#include <utility>

#include "sim/ops.h"

namespace sim {

//-----------------------------------------------------------------------------
// UTF-8
//-----------------------------------------------------------------------------

// The length of the well-formed UTF-8 sequence at text[i] (1 to 4), with its code point; 0
// for a byte that starts none (a stray continuation, a cut or overlong sequence, a surrogate).
static size_t sequenceAt(const std::string& text, size_t i, uint32_t* codePoint) {
  unsigned char c = (unsigned char)text[i];
  if (c < 0x80) return *codePoint = c, 1;
  // C0 and C1 could only start overlong two-byte forms, and F5 and above would pass U+10FFFF, so
  // they get length 0 here, as do the continuation bytes 80 to BF. That is why the overlong test
  // below needs no two-byte case.
  size_t n = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xC2 && c <= 0xDF ? 2 : 0;
  // This must come before the loop, which reads n - 1 further bytes without checking the end
  // again.
  if (n == 0 || i + n > text.size()) return 0;
  // The shift leaves just the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three,
  // 0x07 for four. For C2 A0, the lead gives 2 and the next byte adds 0x20, so 2 << 6 | 0x20 is
  // U+00A0.
  uint32_t cp = c & (0x7F >> n);
  for (size_t k = 1; k < n; ++k) {
    unsigned char d = (unsigned char)text[i + k];
    if ((d & 0xC0) != 0x80) return 0;
    cp = cp << 6 | (d & 0x3F);
  }
  // The lead byte alone cannot settle these: E0 80 80 has a valid shape but decodes below 0x800,
  // and F4 90 80 80 decodes to 0x110000. The code point is stored only after these tests, so a 0
  // return leaves the caller's variable as it was.
  bool overlong = (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
  if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  *codePoint = cp;
  return n;
}

static std::string codePointText(uint32_t cp) {
  char buf[16];
  // Pads to four digits and grows beyond them: U+00A0, U+1F600. Even eight hex digits fit the
  // buffer.
  snprintf(buf, sizeof buf, "U+%04X", (unsigned)cp);
  return buf;
}

//-----------------------------------------------------------------------------
// Characters that are not what they look like
//-----------------------------------------------------------------------------

// A character that reads as a space or does not show at all.
struct HiddenCharacter {
  uint32_t codePoint;
  const char* name;
  bool space;  // shows as a space; else shows as nothing
};

static const HiddenCharacter hiddenCharacters[] = {
    {0x00A0, "no-break space", true},
    {0x1680, "Ogham space mark", true},
    {0x2000, "en quad", true},
    {0x2001, "em quad", true},
    {0x2002, "en space", true},
    {0x2003, "em space", true},
    {0x2004, "three-per-em space", true},
    {0x2005, "four-per-em space", true},
    {0x2006, "six-per-em space", true},
    {0x2007, "figure space", true},
    {0x2008, "punctuation space", true},
    {0x2009, "thin space", true},
    {0x200A, "hair space", true},
    {0x202F, "narrow no-break space", true},
    {0x205F, "medium mathematical space", true},
    {0x3000, "ideographic space", true},
    {0x00AD, "soft hyphen", false},
    {0x200B, "zero-width space", false},
    {0x200C, "zero-width non-joiner", false},
    {0x200D, "zero-width joiner", false},
    {0x2060, "word joiner", false},
    {0xFEFF, "zero-width no-break space (a byte order mark)", false},
};

static const HiddenCharacter* hiddenCharacter(uint32_t cp) {
  for (const HiddenCharacter& h : hiddenCharacters)
    if (h.codePoint == cp) return &h;
  return nullptr;
}

// A letter of another script that looks like a Latin one, as a keyboard layout of another
// language or an input method of full-width letters gives it.
struct LookAlike {
  uint32_t codePoint;
  char latin;
  const char* script;
};

static const LookAlike lookAlikes[] = {
    {0x0405, 'S', "Cyrillic"}, {0x0406, 'I', "Cyrillic"}, {0x0408, 'J', "Cyrillic"}, {0x0410, 'A', "Cyrillic"},
    {0x0412, 'B', "Cyrillic"}, {0x0415, 'E', "Cyrillic"}, {0x041A, 'K', "Cyrillic"}, {0x041C, 'M', "Cyrillic"},
    {0x041D, 'H', "Cyrillic"}, {0x041E, 'O', "Cyrillic"}, {0x0420, 'P', "Cyrillic"}, {0x0421, 'C', "Cyrillic"},
    {0x0422, 'T', "Cyrillic"}, {0x0423, 'Y', "Cyrillic"}, {0x0425, 'X', "Cyrillic"}, {0x0430, 'a', "Cyrillic"},
    {0x0435, 'e', "Cyrillic"}, {0x043E, 'o', "Cyrillic"}, {0x0440, 'p', "Cyrillic"}, {0x0441, 'c', "Cyrillic"},
    {0x0443, 'y', "Cyrillic"}, {0x0445, 'x', "Cyrillic"}, {0x0455, 's', "Cyrillic"}, {0x0456, 'i', "Cyrillic"},
    {0x0458, 'j', "Cyrillic"}, {0x04C0, 'I', "Cyrillic"}, {0x0391, 'A', "Greek"},    {0x0392, 'B', "Greek"},
    {0x0395, 'E', "Greek"},    {0x0396, 'Z', "Greek"},    {0x0397, 'H', "Greek"},    {0x0399, 'I', "Greek"},
    {0x039A, 'K', "Greek"},    {0x039C, 'M', "Greek"},    {0x039D, 'N', "Greek"},    {0x039F, 'O', "Greek"},
    {0x03A1, 'P', "Greek"},    {0x03A4, 'T', "Greek"},    {0x03A5, 'Y', "Greek"},    {0x03A7, 'X', "Greek"},
    {0x03BD, 'v', "Greek"},    {0x03BF, 'o', "Greek"},
};

// The look-alike of a code point; full-width letters and digits by their range.
static bool lookAlikeOf(uint32_t cp, LookAlike* found) {
  // Full-width forms lie at a constant 0xFEE0 above ASCII, so U+FF21 less 0xFEE0 is 0x41, 'A'. The
  // ranges take in only A-Z, a-z and 0-9; full-width punctuation is not matched.
  if ((cp >= 0xFF21 && cp <= 0xFF3A) || (cp >= 0xFF41 && cp <= 0xFF5A) || (cp >= 0xFF10 && cp <= 0xFF19)) {
    *found = LookAlike{cp, (char)(cp - 0xFEE0), "full-width"};
    return true;
  }
  for (const LookAlike& l : lookAlikes)
    if (l.codePoint == cp) return *found = l, true;
  return false;
}

std::string oddCharacters(const std::string& word) {
  std::vector<std::string> named;
  bool space = false;
  // The scan ends once four different characters are named, which bounds the message. Repeats do
  // not count towards the four.
  for (size_t i = 0; i < word.size() && named.size() < 4;) {
    uint32_t cp = 0;
    size_t n = sequenceAt(word, i, &cp);
    // A malformed byte has length 0 and is stepped over singly, or the loop would never advance.
    i += n ? n : 1;
    // Skips plain ASCII and malformed bytes alike; only well-formed multi-byte characters are
    // looked up.
    if (n < 2) continue;
    std::string what;
    LookAlike look;
    if (const HiddenCharacter* h = hiddenCharacter(cp)) {
      what = std::string("a ") + h->name + " (" + codePointText(cp) + ")";
      space = space || h->space;
    } else if (lookAlikeOf(cp, &look)) {
      // A digit can come only from the full-width range, since the table of look-alikes holds
      // letters alone.
      what = std::string("the ") + look.script + (look.latin >= '0' && look.latin <= '9' ? " digit " : " letter ") +
             codePointText(cp) + ", which looks like the Latin " + look.latin;
    } else {
      // Other characters, such as an accented letter, are not reported.
      continue;
    }
    // The text includes the code point, so equal texts mean the same character, and two different
    // spaces are still named separately.
    if (std::find(named.begin(), named.end(), what) == named.end()) named.push_back(what);
  }
  if (named.empty()) return "";
  std::string out = "it holds ";
  // Three entries come out as "A, B and C", two as "A and B".
  for (size_t k = 0; k < named.size(); ++k) out += (k == 0 ? "" : k + 1 == named.size() ? " and " : ", ") + named[k];
  if (space) out += ", which does not part words: type a plain space";
  return out;
}

//-----------------------------------------------------------------------------
// Quoting
//-----------------------------------------------------------------------------

std::string withThousands(uint64_t n) {
  std::string digits = std::to_string(n), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes where the digits left are a multiple of three: for 10485760, before index 2
    // (six left) and index 5 (three left). Testing i first keeps 123456 from starting with a
    // comma.
    if (i && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

std::string quoted(const std::string& text) {
  std::string out = "\"";
  // The limit applies to shown, which counts characters, while i counts bytes; an escape such as
  // \x1B counts as one character.
  size_t shown = 0, i = 0;
  char hex[16];
  for (; i < text.size() && shown < quotedCharacterLimit; ++shown) {
    unsigned char c = (unsigned char)text[i];
    uint32_t cp = 0;
    size_t n = sequenceAt(text, i, &cp);
    // The malformed case has to come first, because the later branches rely on a valid cp and n.
    // Setting n to 1 escapes a broken sequence byte by byte.
    if (n == 0 || c < 0x20 || c == 0x7F) {
      snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
      n = 1;
    } else if (c == '"' || c == '\\') {
      out += '\\';
      out += (char)c;
    } else if (n > 1 && (hiddenCharacter(cp) || (cp >= 0x80 && cp < 0xA0))) {
      out += "<" + codePointText(cp) + ">";
    } else {
      out.append(text, i, n);
    }
    i += n;
  }
  // Text of exactly quotedCharacterLimit characters ends here, with no ellipsis or length.
  if (i >= text.size()) return out + "\"";
  // The length counts characters as shown: a byte that is not UTF-8 counts as one.
  uint64_t characters = 0;
  for (size_t k = 0; k < text.size(); ++characters) {
    uint32_t cp;
    size_t n = sequenceAt(text, k, &cp);
    k += n ? n : 1;
  }
  return out + "\xE2\x80\xA6\" (" + withThousands(characters) + " characters)";
}

//-----------------------------------------------------------------------------
// Closest names
//-----------------------------------------------------------------------------

size_t nameDistance(const std::string& a, const std::string& b) {
  const size_t limit = 64;
  size_t na = std::min(a.size(), limit), nb = std::min(b.size(), limit);
  // One row of the edit-distance table is enough: before each pass, row[j] is the distance from
  // the first i - 1 bytes of a to the first j bytes of b.
  size_t row[limit + 1];
  for (size_t j = 0; j <= nb; ++j) row[j] = j;
  for (size_t i = 1; i <= na; ++i) {
    // Keeps the previous row's value to the upper left, which the writes to row would otherwise
    // destroy.
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= nb; ++j) {
      size_t above = row[j];
      // The cast matters because tolower is undefined for negative char values, which non-ASCII
      // bytes can be.
      bool same = tolower((unsigned char)a[i - 1]) == tolower((unsigned char)b[j - 1]);
      // The cheapest of dropping a byte of a, adding one of b, or replacing one. Swapped
      // neighbours cost two: "clearDrit" is 2 from "clearDirt".
      row[j] = std::min(std::min(row[j] + 1, row[j - 1] + 1), diagonal + (same ? 0 : 1));
      diagonal = above;
    }
  }
  return row[nb];
}

std::vector<const char*> closestOf(const std::string& word, const std::vector<const char*>& names, size_t count) {
  std::vector<std::pair<size_t, const char*>> ranked;
  for (const char* n : names) ranked.push_back({nameDistance(word, n), n});
  // Comparing distances alone and sorting stably keeps equally close names in the order given.
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const std::pair<size_t, const char*>& a, const std::pair<size_t, const char*>& b) {
                     return a.first < b.first;
                   });
  std::vector<const char*> out;
  // The result holds the caller's own pointers, not copies, so the strings must outlive it. It is
  // shorter than count when there are fewer names.
  for (size_t i = 0; i < count && i < ranked.size(); ++i) out.push_back(ranked[i].second);
  return out;
}

std::string closestNames(const std::string& word, const std::vector<const char*>& names, size_t count) {
  std::vector<const char*> closest = closestOf(word, names, count);
  std::string out;
  for (size_t i = 0; i < closest.size(); ++i) out += std::string(i ? ", " : "") + closest[i];
  return out;
}

std::string closestOperations(const std::string& word) {
  bool native = word.find("::") != std::string::npos;
  std::vector<const char*> names;
  // Only one kind of name is ranked, so the number in the message is the number of rows in opDefs.
  for (const OpDef& d : opDefs) names.push_back(native ? d.nativeName : d.name);
  return "the closest of its " + std::to_string(names.size()) + " names: " + closestNames(word, names);
}

}  // namespace sim

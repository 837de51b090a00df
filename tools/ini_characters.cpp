// hearthwood-ini — characters that look like plain text, or like nothing, and are others.
#include "ini_characters.h"

#include <stdio.h>
#include <string.h>

#include <algorithm>

#include "hearthwood_ini.h"
#include "ini_text.h"

using std::string_view;

//-----------------------------------------------------------------------------
// The characters
//-----------------------------------------------------------------------------

// A run of code points of one kind. Text copied from a web page or a word processor brings the
// spaces; the hidden ones come with copied text too, or from an editor's joins and marks.
struct OddRange {
  uint32_t first, last;
  OddKind kind;
  const char* name;
  const char* note;  // said after the code point, or nullptr
};

static const OddRange oddRanges[] = {
    {0x00A0, 0x00A0, oddSpace, "a no-break space", nullptr},
    {0x00AD, 0x00AD, hiddenCharacter, "a soft hyphen", nullptr},
    {0x034F, 0x034F, hiddenCharacter, "a combining grapheme joiner", nullptr},
    {0x061C, 0x061C, hiddenCharacter, "a direction mark", nullptr},
    {0x180E, 0x180E, hiddenCharacter, "a Mongolian vowel separator", nullptr},
    {0x2000, 0x200A, oddSpace, "a typographic space", nullptr},
    {0x200B, 0x200B, hiddenCharacter, "a zero-width space", nullptr},
    {0x200C, 0x200C, hiddenCharacter, "a zero-width non-joiner", nullptr},
    {0x200D, 0x200D, hiddenCharacter, "a zero-width joiner", nullptr},
    {0x200E, 0x200F, hiddenCharacter, "a direction mark", nullptr},
    {0x2028, 0x2029, hiddenCharacter, "a line separator", nullptr},
    {0x202A, 0x202E, hiddenCharacter, "a direction control", nullptr},
    {0x202F, 0x202F, oddSpace, "a narrow no-break space", nullptr},
    {0x205F, 0x205F, oddSpace, "a mathematical space", nullptr},
    {0x2060, 0x2060, hiddenCharacter, "a word joiner", nullptr},
    {0x2061, 0x2064, hiddenCharacter, "an invisible mathematical sign", nullptr},
    {0x2066, 0x2069, hiddenCharacter, "a direction control", nullptr},
    {0x3000, 0x3000, oddSpace, "an ideographic space", "the full-width space of Chinese, Japanese and Korean typing"},
    {0xFEFF, 0xFEFF, hiddenCharacter, "a byte order mark",
     "bytes EF BB BF, which belong only at the very start of a file"},
};

// Accents and marks that stand after the letter they belong to.
static bool isCombining(uint32_t cp) {
  return (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0x1AB0 && cp <= 0x1AFF) || (cp >= 0x1DC0 && cp <= 0x1DFF) ||
         (cp >= 0x20D0 && cp <= 0x20FF) || (cp >= 0xFE20 && cp <= 0xFE2F) || cp == 0x3099 || cp == 0x309A;
}

// Letters of Chinese, Japanese or Korean text, where the ideographic space is the usual one.
static bool isEastAsianLetter(uint32_t cp) {
  return (cp >= 0x3040 && cp <= 0x30FF) || (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x4E00 && cp <= 0x9FFF) ||
         (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x3130 && cp <= 0x318F) ||
         (cp >= 0xF900 && cp <= 0xFAFF);
}

static const OddRange* oddRangeOf(uint32_t cp) {
  for (const OddRange& range : oddRanges)
    if (cp >= range.first && cp <= range.last) return &range;
  return nullptr;
}

static uint32_t composedOf(uint32_t base, uint32_t mark) {
  const Composition* end = compositions + compositionCount;
  const Composition* at = std::lower_bound(
      compositions, end, Composition{(uint16_t)base, (uint16_t)mark, 0},
      [](const Composition& a, const Composition& b) { return a.base != b.base ? a.base < b.base : a.mark < b.mark; });
  return at != end && at->base == base && at->mark == mark && base <= 0xFFFF ? at->composed : 0;
}

static std::string markName(uint32_t mark) {
  for (const CombiningMark& m : combiningMarks)
    if (m.mark == mark) return std::string("a combining ") + m.name;
  return "a combining mark";
}

bool spelledOut(uint32_t cp) { return (oddRangeOf(cp) && cp != 0x3000) || isCombining(cp); }

std::string codePointName(uint32_t cp) {
  char name[16];
  snprintf(name, sizeof name, "U+%04X", (unsigned)cp);
  return name;
}

std::vector<OddCharacter> oddCharactersIn(string_view text) {
  std::vector<OddCharacter> found;
  bool eastAsian = false;
  for (size_t i = 0; i < text.size();) {
    int n = utf8SequenceAt(text, i);
    if (n == 0) {
      ++i;
      continue;
    }
    uint32_t cp = codePointAt(text, i, n);
    eastAsian = eastAsian || isEastAsianLetter(cp);
    if (const OddRange* range = oddRangeOf(cp))
      found.push_back(OddCharacter{range->kind, i, (size_t)n, cp, range->name, range->note ? range->note : ""});
    else if (isCombining(cp))
      found.push_back(OddCharacter{combiningMark, i, (size_t)n, cp, markName(cp), ""});
    i += n;
  }
  if (eastAsian)
    found.erase(
        std::remove_if(found.begin(), found.end(), [](const OddCharacter& odd) { return odd.codePoint == 0x3000; }),
        found.end());
  return found;
}

std::string describeOdd(const OddCharacter& odd, string_view text) {
  std::string what = odd.name + " (" + codePointName(odd.codePoint) + (odd.note.empty() ? "" : ", " + odd.note) + ")";
  if (odd.at == 0) return what + " at the start";
  // The characters before it, as many as the player needs to find the place.
  size_t start = odd.at, characters = 0;
  while (start > 0 && characters < 12) {
    --start;
    if (((unsigned char)text[start] & 0xC0) != 0x80) ++characters;
  }
  bool cut;
  return what + " after \"" + (start > 0 ? "\xE2\x80\xA6" : "") +
         escaped(text.substr(start, odd.at - start), 0, 12, cut, true) + "\"";
}

std::string meantText(string_view text) {
  std::vector<OddCharacter> odds = oddCharactersIn(text);
  std::string out;
  size_t at = 0;
  uint32_t last = 0;  // the last character written, for the marks that compose with it
  size_t lastAt = 0;  // where it starts in out
  for (const OddCharacter& odd : odds) {
    for (size_t i = at; i < odd.at;) {
      int n = utf8SequenceAt(text, i);
      if (n == 0) {
        out += text[i++];
        last = 0;
        continue;
      }
      lastAt = out.size();
      last = codePointAt(text, i, n);
      out.append(text.substr(i, n));
      i += n;
    }
    at = odd.at + odd.length;
    if (odd.kind == oddSpace) {
      out += ' ';
      last = ' ';
      lastAt = out.size() - 1;
    } else if (odd.kind == combiningMark) {
      uint32_t composed = composedOf(last, odd.codePoint);
      if (composed) {
        out.resize(lastAt);
        appendUtf8(out, composed);
        last = composed;
      } else {
        out.append(text.substr(odd.at, odd.length));  // no letter of its own: kept as written
        last = 0;
      }
    }
  }
  out.append(text.substr(at));
  return out;
}

//-----------------------------------------------------------------------------
// Quotes and "="
//-----------------------------------------------------------------------------

// A quote mark, and whether it is one of the double kind (the single kind doubles as an apostrophe).
struct QuoteMark {
  const char* utf8;
  bool isDouble;
};

static const QuoteMark quoteMarks[] = {
    {"\"", true},
    {"'", false},
    {"\xE2\x80\x9C", true},
    {"\xE2\x80\x9D", true},  // “ ”
    {"\xE2\x80\x9E", true},
    {"\xE2\x80\x9F", true},
    {"\xE2\x80\x98", false},
    {"\xE2\x80\x99", false},  // „ ‟ ‘ ’
    {"\xE2\x80\x9A", false},
    {"\xE2\x80\x9B", false},
    {"\xC2\xAB", true},
    {"\xC2\xBB", true},  // ‚ ‛ « »
    {"\xE2\x80\xB9", false},
    {"\xE2\x80\xBA", false},
    {"\xE3\x80\x8C", true},
    {"\xE3\x80\x8D", true},  // ‹ › 「 」
    {"\xE3\x80\x8E", true},
    {"\xE3\x80\x8F", true},
    {"\xEF\xBC\x82", true},
    {"\xEF\xBC\x87", false},  // 『 』 ＂ ＇
};

static const QuoteMark* quoteAtStart(string_view text) {
  for (const QuoteMark& q : quoteMarks)
    if (startsWith(text, q.utf8)) return &q;
  return nullptr;
}

static const QuoteMark* quoteAtEnd(string_view text) {
  for (const QuoteMark& q : quoteMarks)
    if (endsWith(text, q.utf8)) return &q;
  return nullptr;
}

// True when a quote mark of that kind stands anywhere in the text.
static bool holdsQuoteOfKind(string_view text, bool isDouble) {
  for (const QuoteMark& q : quoteMarks)
    if (q.isDouble == isDouble && text.find(q.utf8) != string_view::npos) return true;
  return false;
}

void quotesAround(string_view text, size_t& opening, size_t& closing) {
  opening = closing = 0;
  const QuoteMark* open = quoteAtStart(text);
  const QuoteMark* close = quoteAtEnd(text);
  size_t openLength = open ? strlen(open->utf8) : 0, closeLength = close ? strlen(close->utf8) : 0;
  if (open && close && openLength + closeLength <= text.size() && open->isDouble == close->isDouble) {
    opening = openLength;
    closing = closeLength;
    return;
  }
  // One quote mark alone, of the double kind and with no other of its kind inside: "Wash face.
  if (open && open->isDouble && !holdsQuoteOfKind(text.substr(openLength), true)) opening = openLength;
  if (close && close->isDouble && !holdsQuoteOfKind(text.substr(0, text.size() - closeLength), true))
    closing = closeLength;
}

size_t equalsLookAlikeAt(string_view line, size_t& length) {
  length = 3;
  size_t equals = line.find('=');
  size_t at = std::min(line.find("\xEF\xBC\x9D"), line.find("\xEF\xBC\x9A"));  // ＝ ：
  return at < equals ? at : string_view::npos;
}

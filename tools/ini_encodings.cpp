// hearthwood-ini — encodings: UTF-16, and the 8-bit code pages a file saved as "ANSI" is in.
#include "ini_encodings.h"

#include <algorithm>

#include "ini_code_page_tables.h"
#include "ini_text.h"

using std::string_view;

// A file saved in Notepad as "ANSI" is in the 8-bit code page of the Windows that saved it. The
// three below cover the shipped translations; which one is judged from the bytes.

// Bytes 0x80 to 0xFF of each code page as Unicode; 0 where the code page has no character.
static const uint16_t codePage1250[128] = {
    0x20AC, 0x0000, 0x201A, 0x0000, 0x201E, 0x2026, 0x2020, 0x2021, 0x0000, 0x2030, 0x0160, 0x2039, 0x015A,
    0x0164, 0x017D, 0x0179, 0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0000, 0x2122,
    0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, 0x00B0, 0x00B1, 0x02DB, 0x0142,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, 0x0154,
    0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD,
    0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA,
    0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4,
    0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};
static const uint16_t codePage1251[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0000, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, 0x0410,
    0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D,
    0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A,
    0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444,
    0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};
// Bytes 0xA0 to 0xFF of 1252 are U+00A0 to U+00FF; only 0x80 to 0x9F need a table.
static const uint16_t codePage1252Low[32] = {
    0x20AC, 0x0000, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x0000, 0x017D, 0x0000, 0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x0000, 0x017E, 0x0178,
};

// One code page the checker can name.
struct CodePage {
  int number;
  const char* name;  // what Windows calls its script
};

static const CodePage codePages[] = {
    {1252, "Western European"},         {1251, "Cyrillic"}, {1250, "Central European"},
    {932, "Japanese, Shift-JIS"},       {949, "Korean"},    {936, "Simplified Chinese, GBK"},
    {950, "Traditional Chinese, Big5"},
};

uint32_t codePageCharacter(int codePage, unsigned char byte) {
  if (byte < 0x80) return byte;
  if (codePage == 1250) return codePage1250[byte - 0x80];
  if (codePage == 1251) return codePage1251[byte - 0x80];
  return byte >= 0xA0 ? byte : codePage1252Low[byte - 0x80];
}

//-----------------------------------------------------------------------------
// The double-byte code pages of Chinese, Japanese and Korean
//-----------------------------------------------------------------------------
// Each character beyond ASCII is a lead byte and a trail byte (Shift-JIS has single bytes too, for
// half-width katakana). The tables hold them as rows of UTF-8 text (ini_code_page_tables.cpp),
// read into numbers the first time a code page is asked for.

static const int trailsPerRow = 0xFE - 0x40 + 1;

// One code page as numbers: [lead - 0x80][trail - 0x40], 0 where the two bytes give no character.
struct DoubleBytePage {
  const DoubleByteTable* table = nullptr;
  std::vector<uint16_t> pairs;
};

static const DoubleBytePage* doubleBytePage(int codePage) {
  static DoubleBytePage pages[doubleByteTableCount];
  for (int k = 0; k < doubleByteTableCount; ++k) {
    const DoubleByteTable& table = doubleByteTables[k];
    if (table.codePage != codePage) continue;
    DoubleBytePage& page = pages[k];
    if (!page.table) {
      page.table = &table;
      page.pairs.assign(128 * trailsPerRow, 0);
      for (int lead = 0; lead < 128; ++lead) {
        string_view row = table.rows[lead] ? string_view(table.rows[lead]) : string_view();
        size_t at = 0;
        for (int trail = 0; trail < trailsPerRow && at < row.size(); ++trail) {
          int n = utf8SequenceAt(row, at);
          uint32_t cp = n ? codePointAt(row, at, n) : ' ';
          if (cp != ' ') page.pairs[lead * trailsPerRow + trail] = (uint16_t)cp;
          at += n ? n : 1;
        }
      }
    }
    return &page;
  }
  return nullptr;
}

bool isDoubleByte(int codePage) { return doubleBytePage(codePage) != nullptr; }

int codePageSequenceAt(int codePage, string_view s, size_t i, uint32_t& cp) {
  unsigned char c = (unsigned char)s[i];
  cp = c;
  if (c < 0x80) return 1;
  const DoubleBytePage* page = doubleBytePage(codePage);
  if (!page) {
    cp = codePageCharacter(codePage, c);
    return cp ? 1 : 0;
  }
  if ((cp = page->table->singles[c - 0x80])) return 1;
  unsigned char trail = i + 1 < s.size() ? (unsigned char)s[i + 1] : 0;
  if (trail < 0x40 || trail > 0xFE) return 0;
  cp = page->pairs[(c - 0x80) * trailsPerRow + (trail - 0x40)];
  return cp ? 2 : 0;
}

// True when every byte of the text is part of a character of the code page.
static bool fits(int codePage, string_view text) {
  uint32_t cp;
  for (size_t i = 0; i < text.size();) {
    int n = codePageSequenceAt(codePage, text, i, cp);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

bool fitsCodePage(int codePage, string_view text) { return fits(codePage, text); }

// What the everyday text of a code page's language is made of, by the bytes: the characters a
// label is likely to hold, against the rare ones and the private-use areas that random bytes fall
// on as well. marks: a part of those characters that text of the language is sure to reach, in
// `share` of its characters, where text of another double-byte code page never does.
struct Everyday {
  int codePage;
  bool (*everyday)(unsigned lead, unsigned trail, uint32_t cp);
  bool (*marks)(unsigned lead, unsigned trail);  // nullptr: the everyday characters are mark enough
  double share;
};

static const Everyday everydayText[] = {
    // Kana, Japanese punctuation and full-width letters and digits, the 2,965 kanji of JIS level 1.
    {932,
     [](unsigned lead, unsigned trail, uint32_t cp) {
       unsigned code = lead << 8 | trail;
       return (cp >= 0x3041 && cp <= 0x30FF) || (code >= 0x8140 && code <= 0x81FC) ||
              (code >= 0x824F && code <= 0x829A) || (code >= 0x889F && code <= 0x9872);
     },
     nullptr, 0},
    // The 2,350 Hangul syllables of KS X 1001 and its punctuation rows.
    {949,
     [](unsigned lead, unsigned trail, uint32_t) {
       return trail >= 0xA1 && ((lead >= 0xA1 && lead <= 0xA3) || (lead >= 0xB0 && lead <= 0xC8));
     },
     nullptr, 0},
    // The 3,755 hanzi of GB 2312 level 1 and its punctuation rows. Korean bytes fall on them too,
    // but never on their leads past 0xC8, which hold some 38 % of Chinese text.
    {936,
     [](unsigned lead, unsigned trail, uint32_t) {
       return trail >= 0xA1 && ((lead >= 0xA1 && lead <= 0xA3) || (lead >= 0xB0 && lead <= 0xD7));
     },
     [](unsigned lead, unsigned) { return lead >= 0xC9; }, 0.38},
    // Big5's punctuation and its 5,401 frequent hanzi. GBK and Korean bytes fall on them too, but
    // never on trail bytes below 0xA1, which hold some 40 % of Chinese text in Big5.
    {950,
     [](unsigned lead, unsigned trail, uint32_t) {
       unsigned code = lead << 8 | trail;
       return (code >= 0xA140 && code <= 0xA3BF) || (code >= 0xA440 && code <= 0xC67E);
     },
     [](unsigned, unsigned trail) { return trail <= 0x7E; }, 0.4},
};

// How well text fits a double-byte code page: 0 when some bytes are none of its characters; else
// the share of its characters beyond ASCII that are everyday ones, less the odds of seeing none of
// the page's marks in so many characters when there should be some. plausible: at least 60 % of
// the characters are everyday ones.
static double fitOf(const Everyday& page, const std::vector<string_view>& texts, bool& plausible) {
  size_t beyondAscii = 0, everyday = 0, markable = 0, marked = 0;
  for (string_view text : texts)
    for (size_t i = 0; i < text.size();) {
      uint32_t cp;
      int n = codePageSequenceAt(page.codePage, text, i, cp);
      if (n == 0) {
        plausible = false;
        return 0;
      }
      unsigned lead = (unsigned char)text[i], trail = n == 2 ? (unsigned char)text[i + 1] : 0;
      i += n;
      if (lead < 0x80) continue;
      ++beyondAscii;
      if (n == 2 && page.everyday(lead, trail, cp)) {
        ++everyday;
        bool punctuation = page.codePage == 936 ? lead <= 0xA3 : (lead << 8 | trail) < 0xA440;
        if (page.marks && !punctuation) {
          ++markable;
          marked += page.marks(lead, trail);
        }
      }
    }
  if (beyondAscii == 0) {
    plausible = false;
    return 0;
  }
  double fit = (double)everyday / (double)beyondAscii;
  plausible = fit >= 0.6;
  if (page.marks && markable && !marked)
    for (size_t k = 0; k < markable; ++k) fit *= 1 - page.share;
  return fit;
}

// The double-byte code page text fits best, and a second one it fits nearly as well; 0 for none.
static CodePageGuess likelyDoubleByte(const std::vector<string_view>& texts) {
  CodePageGuess guess;
  double best = 0, second = 0;
  for (const Everyday& page : everydayText) {
    bool plausible;
    double fit = fitOf(page, texts, plausible);
    if (!plausible) continue;
    if (fit > best) {
      second = best;
      guess.other = guess.first;
      best = fit;
      guess.first = page.codePage;
    } else if (fit > second) {
      second = fit;
      guess.other = page.codePage;
    }
  }
  // A second page is named only when it fits at least a third as well: for a few characters both
  // may read as text, for a whole file only one does.
  if (second < best / 3) guess.other = 0;
  return guess;
}

const char* codePageName(int codePage) {
  for (const CodePage& page : codePages)
    if (page.number == codePage) return page.name;
  return "";
}

static bool holdsCodePoint(const char* utf8Set, uint32_t cp) {
  string_view set(utf8Set);
  for (size_t i = 0; i < set.size();) {
    int n = utf8SequenceAt(set, i);
    if (codePointAt(set, i, n) == cp) return true;
    i += n;
  }
  return false;
}

// The accented letters of the Western European and the Central European languages. A byte that
// reads as a letter of its languages in one code page and as a symbol or a foreign letter in the
// other is a vote for the first; the many letters the two share vote for neither.
static const char westernLetters[] =
    "\xC3\xA0\xC3\xA2\xC3\xA4\xC3\xA7\xC3\xA8\xC3\xA9\xC3\xAA\xC3\xAB\xC3\xAE\xC3\xAF\xC3\xB4\xC3\xB6\xC3\xB9"
    "\xC3\xBB\xC3\xBC\xC3\xBF\xC3\xA1\xC3\xAD\xC3\xB3\xC3\xBA\xC3\xB1\xC3\xA3\xC3\xB5\xC5\x93\xC3\x9F\xC3\x80"
    "\xC3\x82\xC3\x84\xC3\x87\xC3\x88\xC3\x89\xC3\x8A\xC3\x8B\xC3\x8E\xC3\x8F\xC3\x94\xC3\x96\xC3\x99\xC3\x9B"
    "\xC3\x9C\xC3\x81\xC3\x8D\xC3\x93\xC3\x9A\xC3\x91\xC3\x83\xC3\x95\xC5\x92";  // àâäçèéêëîïôöùûüÿáíóúñãõœß...
static const char centralLetters[] =
    "\xC4\x85\xC4\x87\xC4\x99\xC5\x82\xC5\x84\xC3\xB3\xC5\x9B\xC5\xBA\xC5\xBC\xC4\x84\xC4\x86\xC4\x98\xC5\x81"
    "\xC5\x83\xC3\x93\xC5\x9A\xC5\xB9\xC5\xBB\xC3\xA1\xC4\x8D\xC4\x8F\xC3\xA9\xC4\x9B\xC3\xAD\xC5\x88\xC5\x99"
    "\xC5\xA1\xC5\xA5\xC3\xBA\xC5\xAF\xC3\xBD\xC5\xBE\xC3\x81\xC4\x8C\xC4\x8E\xC3\x89\xC4\x9A\xC3\x8D\xC5\x87"
    "\xC5\x98\xC5\xA0\xC5\xA4\xC3\x9A\xC5\xAE\xC3\x9D\xC5\xBD\xC3\xA4\xC3\xB4\xC4\xBA\xC4\xBE\xC5\x95\xC3\xB6"
    "\xC3\xBC\xC5\x91\xC5\xB1\xC4\x83\xC3\xA2\xC3\xAE\xC5\x9F\xC5\xA3\xC4\x91";  // ąćęłńóśźż...áčďéěíňřšťúůýž...

static int likelyEightBit(const std::vector<string_view>& texts);

CodePageGuess likelyCodePage(const std::vector<string_view>& texts) {
  CodePageGuess guess = likelyDoubleByte(texts);
  if (guess.first) return guess;
  guess.first = likelyEightBit(texts);
  return guess;
}

// Cyrillic text is all high bytes, so its letters stand next to each other; Latin text has a
// high byte here and there.
static int likelyEightBit(const std::vector<string_view>& texts) {
  size_t high = 0, inRuns = 0;
  int western = 0, central = 0;
  auto cyrillicLetter = [](unsigned char c) { return c >= 0xC0 || c == 0xA8 || c == 0xB8; };
  for (string_view text : texts)
    for (size_t i = 0; i < text.size(); ++i) {
      unsigned char c = (unsigned char)text[i];
      if (c < 0x80) continue;
      ++high;
      bool before = i > 0 && cyrillicLetter((unsigned char)text[i - 1]);
      bool after = i + 1 < text.size() && cyrillicLetter((unsigned char)text[i + 1]);
      if (cyrillicLetter(c) && (before || after)) ++inRuns;
      western += holdsCodePoint(westernLetters, codePageCharacter(1252, c));
      central += holdsCodePoint(centralLetters, codePageCharacter(1250, c));
    }
  if (high > 0 && inRuns * 10 >= high * 7) return 1251;
  return central > western ? 1250 : 1252;
}

//-----------------------------------------------------------------------------
// UTF-16
//-----------------------------------------------------------------------------

IniEncoding encodingOf(string_view bytes, bool& byteOrderMarkSeen) {
  byteOrderMarkSeen = false;
  if (bytes.size() >= 2) {
    unsigned char a = (unsigned char)bytes[0], b = (unsigned char)bytes[1];
    byteOrderMarkSeen = true;
    if (a == 0xFF && b == 0xFE) return iniUtf16Le;
    if (a == 0xFE && b == 0xFF) return iniUtf16Be;
    byteOrderMarkSeen = false;
  }
  size_t pairs = std::min(bytes.size(), sniffedBytes) / 2;
  size_t evenNuls = 0, oddNuls = 0, feedsLe = 0, feedsBe = 0, feeds = 0;
  for (size_t i = 0; i < pairs * 2; ++i) {
    if (bytes[i] == '\0') ++(i % 2 ? oddNuls : evenNuls);
    if (bytes[i] == '\n') ++feeds;
    if (i % 2 == 0 && bytes[i] == '\n' && bytes[i + 1] == '\0') ++feedsLe;
    if (i % 2 == 0 && bytes[i] == '\0' && bytes[i + 1] == '\n') ++feedsBe;
  }
  if (pairs >= 2 && oddNuls * 4 >= pairs && evenNuls * 8 <= oddNuls) return iniUtf16Le;
  if (pairs >= 2 && evenNuls * 4 >= pairs && oddNuls * 8 <= evenNuls) return iniUtf16Be;
  if (feedsLe >= 2 && feedsLe == feeds) return iniUtf16Le;
  if (feedsBe >= 2 && feedsBe == feeds) return iniUtf16Be;
  return iniUtf8;
}

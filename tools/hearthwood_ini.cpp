// hearthwood-ini — the settings checker.
//
//   hearthwood-ini [path ...]   (default: Hearthwood.ini in the current folder; a folder stands
//                                for the Hearthwood.ini in it)
//
// Index: the plugin's reading · the default file · text · key letters · code pages · encoding and
// the look of a file · fitting the lines to the default file · the checks · files and folders ·
// reading a file · printing · command line · entry point and the Windows console.
#include "hearthwood_ini.h"

#include <ctype.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "prompts/prompts.h"

using std::string_view;
namespace fs = std::filesystem;

static const char byteOrderMark[] = "\xEF\xBB\xBF";
static const int firstLabelLine = 5;  // lines 2 to 4 are read and never used
static const char settingsName[] = "Hearthwood.ini";
static const char pluginName[] = "Hearthwood.asi";
static const char hostName[] = "ScriptHookRDR2.dll";
static const char checkerName[] = "hearthwood-ini.exe";
#ifdef _WIN32
static const char examplePath[] = "<folder>\\Hearthwood.ini";
#else
static const char examplePath[] = "<folder>/Hearthwood.ini";
#endif
static const char saveAsUtf8[] =
    "in Notepad choose File > Save As, set Encoding to \"UTF-8\" and save it under the same name";
static const char fromTheZip[] =
    "start again from the Hearthwood.ini of the release zip and write your changes into it";
static const char showExtensions[] = "View > Show > File name extensions";
// What a settings file looks like in Explorer with extensions hidden, beside the plugin.
static const char dropTheSettings[] =
    "drop Hearthwood.ini on hearthwood-ini.exe instead: with file name extensions hidden it is the \"Hearthwood\" "
    "whose Type in Explorer reads \"Configuration settings\"";
// Files are sniffed by this many first bytes before they are read whole.
static const size_t sniffedBytes = 4096;
// A file larger than this is no settings file gone wrong: it is not read, so memory stays bounded.
static const long readLimit = 128L * 1024 * 1024;

//-----------------------------------------------------------------------------
// The plugin's reading
//-----------------------------------------------------------------------------
// The only calls into the plugin: its settings reader and its key table. Whatever their interface
// becomes, the checker meets it here.

void pluginValues(const std::string& bytes, std::string (&lines)[settingsLineCount]) {
  std::vector<char> copy(bytes.begin(), bytes.end());
  copy.push_back(0);  // the split ends the last line here
  SettingsLine split[settingsLineCount];
  splitSettings(copy.data(), bytes.size(), split);
  for (int i = 0; i < settingsLineCount; ++i) lines[i] = std::string(split[i].text, split[i].length);
}

// Splits the bytes the plugin's reader gave (size + 1 of them, the last a 0) into the 24 values,
// as views into those bytes. The split writes a 0 at the end of each of the first 24 lines; the
// checker reads the raw lines from the same bytes afterwards, so the bytes there are put back.
static void splitInPlace(char* bytes, size_t size, string_view (&values)[settingsLineCount]) {
  struct Kept {
    size_t at;
    char a, b;  // the bytes at at - 1 and at: a CR and its line feed, or the byte before a line feed
  };
  std::vector<Kept> kept;
  size_t pos = 0;
  for (int line = 0; line < settingsLineCount && pos < size; ++line) {
    const char* lf = (const char*)memchr(bytes + pos, '\n', size - pos);
    if (!lf) break;
    size_t at = (size_t)(lf - bytes);
    kept.push_back(Kept{at, at > 0 ? bytes[at - 1] : '\n', '\n'});
    pos = at + 1;
  }
  SettingsLine split[settingsLineCount];
  splitSettings(bytes, size, split);
  for (const Kept& k : kept) {
    if (k.at > 0) bytes[k.at - 1] = k.a;
    bytes[k.at] = k.b;
  }
  for (int i = 0; i < settingsLineCount; ++i) values[i] = string_view(split[i].text, split[i].length);
}

// The game control the plugin makes of a line-1 value.
static uint32_t keyControl(string_view value) { return actionKeyControl(value.data(), value.size()); }

//-----------------------------------------------------------------------------
// The default file
//-----------------------------------------------------------------------------

// dist/Hearthwood.ini, line by line; tests/ini_checker_test.cpp holds the two to each other and
// the uses to the README.
const IniDefaultLine iniDefaultLines[settingsLineCount] = {
    {"ActionKey", "X", "action key letter", nullptr},
    {"Unused1", "", "not used", nullptr},
    {"Unused2", "", "not used", nullptr},
    {"Unused3", "", "not used", nullptr},
    {"WashFace", "Wash face", "label: wash the face, standing in water", "the prompt to wash the face"},
    {"DrinkWater", "Drink", "label: drink, standing in water", "the prompt to drink"},
    {"SitActivity", "Sit and pass the time", "label: sit on the ground with a random activity",
     "the prompt to sit and pass the time"},
    {"SitGround", "Sit on the ground", "label: sit on the ground, plainly", "the prompt to sit on the ground"},
    {"Cancel", "Cancel", "label: leave the sit, sleep or chair options", "the Cancel prompt"},
    {"HitchHorse", "Let horse drink", "label: hitch the horse to drink where it stands in water",
     "the prompt to let the horse drink"},
    {"HorseClick", "Let horse rest", "label: click to the horse so that it rests", "the prompt to let the horse rest"},
    {"Sit", "Sit down", "label: the gamepad prompt that opens the ground actions", "the gamepad prompt to sit down"},
    {"Spurs", "Spur horse", "label: spur the horse out of its rest", "the prompt to spur the horse"},
    {"SleepTwoHours", "Sleep 2 hours", "label: sleep two hours", "the prompt to sleep 2 hours"},
    {"SleepFourHours", "Sleep 4 hours", "label: sleep four hours", "the prompt to sleep 4 hours"},
    {"SleepSixHours", "Sleep 6 hours", "label: sleep six hours", "the prompt to sleep 6 hours"},
    {"ChairCleanGun", "Clean gun", "label: clean the gun on a chair", "the prompt to clean the gun"},
    {"ChairHarmonica", "Play harmonica", "label: play the harmonica on a chair", "the prompt to play the harmonica"},
    {"ChairSmoke", "Smoke", "label: smoke on a chair", "the prompt to smoke on a chair"},
    {"PlayGuitar", "Play guitar", "label: play the held guitar", "the prompt to play the guitar"},
    {"Read", "Read", "label of two prompts: read the held book, read the held newspaper",
     "the two prompts to read a book or a newspaper"},
    {"Sweep", "Sweep", "label: sweep with the held broom", "the prompt to sweep"},
    {"PutAway", "Put away", "label: put the held prop away", "the prompt to put a prop away"},
    {"Rake", "Rake", "label: rake with the held rake", "the prompt to rake"},
};

static const IniDefaultLine& defaultLine(int line) { return iniDefaultLines[line - 1]; }

// The number of prompts a label line serves (line 21: book and newspaper).
static int promptsLabelledBy(int line) {
  int prompts = 0;
  for (const PromptDef& def : promptDefs)
    if (def.labelLine == line) ++prompts;
  return prompts;
}

//-----------------------------------------------------------------------------
// Text
//-----------------------------------------------------------------------------

static bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

static bool allBlank(string_view s) {
  for (char c : s)
    if (!isBlank(c)) return false;
  return true;
}

static string_view trimBlanks(string_view s) {
  size_t begin = 0, end = s.size();
  while (begin < end && isBlank(s[begin])) ++begin;
  while (end > begin && isBlank(s[end - 1])) --end;
  return s.substr(begin, end - begin);
}

static bool startsWith(string_view s, string_view prefix) { return s.substr(0, prefix.size()) == prefix; }
static bool endsWith(string_view s, string_view end) {
  return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

static string_view withoutByteOrderMark(string_view s) { return startsWith(s, byteOrderMark) ? s.substr(3) : s; }

static std::string lowerAscii(string_view s) {
  std::string lower(s);
  for (char& c : lower) c = (char)tolower((unsigned char)c);
  return lower;
}

static bool sameIgnoringCase(string_view a, string_view b) { return lowerAscii(a) == lowerAscii(b); }

// The length of the well-formed UTF-8 sequence at s[i] (1 to 4), or 0 when the bytes there are
// not UTF-8: a stray continuation byte, a cut sequence, an overlong form, a surrogate, or a
// code point past U+10FFFF.
static int utf8SequenceAt(string_view s, size_t i) {
  unsigned char c = (unsigned char)s[i];
  if (c < 0x80) return 1;
  int length;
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

// The code point of the well-formed sequence of n bytes at s[i].
static uint32_t codePointAt(string_view s, size_t i, int n) {
  static const unsigned char leadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  uint32_t cp = (unsigned char)s[i] & leadMask[n];
  for (int k = 1; k < n; ++k) cp = (cp << 6) | ((unsigned char)s[i + k] & 0x3F);
  return cp;
}

static bool isUtf8(string_view s) {
  for (size_t i = 0; i < s.size();) {
    int n = utf8SequenceAt(s, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

static void appendUtf8(std::string& out, uint32_t cp) {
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

// Characters, not bytes: a byte that is not UTF-8 counts as one.
static size_t characterCount(string_view s) {
  size_t count = 0;
  for (size_t i = 0; i < s.size(); ++count) {
    int n = utf8SequenceAt(s, i);
    i += n ? n : 1;
  }
  return count;
}

// "52,428,800".
static std::string withThousands(size_t n) {
  std::string digits = std::to_string(n), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

static uint32_t codePageCharacter(int codePage, unsigned char byte);

// Text as the player may safely read it: control bytes, a byte order mark and bytes that are not
// UTF-8 are spelled out as escapes, UTF-8 text stands as it is; with a code page, every byte from
// 0x80 up is shown as that code page's character. At most `limit` characters of the text are
// shown; cut reports whether some were left out. Nothing raw that a console could misread
// reaches the output, and a huge line costs no more than its first characters.
static std::string escaped(string_view value, int codePage, size_t limit, bool& cut, bool quotes) {
  std::string out;
  size_t shown = 0, i = 0;
  for (; i < value.size() && shown < limit; ++shown) {
    unsigned char c = (unsigned char)value[i];
    int n = codePage && c >= 0x80 ? 0 : utf8SequenceAt(value, i);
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
    } else if (c >= 0x80 && codePage && codePageCharacter(codePage, c) >= 0xA0) {
      appendUtf8(out, codePageCharacter(codePage, c));
      n = 1;
    } else if (c < 0x20 || c == 0x7F || n == 0) {
      snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
      n = 1;
    } else {
      out.append(value.substr(i, n));
    }
    i += n;
  }
  cut = i < value.size();
  return out;
}

// A value as the player would read it in quotes, cut after iniLabelCharacterLimit characters with
// its length: "Sit by the fire…" (75 characters).
static std::string quoted(string_view value, int codePage = 0) {
  bool cut;
  std::string text = "\"" + escaped(value, codePage, iniLabelCharacterLimit, cut, true);
  if (!cut) return text + "\"";
  return text + "\xE2\x80\xA6\" (" + withThousands(characterCount(value)) + " characters)";
}

// A path or file name as printed: UTF-8 as it is, anything else as escapes.
static std::string shownName(string_view name) {
  bool cut;
  return escaped(name, 0, (size_t)-1, cut, false);
}

// Columns a character takes in a terminal: two for the wide characters of Chinese, Japanese and
// Korean text and the full-width forms, one for the rest.
static int columnsOf(uint32_t cp) {
  bool wide = (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF && cp != 0x303F) ||
              (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) ||
              (cp >= 0xFF00 && cp <= 0xFF60) || (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x20000 && cp <= 0x3FFFD);
  return wide ? 2 : 1;
}

// Columns, not bytes, so that the listing lines up with labels in any script.
static size_t displayWidth(string_view utf8) {
  size_t width = 0;
  for (size_t i = 0; i < utf8.size();) {
    int n = utf8SequenceAt(utf8, i);
    if (n == 0) n = 1;
    width += n == 1 ? 1 : columnsOf(codePointAt(utf8, i, n));
    i += n;
  }
  return width;
}

// "13", "13 and 17", "13, 17 and 20".
static std::string listOf(const std::vector<std::string>& items, const char* last = " and ") {
  std::string list;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) list += i + 1 == items.size() ? last : ", ";
    list += items[i];
  }
  return list;
}

// "line 13", "lines 5 to 24", "lines 5, 9 and 14 to 16": runs of three or more as ranges.
static std::string lineNumbers(const std::vector<int>& lines) {
  std::vector<std::string> parts;
  for (size_t i = 0; i < lines.size();) {
    size_t j = i;
    while (j + 1 < lines.size() && lines[j + 1] == lines[j] + 1) ++j;
    if (j - i >= 2) {
      parts.push_back(std::to_string(lines[i]) + " to " + std::to_string(lines[j]));
    } else {
      for (size_t k = i; k <= j; ++k) parts.push_back(std::to_string(lines[k]));
    }
    i = j + 1;
  }
  return (lines.size() == 1 ? "line " : "lines ") + listOf(parts);
}

static std::string count(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// "one line", "3 lines": how far lines have moved.
static std::string linesMoved(int n) { return n == 1 ? "one line" : std::to_string(n) + " lines"; }

//-----------------------------------------------------------------------------
// Key letters, asked of the plugin's own table
//-----------------------------------------------------------------------------

// True when the plugin takes the one-letter string c as a key; "X" is the fallback's own letter.
static bool isKeyLetter(char c) { return c == 'X' || keyControl(string_view(&c, 1)) != defaultActionKeyControl; }

// True when the plugin reads a line-1 value as the letter it is: a key letter, nothing around it.
static bool isKeyValue(string_view value) { return keyControl(value) != defaultActionKeyControl || value == "X"; }

// The letter whose control the plugin uses for a value, e.g. 'X' for anything unknown.
static char keyLetterOf(string_view value) {
  uint32_t control = keyControl(value);
  for (char c = 'A'; c <= 'Z'; ++c)
    if (isKeyLetter(c) && keyControl(string_view(&c, 1)) == control) return c;
  return 'X';
}

// "F, I, N, T, U, V, X or Z".
static std::string keyLetterList() {
  std::vector<std::string> letters;
  for (char c = 'A'; c <= 'Z'; ++c)
    if (isKeyLetter(c)) letters.push_back(std::string(1, c));
  return listOf(letters, " or ");
}

// A letter of another script that looks like a Latin one: what players type with the keyboard
// layout of their own language, or with an input method that gives full-width letters.
struct LookAlike {
  uint32_t codePoint;
  char latin;          // the Latin letter it looks like
  const char* script;  // "Cyrillic", "Greek", "Roman" (a numeral) or "full-width"
};

static const LookAlike lookAlikes[] = {
    // Cyrillic
    {0x0410, 'A', "Cyrillic"},
    {0x0412, 'B', "Cyrillic"},
    {0x0415, 'E', "Cyrillic"},
    {0x041A, 'K', "Cyrillic"},
    {0x041C, 'M', "Cyrillic"},
    {0x041D, 'H', "Cyrillic"},
    {0x041E, 'O', "Cyrillic"},
    {0x0420, 'P', "Cyrillic"},
    {0x0421, 'C', "Cyrillic"},
    {0x0422, 'T', "Cyrillic"},
    {0x0423, 'Y', "Cyrillic"},
    {0x0425, 'X', "Cyrillic"},
    {0x0405, 'S', "Cyrillic"},
    {0x0406, 'I', "Cyrillic"},
    {0x0408, 'J', "Cyrillic"},
    {0x04C0, 'I', "Cyrillic"},
    {0x0430, 'a', "Cyrillic"},
    {0x0435, 'e', "Cyrillic"},
    {0x043E, 'o', "Cyrillic"},
    {0x0440, 'p', "Cyrillic"},
    {0x0441, 'c', "Cyrillic"},
    {0x0443, 'y', "Cyrillic"},
    {0x0445, 'x', "Cyrillic"},
    {0x0455, 's', "Cyrillic"},
    {0x0456, 'i', "Cyrillic"},
    {0x0458, 'j', "Cyrillic"},
    // Greek
    {0x0391, 'A', "Greek"},
    {0x0392, 'B', "Greek"},
    {0x0395, 'E', "Greek"},
    {0x0396, 'Z', "Greek"},
    {0x0397, 'H', "Greek"},
    {0x0399, 'I', "Greek"},
    {0x039A, 'K', "Greek"},
    {0x039C, 'M', "Greek"},
    {0x039D, 'N', "Greek"},
    {0x039F, 'O', "Greek"},
    {0x03A1, 'P', "Greek"},
    {0x03A4, 'T', "Greek"},
    {0x03A5, 'Y', "Greek"},
    {0x03A7, 'X', "Greek"},
    {0x03BD, 'v', "Greek"},
    {0x03BF, 'o', "Greek"},
    // Roman numerals, which some fonts draw as letters
    {0x2160, 'I', "Roman"},
    {0x2164, 'V', "Roman"},
    {0x2169, 'X', "Roman"},
    {0x216C, 'L', "Roman"},
    {0x216D, 'C', "Roman"},
    {0x216E, 'D', "Roman"},
    {0x216F, 'M', "Roman"},
    {0x2170, 'i', "Roman"},
    {0x2174, 'v', "Roman"},
    {0x2179, 'x', "Roman"},
};

// The look-alike a whole value is, or nullptr; full-width letters (U+FF21 to U+FF5A) by their range.
static bool lookAlikeOf(string_view value, LookAlike& found) {
  int n = value.empty() ? 0 : utf8SequenceAt(value, 0);
  if (n < 2 || (size_t)n != value.size()) return false;
  uint32_t cp = codePointAt(value, 0, n);
  if (cp >= 0xFF21 && cp <= 0xFF3A) {
    found = LookAlike{cp, (char)('A' + (cp - 0xFF21)), "full-width"};
    return true;
  }
  if (cp >= 0xFF41 && cp <= 0xFF5A) {
    found = LookAlike{cp, (char)('a' + (cp - 0xFF41)), "full-width"};
    return true;
  }
  for (const LookAlike& row : lookAlikes)
    if (row.codePoint == cp) {
      found = row;
      return true;
    }
  return false;
}

// The key a key code stands for, from the key codes of Windows (0x54, VK_T) and of other mods'
// settings (DIK_T, KEY_T): "T", "F1", "Space". False when the value is no key code.
static bool keyCodeName(string_view value, std::string& key) {
  if (value.size() > 24) return false;
  std::string lower = lowerAscii(value);
  if (startsWith(lower, "0x") && lower.size() >= 3 && lower.size() <= 6) {
    unsigned code = 0;
    for (size_t i = 2; i < lower.size(); ++i) {
      char c = lower[i];
      if (!isxdigit((unsigned char)c)) return false;
      code = code * 16 + (unsigned)(isdigit((unsigned char)c) ? c - '0' : c - 'a' + 10);
    }
    static const struct {
      unsigned code;
      const char* name;
    } named[] = {{0x08, "Backspace"}, {0x09, "Tab"},       {0x0D, "Enter"}, {0x10, "Shift"}, {0x11, "Ctrl"},
                 {0x12, "Alt"},       {0x14, "Caps Lock"}, {0x1B, "Esc"},   {0x20, "Space"}, {0x25, "Left"},
                 {0x26, "Up"},        {0x27, "Right"},     {0x28, "Down"}};
    if ((code >= 0x41 && code <= 0x5A) || (code >= 0x30 && code <= 0x39))
      key = std::string(1, (char)code);
    else if (code >= 0x70 && code <= 0x87)
      key = "F" + std::to_string(code - 0x70 + 1);
    else
      for (const auto& row : named)
        if (row.code == code) key = row.name;
    return true;
  }
  for (const char* prefix : {"vk_", "dik_", "key_"}) {
    if (!startsWith(lower, prefix) || lower.size() == strlen(prefix)) continue;
    std::string rest(value.substr(strlen(prefix)));
    for (char c : rest)
      if (!isalnum((unsigned char)c) && c != '_') return false;
    key = rest.size() == 1 ? std::string(1, (char)toupper((unsigned char)rest[0])) : rest;
    return true;
  }
  return false;
}

//-----------------------------------------------------------------------------
// Code pages
//-----------------------------------------------------------------------------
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
    {1252, "Western European"},
    {1251, "Cyrillic"},
    {1250, "Central European"},
};

static uint32_t codePageCharacter(int codePage, unsigned char byte) {
  if (byte < 0x80) return byte;
  if (codePage == 1250) return codePage1250[byte - 0x80];
  if (codePage == 1251) return codePage1251[byte - 0x80];
  return byte >= 0xA0 ? byte : codePage1252Low[byte - 0x80];
}

static const char* codePageName(int codePage) {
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

// The code page that text not in UTF-8 was most likely saved in. Cyrillic text is all high bytes,
// so its letters stand next to each other; Latin text has a high byte here and there.
static int likelyCodePage(const std::vector<string_view>& texts) {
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
// Encoding and the look of a file
//-----------------------------------------------------------------------------

// UTF-16 by its byte order mark; by NUL bytes in every other place, as each character of Latin
// text in UTF-16 has a NUL for its high byte; or by line feeds that are UTF-16 characters, which
// finds text of any script. Only the start of the file is looked at.
static IniEncoding encodingOf(string_view bytes, bool& byteOrderMarkSeen) {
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

// A kind of file by its first bytes.
struct FileLook {
  const char* magic;
  size_t length;
  size_t at;         // where the magic stands
  const char* what;  // "a zip archive"
  const char* fix;   // nullptr: dropTheSettings
};

static const char fromTheZipFix[] =
    "take Hearthwood.ini out of the zip first (right-click the zip, Extract All), then drop that Hearthwood.ini "
    "on hearthwood-ini.exe";

static const FileLook fileLooks[] = {
    {"PK\x03\x04", 4, 0, "a zip archive", fromTheZipFix},
    {"PK\x05\x06", 4, 0, "an empty zip archive", fromTheZipFix},
    {"7z\xBC\xAF\x27\x1C", 6, 0, "a 7z archive", fromTheZipFix},
    {"Rar!\x1A\x07", 6, 0, "a RAR archive", fromTheZipFix},
    {"\x1F\x8B", 2, 0, "a gzip archive", fromTheZipFix},
    {"\x89PNG\r\n\x1A\n", 8, 0, "a PNG image", nullptr},
    {"\xFF\xD8\xFF", 3, 0, "a JPEG image", nullptr},
    {"GIF87a", 6, 0, "a GIF image", nullptr},
    {"GIF89a", 6, 0, "a GIF image", nullptr},
    {"WEBP", 4, 8, "a WebP image", nullptr},
    {"DDS ", 4, 0, "a DDS texture", nullptr},
    {"\x00\x00\x01\x00", 4, 0, "an icon", nullptr},
    {"%PDF-", 5, 0, "a PDF document", nullptr},
    {"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8, 0, "an Office document", nullptr},
    {"{\\rtf", 5, 0, "a Rich Text document (as WordPad saves it), not plain text",
     "open it in WordPad and save it with File > Save as > Plain text document, or copy its lines into a new file "
     "in Notepad; Hearthwood.ini is plain text"},
    {"L\x00\x00\x00\x01\x14\x02\x00", 8, 0, "a Windows shortcut",
     "drop the file itself on hearthwood-ini.exe, not a shortcut to it"},
    {"\x7F"
     "ELF",
     4, 0, "a Linux program", nullptr},
    {"ID3", 3, 0, "an MP3 file", nullptr},
    {"OggS", 4, 0, "an Ogg audio file", nullptr},
    {"WAVE", 4, 8, "a WAV sound", nullptr},
    {"ftyp", 4, 4, "a video", nullptr},
    {"\x1A\x45\xDF\xA3", 4, 0, "a video", nullptr},
};

// The file's name in sentences: "Hearthwood.asi", or "this file" for bytes checked alone.
static std::string fileCalled(const std::string& name) { return name.empty() ? "this file" : shownName(name); }

// What a file that is no settings file looks like, and what to do instead: a program (the
// plugin or the checker dropped, as with extensions hidden both show as "Hearthwood"), an
// archive, an image, binary data. False for text.
static bool lookOf(string_view head, uint64_t size, const std::string& name, std::string& what, std::string& fix) {
  std::string lower = lowerAscii(name), called = fileCalled(name);
  fix = dropTheSettings;
  // With extensions hidden, Explorer shows the plugin and the settings both as "Hearthwood".
  std::string lookalikeName = startsWith(lower, "hearthwood.")
                                  ? ": with file name extensions hidden it shows as \"Hearthwood\", "
                                    "like Hearthwood.ini"
                                  : "";
  if (startsWith(head, "MZ")) {
    bool library = false;
    if (head.size() >= 0x40) {
      uint32_t pe = (unsigned char)head[0x3C] | (unsigned char)head[0x3D] << 8 | (unsigned char)head[0x3E] << 16 |
                    (uint32_t)(unsigned char)head[0x3F] << 24;
      if ((uint64_t)pe + 24 <= head.size() && head.substr(pe, 4) == string_view("PE\0\0", 4))
        library = ((unsigned char)head[pe + 23] & 0x20) != 0;  // IMAGE_FILE_DLL, in the high byte
    }
    if (lower == lowerAscii(pluginName))
      what = called + " is the plugin itself (a Windows DLL), not its settings";
    else if (lower == lowerAscii(checkerName))
      what = called + " is this settings checker itself, not a settings file";
    else if (lower == lowerAscii(hostName))
      what = called + " is the script host that loads the plugin, not a settings file";
    else if (endsWith(lower, ".asi"))
      what = called + " is a plugin (a Windows DLL), not a settings file";
    else
      what = called + (library ? " is a Windows DLL" : " is a Windows program") + ", not a settings file";
    what += lookalikeName;
    return true;
  }
  for (const FileLook& look : fileLooks)
    if (head.size() >= look.at + look.length &&
        head.substr(look.at, look.length) == string_view(look.magic, look.length)) {
      bool zipDocument = look.fix == fromTheZipFix && (endsWith(lower, ".docx") || endsWith(lower, ".odt"));
      what = called + " is " + (zipDocument ? "a word processor's document" : look.what) + ", not a settings file";
      if (look.fix && !zipDocument) fix = look.fix;
      return true;
    }
  if (size > (uint64_t)readLimit) {
    what = called + " holds " + withThousands((size_t)(size / (1024 * 1024))) +
           " MB, far too much for a settings file (Hearthwood.ini holds less than 1 KB)";
    return true;
  }
  // Binary data: control bytes that text does not hold, in numbers a stray one never reaches.
  bool utf16Mark;
  if (encodingOf(head, utf16Mark) != iniUtf8) return false;
  size_t controls = 0;
  for (char ch : head) {
    unsigned char c = (unsigned char)ch;
    if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f') || c == 0x7F) ++controls;
  }
  if (controls >= 8 && controls * 32 >= head.size()) {
    what = called + " holds binary data, not text: it is no settings file";
    return true;
  }
  return false;
}

//-----------------------------------------------------------------------------
// Fitting the lines to the default file
//-----------------------------------------------------------------------------
// Players delete a line, insert one (a comment, a header, a blank line, a copy), and every line
// after it moves: the plugin then shows each label on the wrong prompt. The names before "="
// tell where a line came from, though the plugin ignores them. The names found in rising order
// are the anchors; between two anchors the file has either as many lines as the default file
// (they stand in place), more (some were inserted) or fewer (some were deleted). A line whose
// name belongs elsewhere, among lines that stand in place, was moved there on its own.

// What a raw line is, apart from its value.
enum LineKind {
  plainLine,    // a value, with or without a name
  blankLine,    // nothing but blanks
  commentLine,  // starts with ";" or "#"
  sectionLine,  // "[...]"
};

// What a line of the file stands for.
struct LineFit {
  int defaultLine;  // the line of the default file it takes the place of; 0 when none
  bool inserted;    // a line the default file has no place for
};

// Default lines missing before a line of the file.
struct MissingRun {
  int beforeLine;                 // the file line the run is missing above
  std::vector<int> defaultLines;  // the default file's lines that are not there
};

// The whole file fitted to the default file.
struct Fitting {
  std::vector<LineKind> kinds;  // per raw line, index 0 for line 1
  std::vector<LineFit> fits;    // per raw line
  std::vector<int> named;       // per raw line, 1-based: the default line its name is, or 0
  std::vector<MissingRun> missing;
};

// A file this long is no settings file gone wrong; its lines past this are counted, not fitted.
static const int fittedLineLimit = 200;

// The file's lines as written, without their line ends.
struct RawFile {
  std::vector<string_view> lines;  // the first fittedLineLimit lines
  int count = 0;                   // all the lines; a last line without a line feed counts
  int lastText = 0;                // the last line that is not blank, 0 when none
  int firstTextPast24 = 0;         // the first line past 24 that is not blank, 0 when none
  string_view textPast24;          // that line
  int feeds = 0;                   // lines that end in a line feed
  int doubledEnds = 0;             // of those, lines that end in CR CR LF
  int carriageReturnsAlone = 0;    // carriage returns with no line feed after them
};

static RawFile rawFile(string_view bytes) {
  RawFile f;
  size_t start = 0;
  for (size_t i = 0; i < bytes.size(); ++i)
    if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')) ++f.carriageReturnsAlone;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    bool feed = end != string_view::npos;
    if (!feed) end = bytes.size();
    string_view line = bytes.substr(start, end - start);
    if (feed && !line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
      if (!line.empty() && line.back() == '\r') ++f.doubledEnds;
    }
    f.feeds += feed;
    ++f.count;
    if (f.count <= fittedLineLimit) f.lines.push_back(line);
    if (!allBlank(line)) {
      f.lastText = f.count;
      if (f.count > settingsLineCount && !f.firstTextPast24) {
        f.firstTextPast24 = f.count;
        f.textPast24 = line;
      }
    }
    start = end + 1;
  }
  return f;
}

static LineKind kindOf(string_view raw) {
  string_view text = trimBlanks(raw);
  if (text.empty()) return blankLine;
  if (text[0] == ';' || text[0] == '#') return commentLine;
  if (text[0] == '[' && text.back() == ']') return sectionLine;
  return plainLine;
}

// The default line (1 to 24) whose name stands before "=" on a raw line, 0 for none. Case and
// blanks do not count: the plugin ignores names, so players may retype them as they like.
static int defaultLineNamed(string_view raw) {
  size_t eq = raw.find('=');
  if (eq == string_view::npos) return 0;
  string_view name = trimBlanks(raw.substr(0, eq));
  if (name.size() > 20) return 0;  // longer than any name of the default file
  for (int line = 1; line <= settingsLineCount; ++line)
    if (sameIgnoringCase(name, defaultLine(line).name)) return line;
  return 0;
}

// Lines raw[p] to raw[i-2] (file lines p+1 to i-1) stand between two anchors where the default
// file has lines dp+1 to d-1. atEnd: the second anchor is the end of the file, which says less
// about where lines went than a named line does.
static void fitGap(Fitting& f, int lastText, int p, int dp, int i, int d, bool atEnd) {
  int inFile = i - p - 1, inDefault = d - dp - 1;
  if (inFile < inDefault) {
    // The file's lines take the first places; the rest are missing above the anchor, unless
    // the file merely ends early.
    for (int k = 0; k < inFile; ++k) f.fits[p + k] = LineFit{dp + 1 + k, false};
    if (!atEnd) {
      MissingRun run{i, {}};
      for (int line = dp + inFile + 1; line < d; ++line) run.defaultLines.push_back(line);
      f.missing.push_back(run);
    }
    return;
  }
  // inFile - inDefault lines are extra. Comments, headers and blank lines are the likely ones,
  // then copies of a line placed elsewhere; between two named lines the count is sure, so any
  // line will do. Blank lines at the very end are harmless and stay as they are.
  int extra = inFile - inDefault;
  std::vector<bool> inserted(inFile, false);
  auto mark = [&](auto likely) {
    for (int k = 0; k < inFile && extra > 0; ++k) {
      int line = p + 1 + k;
      if (!inserted[k] && likely(line)) {
        inserted[k] = true;
        --extra;
      }
    }
  };
  mark([&](int line) { return f.kinds[line - 1] == commentLine || f.kinds[line - 1] == sectionLine; });
  mark([&](int line) { return f.kinds[line - 1] == blankLine && line < lastText; });
  mark([&](int line) { return f.named[line] != 0; });
  if (!atEnd) mark([](int) { return true; });
  int next = dp + 1;
  for (int k = 0; k < inFile; ++k) {
    if (inserted[k])
      f.fits[p + k] = LineFit{0, true};
    else
      f.fits[p + k] = LineFit{next < d ? next++ : 0, false};
  }
}

// Line `line` of the file as written, without the byte order mark of line 1.
static string_view textOf(const RawFile& raw, int line) {
  return line == 1 ? withoutByteOrderMark(raw.lines[0]) : raw.lines[line - 1];
}

static Fitting fitToDefault(const RawFile& raw) {
  Fitting f;
  int n = (int)raw.lines.size();
  f.named.assign(n + 1, 0);  // 1-based; 0 is the start of both files
  for (int i = 1; i <= n; ++i) {
    f.kinds.push_back(kindOf(textOf(raw, i)));
    f.fits.push_back(LineFit{0, false});
    if (f.kinds.back() == plainLine) f.named[i] = defaultLineNamed(textOf(raw, i));
  }
  const std::vector<int>& named = f.named;

  // The anchors: as many named lines in rising default order as there are, and of those the
  // chain with the fewest changes of offset (each change is one deletion or insertion).
  std::vector<int> chain(n + 1, 0), changes(n + 1, 0), previous(n + 1, -1);
  int last = 0;
  for (int i = 1; i <= n; ++i) {
    if (named[i] == 0) continue;
    for (int j = 0; j < i; ++j) {
      if (j > 0 && (named[j] == 0 || named[j] >= named[i])) continue;
      int length = chain[j] + 1;
      int changed = changes[j] + ((j - named[j]) != (i - named[i]) ? 1 : 0);
      if (previous[i] < 0 || length > chain[i] || (length == chain[i] && changed < changes[i])) {
        chain[i] = length;
        changes[i] = changed;
        previous[i] = j;
      }
    }
    if (chain[i] > chain[last] || (chain[i] == chain[last] && changes[i] < changes[last])) last = i;
  }
  std::vector<int> anchors;
  for (int i = last; i > 0; i = previous[i]) anchors.push_back(i);
  anchors.push_back(0);
  std::reverse(anchors.begin(), anchors.end());

  int lastText = std::min(raw.lastText, n + 1);
  for (size_t a = 0; a < anchors.size(); ++a) {
    int p = anchors[a];
    if (p > 0) f.fits[p - 1] = LineFit{named[p], false};
    bool atEnd = a + 1 == anchors.size();
    int i = atEnd ? n + 1 : anchors[a + 1];
    int d = atEnd ? settingsLineCount + 1 : named[i];
    fitGap(f, lastText, p, named[p], i, d, atEnd);
  }
  return f;
}

// A line that stands in place of a default line but is named for another one: moved there on its
// own (two lines swapped, say), where the plugin gives its text to the wrong prompt. 0 when not;
// unused lines in each other's places change nothing.
static int misplacedFrom(const Fitting& f, int line) {
  if (line > (int)f.fits.size()) return 0;
  const LineFit& fit = f.fits[line - 1];
  int named = f.named[line];
  auto unused = [](int l) { return l > 1 && l < firstLabelLine; };
  if (fit.inserted || !fit.defaultLine || !named || named == fit.defaultLine) return 0;
  return unused(named) && unused(fit.defaultLine) ? 0 : named;
}

//-----------------------------------------------------------------------------
// The checks
//-----------------------------------------------------------------------------

static void warn(IniReport& r, IniProblem problem, int line, const std::string& message, const std::string& fix) {
  r.warnings.push_back(IniWarning{problem, line, message, fix});
}

// "HitchHorse= (line 10 of the default file, the label of the prompt to let the horse drink)".
static std::string describeDefaultLine(int line) {
  const IniDefaultLine& def = defaultLine(line);
  std::string what = line == 1               ? "the action key letter"
                     : line < firstLabelLine ? "not used"
                                             : std::string("the label of ") + def.prompt;
  return std::string(def.name) + "= (line " + std::to_string(line) + " of the default file, " + what + ")";
}

static const char labelsMoveDown[] = " down and gives its label to a later prompt";
static const char labelsMoveUp[] = " up and gives its label to an earlier prompt";

// What the plugin makes of line `line` when it holds text meant for something else.
static std::string readAs(const IniReport& r, int line, const std::string& it = "it") {
  if (line == 1)
    return !isKeyValue(r.lines[0]) ? "the plugin reads " + it + " as the action key, which falls back to X"
                                   : "the plugin reads " + it + " as the action key " + keyLetterOf(r.lines[0]);
  if (line < firstLabelLine) return "the plugin reads " + it + " as an unused line";
  if (line > settingsLineCount) return "the plugin does not read " + it;
  return "the plugin shows " + it + " as the label of " + defaultLine(line).prompt;
}

// The same with the text itself: "the plugin shows "Sleep 2 hours" as the label of ...".
static std::string showsAs(const IniReport& r, int line) {
  std::string text = quoted(r.lines[line - 1]);
  if (line == 1)
    return "the plugin reads " + text + " as the action key" +
           (isKeyValue(r.lines[0]) ? std::string(" ") + keyLetterOf(r.lines[0])
                                   : std::string(", which falls back to X"));
  if (line < firstLabelLine) return "the plugin does not use line " + std::to_string(line) + ", " + text;
  return "the plugin shows " + text + " as the label of " + defaultLine(line).prompt;
}

// A comment after a value, as other mods' settings files allow: a blank, then ";", "#" or "//".
// The position of the blank before it, or npos.
static size_t commentAfterValue(string_view value) {
  bool text = false;  // a character that is not blank came before
  for (size_t i = 0; i < value.size(); ++i) {
    bool marker = value[i] == ';' || value[i] == '#' || value.compare(i, 2, "//") == 0;
    if (marker && text && isBlank(value[i - 1])) {
      size_t at = i;
      while (isBlank(value[at - 1])) --at;
      return at;
    }
    text = text || !isBlank(value[i]);
  }
  return string_view::npos;
}

// Text as written, quotes and all, for the warnings about quotes: "Wash face" rather than
// "\"Wash face\"".
static std::string asWritten(string_view text) {
  bool cut;
  std::string shown = escaped(text, 0, iniLabelCharacterLimit, cut, false);
  return cut ? shown + "\xE2\x80\xA6" : shown;
}

// "write line 6 as DrinkWater=Drink", or, when the text is too long to repeat, the other fix.
static std::string writeLineAs(int line, const std::string& name, string_view text, const std::string& otherwise) {
  if (characterCount(text) > (size_t)iniLabelCharacterLimit || !isUtf8(text)) return otherwise;
  return "write line " + std::to_string(line) + " as " + name + "=" + asWritten(text);
}

// A space of any kind at text[at]: the plain one, or the no-break and ideographic spaces, which no
// editor shows; its length in bytes, 0 for none.
static size_t spaceAt(string_view text, size_t at) {
  if (at < text.size() && text[at] == ' ') return 1;
  if (text.compare(at, 2, "\xC2\xA0") == 0) return 2;
  if (text.compare(at, 3, "\xE3\x80\x80") == 0) return 3;
  return 0;
}

static bool endsInSpace(string_view text) {
  return endsWith(text, " ") || endsWith(text, "\xC2\xA0") || endsWith(text, "\xE3\x80\x80");
}

static string_view trimSpaces(string_view text) {
  for (size_t n; (n = spaceAt(text, 0)) > 0;) text.remove_prefix(n);
  while (endsInSpace(text)) text.remove_suffix(endsWith(text, " ") ? 1 : endsWith(text, "\xC2\xA0") ? 2 : 3);
  return text;
}

// Quotes around the whole of a text: "..." or '...'.
static bool inQuotes(string_view text) {
  return text.size() >= 2 && (text[0] == '"' || text[0] == '\'') && text.back() == text[0];
}

// The name before "=" on line 1 for a fix, when it is a plain word; otherwise, and for a bare
// value, the default file's name.
static std::string keyName(string_view firstRawLine) {
  std::string name = defaultLine(1).name;
  size_t eq = firstRawLine.find('=');
  if (eq != string_view::npos) {
    string_view written = trimBlanks(withoutByteOrderMark(firstRawLine.substr(0, eq)));
    bool plain = !written.empty() && written.size() <= 40;
    for (char c : written) plain = plain && c > ' ' && c < 0x7F && c != '"' && c != '\\';
    if (plain) name = std::string(written);
  }
  return name;
}

// Line 1: a value that is not a key letter falls back to X without a word. Names each reason,
// and the letter the player most likely meant where there is one. With doubled line ends, the
// carriage return each value keeps has a warning of its own.
static void checkKey(IniReport& r, string_view firstRawLine, bool doubledEnds) {
  string_view value = r.lines[0];
  if (doubledEnds && !value.empty() && value.back() == '\r') value.remove_suffix(1);
  if (isKeyValue(value)) return;
  std::string name = keyName(firstRawLine);

  string_view rest = value;
  bool byteOrderMarkFirst = startsWith(rest, byteOrderMark);
  if (byteOrderMarkFirst) rest.remove_prefix(3);
  size_t comment = commentAfterValue(rest);
  string_view commentText = comment == string_view::npos ? string_view() : trimBlanks(rest.substr(comment));
  string_view beforeComment = comment == string_view::npos ? rest : rest.substr(0, comment);
  bool blanks = !beforeComment.empty() &&
                (isBlank(beforeComment[0]) || (comment == string_view::npos && isBlank(beforeComment.back())));
  rest = trimBlanks(beforeComment);
  bool quotes = inQuotes(rest);
  if (quotes) rest = trimBlanks(rest.substr(1, rest.size() - 2));

  // The letter the player most likely meant, 0 when there is none.
  char meant = 0;
  std::string code;
  LookAlike look{};
  bool isCode = keyCodeName(rest, code), isLookAlike = !isCode && lookAlikeOf(rest, look);
  if (isCode && code.size() == 1)
    meant = code[0];
  else if (isLookAlike)
    meant = (char)toupper((unsigned char)look.latin);
  else if (rest.size() == 1)
    meant = (char)toupper((unsigned char)rest[0]);
  if (meant && !isKeyLetter(meant)) meant = 0;

  const std::string fallsBack = ", so the plugin uses X";
  const std::string letterFix =
      meant ? "write line 1 as " + name + "=" + meant
            : "write one of the letters " + keyLetterList() + " after the \"=\", e.g. " + name + "=X";

  if (byteOrderMarkFirst)
    warn(r, iniKeyByteOrderMark, 1,
         "the key value " + quoted(value) +
             " starts with a byte order mark (bytes EF BB BF, which some editors "
             "write at the start of a file) that stays in the value when line 1 has no \"=\"" +
             fallsBack,
         letterFix +
             " (the mark then goes with the name), or save the file without a byte order mark (\"UTF-8\", "
             "not \"UTF-8 with BOM\")");
  if (rest.empty() && comment == string_view::npos) {
    warn(r, iniKeyEmpty, 1,
         std::string(value.empty() ? "the action key is empty" : "the action key holds only blanks") + fallsBack,
         letterFix);
    return;
  }
  if (blanks)
    warn(r, iniKeyBlanks, 1,
         "the key value " + quoted(value) + " has spaces around the key (spaces beside \"=\" stay in the value)" +
             fallsBack,
         "remove the spaces: " + letterFix);
  if (comment != string_view::npos)
    warn(r, iniKeyComment, 1,
         "the key value " + quoted(value) + " has a comment after the key, " + quoted(commentText) +
             ", but Hearthwood.ini has no comments: all of it is read as the key" + fallsBack,
         letterFix + ", and keep notes in another file");
  if (quotes)
    warn(r, iniKeyQuotes, 1,
         "the key is in quotes, as " + asWritten(trimBlanks(beforeComment)) +
             ", and the plugin reads the quotes as part of the key" + fallsBack,
         letterFix + ", without quotes");
  if (rest.empty()) return;
  if (isCode) {
    std::string what = code.size() == 1 && isalpha((unsigned char)code[0]) ? "the code of the " + code + " key"
                       : code.empty()                                      ? "the code of no letter key"
                                      : "the code of the " + code + " key, not a letter";
    warn(r, iniKeyCode, 1,
         "the key " + quoted(rest) + " is a key code (" + what + "), and Hearthwood takes the letter itself" +
             (meant || code.size() != 1 ? "" : ", which must be one of " + keyLetterList()) + fallsBack,
         letterFix);
    return;
  }
  if (isLookAlike) {
    char hex[16];
    snprintf(hex, sizeof hex, "U+%04X", (unsigned)look.codePoint);
    bool fullWidth = strcmp(look.script, "full-width") == 0, numeral = strcmp(look.script, "Roman") == 0;
    std::string what = numeral ? "the Roman numeral " : std::string("the ") + look.script + " letter ";
    warn(r, iniKeyLookAlike, 1,
         "the key " + quoted(rest) + " is " + what + std::string(rest) + " (" + hex + "), which looks like the Latin " +
             std::string(1, look.latin) + " but is another character" + fallsBack +
             (meant == 'X' ? " (the letter meant, but only as the fallback for any value)" : ""),
         (meant ? letterFix : "write one of the Latin letters " + keyLetterList() + " after the \"=\"") +
             ", typed with a keyboard layout that has Latin letters (English, say)" +
             (fullWidth ? " and full-width input off" : ""));
    return;
  }
  size_t characters = characterCount(rest);
  if (displayWidth(rest) >= 2 || characters >= 2)
    // A long key is shown in the listing only, cut there.
    warn(r, iniKeyTooLong, 1,
         "the key " + (characters > (size_t)iniLabelCharacterLimit ? std::string() : quoted(rest) + " ") + "has " +
             withThousands(characters) + " characters, and a key is one letter" + fallsBack,
         letterFix);
  else if (isKeyLetter(rest[0]))
    return;  // the byte order mark, the blanks, the comment or the quotes were all that was wrong
  else if (meant)
    warn(r, iniKeyLowerCase, 1,
         "the key " + quoted(rest) + " is a lower-case letter; key letters are capitals" + fallsBack, letterFix);
  else
    warn(r, iniKeyNotALetter, 1, quoted(rest) + " is not one of the key letters " + keyLetterList() + fallsBack,
         letterFix);
}

// True when line `line` of the file holds a label the player wrote for a prompt: a line in the
// plugin's label range that stands for a label line of the default file.
static bool holdsLabel(const Fitting& f, int line) {
  if (line < firstLabelLine || line > settingsLineCount || line > (int)f.fits.size()) return false;
  const LineFit& fit = f.fits[line - 1];
  LineKind kind = f.kinds[line - 1];
  return !fit.inserted && fit.defaultLine >= firstLabelLine && kind != commentLine && kind != sectionLine;
}

// The prompts a list of default label lines labels: "the Cancel prompt and the prompt to rake", or
// for many, their count.
static std::string promptsOf(const std::vector<int>& defaultLines, int& prompts) {
  std::vector<std::string> names;
  prompts = 0;
  for (int line : defaultLines) {
    names.push_back(defaultLine(line).prompt);
    prompts += promptsLabelledBy(line);
  }
  if (names.size() > 3) return std::to_string(prompts) + " prompts";
  return listOf(names);
}

// Label lines that give their prompts no text: one warning for all of them.
static void checkEmptyLabels(IniReport& r, const Fitting& f) {
  std::vector<int> lines, meant;
  bool onlyBlanks = true;
  for (int line = firstLabelLine; line <= settingsLineCount && line <= r.fileLines; ++line) {
    string_view value = r.lines[line - 1];
    if (!holdsLabel(f, line) || !allBlank(value) || misplacedFrom(f, line)) continue;
    lines.push_back(line);
    meant.push_back(f.fits[line - 1].defaultLine);
    onlyBlanks = onlyBlanks && !value.empty();
  }
  if (lines.empty()) return;
  int prompts;
  std::string which = promptsOf(meant, prompts);
  const IniDefaultLine& first = defaultLine(meant[0]);
  if (lines.size() == 1) {
    warn(r, iniEmptyLabel, lines[0],
         std::string("the label of ") + first.prompt + (onlyBlanks ? " holds only blanks" : " is empty") + ", so " +
             (prompts > 1 ? "they show" : "it shows") + " no text",
         "write the label after the \"=\" on line " + std::to_string(lines[0]) + ", e.g. " + first.name + "=" +
             first.value);
    return;
  }
  warn(r, iniEmptyLabel, lines[0], lineNumbers(lines) + " hold no label, so " + which + " show no text",
       "write a label after the \"=\" on each of them, e.g. " + std::string(first.name) + "=" + first.value +
           " on line " + std::to_string(lines[0]));
}

// Habits from other mods' settings files, in a label the plugin shows as it is: a comment after
// it, quotes around it, a space at either end; and a label too long to show well.
static void checkLabelHabits(IniReport& r, const Fitting& f) {
  for (int line = firstLabelLine; line <= settingsLineCount && line <= r.fileLines; ++line) {
    string_view value = r.lines[line - 1];
    if (!holdsLabel(f, line) || allBlank(value)) continue;
    int meant = misplacedFrom(f, line) ? misplacedFrom(f, line) : f.fits[line - 1].defaultLine;
    if (meant < firstLabelLine) meant = line;
    const IniDefaultLine& def = defaultLine(meant);
    std::string label = std::string("the label of ") + def.prompt;
    std::string name = def.name;
    std::string lineText = "line " + std::to_string(line);
    string_view text = value;
    size_t comment = commentAfterValue(text);
    if (comment != string_view::npos) {
      string_view kept = trimBlanks(text.substr(0, comment));
      warn(r, iniLabelComment, line,
           label + " has a comment after it, " + quoted(trimBlanks(text.substr(comment))) +
               ", but Hearthwood.ini has no comments: the game shows the comment too, as part of the label",
           writeLineAs(line, name, kept, "delete the comment at the end of " + lineText) +
               ", and keep notes in another file");
      text = kept;
    }
    if (inQuotes(trimBlanks(text))) {
      string_view inner = trimBlanks(text).substr(1, trimBlanks(text).size() - 2);
      warn(r, iniLabelQuotes, line,
           label + " is in quotes, as " + asWritten(trimBlanks(text)) +
               ": Hearthwood.ini takes everything after the \"=\" as the label, so the game shows the quotes too",
           writeLineAs(line, name, inner, "delete the quotes on " + lineText) + ", without quotes");
      text = inner;
    } else if (comment == string_view::npos) {
      bool leading = spaceAt(text, 0) > 0, trailing = endsInSpace(text);
      if (leading || trailing) {
        std::string where = leading && trailing ? "starts and ends with a space"
                            : leading           ? "starts with a space"
                                                : "ends with a space (which most editors do not show)";
        std::string fix = leading
                              ? writeLineAs(line, name, trimSpaces(text),
                                            "remove the spaces at the start and end of the label on " + lineText) +
                                    (trailing ? ", with no spaces around the label" : ", with no space after the \"=\"")
                              : "remove the space at the end of the label on " + lineText;
        warn(r, iniLabelBlanks, line,
             label + " " + where + ", " + quoted(text) + ", which the game shows as part of the label", fix);
      }
    }
    size_t characters = characterCount(text);
    if (characters > (size_t)iniLabelCharacterLimit)
      warn(r, iniLabelTooLong, line,
           label + " has " + withThousands(characters) + " characters, more than a prompt shows well (" +
               std::to_string(iniLabelCharacterLimit) + " at most)",
           "shorten the label on " + lineText + " to " + std::to_string(iniLabelCharacterLimit) +
               " characters or fewer");
  }
}

// Label lines with bytes that are not UTF-8: a file saved in an 8-bit code page. One warning for
// the file, naming the likely code page and each line; the listing shows them in that code page.
static std::vector<int> checkUtf8(IniReport& r, const Fitting& f) {
  std::vector<int> lines;
  std::vector<string_view> texts;
  for (int line = firstLabelLine; line <= settingsLineCount && line <= r.fileLines; ++line)
    if (holdsLabel(f, line) && !isUtf8(r.lines[line - 1])) {
      lines.push_back(line);
      texts.push_back(r.lines[line - 1]);
    }
  if (lines.empty()) return lines;
  r.codePage = likelyCodePage(texts);
  bool one = lines.size() == 1;
  warn(r, iniNotUtf8, lines[0],
       std::string(one ? "this line holds" : lineNumbers(lines) + " hold") +
           " bytes that are not UTF-8 text: the file was saved in an 8-bit code page, most likely " +
           std::to_string(r.codePage) + " (" + codePageName(r.codePage) +
           "), which Notepad calls \"ANSI\", and the game would show " + (one ? "that label" : "those labels") +
           " with broken letters",
       std::string("save the file as UTF-8: ") + saveAsUtf8 + "; then check that the labels read right");
  return lines;
}

// Control characters inside a label: tabs, a carriage return without its line feed, NUL and the
// like are not text a prompt can show. With doubled line ends, the carriage return each value
// ends in has the file's warning; a comment after the label has its own, and goes with its fix.
static void checkControlCharacters(IniReport& r, const Fitting& f, bool endsWithLineFeed, bool doubledEnds) {
  for (int line = firstLabelLine; line <= settingsLineCount && line <= r.fileLines; ++line) {
    string_view value = r.lines[line - 1];
    if (doubledEnds && !value.empty() && value.back() == '\r') value.remove_suffix(1);
    if (!holdsLabel(f, line) || allBlank(value)) continue;
    value = value.substr(0, commentAfterValue(value));
    size_t at = 0;
    while (at < value.size() && (unsigned char)value[at] >= 0x20 && value[at] != 0x7F) ++at;
    if (at == value.size()) continue;
    unsigned char c = (unsigned char)value[at];
    std::string label = std::string("the label of ") + defaultLine(f.fits[line - 1].defaultLine).prompt;
    if (c == '\r' && at + 1 == value.size() && line == r.fileLines && !endsWithLineFeed) {
      warn(r, iniControlCharacter, line,
           label +
               " ends in a carriage return (\\r) with no line feed after it, as the file's last line: the "
               "plugin keeps it as part of the label",
           "press Enter at the end of line " + std::to_string(line) + " and save, so that the line ends properly");
    } else if (c == '\r' && at + 1 == value.size()) {
      warn(r, iniControlCharacter, line,
           label +
               " ends in a carriage return (\\r) before its line end, a doubled line end: the plugin keeps it as "
               "part of the label",
           "retype the end of line " + std::to_string(line) + ": delete back to the last letter and press Enter");
    } else if (c == '\r') {
      warn(r, iniControlCharacter, line,
           label +
               " holds a carriage return (\\r) in the middle of the line, which some editors show as a line "
               "break: the plugin ends lines at line feeds only, so the text after it belongs to this label",
           "retype line " + std::to_string(line) + " with its label on one line");
    } else if (c == '\t') {
      warn(r, iniControlCharacter, line, label + " holds a tab (shown above as \\t), a control character, not text",
           "replace the tab on line " + std::to_string(line) + " by a space");
    } else if (c == '\0') {
      warn(r, iniControlCharacter, line,
           label + " holds a NUL byte (\\x00), which ends the text: the prompt shows only what comes before it",
           "retype line " + std::to_string(line));
    } else {
      char hex[8];
      snprintf(hex, sizeof hex, "\\x%02X", c);
      warn(r, iniControlCharacter, line, label + " holds the control character " + hex + ", which is not text",
           "retype line " + std::to_string(line));
    }
  }
}

// Comment lines and section headers: the file has neither, so each is read as a value.
static void checkCommentsAndHeaders(IniReport& r, const Fitting& f, const RawFile& raw) {
  for (int line = 1; line <= settingsLineCount && line <= (int)raw.lines.size(); ++line) {
    LineKind kind = f.kinds[line - 1];
    if (kind != commentLine && kind != sectionLine) continue;
    const LineFit& fit = f.fits[line - 1];
    // One standing in for an unused line does no harm.
    if (!fit.inserted && fit.defaultLine > 1 && fit.defaultLine < firstLabelLine) continue;
    std::string text = quoted(trimBlanks(textOf(raw, line)));
    std::string what = kind == commentLine
                           ? text + " is a comment, but Hearthwood.ini has no comments and counts lines by position"
                           : text +
                                 " is a section header, but Hearthwood.ini has no sections and counts lines by "
                                 "position";
    IniProblem problem = kind == commentLine ? iniCommentLine : iniSectionHeader;
    if (fit.inserted) {
      warn(r, problem, line, what + ": " + readAs(r, line) + ", and every line below it is one line" + labelsMoveDown,
           "delete line " + std::to_string(line));
    } else {
      int meant = fit.defaultLine ? fit.defaultLine : line;
      warn(r, problem, line, what + ": " + readAs(r, line),
           "replace line " + std::to_string(line) + " by the line it stands in for, e.g. " + defaultLine(meant).name +
               "=" + defaultLine(meant).value);
    }
  }
}

// Lines deleted or inserted, found by the fitting. Returns the lines the fixes would add (less
// those they would delete), so that the line-count checks do not report the same fault again.
static int checkShiftedLines(IniReport& r, const Fitting& f, const RawFile& raw) {
  int net = 0;
  int fitted = (int)raw.lines.size();
  int lines = std::min(fitted, settingsLineCount);

  // A missing line that stands further on (two lines swapped, one moved) is one fault: it
  // moved. Its copy there is not reported again as inserted.
  std::vector<int> standsOn(settingsLineCount + 1, 0);  // by default line: the file line it moved to
  std::vector<bool> moved(fitted + 1, false);
  for (int line = fitted; line >= 1; --line)
    if (f.fits[line - 1].inserted && f.kinds[line - 1] == plainLine) standsOn[f.named[line]] = line;

  for (const MissingRun& run : f.missing) {
    int at = run.beforeLine;
    int belongs = f.fits[at - 1].defaultLine;
    std::vector<int> missing;
    for (int line : run.defaultLines) {
      net += 1;
      int copy = standsOn[line];
      if (!copy || moved[copy]) {
        missing.push_back(line);
        continue;
      }
      moved[copy] = true;
      warn(r, iniLineMissing, at,
           describeDefaultLine(line) + " belongs above this line but stands on line " + std::to_string(copy) +
               ": lines count by position, so the lines from here to line " + std::to_string(copy) +
               " give their labels to the wrong prompts",
           "move line " + std::to_string(copy) + " (" + quoted(textOf(raw, copy)) + ") " + (copy > at ? "up" : "down") +
               ", to stand right above line " + std::to_string(at));
    }
    int n = (int)missing.size();
    if (n == 0) continue;
    std::vector<std::string> described, written;
    bool anyLabel = false;
    for (int line : missing) {
      described.push_back(describeDefaultLine(line));
      written.push_back(std::string(defaultLine(line).name) + "=" + defaultLine(line).value);
      anyLabel = anyLabel || line >= firstLabelLine;
    }
    std::string message = (n == 1 ? "a line is missing above this one: " + described[0]
                                  : std::to_string(n) + " lines are missing above this one: " + listOf(described)) +
                          ". This line, " + defaultLine(belongs).name + "=, belongs on line " +
                          std::to_string(belongs) + (at == 1 ? ", but " + readAs(r, 1) : std::string()) +
                          "; lines count by position, so every line from here on is " + linesMoved(n) + labelsMoveUp;
    std::string fix = (n == 1 ? std::string("insert the missing line above line ")
                              : "insert the " + std::to_string(n) + " missing lines above line ") +
                      std::to_string(at) + (n == 1 ? ": " : ", one per line: ") + listOf(written) +
                      (anyLabel ? " (or your own label after the \"=\")" : "");
    warn(r, iniLineMissing, at, message, fix);
  }

  // Inserted lines, one warning per run starting by line 24, however far it goes on; comments and
  // headers have warnings of their own.
  auto insertedLine = [&](int line) {
    LineKind kind = f.kinds[line - 1];
    return f.fits[line - 1].inserted && !moved[line] && kind != commentLine && kind != sectionLine;
  };
  for (int line = 1; line <= lines; ++line)
    if (f.fits[line - 1].inserted) --net;
  for (int first = 1; first <= lines; ++first) {
    if (!insertedLine(first)) continue;
    int end = first;
    while (end + 1 <= fitted && insertedLine(end + 1)) ++end;
    net -= std::max(0, end - std::max(first - 1, settingsLineCount));
    int n = end - first + 1;
    std::vector<std::string> shown;
    int blanks = 0;
    for (int line = first; line <= end; ++line) {
      string_view text = textOf(raw, line);
      blanks += allBlank(text);
      int named = f.named[line];
      if (shown.size() < 3)
        shown.push_back(allBlank(text) ? std::string("empty")
                        : named        ? quoted(text) + ", a second " + defaultLine(named).name + "= line"
                                       : quoted(text));
    }
    std::string what = blanks == n && n > 3 ? count(n, "line", "lines") + ", all empty"
                       : n > 3              ? listOf(shown, ", ") + " and " + std::to_string(n - 3) + " more"
                                            : listOf(shown, ", ");
    std::string message =
        (n == 1 ? "this line (" + what + ") is"
                : "lines " + std::to_string(first) + " to " + std::to_string(end) + " (" + what + ") are") +
        " not in the default file, and lines count by position: " +
        (first == 1 ? readAs(r, 1, n == 1 ? "it" : "line 1") + ", and " : std::string()) + "every line below is " +
        linesMoved(n) +
        (end >= settingsLineCount ? " down, past line 24, where the plugin reads nothing" : labelsMoveDown);
    std::string fix = n == 1 ? "delete line " + std::to_string(first)
                             : "delete lines " + std::to_string(first) + " to " + std::to_string(end);
    warn(r, iniLineInserted, first, message, fix);
    first = end;
  }
  return net;
}

// Lines moved on their own among lines in place: every line named for another line of the
// default file, wherever it stands. Two lines that took each other's places are one warning.
static void checkMisplacedLines(IniReport& r, const Fitting& f) {
  int lines = std::min((int)f.fits.size(), settingsLineCount);
  std::vector<bool> told(lines + 1, false);
  for (int line = 1; line <= lines; ++line) {
    int named = misplacedFrom(f, line);
    if (!named || told[line]) continue;
    int place = f.fits[line - 1].defaultLine;
    // The line that holds this one's place, and one named like this one that stands in place.
    int partner = 0, twin = 0;
    for (int other = 1; other <= lines; ++other) {
      if (other == line) continue;
      if (misplacedFrom(f, other) == place && f.fits[other - 1].defaultLine == named) partner = other;
      if (f.named[other] == named && !misplacedFrom(f, other) && !f.fits[other - 1].inserted) twin = other;
    }
    std::string here = defaultLine(place).name;
    if (partner) {
      told[partner] = true;
      int a = std::min(line, partner), b = std::max(line, partner);
      warn(r, iniLineMisplaced, a,
           "lines " + std::to_string(a) + " and " + std::to_string(b) + " are swapped: line " + std::to_string(a) +
               " is named " + defaultLine(f.named[a]).name + "= and line " + std::to_string(b) + " " +
               defaultLine(f.named[b]).name + "=, but lines count by position, not by name: " + showsAs(r, a) +
               ", and " + showsAs(r, b).substr(strlen("the plugin ")),
           "swap lines " + std::to_string(a) + " and " + std::to_string(b));
    } else if (twin) {
      warn(r, iniLineMisplaced, line,
           "this line is named " + std::string(defaultLine(named).name) + "=, as is line " + std::to_string(twin) +
               ", but stands where " + here + "= belongs: lines count by position, not by name, so " + showsAs(r, line),
           "if that is what it is for, name it " + here + "=; if not, write the text meant for line " +
               std::to_string(line) + " after its \"=\"");
    } else {
      warn(r, iniLineMisplaced, line,
           "this line is named " + describeDefaultLine(named) + " but stands where " + here +
               "= belongs: lines count by position, not by name, so " + showsAs(r, line),
           "put this line on line " + std::to_string(named) + " and the " + here + "= line here");
    }
  }
}

// The prompts labelled by default lines `first` to 24, with their verb: "the prompt to put a prop
// away and the prompt to rake show"; a long run is given by its count and its ends.
static std::string promptsFromLine(int first) {
  std::vector<std::string> prompts;
  int total = 0;
  for (int line = std::max(first, firstLabelLine); line <= settingsLineCount; ++line) {
    prompts.push_back(defaultLine(line).prompt);
    total += promptsLabelledBy(line);
  }
  if (total == promptCount) return "all " + std::to_string(promptCount) + " prompts show";
  if (prompts.size() > 3)
    return std::to_string(total) + " prompts, from " + prompts.front() + " to " + prompts.back() + ", show";
  return listOf(prompts) + " " + (total == 1 ? "shows" : "show");
}

static void checkLineCount(IniReport& r, const RawFile& raw, int netFix) {
  if (r.fileLines < settingsLineCount && r.fileLines + netFix < settingsLineCount) {
    int first = r.fileLines + 1;
    std::string message = r.fileLines == 0
                              ? "the file is empty"
                              : "the file has " + count(r.fileLines, "line", "lines") + ", not " +
                                    std::to_string(settingsLineCount) + "; " +
                                    (first == settingsLineCount ? "line " + std::to_string(first) + " is"
                                                                : "lines " + std::to_string(first) + " to " +
                                                                      std::to_string(settingsLineCount) + " are") +
                                    " missing";
    message += ", so " + promptsFromLine(first) + " no text";
    if (first == 1) message += " and the action key is X";
    warn(r, iniTooFewLines, first, message,
         "add the missing lines (or start again from the Hearthwood.ini of the release zip)");
  }
  if (!raw.firstTextPast24 || raw.lastText + netFix <= settingsLineCount) return;
  int line = raw.firstTextPast24;
  warn(r, iniTextPastLine24, line,
       "the file has " + withThousands((size_t)r.fileLines) + " lines and the plugin reads only " +
           std::to_string(settingsLineCount) + ": line " + std::to_string(line) + " " + quoted(raw.textPast24) +
           " and all after it are ignored",
       "delete the lines after line " + std::to_string(settingsLineCount) +
           "; if a line was added above them (a comment, a blank line), remove that instead: lines count by "
           "position, so every label below it has moved down");
}

static void checkUtf16(IniReport& r) {
  bool little = r.encoding == iniUtf16Le;
  std::string how = std::string("UTF-16 (") + (little ? "little-endian" : "big-endian") +
                    (r.utf16ByteOrderMark ? ", with a byte order mark)" : ")");
  warn(r, iniUtf16, 0,
       "the file is saved as " + how + ", which Notepad calls " +
           (little ? "\"UTF-16 LE\" (older versions: \"Unicode\")"
                   : "\"UTF-16 BE\" (older versions: \"Unicode big endian\")") +
           ": the plugin reads it as UTF-8, finds a NUL byte beside every letter, and so shows every prompt "
           "without text and uses the action key X",
       std::string("save the file as UTF-8: ") + saveAsUtf8 + ", then run hearthwood-ini again");
}

// Lines that end in a carriage return alone (the line end of old Mac OS): the plugin ends lines
// at line feeds only, and reads all the lines between two of them as one.
static bool carriageReturnLineEnds(const RawFile& raw) {
  return raw.carriageReturnsAlone >= 2 && raw.carriageReturnsAlone > raw.feeds;
}

static void checkCarriageReturnEnds(IniReport& r) {
  warn(
      r, iniCarriageReturnEnds, 0,
      std::string("the lines end in a carriage return alone (the line end of old Mac OS), not in a line feed: "
                  "the plugin ends lines at line feeds only, so it reads ") +
          (r.fileLines <= 1 ? "the whole file as line 1, shows every prompt without text and uses the action key X"
                            : "several lines as one, and every label after them lands on the wrong prompt"),
      std::string(fromTheZip) + ", or save the file with Windows line ends (CR LF) in an editor that can convert them");
}

// CR CR LF: a file with Windows line ends converted to them once more. One warning for the file.
static bool doubledLineEnds(const RawFile& raw) { return raw.doubledEnds >= 2 && raw.doubledEnds * 2 >= raw.feeds; }

static void checkDoubledLineEnds(IniReport& r) {
  string_view key = r.lines[0];
  if (!key.empty() && key.back() == '\r') key.remove_suffix(1);
  warn(r, iniDoubledLineEnds, 0,
       "the lines end in CR CR LF, doubled line ends (as when a file with Windows line ends is converted once "
       "more): the plugin ends lines at the line feed and takes one CR as the line end, so every value keeps the "
       "other, shown above as \\r: line 1 " +
           quoted(r.lines[0]) + " is no key letter, so the plugin uses X" +
           (key == "X" ? " (the letter written, but only as the fallback for any value)" : "") +
           ", and every label ends in a control character",
       std::string(fromTheZip) +
           ", or in an editor that can convert line ends, convert them to Windows (CR LF) and save");
}

// The bytes as the plugin's reader gave them (size + 1, the last a 0, from malloc), taken over by
// the report; name is the file's name, for the words about a file that is no settings file.
static void checkReadBytes(IniReport& r, char* bytes, size_t size, const std::string& name) {
  r.readable = true;
  r.bytes = std::shared_ptr<const char>(bytes, free);
  string_view all(bytes, size);
  std::string what, fix;
  if (lookOf(all.substr(0, sniffedBytes), size, name, what, fix)) {
    warn(r, iniNotSettingsFile, 0, what, fix);
    return;
  }
  splitInPlace(bytes, size, r.lines);
  RawFile raw = rawFile(all);
  r.fileLines = raw.count;
  r.encoding = encodingOf(all, r.utf16ByteOrderMark);
  for (int line = 1; line <= settingsLineCount; ++line) r.meantFor[line - 1] = line;
  if (r.encoding != iniUtf8) {
    checkUtf16(r);  // nothing else in the file means what it says to the plugin
    return;
  }
  if (carriageReturnLineEnds(raw)) {
    checkCarriageReturnEnds(r);
    return;
  }
  if (raw.count > 0 && raw.lastText == 0) {
    warn(r, iniBlankFile, 0,
         "the file has " + count(raw.count, "line", "lines") + (raw.count == 1 ? ", blank" : ", all blank") +
             ", so all " + std::to_string(promptCount) + " prompts show no text and the action key is X",
         "copy the Hearthwood.ini of the release zip over it, then make your changes again");
    return;
  }

  Fitting f = fitToDefault(raw);
  for (int line = 1; line <= settingsLineCount && line <= (int)raw.lines.size(); ++line) {
    // A line named after a default line was written for that line, wherever it stands.
    const LineFit& fit = f.fits[line - 1];
    int named = f.named[line];
    r.meantFor[line - 1] = named ? named : fit.inserted ? 0 : fit.defaultLine ? fit.defaultLine : line;
  }
  bool doubled = doubledLineEnds(raw);
  if (doubled) checkDoubledLineEnds(r);
  bool keyInPlace = r.fileLines >= 1 && !f.fits[0].inserted && f.fits[0].defaultLine == 1 &&
                    f.kinds[0] != commentLine && f.kinds[0] != sectionLine && !misplacedFrom(f, 1);
  if (keyInPlace) checkKey(r, raw.lines[0], doubled);
  checkCommentsAndHeaders(r, f, raw);
  int netFix = checkShiftedLines(r, f, raw);
  checkMisplacedLines(r, f);
  checkEmptyLabels(r, f);
  checkLabelHabits(r, f);
  checkUtf8(r, f);
  checkControlCharacters(r, f, !all.empty() && all.back() == '\n', doubled);
  checkLineCount(r, raw, netFix);
  std::stable_sort(r.warnings.begin(), r.warnings.end(),
                   [](const IniWarning& a, const IniWarning& b) { return a.line < b.line; });
}

IniReport checkSettingsBytes(const std::string& bytes, const std::string& name) {
  IniReport r;
  char* copy = (char*)malloc(bytes.size() + 1);
  memcpy(copy, bytes.data(), bytes.size());
  copy[bytes.size()] = 0;
  checkReadBytes(r, copy, bytes.size(), name);
  return r;
}

//-----------------------------------------------------------------------------
// Files and folders
//-----------------------------------------------------------------------------
// Paths are UTF-8 strings; std::filesystem and _wfopen take them as UTF-16 on Windows. There,
// std::filesystem throws on what it cannot convert (bytes that are not UTF-8, a lone surrogate
// in a name on disk); these two put U+FFFD in its place instead. Elsewhere names are bytes.

static fs::path pathOf(const std::string& utf8) {
#ifdef _WIN32
  std::string wellFormed;
  for (size_t i = 0; i < utf8.size();) {
    int n = utf8SequenceAt(utf8, i);
    wellFormed += n ? utf8.substr(i, n) : std::string("\xEF\xBF\xBD");
    i += n ? n : 1;
  }
  return fs::u8path(wellFormed);
#else
  return fs::path(utf8);
#endif
}

static std::string utf8Of(const fs::path& path) {
#ifdef _WIN32
  const std::wstring& wide = path.native();
  std::string utf8;
  for (size_t i = 0; i < wide.size(); ++i) {
    uint32_t c = wide[i];
    bool pair = c >= 0xD800 && c <= 0xDBFF && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 && wide[i + 1] <= 0xDFFF;
    if (pair)
      c = 0x10000 + ((c - 0xD800) << 10) + (wide[++i] - 0xDC00);
    else if (c >= 0xD800 && c <= 0xDFFF)
      c = 0xFFFD;
    appendUtf8(utf8, c);
  }
  return utf8;
#else
  return path.native();
#endif
}

static FILE* openForReading(const std::string& path) {
#ifdef _WIN32
  return _wfopen(pathOf(path).c_str(), L"rb");
#else
  return fopen(path.c_str(), "rb");
#endif
}

static std::string fullPathOf(const std::string& path) {
  std::error_code error;
  fs::path full = fs::absolute(pathOf(path), error);
  return error ? path : utf8Of(full.lexically_normal());
}

static std::string folderOf(const std::string& fullPath) { return utf8Of(pathOf(fullPath).parent_path()); }
static std::string nameOf(const std::string& path) { return utf8Of(pathOf(path).filename()); }

static bool isFolder(const std::string& path) {
  std::error_code error;
  return fs::is_directory(pathOf(path), error);
}

// One entry of a folder.
struct FolderEntry {
  std::string name;  // UTF-8
  bool folder;
};

// The entries of a folder, sorted by name; empty when it cannot be listed.
static std::vector<FolderEntry> entriesOf(const std::string& folder) {
  std::vector<FolderEntry> entries;
  std::error_code error;
  for (fs::directory_iterator it(pathOf(folder), error), end; !error && it != end; it.increment(error)) {
    std::error_code kind;
    entries.push_back(FolderEntry{utf8Of(it->path().filename()), it->is_directory(kind)});
  }
  std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
  return entries;
}

static bool folderHolds(const std::vector<FolderEntry>& entries, const char* name) {
  for (const FolderEntry& entry : entries)
    if (!entry.folder && sameIgnoringCase(entry.name, name)) return true;
  return false;
}

// The shipped translations, by the code in their names (lang/Hearthwood.fr.ini).
static const struct {
  const char* code;
  const char* language;
} translations[] = {
    {"de", "German"},
    {"es", "Spanish"},
    {"es-mx", "Mexican Spanish"},
    {"fr", "French"},
    {"it", "Italian"},
    {"ja", "Japanese"},
    {"ko", "Korean"},
    {"pl", "Polish"},
    {"pt-br", "Brazilian Portuguese"},
    {"ru", "Russian"},
    {"zh-hans", "Simplified Chinese"},
    {"zh-hant", "Traditional Chinese"},
};

// Extensions that Explorer hides by default: a file shown as "Hearthwood.ini" may be
// "Hearthwood.ini.txt".
static bool hiddenExtension(const std::string& extension) {
  for (const char* hidden : {"txt", "ini", "log", "inf", "xml", "rtf", "cfg"})
    if (extension == hidden) return true;
  return false;
}

// What to do with a file whose name is close to `sought`, the settings file asked for; false when
// the name is not close. Closeness: the same name in other capitals, an extra extension, the
// extension left out or changed, and any name starting with "Hearthwood" that is not the plugin
// or the checker. rank orders the fixes, the likeliest first.
static bool nearMissFix(const FolderEntry& entry, const std::string& folder, const std::string& sought,
                        std::string& fix, int& rank) {
  std::string lower = lowerAscii(entry.name), wanted = lowerAscii(sought);
  std::string stem = wanted.substr(0, wanted.rfind('.'));
  std::string shown = shownName(entry.name), target = shownName(sought);
  std::string rename = "rename " + shown + " to " + target;
  if (lower == lowerAscii(pluginName) || lower == lowerAscii(checkerName) || lower == "hearthwood-ini") return false;
  if (entry.folder) {
    // The zip unpacked into a folder of its own, say, inside the game folder.
    if (!startsWith(lower, "hearthwood") ||
        !folderHolds(entriesOf(utf8Of(pathOf(folder) / pathOf(entry.name))), settingsName))
      return false;
    rank = 5;
    fix = "copy the Hearthwood.ini in this folder out into " + shownName(folder) +
          ": the game reads only the one in the game folder itself";
    return true;
  }
  if (lower == wanted && entry.name != sought) {
    rank = 0;
    fix = rename + " (the same name, in other capitals)";
    return true;
  }
  std::string extension = lower.substr(lower.rfind('.') + 1);
  auto hint = [&](const std::string& ext) {
    return hiddenExtension(ext) ? "; Explorer hides the ." + ext + ": " + showExtensions : std::string();
  };
  if (startsWith(lower, wanted + ".")) {
    rank = 1;
    fix = extension == "lnk" ? "this is a shortcut to a file, not the file: copy the file itself here, named " + target
                             : rename + hint(lower.substr(wanted.size() + 1));
    return true;
  }
  if (lower == stem) {
    rank = 2;
    fix = rename + ": it has no extension";
    return true;
  }
  if (startsWith(lower, stem + ".") && lower.find('.', stem.size() + 1) == std::string::npos) {
    rank = 2;
    fix = rename + hint(extension);
    return true;
  }
  if (!startsWith(lower, "hearthwood")) return false;
  if (lower == lowerAscii(settingsName)) {
    rank = 3;
    fix = "the settings file the game reads: drop it on hearthwood-ini.exe, or name it on the command line";
    return true;
  }
  // Hearthwood.<language>.ini, a translation copied from lang/ without being renamed.
  if (startsWith(lower, "hearthwood.") && endsWith(lower, ".ini") && lower.size() > strlen("hearthwood..ini")) {
    std::string code = lower.substr(strlen("hearthwood."), lower.size() - strlen("hearthwood.") - strlen(".ini"));
    bool plausible = code.size() >= 2 && code.size() <= 8 && code.find('.') == std::string::npos;
    const char* language = nullptr;
    for (const auto& t : translations)
      if (code == t.code) language = t.language;
    if (language || plausible) {
      rank = 3;
      fix = "to play with the " +
            (language ? std::string(language) + " labels of this translation" : "labels of this translation") +
            ", rename " + shown + " to Hearthwood.ini (or copy it over the Hearthwood.ini of the game folder)";
      return true;
    }
  }
  if (extension == "zip") {
    rank = 4;
    fix = "open the release zip and copy Hearthwood.asi and Hearthwood.ini out of it into the game folder";
    return true;
  }
  rank = 6;
  fix = "if it holds the settings, rename " + shown + " to Hearthwood.ini" + hint(extension);
  return true;
}

// At most this many near misses are named; a folder full of them is no mix-up of names.
static const size_t nearMissLimit = 12;

static std::vector<IniNearMiss> nearMissesOf(const std::string& folder, const std::string& sought) {
  struct Ranked {
    int rank;
    IniNearMiss miss;
  };
  std::vector<Ranked> found;
  for (const FolderEntry& entry : entriesOf(folder)) {
    std::string fix;
    int rank = 0;
    if (nearMissFix(entry, folder, sought, fix, rank)) found.push_back(Ranked{rank, IniNearMiss{entry.name, fix}});
  }
  std::stable_sort(found.begin(), found.end(), [](const Ranked& a, const Ranked& b) { return a.rank < b.rank; });
  std::vector<IniNearMiss> misses;
  for (const Ranked& r : found)
    if (misses.size() < nearMissLimit) misses.push_back(r.miss);
  if (found.size() > nearMissLimit)
    misses.push_back(IniNearMiss{"", "and " + std::to_string(found.size() - nearMissLimit) + " more"});
  return misses;
}

static IniPlace placeOf(const std::string& folder) {
  std::vector<FolderEntry> entries = entriesOf(folder);
  if (!folderHolds(entries, pluginName)) return iniAwayFromPlugin;
  return folderHolds(entries, hostName) ? iniInGameFolder : iniBesidePluginOnly;
}

std::string iniSettingsPathFor(const std::string& argument) {
  return isFolder(argument) ? utf8Of(pathOf(argument) / pathOf(settingsName)) : argument;
}

//-----------------------------------------------------------------------------
// Reading a file
//-----------------------------------------------------------------------------

IniReport checkSettingsPath(const char* path) {
  IniReport r;
  r.fullPath = fullPathOf(path);
  for (int line = 1; line <= settingsLineCount; ++line) r.meantFor[line - 1] = line;
  if (isFolder(path)) {
    r.readError = "it is a folder, not a file";
    return r;
  }
  FILE* f = openForReading(path);
  if (!f) {
    int error = errno;
    r.readError = strerror(error);
    std::string folder = folderOf(r.fullPath);
    if (error == ENOENT && isFolder(folder)) r.nearMisses = nearMissesOf(folder, nameOf(r.fullPath));
    if (error == ENOENT && !isFolder(folder)) r.readError += " (the folder " + shownName(folder) + " does not exist)";
    return r;
  }
  // A look at the start first: a program, an archive or a huge file is named without reading it all.
  std::string head(sniffedBytes, '\0');
  head.resize(fread(&head[0], 1, head.size(), f));
  long size = -1;
  if (fseek(f, 0, SEEK_END) == 0) size = ftell(f);
  std::string what, fix;
  std::string name = nameOf(r.fullPath);
  if (lookOf(head, size < 0 ? 0 : (uint64_t)size, name, what, fix)) {
    fclose(f);
    r.readable = true;
    warn(r, iniNotSettingsFile, 0, what, fix);
    return r;
  }
  size_t length = 0;
  char* bytes = readOpenFileBytes(f, &length);  // the plugin's own read, from the start
  int error = errno;
  fclose(f);
  if (!bytes) {
    r.readError = error ? strerror(error) : "it could not be read";
    return r;
  }
  checkReadBytes(r, bytes, length, name);
  if (iniExitStatus(r) != iniExitUnreadable) r.place = placeOf(folderOf(r.fullPath));
  return r;
}

int iniExitStatus(const IniReport& report) {
  if (!report.readable) return iniExitUnreadable;
  for (const IniWarning& w : report.warnings)
    if (w.problem == iniNotSettingsFile) return iniExitUnreadable;
  return report.warnings.empty() ? iniExitClean : iniExitWarnings;
}

//-----------------------------------------------------------------------------
// Printing
//-----------------------------------------------------------------------------

// What line (1-based) is for, as the plugin reads it.
static std::string useOfLine(const IniReport& r, int line) {
  if (line == 1) {
    std::string use = std::string("action key: ") + keyLetterOf(r.lines[0]);
    if (!isKeyValue(r.lines[0])) use += ", as the value is no key letter";
    return use;
  }
  return defaultLine(line).use;
}

// Where the text of a line belongs, when lines have moved: "line 11", or "no line" for one the
// default file does not have.
static std::string placeOfLine(const IniReport& r, int line) {
  int meant = r.meantFor[line - 1];
  if (meant == line) return "";
  return meant == 0 ? "no line" : "line " + std::to_string(meant);
}

// A warning whose fault makes the lines as read meaningless, so there is no listing.
static bool listsNothing(IniProblem problem) {
  return problem == iniUtf16 || problem == iniCarriageReturnEnds || problem == iniNotSettingsFile ||
         problem == iniBlankFile;
}

// The notes about where a readable file lies and what it is named: the game reads only the
// Hearthwood.ini in its own folder.
static std::vector<std::string> notesOn(const IniReport& r) {
  std::vector<std::string> notes;
  if (r.fullPath.empty() || r.place == iniPlaceUnknown) return notes;
  std::string name = nameOf(r.fullPath);
  if (!sameIgnoringCase(name, settingsName)) {
    std::string fix;
    int rank;
    std::string folder = folderOf(r.fullPath);
    bool close = nearMissFix(FolderEntry{name, false}, folder, settingsName, fix, rank);
    notes.push_back("the game reads only a file named Hearthwood.ini, not " + shownName(name) + ": " +
                    (close ? fix : "to use it, copy it over the Hearthwood.ini of the game folder"));
  }
  if (r.place == iniAwayFromPlugin)
    notes.push_back(
        "no Hearthwood.asi lies beside this file: the game reads the Hearthwood.ini in the game folder, beside "
        "Hearthwood.asi, so this copy may not be the one that counts");
  else if (r.place == iniBesidePluginOnly)
    notes.push_back(
        "Hearthwood.asi lies beside this file but ScriptHookRDR2.dll does not, so this is not the game folder (the "
        "unpacked release zip, say): the game reads the Hearthwood.ini in the game folder, so this copy may not be "
        "the one that counts");
  return notes;
}

void printIniReport(const IniReport& r, const char* path, std::ostream& out) {
  std::string shownPath = shownName(r.fullPath.empty() ? std::string(path) : r.fullPath);
  if (!r.readable) {
    out << "hearthwood-ini: cannot read " << shownPath << ": " << r.readError << "\n"
        << "The plugin would run with empty prompt labels and the action key X.\n";
    std::vector<IniNearMiss> named;
    for (const IniNearMiss& miss : r.nearMisses)
      if (!miss.name.empty()) named.push_back(miss);
    if (!named.empty()) {
      std::string sought = shownName(nameOf(r.fullPath.empty() ? std::string(path) : r.fullPath));
      out << (named.size() == 1
                  ? "A file in that folder has a name close to " + sought + ":\n"
                  : std::to_string(named.size()) + " files in that folder have names close to " + sought + ":\n");
      for (const IniNearMiss& miss : r.nearMisses)
        if (miss.name.empty())
          out << "  (" << miss.fix << ")\n";
        else
          out << "  " << shownName(miss.name) << "\n    Fix: " << miss.fix << ".\n";
      return;
    }
    out << "Fix: put Hearthwood.ini in the game folder, next to the game's .exe, or name the file to check "
           "(or drop it, or its folder, on hearthwood-ini.exe):\n"
        << "  hearthwood-ini " << examplePath << "\n";
    return;
  }

  bool listing = true;  // a fault of the whole file may make the lines as read meaningless
  bool notSettings = false, unreadable = false;
  for (const IniWarning& w : r.warnings) {
    listing = listing && !listsNothing(w.problem);
    notSettings = notSettings || w.problem == iniNotSettingsFile;
    unreadable = unreadable || w.problem == iniUtf16 || w.problem == iniCarriageReturnEnds;
  }
  std::string name = shownName(nameOf(path));
  if (notSettings)
    out << name << ": not a settings file\n";
  else if (unreadable)
    out << name << ": the plugin cannot read this file as settings\n";
  else
    out << name << ": " << count(r.fileLines, "line", "lines") << ", read as the plugin reads it\n";
  if (!r.fullPath.empty()) out << "Full path: " << shownName(r.fullPath) << "\n";
  for (const std::string& note : notesOn(r)) out << "Note: " << note << ".\n";
  out << "\n";

  if (notSettings) {
    for (const IniWarning& w : r.warnings) out << w.message << ".\n  Fix: " << w.fix << ".\n";
    return;
  }
  if (listing) {
    // Lines not in UTF-8 are shown in the code page they were most likely saved in.
    std::vector<int> inCodePage;
    for (const IniWarning& w : r.warnings)
      if (w.problem == iniNotUtf8)
        for (int line = w.line; line <= settingsLineCount && line <= r.fileLines; ++line)
          if (!isUtf8(r.lines[line - 1]) && line >= firstLabelLine) inCodePage.push_back(line);
    if (!inCodePage.empty()) {
      std::string which = lineNumbers(inCodePage);
      which[0] = (char)toupper((unsigned char)which[0]);
      out << which << (inCodePage.size() == 1 ? " is" : " are") << " shown as read in code page " << r.codePage << " ("
          << codePageName(r.codePage) << "), not as the plugin gets them: see the warning below.\n\n";
    }
    // Columns: the line, its value, where that text belongs when lines have moved (only then),
    // and what the plugin uses the line for. A long value pushes its own row only.
    std::vector<std::string> values, places;
    size_t valueWidth = strlen("Value"), placeWidth = 0;
    for (int line = 1; line <= settingsLineCount; ++line) {
      bool codePage = std::find(inCodePage.begin(), inCodePage.end(), line) != inCodePage.end();
      values.push_back(line <= r.fileLines ? quoted(r.lines[line - 1], codePage ? r.codePage : 0) : "(missing)");
      places.push_back(placeOfLine(r, line));
      valueWidth = std::max(valueWidth, std::min(displayWidth(values.back()), (size_t)40));
      placeWidth = std::max(placeWidth, places.back().size());
    }
    const char placeTitle[] = "Belongs on";
    if (placeWidth) placeWidth = std::max(placeWidth, strlen(placeTitle));
    auto padded = [](const std::string& text, size_t width) {
      size_t shown = displayWidth(text);
      return text + std::string(shown < width ? width - shown : 0, ' ') + "  ";
    };
    out << "Line  " << padded("Value", valueWidth) << (placeWidth ? padded(placeTitle, placeWidth) : "")
        << "Used for\n";
    for (int line = 1; line <= settingsLineCount; ++line) {
      char number[8];
      snprintf(number, sizeof number, "%4d  ", line);
      out << number << padded(values[line - 1], valueWidth) << (placeWidth ? padded(places[line - 1], placeWidth) : "")
          << useOfLine(r, line) << "\n";
    }
    out << "\n";
  }

  if (r.warnings.empty()) {
    out << "No warnings: the plugin reads this file as written.\n";
    return;
  }
  out << count((int)r.warnings.size(), "warning", "warnings") << ":\n";
  for (const IniWarning& w : r.warnings) {
    if (w.line == 0)
      out << "File: ";
    else
      out << "Line " << w.line << ": ";
    out << w.message << ".\n"
        << "  Fix: " << w.fix << ".\n";
  }
}

//-----------------------------------------------------------------------------
// Command line
//-----------------------------------------------------------------------------

int runIniChecker(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  const char* usage =
      "usage: hearthwood-ini [path ...]\n"
      "Checks a Hearthwood.ini the way the plugin reads it: by default the one in the current folder, which is\n"
      "the folder of hearthwood-ini.exe when you double-click it; or each file named (or dropped on it), where a\n"
      "folder stands for the Hearthwood.ini in it.\n"
      "Exit status: 0 no warnings, 1 warnings, 2 a file cannot be read or is no settings file; for several\n"
      "files, the worst.\n";
  std::vector<std::string> paths;
  for (int i = 1; i < argc; ++i) {
    string_view arg = argv[i];
    if (arg == "-h" || arg == "--help" || arg == "/?") {
      out << usage;
      return iniExitClean;
    }
    // An option this tool does not have, unless a file of that name is there.
    std::error_code error;
    if (startsWith(arg, "-") && arg.size() > 1 && !fs::exists(pathOf(argv[i]), error)) {
      err << "hearthwood-ini: unknown option " << shownName(arg) << "\n" << usage;
      return iniExitUnreadable;
    }
    paths.push_back(argv[i]);
  }
  if (paths.empty()) paths.push_back(settingsName);

  int worst = iniExitClean;
  int clean = 0, warned = 0, unread = 0;
  for (size_t i = 0; i < paths.size(); ++i) {
    // A folder given, or dropped, stands for its Hearthwood.ini; the default path is taken as it is.
    std::string path = argc > 1 ? iniSettingsPathFor(paths[i]) : paths[i];
    IniReport report = checkSettingsPath(path.c_str());
    int status = iniExitStatus(report);
    worst = std::max(worst, status);
    ++(status == iniExitClean ? clean : status == iniExitWarnings ? warned : unread);
    std::ostream& to = status == iniExitUnreadable ? err : out;
    if (i > 0) to << "\n" << std::string(72, '-') << "\n\n";
    printIniReport(report, path.c_str(), to);
    to.flush();
  }
  if (paths.size() > 1) {
    out << "\n"
        << std::string(72, '-') << "\n\n"
        << paths.size() << " files checked: " << clean << " without warnings, " << warned << " with warnings, "
        << unread << " not read or no settings file.\n";
  }
  return worst;
}

//-----------------------------------------------------------------------------
// Entry point and the Windows console (the tool's own build only; tests call the functions above)
//-----------------------------------------------------------------------------
#ifdef HEARTHWOOD_INI_MAIN
#include <iostream>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX  // windows.h's min and max macros would stand in for std::min
#endif
#include <windows.h>

// Started from Explorer (a double-click, or a file dropped on the .exe) the checker is the only
// process on a console of its own, which closes as it ends: the player would not see the report.
// Input from a file or a pipe (a script, a test) never waits.
static bool aloneOnOwnConsole() {
  DWORD processes[2];
  DWORD mode;
  return GetConsoleProcessList(processes, 2) == 1 && GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode);
}

static bool isConsole(DWORD handle) {
  HANDLE h = GetStdHandle(handle);
  DWORD mode;
  return h != INVALID_HANDLE_VALUE && h != nullptr && GetConsoleMode(h, &mode);
}

// Writes the report's UTF-8 text. A console gets the bytes as they are and decodes them by its
// output code page, UTF-8 for the run: the C runtime would translate them by its own locale
// first, and break every letter beyond ASCII. A file or a pipe gets them through the runtime,
// with Windows line ends.
static void emit(DWORD handle, FILE* stream, const std::string& text) {
  DWORD written;
  if (isConsole(handle)) {
    HANDLE h = GetStdHandle(handle);
    for (size_t at = 0; at < text.size(); at += written) {
      DWORD chunk = (DWORD)std::min(text.size() - at, (size_t)16384);
      if (!WriteFile(h, text.data() + at, chunk, &written, nullptr) || written == 0) break;
    }
  } else {
    fwrite(text.data(), 1, text.size(), stream);
    fflush(stream);
  }
}

static std::string utf8FromWide(const wchar_t* wide) {
  int bytes = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (bytes <= 1) return std::string();
  std::string utf8((size_t)bytes - 1, '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, &utf8[0], bytes, nullptr, nullptr);
  return utf8;
}

// The wide entry point: the command line in UTF-16, so paths in any script arrive whole, where
// main's arguments would come in the system's code page with "?" for what it lacks.
int wmain(int argc, wchar_t** argv) {
  // The player's own code page comes back at the end, for whatever runs next in the window.
  UINT codePage = GetConsoleOutputCP();
  if (codePage) SetConsoleOutputCP(CP_UTF8);
  std::vector<std::string> args;
  for (int i = 0; i < argc; ++i) args.push_back(utf8FromWide(argv[i]));
  std::vector<const char*> argp;
  for (const std::string& arg : args) argp.push_back(arg.c_str());
  // On one console both streams go out as one, so that several reports keep their order.
  bool oneConsole = isConsole(STD_OUTPUT_HANDLE) && isConsole(STD_ERROR_HANDLE);
  std::ostringstream out, errors;
  int status = runIniChecker(argc, argp.data(), out, oneConsole ? out : errors);
  emit(STD_OUTPUT_HANDLE, stdout, out.str());
  emit(STD_ERROR_HANDLE, stderr, errors.str());
  if (aloneOnOwnConsole()) {
    emit(STD_OUTPUT_HANDLE, stdout, "\nPress Enter to close this window.\n");
    std::string line;
    std::getline(std::cin, line);
  }
  if (codePage) SetConsoleOutputCP(codePage);
  return status;
}

#else

int main(int argc, char** argv) { return runIniChecker(argc, argv, std::cout, std::cerr); }

#endif
#endif

// hearthwood-ini — the settings checker.
//
//   hearthwood-ini [path]     (default: Hearthwood.ini in the current folder)
//
// Index: the plugin's reading · the default file · text · key letters · encoding · fitting the
// lines to the default file · the checks · reading a file · printing · command line · entry
// point and the Windows console.
#include "hearthwood_ini.h"

#include <ctype.h>
#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

#include <algorithm>
#include <sstream>

#include "prompts/prompts.h"

static const char byteOrderMark[] = "\xEF\xBB\xBF";
static const int firstLabelLine = 5;  // lines 2 to 4 are read and never used
static const char defaultPath[] = "Hearthwood.ini";
#ifdef _WIN32
static const char examplePath[] = "<folder>\\Hearthwood.ini";
#else
static const char examplePath[] = "<folder>/Hearthwood.ini";
#endif
static const char saveAsUtf8[] =
    "in Notepad choose File > Save As, set Encoding to \"UTF-8\" and save it under the same name";

//-----------------------------------------------------------------------------
// The plugin's reading
//-----------------------------------------------------------------------------
// The only two calls into the plugin: its settings reader and its key table. Whatever their
// interface becomes, the checker meets it here.

void pluginValues(const std::string& bytes, std::string (&lines)[settingsLineCount]) {
  std::vector<char> copy(bytes.begin(), bytes.end());
  copy.push_back(0);  // the split ends the last line here
  SettingsLine split[settingsLineCount];
  splitSettings(copy.data(), bytes.size(), split);
  for (int i = 0; i < settingsLineCount; ++i) lines[i] = std::string(split[i].text, split[i].length);
}

// The game control the plugin makes of a line-1 value.
static uint32_t keyControl(const std::string& value) { return actionKeyControl(value.data(), value.size()); }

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

// True when a label line serves more than one prompt (line 21: book and newspaper).
static bool labelsSeveral(int line) {
  int prompts = 0;
  for (const PromptDef& def : promptDefs)
    if (def.labelLine == line) ++prompts;
  return prompts > 1;
}

//-----------------------------------------------------------------------------
// Text
//-----------------------------------------------------------------------------

// The file's lines as written, without their line ends; a last line without a line feed counts.
static std::vector<std::string> rawLines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

static bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

static bool allBlank(const std::string& s) {
  for (char c : s)
    if (!isBlank(c)) return false;
  return true;
}

static std::string trimBlanks(const std::string& s) {
  size_t begin = 0, end = s.size();
  while (begin < end && isBlank(s[begin])) ++begin;
  while (end > begin && isBlank(s[end - 1])) --end;
  return s.substr(begin, end - begin);
}

static bool startsWith(const std::string& s, const char* prefix) { return s.compare(0, strlen(prefix), prefix) == 0; }

static std::string withoutByteOrderMark(const std::string& s) {
  return startsWith(s, byteOrderMark) ? s.substr(3) : s;
}

// The length of the well-formed UTF-8 sequence at s[i] (1 to 4), or 0 when the bytes there are
// not UTF-8: a stray continuation byte, a cut sequence, an overlong form, a surrogate, or a
// code point past U+10FFFF.
static int utf8SequenceAt(const std::string& s, size_t i) {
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

static bool isUtf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    int n = utf8SequenceAt(s, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

// A value as the player would read it in quotes: control bytes, a byte order mark and bytes
// that are not UTF-8 are spelled out as escapes, UTF-8 text stands as it is. Nothing raw that
// a console could misread reaches the output.
static std::string quoted(const std::string& value) {
  std::string out = "\"";
  for (size_t i = 0; i < value.size();) {
    unsigned char c = (unsigned char)value[i];
    int n = utf8SequenceAt(value, i);
    char hex[8];
    if (value.compare(i, 3, byteOrderMark) == 0) {
      out += "\\xEF\\xBB\\xBF";
      n = 3;
    } else if (c == '"' || c == '\\') {
      out += '\\';
      out += (char)c;
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c < 0x20 || c == 0x7F || n == 0) {
      snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
      n = 1;
    } else {
      out.append(value, i, n);
    }
    i += n;
  }
  return out + "\"";
}

// Characters, not bytes, so that columns line up with labels in any script.
static size_t displayWidth(const std::string& utf8) {
  size_t width = 0;
  for (char c : utf8)
    if (((unsigned char)c & 0xC0) != 0x80) ++width;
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

static std::string lineNumbers(const std::vector<int>& lines) {
  std::vector<std::string> numbers;
  for (int line : lines) numbers.push_back(std::to_string(line));
  return (lines.size() == 1 ? "line " : "lines ") + listOf(numbers);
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
static bool isKeyLetter(char c) { return c == 'X' || keyControl(std::string(1, c)) != defaultActionKeyControl; }

// The letter whose control the plugin uses for a value, e.g. 'X' for anything unknown.
static char keyLetterOf(const std::string& value) {
  uint32_t control = keyControl(value);
  for (char c = 'A'; c <= 'Z'; ++c)
    if (isKeyLetter(c) && keyControl(std::string(1, c)) == control) return c;
  return 'X';
}

// "F, I, N, T, U, V, X or Z".
static std::string keyLetterList() {
  std::vector<std::string> letters;
  for (char c = 'A'; c <= 'Z'; ++c)
    if (isKeyLetter(c)) letters.push_back(std::string(1, c));
  return listOf(letters, " or ");
}

//-----------------------------------------------------------------------------
// Encoding
//-----------------------------------------------------------------------------

// UTF-16 by its byte order mark, or by NUL bytes in every other place: each character of
// Latin text in UTF-16 has a NUL for its high byte. Only the start of the file is looked at.
static IniEncoding encodingOf(const std::string& bytes, bool& byteOrderMarkSeen) {
  byteOrderMarkSeen = false;
  if (bytes.size() >= 2) {
    unsigned char a = (unsigned char)bytes[0], b = (unsigned char)bytes[1];
    byteOrderMarkSeen = true;
    if (a == 0xFF && b == 0xFE) return iniUtf16Le;
    if (a == 0xFE && b == 0xFF) return iniUtf16Be;
    byteOrderMarkSeen = false;
  }
  size_t pairs = std::min(bytes.size(), (size_t)4096) / 2;
  size_t evenNuls = 0, oddNuls = 0;
  for (size_t i = 0; i < pairs * 2; ++i)
    if (bytes[i] == '\0') ++(i % 2 ? oddNuls : evenNuls);
  if (pairs >= 2 && oddNuls * 4 >= pairs && evenNuls * 8 <= oddNuls) return iniUtf16Le;
  if (pairs >= 2 && evenNuls * 4 >= pairs && oddNuls * 8 <= evenNuls) return iniUtf16Be;
  return iniUtf8;
}

//-----------------------------------------------------------------------------
// Fitting the lines to the default file
//-----------------------------------------------------------------------------
// Players delete a line, insert one (a comment, a header, a blank line, a copy), and every line
// after it moves: the plugin then shows each label on the wrong prompt. The names before "="
// tell where a line came from, though the plugin ignores them. The names found in rising order
// are the anchors; between two anchors the file has either as many lines as the default file
// (they stand in place), more (some were inserted) or fewer (some were deleted).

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
  std::vector<LineKind> kinds;    // per raw line, index 0 for line 1
  std::vector<LineFit> fits;      // per raw line
  std::vector<MissingRun> missing;
};

// A file this long is no settings file gone wrong; its lines past this stay unfitted.
static const int fittedLineLimit = 200;

static LineKind kindOf(const std::string& raw) {
  std::string text = trimBlanks(raw);
  if (text.empty()) return blankLine;
  if (text[0] == ';' || text[0] == '#') return commentLine;
  if (text[0] == '[' && text.back() == ']') return sectionLine;
  return plainLine;
}

static bool sameName(const std::string& a, const char* b) {
  if (a.size() != strlen(b)) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (tolower((unsigned char)a[i]) != tolower((unsigned char)b[i])) return false;
  return true;
}

// The default line (1 to 24) whose name stands before "=" on a raw line, 0 for none. Case and
// blanks do not count: the plugin ignores names, so players may retype them as they like.
static int defaultLineNamed(const std::string& raw) {
  size_t eq = raw.find('=');
  if (eq == std::string::npos) return 0;
  std::string name = trimBlanks(raw.substr(0, eq));
  for (int line = 1; line <= settingsLineCount; ++line)
    if (sameName(name, defaultLine(line).name)) return line;
  return 0;
}

// Lines raw[p] to raw[i-2] (file lines p+1 to i-1) stand between two anchors where the default
// file has lines dp+1 to d-1. atEnd: the second anchor is the end of the file, which says less
// about where lines went than a named line does.
static void fitGap(Fitting& f, const std::vector<int>& named, int lastText, int p, int dp, int i, int d, bool atEnd) {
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
  mark([&](int line) { return line < (int)named.size() && named[line] != 0; });
  if (!atEnd) mark([](int) { return true; });
  int next = dp + 1;
  for (int k = 0; k < inFile; ++k) {
    if (inserted[k])
      f.fits[p + k] = LineFit{0, true};
    else
      f.fits[p + k] = LineFit{next < d ? next++ : 0, false};
  }
}

static Fitting fitToDefault(const std::vector<std::string>& raw) {
  Fitting f;
  int lines = (int)raw.size();
  int n = std::min(lines, fittedLineLimit);
  int lastText = 0;
  for (int i = 1; i <= lines; ++i) {
    std::string text = i == 1 ? withoutByteOrderMark(raw[0]) : raw[i - 1];
    f.kinds.push_back(kindOf(text));
    f.fits.push_back(LineFit{0, false});
    if (f.kinds.back() != blankLine) lastText = i;
  }
  std::vector<int> named(n + 1, 0);  // 1-based; 0 is the start of both files
  for (int i = 1; i <= n; ++i) named[i] = defaultLineNamed(i == 1 ? withoutByteOrderMark(raw[0]) : raw[i - 1]);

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

  for (size_t a = 0; a < anchors.size(); ++a) {
    int p = anchors[a];
    if (p > 0) f.fits[p - 1] = LineFit{named[p], false};
    bool atEnd = a + 1 == anchors.size();
    int i = atEnd ? lines + 1 : anchors[a + 1];
    int d = atEnd ? settingsLineCount + 1 : named[i];
    fitGap(f, named, lastText, p, named[p], i, d, atEnd);
  }
  return f;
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
  std::string what = line == 1 ? "the action key letter"
                     : line < firstLabelLine ? "not used"
                                             : std::string("the label of ") + def.prompt;
  return std::string(def.name) + "= (line " + std::to_string(line) + " of the default file, " + what + ")";
}

static const char labelsMoveDown[] = " down and gives its label to a later prompt";
static const char labelsMoveUp[] = " up and gives its label to an earlier prompt";

// What the plugin makes of line `line` when it holds text meant for something else.
static std::string readAs(const IniReport& r, int line) {
  if (line == 1)
    return keyControl(r.lines[0]) == defaultActionKeyControl && r.lines[0] != "X"
               ? "the plugin reads it as the action key, which falls back to X"
               : std::string("the plugin reads it as the action key ") + keyLetterOf(r.lines[0]);
  if (line < firstLabelLine) return "the plugin reads it as an unused line";
  if (line > settingsLineCount) return "the plugin does not read it";
  return std::string("the plugin shows it as the label of ") + defaultLine(line).prompt;
}

// Line 1: a value that is not a key letter falls back to X without a word. Names each
// reason, and the letter the player most likely meant where there is one.
static void checkKey(IniReport& r, const std::string& firstRawLine) {
  const std::string& value = r.lines[0];
  if (keyControl(value) != defaultActionKeyControl || value == "X") return;

  // The name before "=" for the fix, when it is a plain word; otherwise, and for a bare value,
  // the default file's name.
  std::string name = defaultLine(1).name;
  size_t eq = firstRawLine.find('=');
  if (eq != std::string::npos) {
    std::string written = trimBlanks(withoutByteOrderMark(firstRawLine.substr(0, eq)));
    bool plain = !written.empty() && written.size() <= 40;
    for (char c : written) plain = plain && c > ' ' && c < 0x7F && c != '"' && c != '\\';
    if (plain) name = written;
  }

  std::string rest = value;
  bool byteOrderMarkFirst = startsWith(rest, byteOrderMark);
  if (byteOrderMarkFirst) rest.erase(0, 3);
  bool blanks = trimBlanks(rest) != rest;
  rest = trimBlanks(rest);
  char meant = 0;  // the letter the player most likely meant, 0 when there is none
  if (rest.size() == 1 && isKeyLetter((char)toupper((unsigned char)rest[0])))
    meant = (char)toupper((unsigned char)rest[0]);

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
  if (rest.empty()) {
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
  if (displayWidth(rest) >= 2)
    warn(r, iniKeyTooLong, 1,
         "the key " + quoted(rest) + " has " + std::to_string(displayWidth(rest)) +
             " characters, and a key is one letter" + fallsBack,
         letterFix);
  else if (isKeyLetter(rest[0]))
    return;  // the byte order mark or the blanks were all that was wrong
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

// Label lines that give their prompts no text.
static void checkEmptyLabels(IniReport& r, const Fitting& f) {
  for (int line = firstLabelLine; line <= settingsLineCount && line <= r.fileLines; ++line) {
    const std::string& value = r.lines[line - 1];
    if (!holdsLabel(f, line) || !allBlank(value)) continue;
    int meant = f.fits[line - 1].defaultLine;
    warn(r, iniEmptyLabel, line,
         std::string("the label of ") + defaultLine(meant).prompt + (value.empty() ? " is empty" : " holds only blanks") +
             ", so it " + (labelsSeveral(meant) ? "they show" : "shows") + " no text",
         "write the label after the \"=\" on line " + std::to_string(line) + ", e.g. " + defaultLine(meant).name + "=" +
             defaultLine(meant).value);
  }
}

// Label lines with bytes that are not UTF-8: a file saved in a legacy 8-bit code page. One
// warning for the file, naming each line.
static void checkUtf8(IniReport& r, const Fitting& f) {
  std::vector<int> lines;
  for (int line = firstLabelLine; line <= settingsLineCount && line <= r.fileLines; ++line)
    if (holdsLabel(f, line) && !isUtf8(r.lines[line - 1])) lines.push_back(line);
  if (lines.empty()) return;
  std::string which = lineNumbers(lines);
  warn(r, iniNotUtf8, lines[0],
       which + (lines.size() == 1 ? " holds" : " hold") +
           " bytes that are not UTF-8 text (shown above as \\x escapes): the file was saved in an older "
           "8-bit encoding, such as the one Notepad calls \"ANSI\", and the game would show " +
           (lines.size() == 1 ? "that label" : "those labels") + " with broken letters",
       std::string("save the file as UTF-8: ") + saveAsUtf8 + "; then check that the labels read right");
}

// Control characters inside a label: tabs, a carriage return without its line feed, NUL and the
// like are not text a prompt can show.
static void checkControlCharacters(IniReport& r, const Fitting& f, bool endsWithLineFeed) {
  for (int line = firstLabelLine; line <= settingsLineCount && line <= r.fileLines; ++line) {
    const std::string& value = r.lines[line - 1];
    if (!holdsLabel(f, line) || allBlank(value)) continue;
    size_t at = 0;
    while (at < value.size() && (unsigned char)value[at] >= 0x20 && value[at] != 0x7F) ++at;
    if (at == value.size()) continue;
    unsigned char c = (unsigned char)value[at];
    std::string label = std::string("the label of ") + defaultLine(f.fits[line - 1].defaultLine).prompt;
    if (c == '\r' && at + 1 == value.size() && line == r.fileLines && !endsWithLineFeed) {
      warn(r, iniControlCharacter, line,
           label + " ends in a carriage return (\\r) with no line feed after it, as the file's last line: the "
                   "plugin keeps it as part of the label",
           "press Enter at the end of line " + std::to_string(line) + " and save, so that the line ends properly");
    } else if (c == '\r') {
      warn(r, iniControlCharacter, line,
           label + " holds a carriage return (\\r) in the middle of the line, which some editors show as a line "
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
static void checkCommentsAndHeaders(IniReport& r, const Fitting& f, const std::vector<std::string>& raw) {
  for (int line = 1; line <= settingsLineCount && line <= (int)raw.size(); ++line) {
    LineKind kind = f.kinds[line - 1];
    if (kind != commentLine && kind != sectionLine) continue;
    const LineFit& fit = f.fits[line - 1];
    // One standing in for an unused line does no harm.
    if (!fit.inserted && fit.defaultLine > 1 && fit.defaultLine < firstLabelLine) continue;
    std::string text = quoted(trimBlanks(line == 1 ? withoutByteOrderMark(raw[0]) : raw[line - 1]));
    std::string what = kind == commentLine
                           ? text + " is a comment, but Hearthwood.ini has no comments and counts lines by position"
                           : text + " is a section header, but Hearthwood.ini has no sections and counts lines by "
                                    "position";
    IniProblem problem = kind == commentLine ? iniCommentLine : iniSectionHeader;
    if (fit.inserted) {
      warn(r, problem, line,
           what + ": " + readAs(r, line) + ", and every line below it is one line" + labelsMoveDown,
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
static int checkShiftedLines(IniReport& r, const Fitting& f, const std::vector<std::string>& raw) {
  int net = 0;
  int lines = std::min((int)raw.size(), settingsLineCount);
  auto textOf = [&](int line) { return line == 1 ? withoutByteOrderMark(raw[0]) : raw[line - 1]; };

  // A missing line that stands further on (two lines swapped, one moved) is one fault: it
  // moved. Its copy there is not reported again as inserted.
  std::vector<int> standsOn(settingsLineCount + 1, 0);  // by default line: the file line it moved to
  std::vector<bool> moved(raw.size() + 1, false);
  for (int line = (int)std::min(raw.size(), (size_t)fittedLineLimit); line >= 1; --line)
    if (f.fits[line - 1].inserted && f.kinds[line - 1] == plainLine) standsOn[defaultLineNamed(textOf(line))] = line;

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
           "move line " + std::to_string(copy) + " (" + quoted(textOf(copy)) + ") " + (copy > at ? "up" : "down") +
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

  // Inserted lines, one warning per run; comments and headers have warnings of their own.
  auto insertedLine = [&](int line) {
    LineKind kind = f.kinds[line - 1];
    return f.fits[line - 1].inserted && !moved[line] && kind != commentLine && kind != sectionLine;
  };
  for (int line = 1; line <= lines; ++line)
    if (f.fits[line - 1].inserted) --net;
  for (int first = 1; first <= lines; ++first) {
    if (!insertedLine(first)) continue;
    int end = first;
    while (end + 1 <= lines && insertedLine(end + 1)) ++end;
    int n = end - first + 1;
    std::vector<std::string> shown;
    for (int line = first; line <= end; ++line) {
      const std::string text = textOf(line);
      int named = defaultLineNamed(text);
      shown.push_back(allBlank(text) ? std::string("empty")
                      : named ? quoted(text) + ", a second " + defaultLine(named).name + "= line"
                              : quoted(text));
    }
    std::string message =
        (n == 1 ? "this line (" + shown[0] + ") is"
                : "lines " + std::to_string(first) + " to " + std::to_string(end) + " (" + listOf(shown, ", ") +
                      ") are") +
        " not in the default file, and lines count by position: " +
        (first == 1 ? readAs(r, 1) + ", and " : std::string()) + "every line below is " + linesMoved(n) +
        labelsMoveDown;
    std::string fix = n == 1 ? "delete line " + std::to_string(first)
                             : "delete lines " + std::to_string(first) + " to " + std::to_string(end);
    warn(r, iniLineInserted, first, message, fix);
    first = end;
  }
  return net;
}

// The prompts labelled by default lines `first` to 24, with their verb: "the prompt to put a prop
// away and the prompt to rake show"; a long run is given by its count and its ends.
static std::string promptsFromLine(int first) {
  std::vector<std::string> prompts;
  int total = 0;
  for (int line = std::max(first, firstLabelLine); line <= settingsLineCount; ++line) {
    prompts.push_back(defaultLine(line).prompt);
    for (const PromptDef& def : promptDefs) total += def.labelLine == line;
  }
  if (total == promptCount) return "all " + std::to_string(promptCount) + " prompts show";
  if (prompts.size() > 3)
    return std::to_string(total) + " prompts, from " + prompts.front() + " to " + prompts.back() + ", show";
  return listOf(prompts) + " " + (total == 1 ? "shows" : "show");
}

static void checkLineCount(IniReport& r, const std::vector<std::string>& raw, const Fitting& f, int netFix) {
  int lastText = 0;
  for (int i = 1; i <= (int)raw.size(); ++i)
    if (f.kinds[i - 1] != blankLine) lastText = i;
  if (r.fileLines < settingsLineCount && r.fileLines + netFix < settingsLineCount) {
    int first = r.fileLines + 1;
    std::string message =
        r.fileLines == 0
            ? "the file is empty"
            : "the file has " + count(r.fileLines, "line", "lines") + ", not " + std::to_string(settingsLineCount) +
                  "; " +
                  (first == settingsLineCount
                       ? "line " + std::to_string(first) + " is"
                       : "lines " + std::to_string(first) + " to " + std::to_string(settingsLineCount) + " are") +
                  " missing";
    message += ", so " + promptsFromLine(first) + " no text";
    if (first == 1) message += " and the action key is X";
    warn(r, iniTooFewLines, first, message,
         "add the missing lines (or start again from the Hearthwood.ini of the release zip)");
  }
  if (lastText + netFix <= settingsLineCount) return;
  for (size_t i = settingsLineCount; i < raw.size(); ++i) {
    if (allBlank(raw[i])) continue;
    int line = (int)i + 1;
    warn(r, iniTextPastLine24, line,
         "the file has " + std::to_string(raw.size()) + " lines and the plugin reads only " +
             std::to_string(settingsLineCount) + ": line " + std::to_string(line) + " " + quoted(raw[i]) +
             " and all after it are ignored",
         "delete the lines after line " + std::to_string(settingsLineCount) +
             "; if a line was added above them (a comment, a blank line), remove that instead: lines count by "
             "position, so every label below it has moved down");
    break;  // one warning for the whole tail
  }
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
static bool carriageReturnLineEnds(const std::string& bytes) {
  size_t alone = 0, feeds = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n') ++feeds;
    if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')) ++alone;
  }
  return alone >= 2 && alone > feeds;
}

static void checkCarriageReturnEnds(IniReport& r) {
  warn(r, iniCarriageReturnEnds, 0,
       std::string("the lines end in a carriage return alone (the line end of old Mac OS), not in a line feed: "
                   "the plugin ends lines at line feeds only, so it reads ") +
           (r.fileLines <= 1 ? "the whole file as line 1, shows every prompt without text and uses the action key X"
                             : "several lines as one, and every label after them lands on the wrong prompt"),
       "start again from the Hearthwood.ini of the release zip and write your changes into it, or save the file "
       "with Windows line ends (CR LF) in an editor that can convert them");
}

IniReport checkSettingsBytes(const std::string& bytes) {
  IniReport r;
  r.readable = true;
  pluginValues(bytes, r.lines);
  std::vector<std::string> raw = rawLines(bytes);
  r.fileLines = (int)raw.size();
  r.encoding = encodingOf(bytes, r.utf16ByteOrderMark);
  for (int line = 1; line <= settingsLineCount; ++line) r.meantFor[line - 1] = line;
  if (r.encoding != iniUtf8) {
    checkUtf16(r);  // nothing else in the file means what it says to the plugin
    return r;
  }
  if (carriageReturnLineEnds(bytes)) {
    checkCarriageReturnEnds(r);
    return r;
  }

  Fitting f = fitToDefault(raw);
  for (int line = 1; line <= settingsLineCount && line <= r.fileLines; ++line) {
    // An inserted line named after a default line is a copy of it, or that line moved.
    const LineFit& fit = f.fits[line - 1];
    int named = defaultLineNamed(line == 1 ? withoutByteOrderMark(raw[0]) : raw[line - 1]);
    r.meantFor[line - 1] = fit.inserted ? (f.kinds[line - 1] == plainLine ? named : 0)
                                        : fit.defaultLine ? fit.defaultLine : line;
  }
  bool keyInPlace = r.fileLines >= 1 && !f.fits[0].inserted && f.fits[0].defaultLine == 1 &&
                    f.kinds[0] != commentLine && f.kinds[0] != sectionLine;
  if (keyInPlace) checkKey(r, raw[0]);
  checkCommentsAndHeaders(r, f, raw);
  int netFix = checkShiftedLines(r, f, raw);
  checkEmptyLabels(r, f);
  checkUtf8(r, f);
  checkControlCharacters(r, f, !bytes.empty() && bytes.back() == '\n');
  checkLineCount(r, raw, f, netFix);
  std::stable_sort(r.warnings.begin(), r.warnings.end(),
                   [](const IniWarning& a, const IniWarning& b) { return a.line < b.line; });
  return r;
}

//-----------------------------------------------------------------------------
// Reading a file
//-----------------------------------------------------------------------------

// The whole file as bytes; false with the reason when it cannot be read.
static bool readBytes(const char* path, std::string& bytes, std::string& error) {
  struct stat st;
  if (stat(path, &st) != 0) {
    error = strerror(errno);
    return false;
  }
  if (S_ISDIR(st.st_mode)) {
    error = "it is a folder, not a file";
    return false;
  }
  FILE* f = fopen(path, "rb");
  if (!f) {
    error = strerror(errno);
    return false;
  }
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
  bool failed = ferror(f) != 0;
  if (failed) error = strerror(errno);
  fclose(f);
  return !failed;
}

IniReport checkSettingsPath(const char* path) {
  std::string bytes, error;
  if (!readBytes(path, bytes, error)) {
    IniReport r;
    r.readable = false;
    r.readError = error;
    r.fileLines = 0;
    r.encoding = iniUtf8;
    r.utf16ByteOrderMark = false;
    for (int line = 1; line <= settingsLineCount; ++line) r.meantFor[line - 1] = line;
    return r;
  }
  return checkSettingsBytes(bytes);
}

int iniExitStatus(const IniReport& report) {
  if (!report.readable) return iniExitUnreadable;
  return report.warnings.empty() ? iniExitClean : iniExitWarnings;
}

//-----------------------------------------------------------------------------
// Printing
//-----------------------------------------------------------------------------

// What line (1-based) is for, as the plugin reads it.
static std::string useOfLine(const IniReport& r, int line) {
  if (line == 1) {
    std::string use = std::string("action key: ") + keyLetterOf(r.lines[0]);
    if (keyControl(r.lines[0]) == defaultActionKeyControl && r.lines[0] != "X")
      use += ", as the value is no key letter";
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

void printIniReport(const IniReport& r, const char* path, std::ostream& out) {
  if (!r.readable) {
    out << "hearthwood-ini: cannot read " << path << ": " << r.readError << "\n"
        << "The plugin would run with empty prompt labels and the action key X.\n"
        << "Fix: put Hearthwood.ini in the game folder, next to the game's .exe, or name the file to check:\n"
        << "  hearthwood-ini " << examplePath << "\n";
    return;
  }

  bool wholeFile = false;  // a fault of the whole file makes the lines as read meaningless
  for (const IniWarning& w : r.warnings) wholeFile = wholeFile || w.line == 0;
  if (wholeFile) {
    out << path << ": the plugin cannot read this file as settings\n\n";
  } else {
    out << path << ": " << count(r.fileLines, "line", "lines") << ", read as the plugin reads it\n\n";
    // Columns: the line, its value, where that text belongs when lines have moved (only then),
    // and what the plugin uses the line for. A long value pushes its own row only.
    std::vector<std::string> values, places;
    size_t valueWidth = strlen("Value"), placeWidth = 0;
    for (int line = 1; line <= settingsLineCount; ++line) {
      values.push_back(line <= r.fileLines ? quoted(r.lines[line - 1]) : "(missing)");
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
      out << number << padded(values[line - 1], valueWidth)
          << (placeWidth ? padded(places[line - 1], placeWidth) : "") << useOfLine(r, line) << "\n";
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
      "usage: hearthwood-ini [path]\n"
      "Checks a Hearthwood.ini (default: the one in the current folder) the way the plugin reads it.\n"
      "Exit status: 0 no warnings, 1 warnings, 2 the file cannot be read.\n";
  if (argc > 2) {
    err << usage;
    return iniExitUnreadable;
  }
  if (argc == 2 && (strcmp(argv[1], "-h") == 0 || strcmp(argv[1], "--help") == 0 || strcmp(argv[1], "/?") == 0)) {
    out << usage;
    return iniExitClean;
  }
  const char* path = argc == 2 ? argv[1] : defaultPath;
  IniReport report = checkSettingsPath(path);
  printIniReport(report, path, report.readable ? out : err);
  return iniExitStatus(report);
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

// Writes the report's UTF-8 text. A console gets the bytes as they are and decodes them by its
// output code page, UTF-8 for the run: the C runtime would translate them by its own locale
// first, and break every letter beyond ASCII. A file or a pipe gets them through the runtime,
// with Windows line ends.
static void emit(DWORD handle, FILE* stream, const std::string& text) {
  HANDLE h = GetStdHandle(handle);
  DWORD mode, written;
  if (h != INVALID_HANDLE_VALUE && h != nullptr && GetConsoleMode(h, &mode)) {
    for (size_t at = 0; at < text.size(); at += written) {
      DWORD chunk = (DWORD)std::min(text.size() - at, (size_t)16384);
      if (!WriteFile(h, text.data() + at, chunk, &written, nullptr) || written == 0) break;
    }
  } else {
    fwrite(text.data(), 1, text.size(), stream);
    fflush(stream);
  }
}

int main(int argc, char** argv) {
  // The player's own code page comes back at the end, for whatever runs next in the window.
  UINT codePage = GetConsoleOutputCP();
  if (codePage) SetConsoleOutputCP(CP_UTF8);
  std::ostringstream out, err;
  int status = runIniChecker(argc, argv, out, err);
  emit(STD_OUTPUT_HANDLE, stdout, out.str());
  emit(STD_ERROR_HANDLE, stderr, err.str());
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

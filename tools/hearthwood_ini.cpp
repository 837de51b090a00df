// hearthwood-ini — the settings checker.
//
//   hearthwood-ini [path]     (default: Hearthwood.ini in the current folder)
//
// Index: key letters · raw lines · the checks · reading a file · printing · command line ·
// entry point.
#include "hearthwood_ini.h"

#include <ctype.h>
#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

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

//-----------------------------------------------------------------------------
// Key letters, asked of the plugin's own table
//-----------------------------------------------------------------------------

// True when the plugin takes the one-letter string c as a key; "X" is the fallback's own letter.
// The plugin's own reader and key table, on the checker's strings.
void pluginValues(const std::string& bytes, std::string (&lines)[settingsLineCount]) {
  std::vector<char> copy(bytes.begin(), bytes.end());
  copy.push_back(0);  // the split ends the last line here
  SettingsLine split[settingsLineCount];
  splitSettings(copy.data(), bytes.size(), split);
  for (int i = 0; i < settingsLineCount; ++i) lines[i] = std::string(split[i].text, split[i].length);
}
static uint32_t keyControl(const std::string& value) { return actionKeyControl(value.data(), value.size()); }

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
  std::string letters;
  for (char c = 'A'; c <= 'Z'; ++c)
    if (isKeyLetter(c)) letters += c;
  std::string list;
  for (size_t i = 0; i < letters.size(); ++i) {
    if (i > 0) list += i + 1 == letters.size() ? " or " : ", ";
    list += letters[i];
  }
  return list;
}

//-----------------------------------------------------------------------------
// Raw lines: what the reader does not keep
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

// A value as the player would read it in quotes: control bytes and a byte order mark are
// spelled out, other bytes (UTF-8 text included) stand as they are.
static std::string quoted(const std::string& value) {
  std::string out = "\"";
  for (size_t i = 0; i < value.size(); ++i) {
    unsigned char c = (unsigned char)value[i];
    if (value.compare(i, 3, byteOrderMark) == 0) {
      out += "\\xEF\\xBB\\xBF";
      i += 2;
    } else if (c == '"' || c == '\\') {
      out += '\\';
      out += (char)c;
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c < 0x20 || c == 0x7F) {
      char hex[8];
      snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out += (char)c;
    }
  }
  return out + "\"";
}

// The prompt slots a label line names, e.g. "readBookPrompt, readNewspaperPrompt".
static std::string promptsOfLine(int line) {
  std::string names;
  for (const PromptDef& def : promptDefs) {
    if (def.labelLine != line) continue;
    if (!names.empty()) names += ", ";
    names += def.name;
  }
  return names;
}

// The prompts labelled by lines first to 24, with their verb: "putAwayPrompt and rakePrompt
// have"; a long run is given by its ends.
static std::string promptsFromLine(int first) {
  std::vector<std::string> names;
  for (const PromptDef& def : promptDefs)
    if (def.labelLine >= first) names.push_back(def.name);
  if ((int)names.size() == promptCount) return "all " + std::to_string(promptCount) + " prompts have";
  if (names.size() > 3)
    return std::to_string(names.size()) + " prompts, " + names.front() + " to " + names.back() + ", have";
  std::string list;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) list += i + 1 == names.size() ? " and " : ", ";
    list += names[i];
  }
  return list + (names.size() == 1 ? " has" : " have");
}

//-----------------------------------------------------------------------------
// The checks
//-----------------------------------------------------------------------------

static void warn(IniReport& r, IniProblem problem, int line, const std::string& message, const std::string& fix) {
  r.warnings.push_back(IniWarning{problem, line, message, fix});
}

// Line 1: a value that is not a key letter falls back to X without a word. Names each
// reason, and the letter the player most likely meant where there is one.
static void checkKey(IniReport& r, const std::string& firstRawLine) {
  const std::string& value = r.lines[0];
  if (keyControl(value) != defaultActionKeyControl || value == "X") return;

  // The name before "=" for the fix; a bare value gets the default file's name.
  std::string name = "ActionKey";
  size_t eq = firstRawLine.find('=');
  if (eq != std::string::npos) {
    std::string written = firstRawLine.substr(0, eq);
    if (startsWith(written, byteOrderMark)) written.erase(0, 3);
    written = trimBlanks(written);
    if (!written.empty()) name = written;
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
  if (rest.size() >= 2)
    warn(r, iniKeyTooLong, 1,
         "the key " + quoted(rest) + " has " + std::to_string(rest.size()) + " characters, and a key is one letter" +
             fallsBack,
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

// Lines 5 to 24 that the file has but that give their prompts no text.
static void checkLabels(IniReport& r) {
  for (int line = firstLabelLine; line <= settingsLineCount && line <= r.fileLines; ++line) {
    const std::string& value = r.lines[line - 1];
    if (!allBlank(value)) continue;
    warn(r, iniEmptyLabel, line,
         "the label of " + promptsOfLine(line) + (value.empty() ? " is empty" : " holds only blanks") +
             ", so the prompt shows no text",
         "write the label after the \"=\" on line " + std::to_string(line));
  }
}

static void checkLineCount(IniReport& r, const std::vector<std::string>& raw) {
  if (r.fileLines < settingsLineCount) {
    int first = r.fileLines + 1;
    std::string message =
        r.fileLines == 0
            ? "the file is empty"
            : "the file has " + std::to_string(r.fileLines) + " line" + (r.fileLines == 1 ? "" : "s") + ", not " +
                  std::to_string(settingsLineCount) + "; " +
                  (first == settingsLineCount
                       ? "line " + std::to_string(first) + " is"
                       : "lines " + std::to_string(first) + " to " + std::to_string(settingsLineCount) + " are") +
                  " missing";
    message += ", so " + promptsFromLine(first) + " no label";
    if (first == 1) message += " and the action key is X";
    warn(r, iniTooFewLines, first, message,
         "add the missing lines (or start again from the Hearthwood.ini of the release zip)");
  }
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

IniReport checkSettingsBytes(const std::string& bytes) {
  IniReport r;
  r.readable = true;
  pluginValues(bytes, r.lines);
  std::vector<std::string> raw = rawLines(bytes);
  r.fileLines = (int)raw.size();
  if (r.fileLines >= 1) checkKey(r, raw[0]);
  checkLabels(r);
  checkLineCount(r, raw);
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

// What line (1-based) is for.
static std::string useOfLine(const IniReport& r, int line) {
  if (line == 1) {
    char control[16];
    snprintf(control, sizeof control, "0x%08X", (unsigned)keyControl(r.lines[0]));
    return std::string("action key ") + keyLetterOf(r.lines[0]) + " (control " + control + ")";
  }
  if (line < firstLabelLine) return "not used";
  return promptsOfLine(line);
}

void printIniReport(const IniReport& r, const char* path, std::ostream& out) {
  if (!r.readable) {
    out << "hearthwood-ini: cannot read " << path << ": " << r.readError << "\n"
        << "The plugin would run with empty prompt labels and the action key X.\n"
        << "Fix: put Hearthwood.ini in the game folder, next to the game's .exe, or name the file to check:\n"
        << "  hearthwood-ini " << examplePath << "\n";
    return;
  }

  out << path << ": " << r.fileLines << " line" << (r.fileLines == 1 ? "" : "s") << ", read as the plugin reads it\n\n";
  size_t useWidth = strlen("Used for");
  std::string uses[settingsLineCount];
  for (int line = 1; line <= settingsLineCount; ++line) {
    uses[line - 1] = useOfLine(r, line);
    if (uses[line - 1].size() > useWidth) useWidth = uses[line - 1].size();
  }
  out << "Line  " << std::string("Used for").append(useWidth - strlen("Used for"), ' ') << "  Value\n";
  for (int line = 1; line <= settingsLineCount; ++line) {
    char number[8];
    snprintf(number, sizeof number, "%4d", line);
    const std::string& use = uses[line - 1];
    out << number << "  " << use << std::string(useWidth - use.size(), ' ') << "  "
        << (line <= r.fileLines ? quoted(r.lines[line - 1]) : std::string("(missing)")) << "\n";
  }

  out << "\n";
  if (r.warnings.empty()) {
    out << "No warnings: the plugin reads this file as written.\n";
    return;
  }
  out << r.warnings.size() << " warning" << (r.warnings.size() == 1 ? "" : "s") << ":\n";
  for (const IniWarning& w : r.warnings)
    out << "Line " << w.line << ": " << w.message << ".\n"
        << "  Fix: " << w.fix << ".\n";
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
// Entry point (the tool's own build only; tests call the functions above)
//-----------------------------------------------------------------------------
#ifdef HEARTHWOOD_INI_MAIN
#include <iostream>

int main(int argc, char** argv) { return runIniChecker(argc, argv, std::cout, std::cerr); }

#endif

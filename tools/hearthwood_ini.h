// hearthwood-ini — checks a Hearthwood.ini the way the plugin will read it.
//
// The values come from the plugin's own settings reader; the checker looks at the raw bytes
// for what that reader passes over without a word: the file's encoding, lines deleted or
// inserted (measured against the names of the default file), comments and section headers,
// how many lines the file has, and line 1 as it was written. It is a tool for players, not
// part of the plugin: it never calls the game.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "settings/settings.h"

// The mistakes the plugin accepts without a word, one kind each.
enum IniProblem {
  iniKeyByteOrderMark,  // a byte order mark stands before a bare key letter
  iniKeyBlanks,         // spaces or tabs around the key letter, as around "=" they stay in the value
  iniKeyLowerCase,      // a lower-case key letter
  iniKeyTooLong,        // a key of two or more characters
  iniKeyNotALetter,     // one character that is not a key letter
  iniKeyEmpty,          // no key at all after "="
  iniEmptyLabel,        // a label line with no text, or only blanks
  iniTooFewLines,       // the file ends before line 24
  iniTextPastLine24,    // text on line 25 or later, which the plugin never reads
  iniUtf16,             // the file is saved as UTF-16; the plugin reads UTF-8 bytes
  iniCarriageReturnEnds,  // lines end in a carriage return alone, so the plugin reads them as one
  iniNotUtf8,           // label lines with bytes that are not UTF-8 (a legacy code page)
  iniControlCharacter,  // a tab, a stray carriage return or another control character in a label
  iniCommentLine,       // a line starting with ";" or "#": the file has no comments
  iniSectionHeader,     // a "[section]" line: the file has no sections
  iniLineMissing,       // a line of the default file is missing: the lines after it are one up
  iniLineInserted,      // a line the default file does not have: the lines after it are one down
};

// One warning: where, what the plugin makes of it, and what to write instead.
struct IniWarning {
  IniProblem problem;
  int line;             // 1-based line the warning is about; 0 for the whole file
  std::string message;  // what is wrong and what the plugin does with it
  std::string fix;      // how to put it right
};

// Exit statuses of hearthwood-ini.
enum IniExit {
  iniExitClean = 0,       // the plugin reads the file as the player meant it
  iniExitWarnings = 1,    // at least one warning
  iniExitUnreadable = 2,  // missing, a folder, or unreadable; or the command line was wrong
};

// How the file's text is stored.
enum IniEncoding {
  iniUtf8,       // UTF-8 or plain ASCII, what the plugin reads (bytes that are not UTF-8 give iniNotUtf8)
  iniUtf16Le,    // UTF-16, low byte first ("Unicode" in older Notepad)
  iniUtf16Be,    // UTF-16, high byte first ("Unicode big endian")
};

// What the checker found in one file.
struct IniReport {
  bool readable;                         // false: the file could not be read at all
  std::string readError;                 // why not, when !readable
  std::string lines[settingsLineCount];  // the values of lines 1 to 24 as the plugin reads them
  int fileLines;                         // lines in the file; a last line without a line feed counts
  IniEncoding encoding;                  // UTF-16 is reported alone: its lines mean nothing to the plugin
  bool utf16ByteOrderMark;               // a UTF-16 file starts with its byte order mark
  int meantFor[settingsLineCount];       // per line, the default file's line its text was written
                                         // for: itself, another when lines moved, 0 when inserted
  std::vector<IniWarning> warnings;      // in line order, whole-file warnings first
};

// One line of the default Hearthwood.ini (dist/Hearthwood.ini) and what it is for.
struct IniDefaultLine {
  const char* name;    // before "=" in the shipped file
  const char* value;   // after "=": the key letter, or the English label
  const char* use;     // what the line is for, in the words of the README's settings table
  const char* prompt;  // the prompt(s) it labels, for sentences; nullptr for lines 1 to 4
};

extern const IniDefaultLine iniDefaultLines[settingsLineCount];

// The 24 values of a file's bytes as the plugin's settings reader gives them.
void pluginValues(const std::string& bytes, std::string (&lines)[settingsLineCount]);

// Checks the bytes of a settings file.
IniReport checkSettingsBytes(const std::string& bytes);

// Reads and checks a settings file; an unreadable one gives readable == false.
IniReport checkSettingsPath(const char* path);

// Prints the 24 lines with what each is for, then the warnings with their fixes.
void printIniReport(const IniReport& report, const char* path, std::ostream& out);

// iniExitClean, iniExitWarnings or iniExitUnreadable for a report.
int iniExitStatus(const IniReport& report);

// The whole command: arguments as main gets them; returns the exit status.
int runIniChecker(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

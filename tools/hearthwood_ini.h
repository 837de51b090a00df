// hearthwood-ini — checks a Hearthwood.ini the way the plugin will read it.
//
// The values come from the plugin's own settings reader; the checker looks at the raw bytes
// for what that reader passes over without a word: the file's encoding, lines deleted,
// inserted or moved (measured against the names of the default file), comments and section
// headers, habits from other mods' settings files, how many lines the file has, and line 1 as
// it was written. Around the file it looks at the folder: near misses of the name when the file
// is not there, and whether the file lies where the game reads it. It is a tool for players,
// not part of the plugin: it never calls the game.
//
// Paths are UTF-8 throughout; on Windows they are turned into UTF-16 at each call to the file
// system, so names in any script work.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings.h"

// The mistakes the plugin accepts without a word, one kind each.
enum IniProblem {
  // Line 1, the action key
  iniKeyByteOrderMark,  // a byte order mark stands before a bare key letter
  iniKeyBlanks,         // spaces or tabs around the key letter, as around "=" they stay in the value
  iniKeyQuotes,         // the key in quotes, which stay in the value
  iniKeyComment,        // a comment after the key letter ("T ; changed"), read as part of the key
  iniKeyCode,           // a key code ("0x54", "VK_T") where the letter itself is meant
  iniKeyLookAlike,      // a letter of another script that looks like a Latin one (Cyrillic Т, full-width Ｘ)
  iniKeyLowerCase,      // a lower-case key letter
  iniKeyTooLong,        // a key of two or more characters
  iniKeyNotALetter,     // one character that is not a key letter
  iniKeyName,           // a key the plugin cannot take, by its name: F1, Shift, Space
  iniKeyEmpty,          // no key at all after "="
  // Labels, lines 5 to 24
  iniEmptyLabel,        // label lines with no text, or only blanks (one warning for all of them)
  iniLabelQuotes,       // quotes around a label, which the game shows
  iniLabelComment,      // a comment after a label ("Drink ; was Drink water"), shown as part of it
  iniLabelBlanks,       // a label that starts or ends with a space
  iniLabelTooLong,      // a label of more than iniLabelCharacterLimit characters
  iniNotUtf8,           // label lines with bytes that are not UTF-8 (an 8-bit code page), one warning
  iniControlCharacter,  // a tab, a stray carriage return or another control character in a label
  // Characters that look like plain text, or like nothing, and are others (line 1 and labels)
  iniOddSpace,          // a no-break, ideographic or typographic space inside the text
  iniHiddenCharacter,   // a zero-width space or joiner, a byte order mark inside a line, a direction mark
  iniDecomposedLetter,  // a letter written as its base letter and a combining mark
  iniEqualsLookAlike,   // a full-width ＝ or ：, or a colon, where "=" belongs
  // Lines and their order
  iniTooFewLines,     // the file ends before line 24
  iniTextPastLine24,  // text on line 25 or later, which the plugin never reads
  iniCommentLine,     // a line starting with ";" or "#": the file has no comments
  iniSectionHeader,   // a "[section]" line: the file has no sections
  iniLineMissing,     // a line of the default file is missing: the lines after it are one up
  iniLineInserted,    // a line the default file does not have: the lines after it are one down
  iniLineMisplaced,   // a line named for another line of the default file stands in its place
  // The whole file
  iniBlankFile,           // every line of the file is blank
  iniDoubledLineEnds,     // lines end in CR CR LF, so each value keeps a carriage return
  iniUtf16,               // the file is saved as UTF-16; the plugin reads UTF-8 bytes
  iniCarriageReturnEnds,  // lines end in a carriage return alone, so the plugin reads them as one
  iniNotSettingsFile,     // not text at all: a program (the .asi, the .exe), an archive, an image
  // The folder around the file
  iniOtherSettingsCopy,  // another copy of the settings beside it holds changes this file lacks
  iniSecondPlugin,       // a second copy of the plugin, which the script host may load as well
};

// One warning: where, what the plugin makes of it, and what to write instead.
struct IniWarning {
  IniProblem problem;
  int line;             // 1-based line the warning is about; 0 for the whole file
  std::string message;  // what is wrong and what the plugin does with it
  std::string fix;      // how to put it right
};

// Exit statuses of hearthwood-ini; with several files, the worst of theirs.
enum IniExit {
  iniExitClean = 0,       // the plugin reads the file as the player meant it
  iniExitWarnings = 1,    // at least one warning
  iniExitUnreadable = 2,  // missing, unreadable or no settings file at all; or the command line was wrong
};

// How the file's text is stored.
enum IniEncoding {
  iniUtf8,     // UTF-8 or plain ASCII, what the plugin reads (bytes that are not UTF-8 give iniNotUtf8)
  iniUtf16Le,  // UTF-16, low byte first ("Unicode" in older Notepad)
  iniUtf16Be,  // UTF-16, high byte first ("Unicode big endian")
};

// A file near the one asked for, found when that one is missing: a likely mix-up of names.
struct IniNearMiss {
  std::string name;  // the file's name in the folder, UTF-8
  std::string fix;   // what to do with it
};

// Where a readable settings file lies, against where the game reads it.
enum IniPlace {
  iniInGameFolder,      // beside Hearthwood.asi and the script host, as in the game folder
  iniBesidePluginOnly,  // beside Hearthwood.asi but not the script host: the unpacked zip, most likely
  iniAwayFromPlugin,    // no Hearthwood.asi beside it: a copy elsewhere, or a translation in lang/
  iniInScriptsFolder,   // in the scripts folder of a game folder, where the plugin never reads it
  iniPlaceUnknown,      // not looked at (bytes checked without a file)
};

// What the checker found in one file.
struct IniReport {
  bool readable = false;                      // false: the file could not be read at all
  std::string readError;                      // why not, when !readable
  std::string fullPath;                       // the file checked, UTF-8; empty for bytes checked alone
  std::vector<IniNearMiss> nearMisses;        // when the file is missing: names close to it in its
                                              // folder; past a dozen, a last one with no name counts the rest
  IniPlace place = iniPlaceUnknown;           // where a readable file lies
  std::shared_ptr<const char> bytes;          // the file as the plugin's reader read it; lines point into it
  std::string_view lines[settingsLineCount];  // the values of lines 1 to 24 as the plugin reads them
  int fileLines = 0;                          // lines in the file; a last line without a line feed counts
  IniEncoding encoding = iniUtf8;             // UTF-16 is reported alone: its lines mean nothing to the plugin
  bool utf16ByteOrderMark = false;            // a UTF-16 file starts with its byte order mark
  int codePage = 0;                           // the code page the labels look saved in; 0 when UTF-8
  int otherCodePage = 0;                      // another code page the bytes fit nearly as well; 0 for none
  std::vector<int> linesInCodePage;           // the label lines read in codePage, 1-based
  int meantFor[settingsLineCount] = {};       // per line, the default file's line its text was written
                                              // for: itself, another when lines moved, 0 when inserted
  std::vector<IniWarning> warnings;           // in line order, whole-file warnings first
  std::vector<std::string> notes;             // no warnings, but worth knowing: where the file lies
                                              // against the game folder, other copies beside it
  std::string keyNote;                        // what else the game does with the action key, or empty
};

// One line of the default Hearthwood.ini (dist/Hearthwood.ini) and what it is for.
struct IniDefaultLine {
  const char* name;    // before "=" in the shipped file
  const char* value;   // after "=": the key letter, or the English label
  const char* use;     // what the line is for, in the words of the README's settings table
  const char* prompt;  // the prompt(s) it labels, for sentences; nullptr for lines 1 to 4
};

extern const IniDefaultLine iniDefaultLines[settingsLineCount];

// A label longer than this many characters (not bytes) gets a warning, and any value longer than
// it is cut in what the checker prints. Natural labels in every script stay well under it.
const int iniLabelCharacterLimit = 60;

// The 24 values of a file's bytes as the plugin's settings reader gives them.
void pluginValues(const std::string& bytes, std::string (&lines)[settingsLineCount]);

// Checks the bytes of a settings file; name is the file's name, for the words about a file that is
// no settings file at all.
IniReport checkSettingsBytes(const std::string& bytes, const std::string& name = "");

// Reads and checks a settings file by its UTF-8 path; an unreadable one gives readable == false,
// and a missing one its near misses. A folder is not read (see iniSettingsPathFor).
IniReport checkSettingsPath(const char* path);

// The file a command-line argument names: a folder stands for the Hearthwood.ini in it.
std::string iniSettingsPathFor(const std::string& argument);

// Prints the 24 lines with what each is for, then the warnings with their fixes; path is the file
// as named on the command line.
void printIniReport(const IniReport& report, const char* path, std::ostream& out);

// iniExitClean, iniExitWarnings or iniExitUnreadable for a report.
int iniExitStatus(const IniReport& report);

// The whole command: arguments as main gets them, in UTF-8; returns the exit status.
int runIniChecker(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

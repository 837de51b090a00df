// The settings checker hearthwood-ini: its warnings on a table of bad files, the fixes it gives,
// habits from other mods, lines moved anywhere, code pages, files that are no settings file, the
// listing of the 24 lines, its default table against the shipped file and the README, the shipped
// translations, missing files and their near misses, where a file lies, the command line, and the
// built tool run as players run it (a Unicode path, a dropped folder, several files).
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#ifdef _WIN32
#include <direct.h>
#include <fcntl.h>
#include <io.h>
#include <process.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "hearthwood_ini.h"
#include "prompts/prompts.h"
#include "support/files.h"

namespace {

// HEARTHWOOD_DIST_DIR is set outside this code, so the tests start from the file that ships and
// not from a copy kept for testing. Many expectations below quote its keys and labels word for
// word, such as ActionKey=X or "Let horse rest", and have to change together with it.
const std::string shippedPath = std::string(HEARTHWOOD_DIST_DIR) + "/Hearthwood.ini";

// The shipped file's lines, without their line feeds.
std::vector<std::string> shippedLines() {
  std::vector<std::string> lines;
  std::istringstream in(readBytes(shippedPath));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The inverse of shippedLines when end is a line feed. The last line gets its end too, so {"a",
// "b"} gives "a\nb\n" and no lines at all give an empty file. Passing "\r\n" or "\r\r\n" builds
// the same lines with Windows or doubled line ends.
std::string joined(const std::vector<std::string>& lines, const char* end = "\n") {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + end;
  return bytes;
}

// The shipped file with line n (1-based) replaced.
std::string shippedWith(int n, const std::string& text) {
  std::vector<std::string> lines = shippedLines();
  // The text replaces the whole line, name and "=" included, so a case decides itself whether the
  // name stays: "ActionKey=T" keeps it, a bare "T" does not. n must be from 1 to the number of
  // lines, as nothing here checks it.
  lines[n - 1] = text;
  return joined(lines);
}

// The shipped file's first n lines.
std::string shippedFirst(int n) {
  std::vector<std::string> lines = shippedLines();
  // resize drops the lines after n. It would add empty lines for an n above the file's own count,
  // so callers stay below 24; shippedFirst(20) leaves a file whose first missing line is 21.
  lines.resize(n);
  return joined(lines);
}

// The shipped file without lines first to last (1-based).
std::string shippedWithout(int first, int last) {
  std::vector<std::string> lines = shippedLines();
  lines.erase(lines.begin() + first - 1, lines.begin() + last);
  return joined(lines);
}

// The shipped file with a line put before line n.
std::string shippedInserting(int n, const std::string& text) {
  std::vector<std::string> lines = shippedLines();
  // The old line n and those after it move down by one. The text may hold line feeds of its own,
  // and joined adds one more, so "\n" inserts two blank lines and 23 line feeds insert 24.
  lines.insert(lines.begin() + n - 1, text);
  return joined(lines);
}

// The shipped file with the labels of the given lines left empty.
std::string shippedEmptying(const std::vector<int>& emptied) {
  std::vector<std::string> lines = shippedLines();
  // Keeps the name and the "=", so "Cancel=Cancel" becomes "Cancel=". That is an empty label on a
  // line that still names itself, which the checker reports as iniEmptyLabel and not as a line out
  // of place.
  for (int line : emptied) lines[line - 1] = lines[line - 1].substr(0, lines[line - 1].find('=') + 1);
  return joined(lines);
}

// The shipped file with lines a and b swapped.
std::string shippedSwapping(int a, int b) {
  std::vector<std::string> lines = shippedLines();
  // Names and labels travel together, so the file keeps its 24 lines and each text in it is still
  // a shipped one; what is wrong is only where the two stand.
  std::swap(lines[a - 1], lines[b - 1]);
  return joined(lines);
}

// ASCII text as UTF-16, with or without its byte order mark, as Notepad's "Unicode" saves it.
std::string utf16(const std::string& ascii, bool littleEndian, bool byteOrderMark) {
  std::string out = byteOrderMark ? (littleEndian ? "\xFF\xFE" : "\xFE\xFF") : "";
  for (char c : ascii) {
    // Each ASCII character becomes two bytes, one of them NUL: "A" is 41 00 with the low byte
    // first and 00 41 with the high byte first. Characters past ASCII would need a real
    // conversion, which is what utf16Le is for.
    out += littleEndian ? c : '\0';
    out += littleEndian ? '\0' : c;
  }
  return out;
}

// UTF-16 text as bytes, low byte first, without a byte order mark.
std::string utf16Le(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) {
    // Low byte first: U+0423 becomes 23 04 and a line feed becomes 0A 00. The Cyrillic text built
    // with this therefore has a NUL beside its line feeds but hardly any elsewhere, unlike ASCII
    // in UTF-16, where half of the bytes are NUL.
    out += (char)(c & 0xFF);
    out += (char)(c >> 8);
  }
  return out;
}

// Repeats whole strings, not single bytes, so that a character of several bytes can be repeated:
// 60 times a three-byte character gives 180 bytes but 60 characters, which is how the tests show
// that the label limit counts characters.
std::string repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// The first bytes of a Windows program or DLL: the MZ header and the PE header it points to, whose
// characteristics say which of the two it is.
std::string peHead(bool dll) {
  std::string head(0x200, '\0');
  // The string starts as 512 zero bytes and gets just the fields set below. The four bytes at 0x3C
  // hold the offset of the PE header, low byte first; 0x40 puts that header right behind the
  // 64-byte MZ header.
  head.replace(0, 2, "MZ");
  head[0x3C] = 0x40;
  // The length 4 is needed because the signature ends in two NUL bytes, at which a plain string
  // literal would be cut. Fields of the header are counted from here: the machine is at 0x40 + 4,
  // the characteristics at 0x40 + 4 + 18 = 0x56.
  head.replace(0x40, 4, std::string("PE\0\0", 4));
  head[0x44] = 0x64;  // the machine: x64
  head[0x45] = (char)0x86;
  head[0x56] = 0x22;  // executable, large addresses
  // The high byte of the characteristics. With 0x22 before it the field reads 0x2022 for a DLL and
  // 0x0022 for a program, and this one bit is all that differs between peHead(true) and
  // peHead(false).
  head[0x57] = dll ? 0x20 : 0x00;
  return head;
}

std::string withCrLf(const std::string& text) {
  std::string out;
  // Puts a carriage return before each line feed without looking at what precedes it, so the input
  // must have plain line feeds; text that already ends its lines in CR LF would come out with the
  // doubled ends CR CR LF.
  for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

struct Found {
  IniProblem problem;
  int line;
};

// googletest compares the vectors through this operator and prints their elements through the one
// below; both are found because they stand in the same namespace as Found.
bool operator==(const Found& a, const Found& b) { return a.problem == b.problem && a.line == b.line; }

std::ostream& operator<<(std::ostream& out, const Found& f) {
  return out << "{problem " << f.problem << ", line " << f.line << "}";
}

std::vector<Found> found(const IniReport& r) {
  std::vector<Found> all;
  // The order of the warnings is kept, and a vector comparison includes it and the count. An
  // expected list thus fails on an extra warning, a lacking one, or two in the wrong order.
  for (const IniWarning& w : r.warnings) all.push_back(Found{w.problem, w.line});
  return all;
}

std::string printed(const IniReport& r) {
  std::ostringstream out;
  // The name is fixed, so the heading of the output reads "Hearthwood.ini: ..." whatever the
  // report was made from, even where checkSettingsBytes was given another name such as tools.dll.
  // Tests that care about the path call printIniReport themselves.
  printIniReport(r, "Hearthwood.ini", out);
  return out.str();
}

// The listing row of a line: "   5  \"Wash face\"  label: wash the face, standing in water".
std::string rowOf(const std::string& listing, int line) {
  char number[8];
  snprintf(number, sizeof number, "\n%4d  ", line);
  size_t at = listing.find(number);
  if (at == std::string::npos) return "";
  // The row without the line feeds around it. With no row of that number the function has already
  // returned "", which one test uses to show that a 25th row is not printed.
  return listing.substr(at + 1, listing.find('\n', at + 1) - at - 1);
}

bool endsWith(const std::string& s, const std::string& end) {
  // The size is compared first because the subtraction is unsigned: with an end longer than s it
  // would wrap around to a huge position, and compare throws for a position past the end.
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

//-----------------------------------------------------------------------------
// Warnings
//-----------------------------------------------------------------------------

// A file, the warnings it must give in order, and the exit status.
struct IniCase {
  const char* what;
  std::string bytes;
  std::vector<Found> warnings;
  int exitStatus;
};

TEST(IniChecker, TableOfFilesGivesTheirWarningsAndExitStatus) {
  const std::string crlf = joined(shippedLines(), "\r\n");
  const std::string shipped = readBytes(shippedPath);
  std::string crOnly = shipped;
  std::replace(crOnly.begin(), crOnly.end(), '\n', '\r');
  std::vector<std::string> lines = shippedLines();
  lines.erase(lines.begin() + 7);        // line 8
  lines.insert(lines.begin() + 18, "");  // a blank line 19
  const std::string deletedThenInserted = joined(lines);
  lines = shippedLines();
  lines[12] = "Spurs=\xC9peronner le cheval";
  lines[16] = "ChairCleanGun=Waffe s\xE4ubern";
  const std::string latin1TwoLines = joined(lines);
  lines = shippedLines();
  lines.insert(lines.begin() + 10, 24, "");
  const std::string twentyFourBlanksAfter10 = joined(lines);
  const std::string fourEmptyLabels = shippedEmptying({9, 14, 15, 16});
  lines = shippedLines();
  // All 20 label lines keep their names and get the same label, the bytes of the Russian case in
  // the code page test. This is a whole translation saved wrongly, and again one warning, at the
  // first label line, stands for all of them.
  for (int line = 5; line <= settingsLineCount; ++line)
    lines[line - 1] = lines[line - 1].substr(0, lines[line - 1].find('=') + 1) + "\xD3\xEC\xFB\xF2\xFC\xF1\xFF";
  const std::string cp1251Labels = joined(lines);
  // Text of another script in UTF-16 has few NUL bytes; its line feeds give it away.
  const std::string utf16Cyrillic = utf16Le(
      u"\u0423\u043C\u044B\u0442\u044C\u0441\u044F\n\u041F\u043E\u043F\u0438\u0442\u044C\n"
      u"\u0421\u0435\u0441\u0442\u044C\n");
  lines = shippedLines();
  lines[0] = "ActionKey=t";
  const std::string doubledEndsLowerCase = joined(lines, "\r\r\n");
  // Expected warnings are in the order the checker gives them, whole-file ones first. The exit
  // status follows from them: clean for an empty list, iniExitUnreadable for iniNotSettingsFile,
  // iniExitWarnings for the rest, UTF-16 included. A byte order mark is harmless before a name,
  // since the name is cut off at the "=", but before a bare letter it becomes part of the key.
  const IniCase cases[] = {
      {"shipped file", shipped, {}, iniExitClean},
      {"CRLF line ends", crlf, {}, iniExitClean},
      {"no line feed after line 24", shipped.substr(0, shipped.size() - 1), {}, iniExitClean},
      {"blank lines after line 24", shipped + "\n  \n\r\n", {}, iniExitClean},
      {"a bare key letter", shippedWith(1, "T"), {}, iniExitClean},
      {"byte order mark before a name", "\xEF\xBB\xBF" + shippedWith(1, "ActionKey=F"), {}, iniExitClean},
      {"anything on lines 2 to 4", shippedWith(2, "Unused1= x=y "), {}, iniExitClean},
      {"names retyped in capitals, a blank before =", shippedWith(10, "HITCHHORSE =Let horse drink"), {}, iniExitClean},
      {"a space after = stays in the label",
       shippedWith(10, "hitchhorse = Let horse drink"),
       {{iniLabelBlanks, 10}},
       iniExitWarnings},
      {"names of one's own", shippedWith(5, "Wash=Wash face"), {}, iniExitClean},
      {"UTF-8 labels", shippedWith(13, "Spurs=\xC3\x89peronner le cheval"), {}, iniExitClean},
      {"a comment in place of an unused line", shippedWith(3, "; note"), {}, iniExitClean},
      {"spaces around =", shippedWith(1, "ActionKey = T"), {{iniKeyBlanks, 1}}, iniExitWarnings},
      {"a space after the letter", shippedWith(1, "ActionKey=N "), {{iniKeyBlanks, 1}}, iniExitWarnings},
      {"lower-case letter", shippedWith(1, "ActionKey=t"), {{iniKeyLowerCase, 1}}, iniExitWarnings},
      {"two letters", shippedWith(1, "ActionKey=TT"), {{iniKeyTooLong, 1}}, iniExitWarnings},
      {"a key name", shippedWith(1, "ActionKey=Tab"), {{iniKeyTooLong, 1}}, iniExitWarnings},
      {"byte order mark before a bare letter",
       "\xEF\xBB\xBF" + shippedWith(1, "T"),
       {{iniKeyByteOrderMark, 1}},
       iniExitWarnings},
      {"no key letter", shippedWith(1, "ActionKey=A"), {{iniKeyNotALetter, 1}}, iniExitWarnings},
      {"a digit", shippedWith(1, "ActionKey=5"), {{iniKeyNotALetter, 1}}, iniExitWarnings},
      {"empty key", shippedWith(1, "ActionKey="), {{iniKeyEmpty, 1}}, iniExitWarnings},
      {"blank key", shippedWith(1, "ActionKey= "), {{iniKeyEmpty, 1}}, iniExitWarnings},
      {"blanks and lower case",
       shippedWith(1, "ActionKey = t"),
       {{iniKeyBlanks, 1}, {iniKeyLowerCase, 1}},
       iniExitWarnings},
      {"byte order mark and lower case",
       "\xEF\xBB\xBF" + shippedWith(1, "t"),
       {{iniKeyByteOrderMark, 1}, {iniKeyLowerCase, 1}},
       iniExitWarnings},
      {"empty label", shippedWith(9, "Cancel="), {{iniEmptyLabel, 9}}, iniExitWarnings},
      {"blank label of two prompts", shippedWith(21, "Read= \t"), {{iniEmptyLabel, 21}}, iniExitWarnings},
      {"bare empty last label", shippedWith(24, ""), {{iniEmptyLabel, 24}}, iniExitWarnings},
      {"20 lines", shippedFirst(20), {{iniTooFewLines, 21}}, iniExitWarnings},
      {"the key line only", shippedFirst(1), {{iniTooFewLines, 2}}, iniExitWarnings},
      {"empty file", "", {{iniTooFewLines, 1}}, iniExitWarnings},
      {"a 25th line", shipped + "Extra=more\n", {{iniTextPastLine24, 25}}, iniExitWarnings},
      {"text after blank lines", shipped + "\n\nExtra", {{iniTextPastLine24, 27}}, iniExitWarnings},
      {"a short file with an empty label",
       shippedFirst(4) + "WashFace=\nDrinkWater=Drink\n",
       {{iniEmptyLabel, 5}, {iniTooFewLines, 7}},
       iniExitWarnings},

      // Lines deleted, inserted or moved: one warning where it happened, and none for what
      // follows from it (the key, the shifted labels, the line count).
      {"line 10 deleted", shippedWithout(10, 10), {{iniLineMissing, 10}}, iniExitWarnings},
      {"lines 10 and 11 deleted", shippedWithout(10, 11), {{iniLineMissing, 10}}, iniExitWarnings},
      {"line 1 deleted", shippedWithout(1, 1), {{iniLineMissing, 1}}, iniExitWarnings},
      {"the last label deleted", shippedWithout(24, 24), {{iniTooFewLines, 24}}, iniExitWarnings},
      {"line 10 deleted and a blank line at the end",
       shippedWithout(10, 10) + "\n",
       {{iniLineMissing, 10}},
       iniExitWarnings},
      {"line 10 deleted, CRLF", withCrLf(shippedWithout(10, 10)), {{iniLineMissing, 10}}, iniExitWarnings},
      {"a blank line inserted", shippedInserting(13, ""), {{iniLineInserted, 13}}, iniExitWarnings},
      {"a line copied", shippedInserting(16, "Spurs=Spur horse"), {{iniLineInserted, 16}}, iniExitWarnings},
      {"two lines swapped", shippedSwapping(10, 11), {{iniLineMissing, 10}}, iniExitWarnings},
      {"a line deleted and a blank one inserted further on",
       deletedThenInserted,
       {{iniLineMissing, 8}, {iniLineInserted, 19}},
       iniExitWarnings},

      // Comments and section headers, which the file does not have.
      {"a comment on top", "; Hearthwood settings\n" + shipped, {{iniCommentLine, 1}}, iniExitWarnings},
      {"a # comment inserted", shippedInserting(10, "# the horse"), {{iniCommentLine, 10}}, iniExitWarnings},
      {"a section header on top", "[Hearthwood]\n" + shipped, {{iniSectionHeader, 1}}, iniExitWarnings},
      {"a header after a byte order mark",
       "\xEF\xBB\xBF[Hearthwood]\r\n" + crlf,
       {{iniSectionHeader, 1}},
       iniExitWarnings},
      {"a comment in place of the key", shippedWith(1, "; keys"), {{iniCommentLine, 1}}, iniExitWarnings},
      {"a comment in place of a label", shippedWith(7, "; sit"), {{iniCommentLine, 7}}, iniExitWarnings},
      {"a comment on top and line 10 deleted",
       "; mine\n" + shippedWithout(10, 10),
       {{iniCommentLine, 1}, {iniLineMissing, 11}},
       iniExitWarnings},

      // Encodings and bytes the plugin does not read as the player wrote them.
      {"UTF-16 LE with byte order mark", utf16(crlf, true, true), {{iniUtf16, 0}}, iniExitWarnings},
      {"UTF-16 LE without byte order mark", utf16(crlf, true, false), {{iniUtf16, 0}}, iniExitWarnings},
      {"UTF-16 BE with byte order mark", utf16(crlf, false, true), {{iniUtf16, 0}}, iniExitWarnings},
      {"a Latin-1 label", shippedWith(13, "Spurs=\xC9peronner le cheval"), {{iniNotUtf8, 13}}, iniExitWarnings},
      {"Latin-1 labels on two lines, one warning", latin1TwoLines, {{iniNotUtf8, 13}}, iniExitWarnings},
      {"a cut UTF-8 sequence", shippedWith(6, "DrinkWater=Drink\xC3"), {{iniNotUtf8, 6}}, iniExitWarnings},
      {"an overlong UTF-8 form", shippedWith(6, "DrinkWater=\xC0\xAF"), {{iniNotUtf8, 6}}, iniExitWarnings},
      {"a tab in a label", shippedWith(5, "WashFace=Wash\tface"), {{iniControlCharacter, 5}}, iniExitWarnings},
      {"a stray CR in a label", shippedWith(6, "DrinkWater=Dr\rink"), {{iniControlCharacter, 6}}, iniExitWarnings},
      {"a CR ending the file",
       shipped.substr(0, shipped.size() - 1) + "\r",
       {{iniControlCharacter, 24}},
       iniExitWarnings},
      {"a NUL in a label",
       shippedWith(22, std::string("Sweep=Sw\0eep", 13)),
       {{iniControlCharacter, 22}},
       iniExitWarnings},
      {"lines ending in CR alone", crOnly, {{iniCarriageReturnEnds, 0}}, iniExitWarnings},

      // One cause, one warning.
      {"CR CR LF line ends", joined(shippedLines(), "\r\r\n"), {{iniDoubledLineEnds, 0}}, iniExitWarnings},
      {"CR CR LF and a lower-case key",
       doubledEndsLowerCase,
       {{iniDoubledLineEnds, 0}, {iniKeyLowerCase, 1}},
       iniExitWarnings},
      {"24 blank lines", std::string(24, '\n'), {{iniBlankFile, 0}}, iniExitWarnings},
      {"24 blank lines inserted", twentyFourBlanksAfter10, {{iniLineInserted, 11}}, iniExitWarnings},
      {"24 blank lines on top", std::string(24, '\n') + shipped, {{iniLineInserted, 1}}, iniExitWarnings},
      {"four empty labels", fourEmptyLabels, {{iniEmptyLabel, 9}}, iniExitWarnings},
      {"a whole translation in code page 1251", cp1251Labels, {{iniNotUtf8, 5}}, iniExitWarnings},

      // Lines moved anywhere, not only next to each other.
      {"lines 14 and 16 swapped", shippedSwapping(14, 16), {{iniLineMisplaced, 14}}, iniExitWarnings},
      {"lines 5 and 20 swapped", shippedSwapping(5, 20), {{iniLineMisplaced, 5}}, iniExitWarnings},
      {"the key and a label swapped", shippedSwapping(1, 5), {{iniLineMisplaced, 1}}, iniExitWarnings},
      {"two unused lines swapped", shippedSwapping(2, 4), {}, iniExitClean},
      {"a line named like another",
       shippedWith(16, "SleepTwoHours=Sleep 6 hours"),
       {{iniLineMisplaced, 16}},
       iniExitWarnings},

      // Habits from other mods, on the key and on the labels.
      {"a key in quotes", shippedWith(1, "ActionKey=\"T\""), {{iniKeyQuotes, 1}}, iniExitWarnings},
      {"a comment after the key", shippedWith(1, "ActionKey=T ; changed"), {{iniKeyComment, 1}}, iniExitWarnings},
      {"a # comment after the key", shippedWith(1, "ActionKey=N # mine"), {{iniKeyComment, 1}}, iniExitWarnings},
      {"a hexadecimal key code", shippedWith(1, "ActionKey=0x54"), {{iniKeyCode, 1}}, iniExitWarnings},
      {"a key code name", shippedWith(1, "ActionKey=VK_T"), {{iniKeyCode, 1}}, iniExitWarnings},
      {"a Cyrillic T", shippedWith(1, "ActionKey=\xD0\xA2"), {{iniKeyLookAlike, 1}}, iniExitWarnings},
      {"a full-width X", shippedWith(1, "ActionKey=\xEF\xBC\xB8"), {{iniKeyLookAlike, 1}}, iniExitWarnings},
      {"a label in quotes", shippedWith(5, "WashFace=\"Wash face\""), {{iniLabelQuotes, 5}}, iniExitWarnings},
      {"a comment after a label",
       shippedWith(6, "DrinkWater=Drink ; was Drink water"),
       {{iniLabelComment, 6}},
       iniExitWarnings},
      {"a // comment after a label",
       shippedWith(6, "DrinkWater=Drink // mine"),
       {{iniLabelComment, 6}},
       iniExitWarnings},
      {"a trailing space",
       shippedWith(7, "SitActivity=Sit and pass the time "),
       {{iniLabelBlanks, 7}},
       iniExitWarnings},
      {"a trailing no-break space", shippedWith(7, "SitActivity=Sit\xC2\xA0"), {{iniLabelBlanks, 7}}, iniExitWarnings},
      {"a label of 61 characters",
       shippedWith(7, "SitActivity=" + std::string(61, 'a')),
       {{iniLabelTooLong, 7}},
       iniExitWarnings},
      {"a label of 60 characters", shippedWith(7, "SitActivity=" + std::string(60, 'a')), {}, iniExitClean},
      {"60 Japanese characters, 180 bytes",
       shippedWith(7, "SitActivity=" + repeated("\xE5\xBA\xA7", 60)),
       {},
       iniExitClean},
      {"a hash inside a label", shippedWith(7, "SitActivity=Sit#2"), {}, iniExitClean},

      // Files that are no settings file at all.
      {"a Windows DLL", peHead(true), {{iniNotSettingsFile, 0}}, iniExitUnreadable},
      {"a zip", std::string("PK\x03\x04\x14\0\0\0", 8) + shipped, {{iniNotSettingsFile, 0}}, iniExitUnreadable},
      {"UTF-16 of Cyrillic text without a byte order mark", utf16Cyrillic, {{iniUtf16, 0}}, iniExitWarnings},
  };
  for (const IniCase& c : cases) {
    IniReport r = checkSettingsBytes(c.bytes);
    // readable says that there were bytes to look at, not that they make a settings file. It is
    // true for the DLL and the zip too, whose exit status is nevertheless iniExitUnreadable.
    EXPECT_TRUE(r.readable) << c.what;
    EXPECT_EQ(found(r), c.warnings) << c.what;
    EXPECT_EQ(iniExitStatus(r), c.exitStatus) << c.what;
  }
}

TEST(IniChecker, ValuesAreThePluginReadersOwn) {
  std::string bytes = "\xEF\xBB\xBFKey = U\r\n2\n3\n4\nWash=a=b\n";
  IniReport r = checkSettingsBytes(bytes);
  std::string lines[settingsLineCount];
  // The expected values come from pluginValues for the same bytes, and all 24 are compared, those
  // of the missing lines included. The literal checks after the loop make sure that the two do not
  // merely agree on something wrong.
  pluginValues(bytes, lines);
  for (int i = 0; i < settingsLineCount; ++i) EXPECT_EQ(r.lines[i], lines[i]) << i;
  EXPECT_EQ(r.lines[0], " U");
  EXPECT_EQ(r.lines[4], "a=b");
  EXPECT_EQ(r.fileLines, 5);
}

// Each key warning names the fix with the letter the player most likely meant, under the
// name the file uses; with no letter in sight it lists the letters of the plugin's table.
TEST(IniChecker, KeyWarningsGiveTheLineToWrite) {
  // The whole first line, name included, because the fix is expected to repeat the name the file
  // uses: "Key=v" leads to "Key=V" and not to "ActionKey=V".
  struct FixCase {
    std::string line1;
    const char* fixHas;
  };
  const FixCase cases[] = {
      {"ActionKey = t", "write line 1 as ActionKey=T"},
      {"\xEF\xBB\xBF"
       "Z",
       "write line 1 as ActionKey=Z (the mark then goes with the name)"},
      {"Key=v", "write line 1 as Key=V"},
      {"Key=Tab", "the letters F, I, N, T, U, V, X or Z after the \"=\", e.g. Key=X"},
      {"ActionKey=q", "the letters F, I, N, T, U, V, X or Z"},
  };
  for (const FixCase& c : cases) {
    IniReport r = checkSettingsBytes(shippedWith(1, c.line1));
    // Without this check a case that gives no warning would pass, as the loop over the warnings
    // would have nothing to test.
    ASSERT_FALSE(r.warnings.empty()) << c.line1;
    for (const IniWarning& w : r.warnings) {
      // The loop covers each warning and not just the first, because one value can give two:
      // "ActionKey = t" has a blank and a lower-case letter. Both have to lead to the same
      // complete line, ActionKey=T, so that a player who follows either one ends up with a working
      // key.
      EXPECT_NE(w.fix.find(c.fixHas), std::string::npos) << c.line1 << ": " << w.fix;
      EXPECT_NE(w.message.find("the plugin uses X"), std::string::npos) << w.message;
    }
  }
}

TEST(IniChecker, MissingLinesNameThePromptsLeftWithoutLabel) {
  IniReport r = checkSettingsBytes(shippedFirst(22));
  ASSERT_EQ(r.warnings.size(), 1u);
  EXPECT_NE(r.warnings[0].message.find("lines 23 to 24 are missing, so the prompt to put a prop away and the prompt "
                                       "to rake show no text"),
            std::string::npos)
      << r.warnings[0].message;
  r = checkSettingsBytes(shippedFirst(10));
  ASSERT_EQ(r.warnings.size(), 1u);
  EXPECT_NE(r.warnings[0].message.find("15 prompts, from the prompt to let the horse rest to the prompt to rake, "
                                       "show no text"),
            std::string::npos)
      << r.warnings[0].message;
  r = checkSettingsBytes("");
  ASSERT_EQ(r.warnings.size(), 1u);
  EXPECT_NE(r.warnings[0].message.find("all 21 prompts show no text and the action key is X"), std::string::npos)
      << r.warnings[0].message;
}

// What a player reads for the mistakes players make: where it happened, what the plugin does
// with it, and a fix that names the line to write, delete or move.
TEST(IniChecker, ShiftAndEncodingWarningsSayWhereAndHowToFix) {
  // messageHas and fixHas are parts of the texts, not the whole, so wording around them can change
  // freely. What they quote is what a player acts on: line numbers, names and the line to write.
  struct FixCase {
    const char* what;
    std::string bytes;
    const char* messageHas;
    const char* fixHas;
  };
  const FixCase cases[] = {
      {"line 10 deleted", shippedWithout(10, 10),
       "a line is missing above this one: HitchHorse= (line 10 of the default file, the label of the prompt to let "
       "the horse drink). This line, HorseClick=, belongs on line 11",
       "insert the missing line above line 10: HitchHorse=Let horse drink (or your own label"},
      {"lines 10 and 11 deleted", shippedWithout(10, 11), "every line from here on is 2 lines up",
       "insert the 2 missing lines above line 10, one per line: HitchHorse=Let horse drink and HorseClick=Let horse "
       "rest"},
      {"line 1 deleted", shippedWithout(1, 1), "the plugin reads it as the action key, which falls back to X",
       "insert the missing line above line 1: ActionKey=X"},
      {"a blank line inserted", shippedInserting(13, ""), "this line (empty) is not in the default file",
       "delete line 13"},
      {"two blank lines inserted", shippedInserting(13, "\n") /* two lines */,
       "lines 13 to 14 (empty, empty) are not in the default file", "delete lines 13 to 14"},
      {"a copied line", shippedInserting(16, "Spurs=Spur horse"), "a second Spurs= line", "delete line 16"},
      {"swapped lines", shippedSwapping(10, 11), "belongs above this line but stands on line 11",
       "move line 11 (\"HitchHorse=Let horse drink\") up, to stand right above line 10"},
      {"a comment on top", "; Hearthwood settings\n" + readBytes(shippedPath),
       "\"; Hearthwood settings\" is a comment, but Hearthwood.ini has no comments and counts lines by position: "
       "the plugin reads it as the action key, which falls back to X, and every line below it is one line down",
       "delete line 1"},
      {"a section header on top", "[Hearthwood]\n" + readBytes(shippedPath), "is a section header", "delete line 1"},
      {"a comment in place of a label", shippedWith(7, "; sit"),
       "the plugin shows it as the label of the prompt to sit and pass the time",
       "replace line 7 by the line it stands in for, e.g. SitActivity=Sit and pass the time"},
      {"UTF-16 with byte order mark", utf16(readBytes(shippedPath), true, true),
       "saved as UTF-16 (little-endian, with a byte order mark)", "set Encoding to \"UTF-8\""},
      {"UTF-16 big-endian", utf16(readBytes(shippedPath), false, false), "UTF-16 (big-endian)",
       "set Encoding to \"UTF-8\""},
      {"Latin-1", shippedWith(20, "PlayGuitar=Jouer de la guitare \xE0 deux"),
       "this line holds bytes that are not UTF-8 text: the file was saved in an 8-bit code page, most likely 1252 "
       "(Western European)",
       "save the file as UTF-8"},
      {"the label of two prompts empty", shippedWith(21, "Read="),
       "the label of the two prompts to read a book or a newspaper is empty, so they show no text",
       "write the label after the \"=\" on line 21, e.g. Read=Read"},
      {"four empty labels", shippedEmptying({9, 14, 15, 16}),
       "lines 9 and 14 to 16 hold no label, so 4 prompts show no text",
       "write a label after the \"=\" on each of them, e.g. Cancel=Cancel on line 9"},
      {"two empty labels", shippedEmptying({9, 23}),
       "lines 9 and 23 hold no label, so the Cancel prompt and the prompt to put a prop away show no text",
       "on each of them"},
      {"doubled line ends", joined(shippedLines(), "\r\r\n"), "the lines end in CR CR LF, doubled line ends",
       "convert them to Windows (CR LF)"},
      {"24 blank lines", std::string(24, '\n'), "the file has 24 lines, all blank, so all 21 prompts show no text",
       "copy the Hearthwood.ini of the release zip over it"},
      {"24 blank lines inserted", shippedInserting(11, std::string(23, '\n')),
       "lines 11 to 34 (24 lines, all empty) are not in the default file, and lines count by position: every line "
       "below is 24 lines down, past line 24, where the plugin reads nothing",
       "delete lines 11 to 34"},
      {"a tab", shippedWith(5, "WashFace=Wash\tface"), "the label of the prompt to wash the face holds a tab",
       "replace the tab on line 5 by a space"},
  };
  for (const FixCase& c : cases) {
    IniReport r = checkSettingsBytes(c.bytes);
    // One mistake has to give one warning, even where it shifts 15 lines or empties four labels.
    // The check is an ASSERT because the lines after it read element 0.
    ASSERT_EQ(r.warnings.size(), 1u) << c.what;
    EXPECT_NE(r.warnings[0].message.find(c.messageHas), std::string::npos) << c.what << ": " << r.warnings[0].message;
    EXPECT_NE(r.warnings[0].fix.find(c.fixHas), std::string::npos) << c.what << ": " << r.warnings[0].fix;
  }
}

// Habits from other mods' settings files on line 1: each names what it is and the letter meant.
TEST(IniChecker, KeyHabitsFromOtherModsNameWhatTheyAreAndTheLetterMeant) {
  struct HabitCase {
    std::string line1;
    IniProblem problem;
    const char* messageHas;
    const char* fixHas;
  };
  // The codes of letter keys are the ASCII codes of their capitals, so 0x54 is T and 0x46 is F. A
  // code or look-alike of a letter that the plugin accepts gives a complete line to write. 0x41
  // and the Cyrillic letter that looks like A are recognised as well, but A is no key of the
  // plugin, so their fix lists the letters to choose from.
  const HabitCase cases[] = {
      {"ActionKey=\"T\"", iniKeyQuotes, "the key is in quotes, as \"T\"",
       "write line 1 as ActionKey=T, without quotes"},
      {"ActionKey='Z'", iniKeyQuotes, "as 'Z'", "write line 1 as ActionKey=Z"},
      {"ActionKey=T ; changed", iniKeyComment, "has a comment after the key, \"; changed\"",
       "write line 1 as ActionKey=T, and keep notes in another file"},
      {"ActionKey=0x54", iniKeyCode, "is a key code (the code of the T key)", "write line 1 as ActionKey=T"},
      {"ActionKey=0X46", iniKeyCode, "the code of the F key", "write line 1 as ActionKey=F"},
      {"Key=vk_n", iniKeyCode, "the code of the N key", "write line 1 as Key=N"},
      {"ActionKey=DIK_U", iniKeyCode, "the code of the U key", "write line 1 as ActionKey=U"},
      {"ActionKey=0x41", iniKeyCode,
       "the code of the A key), and Hearthwood takes the letter itself, which must be one "
       "of F, I, N, T, U, V, X or Z",
       "write one of the letters F, I, N, T, U, V, X or Z"},
      {"ActionKey=0x70", iniKeyCode, "the code of the F1 key, not a letter", "write one of the letters"},
      {"ActionKey=VK_SPACE", iniKeyCode, "the code of the SPACE key, not a letter", "write one of the letters"},
      {"ActionKey=\xD0\xA2", iniKeyLookAlike, "is the Cyrillic letter \xD0\xA2 (U+0422), which looks like the Latin T",
       "write line 1 as ActionKey=T, typed with a keyboard layout that has Latin letters"},
      {"ActionKey=\xD1\x85", iniKeyLookAlike, "the Cyrillic letter \xD1\x85 (U+0445), which looks like the Latin x",
       "write line 1 as ActionKey=X"},
      {"ActionKey=\xCE\x9D", iniKeyLookAlike, "the Greek letter \xCE\x9D (U+039D), which looks like the Latin N",
       "write line 1 as ActionKey=N"},
      {"ActionKey=\xEF\xBC\xB8", iniKeyLookAlike, "the full-width letter \xEF\xBC\xB8 (U+FF38)",
       "write line 1 as ActionKey=X, typed with a keyboard layout that has Latin letters (English, say) and "
       "full-width input off"},
      {"ActionKey=\xE2\x85\xA4", iniKeyLookAlike,
       "the Roman numeral \xE2\x85\xA4 (U+2164), which looks like the Latin V", "write line 1 as ActionKey=V"},
      {"ActionKey=\xD0\x90", iniKeyLookAlike, "looks like the Latin A", "write one of the Latin letters F, I, N"},
  };
  for (const HabitCase& c : cases) {
    IniReport r = checkSettingsBytes(shippedWith(1, c.line1));
    // The value must be recognised as one habit and give that warning alone; 0x54, for one, must
    // not be called too long as well. The extra parentheses around Found{...} are for the
    // preprocessor, which would otherwise split the macro's arguments at the comma between the
    // braces.
    ASSERT_EQ(found(r), std::vector<Found>{(Found{c.problem, 1})}) << c.line1 << "\n" << printed(r);
    EXPECT_NE(r.warnings[0].message.find(c.messageHas), std::string::npos) << c.line1 << ": " << r.warnings[0].message;
    EXPECT_NE(r.warnings[0].message.find("the plugin uses X"), std::string::npos) << r.warnings[0].message;
    EXPECT_NE(r.warnings[0].fix.find(c.fixHas), std::string::npos) << c.line1 << ": " << r.warnings[0].fix;
  }
  // Only line 1 is held to Latin letters: labels in any script are text.
  IniReport r = checkSettingsBytes(shippedWith(5, "WashFace=\xD0\xA2"));
  EXPECT_EQ(found(r), std::vector<Found>{});
}

// Habits from other mods' settings files in a label, which the game shows as it is.
TEST(IniChecker, LabelHabitsFromOtherModsGiveTheLineToWrite) {
  struct HabitCase {
    int line;
    std::string text;
    IniProblem problem;
    const char* messageHas;
    const char* fixHas;
  };
  // The fix depends on where the blanks are. One in front or on both sides gives the full line to
  // write; one at the end alone, which the player cannot see, is described instead. The full-width
  // space E3 80 80 counts as a blank too, and the last case has 61 characters in 183 bytes, so the
  // limit is on characters.
  const HabitCase cases[] = {
      {5, "WashFace=\"Wash face\"", iniLabelQuotes,
       "the label of the prompt to wash the face is in quotes, as \"Wash face\"",
       "write line 5 as WashFace=Wash face, without quotes"},
      {6, "DrinkWater=Drink ; was Drink water", iniLabelComment,
       "the label of the prompt to drink has a comment after it, \"; was Drink water\", but Hearthwood.ini has no "
       "comments: the game shows the comment too",
       "write line 6 as DrinkWater=Drink, and keep notes in another file"},
      {6, "DrinkWater=Drink\t# mine", iniLabelComment, "\"# mine\"", "write line 6 as DrinkWater=Drink"},
      {7, "SitActivity= Sit and pass the time", iniLabelBlanks, "starts with a space, \" Sit and pass the time\"",
       "write line 7 as SitActivity=Sit and pass the time, with no space after the \"=\""},
      {7, "SitActivity = Sit and pass the time  ", iniLabelBlanks, "starts and ends with a space",
       "write line 7 as SitActivity=Sit and pass the time, with no spaces around the label"},
      {7, "SitActivity=Sit and pass the time ", iniLabelBlanks, "ends with a space (which most editors do not show)",
       "remove the space at the end of the label on line 7"},
      {7, "SitActivity=\xE3\x80\x80\xE5\xBA\xA7", iniLabelBlanks, "starts with a space",
       "write line 7 as SitActivity=\xE5\xBA\xA7, with no space after"},
      {8, "SitGround=" + std::string(75, 'g'), iniLabelTooLong,
       "has 75 characters, more than a prompt shows well (60 at most)",
       "shorten the label on line 8 to 60 characters or fewer"},
      {8, "SitGround=" + repeated("\xE5\xBA\xA7", 61), iniLabelTooLong, "has 61 characters", "60 characters or fewer"},
  };
  for (const HabitCase& c : cases) {
    IniReport r = checkSettingsBytes(shippedWith(c.line, c.text));
    // Each text breaks one rule only, so one warning on that line is all there may be. Element 0
    // is read below, hence the ASSERT.
    ASSERT_EQ(found(r), std::vector<Found>{(Found{c.problem, c.line})}) << c.text << "\n" << printed(r);
    EXPECT_NE(r.warnings[0].message.find(c.messageHas), std::string::npos) << c.text << ": " << r.warnings[0].message;
    EXPECT_NE(r.warnings[0].fix.find(c.fixHas), std::string::npos) << c.text << ": " << r.warnings[0].fix;
  }
}

// The listing row's "Belongs on" column, "" when the line is in place.
std::string belongsOn(const std::string& row) {
  size_t at = row.find("  line ");
  if (at == std::string::npos) return "";
  return row.substr(at + 2, row.find("  ", at + 2) - at - 2);
}

// No reordering of the shipped lines reads clean: two lines swapped however far apart, one line
// moved anywhere, the whole file shuffled. Only lines in the wrong place are warned about, and the
// listing says where each moved line belongs. Unused lines in each other's places change nothing.
TEST(IniChecker, LinesMovedAnywhereAreFound) {
  const std::vector<std::string> shipped = shippedLines();
  auto unused = [](int line) { return line >= 2 && line <= 4; };
  // The place of a text in the shipped file, by comparing whole lines. It relies on the shipped
  // lines being all different, as find stops at the first match, and on the tests below moving
  // lines without changing them; an unknown text would give 25.
  auto belongs = [&](const std::string& text) {
    return (int)(std::find(shipped.begin(), shipped.end(), text) - shipped.begin()) + 1;
  };
  // The check common to all reorderings: there are warnings, they are of the kinds for moved lines
  // and no others, and the listing points each displaced line to its own place. An empty label or
  // a wrong key must not be reported, as both would merely follow from the move.
  auto check = [&](const std::vector<std::string>& lines, const std::string& what) {
    IniReport r = checkSettingsBytes(joined(lines));
    std::string listing = printed(r);
    EXPECT_EQ(iniExitStatus(r), iniExitWarnings) << what << "\n" << listing;
    for (const IniWarning& w : r.warnings)
      EXPECT_TRUE(w.problem == iniLineMisplaced || w.problem == iniLineMissing || w.problem == iniLineInserted)
          << what << ": " << w.message;
    // The place expected for each row is worked out from the text itself and not from what the
    // test did to the file, so the same loop serves swaps, moves and shuffles. A row whose line is
    // in place is not looked at here.
    for (int line = 1; line <= settingsLineCount; ++line) {
      int meant = belongs(lines[line - 1]);
      if (meant != line && !(unused(line) && unused(meant))) {
        EXPECT_EQ(belongsOn(rowOf(listing, line)), "line " + std::to_string(meant)) << what << "\n" << listing;
      }
    }
    // The report goes back to the caller because swaps have a stricter rule than the other
    // reorderings: exactly one warning.
    return r;
  };
  // Each pair a < b of the 24 lines is tried: 276 pairs, less the 3 made of unused lines, whose
  // swap is no mistake and would fail the check for warnings.
  for (int a = 1; a <= settingsLineCount; ++a)
    for (int b = a + 1; b <= settingsLineCount; ++b) {
      if (unused(a) && unused(b)) continue;
      std::string what = "lines " + std::to_string(a) + " and " + std::to_string(b) + " swapped";
      std::vector<std::string> lines = shipped;
      std::swap(lines[a - 1], lines[b - 1]);
      IniReport r = check(lines, what);
      // One warning for the swap: next to each other, one of them moved up; further apart, swapped.
      ASSERT_EQ(r.warnings.size(), 1u) << what << "\n" << printed(r);
      // Neighbours swapped look the same as one line moved by one place, so the fix is a single
      // move. Lines further apart would need two moves, so there the fix names both in one swap.
      // compare looks at the first characters of the fix and nothing after them.
      const char* fix = b == a + 1 ? "move line " : "swap lines ";
      EXPECT_EQ(r.warnings[0].fix.compare(0, strlen(fix), fix), 0) << what << ": " << r.warnings[0].fix;
      for (int moved : {a, b}) {
        lines = shipped;
        std::string line = lines[moved - 1];
        lines.erase(lines.begin() + moved - 1);
        // The index is the target line less one, with no correction for the line erased before:
        // insert then places the line exactly on the target number in the finished file, in both
        // directions.
        lines.insert(lines.begin() + (moved == a ? b : a) - 1, line);
        check(lines, "line " + std::to_string(moved) + " moved to line " + std::to_string(moved == a ? b : a));
      }
    }
  // A fixed seed and a generator written out here give the same 40 orders on each run and platform
  // with a 32-bit unsigned, so a failure can be repeated. Unsigned arithmetic wraps around without
  // harm.
  unsigned seed = 24;
  for (int shuffle = 0; shuffle < 40; ++shuffle) {
    std::vector<std::string> lines = shipped;
    // Shuffles from the end: line i is swapped with one of the places 0 to i, itself included. The
    // shift by 16 takes the upper bits, since the low bits of such a generator repeat after a few
    // steps.
    for (int i = settingsLineCount - 1; i > 0; --i) {
      seed = seed * 1103515245u + 12345u;
      std::swap(lines[i], lines[(seed >> 16) % (i + 1)]);
    }
    // The whole shuffled file goes into the text of a failure, as the number of the shuffle alone
    // would not show what was checked.
    check(lines, "shuffle " + std::to_string(shuffle) + ":\n" + joined(lines));
  }
}

// A file saved in an 8-bit code page: the likely code page is judged from the bytes, and the
// listing shows its lines in it, with no escapes.
TEST(IniChecker, CodePageIsJudgedFromTheBytesAndTheLinesShownInIt) {
  // The same label twice: label holds the bytes as an editor would save them in the code page,
  // shown the text they stand for in UTF-8, which the listing has to print. codePage and name are
  // what the warning must say.
  struct PageCase {
    const char* language;
    int line;
    std::string label;  // in the code page
    int codePage;
    const char* name;
    const char* shown;  // the label in UTF-8
  };
  // Some labels are split into two literals because a hexadecimal escape takes in all hexadecimal
  // digits that follow it: in "\xB9" "d" the letter d would otherwise belong to the number. Each
  // case has to be judged from the few bytes of a single label, since the rest of the file is
  // plain ASCII.
  const PageCase cases[] = {
      {"German", 17, "Waffe s\xE4ubern", 1252, "Western European", "Waffe s\xC3\xA4ubern"},
      {"French", 7, "S'asseoir pr\xE8s du feu", 1252, "Western European", "S'asseoir pr\xC3\xA8s du feu"},
      {"Spanish", 9, "Cancelaci\xF3n", 1252, "Western European", "Cancelaci\xC3\xB3n"},
      {"Italian", 9, "Pi\xF9 tardi", 1252, "Western European", "Pi\xC3\xB9 tardi"},
      {"Portuguese", 8, "Sentar no ch\xE3o", 1252, "Western European", "Sentar no ch\xC3\xA3o"},
      {"Polish", 7,
       "Usi\xB9"
       "d\x9F i odpocznij",
       1250, "Central European",
       "Usi\xC4\x85"
       "d\xC5\xBA i odpocznij"},
      {"Czech", 5,
       "Um\xFDt si obli\xE8"
       "ej",
       1250, "Central European",
       "Um\xC3\xBDt si obli\xC4\x8D"
       "ej"},
      {"Russian", 5, "\xD3\xEC\xFB\xF2\xFC\xF1\xFF", 1251, "Cyrillic",
       "\xD0\xA3\xD0\xBC\xD1\x8B\xD1\x82\xD1\x8C\xD1\x81\xD1\x8F"},
  };
  for (const PageCase& c : cases) {
    // The shipped name is put back in front of the label, so that the line is still recognised as
    // the one that belongs there and the encoding is the only fault.
    std::string text = std::string(iniDefaultLines[c.line - 1].name) + "=" + c.label;
    IniReport r = checkSettingsBytes(shippedWith(c.line, text));
    ASSERT_EQ(found(r), std::vector<Found>{(Found{iniNotUtf8, c.line})}) << c.language;
    EXPECT_EQ(r.codePage, c.codePage) << c.language;
    std::string page = "most likely " + std::to_string(c.codePage) + " (" + c.name + ")";
    EXPECT_NE(r.warnings[0].message.find(page), std::string::npos) << c.language << ": " << r.warnings[0].message;
    std::string listing = printed(r);
    std::string row = rowOf(listing, c.line);
    // The label is shown decoded, between quotes, and the check after it makes sure that no byte
    // of the row was left as an escape. The note looked for below tells the player that the text
    // is a reading in a guessed code page.
    EXPECT_NE(row.find(std::string("\"") + c.shown + "\""), std::string::npos) << c.language << ": " << row;
    EXPECT_EQ(row.find("\\x"), std::string::npos) << c.language << ": " << row;
    EXPECT_NE(
        listing.find("Line " + std::to_string(c.line) + " is shown as read in code page " + std::to_string(c.codePage)),
        std::string::npos)
        << listing;
  }
}

// A file that is no settings file is named as what it looks like, with what to drop instead, and
// gets the status of a file that cannot be read; nothing of it is listed.
TEST(IniChecker, FilesThatAreNoSettingsFileAreNamedAsWhatTheyLookLike) {
  std::string noise;
  unsigned seed = 11;
  // 3000 bytes that are the same on each run: the assignment inside the expression steps the
  // generator, and the cast keeps bits 16 to 23 of its state.
  for (int i = 0; i < 3000; ++i) noise += (char)((seed = seed * 1103515245u + 12345u) >> 16);
  struct LookCase {
    const char* name;
    // The bytes and the name are chosen apart from each other, because the answer depends on both:
    // the same DLL header is the plugin itself, the script host, some other plugin or just a DLL,
    // according to the name it comes with.
    std::string bytes;
    const char* messageHas;
    const char* fixHas;
  };
  const char* dropInstead =
      "drop Hearthwood.ini on hearthwood-ini.exe instead: with file name extensions hidden it is "
      "the \"Hearthwood\" whose Type in Explorer reads \"Configuration settings\"";
  // The bytes decide the kind and the name refines it: a .zip and a .docx start with the same
  // signature. In odd.exe the offset of the PE header is 0xFFFFFFF0 in a file of 64 bytes, so the
  // checker has to call it a program without following that offset. The last case has no name and
  // is called "this file".
  const LookCase cases[] = {
      {"Hearthwood.asi", peHead(true),
       "Hearthwood.asi is the plugin itself (a Windows DLL), not its settings: with file name extensions hidden it "
       "shows as \"Hearthwood\", like Hearthwood.ini",
       dropInstead},
      {"hearthwood-ini.exe", peHead(false), "hearthwood-ini.exe is this settings checker itself", dropInstead},
      {"Hearthwood.exe", peHead(false), "Hearthwood.exe is a Windows program, not a settings file: with file name",
       dropInstead},
      {"ScriptHookRDR2.dll", peHead(true), "is the script host that loads the plugin", dropInstead},
      {"Other.asi", peHead(true), "Other.asi is a plugin (a Windows DLL)", dropInstead},
      {"tools.dll", peHead(true), "tools.dll is a Windows DLL, not a settings file", dropInstead},
      {"odd.exe", "MZ" + std::string(0x3A, '\0') + "\xF0\xFF\xFF\xFF", "odd.exe is a Windows program", dropInstead},
      {"Hearthwood-1.0.0-win64.zip", std::string("PK\x03\x04\x14\0", 6) + readBytes(shippedPath),
       "is a zip archive, not a settings file",
       "take Hearthwood.ini out of the zip first (right-click the zip, Extract All)"},
      {"Hearthwood.docx", std::string("PK\x03\x04\x14\0", 6), "is a word processor's document", dropInstead},
      {"screenshot.png", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), "screenshot.png is a PNG image",
       dropInstead},
      {"Hearthwood.rtf", "{\\rtf1\\ansi ActionKey=X\\par Unused1=\\par}",
       "is a Rich Text document (as WordPad saves it)", "Plain text document"},
      {"hearthwood-ini",
       std::string("\x7F"
                   "ELF\2\1\1\0\0\0\0\0\0\0\0\0",
                   16),
       "is a Linux program", dropInstead},
      {"", noise, "this file holds binary data, not text", dropInstead},
  };
  for (const LookCase& c : cases) {
    IniReport r = checkSettingsBytes(c.bytes, c.name);
    ASSERT_EQ(found(r), std::vector<Found>{(Found{iniNotSettingsFile, 0})}) << c.name;
    EXPECT_NE(r.warnings[0].message.find(c.messageHas), std::string::npos) << c.name << ": " << r.warnings[0].message;
    EXPECT_NE(r.warnings[0].fix.find(c.fixHas), std::string::npos) << c.name << ": " << r.warnings[0].fix;
    EXPECT_EQ(iniExitStatus(r), iniExitUnreadable) << c.name;
    std::string out = printed(r);
    // The heading has the fixed name that printed passes on, while the messages above have the
    // name given to checkSettingsBytes. The listing is left out, as rows of binary data would tell
    // a player nothing.
    EXPECT_NE(out.find("Hearthwood.ini: not a settings file\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("Line  Value"), std::string::npos) << out;
  }
  // The real thing, from the disk: the built checker, and in the Windows build the built plugin.
  IniReport r = checkSettingsPath(HEARTHWOOD_INI_BINARY);
  EXPECT_EQ(found(r), std::vector<Found>{(Found{iniNotSettingsFile, 0})});
  EXPECT_EQ(iniExitStatus(r), iniExitUnreadable);
#ifdef HEARTHWOOD_ASI_BINARY
  r = checkSettingsPath(HEARTHWOOD_ASI_BINARY);
  ASSERT_EQ(found(r), std::vector<Found>{(Found{iniNotSettingsFile, 0})});
  EXPECT_NE(r.warnings[0].message.find("Hearthwood.asi is the plugin itself (a Windows DLL)"), std::string::npos)
      << r.warnings[0].message;
#endif
}

// A huge line is read whole by the plugin's reader, and printed once, cut, with its length.
TEST(IniChecker, AHugeLineIsPrintedOnceAndCut) {
  const size_t size = 8 * 1024 * 1024;
  for (int line : {1, 7}) {
    std::string text = std::string(iniDefaultLines[line - 1].name) + "=" + std::string(size, 'Q');
    IniReport r = checkSettingsBytes(shippedWith(line, text));
    EXPECT_EQ(r.lines[line - 1].size(), size);
    EXPECT_EQ(found(r), std::vector<Found>{(Found{line == 1 ? iniKeyTooLong : iniLabelTooLong, line})});
    std::string out = printed(r);
    // A bound on the whole output and not only on the row: the warning and its fix speak of the
    // line as well and must not repeat its text in full.
    EXPECT_LT(out.size(), 8000u) << line;
    size_t quotedRuns = 0;
    // Counts the places where a quoted run of Q begins. One is allowed, in the listing; a second
    // would mean that the message or the fix quotes the value again.
    for (size_t at = out.find("\"QQQ"); at != std::string::npos; at = out.find("\"QQQ", at + 1)) ++quotedRuns;
    EXPECT_EQ(quotedRuns, 1u) << out;
    // The row shows as many characters as a label may have, then an ellipsis (U+2026, the bytes E2
    // 80 A6) inside the quotes, and after them the full length with commas between the thousands.
    EXPECT_NE(rowOf(out, line).find("\"" + std::string(iniLabelCharacterLimit, 'Q') +
                                    "\xE2\x80\xA6\" (8,388,608 characters)"),
              std::string::npos)
        << rowOf(out, line);
  }
}

//-----------------------------------------------------------------------------
// Listing
//-----------------------------------------------------------------------------

// Every line in plain words, the key by its letter; no code names, no hexadecimal controls.
TEST(IniChecker, ListsEveryLineWithWhatItIsFor) {
  // The shipped file has nothing to warn about, so this listing shows the plain form: the rows, no
  // "Belongs on" column, and "No warnings" in place of the warnings.
  std::string listing = printed(checkSettingsBytes(readBytes(shippedPath)));
  EXPECT_TRUE(endsWith(rowOf(listing, 1), "  action key: X")) << listing;
  for (int line = 2; line <= 4; ++line) EXPECT_TRUE(endsWith(rowOf(listing, line), "  not used")) << line;
  for (int line = 5; line <= settingsLineCount; ++line)
    EXPECT_TRUE(endsWith(rowOf(listing, line), std::string("  ") + iniDefaultLines[line - 1].use)) << listing;
  EXPECT_NE(rowOf(listing, 5).find("\"Wash face\""), std::string::npos);
  EXPECT_EQ(rowOf(listing, 25), "");
  // The search is for a capital P, as names in the code would have it; the plain word "prompt" in
  // a sentence does not match.
  EXPECT_EQ(listing.find("Prompt"), std::string::npos) << listing;
  EXPECT_EQ(listing.find("0x"), std::string::npos) << listing;
  EXPECT_EQ(listing.find("Belongs on"), std::string::npos) << listing;
  EXPECT_NE(listing.find("No warnings"), std::string::npos);
}

TEST(IniChecker, ListingShowsTheResolvedKeyMissingLinesAndWarnings) {
  std::string listing = printed(checkSettingsBytes("ActionKey=F\n2\n3\n4\nWash=\xEF\xBB\xBFwash\n"));
  EXPECT_TRUE(endsWith(rowOf(listing, 1), "action key: F")) << listing;
  EXPECT_NE(rowOf(listing, 5).find("\"\\xEF\\xBB\\xBFwash\""), std::string::npos) << listing;
  EXPECT_NE(rowOf(listing, 6).find("(missing)"), std::string::npos) << listing;
  EXPECT_NE(listing.find("1 warning:\nLine 6: the file has 5 lines, not 24"), std::string::npos) << listing;
  EXPECT_NE(listing.find("  Fix: add the missing lines"), std::string::npos) << listing;

  // A value that falls back shows the letter the plugin uses beside what the file says.
  std::string row = rowOf(printed(checkSettingsBytes(shippedWith(1, "ActionKey=t"))), 1);
  EXPECT_TRUE(endsWith(row, "action key: X, as the value is no key letter")) << row;
  EXPECT_NE(row.find("\"t\""), std::string::npos) << row;
}

// Once lines have moved, a column says where each moved line's text belongs.
TEST(IniChecker, ListingShowsWhereMovedLinesBelong) {
  std::string listing = printed(checkSettingsBytes(shippedWithout(10, 10)));
  EXPECT_NE(listing.find("Line  Value                    Belongs on  Used for\n"), std::string::npos) << listing;
  EXPECT_NE(rowOf(listing, 9).find("\"Cancel\"                             label:"), std::string::npos) << listing;
  EXPECT_NE(rowOf(listing, 10).find("\"Let horse rest\"         line 11     label: hitch the horse"), std::string::npos)
      << listing;
  EXPECT_NE(rowOf(listing, 24).find("(missing)"), std::string::npos) << listing;
  listing = printed(checkSettingsBytes("[Hearthwood]\n" + readBytes(shippedPath)));
  EXPECT_NE(rowOf(listing, 1).find("no line"), std::string::npos) << listing;
  EXPECT_NE(rowOf(listing, 2).find("line 1"), std::string::npos) << listing;
}

// What goes to the terminal is UTF-8 text and line feeds only, whatever bytes the file holds:
// a UTF-16 file gets no listing, other bytes are spelled out as escapes.
TEST(IniChecker, PrintsNoRawBytes) {
  std::string noise;
  unsigned seed = 7;
  for (int i = 0; i < 3000; ++i) noise += (char)((seed = seed * 1103515245u + 12345u) >> 16);
  // Input that could do harm if it were copied out as it is: both byte orders of UTF-16, with and
  // without the mark; a label with a Latin-1 byte and an ESC sequence, which a terminal would
  // carry out as a command; a file that is nothing but a mark; and noise.
  const std::string files[] = {
      utf16(readBytes(shippedPath), true, true),
      utf16(readBytes(shippedPath), false, false),
      shippedWith(13, "Spurs=\xC9peronner le cheval\x1B[2J"),
      "\xFE\xFF",
      noise,
  };
  for (const std::string& bytes : files) {
    IniReport r = checkSettingsBytes(bytes);
    std::string out = printed(r);
    for (size_t i = 0; i < out.size(); ++i) {
      // The cast matters where char is signed: a byte from 0x80 up would be negative, fail the
      // comparison with 0x20, and make correct UTF-8 output look like a control character. Such
      // bytes pass here and are left to the encoding check after the loop.
      unsigned char c = (unsigned char)out[i];
      ASSERT_TRUE(c == '\n' || (c >= 0x20 && c != 0x7F)) << "byte " << (int)c << " at " << i << ":\n" << out;
    }
    EXPECT_FALSE(r.warnings.empty()) << out;
    // Valid UTF-8: a round trip through the checker's own quoting would escape anything else.
    EXPECT_EQ(checkSettingsBytes(out).encoding, iniUtf8);
  }
  EXPECT_NE(printed(checkSettingsBytes(files[0])).find("cannot read this file as settings"), std::string::npos);
  EXPECT_EQ(printed(checkSettingsBytes(files[0])).find("Line  Value"), std::string::npos);
}

//-----------------------------------------------------------------------------
// The default file and the shipped translations
//-----------------------------------------------------------------------------

// The checker's own copy of the default file is the shipped file, and its words are the README's.
TEST(IniChecker, DefaultTableIsTheShippedFileInTheReadmesWords) {
  // Three copies of the same facts are held together here: the shipped file, the checker's table
  // and the README. A label or a use changed in one of them has to be changed in the others, or
  // this test names the line.
  std::vector<std::string> lines = shippedLines();
  ASSERT_EQ(lines.size(), (size_t)settingsLineCount);
  std::string readme = readBytes(std::string(HEARTHWOOD_SOURCE_DIR) + "/README.md");
  for (int line = 1; line <= settingsLineCount; ++line) {
    const IniDefaultLine& def = iniDefaultLines[line - 1];
    EXPECT_EQ(lines[line - 1], std::string(def.name) + "=" + def.value) << line;
    if (line < 5) continue;
    std::string row = "| " + std::to_string(line) + " | `" + lines[line - 1] + "` | " + def.use + " |\n";
    EXPECT_NE(readme.find(row), std::string::npos) << "README.md has no row " << row;
    EXPECT_NE(def.prompt, nullptr) << line;
  }
  // Looks from the other side: no prompt may take its label from the key line or the unused lines,
  // which are 1 to 4.
  for (const PromptDef& def : promptDefs) EXPECT_GE(def.labelLine, 5) << def.name;
}

std::vector<std::string> translationPaths() {
  std::vector<std::string> paths;
  std::string folder = std::string(HEARTHWOOD_DIST_DIR) + "/lang";
  // Takes the files from the folder and not from a list, so a translation added there is tested
  // without a change here. The path is joined with "/" on each platform, which the later search
  // for the last "/" relies on.
  for (const std::string& name : fileNamesIn(folder))
    if (endsWith(name, ".ini")) paths.push_back(folder + "/" + name);
  return paths;
}

// Every shipped translation reads clean, as UTF-8 without a byte order mark, with the default
// file's 24 lines, names, key and unused lines: only the labels are translated.
TEST(IniChecker, ShippedTranslationsAreCleanAndKeepTheDefaultLines) {
  std::vector<std::string> paths = translationPaths();
  // The fixed list guards against a translation that is lost: the loop over the folder would not
  // notice a file that is not there, and with an empty folder it would test nothing.
  for (const char* language :
       {"de", "es", "es-MX", "fr", "it", "ja", "ko", "pl", "pt-BR", "ru", "zh-Hans", "zh-Hant"}) {
    std::string path = std::string(HEARTHWOOD_DIST_DIR) + "/lang/Hearthwood." + language + ".ini";
    EXPECT_NE(std::find(paths.begin(), paths.end(), path), paths.end()) << "no " << path;
  }
  std::vector<std::string> shipped = shippedLines();
  for (const std::string& path : paths) {
    IniReport r = checkSettingsPath(path.c_str());
    EXPECT_EQ(iniExitStatus(r), iniExitClean) << path << "\n" << printed(r);
    EXPECT_EQ(r.fileLines, settingsLineCount) << path;
    EXPECT_EQ(r.lines[0], "X") << path;
    std::string bytes = readBytes(path);
    EXPECT_NE(bytes.compare(0, 3, "\xEF\xBB\xBF"), 0) << path << " starts with a byte order mark";
    EXPECT_EQ(bytes.find('\r'), std::string::npos) << path;
    std::istringstream in(bytes);
    int line = 0;
    for (std::string text; std::getline(in, text) && line < settingsLineCount; ++line) {
      const std::string& mine = shipped[line];
      std::string name = mine.substr(0, mine.find('=') + 1);
      if (line < 4)
        EXPECT_EQ(text, mine) << path << ": line " << line + 1;
      else
        EXPECT_EQ(text.compare(0, name.size(), name), 0) << path << ": line " << line + 1 << " is not " << name;
    }
  }
}

//-----------------------------------------------------------------------------
// Unreadable files and the command line
//-----------------------------------------------------------------------------

TEST(IniChecker, MissingFileOrFolderCannotBeRead) {
  std::string folder = tempPath("hearthwood_ini_folder.ini");
  makeFolder(folder);
  // Three ways of not being readable, which must look alike to the caller: no such file, a folder
  // whose name ends in .ini, and, where the system can refuse it, a file without read permission.
  std::vector<std::string> paths = {tempPath("hearthwood_ini_missing.ini"), folder};
  std::string locked = tempPath("hearthwood_ini_locked.ini");
#ifndef _WIN32
  // A file without read permission; root reads a file whatever its mode says, and on Windows
  // a mode only makes a file read-only.
  if (geteuid() != 0) {
    writeBytes(locked, readBytes(shippedPath));
    chmod(locked.c_str(), 0);
    // locked is checked only if it was written with its permission taken away. Otherwise the path
    // stays out of the list, as a user with root's rights could read the file and the expectations
    // would fail.
    paths.push_back(locked);
  }
#endif
  for (const std::string& path : paths) {
    IniReport r = checkSettingsPath(path.c_str());
    EXPECT_FALSE(r.readable) << path;
    EXPECT_FALSE(r.readError.empty()) << path;
    EXPECT_EQ(iniExitStatus(r), iniExitUnreadable) << path;
    // Two streams, because it matters where the text goes: the reason belongs on the error stream,
    // and standard output stays empty when there is no report to print.
    std::ostringstream out, err;
    const char* argv[] = {"hearthwood-ini", path.c_str()};
    EXPECT_EQ(runIniChecker(2, argv, out, err), iniExitUnreadable) << path;
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("cannot read " + path), std::string::npos) << err.str();
  }
  EXPECT_NE(printed(checkSettingsPath(folder.c_str())).find("it is a folder"), std::string::npos);
  removeFolder(folder);
  removeFile(locked);
}

// A path inside a folder, with the separator of the platform, as the checker prints it.
std::string inFolder(const std::string& folder, const std::string& name) {
  // The results are compared with the checker's output character by character, so they have to be
  // in the same form: UTF-8, with the backslash on Windows and the slash elsewhere. Going through
  // nativePath keeps names in other scripts whole.
  return (nativePath(folder) / nativePath(name)).u8string();
}

// A missing file names the files of its folder whose names are close to it, each with its fix:
// the extension Explorer hides, a translation not renamed, a copy, the zip, a shortcut.
TEST(IniChecker, AMissingFileNamesTheNearMissesInItsFolder) {
  // fixLacks is for a hint that must not appear, and is null where there is nothing to rule out.
  // Explorer hides .txt but a .bak shows, so the advice on hidden extensions would be wrong there.
  struct MissCase {
    const char* file;
    const char* fixHas;
    const char* fixLacks;
  };
  const MissCase cases[] = {
      {"Hearthwood.ini.txt",
       "rename Hearthwood.ini.txt to Hearthwood.ini; Explorer hides the .txt: View > Show > File name extensions",
       nullptr},
      {"Hearthwood.ini.bak", "rename Hearthwood.ini.bak to Hearthwood.ini", "Explorer hides"},
      {"Hearthwood.ini.lnk",
       "this is a shortcut to a file, not the file: copy the file itself here, named Hearthwood.ini", nullptr},
      {"Hearthwood.txt", "rename Hearthwood.txt to Hearthwood.ini; Explorer hides the .txt", nullptr},
      {"Hearthwood", "rename Hearthwood to Hearthwood.ini: it has no extension", nullptr},
      {"Hearthwood.fr.ini",
       "to play with the French labels of this translation, rename Hearthwood.fr.ini to Hearthwood.ini (or copy it "
       "over the Hearthwood.ini of the game folder)",
       nullptr},
      {"Hearthwood.zh-Hant.ini", "the Traditional Chinese labels", nullptr},
      {"Hearthwood.xx.ini", "to play with the labels of this translation", nullptr},
      // With the .ini hidden, a rename in Explorer to "Hearthwood.ini" would give Hearthwood.ini.ini.
      {"Hearthwood (1).ini",
       "if it holds the settings, rename Hearthwood (1).ini to Hearthwood.ini; Explorer hides the .ini", nullptr},
      {"Hearthwood - Copy.ini.txt", "rename Hearthwood - Copy.ini.txt to Hearthwood.ini; Explorer hides the .txt",
       nullptr},
      {"Hearthwood-1.0.0-win64.zip", "open the release zip and copy Hearthwood.asi and Hearthwood.ini out of it",
       nullptr},
#ifndef _WIN32
      // On Windows the checker, like the game, finds the file whatever its capitals.
      {"hearthwood.INI", "rename hearthwood.INI to Hearthwood.ini (the same name, in other capitals)", nullptr},
#endif
  };
  int folderNumber = 0;
  for (const MissCase& c : cases) {
    // A folder for each case. In a shared one the files of earlier cases would be near misses too,
    // and the count of exactly one below would fail.
    std::string folder = tempPath("near" + std::to_string(++folderNumber));
    makeFolder(folder);
    // Each file gets the same shipped bytes, even the one named as a zip or a shortcut, so the
    // different fixes can come from the names alone.
    writeBytes(inFolder(folder, c.file), readBytes(shippedPath));
    std::string path = inFolder(folder, "Hearthwood.ini");
    IniReport r = checkSettingsPath(path.c_str());
    EXPECT_FALSE(r.readable) << c.file;
    EXPECT_EQ(iniExitStatus(r), iniExitUnreadable) << c.file;
    ASSERT_EQ(r.nearMisses.size(), 1u) << c.file;
    EXPECT_EQ(r.nearMisses[0].name, c.file);
    EXPECT_NE(r.nearMisses[0].fix.find(c.fixHas), std::string::npos) << c.file << ": " << r.nearMisses[0].fix;
    if (c.fixLacks) {
      EXPECT_EQ(r.nearMisses[0].fix.find(c.fixLacks), std::string::npos) << r.nearMisses[0].fix;
    }
    std::ostringstream out;
    printIniReport(r, path.c_str(), out);
    EXPECT_NE(out.str().find("cannot read " + path + ": No such file or directory\n"), std::string::npos) << out.str();
    // The fix is taken from the report and not spelled out again: its content is checked above,
    // and this is about the frame around it, with the name indented by two blanks, the fix by
    // four, and a full stop at the end.
    EXPECT_NE(out.str().find("A file in that folder has a name close to Hearthwood.ini:\n  " + std::string(c.file) +
                             "\n    Fix: " + r.nearMisses[0].fix + ".\n"),
              std::string::npos)
        << out.str();
    removeTree(folder);
  }
}

// What is no near miss: the plugin, the checker and other names; a folder of the zip's files
// holding Hearthwood.ini is one. Many near misses are cut short; a given name has its own.
TEST(IniChecker, NearMissesLeaveOutThePluginAndOtherNames) {
  std::string folder = tempPath("near");
  makeFolder(folder);
  // Names that do turn up beside the settings file, two of them starting with Hearthwood. None is
  // something to rename to Hearthwood.ini, and suggesting it for the plugin would break the
  // installation. The files are empty, as the names are what counts.
  for (const char* name : {"Hearthwood.asi", "hearthwood-ini.exe", "README.txt", "settings.ini", "ScriptHookRDR2.dll"})
    writeBytes(inFolder(folder, name), "");
  std::string missing = inFolder(folder, "Hearthwood.ini");
  IniReport r = checkSettingsPath(missing.c_str());
  // The name streamed after the macro is evaluated only when the expectation fails, and then there
  // is an element 0 to read; with an empty list this line does not touch it.
  EXPECT_EQ(r.nearMisses.size(), 0u) << r.nearMisses[0].name;
  std::ostringstream out;
  printIniReport(r, missing.c_str(), out);
  EXPECT_NE(out.str().find("Fix: put Hearthwood.ini in the game folder"), std::string::npos) << out.str();

  // A folder counts as a near miss here because there is a Hearthwood.ini inside it, as after
  // unpacking the zip into the game folder. The fix is then a copy and not a rename.
  std::string unpacked = inFolder(folder, "Hearthwood-1.0.0-win64");
  makeFolder(unpacked);
  writeBytes(inFolder(unpacked, "Hearthwood.ini"), readBytes(shippedPath));
  r = checkSettingsPath(missing.c_str());
  ASSERT_EQ(r.nearMisses.size(), 1u);
  EXPECT_EQ(r.nearMisses[0].name, "Hearthwood-1.0.0-win64");
  EXPECT_NE(r.nearMisses[0].fix.find("copy the Hearthwood.ini in this folder out into " + folder), std::string::npos)
      << r.nearMisses[0].fix;

  for (int i = 1; i <= 15; ++i) writeBytes(inFolder(folder, "Hearthwood (" + std::to_string(i) + ").ini"), "");
  r = checkSettingsPath(missing.c_str());
  // The 15 numbered copies and the unpacked folder make 16 near misses. Twelve are listed and the
  // rest become one last entry, with an empty name and the fix "and 4 more", so the list has 13
  // elements. Code that walks the list has to expect that nameless entry.
  ASSERT_EQ(r.nearMisses.size(), 13u);
  EXPECT_EQ(r.nearMisses.back().name, "");
  EXPECT_EQ(r.nearMisses.back().fix, "and 4 more");

  std::string mine = inFolder(folder, "mine.ini");
  writeBytes(mine + ".txt", "");
  r = checkSettingsPath(mine.c_str());
  // The Hearthwood copies are still in the folder, so the list may hold more than one entry. What
  // counts is that the file closest to the name asked for, mine.ini.txt, comes first, and that its
  // fix speaks of mine.ini and not of Hearthwood.ini.
  ASSERT_FALSE(r.nearMisses.empty());
  EXPECT_EQ(r.nearMisses[0].fix,
            "rename mine.ini.txt to mine.ini; Explorer hides the .txt: View > Show > File name "
            "extensions");

  // With the folder itself missing there is nowhere to look for similar names, so the error has to
  // say that the folder is the problem.
  std::string nowhere = inFolder(inFolder(folder, "no such folder"), "Hearthwood.ini");
  r = checkSettingsPath(nowhere.c_str());
  EXPECT_NE(r.readError.find("(the folder " + inFolder(folder, "no such folder") + " does not exist)"),
            std::string::npos)
      << r.readError;
  removeTree(folder);
}

// Every shipped translation, copied without being renamed, is named by its language.
TEST(IniChecker, EveryShippedTranslationIsNamedByItsLanguage) {
  std::string folder = tempPath("lang");
  for (const std::string& path : translationPaths()) {
    makeFolder(folder);
    std::string name = path.substr(path.rfind('/') + 1);
    writeBytes(inFolder(folder, name), readBytes(path));
    std::string missing = inFolder(folder, "Hearthwood.ini");
    IniReport r = checkSettingsPath(missing.c_str());
    ASSERT_EQ(r.nearMisses.size(), 1u) << name;
    EXPECT_NE(r.nearMisses[0].fix.find(" labels of this translation"), std::string::npos) << r.nearMisses[0].fix;
    // "the labels of this translation" is the wording for a language code that the checker does
    // not know, as with xx above. A new translation in the lang folder therefore fails here until
    // the checker has a name for its language.
    EXPECT_EQ(r.nearMisses[0].fix.find("the labels of this translation"), std::string::npos)
        << name << " has no language in the checker: " << r.nearMisses[0].fix;
    removeTree(folder);
  }
}

// The header gives the file's full path and name; a note says when the file is not where the
// game reads it, or not named as the game reads it. Notes are no warnings.
TEST(IniChecker, TheHeaderSaysWhichCopyWasChecked) {
  // beside lists the files put next to the checked one, name is the checked file, and place is
  // what the checker must conclude from the two. notes holds the beginning of each note, or all of
  // it, in any order.
  struct PlaceCase {
    std::vector<const char*> beside;
    const char* name;
    IniPlace place;
    std::vector<const char*> notes;
  };
  // The place depends on the plugin and the script host together: neither, the plugin alone, or
  // both. Their names are matched without regard to capitals, as the third case shows. A wrong
  // file name gives a note of its own, so the last case has two.
  const PlaceCase cases[] = {
      {{},
       "Hearthwood.ini",
       iniAwayFromPlugin,
       {"Note: no Hearthwood.asi lies beside this file: the game reads the Hearthwood.ini in the game folder, beside "
        "Hearthwood.asi, so this copy may not be the one that counts.\n"}},
      {{"Hearthwood.asi"},
       "Hearthwood.ini",
       iniBesidePluginOnly,
       {"Note: Hearthwood.asi lies beside this file but ScriptHookRDR2.dll does not, so this is not the game folder "
        "(the "
        "unpacked release zip, say)"}},
      {{"hearthwood.ASI", "scripthookrdr2.dll"}, "Hearthwood.ini", iniInGameFolder, {}},
      {{"Hearthwood.asi", "ScriptHookRDR2.dll"},
       "Hearthwood.ini.txt",
       iniInGameFolder,
       {"Note: the game reads only a file named Hearthwood.ini, not Hearthwood.ini.txt: rename Hearthwood.ini.txt to "
        "Hearthwood.ini; Explorer hides the .txt: View > Show > File name extensions.\n"}},
      {{},
       "Hearthwood.de.ini",
       iniAwayFromPlugin,
       {"Note: the game reads only a file named Hearthwood.ini, not Hearthwood.de.ini: to play with the German labels",
        "Note: no Hearthwood.asi lies beside this file"}},
  };
  int folderNumber = 0;
  for (const PlaceCase& c : cases) {
    std::string folder = tempPath("place" + std::to_string(++folderNumber));
    makeFolder(folder);
    for (const char* name : c.beside) writeBytes(inFolder(folder, name), "");
    std::string path = inFolder(folder, c.name);
    writeBytes(path, readBytes(shippedPath));
    IniReport r = checkSettingsPath(path.c_str());
    EXPECT_EQ(r.place, c.place) << c.name;
    // Notes leave the exit status alone: a file with correct lines is clean even when it lies in
    // the wrong folder or has the wrong name.
    EXPECT_EQ(iniExitStatus(r), iniExitClean) << c.name;
    EXPECT_EQ(r.fullPath, path);
    std::ostringstream out;
    printIniReport(r, path.c_str(), out);
    // compare at position 0 asks for these two lines at the very top, before notes and listing, so
    // that a player with several copies sees first which one was read.
    std::string header = std::string(c.name) + ": 24 lines, read as the plugin reads it\nFull path: " + path + "\n";
    EXPECT_EQ(out.str().compare(0, header.size(), header), 0) << out.str();
    size_t notes = 0;
    // Counting the notes finds those that should not be there, which the search for the expected
    // ones would miss. The case in the game folder expects none at all.
    for (size_t at = out.str().find("\nNote: "); at != std::string::npos; at = out.str().find("\nNote: ", at + 1))
      ++notes;
    EXPECT_EQ(notes, c.notes.size()) << out.str();
    for (const char* note : c.notes) EXPECT_NE(out.str().find(note), std::string::npos) << out.str();
    removeTree(folder);
  }
}

// A name that is not UTF-8 (a Latin-1 file name on Linux; on Windows, what a program could pass
// the functions) is checked where the system allows it and printed as an escape or U+FFFD, never
// raw, and never stops the checker.
TEST(IniChecker, NamesThatAreNotUtf8AreEscaped) {
  std::string folder = tempPath("caf\xE9");
  std::string path = folder + "/Hearthwood.ini";
  // At this point the folder does not exist yet, so this is the path of the error message; the
  // second half, after the folder is made, is the path of the full report. Both print the name and
  // both have to escape it.
  IniReport r = checkSettingsPath(path.c_str());
  EXPECT_FALSE(r.readable);
  std::ostringstream out;
  printIniReport(r, path.c_str(), out);
#ifdef _WIN32
  const char* shown = "caf\xEF\xBF\xBD";  // through UTF-16 it becomes U+FFFD
#else
  const char* shown = "caf\\xE9";
#endif
  EXPECT_NE(out.str().find(shown), std::string::npos) << out.str();
  EXPECT_EQ(out.str().find("caf\xE9"), std::string::npos) << out.str();
#ifndef _WIN32
  makeFolder(folder);
  // Not run on Windows, where names are UTF-16 and a lone E9 byte cannot be part of one. Elsewhere
  // a file name is just bytes, so the file can be made, and it is checked like any other and found
  // clean.
  writeBytes(path, readBytes(shippedPath));
  r = checkSettingsPath(path.c_str());
  EXPECT_EQ(iniExitStatus(r), iniExitClean);
  std::ostringstream listed;
  printIniReport(r, path.c_str(), listed);
  EXPECT_NE(
      listed.str().find("Full path: " + testing::TempDir() + "IniChecker.NamesThatAreNotUtf8AreEscaped-caf\\xE9/"),
      std::string::npos)
      << listed.str();
  removeTree(folder);
#endif
}

TEST(IniChecker, CommandLine) {
  // The two streams are kept apart to show that help which was asked for is normal output with a
  // clean status, whereas an unknown option gives its complaint and the usage on the error stream,
  // with the status of a file that cannot be read.
  std::ostringstream out, err;
  const char* help[] = {"hearthwood-ini", "--help"};
  EXPECT_EQ(runIniChecker(2, help, out, err), iniExitClean);
  EXPECT_NE(out.str().find("usage: hearthwood-ini [path ...]\n"), std::string::npos);
  EXPECT_NE(out.str().find("by default the one in the current folder, which is\nthe folder of hearthwood-ini.exe when "
                           "you double-click it"),
            std::string::npos)
      << out.str();
  std::ostringstream out2, err2;
  const char* option[] = {"hearthwood-ini", "--verbose"};
  EXPECT_EQ(runIniChecker(2, option, out2, err2), iniExitUnreadable);
  EXPECT_NE(err2.str().find("hearthwood-ini: unknown option --verbose\nusage: hearthwood-ini [path ...]"),
            std::string::npos)
      << err2.str();
}

// Several files, as dropped together: each is checked in turn, in order, and the worst status
// wins; a folder stands for the Hearthwood.ini in it.
TEST(IniChecker, SeveralFilesAndFoldersAreEachChecked) {
  std::string folder = tempPath("several");
  makeFolder(folder);
  std::string clean = inFolder(folder, "Hearthwood.ini"), bad = inFolder(folder, "bad.ini");
  std::string missing = inFolder(folder, "missing.ini");
  writeBytes(clean, readBytes(shippedPath));
  writeBytes(bad, shippedWith(1, "ActionKey=t"));
  // checked differs from args where a folder is given: the report then names the Hearthwood.ini
  // inside it. A missing file counts as reported too, through its "cannot read" line.
  struct Run {
    std::vector<std::string> args;
    int exitStatus;
    std::vector<std::string> checked;  // the full paths reported, in order
  };
  const Run runs[] = {
      {{clean}, iniExitClean, {clean}},
      {{folder}, iniExitClean, {clean}},
      {{clean, bad}, iniExitWarnings, {clean, bad}},
      {{bad, missing, folder}, iniExitUnreadable, {bad, missing, clean}},
      {{missing, clean}, iniExitUnreadable, {missing, clean}},
  };
  for (const Run& run : runs) {
    std::vector<const char*> argv = {"hearthwood-ini"};
    for (const std::string& arg : run.args) argv.push_back(arg.c_str());
    // With one stream for both, the order of reports and errors among each other can be checked,
    // which two separate streams would not show.
    std::ostringstream both;  // as on one console
    EXPECT_EQ(runIniChecker((int)argv.size(), argv.data(), both, both), run.exitStatus) << both.str();
    size_t at = 0;
    for (const std::string& path : run.checked) {
      // A path is reported in one of two forms, and the search that fails gives npos, the largest
      // value there is, so min picks the one that was found. Searching from at on makes the order
      // count: a report that stands before the previous one is not found.
      size_t next =
          std::min(both.str().find("Full path: " + path + "\n", at), both.str().find("cannot read " + path, at));
      EXPECT_NE(next, std::string::npos) << path << " not reported in order:\n" << both.str();
      // Moves just past the start of this report. If the path was not found, at stays where it
      // was, so that the remaining paths are still looked for and one failure does not bring on
      // others.
      at = next == std::string::npos ? at : next + 1;
    }
    // The closing count is for runs with more than one argument; with a single file it would only
    // repeat what the report says. The test asks for its absence there as much as for its presence
    // elsewhere.
    bool several = run.args.size() > 1;
    EXPECT_EQ(both.str().find(std::to_string(run.args.size()) + " files checked: ") != std::string::npos, several)
        << both.str();
  }
  std::ostringstream both;
  const char* three[] = {"hearthwood-ini", clean.c_str(), bad.c_str(), missing.c_str()};
  runIniChecker(4, three, both, both);
  EXPECT_NE(both.str().find("3 files checked: 1 without warnings, 1 with warnings, 1 not read or no settings file.\n"),
            std::string::npos)
      << both.str();
  removeTree(folder);
}

// Runs the built tool in the given folder with the given arguments, as a player's command line
// or a drop gives them; its exit status, or -1 when it could not be run. Its output, both
// streams, goes to a file and then to output.
int runBuiltTool(const std::string& folder, const std::vector<std::string>& args, std::string* output = nullptr) {
  std::string outputPath = tempPath("tool-output.txt");
#ifdef _WIN32
  // The wide functions, so that paths in any script reach the tool whole; spawned directly, so
  // no shell reads them. The spawn joins the arguments with spaces: quotes keep each whole.
  std::wstring before = std::filesystem::current_path().wstring();
  if (_wchdir(nativePath(folder).c_str()) != 0) return -1;
  // Text that googletest has written but not yet flushed would otherwise go out while descriptors
  // 1 and 2 point to the file, and turn up in the tool's output.
  fflush(stdout);
  fflush(stderr);
  // Copies of the two descriptors, so that they can be put back after the run. The tool inherits 1
  // and 2 from this process, which is why they are redirected here and not in the child.
  int savedOut = _dup(1), savedErr = _dup(2);
  int sink = _wopen(nativePath(outputPath).c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, _S_IREAD | _S_IWRITE);
  _dup2(sink, 1);
  _dup2(sink, 2);
  std::wstring binary = nativePath(HEARTHWOOD_INI_BINARY).wstring();
  std::vector<std::wstring> quoted = {L"\"" + binary + L"\""};
  for (const std::string& arg : args) quoted.push_back(L"\"" + nativePath(arg).wstring() + L"\"");
  // The pointers refer to the strings in quoted, which must therefore be complete before the first
  // one is taken: a later push_back could move the strings. The spawn functions find the end of
  // the list by the null pointer added last.
  std::vector<const wchar_t*> argv;
  for (const std::wstring& arg : quoted) argv.push_back(arg.c_str());
  argv.push_back(nullptr);
  // Waits for the tool and returns its exit status, or -1 if it did not start. The program is
  // given unquoted, as it is a path; the quotes are needed in argv alone, where the pieces are
  // joined into one command line.
  intptr_t status = _wspawnv(_P_WAIT, binary.c_str(), argv.data());
  _dup2(savedOut, 1);
  _dup2(savedErr, 2);
  _close(sink);
  _close(savedOut);
  _close(savedErr);
  if (_wchdir(before.c_str()) != 0) return -1;
#else
  // The single quotes keep blanks and most other characters of a path from the shell. The binary
  // is started after the cd, so with no arguments the tool looks for Hearthwood.ini in the given
  // folder.
  std::string command = "cd '" + folder + "' && '" + HEARTHWOOD_INI_BINARY + "'";
  for (const std::string& arg : args) command += " '" + arg + "'";
  // Both streams go to the one file, and the input is empty, so nothing in the tool can wait for
  // the keyboard of whoever runs the tests. system returns a packed status: the exit status is
  // taken out of it if the tool ended normally, and a tool ended by a signal counts as -1.
  int result = system((command + " >'" + outputPath + "' 2>&1 </dev/null").c_str());
  int status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
#endif
  std::string text = readBytes(outputPath);
  removeFile(outputPath);
  if (output) {
    // Cleared first, so that a caller can use one string for several runs without finding the text
    // of an earlier one in it. With the carriage returns gone, the tests compare the same text on
    // both platforms.
    output->clear();
    for (char c : text)
      if (c != '\r') *output += c;  // a file gets Windows line ends there
  }
  return (int)status;
}

// The built tool, run as a player runs it: its exit status, and Hearthwood.ini of the
// current folder when no path is given.
TEST(IniChecker, BuiltToolExitStatus) {
  std::string folder = tempPath("hearthwood_ini_run");
  makeFolder(folder);
  std::string bad = folder + "/bad.ini";
  writeBytes(bad, shippedWith(1, "ActionKey=t"));
  struct Run {
    std::string arg;
    int exitStatus;
  };
  // The numbers are written out, 0 for clean, 1 for warnings and 2 for unreadable, because scripts
  // that call the tool see these and not the names; changing them in the header would fail here.
  // An empty arg stands for no argument at all.
  const Run runs[] = {{shippedPath, 0}, {bad, 1}, {folder + "/missing.ini", 2}, {"", 2}};  // no Hearthwood.ini here yet
  for (const Run& run : runs) {
    std::vector<std::string> args;
    if (!run.arg.empty()) args.push_back(run.arg);
    EXPECT_EQ(runBuiltTool(folder, args), run.exitStatus) << "argument: " << run.arg;
  }
  // The same call that has just given 2 now gives 0, and the one thing changed is the file in the
  // current folder, so the default path does follow the folder the tool is started in.
  writeBytes(folder + "/Hearthwood.ini", readBytes(shippedPath));
  EXPECT_EQ(runBuiltTool(folder, {}), 0) << "the shipped file in the current folder";
  removeFile(folder + "/Hearthwood.ini");
  removeFile(bad);
  removeFolder(folder);
}

// The built tool with a user name in Cyrillic: the path reaches it whole, as a file or as a
// dropped folder, and comes back in UTF-8; with no argument, the file beside it, found or not.
TEST(IniChecker, BuiltToolReadsUnicodePathsAndDroppedFolders) {
  std::string user =
      tempPath("\xD0\x9F\xD0\xBE\xD0\xBB\xD1\x8C\xD0\xB7\xD0\xBE\xD0\xB2\xD0\xB0\xD1\x82\xD0\xB5\xD0\xBB\xD1\x8C");
  std::string game = inFolder(user, "Jos\xC3\xA9 \xE6\xB8\xB8\xE6\x88\x8F");  // an accent, a space, and Chinese
  makeFolder(user);
  makeFolder(game);
  std::string settings = inFolder(game, "Hearthwood.ini");
  writeBytes(settings, readBytes(shippedPath));
  // Stops the test at once if the system could not make a file of that name. All the runs below
  // would fail then, and would look like faults of the tool.
  ASSERT_EQ(readBytes(settings), readBytes(shippedPath))
      << "cannot make " << settings << ": under Wine, run with a UTF-8 locale (LC_ALL=C.UTF-8)";
  // Has two uses: it lies beside the settings like the plugin in a game folder, and it is itself
  // dropped on the tool further down, where the header makes it a DLL and the name makes it the
  // plugin.
  writeBytes(inFolder(game, "Hearthwood.asi"), peHead(true));
  std::string output;

  // Started in the user folder, which has no settings file, so the path given is the only way to
  // find the file. The path printed in the report must be the same bytes again, accent, blank and
  // Chinese included.
  EXPECT_EQ(runBuiltTool(user, {settings}, &output), iniExitClean) << output;
  EXPECT_NE(output.find("Hearthwood.ini: 24 lines, read as the plugin reads it\nFull path: " + settings + "\n"),
            std::string::npos)
      << output;
  EXPECT_EQ(runBuiltTool(user, {game}, &output), iniExitClean) << output;  // the folder dropped
  EXPECT_NE(output.find("Full path: " + settings + "\n"), std::string::npos) << output;
  EXPECT_EQ(runBuiltTool(game, {}, &output), iniExitClean) << output;  // a double-click beside it
  EXPECT_NE(output.find("Full path: " + settings + "\n"), std::string::npos) << output;
  EXPECT_EQ(runBuiltTool(user, {inFolder(game, "Hearthwood.asi")}, &output), iniExitUnreadable) << output;
  EXPECT_NE(output.find("Hearthwood.asi is the plugin itself (a Windows DLL), not its settings"), std::string::npos)
      << output;
  // The settings are checked twice, once by their path and once through the folder, and both
  // count: two without warnings. The plugin between them sets the status for the whole run but
  // does not keep the third argument from being checked.
  EXPECT_EQ(runBuiltTool(user, {settings, inFolder(game, "Hearthwood.asi"), game}, &output), iniExitUnreadable);
  EXPECT_NE(output.find("3 files checked: 2 without warnings, 0 with warnings, 1 not read or no settings file."),
            std::string::npos)
      << output;

  // From here on the folder holds a file with the hidden extension instead of the settings. The
  // run without arguments has to give the full path of the missing file, so that the player sees
  // which folder was searched, and then the rename.
  removeFile(settings);
  writeBytes(settings + ".txt", readBytes(shippedPath));
  EXPECT_EQ(runBuiltTool(game, {}, &output), iniExitUnreadable) << output;
  EXPECT_NE(output.find("cannot read " + settings + ": No such file or directory\n"), std::string::npos) << output;
  EXPECT_NE(output.find("rename Hearthwood.ini.txt to Hearthwood.ini; Explorer hides the .txt"), std::string::npos)
      << output;
  removeTree(user);
}

}  // namespace

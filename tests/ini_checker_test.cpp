// The settings checker hearthwood-ini: its warnings on a table of bad files, the fixes it gives,
// the listing of the 24 lines, its default table against the shipped file and the README, the
// shipped translations, unreadable files, and the built tool's exit status.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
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

const std::string shippedPath = std::string(HEARTHWOOD_DIST_DIR) + "/Hearthwood.ini";

// The shipped file's lines, without their line feeds.
std::vector<std::string> shippedLines() {
  std::vector<std::string> lines;
  std::istringstream in(readBytes(shippedPath));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string joined(const std::vector<std::string>& lines, const char* end = "\n") {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + end;
  return bytes;
}

// The shipped file with line n (1-based) replaced.
std::string shippedWith(int n, const std::string& text) {
  std::vector<std::string> lines = shippedLines();
  lines[n - 1] = text;
  return joined(lines);
}

// The shipped file's first n lines.
std::string shippedFirst(int n) {
  std::vector<std::string> lines = shippedLines();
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
  lines.insert(lines.begin() + n - 1, text);
  return joined(lines);
}

// The shipped file with lines a and b swapped.
std::string shippedSwapping(int a, int b) {
  std::vector<std::string> lines = shippedLines();
  std::swap(lines[a - 1], lines[b - 1]);
  return joined(lines);
}

// ASCII text as UTF-16, with or without its byte order mark, as Notepad's "Unicode" saves it.
std::string utf16(const std::string& ascii, bool littleEndian, bool byteOrderMark) {
  std::string out = byteOrderMark ? (littleEndian ? "\xFF\xFE" : "\xFE\xFF") : "";
  for (char c : ascii) {
    out += littleEndian ? c : '\0';
    out += littleEndian ? '\0' : c;
  }
  return out;
}

std::string withCrLf(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

struct Found {
  IniProblem problem;
  int line;
};

bool operator==(const Found& a, const Found& b) { return a.problem == b.problem && a.line == b.line; }

std::ostream& operator<<(std::ostream& out, const Found& f) {
  return out << "{problem " << f.problem << ", line " << f.line << "}";
}

std::vector<Found> found(const IniReport& r) {
  std::vector<Found> all;
  for (const IniWarning& w : r.warnings) all.push_back(Found{w.problem, w.line});
  return all;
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
  const IniCase cases[] = {
      {"shipped file", shipped, {}, iniExitClean},
      {"CRLF line ends", crlf, {}, iniExitClean},
      {"no line feed after line 24", shipped.substr(0, shipped.size() - 1), {}, iniExitClean},
      {"blank lines after line 24", shipped + "\n  \n\r\n", {}, iniExitClean},
      {"a bare key letter", shippedWith(1, "T"), {}, iniExitClean},
      {"byte order mark before a name", "\xEF\xBB\xBF" + shippedWith(1, "ActionKey=F"), {}, iniExitClean},
      {"anything on lines 2 to 4", shippedWith(2, "Unused1= x=y "), {}, iniExitClean},
      {"names retyped in lower case", shippedWith(10, "hitchhorse = Let horse drink"), {}, iniExitClean},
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
  };
  for (const IniCase& c : cases) {
    IniReport r = checkSettingsBytes(c.bytes);
    EXPECT_TRUE(r.readable) << c.what;
    EXPECT_EQ(found(r), c.warnings) << c.what;
    EXPECT_EQ(iniExitStatus(r), c.exitStatus) << c.what;
  }
}

TEST(IniChecker, ValuesAreThePluginReadersOwn) {
  std::string bytes = "\xEF\xBB\xBFKey = U\r\n2\n3\n4\nWash=a=b\n";
  IniReport r = checkSettingsBytes(bytes);
  std::string lines[settingsLineCount];
  pluginValues(bytes, lines);
  for (int i = 0; i < settingsLineCount; ++i) EXPECT_EQ(r.lines[i], lines[i]) << i;
  EXPECT_EQ(r.lines[0], " U");
  EXPECT_EQ(r.lines[4], "a=b");
  EXPECT_EQ(r.fileLines, 5);
}

// Each key warning names the fix with the letter the player most likely meant, under the
// name the file uses; with no letter in sight it lists the letters of the plugin's table.
TEST(IniChecker, KeyWarningsGiveTheLineToWrite) {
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
    ASSERT_FALSE(r.warnings.empty()) << c.line1;
    for (const IniWarning& w : r.warnings) {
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
      {"Latin-1", shippedWith(20, "PlayGuitar=Jouer de la guitare \xE0 deux"), "line 20 holds bytes that are not UTF-8",
       "save the file as UTF-8"},
      {"a tab", shippedWith(5, "WashFace=Wash\tface"), "the label of the prompt to wash the face holds a tab",
       "replace the tab on line 5 by a space"},
  };
  for (const FixCase& c : cases) {
    IniReport r = checkSettingsBytes(c.bytes);
    ASSERT_EQ(r.warnings.size(), 1u) << c.what;
    EXPECT_NE(r.warnings[0].message.find(c.messageHas), std::string::npos) << c.what << ": " << r.warnings[0].message;
    EXPECT_NE(r.warnings[0].fix.find(c.fixHas), std::string::npos) << c.what << ": " << r.warnings[0].fix;
  }
}

//-----------------------------------------------------------------------------
// Listing
//-----------------------------------------------------------------------------

std::string printed(const IniReport& r) {
  std::ostringstream out;
  printIniReport(r, "Hearthwood.ini", out);
  return out.str();
}

// The listing row of a line: "   5  \"Wash face\"  label: wash the face, standing in water".
std::string rowOf(const std::string& listing, int line) {
  char number[8];
  snprintf(number, sizeof number, "\n%4d  ", line);
  size_t at = listing.find(number);
  if (at == std::string::npos) return "";
  return listing.substr(at + 1, listing.find('\n', at + 1) - at - 1);
}

bool endsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// Every line in plain words, the key by its letter; no code names, no hexadecimal controls.
TEST(IniChecker, ListsEveryLineWithWhatItIsFor) {
  std::string listing = printed(checkSettingsBytes(readBytes(shippedPath)));
  EXPECT_TRUE(endsWith(rowOf(listing, 1), "  action key: X")) << listing;
  for (int line = 2; line <= 4; ++line) EXPECT_TRUE(endsWith(rowOf(listing, line), "  not used")) << line;
  for (int line = 5; line <= settingsLineCount; ++line)
    EXPECT_TRUE(endsWith(rowOf(listing, line), std::string("  ") + iniDefaultLines[line - 1].use)) << listing;
  EXPECT_NE(rowOf(listing, 5).find("\"Wash face\""), std::string::npos);
  EXPECT_EQ(rowOf(listing, 25), "");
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
  for (const PromptDef& def : promptDefs) EXPECT_GE(def.labelLine, 5) << def.name;
}

std::vector<std::string> translationPaths() {
  std::vector<std::string> paths;
  std::string folder = std::string(HEARTHWOOD_DIST_DIR) + "/lang";
  for (const std::string& name : fileNamesIn(folder))
    if (endsWith(name, ".ini")) paths.push_back(folder + "/" + name);
  return paths;
}

// Every shipped translation reads clean, as UTF-8 without a byte order mark, with the default
// file's 24 lines, names, key and unused lines: only the labels are translated.
TEST(IniChecker, ShippedTranslationsAreCleanAndKeepTheDefaultLines) {
  std::vector<std::string> paths = translationPaths();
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
  std::vector<std::string> paths = {tempPath("hearthwood_ini_missing.ini"), folder};
  std::string locked = tempPath("hearthwood_ini_locked.ini");
#ifndef _WIN32
  // A file without read permission; root reads a file whatever its mode says, and on Windows
  // a mode only makes a file read-only.
  if (geteuid() != 0) {
    writeBytes(locked, readBytes(shippedPath));
    chmod(locked.c_str(), 0);
    paths.push_back(locked);
  }
#endif
  for (const std::string& path : paths) {
    IniReport r = checkSettingsPath(path.c_str());
    EXPECT_FALSE(r.readable) << path;
    EXPECT_FALSE(r.readError.empty()) << path;
    EXPECT_EQ(iniExitStatus(r), iniExitUnreadable) << path;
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

TEST(IniChecker, CommandLine) {
  std::ostringstream out, err;
  const char* two[] = {"hearthwood-ini", "a.ini", "b.ini"};
  EXPECT_EQ(runIniChecker(3, two, out, err), iniExitUnreadable);
  EXPECT_NE(err.str().find("usage: hearthwood-ini [path]"), std::string::npos);
  const char* help[] = {"hearthwood-ini", "--help"};
  EXPECT_EQ(runIniChecker(2, help, out, err), iniExitClean);
  EXPECT_NE(out.str().find("usage: hearthwood-ini [path]"), std::string::npos);
}

// Runs the built tool with one argument (none when arg is empty) in the given folder, its
// output discarded; its exit status, or -1 when it could not be run.
int runBuiltTool(const std::string& folder, const std::string& arg) {
#ifdef _WIN32
  char before[4096];
  if (!_getcwd(before, sizeof before) || _chdir(folder.c_str()) != 0) return -1;
  // Spawned directly, so no shell reads the paths; its output goes to NUL for the while.
  fflush(stdout);
  fflush(stderr);
  int savedOut = _dup(1), savedErr = _dup(2), nul = _open("NUL", _O_WRONLY);
  _dup2(nul, 1);
  _dup2(nul, 2);
  const char* argv[] = {HEARTHWOOD_INI_BINARY, arg.empty() ? nullptr : arg.c_str(), nullptr};
  intptr_t status = _spawnv(_P_WAIT, HEARTHWOOD_INI_BINARY, argv);
  _dup2(savedOut, 1);
  _dup2(savedErr, 2);
  _close(nul);
  _close(savedOut);
  _close(savedErr);
  if (_chdir(before) != 0) return -1;
  return (int)status;
#else
  std::string command = "cd '" + folder + "' && '" + HEARTHWOOD_INI_BINARY + "'";
  if (!arg.empty()) command += " '" + arg + "'";
  int status = system((command + " >/dev/null 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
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
  const Run runs[] = {{shippedPath, 0}, {bad, 1}, {folder + "/missing.ini", 2}, {"", 2}};  // no Hearthwood.ini here yet
  for (const Run& run : runs) EXPECT_EQ(runBuiltTool(folder, run.arg), run.exitStatus) << "argument: " << run.arg;
  writeBytes(folder + "/Hearthwood.ini", readBytes(shippedPath));
  EXPECT_EQ(runBuiltTool(folder, ""), 0) << "the shipped file in the current folder";
  removeFile(folder + "/Hearthwood.ini");
  removeFile(bad);
  removeFolder(folder);
}

}  // namespace

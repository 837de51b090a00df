// The settings checker hearthwood-ini: its warnings on a table of bad files, the listing of
// the 24 lines, unreadable files, and the built tool's exit status.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "hearthwood_ini.h"
#include "prompts/prompts.h"

namespace {

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

const std::string shippedPath = std::string(HEARTHWOOD_DIST_DIR) + "/Hearthwood.ini";

// The shipped file's lines, without their line feeds.
std::vector<std::string> shippedLines() {
  std::vector<std::string> lines;
  std::istringstream in(readFile(shippedPath));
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
  const std::string shipped = readFile(shippedPath);
  const IniCase cases[] = {
      {"shipped file", shipped, {}, iniExitClean},
      {"CRLF line ends", crlf, {}, iniExitClean},
      {"no line feed after line 24", shipped.substr(0, shipped.size() - 1), {}, iniExitClean},
      {"blank lines after line 24", shipped + "\n  \n\r\n", {}, iniExitClean},
      {"a bare key letter", shippedWith(1, "T"), {}, iniExitClean},
      {"byte order mark before a name", "\xEF\xBB\xBF" + shippedWith(1, "ActionKey=F"), {}, iniExitClean},
      {"anything on lines 2 to 4", shippedWith(2, "Unused1= x=y "), {}, iniExitClean},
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
      // A comment on top moves every line down: the key line is text, line 5 is the unused
      // line 4, and the last label falls off.
      {"a comment line inserted",
       "; my settings\n" + shipped,
       {{iniKeyTooLong, 1}, {iniEmptyLabel, 5}, {iniTextPastLine24, 25}},
       iniExitWarnings},
      {"a short file with an empty label",
       shippedFirst(4) + "WashFace=\nDrinkWater=Drink\n",
       {{iniEmptyLabel, 5}, {iniTooFewLines, 7}},
       iniExitWarnings},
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
  EXPECT_NE(r.warnings[0].message.find("lines 23 to 24 are missing, so putAwayPrompt and rakePrompt have no label"),
            std::string::npos)
      << r.warnings[0].message;
  r = checkSettingsBytes("");
  ASSERT_EQ(r.warnings.size(), 1u);
  EXPECT_NE(r.warnings[0].message.find("all 21 prompts have no label and the action key is X"), std::string::npos)
      << r.warnings[0].message;
}

//-----------------------------------------------------------------------------
// Listing
//-----------------------------------------------------------------------------

std::string printed(const IniReport& r) {
  std::ostringstream out;
  printIniReport(r, "Hearthwood.ini", out);
  return out.str();
}

// The listing row of a line: "   5  washFacePrompt ...".
std::string rowOf(const std::string& listing, int line) {
  char number[8];
  snprintf(number, sizeof number, "\n%4d  ", line);
  size_t at = listing.find(number);
  if (at == std::string::npos) return "";
  return listing.substr(at + 1, listing.find('\n', at + 1) - at - 1);
}

TEST(IniChecker, ListsEveryLineWithWhatItIsFor) {
  std::string listing = printed(checkSettingsBytes(readFile(shippedPath)));
  EXPECT_NE(rowOf(listing, 1).find("action key X (control 0x7DA48D2A)"), std::string::npos) << listing;
  for (int line = 2; line <= 4; ++line) EXPECT_NE(rowOf(listing, line).find("not used"), std::string::npos) << line;
  for (const PromptDef& def : promptDefs)
    EXPECT_NE(rowOf(listing, def.labelLine).find(def.name), std::string::npos) << def.name << "\n" << listing;
  EXPECT_NE(rowOf(listing, 21).find("readBookPrompt, readNewspaperPrompt"), std::string::npos);
  EXPECT_NE(rowOf(listing, 5).find("\"Wash face\""), std::string::npos);
  EXPECT_EQ(rowOf(listing, 25), "");
  EXPECT_NE(listing.find("No warnings"), std::string::npos);
}

TEST(IniChecker, ListingShowsTheResolvedKeyMissingLinesAndWarnings) {
  std::string listing = printed(checkSettingsBytes("ActionKey=F\n2\n3\n4\nWash=\xEF\xBB\xBFwash\t\n"));
  EXPECT_NE(rowOf(listing, 1).find("action key F (control 0x424BD2D2)"), std::string::npos) << listing;
  EXPECT_NE(rowOf(listing, 5).find("\"\\xEF\\xBB\\xBFwash\\t\""), std::string::npos) << listing;
  EXPECT_NE(rowOf(listing, 6).find("(missing)"), std::string::npos) << listing;
  EXPECT_NE(listing.find("1 warning:\nLine 6: the file has 5 lines, not 24"), std::string::npos) << listing;
  EXPECT_NE(listing.find("  Fix: add the missing lines"), std::string::npos) << listing;

  // A value that falls back shows the letter the plugin uses beside what the file says.
  std::string row = rowOf(printed(checkSettingsBytes(shippedWith(1, "ActionKey=t"))), 1);
  EXPECT_NE(row.find("action key X (control 0x7DA48D2A)"), std::string::npos) << row;
  EXPECT_NE(row.find("\"t\""), std::string::npos) << row;
}

//-----------------------------------------------------------------------------
// Unreadable files and the command line
//-----------------------------------------------------------------------------

std::string tempPath(const char* name) { return std::string(testing::TempDir()) + name; }

TEST(IniChecker, MissingFileOrFolderCannotBeRead) {
  std::string folder = tempPath("hearthwood_ini_folder.ini");
  mkdir(folder.c_str(), 0700);
  std::vector<std::string> paths = {tempPath("hearthwood_ini_missing.ini"), folder};
  std::string locked = tempPath("hearthwood_ini_locked.ini");
  if (geteuid() != 0) {  // root reads a file whatever its mode says
    writeFile(locked, readFile(shippedPath));
    chmod(locked.c_str(), 0);
    paths.push_back(locked);
  }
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
  rmdir(folder.c_str());
  unlink(locked.c_str());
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

// The built tool, run as a player runs it: its exit status, and Hearthwood.ini of the
// current folder when no path is given.
TEST(IniChecker, BuiltToolExitStatus) {
  std::string folder = tempPath("hearthwood_ini_run");
  mkdir(folder.c_str(), 0700);
  std::string bad = folder + "/bad.ini";
  writeFile(bad, shippedWith(1, "ActionKey=t"));
  struct Run {
    std::string command;
    int exitStatus;
  };
  const std::string tool = std::string("'") + HEARTHWOOD_INI_BINARY + "'";
  const Run runs[] = {
      {tool + " '" + shippedPath + "'", 0},
      {tool + " '" + bad + "'", 1},
      {tool + " '" + folder + "/missing.ini'", 2},
      {"cd '" + folder + "' && " + tool, 2},  // no Hearthwood.ini here yet
      {"cp '" + shippedPath + "' '" + folder + "' && cd '" + folder + "' && " + tool, 0},
  };
  for (const Run& run : runs) {
    int status = system((run.command + " >/dev/null 2>&1").c_str());
    ASSERT_TRUE(WIFEXITED(status)) << run.command;
    EXPECT_EQ(WEXITSTATUS(status), run.exitStatus) << run.command;
  }
  unlink((folder + "/Hearthwood.ini").c_str());
  unlink(bad.c_str());
  rmdir(folder.c_str());
}

}  // namespace

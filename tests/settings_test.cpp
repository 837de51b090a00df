// Settings reader and action key table.
#include "settings/settings.h"

#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "support/files.h"
#include "support/settings_lines.h"

namespace {

// The 24 values, as strings with their 0 bytes.
struct Lines {
  std::string v[settingsLineCount];
};

Lines valuesOf(const SettingsLine (&lines)[settingsLineCount]) {
  Lines l;
  for (int i = 0; i < settingsLineCount; ++i) l.v[i] = valueOf(lines[i]);
  return l;
}

// The bytes split as the plugin splits a file it has read.
Lines readText(const std::string& text) {
  std::vector<char> bytes(text.begin(), text.end());
  bytes.push_back('?');  // the one byte past the end the split may write
  SettingsLine lines[settingsLineCount];
  splitSettings(bytes.data(), text.size(), lines);
  return valuesOf(lines);
}

// A file read and split as the plugin reads Hearthwood.ini; all empty when it cannot be read.
Lines readFile(const std::string& path) {
  size_t size = 0;
  char* bytes = readFileBytes(path.c_str(), &size);
  SettingsLine lines[settingsLineCount];
  if (bytes) splitSettings(bytes, size, lines);
  Lines l = valuesOf(lines);
  free(bytes);
  return l;
}

// Line 1 value and the control it gives.
struct KeyCase {
  const char* file;
  const char* value;
  uint32_t control;
};

TEST(Settings, FirstLineGivesActionKeyValueAndControl) {
  const KeyCase cases[] = {
      {"key=T\n", "T", 0x9720FCEE},
      {"key = T\n", " T", 0x7DA48D2A},  // spaces around "=" stay in the value
      {"T\n", "T", 0x9720FCEE},         // no "=": the line is its own value
      {"t\n", "t", 0x7DA48D2A},         // case-sensitive
      {"key=TT\n", "TT", 0x7DA48D2A},
      {"\n", "", 0x7DA48D2A},
      {"key=\n", "", 0x7DA48D2A},
      {"=\n", "", 0x7DA48D2A},
      {"a=b=c\n", "b=c", 0x7DA48D2A},                    // only the first "=" separates
      {"\xEF\xBB\xBFkey=Z\n", "Z", 0x43CDA5B0},          // a byte order mark goes with the name
      {"\xEF\xBB\xBFT\n", "\xEF\xBB\xBFT", 0x7DA48D2A},  // before a bare letter it stays
      {"key=F\r\n", "F", 0x424BD2D2},                    // CRLF
      {"key=X\r\r\n", "X\r", 0x7DA48D2A},                // only the CR right before the LF goes
      {"key=T\r", "T\r", 0x7DA48D2A},                    // a CR with no LF after it is part of the line
  };
  for (const KeyCase& c : cases) {
    Lines l = readText(c.file);
    EXPECT_EQ(l.v[0], c.value) << c.file;
    EXPECT_EQ(actionKeyControl(l.v[0].data(), l.v[0].size()), c.control) << c.file;
  }
}

TEST(Settings, EveryLetterOfTheTable) {
  const KeyCase cases[] = {{"", "T", 0x9720FCEE}, {"", "Z", 0x43CDA5B0}, {"", "X", 0x7DA48D2A},
                           {"", "U", 0xD8F73058}, {"", "I", 0xC1989F95}, {"", "N", 0x4BC9DABB},
                           {"", "V", 0x620A6C5E}, {"", "F", 0x424BD2D2}, {"", "A", 0x7DA48D2A}};
  for (const KeyCase& c : cases) EXPECT_EQ(actionKeyControl(c.value, strlen(c.value)), c.control) << c.value;
}

TEST(Settings, LinesAreTakenByPosition) {
  std::string text;
  for (int i = 1; i <= 30; ++i) text += "Line" + std::to_string(i) + "=value " + std::to_string(i) + "\n";
  Lines l = readText(text);
  for (int i = 0; i < settingsLineCount; ++i) EXPECT_EQ(l.v[i], "value " + std::to_string(i + 1));
}

TEST(Settings, ShortFileLeavesTheRestEmptyAndReadsALastLineWithoutLineFeed) {
  Lines l = readText("K=T\nx\ny\nz\nWash=Wash face");
  EXPECT_EQ(l.v[4], "Wash face");
  for (int i = 5; i < settingsLineCount; ++i) EXPECT_EQ(l.v[i], "") << i;
}

TEST(Settings, CrlfAndLfFilesGiveTheSameValues) {
  Lines lf = readText("K=U\n\n\n\nA= wash \t\nB=drink\n");
  Lines crlf = readText("K=U\r\n\r\n\r\n\r\nA= wash \t\r\nB=drink\r\n");
  for (int i = 0; i < settingsLineCount; ++i) EXPECT_EQ(lf.v[i], crlf.v[i]) << i;
  EXPECT_EQ(lf.v[4], " wash \t");  // kept verbatim, no trimming
}

TEST(Settings, NulBytesAndInvalidTextAreKeptAsBytes) {
  std::string text("K=T\n\n\n\nA=x\0y\n\xFF\xFE=\x80z\n", 19);
  Lines l = readText(text);
  EXPECT_EQ(l.v[4], std::string("x\0y", 3));
  EXPECT_EQ(l.v[5], "\x80z");
}

TEST(Settings, MissingEmptyOrDirectoryFileGivesEmptyLines) {
  std::string dir = tempPath("hearthwood_settings_dir.ini");
  makeFolder(dir);
  std::string empty = tempPath("hearthwood_settings_empty.ini");
  writeBytes(empty, "");
  for (const std::string& path : {tempPath("hearthwood_no_such_file.ini"), empty, dir}) {
    Lines l = readFile(path);
    for (int i = 0; i < settingsLineCount; ++i) EXPECT_EQ(l.v[i], "") << path << " line " << i;
    EXPECT_EQ(actionKeyControl(l.v[0].data(), l.v[0].size()), defaultActionKeyControl);
  }
  removeFolder(dir);
}

TEST(Settings, LineOfSeveralMegabytesIsReadWhole) {
  std::string path = tempPath("hearthwood_settings_long.ini");
  std::string longValue(5 * 1024 * 1024, 'a');
  writeBytes(path, "K=N\n2\n3\n4\nLabel=" + longValue + "\nNext=after\n");
  Lines l = readFile(path);
  EXPECT_EQ(l.v[0], "N");
  EXPECT_EQ(l.v[4].size(), longValue.size());
  EXPECT_EQ(l.v[5], "after");
}

TEST(Settings, SettingsLineOutsideTheTableIsEmpty) {
  for (int index : {-1, 24}) {
    EXPECT_STREQ(settingsLine(index).text, "") << index;
    EXPECT_EQ(settingsLine(index).length, 0u) << index;
  }
}

// The key letter is one byte exactly: a letter followed by a 0 byte is no letter.
TEST(Settings, ActionKeyIsTheWholeValue) {
  EXPECT_EQ(actionKeyControl("T", 1), 0x9720FCEEu);
  EXPECT_EQ(actionKeyControl("T\0", 2), defaultActionKeyControl);
  EXPECT_EQ(actionKeyControl("", 0), defaultActionKeyControl);
}

}  // namespace

// The settings checker's report as printed: each of the 24 lines with what it is for, where moved
// lines belong, values cut and escaped, and nothing raw that a console could misread.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "hearthwood_ini.h"
#include "ini_text.h"
#include "support/ini_checker.h"

namespace {

using namespace iniTests;

// A huge line is read whole by the plugin's reader, and printed once, cut, with its length.
TEST(IniCheckerPrint, AHugeLineIsPrintedOnceAndCut) {
  const size_t size = 8 * 1024 * 1024;
  for (int line : {1, 7}) {
    std::string text = std::string(iniDefaultLines[line - 1].name) + "=" + std::string(size, 'Q');
    IniReport r = checkedBytes(shippedWith(line, text));
    EXPECT_EQ(r.lines[line - 1].size(), size);
    EXPECT_EQ(found(r), std::vector<Found>{(Found{line == 1 ? iniKeyTooLong : iniLabelTooLong, line})});
    std::string out = printed(r);
    EXPECT_LT(out.size(), 8000u) << line;
    size_t quotedRuns = 0;
    for (size_t at = out.find("\"QQQ"); at != std::string::npos; at = out.find("\"QQQ", at + 1)) ++quotedRuns;
    EXPECT_EQ(quotedRuns, 1u) << out;
    EXPECT_NE(rowOf(out, line).find("\"" + std::string(iniLabelCharacterLimit, 'Q') +
                                    "\xE2\x80\xA6\" (8,388,608 characters)"),
              std::string::npos)
        << rowOf(out, line);
  }
}
// Every line in plain words, the key by its letter; no code names, no hexadecimal controls.
TEST(IniCheckerPrint, ListsEveryLineWithWhatItIsFor) {
  std::string listing = printed(checkedBytes(shipped()));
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

TEST(IniCheckerPrint, ListingShowsTheResolvedKeyMissingLinesAndWarnings) {
  std::string listing = printed(checkedBytes("ActionKey=F\n2\n3\n4\nWash=\xEF\xBB\xBFwash\n"));
  EXPECT_TRUE(endsWith(rowOf(listing, 1), "action key: F")) << listing;
  EXPECT_NE(rowOf(listing, 5).find("\"\\xEF\\xBB\\xBFwash\""), std::string::npos) << listing;
  EXPECT_NE(rowOf(listing, 6).find("(missing)"), std::string::npos) << listing;
  EXPECT_TRUE(contains(listing, "2 warnings:\nLine 5: the label of the prompt to wash the face holds a byte order mark "
                                "(U+FEFF, bytes EF BB BF, which belong only at the very start of a file) at the start"))
      << listing;
  EXPECT_TRUE(contains(listing, "\nLine 6: the file has 5 lines, not 24")) << listing;
  EXPECT_NE(listing.find("  Fix: add the missing lines"), std::string::npos) << listing;

  // A value that falls back shows the letter the plugin uses beside what the file says.
  std::string row = rowOf(printed(checkedBytes(shippedWith(1, "ActionKey=t"))), 1);
  EXPECT_TRUE(endsWith(row, "action key: X, as the value is no key letter")) << row;
  EXPECT_NE(row.find("\"t\""), std::string::npos) << row;
}

// Once lines have moved, a column says where each moved line's text belongs.
TEST(IniCheckerPrint, ListingShowsWhereMovedLinesBelong) {
  std::string listing = printed(checkedBytes(shippedWithout(10, 10)));
  EXPECT_NE(listing.find("Line  Value                    Belongs on  Used for\n"), std::string::npos) << listing;
  EXPECT_NE(rowOf(listing, 9).find("\"Cancel\"                             label:"), std::string::npos) << listing;
  EXPECT_NE(rowOf(listing, 10).find("\"Let horse rest\"         line 11     label: hitch the horse"), std::string::npos)
      << listing;
  EXPECT_NE(rowOf(listing, 24).find("(missing)"), std::string::npos) << listing;
  listing = printed(checkedBytes("[Hearthwood]\n" + shipped()));
  EXPECT_NE(rowOf(listing, 1).find("no line"), std::string::npos) << listing;
  EXPECT_NE(rowOf(listing, 2).find("line 1"), std::string::npos) << listing;
}

// What goes to the terminal is UTF-8 text and line feeds only, whatever bytes the file holds:
// a UTF-16 file gets no listing, other bytes are spelled out as escapes.
TEST(IniCheckerPrint, PrintsNoRawBytes) {
  std::string noise;
  unsigned seed = 7;
  for (int i = 0; i < 3000; ++i) noise += (char)((seed = seed * 1103515245u + 12345u) >> 16);
  const std::string files[] = {
      utf16(shipped(), true, true),
      utf16(shipped(), false, false),
      shippedWith(13, "Spurs=\xC9peronner le cheval\x1B[2J"),
      "\xFE\xFF",
      noise,
      // Bytes that are not UTF-8 in what a fix repeats: the name before a full-width ＝, and line 1's.
      shippedWith(12, "\xFF\xFF\xEF\xBC\x9D" "Sit down"),
      shippedWith(1, "\xFF\xFE:T"),
  };
  for (const std::string& bytes : files) {
    IniReport r = checkedBytes(bytes);
    std::string out = printed(r);
    for (size_t i = 0; i < out.size(); ++i) {
      unsigned char c = (unsigned char)out[i];
      ASSERT_TRUE(c == '\n' || (c >= 0x20 && c != 0x7F)) << "byte " << (int)c << " at " << i << ":\n" << out;
    }
    EXPECT_FALSE(r.warnings.empty()) << out;
    // Valid UTF-8, and read as text again: a round trip through the checker's own quoting would
    // escape anything else.
    EXPECT_TRUE(isUtf8(out)) << out;
    EXPECT_EQ(checkedBytes(out).encoding, iniUtf8);
  }
  EXPECT_NE(printed(checkedBytes(files[0])).find("cannot read this file as settings"), std::string::npos);
  EXPECT_EQ(printed(checkedBytes(files[0])).find("Line  Value"), std::string::npos);
}
// A name that is not UTF-8 (a Latin-1 file name on Linux; on Windows, what a program could pass
// the functions) is checked where the system allows it and printed as an escape or U+FFFD, never
// raw, and never stops the checker.
TEST(IniCheckerPrint, NamesThatAreNotUtf8AreEscaped) {
  std::string folder = tempPath("caf\xE9");
  std::string path = folder + "/Hearthwood.ini";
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
  writeBytes(path, shipped());
  r = checkSettingsPath(path.c_str());
  EXPECT_EQ(iniExitStatus(r), iniExitClean);
  std::ostringstream listed;
  printIniReport(r, path.c_str(), listed);
  EXPECT_NE(
      listed.str().find("Full path: " + testing::TempDir() + "IniCheckerPrint.NamesThatAreNotUtf8AreEscaped-caf\\xE9/"),
      std::string::npos)
      << listed.str();
  removeTree(folder);
#endif
}
}  // namespace

// The settings checker on the lines and their order: lines deleted, inserted or moved anywhere
// (found by the names before "="), comments and section headers, too few or too many lines, and
// line ends that spoil every line.
#include <gtest/gtest.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "hearthwood_ini.h"
#include "support/ini_checker.h"

namespace {

using namespace iniTests;

// Lines deleted, inserted or moved: one warning where it happened, and none for what follows
// from it (the key, the shifted labels, the line count).
TEST(IniCheckerLines, LineMistakesAreNamedOnce) {
  const std::string lf = shipped();
  std::string crOnly = lf;
  std::replace(crOnly.begin(), crOnly.end(), '\n', '\r');
  std::vector<std::string> lines = shippedLines();
  lines.erase(lines.begin() + 7);        // line 8
  lines.insert(lines.begin() + 18, "");  // a blank line 19
  const std::string deletedThenInserted = joined(lines);
  lines = shippedLines();
  lines.insert(lines.begin() + 10, 24, "");
  const std::string twentyFourBlanksAfter10 = joined(lines);
  lines = shippedLines();
  lines[0] = "ActionKey=t";
  const std::string doubledEndsLowerCase = joined(lines, "\r\r\n");
  const std::string crlf = withCrLf(lf);
  std::vector<std::string> keyAtTheEnd = shippedLines();
  keyAtTheEnd.erase(keyAtTheEnd.begin());
  std::vector<std::string> keyAtTheEndOwnNames = keyAtTheEnd;
  keyAtTheEnd.push_back("ActionKey=T");
  for (int line = 0; line < 3; ++line) keyAtTheEndOwnNames[line] = "Unused" + std::to_string(line) + "=";
  keyAtTheEndOwnNames.push_back("ActionKey=T");
  expectCases({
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
      {"two lines swapped: one moved", shippedSwapping(10, 11), {{iniLineMisplaced, 11}}, iniExitWarnings},
      {"the key moved to the end", joined(keyAtTheEnd), {{iniLineMisplaced, 24}}, iniExitWarnings},
      {"the key moved to the end, unused lines named by the player",
       joined(keyAtTheEndOwnNames),
       {{iniLineMisplaced, 24}},
       iniExitWarnings},
      {"the key moved past a blank last line",
       shippedWithout(1, 1) + "\nActionKey=T\n",
       {{iniLineMisplaced, 25}},
       iniExitWarnings},
      {"a line deleted and a blank one inserted further on",
       deletedThenInserted,
       {{iniLineMissing, 8}, {iniLineInserted, 19}},
       iniExitWarnings},
      {"24 blank lines inserted", twentyFourBlanksAfter10, {{iniLineInserted, 11}}, iniExitWarnings},
      {"24 blank lines on top", std::string(24, '\n') + lf, {{iniLineInserted, 1}}, iniExitWarnings},
      // Lines moved anywhere, not only next to each other.
      {"lines 14 and 16 swapped", shippedSwapping(14, 16), {{iniLineMisplaced, 14}}, iniExitWarnings},
      {"lines 5 and 20 swapped", shippedSwapping(5, 20), {{iniLineMisplaced, 5}}, iniExitWarnings},
      {"the key and a label swapped", shippedSwapping(1, 5), {{iniLineMisplaced, 1}}, iniExitWarnings},
      {"a line named like another",
       shippedWith(16, "SleepTwoHours=Sleep 6 hours"),
       {{iniLineMisplaced, 16}},
       iniExitWarnings},
      // Comments and section headers, which the file does not have.
      {"a comment on top", "; Hearthwood settings\n" + lf, {{iniCommentLine, 1}}, iniExitWarnings},
      {"a # comment inserted", shippedInserting(10, "# the horse"), {{iniCommentLine, 10}}, iniExitWarnings},
      {"a section header on top", "[Hearthwood]\n" + lf, {{iniSectionHeader, 1}}, iniExitWarnings},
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
      // Too few lines, or text past line 24.
      {"20 lines", shippedFirst(20), {{iniTooFewLines, 21}}, iniExitWarnings},
      {"the key line only", shippedFirst(1), {{iniTooFewLines, 2}}, iniExitWarnings},
      {"empty file", "", {{iniTooFewLines, 1}}, iniExitWarnings},
      {"a 25th line", lf + "Extra=more\n", {{iniTextPastLine24, 25}}, iniExitWarnings},
      {"text after blank lines", lf + "\n\nExtra", {{iniTextPastLine24, 27}}, iniExitWarnings},
      {"a short file with an empty label",
       shippedFirst(4) + "WashFace=\nDrinkWater=Drink\n",
       {{iniEmptyLabel, 5}, {iniTooFewLines, 7}},
       iniExitWarnings},
      {"24 blank lines", std::string(24, '\n'), {{iniBlankFile, 0}}, iniExitWarnings},
      // Line ends that spoil every line: one cause, one warning.
      {"lines ending in CR alone", crOnly, {{iniCarriageReturnEnds, 0}}, iniExitWarnings},
      {"CR CR LF line ends", joined(shippedLines(), "\r\r\n"), {{iniDoubledLineEnds, 0}}, iniExitWarnings},
      {"CR CR LF and a lower-case key",
       doubledEndsLowerCase,
       {{iniDoubledLineEnds, 0}, {iniKeyLowerCase, 1}},
       iniExitWarnings},
  });
}

TEST(IniCheckerLines, MissingLinesNameThePromptsLeftWithoutLabel) {
  IniReport r = checkedBytes(shippedFirst(22));
  // Stops the test before warnings[0] is read from an empty list, and holds the rule that lines
  // missing at the end make one warning together.
  ASSERT_EQ(r.warnings.size(), 1u);
  EXPECT_NE(r.warnings[0].message.find("lines 23 to 24 are missing, so the prompt to put a prop away and the prompt "
                                       "to rake show no text"),
            std::string::npos)
      << r.warnings[0].message;
  r = checkedBytes(shippedFirst(10));
  ASSERT_EQ(r.warnings.size(), 1u);
  EXPECT_NE(r.warnings[0].message.find("15 prompts, from the prompt to let the horse rest to the prompt to rake, "
                                       "show no text"),
            std::string::npos)
      << r.warnings[0].message;
  r = checkedBytes("");
  ASSERT_EQ(r.warnings.size(), 1u);
  EXPECT_NE(r.warnings[0].message.find("all 21 prompts show no text and the action key is X"), std::string::npos)
      << r.warnings[0].message;
}
// What a player reads for a line deleted, inserted or moved: where it happened, what the plugin
// does with it, and a fix that names the line to write, delete or move.
TEST(IniCheckerLines, ShiftedLinesSayWhereAndHowToFix) {
  std::vector<std::string> lines = shippedLines();
  // Copied out before the erase, which destroys the original. Erasing first also keeps the indexes
  // simple: an insert at index 7 done first would push this line to index 16, and erase at 15
  // would remove its neighbour.
  std::string sixHours = lines[15];
  lines.erase(lines.begin() + 15);
  lines.insert(lines.begin() + 7, sixHours);
  const std::string labelMovedUp = joined(lines);
  expectFixes({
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
      {"swapped lines", shippedSwapping(10, 11),
       "this line, HitchHorse= (line 10 of the default file, the label of the prompt to let the horse drink), "
       "belongs on line 10 but stands on line 11: lines count by position, so line 10 stands one line up from where it "
       "belongs, which gives its label to an earlier prompt",
       "move line 11 (\"HitchHorse=Let horse drink\") up, to stand right above line 10"},
      {"the key moved to the end", shippedWithout(1, 1) + "ActionKey=T\n",
       "this line, ActionKey= (line 1 of the default file, the action key letter), belongs on line 1 but stands on "
       "line 24: lines count by position, so lines 1 to 23 stand one line up from where they belong, which gives "
       "their labels to earlier prompts, and the plugin reads line 1, \"Unused1=\", as the action key, which falls "
       "back to X",
       "move line 24 (\"ActionKey=T\") up, to stand right above line 1"},
      {"a label moved up", labelMovedUp,
       "this line, SleepSixHours= (line 16 of the default file, the label of the prompt to sleep 6 hours), belongs "
       "on line 16 but stands on line 8: lines count by position, so lines 9 to 16 stand one line down from where "
       "they belong, which gives their labels to later prompts",
       "move line 8 (\"SleepSixHours=Sleep 6 hours\") down, to stand right above line 17"},
      {"a comment on top", "; Hearthwood settings\n" + shipped(),
       "\"; Hearthwood settings\" is a comment, but Hearthwood.ini has no comments and counts lines by position: "
       "the plugin reads it as the action key, which falls back to X, and every line below it is one line down",
       "delete line 1"},
      {"a section header on top", "[Hearthwood]\n" + shipped(), "is a section header", "delete line 1"},
      {"a comment in place of a label", shippedWith(7, "; sit"),
       "the plugin shows it as the label of the prompt to sit and pass the time",
       "replace line 7 by the line it stands in for, e.g. SitActivity=Sit and pass the time"},
      {"doubled line ends", joined(shippedLines(), "\r\r\n"), "the lines end in CR CR LF, doubled line ends",
       "convert them to Windows (CR LF)"},
      {"24 blank lines", std::string(24, '\n'), "the file has 24 lines, all blank, so all 21 prompts show no text",
       "copy the Hearthwood.ini of the release zip over it"},
      {"24 blank lines inserted", shippedInserting(11, std::string(23, '\n')),
       "lines 11 to 34 (24 lines, all empty) are not in the default file, and lines count by position: every line "
       "below is 24 lines down, past line 24, where the plugin reads nothing",
       "delete lines 11 to 34"},
  });
}

// The listing row's "Belongs on" column, "" when the line is in place.
std::string belongsOn(const std::string& row) {
  // Two spaces separate the columns of a row, so the search includes them to avoid a match on the
  // word inside a label with single spaces.
  size_t at = row.find("  line ");
  if (at == std::string::npos) return "";
  return row.substr(at + 2, row.find("  ", at + 2) - at - 2);
}

// No reordering of the shipped lines reads clean: two lines swapped however far apart, one line
// moved anywhere, the whole file shuffled. Only lines in the wrong place are warned about, and the
// listing says where each moved line belongs. Unused lines in each other's places change nothing.
TEST(IniCheckerLines, LinesMovedAnywhereAreFound) {
  // This name hides the helper shipped() for the rest of the test; from here on it means the list
  // of lines.
  const std::vector<std::string> shipped = shippedLines();
  auto unused = [](int line) { return line >= 2 && line <= 4; };
  // Finds the 1-based home of a line by its full text. This needs the shipped lines to differ from
  // one another, since find stops at the first match; a text that is not among them would give one
  // more than the number of lines.
  auto belongs = [&](const std::string& text) {
    return (int)(std::find(shipped.begin(), shipped.end(), text) - shipped.begin()) + 1;
  };
  // Holds what must be true of any reordering, and is used for swaps, moves and shuffles alike. It
  // returns the report so that a caller can check more, and therefore uses EXPECT only: ASSERT
  // needs a function that returns nothing.
  auto check = [&](const std::vector<std::string>& lines, const std::string& what) {
    IniReport r = checkedBytes(joined(lines));
    std::string listing = printed(r);
    EXPECT_EQ(iniExitStatus(r), iniExitWarnings) << what << "\n" << listing;
    // One move can also be described as a line missing in one place and inserted in another, so
    // all three problems pass. Anything else, such as an empty label or a bad key, would be a mere
    // result of the move.
    for (const IniWarning& w : r.warnings)
      EXPECT_TRUE(w.problem == iniLineMisplaced || w.problem == iniLineMissing || w.problem == iniLineInserted)
          << what << ": " << w.message;
    for (int line = 1; line <= settingsLineCount; ++line) {
      int meant = belongs(lines[line - 1]);
      // Skips lines that are at home and unused lines in each other's places. An unused line on a
      // label's place, or a label on an unused one, must still be listed with its home.
      if (meant != line && !(unused(line) && unused(meant))) {
        EXPECT_EQ(belongsOn(rowOf(listing, line)), "line " + std::to_string(meant)) << what << "\n" << listing;
      }
    }
    return r;
  };
  // Goes through every pair once with a before b: 276 pairs for 24 lines, less the 3 made of
  // unused lines only. Each of the remaining 273 is tried as a swap and as two moves.
  for (int a = 1; a <= settingsLineCount; ++a)
    for (int b = a + 1; b <= settingsLineCount; ++b) {
      // Such a swap changes nothing the player sees, so the checker need not warn, and check would
      // fail on its exit status.
      if (unused(a) && unused(b)) continue;
      std::string what = "lines " + std::to_string(a) + " and " + std::to_string(b) + " swapped";
      std::vector<std::string> lines = shipped;
      std::swap(lines[a - 1], lines[b - 1]);
      IniReport r = check(lines, what);
      // One warning for the swap: next to each other, one of them moved up; further apart, swapped.
      ASSERT_EQ(r.warnings.size(), 1u) << what << "\n" << printed(r);
      // Unused lines hold nothing: one swapped with a line beyond unused lines only is that line moved.
      bool oneMove = unused(a) || unused(b);
      for (int between = a + 1; between < b; ++between) oneMove = oneMove && unused(between);
      const char* fix = b == a + 1 || oneMove ? "move line " : "swap lines ";
      // Compares the beginning of the fix alone, so the line numbers after it are not checked
      // here.
      EXPECT_EQ(r.warnings[0].fix.compare(0, strlen(fix), fix), 0) << what << ": " << r.warnings[0].fix;
      // Tries both directions: line a down to b, then line b up to a.
      for (int moved : {a, b}) {
        lines = shipped;
        std::string line = lines[moved - 1];
        lines.erase(lines.begin() + moved - 1);
        lines.insert(lines.begin() + (moved == a ? b : a) - 1, line);
        check(lines, "line " + std::to_string(moved) + " moved to line " + std::to_string(moved == a ? b : a));
      }
    }
  // A fixed start makes the same 40 orders on each run, so a failure can be repeated. It stands
  // outside the loop so that each shuffle continues the sequence instead of repeating the first
  // order.
  unsigned seed = 24;
  for (int shuffle = 0; shuffle < 40; ++shuffle) {
    std::vector<std::string> lines = shipped;
    // Runs from the last index down and swaps each entry with one at or below it, which can reach
    // every order of the lines.
    for (int i = settingsLineCount - 1; i > 0; --i) {
      seed = seed * 1103515245u + 12345u;
      std::swap(lines[i], lines[(seed >> 16) % (i + 1)]);
    }
    // The number of warnings is left open for a shuffle. The joined lines go into the failure text
    // because the shuffle's number alone would not show which order failed.
    check(lines, "shuffle " + std::to_string(shuffle) + ":\n" + joined(lines));
  }
}
}  // namespace

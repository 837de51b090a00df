// The settings checker on the labels, lines 5 to 24: empty labels, habits from other mods' files
// (quotes, comments, spaces), long labels and control characters, each with the line to write.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hearthwood_ini.h"
#include "support/ini_checker.h"

namespace {

using namespace iniTests;

// Labels the game would show other than the player meant: one warning per cause.
TEST(IniCheckerLabels, LabelMistakesAreNamed) {
  const std::string fourEmptyLabels = shippedEmptying({9, 14, 15, 16});
  const std::string lf = shipped();
  expectCases({
      {"a space after = stays in the label",
       shippedWith(10, "hitchhorse = Let horse drink"),
       {{iniLabelBlanks, 10}},
       iniExitWarnings},
      {"empty label", shippedWith(9, "Cancel="), {{iniEmptyLabel, 9}}, iniExitWarnings},
      {"blank label of two prompts", shippedWith(21, "Read= \t"), {{iniEmptyLabel, 21}}, iniExitWarnings},
      {"bare empty last label", shippedWith(24, ""), {{iniEmptyLabel, 24}}, iniExitWarnings},
      {"four empty labels", fourEmptyLabels, {{iniEmptyLabel, 9}}, iniExitWarnings},
      // Habits from other mods.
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
      // Long labels, counted in characters.
      {"a label of 61 characters",
       shippedWith(7, "SitActivity=" + std::string(61, 'a')),
       {{iniLabelTooLong, 7}},
       iniExitWarnings},
      {"a label of 60 characters", shippedWith(7, "SitActivity=" + std::string(60, 'a')), {}, iniExitClean},
      {"60 Japanese characters, 180 bytes",
       shippedWith(7, "SitActivity=" + repeated("\xE5\xBA\xA7", 60)),
       {},
       iniExitClean},
      // Control characters.
      {"a tab in a label", shippedWith(5, "WashFace=Wash\tface"), {{iniControlCharacter, 5}}, iniExitWarnings},
      {"a stray CR in a label", shippedWith(6, "DrinkWater=Dr\rink"), {{iniControlCharacter, 6}}, iniExitWarnings},
      {"a CR ending the file", lf.substr(0, lf.size() - 1) + "\r", {{iniControlCharacter, 24}}, iniExitWarnings},
      {"a NUL in a label",
       shippedWith(22, std::string("Sweep=Sw\0eep", 13)),
       {{iniControlCharacter, 22}},
       iniExitWarnings},
  });
}

// What a player reads: which prompts show no text, and the line to write.
TEST(IniCheckerLabels, EmptyLabelsAndTabsSayWhereAndHowToFix) {
  expectFixes({
      {"the label of two prompts empty", shippedWith(21, "Read="),
       "the label of the two prompts to read a book or a newspaper is empty, so they show no text",
       "write the label after the \"=\" on line 21, e.g. Read=Read"},
      {"four empty labels", shippedEmptying({9, 14, 15, 16}),
       "lines 9 and 14 to 16 hold no label, so 4 prompts show no text",
       "write a label after the \"=\" on each of them, e.g. Cancel=Cancel on line 9"},
      {"two empty labels", shippedEmptying({9, 23}),
       "lines 9 and 23 hold no label, so the Cancel prompt and the prompt to put a prop away show no text",
       "on each of them"},
      {"a tab", shippedWith(5, "WashFace=Wash\tface"), "the label of the prompt to wash the face holds a tab",
       "replace the tab on line 5 by a space"},
  });
}

// Habits from other mods' settings files in a label, which the game shows as it is.
TEST(IniCheckerLabels, LabelHabitsFromOtherModsGiveTheLineToWrite) {
  struct HabitCase {
    int line;
    std::string text;
    IniProblem problem;
    const char* messageHas;
    const char* fixHas;
  };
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
    IniReport r = checkedBytes(shippedWith(c.line, c.text));
    ASSERT_EQ(found(r), std::vector<Found>{(Found{c.problem, c.line})}) << c.text << "\n" << printed(r);
    EXPECT_NE(r.warnings[0].message.find(c.messageHas), std::string::npos) << c.text << ": " << r.warnings[0].message;
    EXPECT_NE(r.warnings[0].fix.find(c.fixHas), std::string::npos) << c.text << ": " << r.warnings[0].fix;
  }
}
}  // namespace

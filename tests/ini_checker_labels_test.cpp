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
    // Serves twice: it is the 1-based line of the shipped settings that the text replaces, and the
    // line the warning must stand on.
    int line;
    std::string text;
    IniProblem problem;
    // A fragment, not the full message. Keep in it the part that tells the case from its
    // neighbours, since the loop accepts it at any position.
    const char* messageHas;
    const char* fixHas;
  };
  // Each label must give one warning even where two could be argued. The tab before "# mine"
  // belongs to the comment and is no control character, and the fix drops it along with the
  // comment. Blanks at both ends make one warning whose fix trims both. An ideographic space (E3
  // 80 80) at the start counts as a space. The last row has 61 characters in 183 bytes and must be
  // reported as 61, so the count in the message is of characters too.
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
    // This must come before the two checks below: they read warnings[0], which does not exist if
    // the checker found nothing, and ASSERT leaves the test at once. Comparing the whole list also
    // catches a second, unwanted warning. The round brackets around Found keep the comma between
    // its braces from splitting the macro's arguments.
    ASSERT_EQ(found(r), std::vector<Found>{(Found{c.problem, c.line})}) << c.text << "\n" << printed(r);
    EXPECT_NE(r.warnings[0].message.find(c.messageHas), std::string::npos) << c.text << ": " << r.warnings[0].message;
    // The fix is checked apart from the message because it carries the corrected line a player
    // would copy, so an error in the trimming shows up here.
    EXPECT_NE(r.warnings[0].fix.find(c.fixHas), std::string::npos) << c.text << ": " << r.warnings[0].fix;
  }
}
// Characters that look like plain text, or like nothing, and are others: each named with its code
// point where it stands, and a fix that writes the label as the player meant it. Typographic
// quotes are quotes; marks that take the place of "=" are named with the line meant.
TEST(IniCheckerLabels, CharactersThatLookLikePlainTextAreNamed) {
  // Has the same shape as HabitCase above, and its loop uses the fields in the same way; a type
  // local to a test cannot be shared between the two.
  struct CharacterCase {
    int line;
    // The replacement line in UTF-8, with characters outside ASCII written as byte escapes, so
    // that invisible ones can be seen in the source and no editor can normalise them away.
    std::string text;
    IniProblem problem;
    const char* messageHas;
    const char* fixHas;
  };
  // Some literals are split in two because a hex escape takes in every hex digit that follows:
  // "\xA0down" would read the d as part of the escape. Keep the split when the next letter is a to
  // f in either case. In the decomposed rows the fix must hold the composed letter: a (61) with
  // U+0308 (CC 88) becomes C3 A4, and D0 B8 with U+0306 (CC 86) becomes D0 B9.
  const CharacterCase cases[] = {
      {5, "WashFace=\xE2\x80\x9CWash face\xE2\x80\x9D", iniLabelQuotes,
       "the label of the prompt to wash the face is in quotes, as \xE2\x80\x9CWash face\xE2\x80\x9D (the typographic "
       "quotes U+201C and U+201D, as a word processor types them): Hearthwood.ini takes everything after the \"=\" "
       "as the label, so the game shows the quotes too",
       "write line 5 as WashFace=Wash face, without quotes"},
      {5, "WashFace=\xE2\x80\x9EGesicht waschen\xE2\x80\x9C", iniLabelQuotes, "U+201E and U+201C",
       "write line 5 as WashFace=Gesicht waschen, without quotes"},
      {6,
       "DrinkWater=\xC2\xAB"
       "Boire\xC2\xBB",
       iniLabelQuotes, "U+00AB and U+00BB", "write line 6 as DrinkWater=Boire"},
      {5, "WashFace=\xE3\x80\x8C\xE9\xA1\x94\xE3\x82\x92\xE6\xB4\x97\xE3\x81\x86\xE3\x80\x8D", iniLabelQuotes,
       "U+300C and U+300D", "write line 5 as WashFace=\xE9\xA1\x94\xE3\x82\x92\xE6\xB4\x97\xE3\x81\x86"},
      {5, "WashFace=\xE2\x80\x9CWash face", iniLabelQuotes,
       "starts with a quote, as \xE2\x80\x9CWash face (a typographic quote, U+201C)",
       "write line 5 as WashFace=Wash face, without the quote"},
      {5, "WashFace=Wash face\"", iniLabelQuotes, "ends with a quote, as Wash face\"", "without the quote"},
      {5, "WashFace\xEF\xBC\x9D\xE9\xA1\x94\xE3\x82\x92\xE6\xB4\x97\xE3\x81\x86", iniEqualsLookAlike,
       "this line has a full-width \xEF\xBC\x9D (U+FF1D, as a Chinese or Japanese input method types it) where \"=\" "
       "belongs: the plugin looks for \"=\" only, so the game shows the whole line, "
       "\"WashFace\xEF\xBC\x9D\xE9\xA1\x94\xE3\x82\x92\xE6\xB4\x97\xE3\x81\x86\", as the label of the prompt to wash "
       "the face",
       "write line 5 as WashFace=\xE9\xA1\x94\xE3\x82\x92\xE6\xB4\x97\xE3\x81\x86, with the \"=\" typed with the "
       "input method off"},
      {5, "WashFace: Wash face", iniEqualsLookAlike, "this line has a colon where \"=\" belongs",
       "write line 5 as WashFace=Wash face"},
      {12,
       "Sit=Sit\xC2\xA0"
       "down",
       iniOddSpace,
       "the label of the gamepad prompt to sit down holds a no-break space (U+00A0) after \"Sit\", which looks like "
       "a space but is another character",
       "write line 12 as Sit=Sit down, with a plain space"},
      {12,
       "Sit=Sit\xE3\x80\x80"
       "down",
       iniOddSpace,
       "an ideographic space (U+3000, the full-width space of Chinese, Japanese and Korean typing) after \"Sit\"",
       "write line 12 as Sit=Sit down"},
      {5, "WashFace=Wash face\xE2\x80\x8B", iniHiddenCharacter,
       "the label of the prompt to wash the face holds a zero-width space (U+200B) after \"Wash face\", which no "
       "editor shows: the game may show it as part of the label, as a gap or a box",
       "write line 5 as WashFace=Wash face (copy it from here"},
      {6,
       "DrinkWater=\xEF\xBB\xBF"
       "Drink",
       iniHiddenCharacter,
       "a byte order mark (U+FEFF, bytes EF BB BF, which belong only at the very start of a file) at the start",
       "write line 6 as DrinkWater=Drink"},
      {9,
       "Cancel=Can\xC2\xAD"
       "cel",
       iniHiddenCharacter, "a soft hyphen (U+00AD) after \"Can\"", "write line 9 as Cancel=Cancel"},
      {17,
       "ChairCleanGun=Waffe sa\xCC\x88"
       "ubern",
       iniDecomposedLetter,
       "the label of the prompt to clean the gun holds a letter in decomposed form, its accent as a character of its "
       "own: a combining diaeresis (U+0308) after \"Waffe sa\", which the game's font may draw apart from the letter",
       "write line 17 as ChairCleanGun=Waffe s\xC3\xA4ubern, with each accented letter as one character"},
      {5, "WashFace=\xD0\xA3\xD0\xBC\xD0\xB8\xCC\x86", iniDecomposedLetter, "a combining breve (U+0306)",
       "write line 5 as WashFace=\xD0\xA3\xD0\xBC\xD0\xB9"},
      {8, "SitGround=\xE3\x81\x8B\xE3\x82\x99", iniDecomposedLetter, "a combining kana voiced sound mark (U+3099)",
       "write line 8 as SitGround=\xE3\x81\x8C"},
  };
  for (const CharacterCase& c : cases) {
    IniReport r = checkedBytes(shippedWith(c.line, c.text));
    // The exact problem matters here, since the same character can fall under different ones by
    // position: a no-break space inside "Sit down" is iniOddSpace, while the first test expects
    // iniLabelBlanks for one at the end of a label. As above, this check also guards the reads of
    // warnings[0].
    ASSERT_EQ(found(r), std::vector<Found>{(Found{c.problem, c.line})}) << c.text << "\n" << printed(r);
    EXPECT_TRUE(contains(r.warnings[0].message, c.messageHas)) << c.text << ": " << r.warnings[0].message;
    // For hidden characters this fragment is the label without them, so it fails if the checker
    // copies the player's bytes into the fix unchanged.
    EXPECT_TRUE(contains(r.warnings[0].fix, c.fixHas)) << c.text << ": " << r.warnings[0].fix;
  }
  // The listing spells the invisible ones out.
  EXPECT_TRUE(contains(rowOf(printed(checkedBytes(shippedWith(12,
                                                              "Sit=Sit\xC2\xA0"
                                                              "down"))),
                             12),
                       "\"Sit\\u00A0down\""));
  // The bytes E2 80 8D decode to U+200D, a zero-width joiner. It stands last in the label, so
  // without the escape the row would look the same as one for plain "Wash". Only row 5 is
  // searched, so the escape cannot be matched in a warning's text elsewhere in the output.
  EXPECT_TRUE(
      contains(rowOf(printed(checkedBytes(shippedWith(5, "WashFace=Wash\xE2\x80\x8D"))), 5), "\"Wash\\u200D\""));
  // What is text as written: quotes inside a label, apostrophes, the ideographic space between East
  // Asian words, a colon in a label of its own, letters composed.
  for (const std::string& clean :
       {std::string("Read=Read the \xE2\x80\x9CGazette\xE2\x80\x9D"), std::string("Read=\xE2\x80\x99Tis a book"),
        std::string("Read=Don't"), std::string("Read=\xE8\xAA\xAD\xE3\x80\x80\xE3\x82\x80"),
        std::string("Read=Read: a book"), std::string("Read=Lire \xC3\xA0 voix haute")})
    EXPECT_EQ(found(checkedBytes(shippedWith(21, clean))), std::vector<Found>{}) << clean;
}

}  // namespace

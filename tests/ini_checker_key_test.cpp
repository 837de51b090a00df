// The settings checker on line 1, the action key: each way a key falls back to X is named with the
// letter meant, under the name the file uses; habits from other mods' files are named for what
// they are.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hearthwood_ini.h"
#include "support/ini_checker.h"

namespace {

using namespace iniTests;

// A key the plugin reads as X without a word: one warning per cause.
TEST(IniCheckerKey, KeysThatFallBackToXAreNamed) {
  expectCases({
      {"spaces around =", shippedWith(1, "ActionKey = T"), {{iniKeyBlanks, 1}}, iniExitWarnings},
      {"a space after the letter", shippedWith(1, "ActionKey=N "), {{iniKeyBlanks, 1}}, iniExitWarnings},
      {"lower-case letter", shippedWith(1, "ActionKey=t"), {{iniKeyLowerCase, 1}}, iniExitWarnings},
      {"two letters", shippedWith(1, "ActionKey=TT"), {{iniKeyTooLong, 1}}, iniExitWarnings},
      {"a key name", shippedWith(1, "ActionKey=Tab"), {{iniKeyName, 1}}, iniExitWarnings},
      {"a function key", shippedWith(1, "ActionKey=F1"), {{iniKeyName, 1}}, iniExitWarnings},
      {"a colon for =", shippedWith(1, "ActionKey:T"), {{iniEqualsLookAlike, 1}}, iniExitWarnings},
      {"a colon and a lower-case letter",
       shippedWith(1, "ActionKey: t"),
       {{iniEqualsLookAlike, 1}, {iniKeyLowerCase, 1}},
       iniExitWarnings},
      {"a zero-width space after the letter",
       shippedWith(1, "ActionKey=T\xE2\x80\x8B"),
       {{iniHiddenCharacter, 1}},
       iniExitWarnings},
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
      // Habits from other mods.
      {"a key in quotes", shippedWith(1, "ActionKey=\"T\""), {{iniKeyQuotes, 1}}, iniExitWarnings},
      {"a comment after the key", shippedWith(1, "ActionKey=T ; changed"), {{iniKeyComment, 1}}, iniExitWarnings},
      {"a # comment after the key", shippedWith(1, "ActionKey=N # mine"), {{iniKeyComment, 1}}, iniExitWarnings},
      {"a hexadecimal key code", shippedWith(1, "ActionKey=0x54"), {{iniKeyCode, 1}}, iniExitWarnings},
      {"a key code name", shippedWith(1, "ActionKey=VK_T"), {{iniKeyCode, 1}}, iniExitWarnings},
      {"a Cyrillic T", shippedWith(1, "ActionKey=\xD0\xA2"), {{iniKeyLookAlike, 1}}, iniExitWarnings},
      {"a full-width X", shippedWith(1, "ActionKey=\xEF\xBC\xB8"), {{iniKeyLookAlike, 1}}, iniExitWarnings},
  });
}

// Each key warning names the fix with the letter the player most likely meant, under the
// name the file uses; with no letter in sight it lists the letters of the plugin's table.
TEST(IniCheckerKey, KeyWarningsGiveTheLineToWrite) {
  struct FixCase {
    std::string line1;
    const char* fixHas;
  };
  // The first three rows have a letter to keep, so the fix is a finished line: "Key=v" becomes
  // "Key=V", with the short name kept. "Tab" is no letter and q is not among the eight the plugin
  // takes even as a capital, so those two rows expect the list of letters instead.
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
    IniReport r = checkedBytes(shippedWith(1, c.line1));
    // Without this check a case that gave no warning would pass, since the loop below would run
    // zero times.
    ASSERT_FALSE(r.warnings.empty()) << c.line1;
    // Each warning of a case has to carry the same complete fix. "ActionKey = t" gives two, for
    // the blanks and for the small letter, and both must say "ActionKey=T", so that a player who
    // follows either one has cured both faults.
    for (const IniWarning& w : r.warnings) {
      EXPECT_NE(w.fix.find(c.fixHas), std::string::npos) << c.line1 << ": " << w.fix;
      EXPECT_NE(w.message.find("the plugin uses X"), std::string::npos) << w.message;
    }
  }
}
// Habits from other mods' settings files on line 1: each names what it is and the letter meant.
TEST(IniCheckerKey, KeyHabitsFromOtherModsNameWhatTheyAreAndTheLetterMeant) {
  struct HabitCase {
    std::string line1;
    // The one problem expected. A habit has its own code even where the value is also longer than
    // one letter, as "T" with its quotes is.
    IniProblem problem;
    const char* messageHas;
    const char* fixHas;
  };
  // For letters the key code equals the ASCII code of the capital, so 0x54 means T and 0x46 means
  // F; the prefix may be written 0X or vk_ as well. 0x41 does name a letter, A, but not one the
  // plugin takes, so its fix lists the letters, as it does for F1 and SPACE. The look-alikes are
  // given as UTF-8 bytes: D0 A2 is U+0422. A small look-alike such as U+0445 is described as a
  // Latin x, yet the fix writes the capital X.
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
    IniReport r = checkedBytes(shippedWith(1, c.line1));
    // The whole list is compared, so a second warning for the same key fails the case too. This
    // has to be an ASSERT, because the lines below index warnings[0], which an empty list does not
    // have. The parentheses around Found keep the macro from splitting its argument at the comma,
    // which braces alone do not prevent.
    ASSERT_EQ(found(r), std::vector<Found>{(Found{c.problem, 1})}) << c.line1 << "\n" << printed(r);
    EXPECT_NE(r.warnings[0].message.find(c.messageHas), std::string::npos) << c.line1 << ": " << r.warnings[0].message;
    EXPECT_NE(r.warnings[0].message.find("the plugin uses X"), std::string::npos) << r.warnings[0].message;
    EXPECT_NE(r.warnings[0].fix.find(c.fixHas), std::string::npos) << c.line1 << ": " << r.warnings[0].fix;
  }
  // Only line 1 is held to Latin letters: labels in any script are text.
  IniReport r = checkedBytes(shippedWith(5, "WashFace=\xD0\xA2"));
  EXPECT_EQ(found(r), std::vector<Found>{});
}
// Keys the plugin cannot take, named as keys, with the letters it can; marks where "=" belongs and
// characters that cannot be seen, with the line that keeps the letter meant.
TEST(IniCheckerKey, KeyNamesAndMarksInPlaceOfTheLetterAreNamed) {
  // The shared end of the message, spelled out once and joined to the F1 row; the other key-name
  // rows check only how the key is described.
  const char* letters = "line 1 takes only the letters F, I, N, T, U, V, X or Z, so the plugin uses X";
  struct KeyCase {
    std::string line1;
    IniProblem problem;
    // A std::string and not a const char*, since the F1 row builds its text with +.
    std::string messageHas;
    const char* fixHas;
  };
  const KeyCase cases[] = {
      {"ActionKey=F1", iniKeyName,
       "the key \"F1\" is the F1 key, which the plugin cannot take: " + std::string(letters),
       "write one of the letters F, I, N, T, U, V, X or Z after the \"=\", e.g. ActionKey=X"},
      {"ActionKey=Shift", iniKeyName, "the key \"Shift\" is the Shift key, which the plugin cannot take",
       "e.g. ActionKey=X"},
      {"ActionKey=Left Shift", iniKeyName, "is the Shift key", "e.g. ActionKey=X"},
      {"ActionKey=Space", iniKeyName, "the key \"Space\" is the space bar, which the plugin cannot take",
       "e.g. ActionKey=X"},
      {"ActionKey=MOUSE4", iniKeyName, "is a mouse button", "e.g. ActionKey=X"},
      {"ActionKey=NumPad5", iniKeyName, "is a key of the numeric keypad", "e.g. ActionKey=X"},
      {"ActionKey:T", iniEqualsLookAlike,
       "line 1 has a colon where \"=\" belongs, as in other mods' settings: with no \"=\" on the line, the whole line, "
       "\"ActionKey:T\", is the key, so the plugin uses X",
       "write line 1 as ActionKey=T"},
      {"Key : N", iniEqualsLookAlike, "a colon", "write line 1 as Key=N"},
      {"ActionKey\xEF\xBC\x9DT", iniEqualsLookAlike,
       "a full-width \xEF\xBC\x9D (U+FF1D, as a Chinese or Japanese input method types it)",
       "write line 1 as ActionKey=T, with the \"=\" typed with the input method off"},
      {"ActionKey=T\xE2\x80\x8B", iniHiddenCharacter,
       "the key value \"T\\u200B\" holds a zero-width space (U+200B) after \"T\", which no editor shows, so the plugin "
       "uses X",
       "write line 1 as ActionKey=T (copy it from here"},
      {"ActionKey=\xC2\xA0U", iniOddSpace, "holds a no-break space (U+00A0) at the start, which looks like a space",
       "write line 1 as ActionKey=U"},
  };
  for (const KeyCase& c : cases) {
    IniReport r = checkedBytes(shippedWith(1, c.line1));
    // "ActionKey:T" must give the look-alike warning alone, although the whole line then counts as
    // the key and is longer than one letter.
    ASSERT_EQ(found(r), std::vector<Found>{(Found{c.problem, 1})}) << c.line1 << "\n" << printed(r);
    EXPECT_TRUE(contains(r.warnings[0].message, c.messageHas)) << c.line1 << ": " << r.warnings[0].message;
    EXPECT_TRUE(contains(r.warnings[0].fix, c.fixHas)) << c.line1 << ": " << r.warnings[0].fix;
  }
  // A colon in a value after "=" is the value's own.
  EXPECT_EQ(found(checkedBytes(shippedWith(1, "ActionKey=T:"))), std::vector<Found>{(Found{iniKeyTooLong, 1})});
}

// F, V and I work as keys, and the game does something of its own with each: a note says what,
// with no warning and the exit status of a clean file. F's prompts are named by the file's labels.
TEST(IniCheckerKey, KeysTheGameAlsoUsesHaveANote) {
  const std::string avoid = "; another letter on line 1 (N, T, U, X or Z) avoids that";
  struct NoteCase {
    std::string bytes;
    std::string note;
  };
  std::vector<std::string> lines = shippedLines();
  lines[0] = "ActionKey=F";
  lines[5] = "DrinkWater=Trinken";
  // The third row is a bare "F" without a name or "=", which is read as the key as well and so
  // gets the same note.
  const NoteCase cases[] = {
      {shippedWith(1, "ActionKey=F"),
       "the action key F is also the key of the prompts \"Drink\", \"Cancel\" and \"Put away\", so holding F for "
       "Hearthwood may take one of them as well" +
           avoid},
      {joined(lines), "the prompts \"Trinken\", \"Cancel\" and \"Put away\""},
      {shippedWith(1, "F"), "the action key F is also the key of the prompts"},
      {shippedWith(1, "ActionKey=V"),
       "the action key V also moves the game's cinematic camera, so holding V for Hearthwood moves it as well" + avoid},
      {shippedWith(1, "ActionKey=I"),
       "the action key I also uses an item in the game, so holding I for Hearthwood may use one as well" + avoid},
  };
  for (const NoteCase& c : cases) {
    IniReport r = checkedBytes(c.bytes);
    // The note must not count as a warning: the status stays clean although keyNote is filled.
    EXPECT_EQ(iniExitStatus(r), iniExitClean) << printed(r);
    EXPECT_TRUE(contains(r.keyNote, c.note)) << r.keyNote;
    // The note comes straight after the line that says there are no warnings. The printer adds the
    // full stop, so keyNote itself is stored without one.
    EXPECT_TRUE(contains(printed(r), "No warnings: the plugin reads this file as written.\nNote: " + r.keyNote + ".\n"))
        << printed(r);
  }
  // The small f belongs here because it falls back to X: the key in effect is not F, so the note
  // about F's prompts would be wrong. That line gets its lower-case warning instead.
  for (const char* quiet : {"ActionKey=T", "ActionKey=X", "ActionKey=f"})
    EXPECT_EQ(checkedBytes(shippedWith(1, quiet)).keyNote, "") << quiet;
}

}  // namespace

// The scene language's refusals: names the plugin does not use, words of a world command that
// do not fit it, times and lengths past the frames a scene plays, files that are no scene,
// and the messages that say what to write instead. Parsing and playing themselves are in
// playthrough_test.cpp.
#include "play/scene.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "host/game_ops.h"
#include "host/host_api.h"
#include "play/scene_names.h"
#include "prompts/prompts.h"
#include "script/script_main.h"
#include "sim/commands.h"
#include "sim/message_words.h"
#include "sim/world.h"
#include "support/files.h"
#include "support/plugin_sources.h"
#include "support/scene_seeds.h"
#include "support/settings_lines.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

std::string mistakeIn(const std::string& text) {
  sim::Scene scene;
  std::string error;
  keepSceneSeed(text);
  if (sim::parseScene(text, "bad.scene", &scene, &error)) return "(parsed)";
  return error;
}

struct Mistake {
  std::string text;
  std::string error;  // the whole message
};

void expectMistakes(const std::vector<Mistake>& cases) {
  for (const Mistake& c : cases) EXPECT_EQ(mistakeIn(c.text), c.error) << c.text;
}

//-----------------------------------------------------------------------------
// Names
//-----------------------------------------------------------------------------

// A name the plugin does not use, in a world command or a check, is a mistake that offers the
// closest names it does use.
TEST(SceneNames, AnUnknownNameIsAMistakeWithTheClosestNames) {
  expectMistakes({
      {"op clearDirtt 1\n",
       "bad.scene:1: in \"op clearDirtt 1\": \"clearDirtt\" is no game operation; the closest of its 71 names: "
       "clearDirt, clearTasks, heldProp"},
      {"op PED::CLEAR_PED_ENV_DIRTT 1\n",
       "bad.scene:1: in \"op PED::CLEAR_PED_ENV_DIRTT 1\": \"PED::CLEAR_PED_ENV_DIRTT\" is no game operation; the "
       "closest of its 71 names: PED::CLEAR_PED_ENV_DIRT, PED::CLEAR_PED_DECORATIONS, PED::CLONE_PED_TO_TARGET"},
      {"@2 hold INPUT_CONTXT_Y\n",
       "bad.scene:1: in \"hold INPUT_CONTXT_Y\": no control the plugin reads is named \"INPUT_CONTXT_Y\"; the closest "
       "of its 11: INPUT_CONTEXT_Y, INPUT_CONTEXT_B, INPUT_CONTEXT_X (any other control goes by its 0x hash)"},
      {"@2 hold X\n",
       "bad.scene:1: in \"hold X\": no control the plugin reads is named \"X\": the keyboard key X is held with "
       "\"hold key X\""},
      {"press INPUT_SATCHEL\n",
       "bad.scene:1: in \"press INPUT_SATCHEL\": no control the plugin reads is named \"INPUT_SATCHEL\"; the closest "
       "of its 11: INPUT_SPRINT, INPUT_CONTEXT_Y, INPUT_CONTEXT_B (any other control goes by its 0x hash)"},
      {"player scenario WORLD_HUMAN_SIT_GRUOND\n",
       "bad.scene:1: in \"player scenario WORLD_HUMAN_SIT_GRUOND\": no scenario of the plugin is named "
       "\"WORLD_HUMAN_SIT_GRUOND\"; the closest of its 55: WORLD_HUMAN_SIT_GROUND, WORLD_HUMAN_SIT_DRINK, "
       "WORLD_HUMAN_SIT_SMOKE (any other goes by its 0x hash)"},
      {"seat PROP_HUMAN_SEAT_BENCHH 1 2 3 90\n",
       "bad.scene:1: in \"seat PROP_HUMAN_SEAT_BENCHH 1 2 3 90\": no scenario of the plugin is named "
       "\"PROP_HUMAN_SEAT_BENCHH\"; the closest of its 55: PROP_HUMAN_SEAT_BENCH, PROP_HUMAN_SEAT_BENCH_BACK, "
       "PROP_HUMAN_SEAT_BENCH_PORCH (any other goes by its 0x hash)"},
      {"find GENERIC_SEAT_CHAIR 5\n",
       "bad.scene:1: in \"find GENERIC_SEAT_CHAIR 5\": no scenario of the plugin is named \"GENERIC_SEAT_CHAIR\"; "
       "the closest of its 55: GENERIC_SEAT_CHAIR_SCENARIO, GENERIC_SEAT_BENCH_SCENARIO, GENERIC_SIT_GROUND_SCENARIO "
       "(any other goes by its 0x hash)"},
      {"player weapon WEAPON_REVOLVER\n",
       "bad.scene:1: in \"player weapon WEAPON_REVOLVER\": no weapon a scene knows is named \"WEAPON_REVOLVER\"; the "
       "closest of its 2: weapon_unarmed, WEAPON_REVOLVER_CATTLEMAN (any other goes by its 0x hash)"},
      {"player prop p_guitar_PH_R_HAND\n",
       "bad.scene:1: in \"player prop p_guitar_PH_R_HAND\": no prop the plugin looks for is attached as "
       "\"p_guitar_PH_R_HAND\"; the closest of its 6: p_guitar01x_PH_R_HAND, p_rake03x_PH_R_HAND, "
       "p_broom02x_PH_R_HAND"},
      {"horse drop guitar\n",  // the world command takes the attach name, the phrase the word
       "bad.scene:1: in \"horse drop guitar\": no prop the plugin looks for is attached as \"guitar\"; the closest of "
       "its 6: p_guitar01x_PH_R_HAND, p_rake03x_PH_R_HAND, p_broom02x_PH_R_HAND"},
      {"@2 expect spoken yawn_lnog 0\n",
       "bad.scene:1: the plugin speaks no line named \"yawn_lnog\"; the closest of its 6: yawn_long, yawn_short, "
       "HORSE_CLICK"},
      {"@2 expect effect PhotoMode_FilterGame1 off\n",
       "bad.scene:1: the plugin starts no screen effect named \"PhotoMode_FilterGame1\": it has only "
       "PhotoMode_FilterGame10"},
      {"@2 expect player style cowgirl\n",
       "bad.scene:1: the plugin sets no walking style named \"cowgirl\": it has only cowboy"},
      {"@2 expect horse scenario WORLD_ANIMAL_HORSE_RESTNG\n",
       "bad.scene:1: no scenario of the plugin is named \"WORLD_ANIMAL_HORSE_RESTNG\"; the closest of its 55: "
       "WORLD_ANIMAL_HORSE_RESTING, WORLD_ANIMAL_HORSE_GRAZING, WORLD_ANIMAL_HORSE_GRAZING_CAMP (any other goes by its "
       "0x hash)"},
      {"@2 expect player holds banjo\n",
       "bad.scene:1: expected guitar broom book newspaper rake cigarette, nothing, or an attach name of the plugin's "
       "after \"expect player holds\", found \"banjo\""},
      {"@2 expect player holds guitr\n",
       "bad.scene:1: expected guitar broom book newspaper rake cigarette, nothing, or an attach name of the plugin's "
       "after \"expect player holds\", found \"guitr\"; the closest: guitar"},
      {"player holds guitr\n",
       "bad.scene:1: expected one of guitar broom book newspaper rake cigarette after \"player holds\"; the closest: "
       "guitar"},
      {"player drops Newspaper\n",
       "bad.scene:1: expected one of guitar broom book newspaper rake cigarette after \"player drops\"; the closest: "
       "newspaper"},
  });
}

// A word that means what the scene language writes otherwise: how to write it. None is
// "none", a flag 0 or 1, a key letter a capital.
TEST(SceneNames, AWordThatMeansAnotherSaysHowToWriteIt) {
  expectMistakes({
      {"@2 expect player scenario nothing\n", "bad.scene:1: for no scenario write \"none\", not \"nothing\""},
      {"@2 expect horse scenario NONE\n", "bad.scene:1: for no scenario write \"none\", not \"NONE\""},
      {"@2 expect player style empty\n", "bad.scene:1: for no walking style write \"none\", not \"empty\""},
      {"player scenario nothing\n",
       "bad.scene:1: in \"player scenario nothing\": for no scenario write \"none\", not \"nothing\""},
      {"horse scenario null\n",
       "bad.scene:1: in \"horse scenario null\": for no scenario write \"none\", not \"null\""},
      {"player scenario No\n", "bad.scene:1: in \"player scenario No\": for no scenario write \"none\", not \"No\""},
      {"@2 hold key x\n", "bad.scene:1: the key letters are upper case: write \"hold key X\""},
      {"@2 release key f\n", "bad.scene:1: the key letters are upper case: write \"release key F\""},
      {"@2 hold key q\n", "bad.scene:1: expected one of the key letters T Z X U I N V F after \"hold key\""},
      {"@2 expect horse overpowered stamina true\n",
       "bad.scene:1: the flag after \"expect horse overpowered stamina\" is 0 or 1: write 1, not \"true\""},
      {"@2 expect player overpowered 0 Off\n",
       "bad.scene:1: the flag after \"expect player overpowered 0\" is 0 or 1: write 0, not \"Off\""},
      {"horse overpowered stamina yes\n",
       "bad.scene:1: in \"horse overpowered stamina yes\": overpowered takes INDEX and a flag, 0 or 1: write 1, not "
       "\"yes\""},
      {"player water yes\n", "bad.scene:1: in \"player water yes\": water is a flag, 0 or 1: write 1, not \"yes\""},
      {"player mounted false\n",
       "bad.scene:1: in \"player mounted false\": mounted is a flag, 0 or 1: write 0, not \"false\""},
      {"keyboard on\n", "bad.scene:1: in \"keyboard on\": keyboard is a flag, 0 or 1: write 1, not \"on\""},
      {"autostart no\n", "bad.scene:1: in \"autostart no\": autostart is a flag, 0 or 1: write 0, not \"no\""},
  });
  // What stands for nothing in one place is a name or a number in another.
  for (const char* text : {"@2 expect player holds nothing\n", "@2 expect player core 1 0\n", "player still 0\n"})
    EXPECT_EQ(mistakeIn(text), "(parsed)") << text;
}

// Letters of another script and spaces that are none are named with their code points.
TEST(SceneNames, CharactersThatOnlyLookRightAreNamed) {
  expectMistakes({
      {"@2 hold key\xC2\xA0X\n",
       "bad.scene:1: in \"hold key<U+00A0>X\": no control the plugin reads is named \"key<U+00A0>X\" (it holds a "
       "no-break space (U+00A0), which does not part words: type a plain space)"},
      {"@2 hold\xC2\xA0key X\n",
       "bad.scene:1: unknown word \"hold<U+00A0>key\" (it holds a no-break space (U+00A0), which does not part words: "
       "type a plain space): a line starts with an @ time, run, until, hold, release, player, horse, bench, chair, "
       "complete, force, expect, press, use, or a world command: keyboard, complete-label, no-horse, seat, find, "
       "remove-point, create-result, autostart, clock, timer, frame-ms, random, op, zone, player-zone, key"},
      {"@2 hold key \xD0\xA5\n",
       "bad.scene:1: expected one of the key letters T Z X U I N V F after \"hold key\", found \"\xD0\xA5\" (it holds "
       "the Cyrillic letter U+0425, which looks like the Latin X)"},
      {"@2 hold key \xEF\xBC\xB8\n",
       "bad.scene:1: expected one of the key letters T Z X U I N V F after \"hold key\", found \"\xEF\xBC\xB8\" (it "
       "holds the full-width letter U+FF38, which looks like the Latin X)"},
      {"player scenario WORLD_HUMAN_SIT_GROUND\xE2\x80\x8B\n",
       "bad.scene:1: in \"player scenario WORLD_HUMAN_SIT_GROUND<U+200B>\": no scenario of the plugin is named "
       "\"WORLD_HUMAN_SIT_GROUND<U+200B>\" (it holds a zero-width space (U+200B))"},
      // clearDirt with a Cyrillic e (U+0435: \xD0\xB5).
      {"op cl\xD0\xB5"
       "arDirt 1\n",
       "bad.scene:1: in \"op cl\xD0\xB5"
       "arDirt 1\": \"cl\xD0\xB5"
       "arDirt\" is no game operation (it holds the Cyrillic "
       "letter U+0435, which looks like the Latin e); the closest of its 71 names: clearDirt, clearTasks, clockHours"},
      {"@2 complete Drink\xE3\x80\x80water\n", "(parsed)"},  // a label is checked against the settings file
  });
}

// Names go by the game's hash, which knows no case; any control or scenario goes by its hash.
TEST(SceneNames, KnownNamesAndHashesAreTaken) {
  const char* scenes[] = {
      "@2 hold INPUT_CONTEXT_Y\n",
      "@2 hold input_context_y\n",
      "@2 press 0x12345678\n",
      "player scenario 0xDEADBEEF\n@2 expect player scenario 0xdeadbeef\n",
      "seat 0x1 1 2 3 90\nfind PROP_HUMAN_SEAT_CHAIR_SAD 0\n",
      "player draws gun\nplayer holsters gun\nplayer weapon 0xA2719263\n",
      "player holds rake\nplayer prop p_broom02x_PH_R_HAND 7\n@2 expect player holds p_broom02x_PH_R_HAND\n",
      "@2 expect player style cowboy\nexpect effect PhotoMode_FilterGame10 off\nexpect spoken SPURS_HORSE 0\n",
  };
  for (const char* text : scenes) EXPECT_EQ(mistakeIn(text), "(parsed)") << text;
  EXPECT_EQ(mistakeIn("@2 hold 0x123456789\n"),
            "bad.scene:1: in \"hold 0x123456789\": \"0x123456789\" is no hash: a hash is 0x and one to eight hex "
            "digits");
  EXPECT_EQ(mistakeIn("@2 expect player scenario 0xZZ\n"),
            "bad.scene:1: \"0xZZ\" is no hash: a hash is 0x and one to eight hex digits");
}

// The sets are read from the plugin's definitions, so they cannot drift from them: but a name
// the plugin comes to give the game that no set reads from would be refused in every scene.
// Every name-like string of src/ is in a set, or is one of the few that are no scene's.
TEST(SceneNames, EveryNameThePluginGivesTheGameIsOneAScenesMayUse) {
  std::set<std::string> known;
  for (sim::SceneName kind :
       {sim::SceneName::control, sim::SceneName::scenario, sim::SceneName::weapon, sim::SceneName::attachName,
        sim::SceneName::style, sim::SceneName::speech, sim::SceneName::effect})
    for (const char* name : sim::sceneNames(kind)) known.insert(name);
  for (const PromptDef& p : promptDefs) known.insert(p.name);  // the prompts' slot names, for traces
  // The game's text kind, the speech parameter set and the decal zones: arguments, not names
  // a scene sets or checks.
  for (const char* fixed : {"LITERAL_STRING", "SPEECH_PARAMS_STANDARD", "ALL"}) known.insert(fixed);

  std::set<std::string> unknown;
  size_t names = 0;
  for (const auto& source : pluginSources()) {
    const std::string& code = source.second;
    for (size_t at = code.find('"'); at != std::string::npos; at = code.find('"', at + 1)) {
      size_t end = code.find('"', at + 1);
      if (end == std::string::npos) break;
      std::string literal = code.substr(at + 1, end - at - 1);
      at = end;
      bool nameLike = literal.size() >= 4 &&
                      literal.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_") ==
                          std::string::npos;
      if (!nameLike) continue;
      ++names;
      if (!known.count(literal)) unknown.insert(source.first + ": " + literal);
    }
  }
  EXPECT_GT(names, 90u);
  EXPECT_EQ(unknown, std::set<std::string>());
  // The game's name of an empty hand is the hash the plugin compares with.
  EXPECT_EQ(sim::hashName(sim::unarmedWeaponName), unarmedWeaponHash);
}

//-----------------------------------------------------------------------------
// Words of a world command
//-----------------------------------------------------------------------------

// Each word of a world command is read: a flag is 0 or 1, a number fits where it goes, a word
// too many is one.
TEST(SceneWords, EveryWordOfAWorldCommandIsRead) {
  expectMistakes({
      {"player water 2\n", "bad.scene:1: in \"player water 2\": water takes 0 or 1, found \"2\""},
      {"player water 1 2\n", "bad.scene:1: in \"player water 1 2\": water takes 0 or 1, one word"},
      {"keyboard 2\n", "bad.scene:1: in \"keyboard 2\": keyboard takes 0 or 1, found \"2\""},
      {"@2 hold INPUT_CONTEXT_Y INPUT_CONTEXT_B\n",
       "bad.scene:1: in \"hold INPUT_CONTEXT_Y INPUT_CONTEXT_B\": hold takes one CONTROL, a name or a 0x hash"},
      {"no-horse 1\n", "bad.scene:1: in \"no-horse 1\": no-horse takes nothing after it"},
      {"random\n", "bad.scene:1: in \"random\": random takes whole numbers"},
      {"random 1 99999999999\n",
       "bad.scene:1: in \"random 1 99999999999\": \"99999999999\" is out of range (-2147483648 to 2147483647): random "
       "takes whole numbers"},
      {"frame-ms 0\n",
       "bad.scene:1: in \"frame-ms 0\": \"0\" is out of range (1 to 60000): frame-ms takes milliseconds"},
      {"frame-ms 60001\n",
       "bad.scene:1: in \"frame-ms 60001\": \"60001\" is out of range (1 to 60000): frame-ms takes milliseconds"},
      {"timer 4294967296\n",
       "bad.scene:1: in \"timer 4294967296\": \"4294967296\" is out of range (-2147483648 to 4294967295): timer takes "
       "milliseconds"},
      {"key 65 1 30 0 1 0 0 9\n",
       "bad.scene:1: in \"key 65 1 30 0 1 0 0 9\": key takes CODE [REPEATS SCAN F4 F5 F6 F7]"},
      {"key 4294967296\n",
       "bad.scene:1: in \"key 4294967296\": \"4294967296\" is out of range (0 to 4294967295): key takes CODE [REPEATS "
       "SCAN F4 F5 F6 F7]"},
      {"player pos nan 0 0\n", "bad.scene:1: in \"player pos nan 0 0\": \"nan\" is not a number: pos takes X Y Z"},
      {"player prop p_guitar01x_PH_R_HAND 0\n",
       "bad.scene:1: in \"player prop p_guitar01x_PH_R_HAND 0\": \"0\" is out of range (1 to 2147483647): prop takes "
       "ATTACH [HANDLE]"},
      {"player overpowered stamina 2\n",
       "bad.scene:1: in \"player overpowered stamina 2\": overpowered takes INDEX 0|1, found \"2\""},
      {"clock 12:00 12:30\n",
       "bad.scene:1: in \"clock 12:00 12:30\": clock takes HH:MM or HH:MM:SS (00:00 to 23:59:59), freeze or run"},
      {"autostart 1x\n", "bad.scene:1: in \"autostart 1x\": autostart takes 0 or 1, found \"1x\""},
  });
}

// A command that is not understood leaves the world as it was.
// A 0 byte ends no number: the C runtime's readers stop at it, the scene's do not. (Past the
// first 4 KB, which are looked at for binary data.)
TEST(SceneWords, ANumberWithAZeroByteInItIsNone) {
  const std::string zero(1, '\0'), head = "#" + std::string(5000, '-') + "\n";
  for (const std::string& text : {"@frame 10" + zero + "x hold key X\n", "player core stamina 5" + zero + "0\n",
                                  "@2 expect player core stamina 5" + zero + "\n"}) {
    std::string error = mistakeIn(head + text);
    EXPECT_NE(error, "(parsed)") << error;
    EXPECT_EQ(error.find('\0'), std::string::npos) << "a 0 byte in the message: " << error;
  }
}

TEST(SceneWords, ACommandNotUnderstoodChangesNothing) {
  sim::World world;
  std::string error;
  EXPECT_FALSE(sim::applyCommand(world, "random 1 2x", &error));
  EXPECT_TRUE(world.randomValues.empty());
  EXPECT_FALSE(sim::applyCommand(world, "hold NOT_A_CONTROL", &error, sim::judgeCommandName));
  EXPECT_TRUE(world.held.empty());
  EXPECT_TRUE(world.names.empty()) << "a refused name is not remembered";
  EXPECT_TRUE(sim::applyCommand(world, "hold NOT_A_CONTROL", &error)) << "without a judge every name is taken";
}

//-----------------------------------------------------------------------------
// Bounds
//-----------------------------------------------------------------------------

// No scene plays past its frames, however its times and length are written, and none of its
// numbers overflows: all is refused before anything plays, with the line.
TEST(SceneBounds, TimesAndLengthsPastTheFramesAreRefusedUpFront) {
  expectMistakes({
      {"player core 1 50\nrun 100000000\n",
       "bad.scene:2: run 100000000 lies past the 1000000 frames a scene plays at most"},
      {"run 9223372036854775807\n",
       "bad.scene:1: run 9223372036854775807 lies past the 1000000 frames a scene plays at most"},
      {"@+9223372036854775807 hold key X\n",
       "bad.scene:1: @+9223372036854775807 lies past the 1000000 frames a scene plays at most"},
      {"@frame 2\n@+9223372036854775807\n",
       "bad.scene:2: @+9223372036854775807 lies past the 1000000 frames a scene plays at most"},
      {"@99999999999999999999999s\n",
       "bad.scene:1: @99999999999999999999999s lies past the 1000000 frames a scene plays at most"},
      {"run 99999999999999999999999ms\n",
       "bad.scene:1: run 99999999999999999999999ms lies past the 1000000 frames a scene plays at most"},
      {"until @frame 1000002\n",
       "bad.scene:1: until @frame 1000002 lies past the 1000000 frames a scene plays at most"},
      {"run 1000001\n", "bad.scene:1: run 1000001 lies past the 1000000 frames a scene plays at most"},
      {"@frame 999999\nrun 3\n", "bad.scene:2: run 3 lies past the 1000000 frames a scene plays at most"},
      {"until @9223372036854775807ms\n",
       "bad.scene:1: until @9223372036854775807ms lies past the 1000000 frames a scene plays at most"},
      // A frame length changed after the first time still counts its frames.
      {"@5 frame-ms 1000\n@+1000000s\n", "bad.scene:2: @+1000000s lies past the 1000000 frames a scene plays at most"},
      {"@5 frame-ms 1000\nrun 1000000s\n",
       "bad.scene:2: run 1000000s lies past the 1000000 frames a scene plays at most"},
      {"frame-ms 1\n@2 frame-ms 60000\n@+1000001m\n",
       "bad.scene:3: @+1000001m lies past the 1000000 frames a scene plays at most"},
  });
  for (const char* text :
       {"until @frame 1000001\n", "run 1000000\n", "@frame 1000000 hold key X\n", "frame-ms 60000\nuntil @960m\n"})
    EXPECT_EQ(mistakeIn(text), "(parsed)") << text;
}

//-----------------------------------------------------------------------------
// Messages
//-----------------------------------------------------------------------------

// A mistake says what to write instead, and a huge word costs only its first characters.
TEST(SceneMessages, SayWhatToWriteInstead) {
  std::string huge(10 * 1024 * 1024, 'x');
  const std::string loneReturn =
      "a carriage return alone ends a line here: the scene's lines must end in a line feed (LF or CR LF); save it "
      "with Unix (LF) or Windows (CR LF) line ends";
  const std::string lineStarts =
      "a line starts with an @ time, run, until, hold, release, player, horse, bench, chair, complete, force, "
      "expect, press, use, or a world command: keyboard, complete-label, no-horse, seat, find, remove-point, "
      "create-result, autostart, clock, timer, frame-ms, random, op, zone, player-zone, key";
  expectMistakes({
      {"@5 s hold key X\n",
       "bad.scene:1: \"@5 s\" is one time written in two words: write \"@5s\", with no space in it"},
      {"@ 5s hold key X\n",
       "bad.scene:1: \"@ 5s\" is one time written in two words: write \"@5s\", with no space in it"},
      {"@frame 2\n@+ 2 hold key X\n",
       "bad.scene:2: \"@+ 2\" is one time written in two words: write \"@+2\", with no space in it"},
      {"@+5 ms hold key X\n",
       "bad.scene:1: \"@+5 ms\" is one time written in two words: write \"@+5ms\", with no space in it"},
      {"run 20 s\n", "bad.scene:1: \"run 20 s\": write \"run 20s\", with no space in the time"},
      {"@2 expect clock 25:00\n",
       "bad.scene:1: expected HH:MM (00:00 to 23:59) after \"expect clock\", found \"25:00\""},
      {"@2 expect clock 23:60\n",
       "bad.scene:1: expected HH:MM (00:00 to 23:59) after \"expect clock\", found \"23:60\""},
      // Lines that end in a carriage return alone, as old Macs saved them: one line, and where.
      {"player at 1 2 3\rplayer core 1 90\r@frame 2 expect player core 1 90\r", "bad.scene:1: " + loneReturn},
      {"player at 1 2 3\n@frame 2 hold key X\r@+1 release key X\n", "bad.scene:2: " + loneReturn},
      {std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10", 20),
       "bad.scene: this is binary data, not a scene (a 0 byte at offset 8): a scene is plain text in UTF-8"},
      {"\x01\x02\x03\x04\x05\x06\x07\x08\x0e\x0fplayer",
       "bad.scene: this is binary data, not a scene (10 control characters at its start): a scene is plain text in "
       "UTF-8"},
      {huge + "\n",
       "bad.scene:1: unknown word \"" + std::string(60, 'x') + "\xE2\x80\xA6\" (10,485,760 characters): " + lineStarts},
      {"player at 1 2 " + huge + "\n", "bad.scene:1: \"" + std::string(60, 'x') +
                                           "\xE2\x80\xA6\" (10,485,760 characters) is not a number: expected X Y Z "
                                           "[heading H] after \"player at\""},
  });
}

//-----------------------------------------------------------------------------
// Playing
//-----------------------------------------------------------------------------

// The plugin registered in a fresh world, with the shipped labels of the water prompts.
class ScenePlay : public ::testing::Test {
 protected:
  sim::World world;

  void SetUp() override {
    clearSettings();
    setSettingsLine(4, "Wash face");
    setSettingsLine(5, "Drink");
    world.clockFrozen = true;
    static char module;
    scriptRegister(reinterpret_cast<HostModule>(&module), scriptMain);
  }

  // Plays in the fixture's world, or in another one the plugin was registered in.
  static sim::PlayResult playIn(sim::World& w, const std::string& text) {
    sim::Scene scene;
    std::string error;
    keepSceneSeed(text);
    EXPECT_TRUE(sim::parseScene(text, "t.scene", &scene, &error)) << error;
    return sim::playScene(w, scene, sim::PlayOptions());
  }
  sim::PlayResult play(const std::string& text) { return playIn(world, text); }
  static void registerIn(sim::World& fresh) {
    fresh.clockFrozen = true;
    static char module;
    scriptRegister(reinterpret_cast<HostModule>(&module), scriptMain);
  }
};

// A script of one prompt.
void onePromptScript() {
  Handle p = promptBegin();
  promptSetControl(p, nameHash("INPUT_CONTEXT_Y"));
  promptEnd(p);
  for (;;) scriptWait(0);
}

// No player could take a prompt that is not there, forced or not: the scene is wrong. Past the
// plugin's prompts it is told before the scene plays; another script's are known only then.
TEST_F(ScenePlay, ACompletionByAHandleNoPromptHasIsAMistake) {
  expectMistakes({
      {"@frame 3 complete 99\n",
       "bad.scene:1: no prompt has handle 99: the plugin registers 21 prompts, handles 1 to 21"},
      {"@frame 3 force complete 22\n",
       "bad.scene:1: no prompt has handle 22: the plugin registers 21 prompts, handles 1 to 21"},
  });
  const Mistake played[] = {
      {"@frame 3 complete 5\n",
       "t.scene:1: complete 5 at frame 3: no prompt has handle 5; the script registered 1 prompt, handle 1"},
      {"@frame 3 force complete 5\n",
       "t.scene:1: force complete 5 at frame 3: no prompt has handle 5; the script registered 1 prompt, handle 1"},
  };
  for (const Mistake& c : played) {
    sim::World fresh;
    static char module;
    scriptRegister(reinterpret_cast<HostModule>(&module), onePromptScript);
    sim::PlayResult r = playIn(fresh, c.text);
    EXPECT_EQ(r.exitCode, 2) << c.text;
    EXPECT_EQ(r.error, c.error) << c.text;
  }
}

// The plugin sees a completion while the frame of its time runs: a check at that time sees the
// world before it, and its failure says so.
TEST_F(ScenePlay, ACheckInTheFrameOfACompletionSaysWhenTheCompletionTakesEffect) {
  sim::PlayResult r = play(
      "player stands still in water\n@frame 2 hold key X\n@+1 complete Drink\n"
      "expect player scenario WORLD_HUMAN_BUCKET_DRINK_GROUND_NO_BUCKET\n");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.failedChecks,
            std::vector<std::string>{
                "t.scene:4: check failed at frame 3: expect player scenario WORLD_HUMAN_BUCKET_DRINK_GROUND_NO_BUCKET; "
                "found none; the completion on line 3 (complete Drink) takes effect while frame 3 runs: a check at @+1 "
                "sees what it did"});
  sim::World fresh;
  registerIn(fresh);
  r = playIn(fresh,
             "player stands still in water\n@frame 2 hold key X\n@+1 complete Drink\n"
             "@+1 expect player scenario WORLD_HUMAN_BUCKET_DRINK_GROUND_NO_BUCKET\n");
  EXPECT_EQ(r.exitCode, 0) << r.timeline;
}

//-----------------------------------------------------------------------------
// Files
//-----------------------------------------------------------------------------

// Only a regular file is read, within its limit; a FIFO or a device is refused before it is
// opened, so that neither waits nor fills the memory.
TEST(SceneFiles, OnlyARegularFileWithinItsLimitIsRead) {
  std::string text, why;
  std::string path = tempPath("s.scene");
  writeBytes(path, "run 1\n");
  EXPECT_TRUE(sim::readSceneFile(path, &text, &why)) << why;
  EXPECT_EQ(text, "run 1\n");
  EXPECT_FALSE(sim::readSceneFile(tempPath("none.scene"), &text, &why));
  EXPECT_EQ(why, "cannot read the scene: no such file");
  std::string folder = tempPath("folder");
  makeFolder(folder);
  EXPECT_FALSE(sim::readSceneFile(folder, &text, &why));
  EXPECT_EQ(why, "cannot read the scene: it is a folder, not a file");
  sim::SceneSettings settings = sim::readSceneSettings(folder, "Hearthwood.ini");
  EXPECT_FALSE(settings.found);
  EXPECT_EQ(settings.error, "") << "a folder is no settings file to the plugin either";
  removeFolder(folder);
#ifndef _WIN32
  EXPECT_FALSE(sim::readSceneFile("/dev/zero", &text, &why));
  EXPECT_EQ(why, "cannot read the scene: it is a device, not a regular file");
  std::string fifo = tempPath("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(sim::readSceneFile(fifo, &text, &why));
  EXPECT_EQ(why, "cannot read the scene: it is a FIFO, not a regular file");
  settings = sim::readSceneSettings(fifo, "Hearthwood.ini");
  EXPECT_FALSE(settings.found);
  EXPECT_EQ(settings.error, "cannot read Hearthwood.ini: it is a FIFO, not a regular file");
  removeFile(fifo);
  // A sparse file: its size is measured, never read.
  std::string big = tempPath("big.scene");
  int fd = open(big.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(ftruncate(fd, 200LL * 1024 * 1024), 0);
  close(fd);
  EXPECT_FALSE(sim::readSceneFile(big, &text, &why));
  EXPECT_EQ(why, "cannot read the scene: it holds 200 MB, more than the 32 MB read");
  settings = sim::readSceneSettings(big, "Hearthwood.ini");
  EXPECT_EQ(settings.error, "cannot read Hearthwood.ini: it holds 200 MB, more than the 128 MB read");
  removeFile(big);
#endif
}

}  // namespace

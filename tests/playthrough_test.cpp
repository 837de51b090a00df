// The scene language and the play-through timeline: parsing and its mistakes, when events
// happen, what the timeline prints, checks, and that printing leaves the plugin's game alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/game_ops.h"
#include "host/host_api.h"
#include "play/scene.h"
#include "script/script_main.h"
#include "settings/settings.h"
#include "sim/commands.h"
#include "sim/sim_gtest.h"
#include "sim/world.h"
#include "support/files.h"
#include "support/scene_seeds.h"
#include "support/settings_lines.h"

namespace {

// Splits at line feeds. The piece after a final line feed is not counted, so "a\nb\n" and "a\nb"
// both give two lines, an empty line in the middle is kept as an empty string, and empty text
// gives no lines.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t nl = text.find('\n', pos);
    // A last line without a line feed ends at the end of the text; pos then passes the size and
    // the loop stops.
    if (nl == std::string::npos) nl = text.size();
    lines.push_back(text.substr(pos, nl - pos));
    pos = nl + 1;
  }
  return lines;
}

// compare cuts the range to what s has, so a string shorter than the prefix compares unequal
// instead of reading past its end.
bool startsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// The plugin registered in a fresh world, with the shipped labels of the prompts used here.
class PlaythroughTest : public ::testing::Test {
 protected:
  // The test framework builds a new fixture for each test, so no test inherits another's prompts
  // or trace. Several play() calls inside one test do share this world.
  sim::World world;

  void SetUp() override {
    clearSettings();
    setSettingsLine(4, "Wash face");
    setSettingsLine(5, "Drink");
    setSettingsLine(6, "Sit and pass the time");
    setSettingsLine(7, "Sit on the ground");
    setSettingsLine(8, "Cancel");
    setSettingsLine(11, "Sit down");
    setSettingsLine(13, "Sleep 2 hours");
    world.clockFrozen = true;  // the time of day moves only when a scene or the plugin moves it
    static char module;
    scriptRegister(reinterpret_cast<HostModule>(&module), scriptMain);
  }

  sim::PlayResult play(const std::string& text, sim::PlayOptions options = sim::PlayOptions()) {
    return playOn(world, text, options);
  }
  static sim::PlayResult playOn(sim::World& w, const std::string& text, sim::PlayOptions options = sim::PlayOptions()) {
    sim::Scene scene;
    std::string error;
    keepSceneSeed(text);
    EXPECT_TRUE(sim::parseScene(text, "t.scene", &scene, &error)) << error;
    return sim::playScene(w, scene, options);
  }
  // Plays in a world of its own, which the caller keeps to look into afterwards: made current,
  // its clock still, the plugin registered in it as in SetUp.
  static sim::PlayResult playInFresh(sim::World& fresh, const std::string& text) {
    fresh.clockFrozen = true;
    static char module;
    scriptRegister(reinterpret_cast<HostModule>(&module), scriptMain);
    return playOn(fresh, text);
  }

  // The frame of the block that holds a line starting with `text` (after its indent); -1 if none.
  static long frameOf(const sim::PlayResult& r, const std::string& text) {
    // Remembers the latest block header while walking down the timeline and returns at the first
    // match, so later repeats of a line are not seen. A line in the set-up block, above the first
    // header, gives -1.
    long frame = -1;
    for (const std::string& line : linesOf(r.timeline)) {
      // The space is part of the match: a folded header such as "frames 458-462" is not
      // recognised, and a line below it would be given the frame of the header before. Use hasLine
      // for folded blocks.
      if (startsWith(line, "frame ")) frame = strtol(line.c_str() + 6, nullptr, 10);
      if (startsWith(line, "  " + text)) return frame;
    }
    return -1;
  }

  // Compares whole lines, so the caller must give the indent and the full text, where frameOf
  // takes the start of a line without its indent.
  static bool hasLine(const sim::PlayResult& r, const std::string& line) {
    for (const std::string& l : linesOf(r.timeline))
      if (l == line) return true;
    return false;
  }
};

std::string parseError(const std::string& text, const sim::SceneSettings* settings = nullptr) {
  sim::Scene scene;
  std::string error;
  keepSceneSeed(text);
  if (sim::parseScene(text, "bad.scene", &scene, &error, settings)) return "(parsed)";
  return error;
}

// The labels of a settings file of these lines, as readSceneSettings reads them.
sim::SceneSettings settingsOf(const std::string& bytes, const std::string& name = "Hearthwood.ini") {
  // Each call overwrites the same temporary file, so the file has to be read before the next call.
  // The name is what the messages show and need not match the path.
  std::string path = tempPath("playthrough_settings.ini");
  writeBytes(path, bytes);
  return sim::readSceneSettings(path, name);
}

//-----------------------------------------------------------------------------
// Parsing
//-----------------------------------------------------------------------------

TEST(PlaythroughSceneParse, MistakesNameTheFileTheLineAndWhatWasExpected) {
  struct Case {
    const char* text;
    const char* error;  // the whole message
  };
  const Case cases[] = {
      {"player at 1 2 3\n\njump\n",
       "bad.scene:3: unknown word \"jump\": a line starts with an @ time, run, until, hold, release, player, horse, "
       "bench, chair, complete, force, expect, press, use, or a world command: keyboard, complete-label, no-horse, "
       "seat, "
       "find, remove-point, create-result, autostart, clock, timer, frame-ms, random, op, zone, player-zone, key"},
      {"@frame 2 player jumps\n",
       "bad.scene:1: unknown word \"jumps\" after \"player\": expected at, holds, drops, stands, walks, stops, lies, "
       "gets, draws, holsters, mounts, dismounts, or a field of the world: pos, heading, water, still, combat, "
       "mounted, male, scenario, any, core, overpowered, attr, weapon, prop, drop, group"},
      {"horse walks\n",
       "bad.scene:1: unknown word \"walks\" after \"horse\": expected at, stands, leaves, grazes, stops, or a field "
       "of the world: pos, heading, water, still, combat, mounted, male, scenario, any, core, overpowered, attr, "
       "weapon, prop, drop, group"},
      {"player\n",
       "bad.scene:1: expected a word after \"player\": at, holds, drops, stands, walks, stops, lies, gets, "
       "draws, holsters, mounts, dismounts, or a field of the world: pos, heading, water, still, combat, "
       "mounted, male, scenario, any, core, overpowered, attr, weapon, prop, drop, group"},
      {"player stands in water\n",
       "bad.scene:1: \"player stands in water\" is not a phrase: expected \"player stands still in water\" or "
       "\"player stands on land\""},
      {"@2 expect jumps\n",
       "bad.scene:1: unknown check \"jumps\": expected after \"expect\": player|horse scenario NAME|none, "
       "player|horse core I V, attr I V, overpowered I 0|1, overpower I AMOUNT, style NAME|none, holds "
       "PROP|nothing; clock HH:MM; shown LABEL; hidden LABEL; spoken LINE [N]; effect NAME on|off; calls "
       "OPERATION N|N+"},
      {"@soon hold key X\n",
       "bad.scene:1: expected a frame or a time: @frame 10, @10, @5s, @1500ms, @1m30s, @+10 or @+2s, found \"@soon\""},
      {"@frame 0 hold key X\n", "bad.scene:1: expected a frame number of 1 or more after @frame, found \"0\""},
      // Times going back, frames and game time mixed: frame N begins (N - 1) * 33 ms in.
      {"@frame 10\n@frame 5 hold key X\n",
       "bad.scene:2: @frame 5 is earlier than line 1 (@frame 10), which happens at frame 10 (0.297s) or later: a "
       "later @ never happens before an earlier one"},
      {"@frame 10\n@+5\n@frame 12\n",
       "bad.scene:3: @frame 12 is earlier than line 2 (@+5), which happens at frame 15 (0.462s) or later: a later @ "
       "never happens before an earlier one"},
      {"@3s\n@2500ms\n",
       "bad.scene:2: @2500ms (frame 77) is earlier than line 1 (@3s), which happens at frame 92 (3.003s) or later: "
       "a later @ never happens before an earlier one"},
      {"@+1s hold key X\n@frame 3 release key X\n",
       "bad.scene:2: @frame 3 is earlier than line 1 (@+1s), which happens at frame 32 (1.023s) or later: a later @ "
       "never happens before an earlier one"},
      {"@frame 100\n@+2s\n@4s\n",
       "bad.scene:3: @4s (frame 123) is earlier than line 2 (@+2s), which happens at frame 161 (5.280s) or later: a "
       "later @ never happens before an earlier one"},
      {"frame-ms 100\n@+1s\n@frame 10\n",  // the set-up's frame length counts
       "bad.scene:3: @frame 10 is earlier than line 2 (@+1s), which happens at frame 11 (1.000s) or later: a later @ "
       "never happens before an earlier one"},
      {"@frame 2000000 hold key X\n", "bad.scene:1: @frame 2000000 lies past the 1000000 frames a scene plays at most"},
      {"@frame 2\n@+99999999999999 hold key X\n",
       "bad.scene:2: @+99999999999999 lies past the 1000000 frames a scene plays at most"},
      // Malformed numbers.
      {"@frame x hold key X\n", "bad.scene:1: expected a frame number of 1 or more after @frame, found \"x\""},
      {"@frame 99999999999999999999 hold key X\n",
       "bad.scene:1: expected a frame number of 1 or more after @frame, found \"99999999999999999999\""},
      {"@1.5 hold key X\n",
       "bad.scene:1: expected a frame or a time: @frame 10, @10, @5s, @1500ms, @1m30s, @+10 or @+2s, found \"@1.5\""},
      {"bench 1 2 x 90\n", "bad.scene:1: \"x\" is not a number: expected X Y Z HEADING after \"bench\""},
      {"player at 1 2,5 3\n", "bad.scene:1: \"2,5\" is not a number: expected X Y Z [heading H] after \"player at\""},
      {"player at 1 2 3 facing 90\n", "bad.scene:1: expected X Y Z [heading H] after \"player at\""},
      {"@2 expect player core one 100\n",
       "bad.scene:1: \"one\" is no core: INDEX is health (0), stamina (1), dead-eye (2), or 0 to 2"},
      {"@2 expect player core 1 lots\n",
       "bad.scene:1: \"lots\" is not a number: expected INDEX VALUE after \"expect player core\""},
      {"@2 expect spoken yawn_long twice\n",
       "bad.scene:1: \"twice\" is not a count: expected a speech line and an optional count after \"expect spoken\""},
      {"hold key Q\n", "bad.scene:1: expected one of the key letters T Z X U I N V F after \"hold key\""},
      {"player holds banjo\n",
       "bad.scene:1: expected one of guitar broom book newspaper rake cigarette after \"player holds\""},
      {"clock 24:00\n", "bad.scene:1: expected HH:MM or HH:MM:SS (00:00 to 23:59:59) after \"clock\", found \"24:00\""},
      {"player pos 1 2\n", "bad.scene:1: in \"player pos 1 2\": pos takes X Y Z"},
      {"bench 1 2 3\n", "bad.scene:1: expected X Y Z HEADING after \"bench\""},
      {"complete\n", "bad.scene:1: expected a prompt label after \"complete\""},
      {"expect player core 1 100\n",
       "bad.scene:1: a check needs an @ time: the script has not run yet during the set-up"},
      {"@2 expect calls clearDrit 1\n",
       "bad.scene:1: expected the name of a game operation after \"expect calls\", found \"clearDrit\"; the closest "
       "of its 71 names: clearDirt, clearTasks, heldProp"},
      {"@2 expect calls PROMPTBEGIN 1\n",  // names are written as the table has them
       "bad.scene:1: expected the name of a game operation after \"expect calls\", found \"PROMPTBEGIN\"; the "
       "closest of its 71 names: promptBegin, promptEnd, promptSetText"},
      {"@2 expect calls clearDirt some\n",
       "bad.scene:1: \"some\" is not a count: expected N or N+ after \"expect calls clearDirt\""},
      {"@2 expect clock noon\n", "bad.scene:1: expected HH:MM (00:00 to 23:59) after \"expect clock\", found \"noon\""},
      {"@2 expect horse mood 1\n",
       "bad.scene:1: expected scenario, core, attr, overpowered, overpower, style or holds after \"expect horse\", "
       "found \"mood\""},
      // A malformed number names itself, in the scene's phrases and in world commands alike.
      {"player core 1 50x\n",
       "bad.scene:1: in \"player core 1 50x\": \"50x\" is not a whole number: core takes INDEX VALUE"},
      {"horse heading 9o\n", "bad.scene:1: in \"horse heading 9o\": \"9o\" is not a number: heading takes H"},
      {"random 1 2x 3\n",
       "bad.scene:1: in \"random 1 2x 3\": \"2x\" is not a whole number: random takes whole numbers"},
      {"seat PROP_HUMAN_SEAT_BENCH 1 2 3 ninety\n",
       "bad.scene:1: in \"seat PROP_HUMAN_SEAT_BENCH 1 2 3 ninety\": \"ninety\" is not a number: seat takes TYPE X Y Z "
       "HEADING"},
      {"zone 0 0 0 1 1 1 one\n",
       "bad.scene:1: in \"zone 0 0 0 1 1 1 one\": \"one\" is not a whole number: zone takes X1 Y1 Z1 X2 Y2 Z2 [ID]"},
      {"frame-ms 33ms\n",
       "bad.scene:1: in \"frame-ms 33ms\": \"33ms\" is not a whole number: frame-ms takes milliseconds"},
      {"run 50x\n", "bad.scene:1: \"50x\" is not a number of frames or a time: run 300, run 20s"},
      {"run 0\n", "bad.scene:1: frames count from 1: run 300, run 20s"},
      {"until @frame 5x\n", "bad.scene:1: \"5x\" is not a frame or a time: until @frame 900, until @60s"},
      {"until @+5\n",
       "bad.scene:1: until takes a time counted from the start, not \"@+5\": until @frame 900, until @60s"},
      // Cores and attributes the game has.
      {"@2 expect player core 9 100\n", "bad.scene:1: core 9 is none of the game's: its cores are 0 to 2"},
      {"@2 expect horse overpower 3 100\n", "bad.scene:1: core 3 is none of the game's: its cores are 0 to 2"},
      {"@2 expect horse attr 23 750\n", "bad.scene:1: attribute 23 is none of the game's: its attributes are 0 to 22"},
      {"@2 expect horse attr -1 750\n", "bad.scene:1: attribute -1 is none of the game's: its attributes are 0 to 22"},
      {"player core 3 100\n",
       "bad.scene:1: in \"player core 3 100\": core 3 is none of the game's: its cores are 0 to 2"},
      {"horse overpowered -1 1\n",
       "bad.scene:1: in \"horse overpowered -1 1\": core -1 is none of the game's: its cores are 0 to 2"},
      {"horse attr 99 1\n",
       "bad.scene:1: in \"horse attr 99 1\": attribute 99 is none of the game's: its attributes are 0 to 22"},
      // Cores and attributes by the game's names: a misspelt one lists them.
      {"horse attr dirt 900\n",
       "bad.scene:1: in \"horse attr dirt 900\": \"dirt\" is no attribute: INDEX is a number 0 to 22, or "
       "body-weight (13), dirtiness (16), skin-dirtiness (22)"},
      {"@2 expect horse core Stamina 100\n",
       "bad.scene:1: \"Stamina\" is no core: INDEX is health (0), stamina (1), dead-eye (2), or 0 to 2"},
      {"player core stamina\n",
       "bad.scene:1: in \"player core stamina\": core takes INDEX VALUE; INDEX is health (0), stamina (1), "
       "dead-eye (2), or 0 to 2"},
      // Completions.
      {"complete Drink\n",
       "bad.scene:1: a completion needs an @ time: the script registers its prompts when it first runs"},
      {"@2 force Drink\n", "bad.scene:1: expected \"force complete LABEL\" or \"force complete N\""},
      {"@2 force complete\n", "bad.scene:1: expected a prompt label after \"force complete\""},
      {"@2 complete 0\n", "bad.scene:1: \"0\" is no prompt handle: handles count from 1"},
      // Nothing to play.
      {"", "bad.scene: nothing to play: the scene is empty; write at least one event, check, or run line"},
      {"\xEF\xBB\xBF\r\n  \n",
       "bad.scene: nothing to play: the scene is empty; write at least one event, check, or run line"},
      {"# a scene to come\n\n   # the river\n",
       "bad.scene: nothing to play: the scene has only comments and blank lines; write at least one event, check, or "
       "run line"},
      {"\xFF\xFEp\0l\0", "bad.scene: the scene is saved as UTF-16; save it as UTF-8"},
      // A byte order mark is no part of the first word.
      {"\xEF\xBB\xBFplayer jumps\n",
       "bad.scene:1: unknown word \"jumps\" after \"player\": expected at, holds, drops, stands, walks, stops, lies, "
       "gets, draws, holsters, mounts, dismounts, or a field of the world: pos, heading, water, still, combat, "
       "mounted, male, scenario, any, core, overpowered, attr, weapon, prop, drop, group"},
      {"\xEF\xBB\xBFjump\n",
       "bad.scene:1: unknown word \"jump\": a line starts with an @ time, run, until, hold, release, player, horse, "
       "bench, chair, complete, force, expect, press, use, or a world command: keyboard, complete-label, no-horse, "
       "seat, find, remove-point, create-result, autostart, clock, timer, frame-ms, random, op, zone, player-zone, "
       "key"},
      {"run 10\n\nrun 20\n", "bad.scene:3: the scene's length is already given on line 1"},
      {"run soon\n", "bad.scene:1: \"soon\" is not a number of frames or a time: run 300, run 20s"},
      {"@5 run 10\n", "bad.scene:1: \"run\" stands on a line of its own, without an @ time"},
      {"until @frame 50\n@frame 80 hold key X\n",
       "bad.scene:1: the scene ends (until frame 50) before line 2 (@frame 80), which happens at frame 80 (2.607s) or "
       "later"},
      {"@5s hold key X\nuntil @frame 20\n",
       "bad.scene:2: the scene ends (until frame 20) before line 1 (@5s), which happens at frame 153 (5.016s) or "
       "later"},
  };
  for (const Case& c : cases) EXPECT_EQ(parseError(c.text), c.error) << c.text;
}

// Times whose frames never go back, however they are written: a time may fall in the frame
// of the line above, or inside a wait; a changed frame length counts from its time on.
TEST(PlaythroughSceneParse, TimesThatCanHappenInOrderParse) {
  const char* scenes[] = {
      "@frame 32\n@1s\n",  // 1000 ms falls in frame 32 too
      "@+1s\n@frame 32\n",
      "@frame 2\n@+1s\n@2s\n@frame 62\n",                                  // frame 2 + 31 = 33, 2 s = frame 62
      "@frame 10 player walks\n@+1 player stops\n@frame 50 hold key X\n",  // frame 50 comes after the wait
      "@frame 5 frame-ms 100\n@+1s\n@frame 15\n",                            // frames of 100 ms from frame 5 on
  };
  for (const char* text : scenes) EXPECT_EQ(parseError(text), "(parsed)") << text;
}

// The labels a scene names are those of the settings file it plays with, told before it plays.
TEST(PlaythroughSceneParse, LabelsAreThoseOfTheSettingsFile) {
  std::string lines = "ActionKey=X\nUnused1=\nUnused2=\nUnused3=\nWashFace=Se laver le visage\nDrinkWater=Boire\n";
  sim::SceneSettings french = settingsOf(lines, "fr/Hearthwood.ini");
  EXPECT_EQ(parseError("@2 complete Boire\n@3 expect shown Se laver le visage\n", &french), "(parsed)");
  EXPECT_EQ(parseError("@2 complete Drink water\n", &french),
            "bad.scene:1: no prompt is labelled \"Drink water\": the labels of fr/Hearthwood.ini are \"Se laver le "
            "visage\", \"Boire\" (complete N takes the prompt with handle N)");
  EXPECT_EQ(parseError("@2 expect hidden Drink\n", &french),
            "bad.scene:1: no prompt is labelled \"Drink\": the labels of fr/Hearthwood.ini are \"Se laver le visage\", "
            "\"Boire\"");
  EXPECT_EQ(parseError("@2 complete 3\n", &french), "(parsed)");  // a handle needs no label

  sim::SceneSettings none = sim::readSceneSettings(tempPath("no-such-file.ini"), "Hearthwood.ini");
  EXPECT_FALSE(none.found);
  EXPECT_EQ(parseError("@2 complete Drink\n", &none),
            "bad.scene:1: no prompt is labelled \"Drink\": with no Hearthwood.ini the prompts have no labels "
            "(complete N takes the prompt with handle N)");
  sim::SceneSettings empty = settingsOf("ActionKey=T\n");
  EXPECT_EQ(parseError("@2 complete Drink\n", &empty),
            "bad.scene:1: no prompt is labelled \"Drink\": Hearthwood.ini gives the prompts no labels (complete N "
            "takes the prompt with handle N)");
}

// A label the settings file has not: the closest labels first (one letter off, that one
// alone), then all of them; a label that differs from one only in case, that one.
TEST(PlaythroughSceneParse, AnUnknownLabelOffersTheClosest) {
  std::string here = __FILE__;
  sim::SceneSettings shipped = settingsOf(readBytes(here.substr(0, here.find_last_of("/\\")) + "/../dist/Hearthwood.ini"));
  const std::string all =
      "the labels of Hearthwood.ini are \"Wash face\", \"Drink\", \"Sit and pass the time\", \"Sit on the ground\", "
      "\"Cancel\", \"Let horse drink\", \"Let horse rest\", \"Sit down\", \"Spur horse\", \"Sleep 2 hours\", "
      "\"Sleep 4 hours\", \"Sleep 6 hours\", \"Clean gun\", \"Play harmonica\", \"Smoke\", \"Play guitar\", "
      "\"Read\", \"Sweep\", \"Put away\", \"Rake\"";
  const std::string byHandle = " (complete N takes the prompt with handle N)";
  struct Case {
    const char* text;
    std::string error;
  };
  const Case cases[] = {
      {"@2 complete Wash fase\n",
       "bad.scene:1: no prompt is labelled \"Wash fase\"; the closest: \"Wash face\"; " + all + byHandle},
      {"@2 expect shown Sleep 8 hours\n",
       "bad.scene:1: no prompt is labelled \"Sleep 8 hours\"; the closest: \"Sleep 2 hours\", \"Sleep 4 hours\", "
       "\"Sleep 6 hours\"; " + all},
      {"@2 complete sit on the ground\n",
       "bad.scene:1: no prompt is labelled \"sit on the ground\": labels are case-sensitive; Hearthwood.ini has \"Sit "
       "on the ground\"" + byHandle},
      {"@2 expect shown drink\n",
       "bad.scene:1: no prompt is labelled \"drink\": labels are case-sensitive; Hearthwood.ini has \"Drink\""},
  };
  for (const Case& c : cases) EXPECT_EQ(parseError(c.text, &shipped), c.error) << c.text;
}

// The scene reads the labels the way the plugin reads its settings, byte for byte.
TEST(PlaythroughSceneParse, ReadsLabelsAsThePluginReadsThem) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  std::string head = "ActionKey=X\nA\nB\nC\n";
  const Case cases[] = {
      {"shipped", ""},
      {"crlf", head + "WashFace=Wash\r\nDrink=Drink\r\n"},
      {"lone cr kept", head + "WashFace=Wash\r"},
      {"no equals sign", head + "Wash face\n=\n==x\n"},
      {"spaces kept", head + "WashFace = Wash \n"},
      {"zero byte ends a label", head + std::string("WashFace=Wa\0sh\n", 15)},
      {"no line feed at the end", head + "WashFace=Wash"},
      {"lines past 24", head + std::string(20 * 2, '\n') + "extra\n"},
      {"empty file", ""},
  };
  for (const Case& c : cases) {
    std::string bytes = c.bytes;
    if (std::string(c.name) == "shipped") {
      std::string here = __FILE__;  // the shipped file, from the repository this test is in
      std::string shipped = here.substr(0, here.find_last_of("/\\")) + "/../dist/Hearthwood.ini";
      bytes = readBytes(shipped);
      ASSERT_FALSE(bytes.empty()) << shipped;
    }
    sim::SceneSettings read = settingsOf(bytes);
    EXPECT_TRUE(read.found) << c.name;
    SettingsLine lines[settingsLineCount];
    std::vector<char> copy(bytes.begin(), bytes.end());
    copy.push_back(0);
    splitSettings(copy.data(), bytes.size(), lines);
    ASSERT_EQ(read.labels.size(), 20u) << c.name;
    for (int i = 4; i < settingsLineCount; ++i)
      EXPECT_EQ(read.labels[(size_t)i - 4], std::string(lines[i].text)) << c.name << ", line " << i + 1;
  }
}

// The words the messages list are the commands the world knows.
TEST(PlaythroughSceneParse, ListedWorldCommandsAreKnown) {
  sim::World world;
  for (const char* word : sim::commandWords) {
    std::string error;
    sim::applyCommand(world, word, &error);
    EXPECT_NE(error.compare(0, 16, "unknown command "), 0) << word;
  }
  for (const char* field : sim::characterFields) {
    std::string error;
    sim::applyCommand(world, std::string("horse ") + field + " 1", &error);
    EXPECT_NE(error.compare(0, 14, "unknown field "), 0) << field;
  }
}

TEST(PlaythroughSceneParse, GroupsLinesByTheirTime) {
  sim::Scene s;
  std::string error;
  const char* text =
      "# comment only\r\n"
      "clock 23:10   # set-up\r\n"
      "player stands still in water\r\n"
      "@frame 10\r\n"
      "hold key T\r\n"
      "complete Sleep 2 hours\r\n"
      "@+3 release key T\r\n"
      "@1m30s expect spoken yawn_short\r\n"
      "@+250ms expect calls clearDirt 2+\r\n"
      "until @2m\r\n";
  ASSERT_TRUE(sim::parseScene(text, "s.scene", &s, &error)) << error;
  ASSERT_EQ(s.groups.size(), 5u);
  using T = sim::SceneTime;
  EXPECT_EQ(s.groups[0].time.kind, T::setUp);
  ASSERT_EQ(s.groups[0].events.size(), 2u);
  EXPECT_EQ(s.groups[0].events[1].commandLines, (std::vector<std::string>{"player water 1", "player still 1"}));
  EXPECT_EQ(s.groups[1].time.kind, T::atFrame);
  EXPECT_EQ(s.groups[1].time.value, 10);
  ASSERT_EQ(s.groups[1].events.size(), 2u);
  EXPECT_EQ(s.groups[1].events[0].commandLines, std::vector<std::string>{"hold 0x9720FCEE"});
  EXPECT_EQ(s.groups[1].events[1].kind, sim::SceneEvent::completion);
  EXPECT_EQ(s.groups[1].events[1].label, "Sleep 2 hours");
  EXPECT_EQ(s.groups[1].events[1].line, 6);
  EXPECT_EQ(s.groups[2].time.kind, T::afterFrames);
  EXPECT_EQ(s.groups[2].time.value, 3);
  EXPECT_EQ(s.groups[3].time.kind, T::atMs);
  EXPECT_EQ(s.groups[3].time.value, 90000);
  EXPECT_EQ(s.groups[3].events[0].expect.kind, sim::Expectation::spoken);
  EXPECT_TRUE(s.groups[3].events[0].expect.atLeast);
  EXPECT_EQ(s.groups[4].time.kind, T::afterMs);
  EXPECT_EQ(s.groups[4].time.value, 250);
  EXPECT_TRUE(s.groups[4].events[0].expect.atLeast);
  EXPECT_EQ(s.groups[4].events[0].expect.value, 2);
  EXPECT_TRUE(s.lengthIsUntil);
  EXPECT_EQ(s.length.kind, T::atMs);
  EXPECT_EQ(s.length.value, 120000);
}

TEST(PlaythroughSceneParse, PhrasesExpandToWorldCommands) {
  struct Case {
    const char* phrase;
    std::vector<std::string> commands;
  };
  const Case cases[] = {
      {"release key F", {"release 0x424BD2D2"}},
      {"press satchel", {"press INPUT_OPEN_SATCHEL_MENU"}},
      {"use gamepad", {"keyboard 0"}},
      {"player walks", {"hold INPUT_MOVE_UP_ONLY", "player still 0"}},
      {"player at 1 2 3 heading 90", {"player pos 1 2 3", "player heading 90"}},
      {"horse at 4 5 6", {"horse pos 4 5 6"}},
      {"horse stands still in water", {"horse water 1", "horse still 1"}},
      {"horse grazes", {"horse scenario WORLD_ANIMAL_HORSE_GRAZING"}},
      {"player holds newspaper", {"player prop p_cs_newspaper_03x_PH_R_HAND"}},
      {"player lies in bedroll", {"player scenario WORLD_HUMAN_SLEEP_GROUND_PILLOW"}},
      {"chair 1 2 3 180", {"seat GENERIC_SEAT_CHAIR_SCENARIO 1 2 3 180"}},
      {"player core 1 95", {"player core 1 95"}},  // a world command as it stands
  };
  for (const Case& c : cases) {
    sim::Scene s;
    std::string error;
    ASSERT_TRUE(sim::parseScene(c.phrase, "s.scene", &s, &error)) << error;
    EXPECT_EQ(s.groups.at(0).events.at(0).commandLines, c.commands) << c.phrase;
  }
}

// A completion names its prompt by label or by handle; "force" takes it on screen or not.
TEST(PlaythroughSceneParse, CompletionsByLabelOrHandle) {
  struct Case {
    const char* line;
    std::string label;
    int32_t handle;
    bool forced;
  };
  const Case cases[] = {
      {"@2 complete Sit on the ground", "Sit on the ground", 0, false},
      {"@2 complete 7", "", 7, false},
      {"@2 force complete Wash face", "Wash face", 0, true},
      {"@2 force complete 3", "", 3, true},
      {"@2 complete-label Drink", "Drink", 0, false},  // the world command, checked the same way
      {"@2 complete 7 8", "7 8", 0, false},            // not a handle: a label
  };
  for (const Case& c : cases) {
    sim::Scene s;
    std::string error;
    ASSERT_TRUE(sim::parseScene(c.line, "s.scene", &s, &error)) << error;
    const sim::SceneEvent& ev = s.groups.at(0).events.at(0);
    EXPECT_EQ(ev.kind, sim::SceneEvent::completion) << c.line;
    EXPECT_EQ(ev.label, c.label) << c.line;
    EXPECT_EQ(ev.handle, c.handle) << c.line;
    EXPECT_EQ(ev.forced, c.forced) << c.line;
  }
}

// A byte order mark at the top changes nothing: the same groups, lines and words.
TEST(PlaythroughSceneParse, AByteOrderMarkIsSkipped) {
  const std::string text = "player core 1 40\n@frame 2 expect player core 1 40\n";
  sim::Scene plain, marked;
  std::string error;
  ASSERT_TRUE(sim::parseScene(text, "s.scene", &plain, &error)) << error;
  ASSERT_TRUE(sim::parseScene("\xEF\xBB\xBF" + text, "s.scene", &marked, &error)) << error;
  ASSERT_EQ(marked.groups.size(), plain.groups.size());
  for (size_t g = 0; g < plain.groups.size(); ++g) {
    ASSERT_EQ(marked.groups[g].events.size(), plain.groups[g].events.size());
    for (size_t e = 0; e < plain.groups[g].events.size(); ++e) {
      EXPECT_EQ(marked.groups[g].events[e].text, plain.groups[g].events[e].text);
      EXPECT_EQ(marked.groups[g].events[e].line, plain.groups[g].events[e].line);
      EXPECT_EQ(marked.groups[g].events[e].commandLines, plain.groups[g].events[e].commandLines);
    }
  }
  EXPECT_EQ(parseError("\xEF\xBB\xBF# a comment\n@frame x\n"),
            "bad.scene:2: expected a frame number of 1 or more after @frame, found \"x\"");
}

TEST(PlaythroughSceneParse, LeavesTheCurrentWorldAlone) {
  sim::World world;
  sim::Scene s;
  std::string error;
  ASSERT_TRUE(sim::parseScene("player core 1 5\nclock 01:00\n", "s.scene", &s, &error)) << error;
  EXPECT_EQ(sim::currentWorldOrNull(), &world);
  EXPECT_EQ(world.player().cores.count(1), 0u);
}

//-----------------------------------------------------------------------------
// Playing
//-----------------------------------------------------------------------------

TEST_F(PlaythroughTest, EventsHappenAtTheirTimeAndAfterTheWaitTheyFallIn) {
  sim::PlayResult r = play(
      "player stands still in water\n"
      "@frame 3 hold key X\n"
      "@+1 complete Wash face\n"
      "@1s release key X\n"       // 1000 ms: the boundary before frame 32 (31 frames of 33 ms)
      "@frame 40 player walks\n"  // the interrupt waits 3000 ms in frame 40 ...
      "@+1 player stops\n"        // ... so frame 41 comes only when that wait is over
      "run 2\n");
  EXPECT_EQ(r.exitCode, 0) << r.timeline;
  EXPECT_EQ(frameOf(r, "~ hold key X  (line 2)"), 3);
  EXPECT_EQ(frameOf(r, "~ complete Wash face  (line 3)"), 4);
  EXPECT_EQ(frameOf(r, "player starts WORLD_HUMAN_WASH_FACE_BUCKET_GROUND_NO_BUCKET"), 4);
  EXPECT_EQ(frameOf(r, "~ release key X  (line 4)"), 32);
  EXPECT_EQ(frameOf(r, "wait 3000 ms"), 40);
  EXPECT_EQ(frameOf(r, "~ player stops  (line 6, @+1 = frame 41, after the plugin's 3000 ms wait)"),
            131);  // 40 + 91 frames of the wait
  EXPECT_TRUE(hasLine(r, "end  frame 133  4.356s  12:00:00")) << r.timeline;
}

// The plugin waits with the whole script: no frame runs during a wait, and a line whose time
// falls inside one happens when it is over. The timeline marks such a line, and its failure
// says which frames did not run.
TEST_F(PlaythroughTest, ALineInAWaitOfThePluginSaysSo) {
  const char* sitting = "player stands on land\n@frame 2 hold key X\n@+1 complete Sit on the ground\n";
  struct Case {
    std::string scene;
    std::string failure;  // the failed check, or the completion's error
    std::string line;     // the line of the timeline
  };
  const Case cases[] = {
      {"@frame 5 player lies in bedroll\n@frame 6 expect shown Sleep 2 hours\n",
       "t.scene:2: check failed at frame 309: expect shown Sleep 2 hours; found hidden; its time, @frame 6, fell inside "
       "the plugin's 10000 ms wait (frames 6-308 did not run) and it was checked at frame 309",
       "  ! expect shown Sleep 2 hours: FAILED, hidden; its time, @frame 6, fell inside the plugin's 10000 ms wait "
       "(frames 6-308 did not run) and it was checked at frame 309  (line 2)"},
      {std::string(sitting) + "@frame 500 player walks\n@frame 501 expect calls clearTasks 0\n",
       "t.scene:5: check failed at frame 591: expect calls clearTasks 0; found 1 calls; its time, @frame 501, fell "
       "inside the plugin's 3000 ms wait (frames 501-590 did not run) and it was checked at frame 591",
       ""},
      {"@frame 5 player lies in bedroll\n@+1s\nexpect hidden Sleep 2 hours\ncomplete Sleep 2 hours\n",
       "t.scene:4: complete \"Sleep 2 hours\" at frame 309: the prompt is not on screen; on screen: none (force "
       "complete takes it all the same); its time, @+1s = frame 36, fell inside the plugin's 10000 ms wait (frames "
       "6-308 did not run)",
       "  \xE2\x9C\x93 expect hidden Sleep 2 hours  (line 3, @+1s = frame 36, after the plugin's 10000 ms wait)"},
      {"@frame 5 player lies in bedroll\n@300ms hold key X\nrun 1\n", "",
       "  ~ hold key X  (line 2, @300ms = frame 11, after the plugin's 10000 ms wait)"},
      // The frame the wait ends in, and the lines after it, are where they were written.
      {"@frame 5 player lies in bedroll\n@frame 309 hold key X\n@+1 expect shown Sleep 2 hours\n", "",
       "  ~ hold key X  (line 2)"},
  };
  for (const Case& c : cases) {
    sim::World fresh;
    sim::PlayResult r = playInFresh(fresh, c.scene);
    std::vector<std::string> failures = r.failedChecks;
    if (!r.error.empty()) failures.push_back(r.error);
    EXPECT_EQ(failures, c.failure.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.failure})
        << c.scene;
    if (!c.line.empty()) {
      EXPECT_TRUE(hasLine(r, c.line)) << r.timeline;
    }
    if (c.failure.empty()) {
      EXPECT_EQ(r.timeline.find("wait (frames"), std::string::npos) << r.timeline;
    }
  }
}

// A key held, a button pressed, the device used: the plugin reads them while the frame runs,
// as it reads a completion. A check or a completion at the same time fails, and says so; a
// change of the world's state (water) is no such input.
TEST_F(PlaythroughTest, AFailureInTheFrameOfAnInputSaysWhenItTakesEffect) {
  struct Case {
    const char* scene;
    std::string failure;
  };
  const Case cases[] = {
      {"player stands still in water\n@frame 10 hold key X\nexpect shown Wash face\n",
       "t.scene:3: check failed at frame 10: expect shown Wash face; found hidden; hold key X on line 2 takes effect "
       "while frame 10 runs: a check at @+1 sees what it did"},
      {"player stands still in water\n@frame 10 hold key X\ncomplete Wash face\n",
       "t.scene:3: complete \"Wash face\" at frame 10: the prompt is not on screen; on screen: none (force complete "
       "takes it all the same); hold key X on line 2 takes effect while frame 10 runs: prompts it brings up can be "
       "taken at @+1"},
      {"use gamepad\nplayer stands still in water\n@frame 10 press satchel\ncomplete Sit down\n",
       "t.scene:4: complete \"Sit down\" at frame 10: the prompt is not on screen; on screen: none (force complete "
       "takes it all the same); press satchel on line 3 takes effect while frame 10 runs: prompts it brings up can be "
       "taken at @+1"},
      {"use gamepad\nplayer stands still in water\n@frame 3 hold key X\n@frame 10 use keyboard\nexpect shown Wash face\n",
       "t.scene:5: check failed at frame 10: expect shown Wash face; found hidden; use keyboard on line 4 takes effect "
       "while frame 10 runs: a check at @+1 sees what it did"},
      {"player stands on land\n@frame 2 hold key X\n@+1 complete Sit on the ground\n@frame 10 player walks\n"
       "expect player scenario none\n",
       "t.scene:5: check failed at frame 10: expect player scenario none; found GENERIC_SIT_GROUND_SCENARIO; player walks on "
       "line 4 takes effect while frame 10 runs: a check at @+1 sees what it did"},
      {"@frame 3 hold key X\n@frame 10 player stands still in water\nexpect shown Wash face\n",
       "t.scene:3: check failed at frame 10: expect shown Wash face; found hidden"},
  };
  for (const Case& c : cases) {
    sim::World fresh;
    sim::PlayResult r = playInFresh(fresh, c.scene);
    EXPECT_EQ(r.exitCode, 1) << c.scene;
    std::vector<std::string> failures = r.failedChecks;
    if (!r.error.empty()) failures.push_back(r.error);
    EXPECT_EQ(failures, std::vector<std::string>{c.failure}) << c.scene;
  }
}

// A script that refills the player's stamina bar once.
void staminaBarScript() {
  restoreStamina(100, 100.0f);
  for (;;) scriptWait(0);
}

// restoreStamina refills the bar around the stamina core: the timeline does not tell it as the
// core's value, on the page neither.
TEST(Playthrough, TheStaminaBarRefilledIsNotTheCore) {
  sim::World world;
  static char module;
  scriptRegister(reinterpret_cast<HostModule>(&module), staminaBarScript);
  sim::Scene scene;
  std::string error;
  ASSERT_TRUE(sim::parseScene("player core stamina 20\nrun 2\n", "t.scene", &scene, &error)) << error;
  sim::PlayOptions options;
  options.html = true;
  sim::PlayResult r = sim::playScene(world, scene, options);
  const std::string line = "player's stamina bar refilled with 100 (restoreStamina; the core is unchanged)";
  EXPECT_NE(r.timeline.find("frame 1  0.000s  12:00:00\n  " + line + "\n"), std::string::npos) << r.timeline;
  EXPECT_NE(r.html.find("<title>frame 1: " + line + "</title>"), std::string::npos);
  EXPECT_EQ(world.player().cores[1], 20);
}

TEST_F(PlaythroughTest, PrintsOnlyTheFramesThatChangeSomething) {
  // Frames 2 to 50 change nothing and so leave no block. The end line names the frame that would
  // come next, 51, at 50 * 33 = 1650 ms.
  sim::PlayResult r = play("player core 1 50\nrun 50\n");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.timeline,
            "# Hearthwood play-through: t.scene\n"
            "# settings: Hearthwood.ini\n"
            "set-up\n"
            "  ~ player core 1 50  (line 1)\n"
            "frame 1  0.000s  12:00:00\n"
            "  21 prompts registered\n"
            "end  frame 51  1.650s  12:00:00\n");
}

TEST_F(PlaythroughTest, ShowsPromptsScenariosAndFoldsRunsOfValues) {
  sim::PlayResult r = play(
      "player at 1 2 3 heading 45\n"
      "player stands still in water\n"
      "player core 1 95\n"
      "@frame 2 hold key X\n"
      "@frame 3 release key X\n"
      "complete Drink\n"
      "run 17s\n");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(frameOf(r, "+ prompt \"Wash face\" [INPUT_CONTEXT_Y]"), 2);
  EXPECT_EQ(frameOf(r, "+ prompt \"Drink\" [INPUT_CONTEXT_B]"), 2);
  EXPECT_EQ(frameOf(r, "player starts WORLD_HUMAN_BUCKET_DRINK_GROUND_NO_BUCKET at (1, 2, 3) heading 45"), 3);
  EXPECT_EQ(frameOf(r, "- prompt \"Drink\" [INPUT_CONTEXT_B]"), 4);
  // One point a frame once 15000 ms have passed, printed as one line, then one overpower.
  EXPECT_TRUE(hasLine(r, "frames 458-462  15.081s  12:00:00")) << r.timeline;
  EXPECT_TRUE(hasLine(r, "  player stamina (core 1): 95 -> 100 (5 frames)")) << r.timeline;
  EXPECT_EQ(frameOf(r, "player stamina (core 1) overpowered with 100"), 463);
}

// Cores, attributes and point flags go by the game's names in the timeline, the number beside.
TEST_F(PlaythroughTest, CoresAttributesAndPointFlagsByTheGamesNames) {
  sim::PlayResult r = play(
      "player at 0 0 0\nhorse at 3 0 0\nhorse attr dirtiness 751\nhorse core stamina 60\n"
      "@frame 2 player scenario WORLD_HUMAN_SIT_GROUND\n"
      "@frame 4 complete 7\n"  // the horse click, unlabelled here
      "@frame 6 expect horse core stamina 61\nexpect horse attr 16 750\n");
  EXPECT_EQ(r.exitCode, 0) << r.timeline;
  EXPECT_EQ(frameOf(r, "horse dirtiness (attribute 16): 751 -> 750"), 1) << r.timeline;
  EXPECT_EQ(frameOf(r, "horse's point 1000 WORLD_ANIMAL_HORSE_RESTING: flag EndScenarioIfPlayerWithinRadius cleared"),
            4);
  EXPECT_EQ(frameOf(r, "horse stamina (core 1): 60 -> 61"), 5) << r.timeline;
}

// Grazing asks for one health point more every frame; the world keeps the core at 100, and
// the timeline shows what was asked beside what was kept, in text and on the page.
TEST_F(PlaythroughTest, ACoreAskedPastItsScaleStaysAtItsEnd) {
  sim::PlayOptions options;
  options.html = true;
  sim::PlayResult r = play("horse core health 95\nhorse grazes\n@10s expect horse core health 100\nrun 30\n", options);
  EXPECT_EQ(r.exitCode, 0) << r.timeline;
  EXPECT_TRUE(hasLine(r, "  horse health (core 0): 96 -> 100 (4 frames)")) << r.timeline;
  EXPECT_TRUE(hasLine(r, "frames 6-304  0.165s  12:00:00")) << r.timeline;
  EXPECT_TRUE(hasLine(r, "  horse health (core 0): asked 101, kept at 100 (299 frames)")) << r.timeline;
  EXPECT_EQ(world.horse().cores[0], 100);
  EXPECT_EQ(world.horse().coresAsked[0], 101);
  EXPECT_NE(r.html.find("<title>horse health (core 0): asked 101, kept at 100, frames 6-304</title>"),
            std::string::npos);
}

// A scenario a scene line starts or ends is the line's to tell in the text; the page draws it
// as it draws the plugin's, from the set-up's first frame or the line's.
TEST_F(PlaythroughTest, AScenarioTheSceneSetsIsDrawnNotRetold) {
  sim::PlayOptions options;
  options.html = true;
  sim::PlayResult r = play("horse at 30 0 0\nhorse grazes\n@frame 5 horse stops grazing\nrun 3\n", options);
  EXPECT_EQ(r.exitCode, 0) << r.timeline;
  EXPECT_EQ(r.timeline.find("starts"), std::string::npos) << r.timeline;
  EXPECT_EQ(r.timeline.find("ends"), std::string::npos) << r.timeline;
  EXPECT_NE(r.html.find("<g class=\"scenario horse\" data-from=\"1\" data-to=\"5\"><title>horse starts "
                        "WORLD_ANIMAL_HORSE_GRAZING by line 2, from frame 1</title>"),
            std::string::npos);
}

// An operation goes by the project's name or the game's, in checks and world commands alike.
TEST_F(PlaythroughTest, OperationsByEitherName) {
  sim::PlayResult r = play(
      "op PED::_IS_PED_DRUNK 1\n"
      "@frame 3 expect calls TASK::_SET_SCENARIO_POINT_FLAG 0\nexpect calls characterIsDrunk 2\n"
      "expect calls PED::_IS_PED_DRUNK 2\n"
      "expect calls clearLocomotionStyle 0\n");  // a drunk player's walk is left alone
  EXPECT_EQ(r.exitCode, 0) << r.timeline;
  EXPECT_TRUE(hasLine(r, "  4 checks: all passed")) << r.timeline;
}

TEST_F(PlaythroughTest, ChecksThatHoldAreReported) {
  sim::PlayResult r = play("player core 1 40\n@frame 2\nexpect player core 1 40\nexpect hidden Drink\n");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(hasLine(r, "  \xE2\x9C\x93 expect player core 1 40  (line 3)")) << r.timeline;  // U+2713
  EXPECT_TRUE(hasLine(r, "end  frame 2  0.033s  12:00:00"));  // a scene ending in checks stops at them
  EXPECT_TRUE(hasLine(r, "  2 checks: all passed"));
  // For an output that cannot show UTF-8; the page is UTF-8 whatever the text's output.
  sim::World ascii;
  sim::PlayOptions options;
  options.utf8 = false;
  options.html = true;
  static char module;
  scriptRegister(reinterpret_cast<HostModule>(&module), scriptMain);
  r = playOn(ascii, "player core 1 40\n@frame 2\nexpect player core 1 40\nexpect hidden Drink\n", options);
  EXPECT_TRUE(hasLine(r, "  ok expect player core 1 40  (line 3)")) << r.timeline;
  EXPECT_TRUE(hasLine(r, "  ok expect hidden Drink  (line 4)"));
  EXPECT_EQ(r.timeline.find('\xE2'), std::string::npos) << r.timeline;
  EXPECT_NE(r.html.find("\xE2\x9C\x93 expect player core 1 40  (line 3)"), std::string::npos);
}

TEST_F(PlaythroughTest, AFailedCheckSaysWhatTheWorldHoldsAndFailsTheRun) {
  // A failed check does not stop the scene: the checks after it still happen and are counted,
  // which the third one here shows.
  sim::PlayResult r = play(
      "@frame 2 expect player scenario WORLD_HUMAN_SIT_GROUND\nexpect spoken HORSE_CLICK 1\n@+1 expect hidden Drink\n");
  // Status 1 means that checks failed; a scene that cannot be played to its end gives 2.
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(hasLine(r, "  ! expect player scenario WORLD_HUMAN_SIT_GROUND: FAILED, none  (line 1)")) << r.timeline;
  EXPECT_TRUE(hasLine(r, "  ! expect spoken HORSE_CLICK 1: FAILED, spoken 0 times  (line 2)"));
  EXPECT_TRUE(hasLine(r, "  3 checks: 2 FAILED"));
  // The failures are also returned apart from the timeline, in the same file and line form as the
  // parser's messages.
  EXPECT_EQ(r.failedChecks,
            (std::vector<std::string>{
                "t.scene:1: check failed at frame 2: expect player scenario WORLD_HUMAN_SIT_GROUND; found none",
                "t.scene:2: check failed at frame 2: expect spoken HORSE_CLICK 1; found spoken 0 times"}));
  // The same world plays again after a run with failures, and the result must list just the checks
  // of its own run.
  EXPECT_TRUE(play("@frame 2 expect hidden Drink\n").failedChecks.empty());
  EXPECT_TRUE(hasLine(play("@frame 2 expect hidden Drink\n"), "  1 check: all passed"));
}

// Without the settings file's labels at hand (a scene parsed without them), a label is
// looked for while playing.
TEST_F(PlaythroughTest, ALabelNoPromptHasStopsTheRunWithStatusTwo) {
  // The label is looked up when the event happens, so the frames before it have already been
  // played and printed.
  sim::PlayResult r = play("@frame 2 complete Fly away\n");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.error, "t.scene:1: no prompt is labelled \"Fly away\" (complete N takes the prompt with handle N)");
  // The error also closes the timeline, without an indent, so the printed output alone tells why
  // it stopped.
  EXPECT_TRUE(hasLine(r, "! " + r.error));
}

TEST_F(PlaythroughTest, AnEventPastTheEndStopsTheRunWithStatusTwo) {
  // The wait that ends the wash pushes the relative times past the end: only the run can tell.
  sim::PlayResult r = play(
      "player stands still in water\n@frame 3 hold key X\n@+1 complete Wash face\n"
      "@frame 40 player walks\n@+1 player stops\n@+1s release key X\nuntil @frame 100\n");
  // As written the times fit: frame 40, then 41, then 31 frames more is 72, before the end at 100,
  // so the parser accepts the scene. The 3000 ms wait in frame 40 uses up 91 frames and carries
  // the last event beyond the end.
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.error, "t.scene:6: this time (+1.000s) comes after the scene's end (line 7)");
}

// As in the game, the player takes only a prompt on screen: a completion of any other stops the
// run there, with what is on screen instead, and it proves nothing of what would follow.
TEST_F(PlaythroughTest, CompletingAPromptNotOnScreenFailsTheRun) {
  struct Case {
    const char* scene;
    const char* error;
  };
  const Case cases[] = {
      {"player stands still in water\n@frame 2 complete Drink\n@+2 expect player core 1 0\n",
       "t.scene:2: complete \"Drink\" at frame 2: the prompt is not on screen; on screen: none (force complete takes "
       "it all the same)"},
      {"player stands on land\n@frame 2 hold key X\n@+1 complete Wash face\n",
       "t.scene:3: complete \"Wash face\" at frame 3: the prompt is not on screen; on screen: \"Sit and pass the "
       "time\", \"Sit on the ground\", \"Cancel\" (force complete takes it all the same)"},
      {"@frame 3 complete 2\n",
       "t.scene:1: complete 2 at frame 3: the prompt is not on screen; on screen: none (force complete takes it all "
       "the same)"},
  };
  for (const Case& c : cases) {
    sim::World fresh;
    sim::PlayResult r = playInFresh(fresh, c.scene);
    EXPECT_EQ(r.exitCode, 1) << c.scene;
    EXPECT_EQ(r.error, c.error) << c.scene;
    EXPECT_TRUE(hasLine(r, std::string("! ") + c.error)) << r.timeline;
    EXPECT_EQ(fresh.completions.size(), 0u) << c.scene;      // not taken
    EXPECT_TRUE(fresh.player().scenario == 0) << c.scene;    // nothing started from it
    EXPECT_EQ(r.timeline.find("check"), std::string::npos);  // the run stops at the completion
  }
}

// The issue a modder met: on a gamepad in water, Drink is offered only after Sit down.
TEST_F(PlaythroughTest, AGamepadDrinksOnlyAfterSitDown) {
  const char* skipped = "use gamepad\nplayer stands still in water\n@frame 2 press satchel\n@+1 complete Drink\n";
  sim::PlayResult r = play(skipped);
  EXPECT_EQ(r.exitCode, 1) << r.timeline;
  EXPECT_EQ(r.error,
            "t.scene:4: complete \"Drink\" at frame 3: the prompt is not on screen; on screen: \"Sit down\" (force "
            "complete takes it all the same)");

  sim::World fresh;
  r = playInFresh(fresh,
                  "use gamepad\nplayer stands still in water\n@frame 2 press satchel\n@+1 complete Sit down\n@+1 "
                  "complete Drink\n@+1 expect player scenario WORLD_HUMAN_BUCKET_DRINK_GROUND_NO_BUCKET\n");
  EXPECT_EQ(r.exitCode, 0) << r.error << r.timeline;
}

// On purpose, "force complete" takes a prompt that is not on screen, and the timeline says so.
TEST_F(PlaythroughTest, ForceCompleteTakesAPromptNotOnScreenAndSaysSo) {
  sim::PlayResult r = play("@frame 2 force complete Wash face\n@+1 force complete Sit on the ground\nrun 2\n");
  EXPECT_EQ(r.exitCode, 0) << r.timeline;
  EXPECT_EQ(frameOf(r, "~ force complete Wash face  (line 1) - the prompt is not on screen"), 2) << r.timeline;
  EXPECT_EQ(frameOf(r, "player starts WORLD_HUMAN_WASH_FACE_BUCKET_GROUND_NO_BUCKET"), 2);
  // A prompt on screen is taken without a remark.
  r = play("player stands still in water\n@frame 2 hold key X\n@+1 force complete Drink\nrun 2\n");
  EXPECT_EQ(r.exitCode, 0) << r.timeline;
  EXPECT_EQ(frameOf(r, "~ force complete Drink  (line 3)"), 3) << r.timeline;
}

// A script of one prompt, shown but disabled: greyed out.
void greyPromptScript() {
  Handle p = promptBegin();
  promptSetControl(p, nameHash("INPUT_CONTEXT_Y"));
  promptSetText(p, literalText("Wash face"));
  promptEnd(p);
  promptSetEnabled(p, false);
  for (;;) scriptWait(0);
}

// The game does not let the player take a greyed-out prompt either.
TEST(Playthrough, AGreyedOutPromptCannotBeTaken) {
  sim::World world;
  static char module;
  scriptRegister(reinterpret_cast<HostModule>(&module), greyPromptScript);
  sim::Scene scene;
  std::string error;
  ASSERT_TRUE(sim::parseScene("@frame 2 complete Wash face\n", "t.scene", &scene, &error)) << error;
  sim::PlayResult r = sim::playScene(world, scene, sim::PlayOptions());
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.error,
            "t.scene:1: complete \"Wash face\" at frame 2: the prompt is greyed out (shown, but not enabled); on "
            "screen: none (force complete takes it all the same)");
}

TEST_F(PlaythroughTest, ListsThePromptsAsRegistered) {
  sim::PlayOptions options;
  options.listPrompts = true;
  sim::PlayResult r = play("run 1\n", options);
  // Numbers count from 1 in the order of registration. Prompts 1 and 10 carry the labels the
  // fixture set at line indexes 4 and 13; prompt 20 belongs to index 23, which it left empty.
  EXPECT_TRUE(hasLine(r, "    #1 [INPUT_CONTEXT_Y] \"Wash face\"")) << r.timeline;
  EXPECT_TRUE(hasLine(r, "    #10 [INPUT_CONTEXT_Y] \"Sleep 2 hours\" priority 3"));
  EXPECT_TRUE(hasLine(r, "    #20 [INPUT_CONTEXT_B] \"\" priority 0"));
}

// The timeline only reads the world: the plugin makes the same calls, with the same results,
// as when the same scene is driven by hand.
TEST_F(PlaythroughTest, PlayingDoesNotChangeWhatThePluginSees) {
  // The loop further down repeats this scene by hand, so the frames and commands in the two places
  // have to be changed together.
  const char* text =
      "player stands still in water\n"
      "@frame 3 hold key X\n"
      "@frame 4 complete Wash face\n"
      "@frame 6 player walks\n"
      "run 5\n";
  sim::PlayOptions options;
  options.traceCalls = true;
  std::vector<std::string> played;
  // linesOf returns its own copies, so the loop stays valid after the temporary play result is
  // gone. Traced calls stand behind a mark of six characters, which is cut off to leave the bare
  // call text.
  for (const std::string& line : linesOf(play(text, options).timeline))
    if (startsWith(line, "    | ")) played.push_back(line.substr(6));

  std::vector<std::string> byHand;
  {
    // A second, fresh world, so the hand-driven run does not start from what the first one left
    // behind. The settings are not part of a world, so the fixture's labels still apply.
    sim::World w;
    w.clockFrozen = true;
    static char module;
    scriptRegister(reinterpret_cast<HostModule>(&module), scriptMain);
    std::string error;
    // The two commands that "player stands still in water" expands to, in the same order, given
    // before the script starts as in a set-up.
    ASSERT_TRUE(sim::applyCommand(w, "player water 1", &error));
    ASSERT_TRUE(sim::applyCommand(w, "player still 1", &error));
    ASSERT_TRUE(w.startRegisteredScript());
    // The last event is at frame 6 and "run 5" plays frames 6 to 10. The next frame is read back
    // from the world instead of counted up, so the loop keeps pace when a wait takes many frames.
    for (int64_t frame = 1; frame < 11; frame = w.frameNumber + 1) {
      // Input goes in before step(), because a scene's events happen at the start of their frame.
      if (frame == 3) sim::applyCommand(w, "hold 0x7DA48D2A", &error);
      if (frame == 4) w.completePrompt(w.promptByLabel("Wash face")->handle);
      if (frame == 6)
        sim::applyCommand(w, "hold INPUT_MOVE_UP_ONLY", &error), sim::applyCommand(w, "player still 0", &error);
      // Emptied before each step, so a call is collected once and anything recorded while the
      // input was applied stays out of the comparison.
      w.trace.clear();
      ASSERT_TRUE(w.step());
      for (const sim::Call& c : w.trace) byHand.push_back(c.textWithResult());
    }
  }
  // Keeps the comparison below from passing on two empty or nearly empty lists.
  EXPECT_GT(byHand.size(), 500u);
  // Compares the order, arguments and results of the calls, so one extra or missing call shows up.
  EXPECT_EQ(played, byHand);
}

}  // namespace

// The player's guide (dist/README.txt, README.txt in the zip) against the code it describes:
// each prompt's row names the keyboard key, gamepad button and game control the prompt table
// gives it, the key letters are the plugin's and the one a prompt shares is named with its
// prompts, every shipped translation is named, both encodings it offers read alike, and its
// sleep times and horse numbers are the plugin's, played in the simulated world.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "hearthwood_ini.h"
#include "prompts/prompts.h"
#include "support/files.h"
#include "support/plugin_test.h"

namespace {

std::vector<std::string> guideLines() {
  std::ifstream in(std::string(HEARTHWOOD_DIST_DIR) + "/README.txt");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The guide's prose as one line, its line breaks and indents each one space, for sentences
// that wrap.
std::string guideProse() {
  std::string prose;
  for (const std::string& line : guideLines()) {
    size_t text = line.find_first_not_of(' ');
    if (text != std::string::npos) prose += line.substr(text) + " ";
  }
  return prose;
}

// The button the guide gives a control: the face buttons of an Xbox pad carry the letters of
// the context controls.
std::string buttonOf(const std::string& control) {
  if (control.compare(0, 14, "INPUT_CONTEXT_") == 0) return control.substr(14);
  if (control == "INPUT_SPRINT") return "sprint";
  return "see prompt";
}

// The game's default keyboard key of each control the prompts use (the community's control
// list); empty for a control not listed here.
struct ControlKey {
  const char* control;
  const char* key;
};
const ControlKey defaultKeys[] = {
    {"INPUT_CONTEXT_Y", "E"}, {"INPUT_CONTEXT_X", "R"},        {"INPUT_CONTEXT_A", "Space"},
    {"INPUT_CONTEXT_B", "F"}, {"INPUT_INTERACT_OPTION1", "G"}, {"INPUT_SPRINT", "Left Shift"},
};
std::string keyOf(const std::string& control) {
  for (const ControlKey& k : defaultKeys)
    if (control == k.control) return k.key;
  return "";
}

// The letters line 1 can choose, in the key table's terms: X and every letter with a control
// of its own.
std::string keyLetters() {
  std::string letters;
  for (char c = 'A'; c <= 'Z'; ++c)
    if (c == 'X' || actionKeyControl(&c, 1) != defaultActionKeyControl) letters += c;
  return letters;
}

// "A", "B" and "C" (or "A" alone) as the list of A, B and C.
std::vector<std::string> quotedList(const std::string& text) {
  std::vector<std::string> items;
  std::regex quoted("\"([^\"]+)\"");
  for (std::sregex_iterator it(text.begin(), text.end(), quoted), end; it != end; ++it) items.push_back((*it)[1]);
  return items;
}

// "  Wash face               E           Y           INPUT_CONTEXT_Y" split into its four
// columns, or empty when the line is no prompt row.
std::vector<std::string> rowColumns(const std::string& line) {
  std::vector<std::string> columns;
  if (line.compare(0, 2, "  ") != 0 || line.find("INPUT_") == std::string::npos) return columns;
  size_t at = 2;
  while (at < line.size()) {
    size_t end = line.find("  ", at);
    if (end == std::string::npos) end = line.size();
    columns.push_back(line.substr(at, end - at));
    at = line.find_first_not_of(' ', end);
    if (at == std::string::npos) break;
  }
  return columns;
}

// The contents at the top list the sections, "  1. What Hearthwood adds", in the order and
// words of their headings, each underlined with dashes of its length.
TEST(Guide, ContentsListTheSectionsInOrder) {
  std::vector<std::string> lines = guideLines();
  std::vector<std::string> contents, headings;
  std::regex entry("  ([1-9][0-9]*\\. .*)"), heading("[1-9][0-9]*\\. .*");
  std::smatch m;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (headings.empty() && std::regex_match(lines[i], m, entry)) contents.push_back(m[1]);
    if (std::regex_match(lines[i], heading)) {
      headings.push_back(lines[i]);
      EXPECT_TRUE(i + 1 < lines.size() && lines[i + 1] == std::string(lines[i].size(), '-'))
          << "the heading \"" << lines[i] << "\" is not underlined with dashes of its length";
    }
  }
  EXPECT_FALSE(contents.empty());
  EXPECT_EQ(contents, headings);
}

TEST(Guide, EachPromptRowHasItsKeyButtonAndControl) {
  std::vector<std::string> lines = guideLines();
  ASSERT_FALSE(lines.empty());
  for (const PromptDef& def : promptDefs) {
    std::string label = iniDefaultLines[def.labelLine - 1].value;
    EXPECT_NE(keyOf(def.control), "") << "no default key known for " << def.control;
    int rows = 0;
    for (const std::string& line : lines) {
      std::vector<std::string> columns = rowColumns(line);
      if (columns.size() != 4 || columns[0] != label) continue;
      ++rows;
      EXPECT_EQ(columns[1], keyOf(def.control)) << line;
      EXPECT_EQ(columns[2], buttonOf(def.control)) << line;
      EXPECT_EQ(columns[3], def.control) << line;
    }
    EXPECT_GE(rows, 1) << "the guide has no row for " << def.name << " (\"" << label << "\")";
  }
}

// "the keys are the game's own for those controls: E, R, ...": the keys of the prompts'
// controls, each once.
TEST(Guide, ListsTheKeysOfThePrompts) {
  std::smatch m;
  std::string prose = guideProse();
  ASSERT_TRUE(std::regex_search(prose, m, std::regex("the keys are the game's own for those controls: ([^:]*?), unless")))
      << "the guide does not list the prompts' keys";
  std::vector<std::string> listed;
  std::string list = std::regex_replace(m[1].str(), std::regex(",? and "), ", ");
  for (size_t at = 0; at <= list.size();) {
    size_t end = std::min(list.find(", ", at), list.size());
    listed.push_back(list.substr(at, end - at));
    at = end + 2;
  }
  std::vector<std::string> keys;
  for (const PromptDef& def : promptDefs)
    if (std::find(keys.begin(), keys.end(), keyOf(def.control)) == keys.end()) keys.push_back(keyOf(def.control));
  std::sort(listed.begin(), listed.end());
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(listed, keys) << m[0];
}

// "F is also the key of the "Drink", "Cancel" and "Put away" prompts": for each letter line 1
// can choose, the prompts whose control has that key by default, named by their default
// labels; no such sentence for a letter that no prompt shares.
TEST(Guide, NamesThePromptsThatShareAKeyLetter) {
  std::string prose = guideProse();
  std::regex sentence("\\b([A-Z])\\s+is also the key of the ((?:\"[^\"]+\"(?:,\\s+|\\s+and\\s+)?)+)\\s+prompts?\\b");
  std::vector<std::string> claimed;
  for (std::sregex_iterator it(prose.begin(), prose.end(), sentence), end; it != end; ++it) {
    std::string letter = (*it)[1];
    claimed.push_back(letter);
    std::vector<std::string> want;
    for (const PromptDef& def : promptDefs) {
      std::string label = iniDefaultLines[def.labelLine - 1].value;
      if (keyOf(def.control) == letter && std::find(want.begin(), want.end(), label) == want.end())
        want.push_back(label);
    }
    std::vector<std::string> named = quotedList((*it)[2]);
    std::sort(named.begin(), named.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(named, want) << (*it)[0];
  }
  for (char letter : keyLetters()) {
    bool shared = false;
    for (const PromptDef& def : promptDefs) shared = shared || keyOf(def.control) == std::string(1, letter);
    EXPECT_EQ(std::count(claimed.begin(), claimed.end(), std::string(1, letter)), shared ? 1 : 0)
        << letter << (shared ? ": a prompt's key, which the guide must name with its prompts" : "");
  }
}

TEST(Guide, NamesTheKeyLettersAndTheTranslations) {
  std::string letters = keyLetters();
  std::string guide;
  for (const std::string& line : guideLines()) guide += line + "\n";
  size_t row = guide.find("\n  T   Z   X   U   I   N   V   F\n");
  ASSERT_NE(row, std::string::npos) << "no row of the eight key letters";
  std::string listed = guide.substr(row + 1, guide.find('\n', row + 1) - row - 1);
  std::string sorted;
  for (char c : listed)
    if (c != ' ') sorted += c;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, letters);

  std::string folder = std::string(HEARTHWOOD_DIST_DIR) + "/lang";
  std::vector<std::string> names = fileNamesIn(folder);
  ASSERT_FALSE(names.empty()) << folder;
  for (const std::string& name : names) {
    if (name.compare(0, 11, "Hearthwood.") != 0 || name.size() < 16) continue;
    std::string language = name.substr(11, name.size() - 15);
    EXPECT_NE(guide.find("(" + language + ")"), std::string::npos) << "the guide does not name " << name;
  }
}

// The encodings the guide offers in Notepad's Save As: "UTF-8", and "UTF-8 with BOM", which
// puts a byte order mark before the first line; Notepad also ends the lines with CRLF. The
// plugin reads the default file and every translation alike either way, and the checker
// finds nothing to warn about.
TEST(Guide, BothUtf8EncodingsOfNotepadReadAlike) {
  std::string prose = guideProse();
  EXPECT_NE(prose.find("\"UTF-8\" and \"UTF-8 with BOM\" both work"), std::string::npos);
  std::vector<std::string> paths = {std::string(HEARTHWOOD_DIST_DIR) + "/Hearthwood.ini"};
  for (const std::string& name : fileNamesIn(std::string(HEARTHWOOD_DIST_DIR) + "/lang"))
    paths.push_back(std::string(HEARTHWOOD_DIST_DIR) + "/lang/" + name);
  ASSERT_GT(paths.size(), 1u);
  for (const std::string& path : paths) {
    std::string utf8 = readBytes(path), crlf;
    for (char c : utf8) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    std::string values[settingsLineCount];
    pluginValues(utf8, values);
    for (const std::string& saved : {"\xEF\xBB\xBF" + utf8, "\xEF\xBB\xBF" + crlf, crlf}) {
      std::string read[settingsLineCount];
      pluginValues(saved, read);
      for (int line = 0; line < settingsLineCount; ++line)
        EXPECT_EQ(read[line], values[line]) << path << ":" << line + 1;
      EXPECT_EQ(actionKeyControl(read[0].data(), read[0].size()), actionKeyControl(values[0].data(), values[0].size()));
      IniReport report = checkSettingsBytes(saved);
      EXPECT_EQ(iniExitStatus(report), iniExitClean) << path << (saved[0] == '\xEF' ? " with BOM" : " with CRLF");
    }
  }
}

//-----------------------------------------------------------------------------
// The sleep times, played
//-----------------------------------------------------------------------------

// The whole plugin in the simulated world, the player at a bedside with the clock running at
// the game's usual pace (30 game seconds a second).
class GuideSleepTest : public PluginTest {
 protected:
  void SetUp() override {
    PluginTest::SetUp();
    startPlugin();
    world.clockFrozen = false;
    world.player().pos = {10, 10, 1};
  }
  // Lies down in bed and holds the action key until the sleep options show (after the settle
  // wait); false when they do not within frames.
  bool offered(int frames) {
    world.setScenario(world.player(), "PROP_HUMAN_SLEEP_BED_PILLOW");
    world.holdControl(fs().actionKey);
    for (int i = 0; i < frames; ++i) {
      runFrames(1);
      if (shown(prompts().sleepTwoHoursPrompt)) {
        world.releaseControl(fs().actionKey);
        return true;
      }
    }
    return false;
  }
  // Chooses a length and runs its routine to the wake-up, then a frame out of bed.
  void sleep(Handle prompt) {
    complete(prompt);
    const SleepState& own = fs().sleep;
    for (int guard = 0; guard < 5000; ++guard) {
      runFrames(1);
      if (!own.sleepChoice2h && !own.sleepChoice4h && !own.sleepChoice6h) break;
    }
    ASSERT_FALSE(own.sleepChoice2h || own.sleepChoice4h || own.sleepChoice6h) << "no wake-up";
    world.setScenario(world.player(), nullptr);
    runFrames(1);
  }
  Handle lengthPrompt(int hours) {
    const PromptSet& p = prompts();
    return hours == 2 ? p.sleepTwoHoursPrompt : hours == 4 ? p.sleepFourHoursPrompt : p.sleepSixHoursPrompt;
  }
};

// "from 12:55, "Sleep 2 hours" wakes you at 14:00": the full hour that many hours ahead.
TEST_F(GuideSleepTest, TheWakeUpExampleIsThePlugins) {
  std::smatch m;
  std::string prose = guideProse();
  ASSERT_TRUE(
      std::regex_search(prose, m, std::regex("from (\\d+):(\\d+), \"Sleep (\\d) hours\" wakes you at (\\d+):(\\d+)")))
      << "the guide has no example of a wake-up";
  ASSERT_TRUE(offered(5));
  world.setClock(std::stoi(m[1]), std::stoi(m[2]));  // the choice, after the settle wait
  sleep(lengthPrompt(std::stoi(m[3])));
  EXPECT_EQ(world.clockSeconds / 3600, std::stoi(m[4])) << world.clockSeconds;
  EXPECT_EQ(world.clockSeconds / 60 % 60, std::stoi(m[5])) << world.clockSeconds;
}

// "for 10 minutes of the game's running time, which is about five hours on the game's
// clock": the game timer's minutes until the options come back, and the clock's hours meanwhile.
TEST_F(GuideSleepTest, TheRestLimitIsThePlugins) {
  std::smatch m;
  std::string prose = guideProse();
  ASSERT_TRUE(std::regex_search(
      prose, m,
      std::regex(
          "again for (\\d+) minutes of the game's running time, which is about (\\w+) hours on the game's clock")))
      << "the guide does not say how long the rest limit is";
  const int minutes = std::stoi(m[1]);
  const std::vector<std::string> numbers = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight"};
  const int hours = (int)(std::find(numbers.begin(), numbers.end(), m[2].str()) - numbers.begin());
  ASSERT_LT(hours, (int)numbers.size()) << m[2];

  world.setClock(8, 0);
  ASSERT_TRUE(offered(5));
  sleep(lengthPrompt(6));
  const int32_t wokeAt = world.gameTimer();
  const int32_t clockAtWake = world.clockSeconds;
  world.frameMs = 1000;  // a second a frame, for the minutes to come
  ASSERT_TRUE(offered(2 * 60 * minutes)) << "no sleep options again";
  const int32_t waitedMs = world.gameTimer() - wokeAt;
  EXPECT_GT(waitedMs, minutes * 60000);
  EXPECT_LE(waitedMs, minutes * 60000 + 3 * world.frameMs);  // the frame the window ends, the offer, the last
  const int clockPassed = (world.clockSeconds - clockAtWake + 86400) % 86400;
  EXPECT_NEAR(clockPassed / 3600.0, hours, 0.1) << clockPassed << " s on the clock";
}

//-----------------------------------------------------------------------------
// The horse's numbers, played
//-----------------------------------------------------------------------------

// The whole plugin in the simulated world, the player sitting at a campfire (a ground
// scenario) with the horse beside.
class GuideHorseTest : public PluginTest {
 protected:
  void SetUp() override {
    PluginTest::SetUp();
    startPlugin();
    world.setScenario(world.player(), "WORLD_CAMP_FIRE_SIT_GROUND");
    world.horse().cores[1] = 101;  // neither refilled nor fortified: the drinking step stays out
  }
  std::string prose = guideProse();
  // The guide's first sentence the pattern matches, as its groups.
  std::smatch guideSays(const char* pattern, const char* what) {
    std::smatch m;
    EXPECT_TRUE(std::regex_search(prose, m, std::regex(pattern))) << "the guide does not say " << what;
    return m;
  }
};

// "with your horse less than 10 metres away": the horse click is offered just inside the
// reach and not at it.
TEST_F(GuideHorseTest, TheReachIsThePlugins) {
  std::smatch m = guideSays("with your horse less than (\\d+) metres away", "how close the horse must be");
  ASSERT_FALSE(m.empty());
  const float reach = std::stof(m[1]);
  world.horse().pos = {reach - 0.05f, 0, 0};
  runFrames(1);
  EXPECT_TRUE(shown(prompts().horseClickPrompt)) << reach - 0.05f << " away";
  world.horse().pos = {reach, 0, 0};
  runFrames(1);
  EXPECT_FALSE(shown(prompts().horseClickPrompt)) << reach << " away";
}

// "holds its dirtiness and its skin dirtiness (the game's attributes 16 and 22) at 750 at most"
// and "adds 5 to its body weight (attribute 13), and 5 more every 25 seconds it goes on grazing".
TEST_F(GuideHorseTest, TheAttributesAreThePlugins) {
  std::smatch cap = guideSays(
      "holds its dirtiness and its skin dirtiness \\(the game's attributes (\\d+) and (\\d+)\\) at (\\d+) at most",
      "which attributes are held, and where");
  ASSERT_FALSE(cap.empty());
  const int dirtiness = std::stoi(cap[1]), skin = std::stoi(cap[2]), most = std::stoi(cap[3]);
  world.horse().attributes[dirtiness] = most + 1;
  world.horse().attributes[skin] = most + 400;
  runFrames(1);
  EXPECT_EQ(world.horse().attributes[dirtiness], most);
  EXPECT_EQ(world.horse().attributes[skin], most);
  world.horse().attributes[dirtiness] = most;
  runFrames(1);
  EXPECT_EQ(world.horse().attributes[dirtiness], most);

  std::smatch graze = guideSays(
      "adds (\\d+) to its body weight \\(attribute (\\d+)\\), and (\\d+) more every (\\d+) seconds it goes on grazing",
      "what grazing adds");
  ASSERT_FALSE(graze.empty());
  const int points = std::stoi(graze[1]), weight = std::stoi(graze[2]), more = std::stoi(graze[3]);
  const int seconds = std::stoi(graze[4]);
  world.frameMs = 1000;  // a second a frame
  world.horse().attributes[weight] = 100;
  world.setScenario(world.horse(), "WORLD_ANIMAL_HORSE_GRAZING");
  runFrames(1);
  EXPECT_EQ(world.horse().attributes[weight], 100 + points);
  runFrames(seconds - 1);
  EXPECT_EQ(world.horse().attributes[weight], 100 + points) << "more within " << seconds << " s";
  runFrames(3);  // the frame the window is over, and the next one gives again
  EXPECT_EQ(world.horse().attributes[weight], 100 + points + more) << "nothing more after " << seconds + 2 << " s";
}

}  // namespace

// The script's set-up and frame loop: the scenario tables and loop state at start, the order
// of the blocks in a frame, the snapshot, the seat scan and the small input and position
// helpers.
//
// Index: helpers · set-up · frame order and snapshot · seat scan · input and zone helpers.
#include <math.h>
#include <string.h>

#include <limits>
#include <string>
#include <vector>

#include "loop/input.h"
#include "loop/seat_scan.h"
#include "loop/snapshot.h"
#include "support/expected_tables.h"
#include "support/plugin_test.h"

namespace {

//-----------------------------------------------------------------------------
// Helpers
//-----------------------------------------------------------------------------

const char* const movementControls[4] = {"INPUT_MOVE_UP_ONLY", "INPUT_MOVE_DOWN_ONLY", "INPUT_MOVE_LEFT_ONLY",
                                         "INPUT_MOVE_RIGHT_ONLY"};

// The scenario names the set-up hashes, table by table, in table order.
std::vector<std::string> setupHashedNames() {
  std::vector<std::string> out;
  for (const char* n : expected::groundScenarios) out.push_back(n);
  for (const char* n : expected::horseGrazeScenarios) out.push_back(n);
  for (const char* n : expected::sleepScenarios) out.push_back(n);
  for (const char* n : expected::seatTypes) out.push_back(n);
  return out;
}

std::string findText(float x, float y, float z, const char* type) {
  return "findScenarioPoint(" + sim::formatFloat(x) + ", " + sim::formatFloat(y) + ", " + sim::formatFloat(z) + ", " +
         type + ", 2, 1, 0)";
}

const float nan32 = std::numeric_limits<float>::quiet_NaN();

class FrameLoop : public PluginTest {
 protected:
  // Trace index of the first call since m that the predicate accepts; npos when none.
  template <typename Pred>
  size_t firstWhere(size_t m, Pred pred) const {
    for (size_t i = m; i < world.trace.size(); ++i)
      if (pred(world.trace[i])) return i;
    return std::string::npos;
  }
  size_t first(size_t m, const char* name) const {
    return firstWhere(m, [&](const sim::Call& c) { return c.name == name; });
  }
  size_t last(size_t m, const char* name) const {
    size_t at = std::string::npos;
    for (size_t i = m; i < world.trace.size(); ++i)
      if (world.trace[i].name == name) at = i;
    return at;
  }
  size_t firstOnPrompt(size_t m, const char* name, Handle prompt) const {
    return firstWhere(m, [&](const sim::Call& c) { return c.name == name && c.arg(0).i() == prompt; });
  }

  // Every lookup of the seat scan answers -1 except the ones a test sets afterwards.
  void allSeatLookupsAnswer(int32_t result) {
    for (const char* type : expected::seatTypes) world.overrideFind(type, result);
  }
};

//-----------------------------------------------------------------------------
// Set-up
//-----------------------------------------------------------------------------

TEST_F(FrameLoop, SetupHashesTheFourTablesOnceBeforeThePrompts) {
  startPlugin();
  std::vector<std::string> expected;
  for (const std::string& n : setupHashedNames()) expected.push_back("nameHash(\"" + n + "\")");
  size_t firstPrompt = first(0, "promptBegin");
  ASSERT_EQ(firstPrompt, expected.size());
  std::vector<std::string> all = world.texts(0);
  EXPECT_EQ(std::vector<std::string>(all.begin(), all.begin() + (long)firstPrompt), expected);

  // The prompts come next, and the first frame follows them at once.
  size_t firstFrame = first(0, "playerCharacter");
  EXPECT_EQ(world.count("promptBegin"), 21);
  EXPECT_LT(last(0, "promptBegin"), firstFrame);
  EXPECT_EQ(world.trace[firstFrame - 1].name, "promptSetPriority");
  EXPECT_GT(first(0, "scriptWait"), firstFrame);

  // The tables hold the hashes the game gave for those names, in order.
  const Hash* tables[] = {scenarioTables.groundScenarioHashes, scenarioTables.horseGrazeScenarioHashes,
                          scenarioTables.sleepScenarioHashes, scenarioTables.seatScenarioHashes};
  const int sizes[] = {16, 3, 7, 16};
  std::vector<std::string> names = setupHashedNames();
  size_t k = 0;
  for (int t = 0; t < 4; ++t)
    for (int i = 0; i < sizes[t]; ++i, ++k)
      EXPECT_EQ(tables[t][i], sim::hashName(names[k].c_str())) << "table " << t << " entry " << i;

  // Later frames hash none of those names again, and run clean.
  size_t m = world.mark();
  runFrames(20);
  for (const sim::Call* c : world.calls("nameHash", m))
    for (const std::string& n : names) EXPECT_NE(c->arg(0).text, n) << "hashed again in a frame";
  EXPECT_EQ(world.count("scriptWait", m), 20);
  EXPECT_TRUE(world.protocolErrors.empty());
}

TEST_F(FrameLoop, NameTablesHoldTheScenarioNamesInOrder) {
  startPlugin();
  const char* const sit[] = {"WORLD_HUMAN_SIT_SMOKE",
                             "WORLD_HUMAN_SIT_DRINK",
                             "WORLD_HUMAN_SIT_GROUND_COFFEE_DRINK",
                             "WORLD_HUMAN_SIT_GROUND_DRINK_DRUNK",
                             "WORLD_HUMAN_SIT_GROUND_READING",
                             "WORLD_HUMAN_SIT_GROUND_READ_NEWSPAPER",
                             "WORLD_HUMAN_SIT_GROUND_WHITTLE"};
  const char* const ground[] = {"GENERIC_SIT_GROUND_SCENARIO", "WORLD_HUMAN_SIT_GROUND"};
  const char* const harmonica[] = {"PROP_HUMAN_SEAT_BENCH_HARMONICA", "PROP_HUMAN_SEAT_BENCH_HARMONICA_UPBEAT",
                                   "PROP_HUMAN_SEAT_BENCH_HARMONICA_DOWNBEAT"};
  const char* const guitar[] = {"WORLD_HUMAN_SIT_GUITAR", "WORLD_HUMAN_SIT_GUITAR_UPBEAT",
                                "WORLD_HUMAN_SIT_GUITAR_DOWNBEAT"};
  for (int i = 0; i < 7; ++i) EXPECT_STREQ(scenarioTables.sitActivityScenarios[i], sit[i]);
  for (int i = 0; i < 2; ++i) EXPECT_STREQ(scenarioTables.groundSitScenarios[i], ground[i]);
  for (int i = 0; i < 3; ++i) EXPECT_STREQ(scenarioTables.harmonicaScenarios[i], harmonica[i]);
  for (int i = 0; i < 3; ++i) EXPECT_STREQ(scenarioTables.guitarScenarios[i], guitar[i]);
}

// Line 1 of the settings picks the action key; the blocks then read the key with its control.
TEST_F(FrameLoop, SetupTakesTheActionKeyFromSettingsLineOne) {
  setSettingsLine(0, "T");
  startPlugin();
  EXPECT_EQ(fs().actionKey, 0x9720FCEEu);
  world.holdControl(0x9720FCEEu);
  size_t m = world.mark();
  runFrames(1);
  EXPECT_EQ(world.count("controlPressed", m) > 0, true);
  EXPECT_TRUE(shown(prompts().sitActivityPrompt)) << "holding T on land opens the sit menu";
}

//-----------------------------------------------------------------------------
// Frame order and snapshot
//-----------------------------------------------------------------------------

TEST_F(FrameLoop, BlocksRunInTheirFixedOrderEachFrame) {
  startPlugin();
  for (int frame = 0; frame < 2; ++frame) {
    world.horse().attributes[16] = 900;  // makes the attribute cap call the game
    size_t m = world.mark();
    runFrames(1);
    const PromptSet& p = prompts();
    // One marker call per block, in frame order.
    const size_t markers[] = {
        first(m, "playerCharacter"),    // snapshot
        last(m, "characterOnMount"),    // its last field
        first(m, "findScenarioPoint"),  // seat scan
        last(m, "findScenarioPoint"),
        first(m, "setAttributePoints"),  // attribute cap
        first(m, "opB15C"),              // held props
        last(m, "heldProp"),
        first(m, "currentWeapon"),                                   // weapon check
        firstOnPrompt(m, "promptCompleted", p.washFacePrompt),       // water and ground
        firstOnPrompt(m, "promptSetEnabled", p.hitchHorsePrompt),    // horse care stretch
        first(m, "op3B39"),                                          // gun-cleaning effect
        firstOnPrompt(m, "promptCompleted", p.sleepTwoHoursPrompt),  // sleep block
        first(m, "scenarioPointExists"),                             // chair step
        firstOnPrompt(m, "promptCompleted", p.playGuitarPrompt),     // prop step
        first(m, "scriptWait"),
    };
    for (size_t i = 0; i < sizeof markers / sizeof markers[0]; ++i) {
      ASSERT_NE(markers[i], std::string::npos) << "marker " << i << " missing in frame " << frame;
      if (i > 0) {
        EXPECT_LT(markers[i - 1], markers[i]) << "marker " << i << " out of order in frame " << frame;
      }
    }
    // The frame ends in its one wait.
    EXPECT_EQ(world.count("scriptWait", m), 1);
    EXPECT_EQ(world.trace.back().text(), "scriptWait(0)");
  }
}

TEST_F(FrameLoop, SnapshotReadsItsFieldsInTableOrder) {
  sim::Character& pl = world.player();
  pl.pos = {10, 20, 30};
  world.horse().pos = {13, 24, 30};
  startPlugin();
  size_t m = world.mark();
  runFrames(1);
  const std::vector<std::string> expected = {
      "playerCharacter()",
      "entityHeading(100)",
      "characterIsStill(100)",
      "characterInCombat(100, 0)",
      "entityInWater(100)",
      "characterInAnyScenario(100)",
      "entityPosition(100, 1, 0)",
      "playerHorse(0)",
      "opEFC4(100)",
      "nameHash(\"WORLD_ANIMAL_HORSE_DRINK_GROUND\")",
      "characterInScenario(200, WORLD_ANIMAL_HORSE_DRINK_GROUND)",
      "entityPosition(200, 1, 0)",
      "entityHeading(200)",
      "entityInWater(200)",
      "entityPromptGroup(200)",
      "nameHash(\"INPUT_OPEN_SATCHEL_MENU\")",
      "controlJustPressed(0, INPUT_OPEN_SATCHEL_MENU)",
      "characterInAnyScenario(200)",
      "characterIsStill(200)",
      "nameHash(\"WORLD_ANIMAL_HORSE_RESTING\")",
      "characterInScenario(200, WORLD_ANIMAL_HORSE_RESTING)",
      "distanceBetween(10, 20, 30, 13, 24, 30, 1)",
      "coreValue(200, 1)",
      "coreValue(100, 1)",
      "coreValue(200, 0)",
      "op0C3C(200, 1)",
      "attributePoints(200, 16)",
      "attributePoints(200, 22)",
      "characterOnMount(100)",
      findText(10, 20, 30, expected::seatTypes[0]),
  };
  std::vector<std::string> got = world.texts(m);
  got.resize(expected.size());
  EXPECT_EQ(got, expected);
}

// Each field takes the value its own call returned; distinct values catch crossed wires.
TEST_F(FrameLoop, SnapshotFieldsHoldTheFramesValues) {
  world.playerHandle = 101;
  world.horseHandle = 202;
  sim::Character& pl = world.player();
  sim::Character& h = world.horse();
  pl.heading = 1.5f;
  pl.still = false;
  pl.inCombat = true;
  pl.inWater = true;
  pl.inAnyScenario = true;
  pl.pos = {10, 20, 30};
  pl.cores[1] = 61;
  pl.mounted = true;
  world.setOpValue("opEFC4", 7);
  world.setOpValue("op0C3C", 9);
  h.pos = {13, 24, 30};
  h.heading = 2.5f;
  h.inWater = true;
  h.promptGroup = 301;
  h.still = false;
  h.cores[0] = 70;
  h.cores[1] = 41;
  h.attributes[16] = 612;
  h.attributes[22] = -123;
  world.setScenario(h, "WORLD_ANIMAL_HORSE_DRINK_GROUND");
  world.pressControl("INPUT_OPEN_SATCHEL_MENU");
  startPlugin();

  const FrameState& s = fs();
  EXPECT_EQ(s.snap.player, 101);
  EXPECT_EQ(s.snap.playerHeading, 1.5f);
  EXPECT_FALSE(s.snap.playerStill);
  EXPECT_TRUE(s.snap.playerInCombat);
  EXPECT_TRUE(s.snap.playerInWater);
  EXPECT_TRUE(s.snap.playerInScenario);
  EXPECT_EQ(s.snap.playerPos.x, 10.0f);
  EXPECT_EQ(s.snap.playerPos.y, 20.0f);
  EXPECT_EQ(s.snap.playerPos.z, 30.0f);
  EXPECT_EQ(s.snap.horse, 202);
  EXPECT_EQ(s.snap.playerEfc4, 7);
  EXPECT_TRUE(s.snap.horseDrinking);
  EXPECT_EQ(s.snap.horsePos.x, 13.0f);
  EXPECT_EQ(s.snap.horsePos.y, 24.0f);
  EXPECT_EQ(s.snap.horsePos.z, 30.0f);
  EXPECT_EQ(s.snap.horseHeading, 2.5f);
  EXPECT_TRUE(s.snap.horseInWater);
  EXPECT_EQ(s.snap.horsePromptGroup, 301);
  EXPECT_TRUE(s.snap.satchelPressed);
  EXPECT_TRUE(s.snap.horseInScenario);
  EXPECT_FALSE(s.snap.horseStill);
  EXPECT_FALSE(s.snap.horseResting);
  EXPECT_EQ(s.snap.horseDistance, 5.0f);
  EXPECT_EQ(s.snap.horseCore1, 41);
  EXPECT_EQ(s.snap.playerCore1, 61);
  EXPECT_EQ(s.snap.horseCore0, 70);
  EXPECT_EQ(s.snap.horse0C3C, 9);
  EXPECT_EQ(s.snap.horseAttr16, 612.0f);
  EXPECT_EQ(s.snap.horseAttr22, -123.0f);
  EXPECT_TRUE(s.snap.playerMounted);

  // The next frame reads everything again.
  world.setScenario(h, "WORLD_ANIMAL_HORSE_RESTING");
  pl.mounted = false;
  runFrames(1);
  EXPECT_FALSE(s.snap.horseDrinking);
  EXPECT_TRUE(s.snap.horseResting);
  EXPECT_FALSE(s.snap.satchelPressed);
  EXPECT_FALSE(s.snap.playerMounted);
}

//-----------------------------------------------------------------------------
// Seat scan
//-----------------------------------------------------------------------------

TEST_F(FrameLoop, FirstFrameWithoutSeatExaminesPointZeroForEveryType) {
  world.player().pos = {10, 20, 30};
  // One lookup answers -1: it is skipped without reading a position.
  world.overrideFind(expected::seatTypes[3], -1);
  startPlugin();
  size_t m = world.mark();
  runFrames(1);

  std::vector<std::string> expected;
  for (int i = 0; i < 16; ++i) {
    expected.push_back(findText(10, 20, 30, expected::seatTypes[i]));
    if (i == 3) continue;
    expected.push_back("scenarioPointPosition(0, 1)");
    expected.push_back("scenarioPointHeading(0, 1)");
  }
  EXPECT_EQ(world.texts(m, {"findScenarioPoint", "scenarioPointPosition", "scenarioPointHeading"}), expected);
  EXPECT_EQ(fs().seat.seatPoint, -1);
  EXPECT_EQ(fs().seat.lastSeatSearch, 0);
  // Point 0 reads as all zeros in this world: the fields hold what was read.
  EXPECT_EQ(fs().seat.seatX, 0.0f);
  EXPECT_EQ(fs().seat.seatY, 0.0f);
  EXPECT_EQ(fs().seat.seatZ, 0.0f);
  EXPECT_EQ(fs().seat.seatHeading, 0.0f);
}

TEST_F(FrameLoop, SeatFieldsKeepTheirInitialValuesWhenEveryLookupAnswersMinusOne) {
  allSeatLookupsAnswer(-1);
  startPlugin();
  EXPECT_EQ(world.count("scenarioPointPosition"), 0);
  EXPECT_EQ(world.count("scenarioPointHeading"), 0);
  EXPECT_EQ(fs().seat.seatPoint, -1);
  EXPECT_EQ(fs().seat.lastSeatSearch, -1);
  EXPECT_EQ(fs().seat.seatX, -1.0f);
  EXPECT_EQ(fs().seat.seatY, -1.0f);
  EXPECT_EQ(fs().seat.seatZ, -1.0f);
  EXPECT_EQ(fs().seat.seatHeading, -1.0f);
}

// A point found for the first type, every other type answering -1: accepted only when its
// heading, x, y and z all differ from 0.0, a NaN counting as 0.0.
struct SeatAcceptCase {
  const char* what;
  sim::Pos pos;
  float heading;
  bool accepted;
};

const SeatAcceptCase seatAcceptCases[] = {
    {"AllNonZero", {1, 2, 3}, 90, true},
    {"NegativeValues", {-1, -2, -3}, -90, true},
    {"TinyValues", {1e-30f, 1e-30f, 1e-30f}, 1e-30f, true},
    {"HeadingExactlyZero", {1, 2, 3}, 0.0f, false},
    {"HeadingMinusZero", {1, 2, 3}, -0.0f, false},
    {"XZero", {0, 2, 3}, 90, false},
    {"YZero", {1, 0, 3}, 90, false},
    {"ZZero", {1, 2, 0}, 90, false},
    {"NaNHeading", {1, 2, 3}, nan32, false},
    {"NaNX", {nan32, 2, 3}, 90, false},
    {"NaNZ", {1, 2, nan32}, 90, false},
};

void PrintTo(const SeatAcceptCase& c, std::ostream* os) { *os << c.what; }

class SeatAccept : public FrameLoop, public ::testing::WithParamInterface<SeatAcceptCase> {};

bool sameBits(float a, float b) { return memcmp(&a, &b, sizeof a) == 0; }

TEST_P(SeatAccept, AcceptedOnlyWithHeadingAndPositionAllNonZero) {
  const SeatAcceptCase& c = GetParam();
  allSeatLookupsAnswer(-1);
  int32_t seat = world.addSeat(expected::seatTypes[0], c.pos, c.heading);
  world.overrideFind(expected::seatTypes[0], seat);
  startPlugin();
  EXPECT_EQ(fs().seat.seatPoint, c.accepted ? seat : -1);
  // Accepting ends the scan; a rejected point lets it go on through all 16 types.
  EXPECT_EQ(world.count("findScenarioPoint"), c.accepted ? 1 : 16);
  EXPECT_EQ(fs().seat.lastSeatSearch, c.accepted ? seat : -1);
  // The fields hold the point examined, accepted or not.
  EXPECT_TRUE(sameBits(fs().seat.seatX, c.pos.x));
  EXPECT_TRUE(sameBits(fs().seat.seatY, c.pos.y));
  EXPECT_TRUE(sameBits(fs().seat.seatZ, c.pos.z));
  EXPECT_TRUE(sameBits(fs().seat.seatHeading, c.heading));
}

INSTANTIATE_TEST_SUITE_P(Cases, SeatAccept, ::testing::ValuesIn(seatAcceptCases),
                         [](const ::testing::TestParamInfo<SeatAcceptCase>& info) { return info.param.what; });

TEST_F(FrameLoop, EarlierSeatTypeWinsWhateverTheDistance) {
  world.player().pos = {100, 100, 10};
  int32_t near = world.addSeat(expected::seatTypes[6], {100.2f, 100, 10}, 45);
  int32_t far = world.addSeat(expected::seatTypes[2], {101.9f, 100, 10}, 45);
  startPlugin();
  EXPECT_EQ(fs().seat.seatPoint, far);
  EXPECT_NE(fs().seat.seatPoint, near);
  EXPECT_EQ(world.count("findScenarioPoint"), 3);
  EXPECT_EQ(fs().seat.lastSeatSearch, far);
  EXPECT_EQ(fs().seat.seatX, 101.9f);
  EXPECT_EQ(fs().seat.seatHeading, 45.0f);
}

TEST_F(FrameLoop, SeatWithHeadingZeroIsSkippedAndALaterTypeWins) {
  world.player().pos = {100, 100, 10};
  int32_t flat = world.addSeat(expected::seatTypes[0], {100.5f, 100, 10}, 0.0f);
  int32_t later = world.addSeat(expected::seatTypes[9], {100, 100.5f, 10}, 30);
  startPlugin();
  EXPECT_EQ(fs().seat.seatPoint, later);
  EXPECT_EQ(world.count("findScenarioPoint"), 10);
  ASSERT_NE(world.lastCall("scenarioPointPosition"), nullptr);
  EXPECT_EQ(world.calls("scenarioPointPosition").front()->arg(0).i(), flat);
  EXPECT_EQ(fs().seat.seatY, 100.5f);
  EXPECT_EQ(fs().seat.seatHeading, 30.0f);
}

TEST_F(FrameLoop, AcceptedSeatIsKeptAfterWalkingAwayUntilAnotherIsAccepted) {
  world.player().pos = {100, 100, 10};
  int32_t bench = world.addSeat(expected::seatTypes[0], {100.5f, 100, 10}, 90);
  startPlugin();
  ASSERT_EQ(fs().seat.seatPoint, bench);

  world.player().pos = {200, 200, 10};
  runFrames(3);
  EXPECT_EQ(fs().seat.seatPoint, bench);
  EXPECT_EQ(fs().seat.lastSeatSearch, 0);

  int32_t chair = world.addSeat(expected::seatTypes[15], {200, 200.5f, 10}, 180);
  runFrames(1);
  EXPECT_EQ(fs().seat.seatPoint, chair);
  EXPECT_EQ(fs().seat.lastSeatSearch, chair);
}

// lastSeatSearch is whatever the sixteenth lookup answered, even when an earlier one found
// a point that was rejected.
class LastSeatSearch : public FrameLoop, public ::testing::WithParamInterface<int32_t> {};

TEST_P(LastSeatSearch, IsTheSixteenthLookupsResult) {
  int32_t flat = world.addSeat(expected::seatTypes[0], {0, 0, 0}, 0);
  world.overrideFind(expected::seatTypes[0], flat);
  world.overrideFind(expected::seatTypes[15], GetParam());
  startPlugin();
  EXPECT_EQ(fs().seat.lastSeatSearch, GetParam());
  EXPECT_EQ(fs().seat.seatPoint, -1);
}

INSTANTIATE_TEST_SUITE_P(Answers, LastSeatSearch, ::testing::Values(-1, 0, 4321));

//-----------------------------------------------------------------------------
// Input and zone helpers (called directly: no script runs, so the world takes the calls)
//-----------------------------------------------------------------------------

TEST_F(FrameLoop, AnyMovementPressedStopsAtTheFirstHeldControl) {
  for (int held = -1; held < 4; ++held) {
    SCOPED_TRACE(held);
    world.held.clear();
    if (held >= 0) world.holdControl(movementControls[held]);
    // A later control held too changes nothing once an earlier one answered.
    if (held >= 0 && held < 3) world.holdControl(movementControls[3]);
    size_t m = world.mark();
    EXPECT_EQ(anyMovementPressed(), held >= 0);
    int asked = held >= 0 ? held + 1 : 4;
    std::vector<std::string> expected;
    for (int i = 0; i < asked; ++i) {
      expected.push_back(std::string("nameHash(\"") + movementControls[i] + "\")");
      expected.push_back(std::string("controlPressed(0, ") + movementControls[i] + ")");
    }
    EXPECT_EQ(world.texts(m), expected);
  }
}

TEST_F(FrameLoop, AnyMovementPressedHashesTheNamesOnEveryCall) {
  size_t m = world.mark();
  anyMovementPressed();
  anyMovementPressed();
  EXPECT_EQ(world.count("nameHash", m), 8);
  EXPECT_EQ(world.count("controlPressed", m), 8);
}

TEST_F(FrameLoop, ActionKeyHeldOnKeyboardAsksTheKeyOnlyOnAKeyboard) {
  const uint32_t key = world.name("INPUT_TEST_KEY");
  struct Case {
    bool keyboard, held, result;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {false, true, false, {"usingKeyboard(0)"}},
      {true, false, false, {"usingKeyboard(0)", "controlPressed(0, INPUT_TEST_KEY)"}},
      {true, true, true, {"usingKeyboard(0)", "controlPressed(0, INPUT_TEST_KEY)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("keyboard ") + (c.keyboard ? "1" : "0") + " held " + (c.held ? "1" : "0"));
    world.useKeyboard(c.keyboard);
    world.held.clear();
    if (c.held) world.holdControl(key);
    size_t m = world.mark();
    EXPECT_EQ(actionKeyHeldOnKeyboard(key), c.result);
    EXPECT_EQ(world.texts(m), c.calls);
  }
}

TEST_F(FrameLoop, PlayerInZoneType1ReadsThePlayerAfresh) {
  world.playerHandle = 107;
  world.player().pos = {5, 6, 7};
  size_t m = world.mark();
  EXPECT_FALSE(playerInZoneType1());
  EXPECT_EQ(world.texts(m),
            (std::vector<std::string>{"playerCharacter()", "entityPosition(107, 1, 1)", "zoneAt(5, 6, 7, 1)"}));

  world.addZone({0, 0, 0}, {10, 10, 10}, -4);  // any non-zero zone counts
  EXPECT_TRUE(playerInZoneType1());
  world.player().pos = {50, 6, 7};
  EXPECT_FALSE(playerInZoneType1());
}

}  // namespace

// The script's set-up and frame loop: the scenario tables and the action key at start, the
// order of the blocks in a frame, the snapshot, the seat scan and the small input and
// position helpers.
//
// Index: candidates for tests/support/ · helpers · set-up · frame order · snapshot · seat scan · input and zone
// helpers.
#include <math.h>
#include <string.h>

#include <algorithm>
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

const float nan32 = std::numeric_limits<float>::quiet_NaN();
const sim::Pos origin = {0, 0, 0};

// takeSnapshot: every field in the record's order, the horse's two scenarios and the
// satchel control hashed on the spot.
Calls snapshotRead(sim::Pos playerAt, sim::Pos horseAt) {
  return Calls{call("playerCharacter"),
               call("entityHeading", player),
               call("characterIsStill", player),
               call("characterInCombat", player, 0),
               call("entityInWater", player),
               call("characterInAnyScenario", player),
               call("entityPosition", player, 1, 0),
               call("playerHorse", 0),
               call("characterLeadingHorse", player)} +
         performsNow(horse, "WORLD_ANIMAL_HORSE_DRINK_GROUND") +
         Calls{call("entityPosition", horse, 1, 0),   call("entityHeading", horse),
               call("entityInWater", horse),          call("entityPromptGroup", horse),
               hashOf("INPUT_OPEN_SATCHEL_MENU"),     call("controlJustPressed", 0, "INPUT_OPEN_SATCHEL_MENU"),
               call("characterInAnyScenario", horse), call("characterIsStill", horse)} +
         performsNow(horse, "WORLD_ANIMAL_HORSE_RESTING") +
         Calls{call("distanceBetween", playerAt.x, playerAt.y, playerAt.z, horseAt.x, horseAt.y, horseAt.z, 1),
               call("coreValue", horse, 1),
               call("coreValue", player, 1),
               call("coreValue", horse, 0),
               call("characterExitingScenario", horse, 1),
               call("attributePoints", horse, 16),
               call("attributePoints", horse, 22),
               call("characterOnMount", player)};
}

// The seat scan's lookup of one seat type around the player: radius 2, then 1 and 0.
std::string seatLookup(sim::Pos at, int type) {
  return call("findScenarioPoint", at.x, at.y, at.z, expected::seatTypes[type], 2, 1, 0);
}
// A point the lookup answered examined: its position, then its heading.
Calls pointExamined(Handle point) {
  return {call("scenarioPointPosition", point, 1), call("scenarioPointHeading", point, 1)};
}
// The types from..to-1 looked up, each answering -1 (nothing examined).
Calls nothingFound(sim::Pos at, int from, int to = 16) {
  Calls out;
  for (int t = from; t < to; ++t) out += seatLookup(at, t);
  return out;
}
// The types from..to-1 looked up, each answering 0, which is examined like any point and
// rejected (it reads as all zeros).
Calls pointZeroRejected(sim::Pos at, int from, int to = 16) {
  Calls out;
  for (int t = from; t < to; ++t) out += seatLookup(at, t) + pointExamined(0);
  return out;
}

// One call each block makes exactly once in the frame arranged by the frame order test, and
// no other block makes. everyBlockActs adds the marks of the blocks that act only on what
// the last frame left (the two point releases, the movement interrupt, the scenario exit
// closing the sleep options, the prop step's movement delete).
Calls blockMarks(const PromptSet& p, bool everyBlockActs) {
  Calls out;
  // Snapshot: a middle field and the last; seat scan: the first and the last type.
  out += {call("playerHorse", 0), call("characterOnMount", player)};
  out += {seatLookup(origin, 0), seatLookup(origin, 15)};
  // Attribute cap; held props: the walking style's first question, the last prop asked.
  out += call("setAttributePoints", horse, 16, 750);
  out += {call("missionFlag"), call("heldProp", player, Text{"p_cigarette_cs01x_PH_R_HAND"}, 0)};
  if (everyBlockActs) {
    // Ground point release, horse point release.
    out += {deletePoint(7001), deletePoint(7002)};
    // Movement interrupt: the player's task ended, the pause, the weapons put away.
    out += {call("clearTasks", player, 1, 1), call("scriptWait", 3000), call("hideWeapons", player, 0, 1)};
    // Scenario exit: the stay in bed is over, its options close.
    out +=
        showOrHideEach({p.sleepTwoHoursPrompt, p.sleepFourHoursPrompt, p.sleepSixHoursPrompt, p.cancelPrompt}, false);
  }
  // Weapon check; water and ground: its first poll, and the drink effect's question last.
  out += call("currentWeapon", player, "&out", 1, 0, 1);
  out += {completed(p.washFacePrompt), performs(player, "WORLD_HUMAN_BUCKET_DRINK_GROUND_NO_BUCKET")};
  // Horse care stretch: the grazing bonus's question, the spurs poll last.
  out += {call("attributePoints", horse, 13), completed(p.spursPrompt)};
  // Gun-cleaning effect: both lookups.
  out += {call("currentWeaponEntity", player, 0), call("objectFromEntity", 0)};
  // Sleep block: the first and the last option polled.
  out += {completed(p.sleepTwoHoursPrompt), completed(p.sleepSixHoursPrompt)};
  // Chair step: no seat accepted yet, so the seat point is -1.
  out += call("scenarioPointExists", -1);
  // Prop step: its first poll, then (movement held) its point deleted.
  out += completed(p.playGuitarPrompt);
  if (everyBlockActs) out += deletePoint(7003);
  // The frame's one wait.
  out += call("scriptWait", 0);
  return out;
}

class FrameLoop : public PluginTest {
 protected:
  // Every lookup of the seat scan answers this, unless a test sets one afterwards.
  void allSeatLookupsAnswer(int32_t result) {
    for (const char* type : expected::seatTypes) world.overrideFind(type, result);
  }

  // The seat scan's calls in the frame that starts at or after m: from the call after the
  // snapshot's last field to the held props step's first call (missionFlag while no prop is held).
  // The attribute cap between them calls nothing while the horse's attributes are low.
  Calls seatScanCalls(size_t m) {
    size_t begin = find(m, "characterOnMount") + 1;
    return between(begin, find(begin, "missionFlag"));
  }
};

//-----------------------------------------------------------------------------
// Set-up
//-----------------------------------------------------------------------------

TEST_F(FrameLoop, SetupHashesTheFourTablesThenRegistersThePromptsThenRunsTheFirstFrame) {
  startPlugin();
  const Calls tableHashes = hashesOf(expected::groundScenarios) + hashesOf(expected::horseGrazeScenarios) +
                            hashesOf(expected::sleepScenarios) + hashesOf(expected::seatTypes);
  const Calls all = since(0);
  EXPECT_EQ(head(all, tableHashes.size()), tableHashes);

  // The prompt set comes next (its calls are pinned in prompts_test); the first frame
  // follows its last priority at once, with no wait between.
  size_t frameStart = find(0, "playerCharacter");
  ASSERT_LT(frameStart, all.size());
  Calls promptPart = between(tableHashes.size(), frameStart);
  ASSERT_FALSE(promptPart.empty());
  EXPECT_EQ(filtered(promptPart, {"promptBegin"}), times(21, {call("promptBegin")}));
  EXPECT_EQ(promptPart.front(), call("promptBegin"));
  EXPECT_EQ(promptPart.back(), call("promptSetPriority", prompts().putAwayPrompt, 0));
  EXPECT_EQ(filtered(head(all, frameStart), {"scriptWait"}), Calls{});

  // The tables hold the hashes the game gave for those names, in order.
  auto expectHashes = [](const Hash* table, const char* const* names, int count, const char* what) {
    for (int i = 0; i < count; ++i) EXPECT_EQ(table[i], sim::hashName(names[i])) << what << " entry " << i;
  };
  expectHashes(scenarioTables.groundScenarioHashes, expected::groundScenarios, 16, "ground");
  expectHashes(scenarioTables.horseGrazeScenarioHashes, expected::horseGrazeScenarios, 3, "graze");
  expectHashes(scenarioTables.sleepScenarioHashes, expected::sleepScenarios, 7, "sleep");
  expectHashes(scenarioTables.seatScenarioHashes, expected::seatTypes, 16, "seat");

  // Later frames hash none of those names again.
  size_t m = world.mark();
  runFrames(20);
  EXPECT_EQ(keptOnly(since(m, {"nameHash"}), tableHashes), Calls{});
  EXPECT_EQ(world.count("scriptWait", m), 20);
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
  const uint32_t keyT = 0x9720FCEEu;
  setSettingsLine(0, "T");
  startPlugin();
  EXPECT_EQ(fs().actionKey, keyT);

  world.holdControl(keyT);
  size_t m = world.mark();
  runFrames(1);
  // The ground request is the frame's first reading of a key on a keyboard.
  EXPECT_EQ(head(since(m, {"usingKeyboard", "controlPressed"}), 2), keyboardKey(keyT));
  EXPECT_EQ(onPrompt(prompts().sitActivityPrompt, m),
            show(prompts().sitActivityPrompt) + completed(prompts().sitActivityPrompt))
      << "holding T on land opens the sit menu";
}

//-----------------------------------------------------------------------------
// Frame order: the one place the order of all blocks is pinned
//-----------------------------------------------------------------------------

TEST_F(FrameLoop, BlocksRunInTheirFixedOrderEachFrame) {
  startPlugin();
  const PromptSet& p = prompts();

  // A frame in which every block acts: what the last frame left for the two releases, the
  // interrupt, the stay in bed and the prop step's clean-up, a movement control held, a horse
  // attribute over its cap.
  world.horse().attributes[16] = 900;
  fs().waterGround.groundPoint = 7001;
  fs().horseCare.horsePoint = 7002;
  fs().props.propPoint = 7003;
  fs().movement.interruptArmed = true;
  fs().sleep.sleepOptionsShown = true;
  world.holdControl("INPUT_MOVE_UP_ONLY");
  size_t m = world.mark();
  runFrames(1);
  Calls frame = since(m);
  ASSERT_FALSE(frame.empty());
  EXPECT_EQ(frame.front(), call("playerCharacter")) << "the snapshot opens the frame";
  EXPECT_EQ(frame.back(), call("scriptWait", 0));
  EXPECT_EQ(keptOnly(frame, blockMarks(p, true)), blockMarks(p, true));

  // The next frame, with nothing left over, runs the same order; the releases and the
  // interrupt do not act again.
  world.releaseControl("INPUT_MOVE_UP_ONLY");
  world.horse().attributes[16] = 900;
  m = world.mark();
  runFrames(1);
  frame = since(m);
  ASSERT_FALSE(frame.empty());
  EXPECT_EQ(frame.front(), call("playerCharacter"));
  EXPECT_EQ(frame.back(), call("scriptWait", 0));
  EXPECT_EQ(keptOnly(frame, blockMarks(p, true)), blockMarks(p, false));
}

//-----------------------------------------------------------------------------
// Snapshot
//-----------------------------------------------------------------------------

TEST_F(FrameLoop, SnapshotReadsItsFieldsInRecordOrderThenTheSeatScanBegins) {
  world.player().pos = {10, 20, 30};
  world.horse().pos = {13, 24, 30};
  startPlugin();
  size_t m = world.mark();
  runFrames(1);
  const Calls expected = snapshotRead({10, 20, 30}, {13, 24, 30}) + seatLookup({10, 20, 30}, 0);
  EXPECT_EQ(head(since(m), expected.size()), expected);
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
  world.setOpValue("characterLeadingHorse", 7);
  world.setOpValue("characterExitingScenario", 9);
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

  const Snapshot& s = fs().snap;
  EXPECT_EQ(s.player, 101);
  EXPECT_EQ(s.playerHeading, 1.5f);
  EXPECT_FALSE(s.playerStill);
  EXPECT_TRUE(s.playerInCombat);
  EXPECT_TRUE(s.playerInWater);
  EXPECT_TRUE(s.playerInScenario);
  EXPECT_EQ(s.playerPos.x, 10.0f);
  EXPECT_EQ(s.playerPos.y, 20.0f);
  EXPECT_EQ(s.playerPos.z, 30.0f);
  EXPECT_EQ(s.horse, 202);
  EXPECT_TRUE(s.playerLeadingHorse);
  EXPECT_TRUE(s.horseDrinking);
  EXPECT_EQ(s.horsePos.x, 13.0f);
  EXPECT_EQ(s.horsePos.y, 24.0f);
  EXPECT_EQ(s.horsePos.z, 30.0f);
  EXPECT_EQ(s.horseHeading, 2.5f);
  EXPECT_TRUE(s.horseInWater);
  EXPECT_EQ(s.horsePromptGroup, 301);
  EXPECT_TRUE(s.satchelPressed);
  EXPECT_TRUE(s.horseInScenario);
  EXPECT_FALSE(s.horseStill);
  EXPECT_FALSE(s.horseResting);
  EXPECT_EQ(s.horseDistance, 5.0f);
  EXPECT_EQ(s.horseStamina, 41);
  EXPECT_EQ(s.playerStamina, 61);
  EXPECT_EQ(s.horseHealth, 70);
  EXPECT_TRUE(s.horseExitingScenario);
  EXPECT_EQ(s.horseDirtiness, 612.0f);
  EXPECT_EQ(s.horseSkinDirtiness, -123.0f);
  EXPECT_TRUE(s.playerMounted);

  // The next frame reads everything again.
  world.setScenario(h, "WORLD_ANIMAL_HORSE_RESTING");
  pl.mounted = false;
  runFrames(1);
  EXPECT_FALSE(s.horseDrinking);
  EXPECT_TRUE(s.horseResting);
  EXPECT_FALSE(s.satchelPressed);
  EXPECT_FALSE(s.playerMounted);
}

//-----------------------------------------------------------------------------
// Seat scan
//-----------------------------------------------------------------------------

// The whole order of the scan: each type looked up in table order, each answer other than
// -1 examined, here every one rejected.
TEST_F(FrameLoop, SeatScanExaminesEveryAnswerButMinusOneInTypeOrder) {
  world.player().pos = {10, 20, 30};
  // One lookup answers -1: it is skipped without reading a position.
  world.overrideFind(expected::seatTypes[3], -1);
  startPlugin();
  size_t m = world.mark();
  runFrames(1);
  const sim::Pos at = {10, 20, 30};
  EXPECT_EQ(seatScanCalls(m), pointZeroRejected(at, 0, 3) + nothingFound(at, 3, 4) + pointZeroRejected(at, 4));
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
  EXPECT_EQ(seatScanCalls(0), nothingFound(origin, 0));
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

class FrameLoopSeatAccept : public FrameLoop, public ::testing::WithParamInterface<SeatAcceptCase> {};

bool sameBits(float a, float b) { return memcmp(&a, &b, sizeof a) == 0; }

TEST_P(FrameLoopSeatAccept, AcceptedOnlyWithHeadingAndPositionAllNonZero) {
  const SeatAcceptCase& c = GetParam();
  allSeatLookupsAnswer(-1);
  int32_t seat = world.addSeat(expected::seatTypes[0], c.pos, c.heading);
  world.overrideFind(expected::seatTypes[0], seat);
  startPlugin();
  EXPECT_EQ(fs().seat.seatPoint, c.accepted ? seat : -1);
  // Accepting ends the scan; a rejected point lets it go on through the other 15 types.
  EXPECT_EQ(seatScanCalls(0),
            seatLookup(origin, 0) + pointExamined(seat) + (c.accepted ? Calls{} : nothingFound(origin, 1)));
  EXPECT_EQ(fs().seat.lastSeatSearch, c.accepted ? seat : -1);
  // The fields hold the point examined, accepted or not.
  EXPECT_TRUE(sameBits(fs().seat.seatX, c.pos.x));
  EXPECT_TRUE(sameBits(fs().seat.seatY, c.pos.y));
  EXPECT_TRUE(sameBits(fs().seat.seatZ, c.pos.z));
  EXPECT_TRUE(sameBits(fs().seat.seatHeading, c.heading));
}

INSTANTIATE_TEST_SUITE_P(FrameLoop, FrameLoopSeatAccept, ::testing::ValuesIn(seatAcceptCases),
                         [](const ::testing::TestParamInfo<SeatAcceptCase>& info) { return info.param.what; });

TEST_F(FrameLoop, EarlierSeatTypeWinsWhateverTheDistance) {
  const sim::Pos at = {100, 100, 10};
  world.player().pos = at;
  int32_t nearSeat = world.addSeat(expected::seatTypes[6], {100.2f, 100, 10}, 45);
  int32_t farSeat = world.addSeat(expected::seatTypes[2], {101.9f, 100, 10}, 45);
  startPlugin();
  EXPECT_EQ(fs().seat.seatPoint, farSeat);
  EXPECT_NE(fs().seat.seatPoint, nearSeat);
  EXPECT_EQ(seatScanCalls(0), pointZeroRejected(at, 0, 2) + seatLookup(at, 2) + pointExamined(farSeat));
  EXPECT_EQ(fs().seat.lastSeatSearch, farSeat);
  EXPECT_EQ(fs().seat.seatX, 101.9f);
  EXPECT_EQ(fs().seat.seatHeading, 45.0f);
}

TEST_F(FrameLoop, SeatWithHeadingZeroIsSkippedAndALaterTypeWins) {
  const sim::Pos at = {100, 100, 10};
  world.player().pos = at;
  int32_t flat = world.addSeat(expected::seatTypes[0], {100.5f, 100, 10}, 0.0f);
  int32_t later = world.addSeat(expected::seatTypes[9], {100, 100.5f, 10}, 30);
  startPlugin();
  EXPECT_EQ(fs().seat.seatPoint, later);
  EXPECT_EQ(seatScanCalls(0), seatLookup(at, 0) + pointExamined(flat) + pointZeroRejected(at, 1, 9) +
                                  seatLookup(at, 9) + pointExamined(later));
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
struct LastAnswerCase {
  const char* what;
  int32_t answer;
};
const LastAnswerCase lastAnswerCases[] = {{"MinusOne", -1}, {"Zero", 0}, {"APoint", 4321}};
void PrintTo(const LastAnswerCase& c, std::ostream* os) { *os << c.what; }

class FrameLoopLastSeatSearch : public FrameLoop, public ::testing::WithParamInterface<LastAnswerCase> {};

TEST_P(FrameLoopLastSeatSearch, IsTheSixteenthLookupsResult) {
  int32_t flat = world.addSeat(expected::seatTypes[0], {0, 0, 0}, 0);
  world.overrideFind(expected::seatTypes[0], flat);
  world.overrideFind(expected::seatTypes[15], GetParam().answer);
  startPlugin();
  EXPECT_EQ(fs().seat.lastSeatSearch, GetParam().answer);
  EXPECT_EQ(fs().seat.seatPoint, -1);
}

INSTANTIATE_TEST_SUITE_P(FrameLoop, FrameLoopLastSeatSearch, ::testing::ValuesIn(lastAnswerCases),
                         [](const ::testing::TestParamInfo<LastAnswerCase>& info) { return info.param.what; });

//-----------------------------------------------------------------------------
// Input and zone helpers (called directly: no script runs, so the world takes the calls)
//-----------------------------------------------------------------------------

// Called once per case in one world, so each call must hash the names again.
TEST_F(FrameLoop, AnyMovementPressedHashesAfreshAndStopsAtTheFirstHeldControl) {
  const char* const controls[4] = {"INPUT_MOVE_UP_ONLY", "INPUT_MOVE_DOWN_ONLY", "INPUT_MOVE_LEFT_ONLY",
                                   "INPUT_MOVE_RIGHT_ONLY"};
  for (int held = -1; held < 4; ++held) {
    SCOPED_TRACE(held < 0 ? "none held" : controls[held]);
    world.held.clear();
    if (held >= 0) world.holdControl(controls[held]);
    // A later control held too changes nothing once an earlier one answered.
    if (held >= 0 && held < 3) world.holdControl(controls[3]);
    size_t m = world.mark();
    EXPECT_EQ(anyMovementPressed(), held >= 0);
    EXPECT_EQ(since(m), movementAsked(held >= 0 ? held + 1 : 4));
  }
}

TEST_F(FrameLoop, ActionKeyHeldOnKeyboardAsksTheKeyOnlyOnAKeyboard) {
  const uint32_t key = 0x1234ABCDu;  // unnamed, as the action key's control is
  struct Case {
    const char* what;
    bool keyboard, held, result;
    Calls calls;
  };
  const Case cases[] = {
      {"gamepad, key held", false, true, false, {call("usingKeyboard", 0)}},
      {"keyboard, key up", true, false, false, keyboardKey(key)},
      {"keyboard, key held", true, true, true, keyboardKey(key)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world.useKeyboard(c.keyboard);
    world.held.clear();
    if (c.held) world.holdControl(key);
    size_t m = world.mark();
    EXPECT_EQ(actionKeyHeldOnKeyboard(key), c.result);
    EXPECT_EQ(since(m), c.calls);
  }
}

// The remembered key state: read on a keyboard, kept as it was on a gamepad.
TEST_F(FrameLoop, RefreshKeyHeldReadsTheKeyOnAKeyboardAndKeepsItOnAGamepad) {
  const uint32_t key = 0x1234ABCDu;  // unnamed, as the action key's control is
  struct Case {
    const char* what;
    bool keyboard, keyDown, before, after;
    Calls calls;
  };
  const Case cases[] = {
      {"keyboard, key down", true, true, false, true, keyboardKey(key)},
      {"keyboard, key up", true, false, true, false, keyboardKey(key)},
      {"gamepad keeps held", false, false, true, true, {call("usingKeyboard", 0)}},
      {"gamepad keeps released", false, true, false, false, {call("usingKeyboard", 0)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world.useKeyboard(c.keyboard);
    world.held.clear();
    if (c.keyDown) world.holdControl(key);
    bool held = c.before;
    size_t m = world.mark();
    refreshKeyHeld(held, key);
    EXPECT_EQ(held, c.after);
    EXPECT_EQ(since(m), c.calls);
  }
}

TEST_F(FrameLoop, PlayerInTownReadsThePlayerAfresh) {
  world.player().pos = {5, 6, 7};
  size_t m = world.mark();
  EXPECT_FALSE(playerInTown());
  EXPECT_EQ(since(m), zoneAsked({5, 6, 7}));

  // The handle playerCharacter answers is the one whose position is read.
  world.playerHandle = 107;
  world.player().pos = {5, 6, 7};
  m = world.mark();
  playerInTown();
  EXPECT_EQ(since(m, {"entityPosition"}), Calls{call("entityPosition", 107, 1, 1)});

  world.addZone({0, 0, 0}, {10, 10, 10}, -4);  // any non-zero zone counts
  EXPECT_TRUE(playerInTown());
  world.player().pos = {50, 6, 7};
  EXPECT_FALSE(playerInTown());
}

}  // namespace

// Tests of the simulated world itself: the slot checks, the script fiber, time, scenario
// point search and the speech record. The plugin's wrappers are used where they are the
// natural caller; raw invoker calls where a test needs a slot no wrapper would push.
#include <stdint.h>
#include <string.h>

#include "host/game_ops.h"
#include "host/host_api.h"
#include "host/speech.h"
#include "sim/commands.h"
#include "sim/sim_gtest.h"

using sim::ExpectProtocolErrors;
using sim::WorldTest;

namespace {

// These hashes let rawCall reach an operation without its plugin wrapper, so a test can choose the
// number and the content of the slots itself.
const uint64_t hashPromptEnd = 0xF7AA2696A22AD8B9ull;
const uint64_t hashPromptSetEnabled = 0x8A0FB4D03A630D21ull;
const uint64_t hashDistanceBetween = 0x0BE7F4E3CDBAFB28ull;
const uint64_t hashCreateScenarioPoint = 0x94B745CE41DB58A1ull;
const uint64_t hashUseScenarioPoint = 0xCCDAE6324B6A821Cull;
const uint64_t hashPromptSetText = 0x5DD02A8318420DD7ull;
const uint64_t hashPlaySpeech = 0x8E04FEDD28D42462ull;

// Puts the float's bits in the low half of a slot and zero in the high half. memcpy copies the
// representation without converting the number or breaking aliasing rules: 1.0f becomes 0x3F800000
// and -1.0f becomes 0xBF800000, not the integers 1 and -1.
uint64_t floatSlot(float f) {
  uint32_t bits;
  memcpy(&bits, &f, sizeof bits);
  return bits;
}

// Makes one complete init, push, call sequence with the slots pushed in list order, so list
// position 1 is "argument 1" in the error texts. Slots go in unchanged as 64-bit values, and the
// result of the call is dropped.
void rawCall(uint64_t hash, std::initializer_list<uint64_t> slots) {
  nativeInit(hash);
  for (uint64_t s : slots) nativePush64(s);
  nativeCall();
}

//-----------------------------------------------------------------------------
// Slot rules
//-----------------------------------------------------------------------------

struct BadSlotCase {
  const char* what;
  // A plain function pointer is enough because the lambdas in the table capture nothing; whatever
  // a case needs must be built inside its own body.
  void (*call)();
  const char* expected;  // part of the protocol error
};

// Every case has to produce exactly one protocol error and leave no call open, because the cases
// run one after another in the same world.
const BadSlotCase badSlotCases[] = {
    {"int slot with a high half",
     [] {
       // The low half is a valid 1, so a check of the low 32 bits alone would accept this slot.
       // The bit set above them is what must be caught.
       rawCall(hashPromptSetEnabled, {1, 0x100000001ull});
     },
     "promptSetEnabled: argument 2 has a non-zero high half"},
    {"float slot with a high half",
     [] {
       // Bit 32 is set above the unchanged bits of 1.0f. The other six slots are well formed, so
       // the count is right and the error can concern argument 1 alone.
       rawCall(hashDistanceBetween, {floatSlot(1) | (1ull << 32), 0, 0, 0, 0, 0, 1});
     },
     "distanceBetween: argument 1 has a non-zero high half"},
    {"too many slots",
     [] {
       rawCall(hashPromptEnd, {1, 0});
     },
     "promptEnd: 2 argument slots, the game expects 1"},
    {"too few slots", [] { rawCall(hashPromptSetEnabled, {1}); }, "promptSetEnabled: 1 argument slots"},
    {"createScenarioPoint -1 only in the low half",
     [] {
       // Argument 7 is an exception to the rule for int slots: it must be -1 across all 64 bits. A
       // zero-extended 32-bit -1 has a zero high half and would pass the general check, so this
       // slot needs its own.
       rawCall(hashCreateScenarioPoint, {1, 0, 0, 0, 0, 0, 0xFFFFFFFFull, 1});
     },
     "createScenarioPoint: argument 7 is 0x00000000FFFFFFFF where the game expects 0xFFFFFFFFFFFFFFFF"},
    {"useScenarioPoint with -1.0 in place of its float",
     [] {
       // The expected float is odd but exact. The bits of -1.0f, 0xBF800000, read as an int32 give
       // -1082130432, and that number converted to float has the bits 0xCE810000. Pushing a plain
       // -1.0f is therefore refused. The fourth slot shows the usual form of an int -1, with a
       // zero high half.
       rawCall(hashUseScenarioPoint, {100, 1000, 0, 0xFFFFFFFFull, 1, 0, 0, 1, floatSlot(-1.0f), 1});
     },
     "useScenarioPoint: argument 9 is 0x00000000BF800000 where the game expects 0x00000000CE810000"},
    {"unknown hash", [] { rawCall(0x1234567812345678ull, {}); }, "unknown operation hash 0x1234567812345678"},
    {"push without init", [] { nativePush64(1); }, "nativePush64 without nativeInit"},
    {"call without init", [] { nativeCall(); }, "nativeCall without nativeInit"},
    {"init over an unfinished call",
     [] {
       // The first call is left open after one push, then rawCall opens a second one and completes
       // it. That gives one error from the second init and carries no half-made call into the next
       // case.
       nativeInit(hashPromptEnd);
       nativePush64(1);
       rawCall(hashPromptEnd, {1});
     },
     "nativeInit while a call of promptEnd was never made"},
    {"text pointer cut to 32 bits",
     [] {
       // The mask keeps the low half of the address, as passing the pointer through a 32-bit type
       // would. The high half is zero here, so the text check has to look at the address itself to
       // notice.
       uint64_t text = literalText("Wash");
       rawCall(hashPromptSetText, {1, text & 0xFFFFFFFFull});
     },
     "promptSetText: text pointer"},
};

// Runs each case against an emptied error list. The case's own call sits in the inner scope of
// ExpectProtocolErrors, and the checks follow once that scope has closed.
TEST_F(WorldTest, BadSlotsAreProtocolErrors) {
  for (const BadSlotCase& c : badSlotCases) {
    SCOPED_TRACE(c.what);
    // Without this, errors of earlier cases would pile up and the count of exactly one would fail
    // from the second case on.
    world.protocolErrors.clear();
    {
      ExpectProtocolErrors expected;
      c.call();
    }
    // An ASSERT, since the next line reads element 0 and must not run on an empty list.
    ASSERT_EQ(world.protocolErrors.size(), 1u);
    EXPECT_NE(world.protocolErrors[0].find(c.expected), std::string::npos) << world.protocolErrors[0];
  }
  world.protocolErrors.clear();
}

// A refused call is still recorded. Its trace text prints the bad slot as 16 hex digits, so the
// stray high half stays visible, while the good slot prints as a plain 1.
TEST_F(WorldTest, AFaultyCallIsMarkedInTheTrace) {
  {
    ExpectProtocolErrors expected;
    rawCall(hashPromptSetEnabled, {1, 0x100000001ull});
  }
  ASSERT_EQ(world.trace.size(), 1u);
  EXPECT_TRUE(world.trace[0].faulty);
  EXPECT_EQ(world.trace[0].text(), "promptSetEnabled(1, 0x0000000100000001)");
  world.protocolErrors.clear();
}

// Every wrapper of the plugin, with the values its call sites pass: no slot is refused.
TEST_F(WorldTest, EveryPluginWrapperPassesTheSlotChecks) {
  Handle p = promptBegin();
  promptSetControl(p, nameHash("INPUT_CONTEXT_Y"));
  promptSetText(p, literalText("Wash"));
  promptSetStandardMode(p, 1);
  promptEnd(p);
  promptSetEnabled(p, false);
  promptSetVisible(p, false);
  promptSetPriority(p, missionCriticalPromptPriority);
  promptCompleted(p, 0);
  promptSetGroup(p, entityPromptGroup(200), 0);
  usingKeyboard(0);
  controlPressed(0, 0x7DA48D2A);
  controlJustPressed(0, nameHash("INPUT_OPEN_SATCHEL_MENU"));
  disableControl(0, nameHash("INPUT_MOVE_UP_ONLY"), 1);
  Handle player = playerCharacter();
  Handle horse = playerHorse(0);
  Vec3 pos = entityPosition(player, 0);
  entityPosition(player, 1);
  entityHeading(player);
  distanceBetween(pos.x, pos.y, pos.z, 1, 2, 3);
  entityInWater(player);
  characterIsStill(horse);
  characterInCombat(player, 0);
  characterInAnyScenario(player);
  characterInScenario(horse, nameHash("WORLD_ANIMAL_HORSE_RESTING"));
  characterOnMount(player);
  characterIsMale(horse);
  uint32_t weapon = 0;
  currentWeapon(player, &weapon, 1, 0, 1);
  hideWeapons(player, 0, 1);
  clearTasks(player, 1, 1);
  heldProp(player, "p_broom02x_PH_R_HAND", 0);
  setLocomotionStyle(player, "cowboy");
  clearLocomotionStyle(player);
  zoneAt(pos.x, pos.y, pos.z);
  characterLeadingHorse(player);
  characterExitingScenario(horse, 1);
  missionFlag();
  characterIsDrunk(player);
  characterMovesInStealth(player);
  dropWeaponInHand(player, 0, 0, 0, 0);
  Handle seat = findScenarioPoint(pos.x, pos.y, pos.z, nameHash("PROP_HUMAN_SEAT_BENCH"));
  scenarioPointPosition(seat);
  scenarioPointHeading(seat, 1);
  scenarioPointExists(seat);
  // The point is created, used, flagged and then deleted once, in that order. A second delete of
  // the same handle would be a protocol error and fail the check at the end.
  Handle point = createScenarioPoint(nameHash("WORLD_HUMAN_SIT_GROUND"), pos.x, pos.y, pos.z, 90);
  useScenarioPoint(player, point, -1);
  // This second use is the one lastCall finds below, which is why the expected text has the
  // horse's handle 200 and the duration 20000 rather than the player's 100 and -1.
  useScenarioPoint(horse, point, 20000);
  setScenarioPointFlag(point, endScenarioIfPlayerWithinRadiusFlag, false);
  deleteScenarioPoint(point);
  coreValue(horse, staminaCore);
  setCoreValue(player, deadEyeCore, 100);
  coreOverpowered(horse, staminaCore);
  overpowerCore(player, staminaCore, 500.0f, true);
  attributePoints(horse, dirtinessAttribute);
  setAttributePoints(horse, dirtinessAttribute, 750);
  gameTimer();
  randomInt(0, 7);
  clockHours();
  addToClock(0, 0, 30);
  startScreenEffect("PhotoMode_FilterGame10");
  stopScreenEffect("PhotoMode_FilterGame10");
  speakLine("yawn_short");
  clearDamageDecals(player, 10, "ALL");
  clearDirt(player);
  cloneCharacterOnto(player, player);
  clearDecorations(player);
  restoreStamina(player, 100.0f);
  setWeaponDegradation(objectFromEntity(currentWeaponEntity(player, 0)), 0);

  EXPECT_TRUE(world.protocolErrors.empty());
  // A set counts an operation once however often it was called. Comparing its size with opCount
  // makes the test fail when an operation is added to the simulated world without a wrapper call
  // being added above.
  std::set<std::string> called;
  for (const sim::Call& c : world.trace) called.insert(c.name);
  EXPECT_EQ(called.size(), (size_t)sim::opCount);
  // The ninth argument, -1082130432, is the float 0xCE810000 that the slot check demands, printed
  // as a number. The point's handle is 1000, the first number the world gives out.
  EXPECT_EQ(world.lastCall("useScenarioPoint")->text(),
            "useScenarioPoint(200, 1000, 0, 20000, 1, 0, 0, 1, -1082130432, 1)");
  EXPECT_EQ(world.lastCall("createScenarioPoint")->text(),
            "createScenarioPoint(WORLD_HUMAN_SIT_GROUND, 0, 0, 0, 90, 0, -1, 1)");
}

//-----------------------------------------------------------------------------
// The script fiber
//-----------------------------------------------------------------------------

int scriptProgress = 0;

// The counter is odd while the script is suspended in the short wait and even while it is in the
// long one. The loop never returns, so the script ends only from outside.
void countingScript() {
  for (;;) {
    ++scriptProgress;
    scriptWait(0);
    ++scriptProgress;
    scriptWait(3000);
  }
}

TEST_F(WorldTest, ScriptSuspendsInScriptWaitAndResumesAtTheNextStep) {
  scriptProgress = 0;
  world.startScript(countingScript);
  EXPECT_EQ(scriptProgress, 0) << "a started script runs only when stepped";

  ASSERT_TRUE(world.step());
  EXPECT_EQ(scriptProgress, 1);
  EXPECT_EQ(world.scriptState(), sim::ScriptState::suspended);
  // The wait asked for is recorded when the script suspends, so it describes the wait the script
  // is in now, not the one it has just left.
  EXPECT_EQ(world.lastWaitMs, 0u);

  ASSERT_TRUE(world.step());
  EXPECT_EQ(scriptProgress, 2);
  EXPECT_EQ(world.lastWaitMs, 3000u);

  // frame() goes on through the long wait to the next scriptWait(0).
  ASSERT_TRUE(world.frame());
  // Resumed from the long wait, the script loops to its top, raises the counter from 2 to 3 and
  // suspends again in scriptWait(0), where frame() stops.
  EXPECT_EQ(scriptProgress, 3);
  EXPECT_EQ(world.texts(0, {"scriptWait"}),
            (std::vector<std::string>{"scriptWait(0)", "scriptWait(3000)", "scriptWait(0)"}));
}

// The first step suspends in the wait and returns true. The second resumes after it, the function
// returns, and step() reports false with the state finished.
void finishingScript() { scriptWait(0); }

TEST_F(WorldTest, AScriptThatReturnsOrIsUnregisteredIsNotResumed) {
  world.startScript(finishingScript);
  EXPECT_TRUE(world.step());
  EXPECT_FALSE(world.step());
  EXPECT_EQ(world.scriptState(), sim::ScriptState::finished);

  // The address of this local serves as the module handle. Registering and unregistering must pass
  // the same address for the script to be found again.
  int module = 0;
  scriptRegister(reinterpret_cast<HostModule>(&module), countingScript);
  ASSERT_TRUE(world.startRegisteredScript());
  EXPECT_TRUE(world.frame());
  scriptUnregister(reinterpret_cast<HostModule>(&module));
  // Unregistering while the script is suspended leaves it stopped, a state kept apart from
  // finished, which means that the function itself returned.
  EXPECT_FALSE(world.frame());
  EXPECT_EQ(world.scriptState(), sim::ScriptState::stopped);
}

// Calls an operation from within the script on each pass. After frame() the script is suspended in
// its wait but still counts as running, and that is the state the test needs.
void opCallingScript() {
  for (;;) {
    gameTimer();
    scriptWait(0);
  }
}

TEST_F(WorldTest, OperationsFromOutsideTheRunningScriptAreProtocolErrors) {
  world.startScript(opCallingScript);
  ASSERT_TRUE(world.frame());
  EXPECT_TRUE(world.protocolErrors.empty());
  {
    // The test body runs outside the script's fiber, so the same gameTimer() that passed inside
    // the script is now refused, and so is scriptWait.
    ExpectProtocolErrors expected;
    gameTimer();  // as a keyboard handler or an entry point would
    scriptWait(0);
  }
  ASSERT_EQ(world.protocolErrors.size(), 2u);
  EXPECT_EQ(world.protocolErrors[0], "gameTimer called outside the script while the script runs");
  EXPECT_EQ(world.protocolErrors[1], "scriptWait called outside the script while the script runs");
  world.protocolErrors.clear();
}

// Without a script, a test may call the plugin's frame code directly: the wait ends the frame.
TEST_F(WorldTest, WithoutAScriptScriptWaitEndsTheFrameAtOnce) {
  // With no script started, scriptWait(0) itself advances the world by one frame of 33 ms, so a
  // direct caller sees time move between two reads.
  int32_t before = gameTimer();
  scriptWait(0);
  EXPECT_EQ(gameTimer() - before, 33);
  EXPECT_EQ(world.frameNumber, 1);
}

//-----------------------------------------------------------------------------
// Time and clock
//-----------------------------------------------------------------------------

TEST_F(WorldTest, TimerAdvancesByFramesAndWaitsAndWrapsAsInt32) {
  world.startScript(countingScript);
  world.timer = 0x7FFFFFF0u;  // 16 ms before the int32 wrap
  ASSERT_TRUE(world.step());  // scriptWait(0): one frame
  // 0x7FFFFFF0 plus one frame of 33 (0x21) is 0x80000011, which is negative as an int32. The time
  // of a wait has already passed when step() returns, before the script resumes.
  EXPECT_EQ(world.gameTimer(), (int32_t)0x80000011u);
  ASSERT_TRUE(world.step());  // scriptWait(3000): whole frames, at least 3000 ms
  // 90 frames of 33 ms give 2970, which is short of 3000, so the wait takes 91 frames and 3003 ms.
  // Both operands are past the wrap, so the int32 subtraction does not overflow.
  EXPECT_EQ(world.gameTimer() - (int32_t)0x80000011u, 3003);
  EXPECT_EQ(world.frameNumber, 1 + 91);

  // Resuming from the long wait leads to scriptWait(0), so this step adds one frame at the new
  // length: 16 ms, not 33.
  world.frameMs = 16;
  ASSERT_TRUE(world.step());
  EXPECT_EQ(world.lastWaitMs, 0u);
  EXPECT_EQ(world.gameTimer() - (int32_t)0x80000011u, 3003 + 16);
}

TEST_F(WorldTest, ClockRunsWithGameTimeUnlessFrozenAndAddToClockWrapsAtMidnight) {
  world.setClock(10, 45);
  world.frameMs = 1000;
  scriptWait(0);  // one second of game timer is 30 game seconds
  EXPECT_EQ(world.clockSeconds, 10 * 3600 + 45 * 60 + 30);

  world.clockFrozen = true;
  scriptWait(0);
  EXPECT_EQ(world.clockSeconds, 10 * 3600 + 45 * 60 + 30);

  // The clock is still frozen here, yet addToClock moves it: freezing stops the flow of time, not
  // explicit changes. 23:59:50 plus 30 seconds passes midnight to second 20; one minute back then
  // gives 23:59:20.
  world.setClock(23, 59, 50);
  addToClock(0, 0, 30);
  EXPECT_EQ(clockHours(), 0);
  EXPECT_EQ(world.clockSeconds, 20);
  addToClock(0, -1, 0);
  EXPECT_EQ(clockHours(), 23);
}

//-----------------------------------------------------------------------------
// Per-frame inputs and scenarios
//-----------------------------------------------------------------------------

TEST_F(WorldTest, PerFrameInputsLastOneFrameAndUsedPointsStartTheNextFrame) {
  world.completePrompt(7);
  world.pressControl("INPUT_OPEN_SATCHEL_MENU");
  world.holdControl("INPUT_MOVE_UP_ONLY");
  Hash satchel = nameHash("INPUT_OPEN_SATCHEL_MENU");
  Hash up = nameHash("INPUT_MOVE_UP_ONLY");
  EXPECT_TRUE(promptCompleted(7, 0));
  EXPECT_TRUE(promptCompleted(7, 0)) << "a completion holds for the whole frame";
  EXPECT_TRUE(controlJustPressed(0, satchel));
  EXPECT_TRUE(controlPressed(0, up));
  disableControl(0, up, 1);
  EXPECT_FALSE(controlPressed(0, up));

  Handle player = playerCharacter();
  Handle point = createScenarioPoint(nameHash("WORLD_HUMAN_SIT_GROUND"), 0, 0, 0, 0);
  // Use is a request that takes effect with the next frame, so the character is not yet in the
  // scenario on the following line. Clearing tasks, further down, acts at once.
  useScenarioPoint(player, point, -1);
  EXPECT_FALSE(characterInAnyScenario(player));

  scriptWait(0);
  EXPECT_FALSE(promptCompleted(7, 0));
  EXPECT_FALSE(controlJustPressed(0, satchel));
  EXPECT_TRUE(controlPressed(0, up)) << "held controls stay; the disabling was for one frame";
  EXPECT_TRUE(characterInScenario(player, nameHash("WORLD_HUMAN_SIT_GROUND")));
  EXPECT_TRUE(characterInAnyScenario(player));

  clearTasks(player, 1, 1);
  EXPECT_FALSE(characterInAnyScenario(player));
}

//-----------------------------------------------------------------------------
// The point ledger
//-----------------------------------------------------------------------------

// Each point is deleted once: a second delete, a delete after the game removed it, and 0 or
// -1 are errors; a number never given is recorded only. Every delete is in the ledger.
TEST_F(WorldTest, PointLedgerReportsDeletesOfDeadOrEmptyHandles) {
  // Points of the plugin and of the world draw their handles from one sequence, here 1000 and then
  // 1001; the maker stored with each point tells them apart.
  Handle mine = createScenarioPoint(nameHash("WORLD_HUMAN_SIT_GROUND"), 1, 2, 3, 90);
  int32_t seat = world.addSeat("PROP_HUMAN_SEAT_BENCH", sim::Pos{0, 0, 0}, 90);
  ASSERT_EQ(world.livePoints(sim::PointMaker::plugin), 1);
  ASSERT_EQ(world.livePoints(sim::PointMaker::world), 1);
  deleteScenarioPoint(mine);
  EXPECT_TRUE(world.protocolErrors.empty());
  EXPECT_EQ(world.livePoints(sim::PointMaker::plugin), 0);
  // This is the game taking its own seat away. It makes the handle dead but adds no entry to the
  // ledger of deletes.
  world.removePoint(seat);

  {
    ExpectProtocolErrors expected;
    // Five deletes give four errors, as 777 was never handed out and is recorded without one. With
    // the valid delete of mine above, the ledger holds six entries, the first being the only live
    // one.
    for (Handle h : {mine, seat, (Handle)0, (Handle)-1, (Handle)777}) deleteScenarioPoint(h);
  }
  EXPECT_EQ(world.protocolErrors,
            (std::vector<std::string>{
                "deleteScenarioPoint(1000): the plugin's point 1000 was already deleted at frame 0",
                "deleteScenarioPoint(1001): the world's point 1001 was already removed by the game at frame 0",
                "deleteScenarioPoint(0): 0 is no point's handle",
                "deleteScenarioPoint(-1): -1 is no point's handle",
            }));
  ASSERT_EQ(world.pointDeletes.size(), 6u);
  EXPECT_TRUE(world.pointDeletes[0].live);
  EXPECT_EQ(world.pointDeletes[0].maker, sim::PointMaker::plugin);
  for (size_t i = 1; i < 6; ++i) EXPECT_FALSE(world.pointDeletes[i].live) << i;
  EXPECT_EQ(world.point(mine)->deleteCount, 2);
}

// A game with pooled handles gives the most recently freed number to the next point, and the
// number then denotes the new point; without the mode every point gets a number of its own.
TEST_F(WorldTest, PooledHandlesAreHandedOutAgain) {
  Hash sit = nameHash("WORLD_HUMAN_SIT_GROUND");
  Handle a = createScenarioPoint(sit, 0, 0, 0, 0);
  deleteScenarioPoint(a);
  EXPECT_NE(createScenarioPoint(sit, 0, 0, 0, 0), a);

  world.reuseFreedHandles = true;
  Handle b = createScenarioPoint(sit, 0, 0, 0, 0), c = createScenarioPoint(sit, 0, 0, 0, 0);
  // The order of these deletes decides the reuse: c is freed last, so the new seat gets c and the
  // next created point gets b. The number c thereby passes from a plugin point to a world point.
  deleteScenarioPoint(b);
  deleteScenarioPoint(c);
  int32_t seat = world.addSeat("PROP_HUMAN_SEAT_BENCH", sim::Pos{5, 0, 0}, 90);
  EXPECT_EQ(seat, c);
  Handle again = createScenarioPoint(nameHash("WORLD_HUMAN_BROOM_WORKING"), 0, 0, 0, 0);
  EXPECT_EQ(again, b);
  EXPECT_TRUE(scenarioPointExists(b));
  EXPECT_EQ(world.point(b)->type, nameHash("WORLD_HUMAN_BROOM_WORKING"));
  EXPECT_EQ(world.point(seat)->maker, sim::PointMaker::world);
  // A stale delete of b would now end the broom's point: the world sees a live delete.
  deleteScenarioPoint(b);
  EXPECT_FALSE(scenarioPointExists(b));
  EXPECT_TRUE(world.protocolErrors.empty());
}

//-----------------------------------------------------------------------------
// Scenario point search
//-----------------------------------------------------------------------------

TEST_F(WorldTest, FindScenarioPointFindsTheFirstPointOfTheTypeWithinTwo) {
  const char* bench = "PROP_HUMAN_SEAT_BENCH";
  // Placed just beyond reach and created first, so a search that ignored distance would return it.
  // The next seat lies exactly at 2.0, and the third is nearer but was created later, which
  // separates creation order from nearest first.
  int32_t outOfReach = world.addSeat(bench, sim::Pos{2.01f, 0, 0}, 90);
  int32_t edge = world.addSeat(bench, sim::Pos{0, 2.0f, 0}, 180);
  int32_t later = world.addSeat(bench, sim::Pos{0.5f, 0, 0}, 45);
  world.addSeat("PROP_HUMAN_SEAT_CHAIR_PORCH", sim::Pos{0, 0, 0}, 10);
  Hash benchHash = nameHash(bench);

  EXPECT_EQ(findScenarioPoint(0, 0, 0, benchHash), edge) << "2.0 away is within reach; creation order decides";
  world.removePoint(edge);
  EXPECT_EQ(findScenarioPoint(0, 0, 0, benchHash), later);
  // From x = 4 the seat at 2.01 is 1.99 away and within reach, while the one at 0.5 is 3.5 away.
  EXPECT_EQ(findScenarioPoint(4.0f, 0, 0, benchHash), outOfReach);
  EXPECT_EQ(findScenarioPoint(10, 10, 0, benchHash), 0);
  EXPECT_EQ(findScenarioPoint(0, 0, 0, nameHash("PROP_HUMAN_SEAT_BENCH_BACK")), 0);

  // The override wins over the real search: the bench at 0.5 is still in reach, yet -1 comes back.
  // Callers can so be tested against a result that is not 0 and is no existing point either.
  world.overrideFind(bench, -1);
  EXPECT_EQ(findScenarioPoint(0, 0, 0, benchHash), -1);

  Vec3 pos = scenarioPointPosition(later);
  EXPECT_EQ(pos.x, 0.5f);
  EXPECT_EQ(scenarioPointHeading(later, 1), 45.0f);
  EXPECT_FALSE(scenarioPointExists(edge));
  EXPECT_FALSE(scenarioPointExists(-1));
}

//-----------------------------------------------------------------------------
// Speech
//-----------------------------------------------------------------------------

TEST_F(WorldTest, SpeechRecordIsReadAtCallTime) {
  // A handle other than the usual 100 shows that the speech call takes the player's current handle
  // and not a fixed one.
  world.playerHandle = 101;
  {
    // The buffer is changed after the call and then goes out of scope, so the checks below pass
    // only if the world copied the text during the call. Both texts are 11 characters long, so the
    // overwrite fits the 12-byte array.
    char line[] = "HORSE_CLICK";
    speakLine(line);
    strcpy(line, "overwritten");
  }
  ASSERT_EQ(world.speech.size(), 1u);
  EXPECT_EQ(world.speech[0].line, "HORSE_CLICK");
  EXPECT_EQ(world.speech[0].character, 101);
  EXPECT_EQ(world.speech[0].params, sim::hashName("SPEECH_PARAMS_STANDARD"));
  EXPECT_TRUE(world.speech[0].layoutOk);
  EXPECT_EQ(world.lastCall("playSpeech")->text(), "playSpeech(101, {\"HORSE_CLICK\"})");
}

TEST_F(WorldTest, SpeechRecordWithAnotherLayoutIsFlagged) {
  SpeechRequest request;
  // Starting from a properly built record and spoiling one slot ties the error to slot 6. The
  // record must outlive the raw call, which passes its address.
  buildSpeechRequest(request, "SPURS_HORSE");
  request.slots[6] = 0x100000001ull;  // a stale upper half
  {
    ExpectProtocolErrors expected;
    rawCall(hashPlaySpeech, {100, (uint64_t)(uintptr_t)&request});
  }
  ASSERT_EQ(world.speech.size(), 1u);
  EXPECT_FALSE(world.speech[0].layoutOk);
  ASSERT_EQ(world.protocolErrors.size(), 1u);
  EXPECT_NE(world.protocolErrors[0].find("slot 6"), std::string::npos) << world.protocolErrors[0];
  world.protocolErrors.clear();
}

//-----------------------------------------------------------------------------
// Scene commands
//-----------------------------------------------------------------------------

TEST_F(WorldTest, SceneCommandsSetTheWorld) {
  // Each string is one command. The last one also shows that text after "#" is ignored.
  const char* lines[] = {
      "player water 1",  "player still 0",
      "clock 10:45",     "random 2 5",
      "horse core 1 99", "player prop p_broom02x_PH_R_HAND 42",
      "keyboard 0",      "seat PROP_HUMAN_SEAT_BENCH 1 2 3 90  # a bench",
  };
  for (const char* line : lines) {
    std::string error;
    EXPECT_TRUE(sim::applyCommand(world, line, &error)) << line << ": " << error;
  }
  EXPECT_TRUE(world.player().inWater);
  EXPECT_FALSE(world.player().still);
  EXPECT_EQ(world.clockSeconds, 10 * 3600 + 45 * 60);
  // The random command queues its numbers, which are handed out in order and then run out: 2, 5,
  // then the lower bound.
  EXPECT_EQ(randomInt(0, 7), 2);
  EXPECT_EQ(randomInt(0, 7), 5);
  EXPECT_EQ(randomInt(0, 7), 0) << "an empty queue answers min";
  EXPECT_EQ(coreValue(200, staminaCore), 99);
  EXPECT_EQ(heldProp(100, "p_broom02x_PH_R_HAND", 0), 42);
  EXPECT_FALSE(usingKeyboard(0));
  EXPECT_EQ(findScenarioPoint(1, 2, 3, nameHash("PROP_HUMAN_SEAT_BENCH")), 1000);

  std::string error;
  EXPECT_FALSE(sim::applyCommand(world, "player flies 1", &error));
  EXPECT_EQ(error, "unknown field flies");
}

// A core or an attribute by the game's name lands where its number does, and the plugin's
// reads find it there.
TEST_F(WorldTest, CoresAndAttributesByNameOrNumber) {
  // The rows run in order on one world without a reset, so a later row overwrites an earlier one.
  // The reads after the loop depend on the last value written to each index.
  const struct {
    const char* command;
    bool horse;
    char field;  // c core, a attribute, o overpowered
    int32_t index;
    int32_t value;
  } cases[] = {
      {"horse core health 11", true, 'c', 0, 11},         {"horse core 0 12", true, 'c', 0, 12},
      {"horse core stamina 13", true, 'c', 1, 13},        {"player core dead-eye 14", false, 'c', 2, 14},
      {"horse attr body-weight 15", true, 'a', 13, 15},   {"horse attr dirtiness 900", true, 'a', 16, 900},
      {"horse attr 16 901", true, 'a', 16, 901},          {"horse attr skin-dirtiness 902", true, 'a', 22, 902},
      {"player overpowered stamina 1", false, 'o', 1, 1},
      {"horse core health 150", true, 'c', 0, 100},  // held on the game's scale, as the game holds it
      {"horse core stamina -5", true, 'c', 1, 0},
  };
  for (const auto& c : cases) {
    std::string error;
    ASSERT_TRUE(sim::applyCommand(world, c.command, &error)) << c.command << ": " << error;
    sim::Character& who = c.horse ? world.horse() : world.player();
    // The letter picks the array to look in and the index is the number the name should have
    // resolved to, so a name mapped to the wrong slot shows up as a wrong value.
    int32_t held = c.field == 'c'   ? who.cores[c.index]
                   : c.field == 'a' ? who.attributes[c.index]
                                    : who.overpowered[c.index];
    EXPECT_EQ(held, c.value) << c.command;
  }
  // 901 comes from the row that used number 16, which overwrote the 900 set by name. This shows
  // that the name and the number reach the same attribute.
  EXPECT_EQ(attributePoints(200, dirtinessAttribute), 901);
  EXPECT_EQ(coreValue(200, staminaCore), 0);
  EXPECT_EQ(world.horse().coresAsked[healthCore], 150);
}

// The game keeps a core on its 0-100 scale: a value asked off it is held at the nearer end,
// and the world records what was asked beside it.
TEST_F(WorldTest, ACoreIsHeldOnTheGamesScale) {
  // Pairs cover both ends of the scale, one step beyond each, and the int32 limits, where a clamp
  // that first did arithmetic on the value could overflow.
  const struct {
    int32_t asked, held;
  } cases[] = {{50, 50}, {0, 0}, {100, 100}, {101, 100}, {5475, 100}, {-1, 0}, {INT32_MIN, 0}, {INT32_MAX, 100}};
  for (const auto& c : cases) {
    setCoreValue(200, healthCore, c.asked);
    EXPECT_EQ(world.horse().cores[0], c.held) << c.asked;
    EXPECT_EQ(world.horse().coresAsked[0], c.asked);
    EXPECT_EQ(coreValue(200, healthCore), c.held) << c.asked;
  }
  // What the plugin reads back is the value held, and it builds on that.
  setCoreValue(200, staminaCore, 150);
  // 150 is held as 100, so reading it back and subtracting 1 gives 99. Had the read returned the
  // value asked for, 149 would be written and held as 100.
  setCoreValue(200, staminaCore, coreValue(200, staminaCore) - 1);
  EXPECT_EQ(world.horse().cores[1], 99);
}

}  // namespace

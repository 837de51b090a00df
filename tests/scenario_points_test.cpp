// Scenario points across the blocks: every point the plugin creates is deleted once and then
// forgotten; a field that takes a new point lets go of its old one right after the character
// has been sent to the new one; nothing is deleted before anything was made.
//
// These run the whole plugin, since a point made by one block is deleted by another, and
// read the simulated world's ledger of points beside the trace. The world reports a delete of
// 0, -1 or a dead handle as a protocol error, which fails the test at once.
//
// Index: no point · fixture · a field taking a new point · ordinary play · pooled handles · first
// frame.
#include "loop/scenario_points.h"

#include <algorithm>
#include <ostream>

#include "support/plugin_test.h"

namespace {

//-----------------------------------------------------------------------------
// No point
//-----------------------------------------------------------------------------

// Every field starts with noPoint and holds it again once its point is gone; 0 and -1, what a
// failed creation returns, hold no point either. Every other handle the game gives is a point.
TEST(ScenarioPointsNoPoint, EveryFieldStartsWithItAndOnlyItAndAFailedCreationHoldNoPoint) {
  const FrameState fs;
  for (Handle field : {fs.waterGround.groundPoint, fs.horseCare.horsePoint, fs.chairs.dynamicSeatPoint,
                       fs.chairs.chairActivityPoint, fs.props.propPoint})
    EXPECT_EQ(field, noPoint);
  for (Handle none : {noPoint, 0, -1}) EXPECT_FALSE(holdsPoint(none)) << none;
  for (Handle point : {1, 1002, -2, INT32_MAX, INT32_MIN}) EXPECT_TRUE(holdsPoint(point)) << point;
}

//-----------------------------------------------------------------------------
// Fixture
//-----------------------------------------------------------------------------

const char* const benchType = "PROP_HUMAN_SEAT_BENCH";
const sim::Pos seatPos = {11, 10, 1};
const sim::Pos besideSeat = {10, 10, 1};
const sim::Pos farAway = {50, 50, 1};
const char* const guitar = "p_guitar01x_PH_R_HAND";
const char* const broom = "p_broom02x_PH_R_HAND";
const char* const book = "p_cs_book04x_PH_R_HAND";
const char* const moveUp = "INPUT_MOVE_UP_ONLY";

class ScenarioPointsTest : public PluginTest {
 protected:
  void SetUp() override {
    PluginTest::SetUp();
    world.player().pos = farAway;
  }

  // Frames of play; between frames the plugin holds at most one live point per field.
  void play(int n = 1) {
    for (int i = 0; i < n; ++i) {
      runFrames(1);
      ASSERT_LE(world.livePoints(sim::PointMaker::plugin), 5) << "at frame " << world.frameNumber;
    }
  }
  void holdKey() { world.holdControl(fs().actionKey); }
  void releaseKey() { world.releaseControl(fs().actionKey); }
  void sitDown() { world.setScenario(world.player(), "WORLD_HUMAN_SIT_GROUND"); }
  void endScenarioByItself() { world.setScenario(world.player(), nullptr); }
  // At a bench with the key held for a frame: accepted, the dynamic seat made, options up.
  void atSeat() {
    world.addSeat(benchType, seatPos, 90);
    world.player().pos = besideSeat;
    holdKey();
    play();
    releaseKey();
  }
  void holdProps(std::initializer_list<const char*> props) {
    for (const char* prop : props) world.holdProp(prop);
    play();  // the held-props step sees them
  }

  // The trace index of the last createScenarioPoint of that scenario in [from, to); the
  // trace's end when there is none.
  size_t lastCreate(const char* scenario, size_t from, size_t to) {
    size_t at = world.trace.size();
    for (size_t i = from; i < to && i < world.trace.size(); ++i) {
      const sim::Call& c = world.trace[i];
      if (c.name == "createScenarioPoint" && c.arg(0).u() == sim::hashName(scenario)) at = i;
    }
    return at;
  }
  const sim::PointDelete* deleteOf(Handle point) {
    for (const sim::PointDelete& d : world.pointDeletes)
      if (d.handle == point) return &d;
    return nullptr;
  }
};

//-----------------------------------------------------------------------------
// A field taking a new point
//-----------------------------------------------------------------------------

// Each way a field takes a new point while its old one is alive: the old point is deleted in
// that frame, as the call right after the new point's useScenarioPoint.
class ScenarioPointsFieldTakesANewPoint;
using T = ScenarioPointsFieldTakesANewPoint;
struct TakeCase {
  const char* name;
  const char* oldScenario;  // the point the field holds before (made in the same frame or earlier)
  const char* newScenario;  // the point it takes
  Handle character;         // who is sent to the new point
  void (*arrange)(T&, const PromptSet&);
  void (*trigger)(T&, const PromptSet&);  // completions of the frame that makes the new point
};
void PrintTo(const TakeCase& c, std::ostream* os) { *os << c.name; }

class ScenarioPointsFieldTakesANewPoint : public ScenarioPointsTest, public ::testing::WithParamInterface<TakeCase> {
 public:
  using ScenarioPointsTest::atSeat;
  using ScenarioPointsTest::complete;
  using ScenarioPointsTest::endScenarioByItself;
  using ScenarioPointsTest::holdProps;
  using ScenarioPointsTest::play;
  using ScenarioPointsTest::sitDown;
  using ScenarioPointsTest::world;
};

const char* const washScenario = "WORLD_HUMAN_WASH_FACE_BUCKET_GROUND_NO_BUCKET";
const char* const drinkScenario = "WORLD_HUMAN_BUCKET_DRINK_GROUND_NO_BUCKET";
const char* const horseDrink = "WORLD_ANIMAL_HORSE_DRINK_GROUND";
const char* const horseRest = "WORLD_ANIMAL_HORSE_RESTING";
const char* const tune = "PROP_HUMAN_SEAT_BENCH_HARMONICA";  // randomInt answers 0 unless told
const char* const smokeRoll = "PROP_HUMAN_SEAT_CHAIR_SMOKE_ROLL";
const char* const sweeping = "WORLD_HUMAN_BROOM_WORKING";

const TakeCase takeCases[] = {
    // Two choices completing in one frame.
    {"WashAndDrink", washScenario, drinkScenario, player,
     [](T& t, const PromptSet&) {
       t.world.player().inWater = true;
       t.play();
     },
     [](T& t, const PromptSet& p) {
       t.complete(p.washFacePrompt);
       t.complete(p.drinkWaterPrompt);
     }},
    {"SitActivityAndSitPlainly", "WORLD_HUMAN_SIT_SMOKE", "GENERIC_SIT_GROUND_SCENARIO", player,
     [](T& t, const PromptSet&) { t.play(); },
     [](T& t, const PromptSet& p) {
       t.complete(p.sitActivityPrompt);
       t.complete(p.sitGroundPrompt);
     }},
    {"TwoChairOptions", tune, smokeRoll, player, [](T& t, const PromptSet&) { t.atSeat(); },
     [](T& t, const PromptSet& p) {
       t.complete(p.chairHarmonicaPrompt);
       t.complete(p.chairSmokePrompt);
     }},
    {"TwoProps", "WORLD_HUMAN_SIT_GUITAR", "WORLD_HUMAN_SIT_GROUND_READING", player,
     [](T& t, const PromptSet&) {
       t.holdProps({guitar, book});
     },
     [](T& t, const PromptSet& p) {
       t.complete(p.playGuitarPrompt);
       t.complete(p.readBookPrompt);
     }},
    {"HitchingAndHorseClick", horseDrink, horseRest, horse,
     [](T& t, const PromptSet&) {
       t.world.horse().inWater = true;
       t.sitDown();
       t.play();
     },
     [](T& t, const PromptSet& p) {
       t.complete(p.hitchHorsePrompt);
       t.complete(p.horseClickPrompt);
     }},
    // A field whose point outlived its scenario, or whose user is busy elsewhere.
    {"ChairOptionAgainAfterTheLastEndedByItself", tune, smokeRoll, player,
     [](T& t, const PromptSet& p) {
       t.atSeat();
       t.complete(p.chairHarmonicaPrompt);
       t.play(2);
       t.endScenarioByItself();
       t.play();  // still by the seat: nothing hides the options, nothing deletes the tune's point
     },
     [](T& t, const PromptSet& p) { t.complete(p.chairSmokePrompt); }},
    {"PropActivityAgainAfterTheLastEndedByItself", sweeping, sweeping, player,
     [](T& t, const PromptSet& p) {
       t.holdProps({broom});
       t.complete(p.sweepPrompt);
       t.play(2);
       t.endScenarioByItself();
       t.play();  // no movement control: the clean-up leaves the point
     },
     [](T& t, const PromptSet& p) { t.complete(p.sweepPrompt); }},
    {"HitchingTheHorseRestingOnItsClickPoint", horseRest, horseDrink, horse,
     [](T& t, const PromptSet& p) {
       t.world.horse().inWater = true;
       t.sitDown();
       t.complete(p.horseClickPrompt);
       t.play(2);  // the horse rests on its point, so the release leaves it
     },
     [](T& t, const PromptSet& p) { t.complete(p.hitchHorsePrompt); }},
};

TEST_P(ScenarioPointsFieldTakesANewPoint, OldPointGoesRightAfterTheCharacterIsSentToTheNewOne) {
  const TakeCase& c = GetParam();
  startPlugin();
  c.arrange(*this, prompts());
  c.trigger(*this, prompts());
  size_t frameStart = world.mark();
  play();

  size_t made = lastCreate(c.newScenario, frameStart, world.trace.size());
  ASSERT_LT(made, world.trace.size()) << "no new point in the frame";
  size_t old = lastCreate(c.oldScenario, 0, made);
  ASSERT_LT(old, made) << "no earlier point";
  Handle oldPoint = world.trace[old].resultInt(), newPoint = world.trace[made].resultInt();

  size_t use = made;
  while (use < world.trace.size() &&
         !(world.trace[use].name == "useScenarioPoint" && world.trace[use].arg(1).i() == newPoint))
    ++use;
  ASSERT_LT(use + 1, world.trace.size());
  EXPECT_EQ(world.trace[use].arg(0).i(), c.character);
  EXPECT_EQ(world.trace[use + 1].text(), deletePoint(oldPoint));
  EXPECT_EQ(world.count("deleteScenarioPoint", frameStart), 1);

  EXPECT_FALSE(world.point(oldPoint)->exists);
  EXPECT_EQ(world.point(oldPoint)->deleteCount, 1);
  EXPECT_TRUE(world.point(newPoint)->exists);
  ASSERT_NE(deleteOf(oldPoint), nullptr);
  EXPECT_FALSE(deleteOf(oldPoint)->inUse) << "a character was left on the deleted point";
}

INSTANTIATE_TEST_SUITE_P(ScenarioPoints, ScenarioPointsFieldTakesANewPoint, ::testing::ValuesIn(takeCases),
                         [](const ::testing::TestParamInfo<TakeCase>& info) { return std::string(info.param.name); });

//-----------------------------------------------------------------------------
// Ordinary play
//-----------------------------------------------------------------------------

// Sit, a chair, walking away, a prop, putting it away, moving about: every point the plugin
// made is deleted exactly once, while nobody uses it, and none is left at the end. With
// pooled handles as well, where a stale delete would hit a later point.
class ScenarioPointsOrdinaryPlay : public ScenarioPointsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ScenarioPointsOrdinaryPlay, EveryPointDeletedOnceAndNoneLeft) {
  world.reuseFreedHandles = GetParam();
  startPlugin();
  const PromptSet& p = prompts();

  // Sit on the ground, then get up.
  holdKey();
  play();
  releaseKey();
  complete(p.sitActivityPrompt);
  play(5);
  ASSERT_TRUE(fs().snap.playerInScenario);
  world.holdControl(moveUp);
  play(3);
  world.releaseControl(moveUp);
  play(2);

  // A tune on a bench, cut short by moving; then walking away.
  atSeat();
  complete(p.chairHarmonicaPrompt);
  play(5);
  world.holdControl(moveUp);
  play(2);
  world.releaseControl(moveUp);
  world.player().pos = farAway;
  play(5);

  // Sweeping, cut short by moving; the broom put away; moving about.
  holdProps({broom});
  complete(p.sweepPrompt);
  play(5);
  world.holdControl(moveUp);
  play(3);
  world.releaseControl(moveUp);
  complete(p.putAwayPrompt);
  play(2);
  EXPECT_TRUE(world.player().props.empty());
  for (const char* control : {"INPUT_MOVE_LEFT_ONLY", "INPUT_MOVE_DOWN_ONLY", moveUp}) {
    world.holdControl(control);
    play(3);
    world.releaseControl(control);
    play(1);
  }

  int made = 0;
  for (const sim::ScenarioPoint& point : world.points) {
    if (point.maker != sim::PointMaker::plugin) continue;
    ++made;
    EXPECT_EQ(point.deleteCount, 1) << "point " << point.handle;
  }
  EXPECT_EQ(made, 4) << "the sit, the dynamic seat, the tune, the sweeping: one each";
  EXPECT_EQ(world.livePoints(sim::PointMaker::plugin), 0);
  for (const sim::PointDelete& d : world.pointDeletes) {
    EXPECT_TRUE(d.live) << "a dead handle deleted at frame " << d.frame;
    EXPECT_FALSE(d.inUse) << "a point in use deleted at frame " << d.frame;
  }
}

INSTANTIATE_TEST_SUITE_P(ScenarioPoints, ScenarioPointsOrdinaryPlay, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "PooledHandles" : "DistinctHandles");
                         });

//-----------------------------------------------------------------------------
// Pooled handles
//-----------------------------------------------------------------------------

// The game hands the number of each deleted point out again. The tune's and the broom's points
// are long gone when the horse is sent to drink on a point with the same number; walking away
// from the bench and moving about must not delete the horse's point.
TEST_F(ScenarioPointsTest, HorsesPointSurvivesWalkingAwayFromAUsedChairWithAUsedPropBehind) {
  world.reuseFreedHandles = true;
  startPlugin();
  const PromptSet& p = prompts();

  atSeat();
  complete(p.chairHarmonicaPrompt);
  play(3);
  endScenarioByItself();
  world.player().pos = farAway;  // the seat and the tune's point go
  play(2);

  holdProps({broom});
  complete(p.sweepPrompt);
  play(3);
  endScenarioByItself();
  world.holdControl(moveUp);  // the broom's point goes
  play(2);
  world.releaseControl(moveUp);
  world.player().props.clear();
  play();

  world.horse().inWater = true;
  complete(p.hitchHorsePrompt);
  play(2);
  Handle drinking = fs().horseCare.horsePoint;
  ASSERT_EQ(world.horse().scenario, sim::hashName(horseDrink));
  ASSERT_TRUE(std::any_of(world.points.begin(), world.points.end() - 1, [&](const sim::ScenarioPoint& q) {
    return q.handle == drinking && !q.exists;
  })) << "the horse's point does not reuse a freed number, so this test proves nothing";

  // Away from the bench, whose seat is still accepted: the chair step hides every frame; and
  // moving about out of any scenario: the prop step cleans up every frame.
  world.holdControl(moveUp);
  play(5);
  world.releaseControl(moveUp);
  play(5);
  EXPECT_TRUE(world.point(drinking)->exists);
  EXPECT_EQ(world.point(drinking)->deleteCount, 0);
  EXPECT_EQ(world.horse().scenario, sim::hashName(horseDrink));
}

//-----------------------------------------------------------------------------
// First frame
//-----------------------------------------------------------------------------

// Nothing has been made yet, so the first frame deletes nothing, even with every clean-up's
// condition met: player and horse in no scenario, a movement control held.
TEST_F(ScenarioPointsTest, FirstFrameDeletesNothing) {
  world.holdControl(moveUp);
  startPlugin();
  EXPECT_EQ(world.count("deleteScenarioPoint"), 0);
  EXPECT_EQ(world.count("useScenarioPoint"), 0);
  EXPECT_FALSE(fs().snap.playerInScenario);
  EXPECT_FALSE(fs().snap.horseInScenario);
}

}  // namespace

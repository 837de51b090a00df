// The typed game operations and speakLine, read through the simulated host's trace.
//
// Index: slot and result helpers · the operation table · the table test · speech.
//
// Each row calls its wrapper once, outside any script, in a fresh world with a distinctive
// result prepared, then checks the one call the world saw: hash, every raw argument slot,
// and what the wrapper made of the result area (whose high halves the world fills with
// garbage).
#include <gtest/gtest.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/game_ops.h"
#include "host/speech.h"
#include "sim/sim_gtest.h"
#include "sim/world.h"

namespace {

//-----------------------------------------------------------------------------
// Slot and result helpers
//-----------------------------------------------------------------------------

const int32_t kMin = INT32_MIN;

// Widens through uint32_t so that the upper half is zero: -1 becomes 0x00000000FFFFFFFF. A direct
// cast from int32_t would sign-extend to sixteen F digits, which is not what a 32-bit argument
// must look like in its slot.
uint64_t lo(int32_t v) { return (uint64_t)(uint32_t)v; }
// Copies the float's bit pattern instead of converting its value, so 5.0f becomes 0x40A00000 and
// not 5. Comparing patterns also keeps -0.0f (0x80000000) apart from 0.0f. The upper half of the
// result is zero.
uint64_t fl(float f) {
  uint32_t bits;
  memcpy(&bits, &f, sizeof bits);
  return bits;
}
// Slots built from this are compared by address, not by content, so a wrapper must hand on the
// caller's own pointer. A copy of the same text at another address would fail the row.
uint64_t at(const void* p) { return (uint64_t)(uintptr_t)p; }

// One expected argument slot.
struct Slot {
  uint64_t value;       // the exact 64 bits
  const char* text;     // non-null: a text address the wrapper supplies; its string must match
  const uint64_t* ref;  // non-null: the exact 64 bits, known only once the row is arranged
};
// A slot is matched in one of three ways. checkCase looks at text first, then ref, then value, so
// each of these helpers fills one field and leaves the others empty.
Slot S(uint64_t v) { return {v, nullptr, nullptr}; }
Slot T(const char* text) { return {0, text, nullptr}; }
// The pointer is followed only while the row is being checked, so it must point at something that
// outlives the building of the table. Here that is a namespace-level variable.
Slot R(const uint64_t* ref) { return {0, nullptr, ref}; }

// Chooses how checkCase judges the result. It also decides how often a row runs: boolean rows run
// once for false and once for true, the rest once.
enum class Read { none, i32, u32, boolean, f32, u64, vec };

// What a wrapper returned, widened for comparison.
struct Got {
  // Holds every scalar result as an unsigned pattern with a zero upper half, ready to compare with
  // lo() or fl(). gotVec leaves it 0 and fills v instead.
  uint64_t bits = 0;
  Vec3 v = {0, 0, 0};
};
// The cast to uint32_t comes before the widening, so -7 is kept as 0x00000000FFFFFFF9 and equals
// lo(-7). Without it the sign would spread into the upper half and negative results would never
// match.
Got gotInt(int32_t v) { return Got{(uint32_t)v, {0, 0, 0}}; }
Got gotU32(uint32_t v) { return Got{v, {0, 0, 0}}; }
Got gotBool(bool b) { return Got{b ? 1u : 0u, {0, 0, 0}}; }
Got gotFloat(float f) { return Got{fl(f), {0, 0, 0}}; }
Got gotU64(uint64_t v) { return Got{v, {0, 0, 0}}; }
Got gotVec(Vec3 v) { return Got{0, v}; }

typedef std::function<Got()> CallFn;
typedef std::function<void(sim::World&, bool truthy)> ArrangeFn;  // truthy: for boolean reads
typedef std::function<void(sim::World&)> VerifyFn;

// One operation: the wrapper call, the call the world must see, and the read it must make.
struct OpCase {
  const char* name;  // the name the world's table gives the hash the wrapper must call
  Read read;
  uint64_t want;  // i32, u32, f32: the 32-bit pattern; boolean, u64, vec: unused
  std::vector<Slot> slots;
  CallFn call;
  ArrangeFn arrange;  // may be empty
  VerifyFn verify;    // may be empty
};

// A row that needs no preparation or later check leaves the last two arguments out. The empty
// std::function objects are tested before use in checkCase, because calling an empty one throws.
OpCase row(const char* name, Read read, uint64_t want, std::vector<Slot> slots, CallFn call,
           ArrangeFn arrange = ArrangeFn(), VerifyFn verify = VerifyFn()) {
  return OpCase{name, read, want, std::move(slots), std::move(call), std::move(arrange), std::move(verify)};
}

Got none() { return Got(); }

// The vector both position operations return; a denormal must come back bit for bit.
const sim::Pos kVec = {-0.5f, 1e-40f, -12345.75f};

// These texts live at namespace level so that the address written into a row's slots is the same
// one its lambda later passes to the wrapper.
const char kLabel[] = "Wash the face";
const char kControl[] = "INPUT_CONTEXT_Y";  // its world hash has the top bit set
const char kAttach[] = "p_broom02x_PH_R_HAND";
const char kStyle[] = "cowboy";
const char kEffect[] = "PhotoMode_FilterGame10";
const char kZone[] = "ALL";
const char kLine[] = "HORSE_CLICK";

// Filled by the row's arrange step, which runs after the table is built. That is why the row
// refers to it through R() and not S(), which would freeze the value it had at build time.
uint64_t textToken;  // literalText's result, handed on by the promptSetText row
// Kept at namespace level so that its address can be written into the row before the call is made.
uint32_t weaponOut;  // currentWeapon's out-variable
SpeechRequest speechRecord;

//-----------------------------------------------------------------------------
// The operation table: one row per operation, in catalogue order
//-----------------------------------------------------------------------------

std::vector<OpCase> opCases() {
  using W = sim::World;
  // Building the table calls no wrapper; the lambdas only run from checkCase, once a world exists.
  // They capture nothing, so what a row's steps share passes through the world or the
  // namespace-level variables above.
  std::vector<OpCase> t;

  // Prompts
  t.push_back(row(
      "promptBegin", Read::i32, lo(-7), {}, [] { return gotInt(promptBegin()); },
      [](W& w, bool) { w.nextPromptHandle = -7; }));
  // Both arguments have their top bit set. The control hash is unsigned and the handle is signed,
  // yet both must arrive with a zero upper half.
  t.push_back(row("promptSetControl", Read::none, 0, {S(lo(-1)), S(0x9720FCEEull)}, [] {
    promptSetControl(-1, 0x9720FCEEu);
    return none();
  }));
  // The wrapper is given only the label and adds the first two slots itself. The format text's
  // address belongs to the wrapper, so T() compares its characters, while the label must be the
  // very pointer passed in.
  t.push_back(row("literalText", Read::u64, 0, {S(10), T("LITERAL_STRING"), S(at(kLabel))},
                  [] { return gotU64(literalText(kLabel)); }));
  // The token is a full 64-bit value, unlike the prompt handle beside it, so the whole slot has to
  // match and a token cut to 32 bits would fail.
  t.push_back(row(
      "promptSetText", Read::none, 0, {S(lo(kMin)), R(&textToken)},
      [] {
        promptSetText(kMin, textToken);
        return none();
      },
      [](W&, bool) { textToken = literalText(kLabel); }));
  t.push_back(row("promptSetStandardMode", Read::none, 0, {S(0x7FFFFFFFull), S(lo(-1))}, [] {
    promptSetStandardMode(INT32_MAX, -1);
    return none();
  }));
  t.push_back(row("promptEnd", Read::none, 0, {S(lo(-1))}, [] {
    promptEnd(-1);
    return none();
  }));
  // A bool argument must fill its slot with exactly 1 or 0. This row checks true and
  // promptSetVisible checks false.
  t.push_back(row("promptSetEnabled", Read::none, 0, {S(lo(kMin)), S(1)}, [] {
    promptSetEnabled(kMin, true);
    return none();
  }));
  t.push_back(row("promptSetVisible", Read::none, 0, {S(lo(-1)), S(0)}, [] {
    promptSetVisible(-1, false);
    return none();
  }));
  // The cast sends an extreme number through the enum parameter, so the row shows that the wrapper
  // passes the underlying value on unchanged. The core and attribute rows use the same method.
  t.push_back(row("promptSetPriority", Read::none, 0, {S(lo(-3)), S(lo(kMin))}, [] {
    promptSetPriority(-3, (PromptPriority)kMin);
    return none();
  }));
  // The false run arranges nothing and relies on a fresh world having no completed prompt.
  // checkCase confirms that reliance by looking at the world's own result first.
  t.push_back(row(
      "promptCompleted", Read::boolean, 0, {S(lo(-1)), S(lo(-4))}, [] { return gotBool(promptCompleted(-1, -4)); },
      [](W& w, bool on) {
        if (on) w.completePrompt(-1);
      }));
  t.push_back(row("promptSetGroup", Read::none, 0, {S(lo(-1)), S(lo(kMin)), S(0x7FFFFFFFull)}, [] {
    promptSetGroup(-1, kMin, INT32_MAX);
    return none();
  }));
  // The state is set on the same handle that the call passes. If the wrapper asked about another
  // handle, the arranged kMin would not come back.
  t.push_back(row(
      "entityPromptGroup", Read::i32, lo(kMin), {S(lo(-1))}, [] { return gotInt(entityPromptGroup(-1)); },
      [](W& w, bool) { w.character(-1).promptGroup = kMin; }));

  // Input
  t.push_back(row("nameHash", Read::u32, sim::hashName(kControl), {S(at(kControl))},
                  [] { return gotU32(nameHash(kControl)); }));
  t.push_back(row(
      "usingKeyboard", Read::boolean, 0, {S(lo(-1))}, [] { return gotBool(usingKeyboard(-1)); },
      [](W& w, bool on) { w.keyboard = on; }));
  t.push_back(row(
      "controlPressed", Read::boolean, 0, {S(lo(kMin)), S(0x9720FCEEull)},
      [] { return gotBool(controlPressed(kMin, 0x9720FCEEu)); },
      [](W& w, bool on) {
        if (on) w.holdControl(0x9720FCEEu);
      }));
  t.push_back(row(
      "controlJustPressed", Read::boolean, 0, {S(lo(-1)), S(0xC1989F95ull)},
      [] { return gotBool(controlJustPressed(-1, 0xC1989F95u)); },
      [](W& w, bool on) {
        if (on) w.justPressed.insert(0xC1989F95u);
      }));
  t.push_back(row("disableControl", Read::none, 0, {S(lo(-1)), S(0x80000001ull), S(lo(kMin))}, [] {
    disableControl(-1, 0x80000001u, kMin);
    return none();
  }));

  // Characters and entities
  t.push_back(row(
      "playerCharacter", Read::i32, lo(-5), {}, [] { return gotInt(playerCharacter()); },
      [](W& w, bool) { w.playerHandle = -5; }));
  // Comes back in a 64-bit slot; the handle is its low half.
  t.push_back(row(
      "playerHorse", Read::i32, lo(kMin), {S(lo(-1))}, [] { return gotInt(playerHorse(-1)); },
      [](W& w, bool) { w.horseHandle = kMin; }));
  // The middle slot is a 1 the wrapper adds on its own; the caller's second argument lands in the
  // third slot.
  t.push_back(row(
      "entityPosition", Read::vec, 0, {S(lo(-1)), S(1), S(lo(kMin))}, [] { return gotVec(entityPosition(-1, kMin)); },
      [](W& w, bool) { w.character(-1).pos = kVec; }));
  t.push_back(row(
      "entityHeading", Read::f32, fl(-0.5f), {S(lo(kMin))}, [] { return gotFloat(entityHeading(kMin)); },
      [](W& w, bool) { w.character(kMin).heading = -0.5f; }));
  // (-0.5, ~0, -0) to (2.5, 4, 0): exactly 5.
  t.push_back(row("distanceBetween", Read::f32, fl(5.0f),
                  {S(fl(-0.5f)), S(fl(1e-40f)), S(fl(-0.0f)), S(fl(2.5f)), S(fl(4.0f)), S(fl(0.0f)), S(1)},
                  [] { return gotFloat(distanceBetween(-0.5f, 1e-40f, -0.0f, 2.5f, 4.0f, 0.0f)); }));
  t.push_back(row(
      "entityInWater", Read::boolean, 0, {S(lo(-1))}, [] { return gotBool(entityInWater(-1)); },
      [](W& w, bool on) { w.character(-1).inWater = on; }));
  t.push_back(row(
      "characterIsStill", Read::boolean, 0, {S(lo(kMin))}, [] { return gotBool(characterIsStill(kMin)); },
      [](W& w, bool on) { w.character(kMin).still = on; }));
  t.push_back(row(
      "characterInCombat", Read::boolean, 0, {S(lo(-1)), S(lo(kMin))},
      [] { return gotBool(characterInCombat(-1, kMin)); }, [](W& w, bool on) { w.character(-1).inCombat = on; }));
  t.push_back(row(
      "characterInAnyScenario", Read::boolean, 0, {S(lo(-1))}, [] { return gotBool(characterInAnyScenario(-1)); },
      [](W& w, bool on) { w.character(-1).inAnyScenario = on; }));
  t.push_back(row(
      "characterInScenario", Read::boolean, 0, {S(lo(-1)), S(0x80000002ull)},
      [] { return gotBool(characterInScenario(-1, 0x80000002u)); },
      [](W& w, bool on) { w.character(-1).scenario = on ? 0x80000002u : 0; }));
  t.push_back(row(
      "characterOnMount", Read::boolean, 0, {S(lo(kMin))}, [] { return gotBool(characterOnMount(kMin)); },
      [](W& w, bool on) { w.character(kMin).mounted = on; }));
  t.push_back(row(
      "characterIsMale", Read::boolean, 0, {S(lo(-1))}, [] { return gotBool(characterIsMale(-1)); },
      [](W& w, bool on) { w.character(-1).male = on; }));
  t.push_back(row(
      "currentWeapon", Read::none, 0, {S(lo(-1)), S(at(&weaponOut)), S(lo(kMin)), S(lo(-2)), S(0x7FFFFFFFull)},
      [] {
        currentWeapon(-1, &weaponOut, kMin, -2, INT32_MAX);
        return none();
      },
      [](W& w, bool) {
        // Cleared first because the variable outlives the world. A value left by an earlier run
        // could otherwise pass the check below without any write.
        weaponOut = 0;
        w.character(-1).weapon = 0x8BADF00Du;
      },
      [](W&) { EXPECT_EQ(weaponOut, 0x8BADF00Du) << "the game writes the weapon through the pointer"; }));
  t.push_back(row("hideWeapons", Read::none, 0, {S(lo(-1)), S(lo(kMin)), S(lo(-2))}, [] {
    hideWeapons(-1, kMin, -2);
    return none();
  }));
  t.push_back(row("clearTasks", Read::none, 0, {S(lo(kMin)), S(lo(-1)), S(0x7FFFFFFFull)}, [] {
    clearTasks(kMin, -1, INT32_MAX);
    return none();
  }));
  // The prop is stored under the attachment's name, while the slot is checked for the pointer
  // itself. So the row needs the right text for the result and the right address for the argument.
  t.push_back(row(
      "heldProp", Read::i32, lo(kMin), {S(lo(-1)), S(at(kAttach)), S(lo(-2))},
      [] { return gotInt(heldProp(-1, kAttach, -2)); }, [](W& w, bool) { w.character(-1).props[kAttach] = kMin; }));
  t.push_back(row("setLocomotionStyle", Read::none, 0, {S(lo(-1)), S(at(kStyle))}, [] {
    setLocomotionStyle(-1, kStyle);
    return none();
  }));
  t.push_back(row("clearLocomotionStyle", Read::none, 0, {S(lo(kMin))}, [] {
    clearLocomotionStyle(kMin);
    return none();
  }));
  // The queried point (-0.5, nearly 0, -0) lies inside the box from -1 to 1 on each axis, so the
  // zone's value is returned. Its signed kMin reads back through the unsigned result as
  // 0x80000000.
  t.push_back(row(
      "zoneAt", Read::u32, lo(kMin), {S(fl(-0.5f)), S(fl(1e-40f)), S(fl(-0.0f)), S(1)},
      [] { return gotU32(zoneAt(-0.5f, 1e-40f, -0.0f)); },
      [](W& w, bool) {
        // The box must enclose the point in the row's slots. If either is changed alone, the zone
        // may no longer be found and the row fails on its arrangement.
        w.addZone(sim::Pos{-1, -1, -1}, sim::Pos{1, 1, 1}, kMin);
      }));
  t.push_back(row(
      "characterLeadingHorse", Read::boolean, 0, {S(lo(kMin))}, [] { return gotBool(characterLeadingHorse(kMin)); },
      [](W& w, bool on) { w.setOpValue("characterLeadingHorse", on ? -1 : 0); }));
  t.push_back(row(
      "characterExitingScenario", Read::boolean, 0, {S(lo(-1)), S(lo(-2))},
      [] { return gotBool(characterExitingScenario(-1, -2)); },
      [](W& w, bool on) { w.setOpValue("characterExitingScenario", on ? kMin : 0); }));
  // Any non-zero low half is true, the top bit alone included.
  t.push_back(row(
      "missionFlag", Read::boolean, 0, {}, [] { return gotBool(missionFlag()); },
      [](W& w, bool on) { w.setOpValue("missionFlag", on ? kMin : 0); }));
  t.push_back(row(
      "characterIsDrunk", Read::boolean, 0, {S(lo(-1))}, [] { return gotBool(characterIsDrunk(-1)); },
      [](W& w, bool on) { w.setOpValue("characterIsDrunk", on ? kMin : 0); }));
  t.push_back(row(
      "characterMovesInStealth", Read::boolean, 0, {S(lo(kMin))}, [] { return gotBool(characterMovesInStealth(kMin)); },
      [](W& w, bool on) { w.setOpValue("characterMovesInStealth", on ? -1 : 0); }));
  t.push_back(
      row("dropWeaponInHand", Read::none, 0, {S(lo(-1)), S(lo(kMin)), S(lo(-2)), S(0x7FFFFFFFull), S(lo(-3))}, [] {
        dropWeaponInHand(-1, kMin, -2, INT32_MAX, -3);
        return none();
      }));

  // Scenario points
  t.push_back(row(
      "findScenarioPoint", Read::i32, lo(-1),
      {S(fl(-0.5f)), S(fl(1e-40f)), S(fl(-0.0f)), S(0x80000003ull), S(fl(2.0f)), S(1), S(0)},
      [] { return gotInt(findScenarioPoint(-0.5f, 1e-40f, -0.0f, 0x80000003u)); },
      [](W& w, bool) { w.findOverride[0x80000003u] = -1; }));
  // The handle is set before the seat is added, so that the new point receives it. The wrapper
  // then asks for that same handle.
  t.push_back(row(
      "scenarioPointPosition", Read::vec, 0, {S(lo(kMin)), S(1)}, [] { return gotVec(scenarioPointPosition(kMin)); },
      [](W& w, bool) {
        w.nextPointHandle = kMin;
        w.addSeat("PROP_HUMAN_SEAT_BENCH", kVec, 0);
      }));
  // The heading is a denormal, so a read that went through a numeric conversion instead of the raw
  // bits would lose it.
  t.push_back(row(
      "scenarioPointHeading", Read::f32, fl(1e-40f), {S(lo(-1)), S(lo(kMin))},
      [] { return gotFloat(scenarioPointHeading(-1, kMin)); },
      [](W& w, bool) {
        w.nextPointHandle = -1;
        w.addSeat("PROP_HUMAN_SEAT_BENCH", sim::Pos{1, 2, 3}, 1e-40f);
      }));
  t.push_back(row(
      "scenarioPointExists", Read::boolean, 0, {S(lo(kMin))}, [] { return gotBool(scenarioPointExists(kMin)); },
      [](W& w, bool on) {
        w.nextPointHandle = kMin;
        w.addSeat("PROP_HUMAN_SEAT_BENCH", sim::Pos{1, 2, 3}, 0);
        // The seat is created in both runs and then taken away for the false one. False therefore
        // means a handle whose point is gone, not one that was never given out.
        if (!on) w.removePoint(kMin);
      }));
  // The seventh slot is the one -1 that fills all 64 bits.
  t.push_back(row(
      "createScenarioPoint", Read::i32, lo(kMin),
      {S(0x80000004ull), S(fl(-0.5f)), S(fl(1e-40f)), S(fl(-0.0f)), S(fl(359.5f)), S(0), S(0xFFFFFFFFFFFFFFFFull),
       S(1)},
      [] { return gotInt(createScenarioPoint(0x80000004u, -0.5f, 1e-40f, -0.0f, 359.5f)); },
      [](W& w, bool) { w.createResults.push_back(kMin); }));
  // The duration's -1 stays 32-bit; the ninth slot is the float -1082130432.0, not -1.0.
  t.push_back(row("useScenarioPoint", Read::none, 0,
                  {S(lo(-2)), S(lo(kMin)), S(0), S(lo(-1)), S(1), S(0), S(0), S(1), S(0x00000000CE810000ull), S(1)},
                  [] {
                    // Only slots 0, 1 and 3 come from these arguments. The other seven are
                    // constants the wrapper supplies, so changing any of them in the wrapper means
                    // changing the row too.
                    useScenarioPoint(-2, kMin, -1);
                    return none();
                  }));
  t.push_back(row("deleteScenarioPoint", Read::none, 0, {S(lo(kMin))}, [] {
    deleteScenarioPoint(kMin);
    return none();
  }));
  t.push_back(row("setScenarioPointFlag", Read::none, 0, {S(lo(-1)), S(lo(kMin)), S(1)}, [] {
    setScenarioPointFlag(-1, kMin, true);
    return none();
  }));

  // Cores and attributes
  t.push_back(row(
      "coreValue", Read::i32, lo(-2), {S(lo(-1)), S(lo(kMin))}, [] { return gotInt(coreValue(-1, (Core)kMin)); },
      [](W& w, bool) { w.character(-1).cores[kMin] = -2; }));
  t.push_back(row(
      "setCoreValue", Read::none, 0, {S(lo(-1)), S(lo(kMin)), S(lo(-2))},
      [] {
        setCoreValue(-1, (Core)kMin, -2);
        return none();
      },
      ArrangeFn(), [](W& w) {
        // The value as the slot carried it; the game holds it on the core's scale.
        EXPECT_EQ(w.character(-1).coresAsked[kMin], -2);
        // The two maps differ on purpose: the request for -2 is recorded as asked, while the value
        // held for the core is 0.
        EXPECT_EQ(w.character(-1).cores[kMin], 0);
      }));
  t.push_back(row(
      "coreOverpowered", Read::boolean, 0, {S(lo(kMin)), S(lo(-1))},
      [] { return gotBool(coreOverpowered(kMin, (Core)-1)); },
      [](W& w, bool on) { w.character(kMin).overpowered[-1] = on; }));
  // The float sits between integer arguments and must arrive as its bits, 0xBF000000 for -0.5f,
  // not as a converted number.
  t.push_back(row("overpowerCore", Read::none, 0, {S(lo(-1)), S(lo(kMin)), S(fl(-0.5f)), S(1)}, [] {
    overpowerCore(-1, (Core)kMin, -0.5f, true);
    return none();
  }));
  t.push_back(row(
      "attributePoints", Read::i32, lo(-3), {S(lo(kMin)), S(lo(-1))},
      [] { return gotInt(attributePoints(kMin, (Attribute)-1)); },
      [](W& w, bool) { w.character(kMin).attributes[-1] = -3; }));
  t.push_back(row("setAttributePoints", Read::none, 0, {S(lo(-1)), S(lo(kMin)), S(0x7FFFFFFFull)}, [] {
    setAttributePoints(-1, (Attribute)kMin, INT32_MAX);
    return none();
  }));

  // Time, randomness, clock, effects, speech and appearance
  t.push_back(row(
      "gameTimer", Read::i32, lo(kMin), {}, [] { return gotInt(gameTimer()); },
      [](W& w, bool) { w.timer = 0x80000000u; }));
  // The wrapper passes the game's answer on as it is; call sites keep it inside their table.
  t.push_back(row(
      "randomInt", Read::i32, lo(-1), {S(lo(kMin)), S(lo(-2))}, [] { return gotInt(randomInt(kMin, -2)); },
      [](W& w, bool) { w.pushRandom(-1); }));
  t.push_back(row(
      "clockHours", Read::i32, 23, {}, [] { return gotInt(clockHours()); },
      [](W& w, bool) { w.setClock(23, 59, 59); }));
  t.push_back(row("addToClock", Read::none, 0, {S(lo(-1)), S(lo(kMin)), S(0x7FFFFFFFull)}, [] {
    addToClock(-1, kMin, INT32_MAX);
    return none();
  }));
  t.push_back(row("startScreenEffect", Read::none, 0, {S(at(kEffect))}, [] {
    startScreenEffect(kEffect);
    return none();
  }));
  t.push_back(row("stopScreenEffect", Read::none, 0, {S(at(kEffect))}, [] {
    stopScreenEffect(kEffect);
    return none();
  }));
  // The second slot is the address of the record, not its contents. The record is filled in the
  // arrange step so that the world has a proper one to read when the call comes.
  t.push_back(row(
      "playSpeech", Read::none, 0, {S(lo(-1)), S(at(&speechRecord))},
      [] {
        playSpeech(-1, &speechRecord);
        return none();
      },
      [](W&, bool) {
        // The record outlives each world, so it is zeroed before the few non-zero slots are set.
        // The hash comes straight from sim::hashName; the finished layout is the one expectRecord
        // describes below.
        memset(&speechRecord, 0, sizeof speechRecord);
        speechRecord.slots[0] = at(kLine);
        speechRecord.slots[3] = sim::hashName("SPEECH_PARAMS_STANDARD");
        speechRecord.slots[5] = speechRecord.slots[6] = speechRecord.slots[7] = 1;
      }));
  t.push_back(row("clearDamageDecals", Read::none, 0, {S(lo(-1)), S(lo(kMin)), S(at(kZone))}, [] {
    clearDamageDecals(-1, kMin, kZone);
    return none();
  }));
  t.push_back(row("clearDirt", Read::none, 0, {S(lo(kMin))}, [] {
    clearDirt(kMin);
    return none();
  }));
  t.push_back(row("cloneCharacterOnto", Read::none, 0, {S(lo(-1)), S(lo(kMin))}, [] {
    cloneCharacterOnto(-1, kMin);
    return none();
  }));
  t.push_back(row("clearDecorations", Read::none, 0, {S(lo(-1))}, [] {
    clearDecorations(-1);
    return none();
  }));
  // A denormal amount shows that the float is neither rounded nor flushed to zero on its way into
  // the slot.
  t.push_back(row("restoreStamina", Read::none, 0, {S(lo(kMin)), S(fl(1e-40f))}, [] {
    restoreStamina(kMin, 1e-40f);
    return none();
  }));
  t.push_back(row(
      "currentWeaponEntity", Read::i32, lo(kMin), {S(lo(-1)), S(lo(-2))},
      [] { return gotInt(currentWeaponEntity(-1, -2)); },
      [](W& w, bool) { w.setOpValue("currentWeaponEntity", kMin); }));
  t.push_back(row(
      "objectFromEntity", Read::i32, lo(-1), {S(lo(kMin))}, [] { return gotInt(objectFromEntity(kMin)); },
      [](W& w, bool) { w.setOpValue("objectFromEntity", -1); }));
  // The level is pushed as the float's bits: the integer slot the world reads it from.
  t.push_back(row("setWeaponDegradation", Read::none, 0, {S(lo(-1)), S(fl(-0.5f))}, [] {
    setWeaponDegradation(-1, -0.5f);
    return none();
  }));
  return t;
}

// Numbers are compared as text so that a failure prints all sixteen hex digits and shows at once
// which half is wrong. The result takes 18 characters and a terminator, which fits the buffer.
std::string hex(uint64_t v) {
  char buf[24];
  snprintf(buf, sizeof buf, "0x%016llX", (unsigned long long)v);
  return buf;
}

// Runs one row in a fresh world and checks the call and the read.
void checkCase(const OpCase& c, bool truthy) {
  // The wrappers are never handed this object, yet their calls reach it, so it has to exist before
  // arrange or call runs. A new one for each run keeps state from leaking between rows.
  sim::World w;
  // The reads prove something only with garbage in the high halves. With zeros there, a wrapper
  // that wrongly read all 64 bits would still give the right answer.
  ASSERT_TRUE(w.poisonResultHighHalves);
  if (c.arrange) c.arrange(w, truthy);
  // Taken after arrange, because arranging may itself call an operation: the promptSetText row
  // calls literalText there. Marked earlier, that call would be counted and the row would fail.
  size_t m = w.mark();
  Got got = c.call();

  std::vector<const sim::Call*> calls = w.callsSince(m);
  // Stops the row here on failure, since the next line reads the first call. More than one call is
  // also wrong: each wrapper must map to a single operation.
  ASSERT_EQ(calls.size(), 1u) << w.traceText(m);
  const sim::Call& call = *calls[0];
  EXPECT_EQ(call.kind, sim::CallKind::op);
  // The world names a call by looking its hash up in its own table.
  EXPECT_EQ(call.name, c.name);
  EXPECT_FALSE(call.faulty);

  // Must hold before the loop, which uses one index for both lists.
  ASSERT_EQ(call.slots.size(), c.slots.size()) << call.text();
  for (size_t i = 0; i < c.slots.size(); ++i) {
    const Slot& want = c.slots[i];
    uint64_t got64 = call.slots[i];
    if (want.text) {
      // A zero slot ends the row before the value is used as a string address.
      ASSERT_NE(got64, 0u) << "slot " << i;
      EXPECT_STREQ((const char*)(uintptr_t)got64, want.text) << "slot " << i;
    } else {
      // The reference is read only now, after arrange has stored the real value behind it.
      uint64_t expected = want.ref ? *want.ref : want.value;
      EXPECT_EQ(hex(got64), hex(expected)) << "slot " << i << " of " << call.text();
    }
  }

  uint64_t clean = call.resultSlots[0];  // the world's value without the garbage above it
  switch (c.read) {
    case Read::none:
      break;
    case Read::i32:
    case Read::u32:
    case Read::f32:
      // The world's own value is checked before the wrapper's, so a failure tells a badly arranged
      // row from a wrapper that misread a good result.
      EXPECT_EQ(clean, c.want) << "the row's arrangement did not give its result";
      EXPECT_EQ(hex(got.bits), hex(c.want)) << call.textWithResult();
      break;
    // False is the telling case: a zero low half under a garbage high half.
    case Read::boolean:
      EXPECT_EQ(clean != 0, truthy) << "the row's arrangement did not give its result";
      // A wrapper that tested the whole slot would return true in the false run, because the
      // garbage above the zero low half is not zero.
      EXPECT_EQ(got.bits, truthy ? 1u : 0u) << call.textWithResult();
      break;
    case Read::u64:
      // Without high bits, a wrapper that cut the pointer to 32 bits would still match on the next
      // line, so this guards the value of that check.
      EXPECT_NE(clean >> 32, 0u) << "the world's text pointer has high bits";
      EXPECT_EQ(hex(got.bits), hex(clean));
      break;
    case Read::vec:
      // The expected vector is kVec itself, not the row's want field, so a row with this read must
      // arrange kVec. Bits are compared because a float comparison may treat the denormal y as
      // zero in some floating-point modes.
      EXPECT_EQ(fl(got.v.x), fl(kVec.x));
      EXPECT_EQ(fl(got.v.y), fl(kVec.y));
      EXPECT_EQ(fl(got.v.z), fl(kVec.z));
      break;
  }
  // Runs while the world is still alive, and only if no ASSERT above has already ended the row.
  if (c.verify) c.verify(w);
}

//-----------------------------------------------------------------------------
// The table test
//-----------------------------------------------------------------------------

// One row per operation of the world's table, none twice.
TEST(HostOps, TableCoversEveryOperationOnce) {
  std::vector<OpCase> cases = opCases();
  std::set<std::string> names;
  for (const OpCase& c : cases) names.insert(c.name);
  // The three checks work together. If one row were a duplicate standing in for a forgotten
  // operation, this count would still be right, but the set would be one name short and the loop
  // below would name the missing one.
  EXPECT_EQ(cases.size(), (size_t)sim::opCount);
  EXPECT_EQ(names.size(), (size_t)sim::opCount);
  for (const sim::OpDef& def : sim::opDefs) EXPECT_EQ(names.count(def.name), 1u) << def.name;
  EXPECT_NE(sim::hashName(kControl) & 0x80000000u, 0u) << "nameHash's row wants a hash with the top bit set";
}

// Each row is checked in its own function call, so an ASSERT that fails there ends that row and
// the loop goes on to the next. The trace adds the row's name, and for booleans which run it was,
// to each failure message.
TEST(HostOps, EachWrapperPushesItsSlotsAndReadsItsResult) {
  for (const OpCase& c : opCases()) {
    for (bool truthy : {false, true}) {
      // Rows that are not boolean ignore the flag, so a second run would only repeat the first.
      if (truthy && c.read != Read::boolean) continue;
      SCOPED_TRACE(std::string(c.name) + (c.read == Read::boolean ? (truthy ? " (true)" : " (false)") : ""));
      checkCase(c, truthy);
    }
  }
}

//-----------------------------------------------------------------------------
// Speech
//-----------------------------------------------------------------------------

const char kYawn[] = "yawn_short";

// The record as playSpeech must find it for a line name.
void expectRecord(const uint64_t (&slots)[8], const char* line) {
  // Slot 0 is the address of the line's name, slot 3 the parameter set's hash, and slots 5 to 7
  // are 1; the rest must be zero in all 64 bits. The hash is worked out without nameHash, so
  // checking a record adds no call to the trace.
  const uint64_t want[8] = {at(line), 0, 0, sim::hashName("SPEECH_PARAMS_STANDARD"), 0, 1, 1, 1};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(hex(slots[i]), hex(want[i])) << "slot " << i;
}

// The world is needed even though nothing is spoken, because building a record calls nameHash.
TEST(HostOpsSpeech, RequestIsEightSlotsZeroFilledAndHashesItsParameterSetEachTime) {
  static_assert(sizeof(SpeechRequest) == 64, "eight 8-byte slots");
  sim::World w;
  SpeechRequest r;
  memset(&r, 0xA5, sizeof r);  // stale bytes must not survive in the upper halves
  buildSpeechRequest(r, kLine);
  expectRecord(r.slots, kLine);

  // Builds over the record just used, so anything kept from the first line would show up here.
  buildSpeechRequest(r, kYawn);
  expectRecord(r.slots, kYawn);
  // The hash is asked for again on the second build. A cached one would leave a single entry in
  // the trace.
  EXPECT_EQ(w.texts(),
            (std::vector<std::string>{"nameHash(\"SPEECH_PARAMS_STANDARD\")", "nameHash(\"SPEECH_PARAMS_STANDARD\")"}));
}

// Checks the trace for order and the recorded speech for content. speakLine takes no character, so
// it has to find the player itself, and the changed handle shows that it does not keep an old one.
TEST(HostOpsSpeech, SpeakLineBuildsTheRecordThenAsksForThePlayerAfreshThenPlays) {
  sim::World w;
  w.playerHandle = -5;
  speakLine(kYawn);
  w.playerHandle = 77;  // a new player between two lines is the one who speaks the second
  speakLine(kLine);

  // The texts fix the order within each line: hash, player, then speech. They also show that no
  // other call is made in between.
  EXPECT_EQ(w.texts(),
            (std::vector<std::string>{"nameHash(\"SPEECH_PARAMS_STANDARD\")", "playerCharacter()",
                                      "playSpeech(-5, {\"yawn_short\"})", "nameHash(\"SPEECH_PARAMS_STANDARD\")",
                                      "playerCharacter()", "playSpeech(77, {\"HORSE_CLICK\"})"}));
  const sim::Call* play = w.lastCall("playSpeech");
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(hex(play->slots[0]), hex(77));
  // The record belongs to speakLine, so its address cannot be known here and is only checked for
  // not being null. Its contents are checked below.
  EXPECT_NE(play->slots[1], 0u);
  ASSERT_EQ(w.speech.size(), 2u);
  EXPECT_EQ(w.speech[0].character, -5);
  // The world keeps the slots of each request, so the first record can still be read after the
  // second line was spoken. Slot 0 must be kYawn's own address, which means the name is passed on
  // and not copied.
  expectRecord(w.speech[0].slots, kYawn);
  EXPECT_EQ(w.speech[1].character, 77);
  expectRecord(w.speech[1].slots, kLine);
}

}  // namespace

// Hearthwood tests — expected game calls, as the simulated world's trace prints them.
//
// A test writes what the game must see as a short sum of these builders, by hand from the
// behaviour, never copied from the plugin's own output:
//
//   EXPECT_EQ(blockCalls(), completed(p.spursPrompt) + speak("SPURS_HORSE") + call("clearTasks", horse, 1, 1));
//
// Each builder is the one place where the printed form of its calls is spelt out, so a test
// names the behaviour ("the horse is asked whether it drinks") instead of the call strings.
//
// Index: the Calls type · one call · prompts · names and scenarios · points · other steps ·
// cutting a list.
#pragma once

#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "loop/scenario_points.h"
#include "prompts/prompts.h"
#include "sim/world.h"

//-----------------------------------------------------------------------------
// The Calls type
//-----------------------------------------------------------------------------

// Calls in the order the game sees them, one printed call each.
typedef std::vector<std::string> Calls;

// One printed call, as the single-call builders return it. It is a string, so it compares and
// prints as one; its own + makes two of them a list, where two plain strings would silently
// join into one wrong call.
struct OneCall : std::string {
  OneCall(std::string text) : std::string(std::move(text)) {}
};

inline Calls& operator+=(Calls& a, const Calls& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
inline Calls& operator+=(Calls& a, const std::string& b) {
  a.push_back(b);
  return a;
}
inline Calls operator+(Calls a, const Calls& b) { return a += b; }
inline Calls operator+(Calls a, const std::string& b) { return a += b; }
inline Calls operator+(const std::string& a, const Calls& b) { return Calls{a} + b; }
inline Calls operator+(const OneCall& a, const OneCall& b) { return Calls{a, b}; }

// n times the same calls.
inline Calls times(int n, const Calls& c) {
  Calls out;
  for (int i = 0; i < n; ++i) out += c;
  return out;
}

// The handles the world gives the player and the horse unless a test changes them.
const Handle player = 100;
const Handle horse = 200;

//-----------------------------------------------------------------------------
// One call
//-----------------------------------------------------------------------------

// Argument forms, as the trace prints them: ints in decimal, floats the short way, a hash the
// world knows by its name (pass the name), text quoted, an unnamed hash in hex.
struct Text {
  const char* text;
};
struct Hex {
  uint32_t value;
};
inline std::string argText(int v) { return std::to_string(v); }
inline std::string argText(bool v) { return v ? "1" : "0"; }
inline std::string argText(float v) { return sim::formatFloat(v); }
inline std::string argText(double v) { return sim::formatFloat((float)v); }
inline std::string argText(const char* name) { return name; }
inline std::string argText(const std::string& name) { return name; }
inline std::string argText(Text t) { return std::string("\"") + t.text + "\""; }
inline std::string argText(Hex h) {
  char buf[16];
  snprintf(buf, sizeof buf, "0x%08X", h.value);
  return buf;
}

// call("clearTasks", horse, 1, 1) is "clearTasks(200, 1, 1)".
template <typename... Args>
OneCall call(const char* name, const Args&... args) {
  std::string out = std::string(name) + "(";
  bool first = true;
  ((out += (first ? "" : ", ") + argText(args), first = false), ...);
  return out + ")";
}

//-----------------------------------------------------------------------------
// Prompts
//-----------------------------------------------------------------------------

// Showing or hiding one prompt: enabled, then visible, with the same value.
inline Calls showOrHide(Handle prompt, bool on) {
  return {call("promptSetEnabled", prompt, on), call("promptSetVisible", prompt, on)};
}
inline Calls show(Handle prompt) { return showOrHide(prompt, true); }
inline Calls hide(Handle prompt) { return showOrHide(prompt, false); }
// The same for several prompts, in the order given.
inline Calls showOrHideEach(std::initializer_list<Handle> prompts, bool on) {
  Calls out;
  for (Handle p : prompts) out += showOrHide(p, on);
  return out;
}

// The game asked whether the prompt was completed this frame.
inline OneCall completed(Handle prompt) { return call("promptCompleted", prompt, 0); }

// The horse's own prompt group, given to a horse command before it is shown.
inline OneCall toHorseGroup(Handle prompt, Handle group) { return call("promptSetGroup", prompt, group, 0); }

// The prompts that come and go together, in the order the plugin shows or hides them.
inline Calls sitMenuShown(const PromptSet& p) {
  return showOrHideEach({p.sitActivityPrompt, p.cancelPrompt, p.sitGroundPrompt}, true);
}
inline Calls sleepOptionsShownOrHidden(const PromptSet& p, bool on) {
  return showOrHideEach({p.sleepTwoHoursPrompt, p.sleepFourHoursPrompt, p.sleepSixHoursPrompt, p.cancelPrompt}, on);
}
inline Calls chairOptionsShownOrHidden(const PromptSet& p, bool on) {
  return showOrHideEach({p.chairCleanGunPrompt, p.chairHarmonicaPrompt, p.chairSmokePrompt}, on);
}

// hideActivityPrompts: the sit menu, the sleep options, the chair options and the prop
// activities, 14 prompts in this order.
inline Calls activityPromptsHidden(const PromptSet& p) {
  return showOrHideEach(
      {p.sitActivityPrompt, p.cancelPrompt, p.sitGroundPrompt, p.sleepTwoHoursPrompt, p.sleepFourHoursPrompt,
       p.sleepSixHoursPrompt, p.chairCleanGunPrompt, p.chairHarmonicaPrompt, p.chairSmokePrompt, p.playGuitarPrompt,
       p.readBookPrompt, p.sweepPrompt, p.readNewspaperPrompt, p.rakePrompt},
      false);
}

//-----------------------------------------------------------------------------
// Names and scenarios
//-----------------------------------------------------------------------------

// A name hashed by the game at the moment it is needed.
inline OneCall hashOf(const char* name) { return call("nameHash", Text{name}); }

// Whether a character performs a scenario whose hash was made at set-up (a table entry).
inline OneCall performs(Handle character, const char* scenario) {
  return call("characterInScenario", character, scenario);
}
// The same with the name hashed on the spot.
inline Calls performsNow(Handle character, const char* scenario) {
  return {hashOf(scenario), performs(character, scenario)};
}
// performs() for each of the first count names of a table, in table order.
inline Calls performsEach(Handle character, const char* const* names, int count) {
  Calls out;
  for (int i = 0; i < count; ++i) out += performs(character, names[i]);
  return out;
}
// performs() down a table in its order until the name that matches, that one included; the
// whole table when match is null or not in it.
inline Calls performsUntil(Handle character, const char* const* names, int count, const char* match) {
  Calls out;
  for (int i = 0; i < count; ++i) {
    out += performs(character, names[i]);
    if (match != nullptr && strcmp(names[i], match) == 0) break;
  }
  return out;
}
// A name hashed on the spot, for each name of a table.
template <size_t N>
Calls hashesOf(const char* const (&names)[N]) {
  Calls out;
  for (const char* n : names) out += hashOf(n);
  return out;
}

//-----------------------------------------------------------------------------
// Scenario points
//-----------------------------------------------------------------------------

// A new point of a scenario at a spot, the scenario hashed on the spot.
inline Calls createPoint(const char* scenario, sim::Pos at, float heading) {
  return {hashOf(scenario), call("createScenarioPoint", scenario, at.x, at.y, at.z, heading, 0, -1, 1)};
}
// A character told to use a point, for a duration (-1: until it is ended).
inline OneCall usePoint(Handle character, Handle point, int32_t duration = -1) {
  return call("useScenarioPoint", character, point, 0, duration, 1, 0, 0, 1, -1082130432.0f, 1);
}
inline OneCall deletePoint(Handle point) { return call("deleteScenarioPoint", point); }
// The point a field held before it took a new one, deleted once the character has been sent
// to the new one; nothing when the field held none (0 or -1).
inline Calls earlierLetGo(Handle earlier) {
  return earlier == 0 || earlier == -1 ? Calls{} : Calls{deletePoint(earlier)};
}
// A character sent to a new point of a scenario at a spot: the point created there, then used
// until it is ended; then the field's earlier point let go of.
inline Calls activityAt(const char* scenario, sim::Pos at, float heading, Handle point, Handle character = player,
                        Handle earlier = noPoint) {
  return createPoint(scenario, at, heading) + usePoint(character, point) + earlierLetGo(earlier);
}

//-----------------------------------------------------------------------------
// Other steps
//-----------------------------------------------------------------------------

// The game timer read.
inline OneCall timerAsked() { return call("gameTimer"); }
// The script waiting inside a frame (0: the frame's own end).
inline OneCall waited(int ms) { return call("scriptWait", ms); }
// One core of a character set to a value.
inline OneCall coreSet(Handle character, int core, int32_t value) {
  return call("setCoreValue", character, core, value);
}
// A character's tasks cleared at once, which ends the scenario it performs.
inline OneCall tasksCleared(Handle character) { return call("clearTasks", character, 1, 1); }
// A character's weapons put away.
inline OneCall weaponsHidden(Handle character) { return call("hideWeapons", character, 0, 1); }

// A line spoken for the player: the parameter set hashed, the player asked for afresh.
inline Calls speak(const char* line, Handle speaker = player) {
  return {hashOf("SPEECH_PARAMS_STANDARD"), call("playerCharacter"),
          call("playSpeech", speaker, std::string("{\"") + line + "\"}")};
}

// The action key read on a keyboard: usingKeyboard first, then the key, held.
inline Calls keyboardKey(uint32_t control) {
  return {call("usingKeyboard", 0), call("controlPressed", 0, Hex{control})};
}

// anyMovementPressed asking down its four controls until the held one (or all four).
inline Calls movementAsked(int asked = 4) {
  const char* const controls[] = {"INPUT_MOVE_UP_ONLY", "INPUT_MOVE_DOWN_ONLY", "INPUT_MOVE_LEFT_ONLY",
                                  "INPUT_MOVE_RIGHT_ONLY"};
  Calls out;
  for (int i = 0; i < asked; ++i) out += Calls{hashOf(controls[i]), call("controlPressed", 0, controls[i])};
  return out;
}

// playerInTown: the player read afresh, its position, the zone there.
inline Calls zoneAsked(sim::Pos at) {
  return {call("playerCharacter"), call("entityPosition", player, 1, 1), call("zoneAt", at.x, at.y, at.z, 1)};
}

//-----------------------------------------------------------------------------
// Cutting a list
//-----------------------------------------------------------------------------
// A missing call shows as a line of its own ("<x not called>"), so a failure says why.

// The first n calls (all of them when there are fewer).
inline Calls head(const Calls& calls, size_t n) {
  return Calls(calls.begin(), calls.begin() + (long)std::min(n, calls.size()));
}
// The calls after the first one equal to after, up to (not including) the first later one
// equal to before; to the end when there is none.
inline Calls stretch(const Calls& calls, const std::string& after, const std::string& before) {
  auto from = std::find(calls.begin(), calls.end(), after);
  if (from == calls.end()) return {"<" + after + " not called>"};
  ++from;
  return Calls(from, std::find(from, calls.end(), before));
}
// The calls before the first one equal to before (all when there is none).
inline Calls upTo(const Calls& calls, const std::string& before) {
  return Calls(calls.begin(), std::find(calls.begin(), calls.end(), before));
}
// The calls from the last one equal to first to the end.
inline Calls fromLast(const Calls& calls, const std::string& first) {
  auto at = std::find(calls.rbegin(), calls.rend(), first);
  if (at == calls.rend()) return {"<" + first + " not called>"};
  return Calls(calls.begin() + (calls.rend() - at - 1), calls.end());
}
// The calls that are among the wanted ones, in their order; one made twice is kept twice.
inline Calls keptOnly(const Calls& calls, const Calls& wanted) {
  Calls out;
  for (const std::string& c : calls)
    if (std::find(wanted.begin(), wanted.end(), c) != wanted.end()) out.push_back(c);
  return out;
}
// Only the showing and hiding among prompt calls (onPrompt also holds completion tests).
inline Calls shownOrHiddenOnly(const Calls& promptCalls) {
  Calls out;
  for (const std::string& c : promptCalls)
    if (c.rfind("promptSetEnabled(", 0) == 0 || c.rfind("promptSetVisible(", 0) == 0) out.push_back(c);
  return out;
}

// Hearthwood simulator — the numbers the game gives a meaning to, as the world, the scene
// language and the timelines name them.
//
// Like the operation table (sim/ops.h), this is the test side's own reading of the game,
// written apart from the plugin's constants (src/host/game_ops.h): the world and the scenes
// speak of "stamina (core 1)" and "dirtiness (attribute 16)", and a number the plugin gets
// wrong shows up under the wrong name instead of agreeing with itself.
//
// Index: cores and attributes · scenario point flags.
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>

#include <string>

namespace sim {

//-----------------------------------------------------------------------------
// Cores and attributes
//-----------------------------------------------------------------------------

// One core or attribute the game names: its index, the word a scene writes for it, and the
// words a timeline shows.
struct GameIndexName {
  int32_t index;
  const char* word;  // in scenes and world commands: "stamina", "skin-dirtiness"
  const char* text;  // in timelines: "stamina", "skin dirtiness"
};

// The attribute cores (eAttributeCore), each on the game's 0-100 scale.
inline constexpr GameIndexName coreNames[] = {
    {0, "health", "health"},
    {1, "stamina", "stamina"},
    {2, "dead-eye", "dead eye"},
};
inline constexpr int coreCount = 3;
// The scale the game keeps every core on: a value asked above or below it is held at its end.
inline constexpr int32_t coreScaleLow = 0, coreScaleHigh = 100;
inline int32_t onCoreScale(int32_t value) {
  return value < coreScaleLow ? coreScaleLow : value > coreScaleHigh ? coreScaleHigh : value;
}

// The attributes the plugin reads or sets (ePedAttribute); the game has 23, 0 to 22.
inline constexpr GameIndexName attributeNames[] = {
    {13, "body-weight", "body weight"},        // SA_BodyWeight
    {16, "dirtiness", "dirtiness"},            // SA_Dirtiness
    {22, "skin-dirtiness", "skin dirtiness"},  // SA_DirtinessSkin
};
inline constexpr int attributeCount = 23;

template <size_t N>
inline const GameIndexName* findIndexName(const GameIndexName (&names)[N], int32_t index) {
  for (const GameIndexName& n : names)
    if (n.index == index) return &n;
  return nullptr;
}
template <size_t N>
inline const GameIndexName* findIndexWord(const GameIndexName (&names)[N], const std::string& word) {
  for (const GameIndexName& n : names)
    if (word == n.word) return &n;
  return nullptr;
}

// "stamina (core 1)", or "core 7" for one the game does not name.
inline std::string coreText(int32_t index) {
  const GameIndexName* n = findIndexName(coreNames, index);
  std::string number = "core " + std::to_string(index);
  return n ? std::string(n->text) + " (" + number + ")" : number;
}
// "dirtiness (attribute 16)", or "attribute 5" for one the plugin has no use for.
inline std::string attributeText(int32_t index) {
  const GameIndexName* n = findIndexName(attributeNames, index);
  std::string number = "attribute " + std::to_string(index);
  return n ? std::string(n->text) + " (" + number + ")" : number;
}

//-----------------------------------------------------------------------------
// Scenario point flags
//-----------------------------------------------------------------------------

// A flag of a scenario point, by its index in the game's list of point flags.
struct PointFlagName {
  int32_t flag;
  const char* name;
};

inline constexpr PointFlagName pointFlagNames[] = {
    {10, "EndScenarioIfPlayerWithinRadius"},  // set, the scenario ends when the player comes close
};

// "flag EndScenarioIfPlayerWithinRadius", or "flag 3" for one not listed.
inline std::string pointFlagText(int32_t flag) {
  for (const PointFlagName& f : pointFlagNames)
    if (f.flag == flag) return std::string("flag ") + f.name;
  return "flag " + std::to_string(flag);
}

}  // namespace sim

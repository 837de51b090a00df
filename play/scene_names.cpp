// Hearthwood scene player — the names a scene may use (see scene_names.h for where each set
// comes from).
//
// Index: the sets · judging a name · props and key letters.
#include "play/scene_names.h"

#include <string.h>

#include <iterator>

#include "actions/chairs.h"
#include "actions/horse_care.h"
#include "actions/props.h"
#include "actions/sleep.h"
#include "actions/water_ground.h"
#include "host/game_ops.h"
#include "loop/held_props.h"
#include "loop/input.h"
#include "loop/seat_scan.h"
#include "loop/snapshot.h"
#include "prompts/prompts.h"
#include "settings/settings.h"
#include "sim/message_words.h"
#include "sim/world.h"

namespace sim {

const char sceneGunWeapon[] = "WEAPON_REVOLVER_CATTLEMAN";
// The game's hash of it is the plugin's unarmedWeaponHash (a test holds them together).
const char unarmedWeaponName[] = "weapon_unarmed";

//-----------------------------------------------------------------------------
// The sets
//-----------------------------------------------------------------------------

namespace {

// One kind's names, each once, with their hashes for the kinds the game hashes.
struct NameSet {
  std::vector<const char*> names;
  std::vector<uint32_t> hashes;
  bool hashed = false;

  void add(const char* name) {
    for (const char* n : names)
      if (hashed ? hashName(n) == hashName(name) : strcmp(n, name) == 0) return;
    names.push_back(name);
    hashes.push_back(hashName(name));
  }
  template <size_t N>
  void addAll(const char* const (&table)[N]) {
    for (const char* name : table) add(name);
  }
  bool has(const std::string& word) const {
    uint32_t h = hashName(word.c_str());
    for (size_t i = 0; i < names.size(); ++i)
      if (hashed ? hashes[i] == h : word == names[i]) return true;
    return false;
  }
};

NameSet makeSet(SceneName kind) {
  NameSet s;
  s.hashed = kind == SceneName::control || kind == SceneName::scenario || kind == SceneName::weapon;
  switch (kind) {
    case SceneName::control:
      for (const PromptDef& p : promptDefs) s.add(p.control);
      for (const char* c : {moveUpControl, moveDownControl, moveLeftControl, moveRightControl}) s.add(c);
      s.add(satchelMenuControl);
      break;
    case SceneName::scenario:
      // Where the player acts, then the horse, then the seats the plugin looks for.
      s.add(washFaceScenario);
      s.add(drinkWaterScenario);
      s.addAll(sitActivityNames);
      s.addAll(groundSitNames);
      s.addAll(sleepScenarioNames);
      s.add(chairSeatScenario);
      s.addAll(harmonicaNames);
      s.add(chairSmokeScenario);
      s.add(chairCleanGunScenario);
      s.addAll(guitarNames);
      for (const char* n : {broomScenario, bookScenario, newspaperScenario, rakeScenario}) s.add(n);
      s.addAll(groundScenarioNames);
      s.add(horseDrinkScenario);
      s.add(horseRestScenario);
      s.addAll(horseGrazeScenarioNames);
      s.addAll(seatScenarioNames);
      break;
    case SceneName::weapon:
      s.add(sceneGunWeapon);
      s.add(unarmedWeaponName);
      break;
    case SceneName::attachName:
      for (const HeldPropRow& row : heldPropTable) s.add(row.attachName);
      break;
    case SceneName::style:
      s.add(cowboyStyle);
      break;
    case SceneName::speech:
      for (const char* n : {hitchLineMale, hitchLineFemale, horseClickLine, spursLine, yawnShort, yawnLong}) s.add(n);
      break;
    case SceneName::effect:
      s.add(sleepScreenEffect);
      break;
  }
  return s;
}

const NameSet& setOf(SceneName kind) {
  static const NameSet sets[] = {
      makeSet(SceneName::control),    makeSet(SceneName::scenario), makeSet(SceneName::weapon),
      makeSet(SceneName::attachName), makeSet(SceneName::style),    makeSet(SceneName::speech),
      makeSet(SceneName::effect),
  };
  return sets[(int)kind];
}

}  // namespace

const std::vector<const char*>& sceneNames(SceneName kind) { return setOf(kind).names; }

//-----------------------------------------------------------------------------
// Judging a name
//-----------------------------------------------------------------------------

// How the messages speak of a kind, in the order of SceneName.
struct KindWords {
  const char* none;     // "no control the plugin reads is named"
  const char* another;  // what a scene may write besides the names, or ""
};

static const KindWords kindWords[] = {
    {"no control the plugin reads is named", " (any other control goes by its 0x hash)"},
    {"no scenario of the plugin is named", " (any other goes by its 0x hash)"},
    {"no weapon a scene knows is named", " (any other goes by its 0x hash)"},
    {"no prop the plugin looks for is attached as", ""},
    {"the plugin sets no walking style named", ""},
    {"the plugin speaks no line named", ""},
    {"the plugin starts no screen effect named", ""},
};

std::string unknownSceneName(SceneName kind, const std::string& word) {
  const NameSet& set = setOf(kind);
  if (set.has(word)) return "";
  const KindWords& k = kindWords[(int)kind];
  std::string why = std::string(k.none) + " " + quoted(word);
  // A character that only looks right is the mistake: the closest names would hide it.
  std::string odd = oddCharacters(word);
  if (!odd.empty()) return why + " (" + odd + ")";
  if (kind == SceneName::control && keyLetterControl(word))
    return why + ": the keyboard key " + word + " is held with \"hold key " + word + "\"";
  if (set.names.size() == 1) return why + ": it has only " + set.names[0] + k.another;
  return why + "; the closest of its " + std::to_string(set.names.size()) + ": " + closestNames(word, set.names) +
         k.another;
}

std::string judgeCommandName(NameKind kind, const std::string& word) {
  switch (kind) {
    case NameKind::control:
      return unknownSceneName(SceneName::control, word);
    case NameKind::scenario:
      return unknownSceneName(SceneName::scenario, word);
    case NameKind::weapon:
      return unknownSceneName(SceneName::weapon, word);
    case NameKind::attachName:
      return unknownSceneName(SceneName::attachName, word);
  }
  return "";
}

//-----------------------------------------------------------------------------
// Props and key letters
//-----------------------------------------------------------------------------

// The word a scene holds each prop by, and the plugin's handle of it, which names its row.
struct PropWord {
  const char* word;
  Handle HeldProps::*handle;
};

static const PropWord propWords[] = {
    {"guitar", &HeldProps::heldGuitar}, {"broom", &HeldProps::heldBroom},
    {"book", &HeldProps::heldBook},     {"newspaper", &HeldProps::heldNewspaper},
    {"rake", &HeldProps::heldRake},     {"cigarette", &HeldProps::heldCigarette},
};

const char* propAttachName(const std::string& word) {
  for (const PropWord& p : propWords) {
    if (word != p.word) continue;
    for (const HeldPropRow& row : heldPropTable)
      if (row.handle == p.handle) return row.attachName;
  }
  return nullptr;
}

std::string propWordList() {
  std::string list;
  for (const PropWord& p : propWords) list += std::string(list.empty() ? "" : " ") + p.word;
  return list;
}

std::string closestPropWord(const std::string& word) {
  std::vector<const char*> words;
  for (const PropWord& p : propWords) words.push_back(p.word);
  // The list of six is in the message already: only a word close to one is taken for a typo.
  std::string closest = closestNames(word, words, 1);
  return nameDistance(word, closest) * 2 <= closest.size() ? closest : "";
}

uint32_t keyLetterControl(const std::string& letter) {
  if (letter.size() != 1) return 0;
  for (const ActionKeyRow& row : actionKeyTable)
    if (row.letter == letter[0]) return row.control;
  return 0;
}

std::string keyLetterList() {
  std::string list;
  for (const ActionKeyRow& row : actionKeyTable) list += std::string(list.empty() ? "" : " ") + row.letter;
  return list;
}

}  // namespace sim

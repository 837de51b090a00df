// Hearthwood scene player — the names a scene may use, and the words it has for some of them.
//
// Each set has one definition, which it is read from; nothing here copies a name:
//   operations                 sim/ops.h, by the project's name or the game's (findOpByName)
//   controls                   the plugin's: the prompt table's controls (src/prompts), the
//                              movement controls (src/loop/input.h), the satchel control
//                              (src/loop/snapshot.h); any other control by its 0x hash, as the
//                              key letters' (hold key L gives them)
//   scenarios, point types     the plugin's scenario names (the tables and names of the
//                              blocks in src/actions and of src/loop)
//   speech lines, the screen effect, the walking style
//                              the plugin's (src/actions/horse_care.h, sleep.h,
//                              src/loop/held_props.h)
//   prop attach names          the plugin's held-prop table (src/loop/held_props.h)
//   weapons                    the game's weapon_unarmed, whose hash the plugin compares with,
//                              and the gun of "player draws gun", defined here
//   key letters                the plugin's action key table (src/settings/settings.h)
// A scene that names anything else names what the plugin never asks the game about: a typo,
// which would make the scene pass without testing what it says. The world's own name table
// (World::names) is no such set: it remembers every name hashed, typos included.
//
// Names the game hashes (controls, scenarios, weapons) match without regard to case, as the
// game's hash does; the others (the world compares them as text) match exactly.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "sim/commands.h"

namespace sim {

// What a name stands for.
enum class SceneName : uint8_t { control, scenario, weapon, attachName, style, speech, effect };

// The names of a kind, each once, in the order of their definitions.
const std::vector<const char*>& sceneNames(SceneName kind);

// "" when word is a name of the kind; else why not, with its odd characters and the closest
// names, e.g. "no control the plugin reads is named \"INPUT_CONTXT_Y\"; the closest of its 11:
// INPUT_CONTEXT_Y, INPUT_CONTEXT_X, INPUT_CONTEXT_B (or a control by its 0x hash)".
std::string unknownSceneName(SceneName kind, const std::string& word);

// The judge applyCommand takes: world commands name what a scene may name.
std::string judgeCommandName(NameKind kind, const std::string& word);

// The gun a scene's player draws, and the game's name of an empty hand.
extern const char sceneGunWeapon[];
extern const char unarmedWeaponName[];

// The attach name of a prop by the word a scene holds it by ("guitar"); null for no prop.
const char* propAttachName(const std::string& word);
// The prop words, "guitar broom book newspaper rake cigarette"; and the one a word is a typo of
// (at most half its letters off), or "".
std::string propWordList();
std::string closestPropWord(const std::string& word);

// The control of a key letter ("X"); 0 for none. And the letters, "T Z X U I N V F".
uint32_t keyLetterControl(const std::string& letter);
std::string keyLetterList();

}  // namespace sim

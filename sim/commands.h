// Hearthwood simulator — one-line commands that set up the world, for drivers that cannot
// call the C++ API (the Windows host double's runner, play-through tools).
//
// A command is words separated by spaces; '#' starts a comment. CONTROL and NAME are names
// (hashed like nameHash) or 0x hex hashes; b is 0 or 1.
//   keyboard b                      usingKeyboard
//   hold CONTROL | release CONTROL  a control held across frames
//   press CONTROL                   just pressed in the coming frame
//   complete HANDLE                 prompt completed in the coming frame
//   complete-label TEXT...          the same, for the first prompt with that label
//   player|horse pos X Y Z | heading H | water b | still b | combat b | mounted b | male b
//   player|horse scenario NAME|none | any b | core I V | overpowered I b | attr I V
//                                   (cores I 0 to 2, attributes I 0 to 22)
//   player|horse weapon HASH | prop ATTACH [HANDLE] | drop ATTACH | group HANDLE
//   no-horse                        playerHorse returns 0
//   seat TYPE X Y Z HEADING         a world scenario point
//   find TYPE RESULT                findScenarioPoint for that type always answers RESULT
//   remove-point HANDLE | create-result HANDLE | autostart b
//   clock HH:MM[:SS] | clock freeze | clock run
//   timer MS | frame-ms MS | random V... | op NAME VALUE
//   zone X1 Y1 Z1 X2 Y2 Z2 [ID] | player-zone ID
//   key CODE [REPEATS SCAN F4 F5 F6 F7]   a keyboard message to the registered handlers
#pragma once

#include <string>

#include "sim/world.h"

namespace sim {

// The words that start a command, and the fields after player|horse, in the order of the
// list above: the scene language's messages name them where a word is not known.
inline constexpr const char* commandWords[] = {
    "keyboard", "hold",     "release",  "press",  "complete",     "complete-label", "player",
    "horse",    "no-horse", "seat",     "find",   "remove-point", "create-result",  "autostart",
    "clock",    "timer",    "frame-ms", "random", "op",           "zone",           "player-zone",
    "key",
};
inline constexpr const char* characterFields[] = {
    "pos", "heading", "water",       "still", "combat", "mounted", "male", "scenario",
    "any", "core",    "overpowered", "attr",  "weapon", "prop",    "drop", "group",
};

// The game's attribute cores (0 health, 1 stamina, 2 dead eye) and attributes, by index:
// the indexes the commands and the scene's checks accept.
inline constexpr int coreCount = 3;
inline constexpr int attributeCount = 23;
// Why an index is none of the game's, for field core, overpowered, overpower (cores) or attr
// (attributes), e.g. "core 9 is none of the game's: its cores are 0 to 2"; "" when it is one.
std::string indexRangeError(const std::string& field, long long index);

// Applies one command; false with the reason in error when the line is not understood.
bool applyCommand(World& world, const std::string& line, std::string* error);

}  // namespace sim

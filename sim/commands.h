// Hearthwood simulator — one-line commands that set up the world, for drivers that cannot
// call the C++ API (the Windows host double's runner, play-through tools).
//
// A command is words separated by spaces or tabs; '#' starts a comment. CONTROL and NAME are
// names (hashed like nameHash) or 0x hex hashes; b is 0 or 1; whole numbers are decimal
// (a key CODE may be 0x hex too) and fit the game's 32 bits.
//   keyboard b                      usingKeyboard
//   hold CONTROL | release CONTROL  a control held across frames
//   press CONTROL                   just pressed in the coming frame
//   complete HANDLE                 prompt completed in the coming frame
//   complete-label TEXT...          the same, for the first prompt with that label
//   player|horse pos X Y Z | heading H | water b | still b | combat b | mounted b | male b
//   player|horse scenario NAME|none | any b | core I V | overpowered I b | attr I V
//                                   I a number (cores 0 to 2, attributes 0 to 22) or the
//                                   game's name: cores health stamina dead-eye, attributes
//                                   body-weight (13) dirtiness (16) skin-dirtiness (22)
//   player|horse weapon HASH | prop ATTACH [HANDLE] | drop ATTACH | group HANDLE
//   no-horse                        playerHorse returns 0
//   seat TYPE X Y Z HEADING         a world scenario point
//   find TYPE RESULT                findScenarioPoint for that type always answers RESULT
//   remove-point HANDLE | create-result HANDLE | autostart b
//   clock HH:MM[:SS] | clock freeze | clock run
//   timer MS | frame-ms MS (1 to 60000) | random V... | op NAME VALUE   (NAME: an operation
//                                   of sim/ops.h, by its name or the game's: what it answers
//                                   from now on)
//   zone X1 Y1 Z1 X2 Y2 Z2 [ID] | player-zone ID
//   key CODE [REPEATS SCAN F4 F5 F6 F7]   a keyboard message to the registered handlers
#pragma once

#include <string>

#include "sim/game_numbers.h"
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

// Why an index is none of the game's, for field core, overpowered, overpower (cores) or attr
// (attributes), e.g. "core 9 is none of the game's: its cores are 0 to 2"; "" when it is one.
std::string indexRangeError(const std::string& field, long long index);

// The core or attribute (field attr) a word stands for: a number the game has, or its name
// (sim/game_numbers.h), e.g. "stamina" for core 1. False with the reason in error otherwise.
bool gameIndex(const std::string& field, const std::string& word, int32_t* index, std::string* error);
// What a field's index may be, for messages: "health (0), stamina (1), dead-eye (2), or 0 to 2".
std::string gameIndexWords(const std::string& field);

// How to write what a word meant, or "" when it means nothing else: for a word that stands for
// no name (nothing, no, null, empty, 0, None ...) where "none" is meant, e.g. `for no
// scenario write "none", not "nothing"` (what: "scenario"); for a word that stands for a flag
// (true, yes, on, false, no, off), e.g. `write 1, not "true"`.
std::string noneWordHint(const std::string& what, const std::string& word);
std::string flagWordHint(const std::string& word);

// What a name in a command stands for, for a driver that checks names against those it knows.
enum class NameKind : uint8_t {
  control,     // hold, release, press
  scenario,    // player|horse scenario; the TYPE of seat and find
  weapon,      // player|horse weapon
  attachName,  // player|horse prop, drop
};

// A driver's judge of names: "" when it knows the name, else why not (with the closest names
// it knows). A name written as a hash, 0x and up to eight hex digits, is that hash and is not
// judged.
typedef std::string (*NameJudge)(NameKind kind, const std::string& name);

// Applies one command; false with the reason in error when the line is not understood: an
// unknown word, a word too many or too few, a number that is none or out of its range, an
// operation the world does not know, or a name the judge (when one is given) does not know.
// Nothing is applied then.
bool applyCommand(World& world, const std::string& line, std::string* error, NameJudge judge = nullptr);

}  // namespace sim

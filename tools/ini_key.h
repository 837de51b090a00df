// hearthwood-ini — line 1, the action key: the letters the plugin takes, what players write
// instead, and the warnings about it.
#pragma once

#include <string>
#include <string_view>

#include "hearthwood_ini.h"

// True when the plugin takes the one-letter string c as a key; "X" is the fallback's own letter.
bool isKeyLetter(char c);

// True when the plugin reads a line-1 value as the letter it is: a key letter, nothing around it.
bool isKeyValue(std::string_view value);

// The letter whose control the plugin uses for a value, e.g. 'X' for anything unknown.
char keyLetterOf(std::string_view value);

// "F, I, N, T, U, V, X or Z".
std::string keyLetterList();

// Line 1: a value that is not a key letter falls back to X without a word. Names each reason,
// and the letter the player most likely meant where there is one. With doubled line ends, the
// carriage return each value keeps has a warning of its own.
void checkKey(IniReport& r, std::string_view firstRawLine, bool doubledEnds);

// The game's own use of the key line 1 picks, when it has one (F, V, I), as r.keyNote: no warning,
// as the key works, but holding it also does what the game does with it.
void noteKeyClash(IniReport& r);

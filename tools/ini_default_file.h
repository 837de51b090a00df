// hearthwood-ini — the default file, dist/Hearthwood.ini, and the names of the files of a game
// folder that the checker knows.
#pragma once

#include "hearthwood_ini.h"

inline constexpr int firstLabelLine = 5;  // lines 2 to 4 are read and never used

inline constexpr char settingsName[] = "Hearthwood.ini";
inline constexpr char pluginName[] = "Hearthwood.asi";
inline constexpr char hostName[] = "ScriptHookRDR2.dll";
inline constexpr char checkerName[] = "hearthwood-ini.exe";

// Line `line` (1 to 24) of the default file.
const IniDefaultLine& defaultLine(int line);

// The number of prompts a label line serves (line 21: book and newspaper).
int promptsLabelledBy(int line);

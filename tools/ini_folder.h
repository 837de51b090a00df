// hearthwood-ini — the folder around a settings file: near misses of its name, where it lies
// against the game folder, and the other copies of the settings and of the plugin there.
#pragma once

#include <string>
#include <vector>

#include "hearthwood_ini.h"
#include "ini_paths.h"

// What to do with a file whose name is close to `sought`, the settings file asked for; false when
// the name is not close. Closeness: the same name in other capitals, an extra extension, the
// extension left out or changed, and any name starting with "Hearthwood" that is not the plugin
// or the checker. rank orders the fixes, the likeliest first.
bool nearMissFix(const FolderEntry& entry, const std::string& folder, const std::string& sought, std::string& fix,
                 int& rank);

// The near misses of `sought` in a folder, the likeliest first; past a dozen, a last one with no
// name counts the rest.
std::vector<IniNearMiss> nearMissesOf(const std::string& folder, const std::string& sought);

// Where a folder lies against the game folder: the plugin beside it (or in its scripts folder,
// where an ASI loader loads plugins from) with the script host, the plugin alone, neither.
IniPlace placeOf(const std::string& folder);

// The look around a readable settings file: where it lies and what it is named (notes), other
// copies of the settings beside it and in its scripts folder (a note for each, or a warning for
// one with changes this file lacks), and a second copy of the plugin (a warning).
void lookAroundFile(IniReport& r);

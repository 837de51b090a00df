// hearthwood-ini — the folder around a settings file: near misses of its name, and where it lies
// against the game folder.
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

// Where a folder lies against the game folder.
IniPlace placeOf(const std::string& folder);

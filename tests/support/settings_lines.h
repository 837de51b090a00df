// Hearthwood tests — settings lines given to the plugin as if read from Hearthwood.ini.
#pragma once

#include <string>

#include "settings/settings.h"

// Every line empty, as when the file is missing.
inline void clearSettings() {
  for (SettingsLine& line : SettingsLines) line = SettingsLine();
}

// Line index + 1 holds value from now on; the text is kept here for as long as the test
// binary runs.
inline void setSettingsLine(int index, const std::string& value) {
  static std::string kept[settingsLineCount];
  kept[index] = value;
  SettingsLines[index] = SettingsLine{kept[index].c_str(), kept[index].size()};
}

// A value as a string, its 0 bytes included.
inline std::string valueOf(const SettingsLine& line) { return std::string(line.text, line.length); }

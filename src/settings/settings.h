// Hearthwood — the settings file and the action key.
//
// Hearthwood.ini holds 24 lines taken by position: line 1 the action key letter, lines 2
// to 4 unused, lines 5 to 24 the prompt labels. A line's value is everything after its
// first "=", verbatim; a line without "=" is its own value.
#pragma once

#include <stdint.h>

#include <istream>
#include <string>

const int settingsLineCount = 24;

// The values of lines 1 to 24, read once while the library loads.
extern std::string SettingsLines[settingsLineCount];

// Reads ".\Hearthwood.ini" from the current directory into SettingsLines. Runs during
// static initialisation; a missing or unreadable file leaves every line empty.
void readSettings();

// Reads the named file the same way; the lines past the file's end stay empty.
void readSettingsFile(const char* path, std::string (&lines)[settingsLineCount]);

// Reads settings lines from a stream: the one reader of the code base.
void readSettingsStream(std::istream& in, std::string (&lines)[settingsLineCount]);

// The stored value of line index + 1 (index 0 to 23); empty for any other index.
const std::string& settingsLine(int index);

// The game control for an action key value; anything but the eight letters gives "X"'s.
uint32_t actionKeyControl(const std::string& value);

// The control of "X", used for every value that matches no letter.
const uint32_t defaultActionKeyControl = 0x7DA48D2A;

// Hearthwood — the settings file and the action key.
//
// Hearthwood.ini holds 24 lines taken by position: line 1 the action key letter, lines 2
// to 4 unused, lines 5 to 24 the prompt labels. A line's value is everything after its
// first "=", verbatim; a line without "=" is its own value. The file is read as bytes: a CR
// right before a line feed is not part of the line, any other byte is (a CR that ends the
// file with no line feed after it too).
//
// The reader uses the C runtime alone: the file is read whole into storage allocated once,
// and split there in place.
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

const int settingsLineCount = 24;

// One line's value: length bytes at text, followed by a 0 (the value may hold 0 bytes of its
// own; the game sees it up to the first).
struct SettingsLine {
  const char* text = "";
  size_t length = 0;
};

// The values of lines 1 to 24, read once while the library loads; empty past the file's end.
extern SettingsLine SettingsLines[settingsLineCount];

// Reads ".\Hearthwood.ini" from the current directory into SettingsLines. Runs during
// static initialisation; a missing or unreadable file leaves every line empty. The storage
// lives as long as the library.
void readSettings();

// Reads a whole file in binary mode into storage from malloc of its size plus one (the caller
// frees it); null when the file cannot be opened, measured or read.
char* readFileBytes(const char* path, size_t* size);

// The same read of a file opened in binary mode by the caller, from its start; the caller closes
// it. The settings checker opens files by their Unicode names this way (_wfopen on Windows).
char* readOpenFileBytes(FILE* f, size_t* size);

// Splits size bytes into the 24 values, in place: each value's line end is overwritten with
// a 0, so bytes must hold size + 1 writable bytes. The lines past the bytes' end are empty.
void splitSettings(char* bytes, size_t size, SettingsLine (&lines)[settingsLineCount]);

// The stored value of line index + 1 (index 0 to 23); empty for any other index.
const SettingsLine& settingsLine(int index);

// One letter of line 1 and the game control it stands for: the control the game binds to that
// key by default.
struct ActionKeyRow {
  char letter;
  uint32_t control;
};
const int actionKeyCount = 8;
extern const ActionKeyRow actionKeyTable[actionKeyCount];

// The game control for an action key value; anything but the eight letters gives "X"'s.
uint32_t actionKeyControl(const char* value, size_t length);
inline uint32_t actionKeyControl(const SettingsLine& line) { return actionKeyControl(line.text, line.length); }

// The control of "X", used for every value that matches no letter.
const uint32_t defaultActionKeyControl = 0x7DA48D2A;

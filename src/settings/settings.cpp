// Hearthwood — settings reader and action key table.
//
// Index: action key table · reader · load-time read.
#include "settings/settings.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

//-----------------------------------------------------------------------------
// Action key table
//-----------------------------------------------------------------------------

const ActionKeyRow actionKeyTable[actionKeyCount] = {
    {'T', 0x9720FCEE}, {'Z', 0x43CDA5B0}, {'X', 0x7DA48D2A}, {'U', 0xD8F73058},
    {'I', 0xC1989F95}, {'N', 0x4BC9DABB}, {'V', 0x620A6C5E}, {'F', 0x424BD2D2},
};

uint32_t actionKeyControl(const char* value, size_t length) {
  if (length == 1)
    for (const ActionKeyRow& row : actionKeyTable)
      if (value[0] == row.letter) return row.control;
  return defaultActionKeyControl;
}

//-----------------------------------------------------------------------------
// Reader
//-----------------------------------------------------------------------------

char* readFileBytes(const char* path, size_t* size) {
  // Binary mode: the values are the file's bytes on every platform, and a stray Ctrl-Z does
  // not end the file early as Windows text mode would. The runtime's open shares the file
  // for reading and writing with other processes.
  FILE* f = fopen(path, "rb");
  if (!f) return nullptr;
  char* bytes = readOpenFileBytes(f, size);
  fclose(f);
  return bytes;
}

char* readOpenFileBytes(FILE* f, size_t* size) {
  char* bytes = nullptr;
  long length = -1;
  if (fseek(f, 0, SEEK_END) == 0) length = ftell(f);
  if (length >= 0 && fseek(f, 0, SEEK_SET) == 0) bytes = (char*)malloc((size_t)length + 1);
  if (bytes) {
    // A file that shrank since it was measured gives what it still holds; a read error (a
    // folder opened as a file) gives nothing.
    size_t got = fread(bytes, 1, (size_t)length, f);
    if (ferror(f)) {
      free(bytes);
      bytes = nullptr;
    } else {
      bytes[got] = 0;
      *size = got;
    }
  }
  return bytes;
}

void splitSettings(char* bytes, size_t size, SettingsLine (&lines)[settingsLineCount]) {
  size_t pos = 0;
  bool more = true;  // the last line read ended in a line feed
  for (SettingsLine& line : lines) {
    line = SettingsLine();
    if (!more || pos >= size) {
      more = false;
      continue;
    }
    char* start = bytes + pos;
    char* lf = (char*)memchr(start, '\n', size - pos);
    char* end = lf ? lf : bytes + size;
    // The CR of a CRLF line end is not part of the line; one that ends the file stays.
    if (lf && end > start && end[-1] == '\r') --end;
    char* eq = (char*)memchr(start, '=', (size_t)(end - start));
    char* value = eq ? eq + 1 : start;
    *end = 0;
    line.text = value;
    line.length = (size_t)(end - value);
    pos = lf ? (size_t)(lf - bytes) + 1 : size;
    more = lf != nullptr;
  }
}

#ifdef _WIN32
static const char settingsPath[] = ".\\Hearthwood.ini";
#else
static const char settingsPath[] = "./Hearthwood.ini";
#endif

SettingsLine SettingsLines[settingsLineCount];

void readSettings() {
  // The storage is kept: the lines point into it for as long as the library is loaded.
  size_t size = 0;
  char* bytes = readFileBytes(settingsPath, &size);
  for (SettingsLine& line : SettingsLines) line = SettingsLine();
  if (bytes) splitSettings(bytes, size, SettingsLines);
}

const SettingsLine& settingsLine(int index) {
  static const SettingsLine none;
  if (index < 0 || index >= settingsLineCount) return none;
  return SettingsLines[index];
}

//-----------------------------------------------------------------------------
// Load-time read
//-----------------------------------------------------------------------------

// The plugin's only dynamic initialiser: SettingsLines needs none, so it is ready before.
[[maybe_unused]] static const bool settingsReadAtLoad = (readSettings(), true);

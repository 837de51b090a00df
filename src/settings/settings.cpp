// Hearthwood — settings reader and action key table.
#include "settings/settings.h"

#include <fstream>

//-----------------------------------------------------------------------------
// Action key table
//-----------------------------------------------------------------------------

// One letter and the game control it stands for.
struct ActionKeyRow {
  const char* letter;
  uint32_t control;
};

static const ActionKeyRow actionKeyTable[] = {
    {"T", 0x9720FCEE}, {"Z", 0x43CDA5B0}, {"X", 0x7DA48D2A}, {"U", 0xD8F73058},
    {"I", 0xC1989F95}, {"N", 0x4BC9DABB}, {"V", 0x620A6C5E}, {"F", 0x424BD2D2},
};

uint32_t actionKeyControl(const std::string& value) {
  for (const ActionKeyRow& row : actionKeyTable)
    if (value == row.letter) return row.control;
  return defaultActionKeyControl;
}

//-----------------------------------------------------------------------------
// Reader
//-----------------------------------------------------------------------------

void readSettingsStream(std::istream& in, std::string (&lines)[settingsLineCount]) {
  for (int i = 0; i < settingsLineCount; ++i) {
    lines[i].clear();
    // A stream past its end (or never opened) delivers nothing: the line stays empty.
    if (!in.good()) continue;
    std::getline(in, lines[i]);
    // The file is read as bytes, so a CRLF line end leaves its CR; it is not part of the line.
    // A CR that ends the file with no line feed after it stays.
    if (!in.eof() && !lines[i].empty() && lines[i].back() == '\r') lines[i].pop_back();
    std::string::size_type eq = lines[i].find('=');
    if (eq != std::string::npos) lines[i].erase(0, eq + 1);
  }
}

void readSettingsFile(const char* path, std::string (&lines)[settingsLineCount]) {
  // Binary mode: the values are the file's bytes on every platform, and a stray Ctrl-Z
  // does not end the file early as Windows text mode would. The runtime's open shares the
  // file for reading and writing with other processes.
  std::ifstream in(path, std::ios::in | std::ios::binary);
  readSettingsStream(in, lines);
}

#ifdef _WIN32
static const char settingsPath[] = ".\\Hearthwood.ini";
#else
static const char settingsPath[] = "./Hearthwood.ini";
#endif

void readSettings() { readSettingsFile(settingsPath, SettingsLines); }

const std::string& settingsLine(int index) {
  static const std::string none;
  if (index < 0 || index >= settingsLineCount) return none;
  return SettingsLines[index];
}

//-----------------------------------------------------------------------------
// Load-time read
//-----------------------------------------------------------------------------

// SettingsLines is defined before the read so that it is constructed first; this read is
// the plugin's only dynamic initialiser, so it runs after the standard library's own.
std::string SettingsLines[settingsLineCount];
[[maybe_unused]] static const bool settingsReadAtLoad = (readSettings(), true);

// hearthwood-ini — the plugin's reading: the only calls into the plugin, its settings reader and
// its key table. Whatever their interface becomes, the checker meets it here.
#include "ini_plugin.h"

#include <string.h>

#include <string>
#include <vector>

#include "hearthwood_ini.h"

using std::string_view;

// The only calls into the plugin: its settings reader and its key table. Whatever their interface
// becomes, the checker meets it here.

void pluginValues(const std::string& bytes, std::string (&lines)[settingsLineCount]) {
  std::vector<char> copy(bytes.begin(), bytes.end());
  copy.push_back(0);  // the split ends the last line here
  SettingsLine split[settingsLineCount];
  splitSettings(copy.data(), bytes.size(), split);
  for (int i = 0; i < settingsLineCount; ++i) lines[i] = std::string(split[i].text, split[i].length);
}

void splitInPlace(char* bytes, size_t size, string_view (&values)[settingsLineCount]) {
  struct Kept {
    size_t at;
    char a, b;  // the bytes at at - 1 and at: a CR and its line feed, or the byte before a line feed
  };
  std::vector<Kept> kept;
  size_t pos = 0;
  for (int line = 0; line < settingsLineCount && pos < size; ++line) {
    const char* lf = (const char*)memchr(bytes + pos, '\n', size - pos);
    if (!lf) break;
    size_t at = (size_t)(lf - bytes);
    kept.push_back(Kept{at, at > 0 ? bytes[at - 1] : '\n', '\n'});
    pos = at + 1;
  }
  SettingsLine split[settingsLineCount];
  splitSettings(bytes, size, split);
  for (const Kept& k : kept) {
    if (k.at > 0) bytes[k.at - 1] = k.a;
    bytes[k.at] = k.b;
  }
  for (int i = 0; i < settingsLineCount; ++i) values[i] = string_view(split[i].text, split[i].length);
}

uint32_t keyControl(string_view value) { return actionKeyControl(value.data(), value.size()); }

// The player's guide (dist/README.txt, README.txt in the zip) against the code it describes:
// each prompt's row names the gamepad button and game control the prompt table gives it, the
// key letters are the plugin's, and every shipped translation is named.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "hearthwood_ini.h"
#include "prompts/prompts.h"
#include "support/files.h"

namespace {

std::vector<std::string> guideLines() {
  std::ifstream in(std::string(HEARTHWOOD_DIST_DIR) + "/README.txt");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The button the guide gives a control: the face buttons of an Xbox pad carry the letters of
// the context controls.
std::string buttonOf(const std::string& control) {
  if (control.compare(0, 14, "INPUT_CONTEXT_") == 0) return control.substr(14);
  if (control == "INPUT_SPRINT") return "sprint";
  return "see prompt";
}

// "  Wash face               Y              INPUT_CONTEXT_Y" split into its three columns, or
// empty when the line is no prompt row.
std::vector<std::string> rowColumns(const std::string& line) {
  std::vector<std::string> columns;
  if (line.compare(0, 2, "  ") != 0 || line.find("INPUT_") == std::string::npos) return columns;
  size_t at = 2;
  while (at < line.size()) {
    size_t end = line.find("  ", at);
    if (end == std::string::npos) end = line.size();
    columns.push_back(line.substr(at, end - at));
    at = line.find_first_not_of(' ', end);
    if (at == std::string::npos) break;
  }
  return columns;
}

TEST(Guide, EachPromptRowHasItsButtonAndControl) {
  std::vector<std::string> lines = guideLines();
  ASSERT_FALSE(lines.empty());
  for (const PromptDef& def : promptDefs) {
    std::string label = iniDefaultLines[def.labelLine - 1].value;
    int rows = 0;
    for (const std::string& line : lines) {
      std::vector<std::string> columns = rowColumns(line);
      if (columns.size() != 3 || columns[0] != label) continue;
      ++rows;
      EXPECT_EQ(columns[1], buttonOf(def.control)) << line;
      EXPECT_EQ(columns[2], def.control) << line;
    }
    EXPECT_GE(rows, 1) << "the guide has no row for " << def.name << " (\"" << label << "\")";
  }
}

TEST(Guide, NamesTheKeyLettersAndTheTranslations) {
  std::string letters;
  for (char c = 'A'; c <= 'Z'; ++c)
    if (c == 'X' || actionKeyControl(&c, 1) != defaultActionKeyControl) letters += c;
  std::string guide;
  for (const std::string& line : guideLines()) guide += line + "\n";
  size_t row = guide.find("\n  T   Z   X   U   I   N   V   F\n");
  ASSERT_NE(row, std::string::npos) << "no row of the eight key letters";
  std::string listed = guide.substr(row + 1, guide.find('\n', row + 1) - row - 1);
  std::string sorted;
  for (char c : listed)
    if (c != ' ') sorted += c;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, letters);

  std::string folder = std::string(HEARTHWOOD_DIST_DIR) + "/lang";
  std::vector<std::string> names = fileNamesIn(folder);
  ASSERT_FALSE(names.empty()) << folder;
  for (const std::string& name : names) {
    if (name.compare(0, 11, "Hearthwood.") != 0 || name.size() < 16) continue;
    std::string language = name.substr(11, name.size() - 15);
    EXPECT_NE(guide.find("(" + language + ")"), std::string::npos) << "the guide does not name " << name;
  }
}

}  // namespace

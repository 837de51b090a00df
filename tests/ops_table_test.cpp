// The README's table of the game's operations, held to the simulated world's operation table
// (sim/ops.h) and to the plugin's sources, so that it cannot drift from either.
//
// Index: reading the table · where the plugin calls an operation · the test.
#include <gtest/gtest.h>
#include <stdio.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "sim/ops.h"
#include "support/plugin_sources.h"

namespace {

//-----------------------------------------------------------------------------
// Reading the table
//-----------------------------------------------------------------------------

// One row: `name` | `native` | `hash` | `file`, `file`...
struct TableRow {
  std::string name, native, hash;
  std::set<std::string> files;
};

// The texts between backticks of one table cell.
std::vector<std::string> backticked(const std::string& cell) {
  std::vector<std::string> out;
  for (size_t at = cell.find('`'); at != std::string::npos; at = cell.find('`', at)) {
    size_t end = cell.find('`', at + 1);
    if (end == std::string::npos) break;
    out.push_back(cell.substr(at + 1, end - at - 1));
    at = end + 1;
  }
  return out;
}

// The rows under the heading "### The game's operations", up to the next heading.
std::vector<TableRow> readmeTable(const std::string& readme) {
  std::vector<TableRow> rows;
  size_t at = readme.find("\n### The game's operations\n");
  if (at == std::string::npos) return rows;
  size_t end = readme.find("\n#", at + 1);
  std::string section = readme.substr(at, end == std::string::npos ? std::string::npos : end - at);
  size_t line = 0;
  while (line < section.size()) {
    size_t next = section.find('\n', line);
    if (next == std::string::npos) next = section.size();
    std::string text = section.substr(line, next - line);
    line = next + 1;
    if (text.rfind("| `", 0) != 0) continue;
    std::vector<std::string> cells;
    for (size_t from = 1, bar; (bar = text.find('|', from)) != std::string::npos; from = bar + 1)
      cells.push_back(text.substr(from, bar - from));
    if (cells.size() != 4) continue;
    TableRow row;
    std::vector<std::string> first = backticked(cells[0]), second = backticked(cells[1]), third = backticked(cells[2]);
    row.name = first.empty() ? "" : first[0];
    row.native = second.empty() ? "" : second[0];
    row.hash = third.empty() ? "" : third[0];
    for (const std::string& file : backticked(cells[3])) row.files.insert(file);
    rows.push_back(row);
  }
  return rows;
}

//-----------------------------------------------------------------------------
// Where the plugin calls an operation
//-----------------------------------------------------------------------------

bool identifierChar(char c) {
  return c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The code calls name( as a function of its own (not a member, not part of a longer name).
bool calls(const std::string& code, const std::string& name) {
  for (size_t at = code.find(name + "("); at != std::string::npos; at = code.find(name + "(", at + 1))
    if (at == 0 || (!identifierChar(code[at - 1]) && code[at - 1] != '.')) return true;
  return false;
}

std::string hashText(uint64_t hash) {
  char buf[24];
  snprintf(buf, sizeof buf, "0x%016llX", (unsigned long long)hash);
  return buf;
}

//-----------------------------------------------------------------------------
// The test
//-----------------------------------------------------------------------------

// Every operation of sim/ops.h, in its order, with its name, native name and hash, and the
// files of src/ that call it: no more, no fewer.
TEST(OpsTable, TheReadmeListsEveryOperationWithItsNamesHashAndCallers) {
  std::string readme;
  readWholeFile(repositoryDir() + "/README.md", readme);
  std::vector<TableRow> rows = readmeTable(readme);
  ASSERT_EQ(rows.size(), (size_t)sim::opCount) << "rows of the README's table of the game's operations";
  std::map<std::string, std::string> sources = pluginSources();
  ASSERT_FALSE(sources.empty());
  // The wrappers' own files name every operation; the table says who calls them.
  sources.erase("host/game_ops.cpp");
  sources.erase("host/game_ops.h");
  for (int i = 0; i < sim::opCount; ++i) {
    const sim::OpDef& d = sim::opDefs[i];
    const TableRow& row = rows[(size_t)i];
    SCOPED_TRACE(d.name);
    EXPECT_EQ(row.name, d.name);
    EXPECT_EQ(row.native, d.nativeName);
    EXPECT_EQ(row.hash, hashText(d.hash));
    std::set<std::string> callers;
    for (const auto& source : sources)
      if (calls(source.second, d.name)) callers.insert(source.first);
    EXPECT_FALSE(callers.empty()) << "no file of src/ calls it";
    EXPECT_EQ(row.files, callers);
  }
}

}  // namespace

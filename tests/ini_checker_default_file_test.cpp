// The settings checker against the default file: files the plugin reads as written are clean (the
// shipped file with either line end), the checker's table of the default lines is the shipped file
// in the README's words, and every shipped translation reads clean.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "hearthwood_ini.h"
#include "prompts/prompts.h"
#include "support/ini_checker.h"

namespace {

using namespace iniTests;

// Files the plugin reads as the player meant them, the shipped one among them: no warnings.
TEST(IniCheckerDefaultFile, FilesThePluginReadsAsWrittenAreClean) {
  const std::string lf = shipped();
  expectCases({
      {"the shipped file as it is", shipped(), {}, iniExitClean},
      {"the shipped file with line feeds", lf, {}, iniExitClean},
      {"the shipped file with CRLF line ends", withCrLf(lf), {}, iniExitClean},
      {"no line feed after line 24", lf.substr(0, lf.size() - 1), {}, iniExitClean},
      {"blank lines after line 24", lf + "\n  \n\r\n", {}, iniExitClean},
      {"a bare key letter", shippedWith(1, "T"), {}, iniExitClean},
      {"byte order mark before a name", "\xEF\xBB\xBF" + shippedWith(1, "ActionKey=F"), {}, iniExitClean},
      {"anything on lines 2 to 4", shippedWith(2, "Unused1= x=y "), {}, iniExitClean},
      {"names retyped in capitals, a blank before =", shippedWith(10, "HITCHHORSE =Let horse drink"), {}, iniExitClean},
      {"names of one's own", shippedWith(5, "Wash=Wash face"), {}, iniExitClean},
      {"UTF-8 labels", shippedWith(13, "Spurs=\xC3\x89peronner le cheval"), {}, iniExitClean},
      {"a comment in place of an unused line", shippedWith(3, "; note"), {}, iniExitClean},
      {"two unused lines swapped", shippedSwapping(2, 4), {}, iniExitClean},
      {"a hash inside a label", shippedWith(7, "SitActivity=Sit#2"), {}, iniExitClean},
  });
}

TEST(IniCheckerDefaultFile, ValuesAreThePluginReadersOwn) {
  std::string bytes = "\xEF\xBB\xBFKey = U\r\n2\n3\n4\nWash=a=b\n";
  IniReport r = checkedBytes(bytes);
  std::string lines[settingsLineCount];
  pluginValues(bytes, lines);
  for (int i = 0; i < settingsLineCount; ++i) EXPECT_EQ(r.lines[i], lines[i]) << i;
  EXPECT_EQ(r.lines[0], " U");
  EXPECT_EQ(r.lines[4], "a=b");
  EXPECT_EQ(r.fileLines, 5);
}
// The checker's own copy of the default file is the shipped file, and its words are the README's.
TEST(IniCheckerDefaultFile, DefaultTableIsTheShippedFileInTheReadmesWords) {
  std::vector<std::string> lines = shippedLines();
  ASSERT_EQ(lines.size(), (size_t)settingsLineCount);
  std::string readme = readBytes(std::string(HEARTHWOOD_SOURCE_DIR) + "/README.md");
  for (int line = 1; line <= settingsLineCount; ++line) {
    const IniDefaultLine& def = iniDefaultLines[line - 1];
    EXPECT_EQ(lines[line - 1], std::string(def.name) + "=" + def.value) << line;
    if (line < 5) continue;
    std::string row = "| " + std::to_string(line) + " | `" + lines[line - 1] + "` | " + def.use + " |\n";
    EXPECT_NE(readme.find(row), std::string::npos) << "README.md has no row " << row;
    EXPECT_NE(def.prompt, nullptr) << line;
  }
  for (const PromptDef& def : promptDefs) EXPECT_GE(def.labelLine, 5) << def.name;
}
// Every shipped translation reads clean, as UTF-8 without a byte order mark, with the default
// file's 24 lines, names, key and unused lines: only the labels are translated. Its line ends are
// all LF or all CRLF, and it reads clean with either.
TEST(IniCheckerDefaultFile, ShippedTranslationsAreCleanAndKeepTheDefaultLines) {
  std::vector<std::string> paths = translationPaths();
  for (const char* language :
       {"de", "es", "es-MX", "fr", "it", "ja", "ko", "pl", "pt-BR", "ru", "zh-Hans", "zh-Hant"}) {
    std::string path = std::string(HEARTHWOOD_DIST_DIR) + "/lang/Hearthwood." + language + ".ini";
    EXPECT_NE(std::find(paths.begin(), paths.end(), path), paths.end()) << "no " << path;
  }
  std::vector<std::string> shipped = shippedLines();
  for (const std::string& path : paths) {
    IniReport r = checkSettingsPath(path.c_str());
    EXPECT_EQ(iniExitStatus(r), iniExitClean) << path << "\n" << printed(r);
    EXPECT_EQ(r.fileLines, settingsLineCount) << path;
    EXPECT_EQ(r.lines[0], "X") << path;
    std::string bytes = readBytes(path);
    EXPECT_NE(bytes.compare(0, 3, "\xEF\xBB\xBF"), 0) << path << " starts with a byte order mark";
    std::vector<std::string> lines;
    size_t crlf = 0;
    std::istringstream in(bytes);
    for (std::string text; std::getline(in, text);) {
      if (!text.empty() && text.back() == '\r') {
        text.pop_back();
        ++crlf;
      }
      lines.push_back(text);
    }
    EXPECT_TRUE(crlf == 0 || crlf == lines.size())
        << path << ": " << crlf << " of " << lines.size() << " lines end in CRLF";
    ASSERT_EQ(lines.size(), (size_t)settingsLineCount) << path;
    for (int line = 0; line < settingsLineCount; ++line) {
      const std::string& mine = shipped[line];
      std::string name = mine.substr(0, mine.find('=') + 1);
      if (line < 4)
        EXPECT_EQ(lines[line], mine) << path << ": line " << line + 1;
      else
        EXPECT_EQ(lines[line].compare(0, name.size(), name), 0) << path << ": line " << line + 1 << " is not " << name;
    }
    for (const std::string& other : {joined(lines), withCrLf(joined(lines))})
      EXPECT_EQ(iniExitStatus(checkedBytes(other)), iniExitClean) << path;
  }
}

}  // namespace

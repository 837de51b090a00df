// hearthwood-ini — printing a report: the header and its notes, the listing of the 24 lines, the
// warnings with their fixes.
#include <ctype.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>

#include "hearthwood_ini.h"
#include "ini_default_file.h"
#include "ini_encodings.h"
#include "ini_folder.h"
#include "ini_key.h"
#include "ini_paths.h"
#include "ini_text.h"

using std::string_view;

#ifdef _WIN32
static const char examplePath[] = "<folder>\\Hearthwood.ini";
#else
static const char examplePath[] = "<folder>/Hearthwood.ini";
#endif

// What line (1-based) is for, as the plugin reads it.
static std::string useOfLine(const IniReport& r, int line) {
  if (line == 1) {
    std::string use = std::string("action key: ") + keyLetterOf(r.lines[0]);
    if (!isKeyValue(r.lines[0])) use += ", as the value is no key letter";
    return use;
  }
  return defaultLine(line).use;
}

// Where the text of a line belongs, when lines have moved: "line 11", or "no line" for one the
// default file does not have.
static std::string placeOfLine(const IniReport& r, int line) {
  int meant = r.meantFor[line - 1];
  if (meant == line) return "";
  return meant == 0 ? "no line" : "line " + std::to_string(meant);
}

// A warning whose fault makes the lines as read meaningless, so there is no listing.
static bool listsNothing(IniProblem problem) {
  return problem == iniUtf16 || problem == iniCarriageReturnEnds || problem == iniNotSettingsFile ||
         problem == iniBlankFile;
}

void printIniReport(const IniReport& r, const char* path, std::ostream& out) {
  std::string shownPath = shownName(r.fullPath.empty() ? std::string(path) : r.fullPath);
  if (!r.readable) {
    out << "hearthwood-ini: cannot read " << shownPath << ": " << r.readError << "\n"
        << "The plugin would run with empty prompt labels and the action key X.\n";
    std::vector<IniNearMiss> named;
    for (const IniNearMiss& miss : r.nearMisses)
      if (!miss.name.empty()) named.push_back(miss);
    if (!named.empty()) {
      std::string sought = shownName(nameOf(r.fullPath.empty() ? std::string(path) : r.fullPath));
      out << (named.size() == 1
                  ? "A file in that folder has a name close to " + sought + ":\n"
                  : std::to_string(named.size()) + " files in that folder have names close to " + sought + ":\n");
      for (const IniNearMiss& miss : r.nearMisses)
        if (miss.name.empty())
          out << "  (" << miss.fix << ")\n";
        else
          out << "  " << shownName(miss.name) << "\n    Fix: " << miss.fix << ".\n";
      return;
    }
    out << "Fix: put Hearthwood.ini in the game folder, next to the game's .exe, or name the file to check "
           "(or drop it, or its folder, on hearthwood-ini.exe):\n"
        << "  hearthwood-ini " << examplePath << "\n";
    return;
  }

  bool listing = true;  // a fault of the whole file may make the lines as read meaningless
  bool notSettings = false, unreadable = false;
  for (const IniWarning& w : r.warnings) {
    listing = listing && !listsNothing(w.problem);
    notSettings = notSettings || w.problem == iniNotSettingsFile;
    unreadable = unreadable || w.problem == iniUtf16 || w.problem == iniCarriageReturnEnds;
  }
  std::string name = shownName(nameOf(path));
  if (notSettings)
    out << name << ": not a settings file\n";
  else if (unreadable)
    out << name << ": the plugin cannot read this file as settings\n";
  else
    out << name << ": " << countOf(r.fileLines, "line", "lines") << ", read as the plugin reads it\n";
  if (!r.fullPath.empty()) out << "Full path: " << shownName(r.fullPath) << "\n";
  for (const std::string& note : r.notes) out << "Note: " << note << ".\n";
  out << "\n";

  if (notSettings) {
    for (const IniWarning& w : r.warnings) out << w.message << ".\n  Fix: " << w.fix << ".\n";
    return;
  }
  if (listing) {
    // Lines not in UTF-8 are shown in the code page they were most likely saved in.
    const std::vector<int>& inCodePage = r.linesInCodePage;
    if (!inCodePage.empty()) {
      std::string which = lineNumbers(inCodePage);
      which[0] = (char)toupper((unsigned char)which[0]);
      out << which << (inCodePage.size() == 1 ? " is" : " are") << " shown as read in code page " << r.codePage << " ("
          << codePageName(r.codePage) << "), not as the plugin gets them: see the warning below.\n\n";
    }
    // Columns: the line, its value, where that text belongs when lines have moved (only then),
    // and what the plugin uses the line for. A long value pushes its own row only.
    std::vector<std::string> values, places;
    size_t valueWidth = strlen("Value"), placeWidth = 0;
    for (int line = 1; line <= settingsLineCount; ++line) {
      bool codePage = std::find(inCodePage.begin(), inCodePage.end(), line) != inCodePage.end();
      values.push_back(line <= r.fileLines ? quoted(r.lines[line - 1], codePage ? r.codePage : 0) : "(missing)");
      places.push_back(placeOfLine(r, line));
      valueWidth = std::max(valueWidth, std::min(displayWidth(values.back()), (size_t)40));
      placeWidth = std::max(placeWidth, places.back().size());
    }
    const char placeTitle[] = "Belongs on";
    if (placeWidth) placeWidth = std::max(placeWidth, strlen(placeTitle));
    auto padded = [](const std::string& text, size_t width) {
      size_t shown = displayWidth(text);
      return text + std::string(shown < width ? width - shown : 0, ' ') + "  ";
    };
    out << "Line  " << padded("Value", valueWidth) << (placeWidth ? padded(placeTitle, placeWidth) : "")
        << "Used for\n";
    for (int line = 1; line <= settingsLineCount; ++line) {
      char number[8];
      snprintf(number, sizeof number, "%4d  ", line);
      out << number << padded(values[line - 1], valueWidth) << (placeWidth ? padded(places[line - 1], placeWidth) : "")
          << useOfLine(r, line) << "\n";
    }
    out << "\n";
  }

  if (r.warnings.empty()) {
    out << "No warnings: the plugin reads this file as written.\n";
    if (!r.keyNote.empty()) out << "Note: " << r.keyNote << ".\n";
    return;
  }
  out << countOf((int)r.warnings.size(), "warning", "warnings") << ":\n";
  for (const IniWarning& w : r.warnings) {
    if (w.problem == iniOtherSettingsCopy || w.problem == iniSecondPlugin)
      out << "Folder: ";
    else if (w.line == 0)
      out << "File: ";
    else
      out << "Line " << w.line << ": ";
    out << w.message << ".\n"
        << "  Fix: " << w.fix << ".\n";
  }
  if (!r.keyNote.empty()) out << "Note: " << r.keyNote << ".\n";
}

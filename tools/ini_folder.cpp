// hearthwood-ini — the folder around a settings file: near misses of its name, where it lies
// against the game folder, and the other copies of the settings and of the plugin there.
#include "ini_folder.h"

#include <stdlib.h>
#include <string.h>

#include <algorithm>

#include "ini_check.h"
#include "ini_default_file.h"
#include "ini_encodings.h"
#include "ini_file_kinds.h"
#include "ini_key.h"
#include "ini_paths.h"
#include "ini_plugin.h"
#include "ini_text.h"

using std::string_view;

static const char showExtensions[] = "View > Show > File name extensions";

// At most this many near misses are named, or looked at beside a file; a folder full of them is no
// mix-up of names.
static const size_t nearMissLimit = 12;

// The shipped translations, by the code in their names (lang/Hearthwood.fr.ini).
static const struct {
  const char* code;
  const char* language;
} translations[] = {
    {"de", "German"},
    {"es", "Spanish"},
    {"es-mx", "Mexican Spanish"},
    {"fr", "French"},
    {"it", "Italian"},
    {"ja", "Japanese"},
    {"ko", "Korean"},
    {"pl", "Polish"},
    {"pt-br", "Brazilian Portuguese"},
    {"ru", "Russian"},
    {"zh-hans", "Simplified Chinese"},
    {"zh-hant", "Traditional Chinese"},
};

// Extensions that Explorer hides by default: a file shown as "Hearthwood.ini" may be
// "Hearthwood.ini.txt".
static bool hiddenExtension(const std::string& extension) {
  for (const char* hidden : {"txt", "ini", "log", "inf", "xml", "rtf", "cfg"})
    if (extension == hidden) return true;
  return false;
}

static bool nameFix(const FolderEntry& entry, const std::string& folder, const std::string& sought, std::string& fix,
                    int& rank) {
  std::string lower = lowerAscii(entry.name), wanted = lowerAscii(sought);
  std::string stem = wanted.substr(0, wanted.rfind('.'));
  std::string shown = shownName(entry.name), target = shownName(sought);
  std::string rename = "rename " + shown + " to " + target;
  if (lower == lowerAscii(pluginName) || lower == lowerAscii(checkerName) || lower == "hearthwood-ini") return false;
  if (entry.folder) {
    // The zip unpacked into a folder of its own, say, inside the game folder.
    if (!startsWith(lower, "hearthwood") ||
        !folderHolds(entriesOf(utf8Of(pathOf(folder) / pathOf(entry.name))), settingsName))
      return false;
    rank = 5;
    fix = "copy the Hearthwood.ini in this folder out into " + shownName(folder) +
          ": the game reads only the one in the game folder itself";
    return true;
  }
  if (lower == wanted && entry.name != sought) {
    rank = 0;
    fix = rename + " (the same name, in other capitals)";
    return true;
  }
  std::string extension = lower.substr(lower.rfind('.') + 1);
  auto hint = [&](const std::string& ext) {
    return hiddenExtension(ext) ? "; Explorer hides the ." + ext + ": " + showExtensions : std::string();
  };
  if (startsWith(lower, wanted + ".")) {
    rank = 1;
    fix = extension == "lnk" ? "this is a shortcut to a file, not the file: copy the file itself here, named " + target
                             : rename + hint(lower.substr(wanted.size() + 1));
    return true;
  }
  if (lower == stem) {
    rank = 2;
    fix = rename + ": it has no extension";
    return true;
  }
  if (startsWith(lower, stem + ".") && lower.find('.', stem.size() + 1) == std::string::npos) {
    rank = 2;
    fix = rename + hint(extension);
    return true;
  }
  if (!startsWith(lower, "hearthwood")) return false;
  if (lower == lowerAscii(settingsName)) {
    rank = 3;
    fix = "the settings file the game reads: drop it on hearthwood-ini.exe, or name it on the command line";
    return true;
  }
  // Hearthwood.<language>.ini, a translation copied from lang/ without being renamed.
  if (startsWith(lower, "hearthwood.") && endsWith(lower, ".ini") && lower.size() > strlen("hearthwood..ini")) {
    std::string code = lower.substr(strlen("hearthwood."), lower.size() - strlen("hearthwood.") - strlen(".ini"));
    bool plausible = code.size() >= 2 && code.size() <= 8 && code.find('.') == std::string::npos;
    const char* language = nullptr;
    for (const auto& t : translations)
      if (code == t.code) language = t.language;
    if (language || plausible) {
      rank = 3;
      fix = "to play with the " +
            (language ? std::string(language) + " labels of this translation" : "labels of this translation") +
            ", rename " + shown + " to Hearthwood.ini (or copy it over the Hearthwood.ini of the game folder)";
      return true;
    }
  }
  if (extension == "zip") {
    rank = 4;
    fix = "open the release zip and copy Hearthwood.asi and Hearthwood.ini out of it into the game folder";
    return true;
  }
  rank = 6;
  fix = "if it holds the settings, rename " + shown + " to Hearthwood.ini" + hint(extension);
  return true;
}

// A name close to the settings' may belong to no settings file: a document is named as one, with
// how to get plain text back; a program, an image or binary data is no near miss at all.
bool nearMissFix(const FolderEntry& entry, const std::string& folder, const std::string& sought, std::string& fix,
                 int& rank) {
  if (!nameFix(entry, folder, sought, fix, rank)) return false;
  std::string lower = lowerAscii(entry.name);
  if (entry.folder || endsWith(lower, ".lnk") || endsWith(lower, ".zip")) return true;
  OpenedFile opened = openRegularFile(utf8Of(pathOf(folder) / pathOf(entry.name)));
  if (!opened.file) return opened.refusal.empty();  // a pipe is nobody's settings
  std::string head(sniffedBytes, '\0');
  head.resize(fread(&head[0], 1, head.size(), opened.file));
  fclose(opened.file);
  FileLook look = lookOf(head, opened.size, entry.name);
  if (look.kind == plainTextFile) return true;
  if (look.kind != documentFile) return false;
  fix = "this is " + look.kindName + ", not plain text: " + look.fix;
  return true;
}

std::vector<IniNearMiss> nearMissesOf(const std::string& folder, const std::string& sought) {
  struct Ranked {
    int rank;
    IniNearMiss miss;
  };
  std::vector<Ranked> found;
  for (const FolderEntry& entry : entriesOf(folder)) {
    std::string fix;
    int rank = 0;
    if (nearMissFix(entry, folder, sought, fix, rank)) found.push_back(Ranked{rank, IniNearMiss{entry.name, fix}});
  }
  std::stable_sort(found.begin(), found.end(), [](const Ranked& a, const Ranked& b) { return a.rank < b.rank; });
  std::vector<IniNearMiss> misses;
  for (const Ranked& r : found)
    if (misses.size() < nearMissLimit) misses.push_back(r.miss);
  if (found.size() > nearMissLimit)
    misses.push_back(IniNearMiss{"", "and " + std::to_string(found.size() - nearMissLimit) + " more"});
  return misses;
}

//-----------------------------------------------------------------------------
// The look around a file
//-----------------------------------------------------------------------------

// The sub-folder named scripts, in any capitals, where an ASI loader loads plugins from; "" for
// none.
static std::string scriptsFolderOf(const std::string& folder, const std::vector<FolderEntry>& entries) {
  for (const FolderEntry& entry : entries)
    if (entry.folder && sameIgnoringCase(entry.name, "scripts")) return utf8Of(pathOf(folder) / pathOf(entry.name));
  return "";
}

// A scripts folder of a game folder: named so, with the script host in the folder above.
static bool isScriptsFolder(const std::string& folder) {
  return sameIgnoringCase(nameOf(folder), "scripts") && folderHolds(entriesOf(folderOf(folder)), hostName);
}

IniPlace placeOf(const std::string& folder) {
  if (isScriptsFolder(folder)) return iniInScriptsFolder;
  std::vector<FolderEntry> entries = entriesOf(folder);
  std::string scripts = scriptsFolderOf(folder, entries);
  bool plugin = folderHolds(entries, pluginName) || (!scripts.empty() && folderHolds(entriesOf(scripts), pluginName));
  if (!plugin) return iniAwayFromPlugin;
  return folderHolds(entries, hostName) ? iniInGameFolder : iniBesidePluginOnly;
}

// Copies of the settings this large are no copies: they are not read.
static const uint64_t copyReadLimit = 1024 * 1024;

// The 24 values of a settings file by its path, as the plugin reads them; false when it cannot be
// read, is too large, or is no text.
static bool valuesOfFile(const std::string& path, std::string (&values)[settingsLineCount]) {
  OpenedFile opened = openRegularFile(path);
  if (!opened.file) return false;
  bool text = false;
  if (opened.size <= copyReadLimit) {
    std::string head(sniffedBytes, '\0');
    head.resize(fread(&head[0], 1, head.size(), opened.file));
    size_t size = 0;
    char* bytes =
        lookOf(head, opened.size, nameOf(path)).kind == plainTextFile ? readOpenFileBytes(opened.file, &size) : nullptr;
    if (bytes) {
      pluginValues(std::string(bytes, size), values);
      free(bytes);
      text = true;
    }
  }
  fclose(opened.file);
  return text;
}

// The lines two readings differ on: "lines 5 to 24", or with one line, its value in the first
// reading: "line 1 (\"T\")".
template <typename A, typename B>
static std::string differingLines(const A& a, const B& b, bool& same, bool value = true) {
  std::vector<int> lines;
  for (int line = 1; line <= settingsLineCount; ++line)
    if (string_view(a[line - 1]) != string_view(b[line - 1])) lines.push_back(line);
  same = lines.empty();
  if (lines.size() == 1 && value)
    return "line " + std::to_string(lines[0]) + " (" + ::quoted(string_view(a[lines[0] - 1])) + ")";
  return lineNumbers(lines);
}

// What to do with a copy of the settings that holds changes the file the game reads lacks.
static std::string copyOverFix(const IniReport& r, const std::string& shown, const std::string& name, bool inScripts) {
  if (inScripts)
    return "the plugin reads the Hearthwood.ini of the game folder even when it is loaded from scripts: if your "
           "changes are in " +
           shown + ", copy it over this Hearthwood.ini, then delete it";
  std::string fix, lower = lowerAscii(name);
  int rank;
  nameFix(FolderEntry{name, false}, "", settingsName, fix, rank);
  size_t language = fix.find("to play with the ");
  if (language == 0) {
    std::string labels = fix.substr(0, fix.find(", rename"));
    char key = keyLetterOf(r.lines[0]);
    return labels + ", copy " + shown + " over Hearthwood.ini" +
           (key != 'X' ? std::string(", then write your key letter ") + key + " on line 1 again" : std::string());
  }
  // With extensions hidden, Explorer shows the copy by another name.
  std::string extension = lower.substr(lower.rfind('.') + 1);
  std::string seen = lower.rfind('.') != std::string::npos && hiddenExtension(extension)
                         ? " (Explorer shows it as \"" + shownName(name.substr(0, name.rfind('.'))) +
                               "\", as it hides the ." + extension + ": " + showExtensions + ")"
                         : "";
  return "if your changes are in " + shown + ", copy it over Hearthwood.ini, then delete it; if not, delete it" + seen;
}

// One copy of the settings beside the file the game reads, or in its scripts folder.
static void lookAtCopy(IniReport& r, const std::string& path, const std::string& shown, const std::string& name,
                       bool inScripts) {
  std::string values[settingsLineCount];
  if (!valuesOfFile(path, values)) return;
  bool empty = true;  // an empty copy holds nobody's changes
  for (const std::string& value : values) empty = empty && allBlank(value);
  if (empty) return;
  std::string defaults[settingsLineCount];
  for (int line = 1; line <= settingsLineCount; ++line) defaults[line - 1] = defaultLine(line).value;
  bool sameAsThis, sameAsDefault, thisIsDefault;
  std::string fromThis = differingLines(values, r.lines, sameAsThis);
  std::string fromDefault = differingLines(values, defaults, sameAsDefault);
  differingLines(r.lines, defaults, thisIsDefault);
  std::string where = inScripts ? "" : " beside this file";
  if (sameAsThis) {
    r.notes.push_back(shown + where + " holds the same settings as this file, and the game does not read it");
  } else if (sameAsDefault) {
    r.notes.push_back(shown + where + " is the default file unchanged, and the game does not read it");
  } else if (copyOverFix(r, shown, name, inScripts).find("to play with the ") == 0) {
    warn(r, iniOtherSettingsCopy, 0,
         shown + where +
             " is a translation, not renamed: the game reads only this Hearthwood.ini, so its labels do "
             "not show",
         copyOverFix(r, shown, name, inScripts));
  } else {
    warn(r, iniOtherSettingsCopy, 0,
         shown + where + " differs from the default file on " + fromDefault +
             (thisIsDefault ? ", while this file, the one the game reads, is the default file unchanged"
                            : ", and from this file, the one the game reads, on " + fromThis) +
             ": the game reads only this Hearthwood.ini, so what was changed in " + shown + " does nothing",
         copyOverFix(r, shown, name, inScripts));
  }
}

// The note on a file that is not the game's Hearthwood.ini by its name.
static void noteOnName(IniReport& r, const std::string& folder, const std::string& name) {
  std::string fix;
  int rank;
  bool close = nearMissFix(FolderEntry{name, false}, folder, settingsName, fix, rank);
  std::string beside = utf8Of(pathOf(folder) / pathOf(settingsName));
  std::string values[settingsLineCount];
  if (valuesOfFile(beside, values)) {
    bool same;
    std::string differs = differingLines(values, r.lines, same, false);
    r.notes.push_back("the game reads only a file named Hearthwood.ini, not " + shownName(name) +
                      ": the Hearthwood.ini beside this file " +
                      (same ? "holds the same settings" : "differs from it on " + differs) +
                      (same ? "" : "; to use this one, copy it over that Hearthwood.ini"));
    return;
  }
  r.notes.push_back("the game reads only a file named Hearthwood.ini, not " + shownName(name) + ": " +
                    (close ? fix : "to use it, copy it over the Hearthwood.ini of the game folder"));
}

// Copies of the plugin in the folder and its scripts folder: the script host loads every .asi of
// the game folder, and an ASI loader those of scripts as well.
static void lookForPlugins(IniReport& r, const std::vector<FolderEntry>& entries, const std::string& scripts) {
  std::vector<std::string> plugins;
  bool inGameFolder = false;
  auto gather = [&](const std::vector<FolderEntry>& list, const std::string& prefix) {
    for (const FolderEntry& entry : list) {
      std::string lower = lowerAscii(entry.name);
      if (entry.folder || !startsWith(lower, "hearthwood") || !endsWith(lower, ".asi")) continue;
      if (prefix.empty() && lower == lowerAscii(pluginName)) inGameFolder = true;
      plugins.push_back(prefix.empty() ? entry.name : utf8Of(pathOf(prefix) / pathOf(entry.name)));
    }
  };
  gather(entries, "");
  if (!scripts.empty()) gather(entriesOf(scripts), nameOf(scripts));
  if (plugins.size() < 2) return;
  std::vector<std::string> shown, others;
  std::string kept = inGameFolder ? std::string(pluginName) : plugins[0];
  for (const std::string& plugin : plugins) {
    shown.push_back(shownName(plugin));
    if (plugin != kept) others.push_back(shownName(plugin));
  }
  warn(r, iniSecondPlugin, 0,
       std::to_string(plugins.size()) + " copies of the plugin lie here: " + listOf(shown) +
           ": the script host may load each of them, and then every prompt shows twice (or more)",
       "keep " + shownName(kept) + " alone: delete " + listOf(others));
}

void lookAroundFile(IniReport& r) {
  std::string folder = folderOf(r.fullPath), name = nameOf(r.fullPath);
  r.place = placeOf(folder);
  std::vector<FolderEntry> entries = entriesOf(folder);
  std::string scripts = scriptsFolderOf(folder, entries);
  bool theGamesName = sameIgnoringCase(name, settingsName);
  if (!theGamesName) noteOnName(r, folder, name);
  if (r.place == iniAwayFromPlugin)
    r.notes.push_back(
        "no Hearthwood.asi lies beside this file: the game reads the Hearthwood.ini in the game folder, beside "
        "Hearthwood.asi, so this copy may not be the one that counts");
  else if (r.place == iniBesidePluginOnly)
    r.notes.push_back(
        "Hearthwood.asi lies beside this file but ScriptHookRDR2.dll does not, so this is not the game folder (the "
        "unpacked release zip, say): the game reads the Hearthwood.ini in the game folder, so this copy may not be "
        "the one that counts");
  else if (r.place == iniInScriptsFolder)
    r.notes.push_back("this is the scripts folder of the game folder " + shownName(folderOf(folder)) +
                      ": the plugin reads the Hearthwood.ini of the game folder, even when it is loaded from scripts, "
                      "so this copy is not read: copy it into the game folder (over the Hearthwood.ini there, if "
                      "there is one)");
  lookForPlugins(r, entries, scripts);
  if (!theGamesName || r.place == iniInScriptsFolder) return;

  // Other copies of the settings, where a player may have made the changes: the near misses of
  // the name (a copy, a hidden extension, a translation, the zip unpacked here) and the
  // Hearthwood.ini of the scripts folder.
  int looked = 0;
  for (const FolderEntry& entry : entries) {
    std::string fix;
    int rank;
    if (sameIgnoringCase(entry.name, name) || !nearMissFix(entry, folder, settingsName, fix, rank)) continue;
    if (++looked > (int)nearMissLimit) break;
    std::string path = utf8Of(pathOf(folder) / pathOf(entry.name));
    if (entry.folder) {
      for (const FolderEntry& inner : entriesOf(path))
        if (!inner.folder && sameIgnoringCase(inner.name, settingsName))
          lookAtCopy(r, utf8Of(pathOf(path) / pathOf(inner.name)),
                     shownName(utf8Of(pathOf(entry.name) / pathOf(inner.name))), inner.name, false);
      continue;
    }
    std::string lower = lowerAscii(entry.name);
    bool settings = true;
    for (const char* extension : {".lnk", ".zip", ".asi", ".dll", ".exe"})
      settings = settings && !endsWith(lower, extension);
    if (settings) lookAtCopy(r, path, shownName(entry.name), entry.name, false);
  }
  if (!scripts.empty())
    for (const FolderEntry& inner : entriesOf(scripts))
      if (!inner.folder && sameIgnoringCase(inner.name, settingsName))
        lookAtCopy(r, utf8Of(pathOf(scripts) / pathOf(inner.name)),
                   shownName(utf8Of(pathOf(nameOf(scripts)) / pathOf(inner.name))), inner.name, true);
}

std::string iniSettingsPathFor(const std::string& argument) {
  return isFolder(argument) ? utf8Of(pathOf(argument) / pathOf(settingsName)) : argument;
}

// hearthwood-ini — the folder around a settings file: near misses of its name, and where it lies
// against the game folder.
#include "ini_folder.h"

#include <string.h>

#include <algorithm>

#include "ini_default_file.h"
#include "ini_encodings.h"
#include "ini_file_kinds.h"
#include "ini_paths.h"
#include "ini_text.h"

using std::string_view;

static const char showExtensions[] = "View > Show > File name extensions";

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

// At most this many near misses are named; a folder full of them is no mix-up of names.
static const size_t nearMissLimit = 12;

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

IniPlace placeOf(const std::string& folder) {
  std::vector<FolderEntry> entries = entriesOf(folder);
  if (!folderHolds(entries, pluginName)) return iniAwayFromPlugin;
  return folderHolds(entries, hostName) ? iniInGameFolder : iniBesidePluginOnly;
}

std::string iniSettingsPathFor(const std::string& argument) {
  return isFolder(argument) ? utf8Of(pathOf(argument) / pathOf(settingsName)) : argument;
}

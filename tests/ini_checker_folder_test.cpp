// The settings checker on the folder around a file: the near misses of a missing file's name, the
// translations not renamed, notes on where a file lies against the game folder, and the other
// copies of the settings and of the plugin beside the file the game reads.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>
#include <string>
#include <vector>

#include "hearthwood_ini.h"
#include "support/ini_checker.h"

namespace {

using namespace iniTests;

// A missing file names the files of its folder whose names are close to it, each with its fix:
// the extension Explorer hides, a translation not renamed, a copy, the zip, a shortcut.
TEST(IniCheckerFolder, AMissingFileNamesTheNearMissesInItsFolder) {
  struct MissCase {
    const char* file;
    const char* fixHas;
    const char* fixLacks;
  };
  const MissCase cases[] = {
      {"Hearthwood.ini.txt",
       "rename Hearthwood.ini.txt to Hearthwood.ini; Explorer hides the .txt: View > Show > File name extensions",
       nullptr},
      {"Hearthwood.ini.bak", "rename Hearthwood.ini.bak to Hearthwood.ini", "Explorer hides"},
      {"Hearthwood.ini.lnk",
       "this is a shortcut to a file, not the file: copy the file itself here, named Hearthwood.ini", nullptr},
      {"Hearthwood.txt", "rename Hearthwood.txt to Hearthwood.ini; Explorer hides the .txt", nullptr},
      {"Hearthwood", "rename Hearthwood to Hearthwood.ini: it has no extension", nullptr},
      {"Hearthwood.fr.ini",
       "to play with the French labels of this translation, rename Hearthwood.fr.ini to Hearthwood.ini (or copy it "
       "over the Hearthwood.ini of the game folder)",
       nullptr},
      {"Hearthwood.zh-Hant.ini", "the Traditional Chinese labels", nullptr},
      {"Hearthwood.xx.ini", "to play with the labels of this translation", nullptr},
      // With the .ini hidden, a rename in Explorer to "Hearthwood.ini" would give Hearthwood.ini.ini.
      {"Hearthwood (1).ini",
       "if it holds the settings, rename Hearthwood (1).ini to Hearthwood.ini; Explorer hides the .ini", nullptr},
      {"Hearthwood - Copy.ini.txt", "rename Hearthwood - Copy.ini.txt to Hearthwood.ini; Explorer hides the .txt",
       nullptr},
      {"Hearthwood-1.0.0-win64.zip", "open the release zip and copy Hearthwood.asi and Hearthwood.ini out of it",
       nullptr},
#ifndef _WIN32
      // On Windows the checker, like the game, finds the file whatever its capitals.
      {"hearthwood.INI", "rename hearthwood.INI to Hearthwood.ini (the same name, in other capitals)", nullptr},
#endif
  };
  int folderNumber = 0;
  for (const MissCase& c : cases) {
    std::string folder = tempPath("near" + std::to_string(++folderNumber));
    makeFolder(folder);
    writeBytes(inFolder(folder, c.file), shipped());
    std::string path = inFolder(folder, "Hearthwood.ini");
    IniReport r = checkSettingsPath(path.c_str());
    EXPECT_FALSE(r.readable) << c.file;
    EXPECT_EQ(iniExitStatus(r), iniExitUnreadable) << c.file;
    ASSERT_EQ(r.nearMisses.size(), 1u) << c.file;
    EXPECT_EQ(r.nearMisses[0].name, c.file);
    EXPECT_NE(r.nearMisses[0].fix.find(c.fixHas), std::string::npos) << c.file << ": " << r.nearMisses[0].fix;
    if (c.fixLacks) {
      EXPECT_EQ(r.nearMisses[0].fix.find(c.fixLacks), std::string::npos) << r.nearMisses[0].fix;
    }
    std::ostringstream out;
    printIniReport(r, path.c_str(), out);
    EXPECT_NE(out.str().find("cannot read " + path + ": No such file or directory\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("A file in that folder has a name close to Hearthwood.ini:\n  " + std::string(c.file) +
                             "\n    Fix: " + r.nearMisses[0].fix + ".\n"),
              std::string::npos)
        << out.str();
    removeTree(folder);
  }
}

// What is no near miss: the plugin, the checker and other names; a folder of the zip's files
// holding Hearthwood.ini is one. Many near misses are cut short; a given name has its own.
TEST(IniCheckerFolder, NearMissesLeaveOutThePluginAndOtherNames) {
  std::string folder = tempPath("near");
  makeFolder(folder);
  for (const char* name : {"Hearthwood.asi", "hearthwood-ini.exe", "README.txt", "settings.ini", "ScriptHookRDR2.dll"})
    writeBytes(inFolder(folder, name), "");
  std::string missing = inFolder(folder, "Hearthwood.ini");
  IniReport r = checkSettingsPath(missing.c_str());
  EXPECT_EQ(r.nearMisses.size(), 0u) << r.nearMisses[0].name;
  std::ostringstream out;
  printIniReport(r, missing.c_str(), out);
  EXPECT_NE(out.str().find("Fix: put Hearthwood.ini in the game folder"), std::string::npos) << out.str();

  std::string unpacked = inFolder(folder, "Hearthwood-1.0.0-win64");
  makeFolder(unpacked);
  writeBytes(inFolder(unpacked, "Hearthwood.ini"), shipped());
  r = checkSettingsPath(missing.c_str());
  ASSERT_EQ(r.nearMisses.size(), 1u);
  EXPECT_EQ(r.nearMisses[0].name, "Hearthwood-1.0.0-win64");
  EXPECT_NE(r.nearMisses[0].fix.find("copy the Hearthwood.ini in this folder out into " + folder), std::string::npos)
      << r.nearMisses[0].fix;

  for (int i = 1; i <= 15; ++i) writeBytes(inFolder(folder, "Hearthwood (" + std::to_string(i) + ").ini"), "");
  r = checkSettingsPath(missing.c_str());
  ASSERT_EQ(r.nearMisses.size(), 13u);
  EXPECT_EQ(r.nearMisses.back().name, "");
  EXPECT_EQ(r.nearMisses.back().fix, "and 4 more");

  std::string mine = inFolder(folder, "mine.ini");
  writeBytes(mine + ".txt", "");
  r = checkSettingsPath(mine.c_str());
  ASSERT_FALSE(r.nearMisses.empty());
  EXPECT_EQ(r.nearMisses[0].fix,
            "rename mine.ini.txt to mine.ini; Explorer hides the .txt: View > Show > File name "
            "extensions");

  std::string nowhere = inFolder(inFolder(folder, "no such folder"), "Hearthwood.ini");
  r = checkSettingsPath(nowhere.c_str());
  EXPECT_NE(r.readError.find("(the folder " + inFolder(folder, "no such folder") + " does not exist)"),
            std::string::npos)
      << r.readError;
  removeTree(folder);
}

// A near miss by its name is judged by its content: a document is named as one, with how to get
// plain text back and never a rename to Hearthwood.ini; a program or an image is none.
TEST(IniCheckerFolder, NearMissesAreJudgedByTheirContent) {
  struct ContentCase {
    const char* file;
    std::string bytes;
    const char* fixHas;  // nullptr: no near miss
  };
  const ContentCase cases[] = {
      {"Hearthwood.rtf", "{\\rtf1\\ansi " + joined(shippedLines(), "\\par\n") + "}",
       "this is a Rich Text document (as WordPad saves it), not plain text: copy the settings out of the document "
       "into Notepad"},
      {"Hearthwood.docx", std::string("PK\x03\x04\x14\0\0\0", 8), "this is a Word document (.docx), not plain text"},
      {"Hearthwood.ini.txt", "<!DOCTYPE html><html><body>" + shipped() + "</body></html>",
       "this is a web page (HTML), saved from a browser, not plain text: copy the settings out of the page"},
      {"Hearthwood.ini.txt", shipped(), "rename Hearthwood.ini.txt to Hearthwood.ini"},
      {"Hearthwood.png", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), nullptr},
      {"Hearthwood.exe", peHead(false), nullptr},
  };
  int folderNumber = 0;
  for (const ContentCase& c : cases) {
    std::string folder = tempPath("content" + std::to_string(++folderNumber));
    makeFolder(folder);
    writeBytes(inFolder(folder, c.file), c.bytes);
    IniReport r = checkSettingsPath(inFolder(folder, "Hearthwood.ini").c_str());
    if (!c.fixHas) {
      EXPECT_TRUE(r.nearMisses.empty()) << c.file << ": " << r.nearMisses[0].fix;
    } else {
      ASSERT_EQ(r.nearMisses.size(), 1u) << c.file;
      EXPECT_TRUE(contains(r.nearMisses[0].fix, c.fixHas)) << c.file << ": " << r.nearMisses[0].fix;
      if (c.bytes != shipped()) {
        EXPECT_FALSE(contains(r.nearMisses[0].fix, "rename")) << r.nearMisses[0].fix;
      }
    }
    removeTree(folder);
  }
}

// Every shipped translation, copied without being renamed, is named by its language.
TEST(IniCheckerFolder, EveryShippedTranslationIsNamedByItsLanguage) {
  std::string folder = tempPath("lang");
  for (const std::string& path : translationPaths()) {
    makeFolder(folder);
    std::string name = path.substr(path.rfind('/') + 1);
    writeBytes(inFolder(folder, name), readBytes(path));
    std::string missing = inFolder(folder, "Hearthwood.ini");
    IniReport r = checkSettingsPath(missing.c_str());
    ASSERT_EQ(r.nearMisses.size(), 1u) << name;
    EXPECT_NE(r.nearMisses[0].fix.find(" labels of this translation"), std::string::npos) << r.nearMisses[0].fix;
    EXPECT_EQ(r.nearMisses[0].fix.find("the labels of this translation"), std::string::npos)
        << name << " has no language in the checker: " << r.nearMisses[0].fix;
    removeTree(folder);
  }
}
// The header gives the file's full path and name; a note says when the file is not where the
// game reads it, or not named as the game reads it. Notes are no warnings.
TEST(IniCheckerFolder, TheHeaderSaysWhichCopyWasChecked) {
  struct PlaceCase {
    std::vector<const char*> beside;
    const char* name;
    IniPlace place;
    std::vector<const char*> notes;
  };
  const PlaceCase cases[] = {
      {{},
       "Hearthwood.ini",
       iniAwayFromPlugin,
       {"Note: no Hearthwood.asi lies beside this file: the game reads the Hearthwood.ini in the game folder, beside "
        "Hearthwood.asi, so this copy may not be the one that counts.\n"}},
      {{"Hearthwood.asi"},
       "Hearthwood.ini",
       iniBesidePluginOnly,
       {"Note: Hearthwood.asi lies beside this file but ScriptHookRDR2.dll does not, so this is not the game folder "
        "(the "
        "unpacked release zip, say)"}},
      {{"hearthwood.ASI", "scripthookrdr2.dll"}, "Hearthwood.ini", iniInGameFolder, {}},
      {{"Hearthwood.asi", "ScriptHookRDR2.dll"},
       "Hearthwood.ini.txt",
       iniInGameFolder,
       {"Note: the game reads only a file named Hearthwood.ini, not Hearthwood.ini.txt: rename Hearthwood.ini.txt to "
        "Hearthwood.ini; Explorer hides the .txt: View > Show > File name extensions.\n"}},
      {{},
       "Hearthwood.de.ini",
       iniAwayFromPlugin,
       {"Note: the game reads only a file named Hearthwood.ini, not Hearthwood.de.ini: to play with the German labels",
        "Note: no Hearthwood.asi lies beside this file"}},
  };
  int folderNumber = 0;
  for (const PlaceCase& c : cases) {
    std::string folder = tempPath("place" + std::to_string(++folderNumber));
    makeFolder(folder);
    for (const char* name : c.beside) writeBytes(inFolder(folder, name), "");
    std::string path = inFolder(folder, c.name);
    writeBytes(path, shipped());
    IniReport r = checkSettingsPath(path.c_str());
    EXPECT_EQ(r.place, c.place) << c.name;
    EXPECT_EQ(iniExitStatus(r), iniExitClean) << c.name;
    EXPECT_EQ(r.fullPath, path);
    std::ostringstream out;
    printIniReport(r, path.c_str(), out);
    std::string header = std::string(c.name) + ": 24 lines, read as the plugin reads it\nFull path: " + path + "\n";
    EXPECT_EQ(out.str().compare(0, header.size(), header), 0) << out.str();
    size_t notes = 0;
    for (size_t at = out.str().find("\nNote: "); at != std::string::npos; at = out.str().find("\nNote: ", at + 1))
      ++notes;
    EXPECT_EQ(notes, c.notes.size()) << out.str();
    for (const char* note : c.notes) EXPECT_NE(out.str().find(note), std::string::npos) << out.str();
    removeTree(folder);
  }
}
// The whole folder, also when Hearthwood.ini is there: every other file that may hold the player's
// changes is named, with whether it differs from the default file; one with changes this file
// lacks is a warning, one that holds the same or the default settings a note. A second copy of the
// plugin, beside it or in scripts, is a warning.
TEST(IniCheckerFolder, OtherCopiesOfTheSettingsAndThePluginAreNamed) {
  const std::string edited = shippedWith(1, "ActionKey=T");
  struct Beside {
    std::string name;  // in the folder; "scripts/..." in its scripts folder
    std::string bytes;
  };
  struct CopyCase {
    const char* what;
    std::string settings;  // Hearthwood.ini
    std::vector<Beside> beside;
    std::vector<Found> warnings;
    std::vector<std::string> has;  // in the report as printed
  };
  const Beside plugin{"Hearthwood.asi", peHead(true)}, host{"ScriptHookRDR2.dll", peHead(true)};
  const CopyCase cases[] = {
      {"an untouched Hearthwood.ini beside an edited copy",
       shipped(),
       {plugin, host, {"Hearthwood - Copy.ini", edited}},
       {{iniOtherSettingsCopy, 0}},
       {"Folder: Hearthwood - Copy.ini beside this file differs from the default file on line 1 (\"T\"), while this "
        "file, the one the game reads, is the default file unchanged: the game reads only this Hearthwood.ini, so "
        "what was changed in Hearthwood - Copy.ini does nothing.\n",
        "  Fix: if your changes are in Hearthwood - Copy.ini, copy it over Hearthwood.ini, then delete it; if not, "
        "delete it (Explorer shows it as \"Hearthwood - Copy\", as it hides the .ini: View > Show > File name "
        "extensions).\n"}},
      {"an edited Hearthwood.ini.txt",
       shippedWith(5, "WashFace=Wash up"),
       {plugin, host, {"Hearthwood.ini.txt", edited}},
       {{iniOtherSettingsCopy, 0}},
       {"Hearthwood.ini.txt beside this file differs from the default file on line 1 (\"T\"), and from this file, the "
        "one the game reads, on lines 1 and 5",
        "(Explorer shows it as \"Hearthwood.ini\", as it hides the .txt"}},
      {"a numbered copy",
       shipped(),
       {plugin, host, {"Hearthwood (2).ini", edited}},
       {{iniOtherSettingsCopy, 0}},
       {"Hearthwood (2).ini beside this file differs"}},
      {"a translation not renamed",
       edited,
       {plugin, host, {"Hearthwood.de.ini", shippedWith(5, "WashFace=Gesicht waschen")}},
       {{iniOtherSettingsCopy, 0}},
       {"Hearthwood.de.ini beside this file is a translation, not renamed",
        "to play with the German labels of this translation, copy Hearthwood.de.ini over Hearthwood.ini, then write "
        "your key letter T on line 1 again"}},
      {"edited settings in scripts",
       shipped(),
       {plugin, host, {"scripts/Hearthwood.ini", edited}},
       {{iniOtherSettingsCopy, 0}},
       {"differs from the default file on line 1",
        "the plugin reads the Hearthwood.ini of the game folder even when it is loaded from scripts: if your changes "
        "are in "}},
      {"the same copy",
       edited,
       {plugin, host, {"Hearthwood - Copy.ini", edited}},
       {},
       {"Note: Hearthwood - Copy.ini beside this file holds the same settings as this file, and the game does not read "
        "it.\n"}},
      {"the default file kept aside",
       edited,
       {plugin, host, {"Hearthwood.ini.bak", shipped()}},
       {},
       {"Note: Hearthwood.ini.bak beside this file is the default file unchanged, and the game does not read it.\n"}},
      {"an empty copy", edited, {plugin, host, {"Hearthwood (3).ini", ""}}, {}, {}},
      {"a second plugin",
       shipped(),
       {plugin, host, {"Hearthwood - Copy.asi", peHead(true)}},
       {{iniSecondPlugin, 0}},
       {"Folder: 2 copies of the plugin lie here: Hearthwood - Copy.asi and Hearthwood.asi: the script host may load "
        "each of them, and then every prompt shows twice (or more).\n",
        "  Fix: keep Hearthwood.asi alone: delete Hearthwood - Copy.asi.\n"}},
      {"a plugin in scripts as well",
       shipped(),
       {plugin, host, {"scripts/Hearthwood.asi", peHead(true)}},
       {{iniSecondPlugin, 0}},
       {"keep Hearthwood.asi alone: delete scripts"}},
      {"the plugin in scripts alone", shipped(), {host, {"scripts/Hearthwood.asi", peHead(true)}}, {}, {}},
  };
  int folderNumber = 0;
  for (const CopyCase& c : cases) {
    std::string folder = tempPath("copies" + std::to_string(++folderNumber));
    makeFolder(folder);
    makeFolder(inFolder(folder, "scripts"));
    std::string settings = inFolder(folder, "Hearthwood.ini");
    writeBytes(settings, c.settings);
    for (const Beside& b : c.beside) {
      bool inScripts = b.name.compare(0, 8, "scripts/") == 0;
      writeBytes(inScripts ? inFolder(inFolder(folder, "scripts"), b.name.substr(8)) : inFolder(folder, b.name),
                 b.bytes);
    }
    IniReport r = checkSettingsPath(settings.c_str());
    std::ostringstream out;
    printIniReport(r, settings.c_str(), out);
    EXPECT_EQ(found(r), c.warnings) << c.what << "\n" << out.str();
    EXPECT_EQ(r.place, iniInGameFolder) << c.what;
    for (const std::string& has : c.has) EXPECT_TRUE(contains(out.str(), has)) << c.what << "\n" << out.str();
    removeTree(folder);
  }
}

// A settings file in the scripts folder is not read, whatever it holds; one named otherwise beside
// the game's Hearthwood.ini is compared with it; a pipe among the copies is never opened to read.
TEST(IniCheckerFolder, CopiesTheGameDoesNotReadSayWhichItReads) {
  std::string game = tempPath("game");
  std::string scripts = inFolder(game, "scripts");
  makeFolder(game);
  makeFolder(scripts);
  writeBytes(inFolder(game, "ScriptHookRDR2.dll"), peHead(true));
  writeBytes(inFolder(scripts, "Hearthwood.asi"), peHead(true));
  std::string inScripts = inFolder(scripts, "Hearthwood.ini");
  writeBytes(inScripts, shipped());
  IniReport r = checkSettingsPath(inScripts.c_str());
  EXPECT_EQ(r.place, iniInScriptsFolder);
  EXPECT_EQ(iniExitStatus(r), iniExitClean);
  ASSERT_EQ(r.notes.size(), 1u);
  EXPECT_EQ(r.notes[0], "this is the scripts folder of the game folder " + game +
                            ": the plugin reads the Hearthwood.ini of the game folder, even when it is loaded from "
                            "scripts, so this copy is not read: copy it into the game folder (over the Hearthwood.ini "
                            "there, if there is one)");

  writeBytes(inFolder(game, "Hearthwood.ini"), shipped());
  std::string copy = inFolder(game, "Hearthwood - Copy.ini");
  writeBytes(copy, shippedWith(1, "ActionKey=T"));
  r = checkSettingsPath(copy.c_str());
  EXPECT_EQ(found(r), std::vector<Found>{});
  ASSERT_FALSE(r.notes.empty());
  EXPECT_EQ(r.notes[0],
            "the game reads only a file named Hearthwood.ini, not Hearthwood - Copy.ini: the Hearthwood.ini beside "
            "this file differs from it on line 1; to use this one, copy it over that Hearthwood.ini");
#ifndef _WIN32
  std::string pipe = inFolder(game, "Hearthwood (2).ini");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  r = checkSettingsPath(inFolder(game, "Hearthwood.ini").c_str());
  EXPECT_EQ(found(r), std::vector<Found>{(Found{iniOtherSettingsCopy, 0})}) << "the copy, not the pipe";
#endif
  removeTree(game);
}

}  // namespace

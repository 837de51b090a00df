// The settings checker on files that are no settings file: a program, an archive, an image, a
// document, binary data, each named as what it looks like, with what to drop instead.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hearthwood_ini.h"
#include "support/ini_checker.h"

namespace {

using namespace iniTests;

// A file that is no settings file is named as what it looks like, with what to drop instead, and
// gets the status of a file that cannot be read; nothing of it is listed.
TEST(IniCheckerFileKinds, FilesThatAreNoSettingsFileAreNamedAsWhatTheyLookLike) {
  std::string noise;
  unsigned seed = 11;
  for (int i = 0; i < 3000; ++i) noise += (char)((seed = seed * 1103515245u + 12345u) >> 16);
  struct LookCase {
    const char* name;
    std::string bytes;
    const char* messageHas;
    const char* fixHas;
  };
  const char* dropInstead =
      "drop Hearthwood.ini on hearthwood-ini.exe instead: with file name extensions hidden it is "
      "the \"Hearthwood\" whose Type in Explorer reads \"Configuration settings\"";
  const LookCase cases[] = {
      {"", std::string("PK\x03\x04\x14\0\0\0", 8) + shipped(), "this file is a zip archive", "Extract All"},
      {"", peHead(true), "this file is a Windows DLL, not a settings file", "drop Hearthwood.ini"},
      {"Hearthwood.asi", peHead(true),
       "Hearthwood.asi is the plugin itself (a Windows DLL), not its settings: with file name extensions hidden it "
       "shows as \"Hearthwood\", like Hearthwood.ini",
       dropInstead},
      {"hearthwood-ini.exe", peHead(false), "hearthwood-ini.exe is this settings checker itself", dropInstead},
      {"Hearthwood.exe", peHead(false), "Hearthwood.exe is a Windows program, not a settings file: with file name",
       dropInstead},
      {"ScriptHookRDR2.dll", peHead(true), "is the script host that loads the plugin", dropInstead},
      {"Other.asi", peHead(true), "Other.asi is a plugin (a Windows DLL)", dropInstead},
      {"tools.dll", peHead(true), "tools.dll is a Windows DLL, not a settings file", dropInstead},
      {"odd.exe", "MZ" + std::string(0x3A, '\0') + "\xF0\xFF\xFF\xFF", "odd.exe is a Windows program", dropInstead},
      {"Hearthwood-1.0.0-win64.zip", std::string("PK\x03\x04\x14\0", 6) + shipped(),
       "is a zip archive, not a settings file",
       "take Hearthwood.ini out of the zip first (right-click the zip, Extract All)"},
      {"Hearthwood.docx", std::string("PK\x03\x04\x14\0", 6), "is a word processor's document", dropInstead},
      {"screenshot.png", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), "screenshot.png is a PNG image",
       dropInstead},
      {"Hearthwood.rtf", "{\\rtf1\\ansi ActionKey=X\\par Unused1=\\par}",
       "is a Rich Text document (as WordPad saves it)", "Plain text document"},
      {"hearthwood-ini",
       std::string("\x7F"
                   "ELF\2\1\1\0\0\0\0\0\0\0\0\0",
                   16),
       "is a Linux program", dropInstead},
      {"", noise, "this file holds binary data, not text", dropInstead},
  };
  for (const LookCase& c : cases) {
    IniReport r = checkedBytes(c.bytes, c.name);
    ASSERT_EQ(found(r), std::vector<Found>{(Found{iniNotSettingsFile, 0})}) << c.name;
    EXPECT_NE(r.warnings[0].message.find(c.messageHas), std::string::npos) << c.name << ": " << r.warnings[0].message;
    EXPECT_NE(r.warnings[0].fix.find(c.fixHas), std::string::npos) << c.name << ": " << r.warnings[0].fix;
    EXPECT_EQ(iniExitStatus(r), iniExitUnreadable) << c.name;
    std::string out = printed(r);
    EXPECT_NE(out.find("Hearthwood.ini: not a settings file\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("Line  Value"), std::string::npos) << out;
  }
  // The real thing, from the disk: the built checker, and in the Windows build the built plugin.
  IniReport r = checkSettingsPath(HEARTHWOOD_INI_BINARY);
  EXPECT_EQ(found(r), std::vector<Found>{(Found{iniNotSettingsFile, 0})});
  EXPECT_EQ(iniExitStatus(r), iniExitUnreadable);
#ifdef HEARTHWOOD_ASI_BINARY
  r = checkSettingsPath(HEARTHWOOD_ASI_BINARY);
  ASSERT_EQ(found(r), std::vector<Found>{(Found{iniNotSettingsFile, 0})});
  EXPECT_NE(r.warnings[0].message.find("Hearthwood.asi is the plugin itself (a Windows DLL)"), std::string::npos)
      << r.warnings[0].message;
#endif
}
}  // namespace

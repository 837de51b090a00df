// The settings checker on files that are no settings file: a program, an archive, an image, a
// document, binary data, each named as what it looks like, with what to drop instead.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hearthwood_ini.h"
#include "support/ini_checker.h"

namespace {

using namespace iniTests;

// The start of a zip whose first entry, stored as it is, has the given name and bytes.
std::string zipStarting(const std::string& entry, const std::string& bytes) {
  std::string header("PK\x03\x04\x14\0\0\0\0\0", 10);
  header += std::string(16, '\0');  // time, date, CRC and sizes: not looked at
  header[18] = (char)bytes.size();
  header[22] = (char)bytes.size();
  header += std::string(1, (char)entry.size()) + std::string(3, '\0');
  return header + entry + bytes;
}

// A document, or another text of the release zip, is named for what it is by its content, whatever
// its name, and the fix never has it renamed to Hearthwood.ini or copied over one: it says how to
// get a plain settings file back, or which file to drop instead.
TEST(IniCheckerFileKinds, DocumentsAndTheZipsOtherTextsAreNamedByTheirContent) {
  const std::string plainAgain =
      "copy the settings out of the document into Notepad (select the 24 lines, press Ctrl+C, then Ctrl+V in a new "
      "Notepad window) and save them with File > Save As, Encoding \"UTF-8\" and Save as type \"All files\" (so that "
      "no .txt is added), as Hearthwood.ini; or start again from the Hearthwood.ini of the release zip, and edit it in "
      "Notepad";
  const std::string docx = zipStarting("[Content_Types].xml", "<?xml version=\"1.0\"?><Types/>") +
                           zipStarting("word/document.xml", "<w:document/>");
  const std::string odt = zipStarting("mimetype", "application/vnd.oasis.opendocument.text");
  const std::string doc = std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(504, '\0');
  const std::string rtf = "{\\rtf1\\ansi\\deff0 " + joined(shippedLines(), "\\par\n") + "}";
  const std::string html =
      "\n<!DOCTYPE html>\n<html lang=\"en\"><head><title>Hearthwood settings</title></head><body>" + shipped() +
      "</body></html>";
  const std::string guide = readBytes(std::string(HEARTHWOOD_DIST_DIR) + "/README.txt");
  const std::string changelog = readBytes(std::string(HEARTHWOOD_SOURCE_DIR) + "/CHANGELOG.md");
  const std::string licence = readBytes(std::string(HEARTHWOOD_SOURCE_DIR) + "/LICENSE");
  const std::string notices = readBytes(std::string(HEARTHWOOD_DIST_DIR) + "/notices/0-intro.txt");
  struct KindCase {
    const char* name;
    std::string bytes;
    const char* messageHas;
    std::string fixHas;
  };
  const KindCase cases[] = {
      {"Hearthwood.ini", docx,
       "Hearthwood.ini is a Word document (.docx), not plain text: the plugin reads its settings from a plain text "
       "file, as Notepad saves it",
       plainAgain},
      {"Hearthwood.docx", docx, "Hearthwood.docx is a Word document (.docx), not plain text", plainAgain},
      {"Hearthwood.docx", std::string("PK\x03\x04\x14\0", 6), "is a Word document (.docx)", plainAgain},
      {"Hearthwood.ini", odt, "Hearthwood.ini is an OpenDocument text (as Writer saves it), not plain text",
       plainAgain},
      {"Hearthwood.doc", doc, "Hearthwood.doc is a Word document (.doc) or another Office document, not plain text",
       plainAgain},
      {"Hearthwood.rtf", rtf, "Hearthwood.rtf is a Rich Text document (as WordPad saves it), not plain text",
       plainAgain},
      {"Hearthwood.ini", rtf, "Hearthwood.ini is a Rich Text document", plainAgain},
      {"Hearthwood.pdf", "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n", "Hearthwood.pdf is a PDF document, not plain text",
       "copy the settings out of the PDF into Notepad"},
      {"Hearthwood.ini", html, "Hearthwood.ini is a web page (HTML), saved from a browser, not plain text",
       "copy the settings out of the page into Notepad"},
      {"Hearthwood.ini.txt", "\xEF\xBB\xBF<html><body><pre>ActionKey=T</pre></body></html>", "is a web page (HTML)",
       "copy the settings out of the page"},
      {"README.txt", guide, "README.txt is the player's guide of the release zip (its README.txt), not a settings file",
       "drop Hearthwood.ini on hearthwood-ini.exe instead"},
      {"Hearthwood.ini", withCrLf(guide), "Hearthwood.ini is the player's guide of the release zip",
       "drop Hearthwood.ini"},
      {"CHANGELOG.md", changelog, "CHANGELOG.md is the list of changes of the release zip (its CHANGELOG.md)",
       "drop Hearthwood.ini"},
      {"LICENSE.txt", licence, "LICENSE.txt is the licence of the release zip (its LICENSE.txt)",
       "drop Hearthwood.ini"},
      {"THIRD-PARTY-NOTICES.txt", notices, "is the third-party notices of the release zip", "drop Hearthwood.ini"},
  };
  for (const KindCase& c : cases) {
    IniReport r = checkedBytes(c.bytes, c.name);
    ASSERT_EQ(found(r), std::vector<Found>{(Found{iniNotSettingsFile, 0})}) << c.name << "\n" << printed(r);
    EXPECT_TRUE(contains(r.warnings[0].message, c.messageHas)) << c.name << ": " << r.warnings[0].message;
    EXPECT_TRUE(contains(r.warnings[0].fix, c.fixHas)) << c.name << ": " << r.warnings[0].fix;
    for (const char* never : {"rename", "over the Hearthwood.ini", "over Hearthwood.ini", "Extract All"})
      EXPECT_FALSE(contains(r.warnings[0].fix, never)) << c.name << ": " << r.warnings[0].fix;
    EXPECT_EQ(iniExitStatus(r), iniExitUnreadable) << c.name;
  }
  // A settings file that merely mentions markup, or is titled like the guide on another line, is text.
  EXPECT_EQ(iniExitStatus(checkedBytes(shippedWith(5, "WashFace=<html>"))), iniExitClean);
  EXPECT_EQ(iniExitStatus(checkedBytes(shippedWith(2, "Hearthwood"))), iniExitClean);
}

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
      {"screenshot.png", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), "screenshot.png is a PNG image",
       dropInstead},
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

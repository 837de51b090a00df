// The settings checker on encodings: UTF-16 files, and files saved in a code page ("ANSI"), named
// by the likely code page and listed in it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hearthwood_ini.h"
#include "support/ini_checker.h"

namespace {

using namespace iniTests;

// Files in another encoding than the plugin reads: one warning for the file.
TEST(IniCheckerEncodings, FilesNotInUtf8AreNamed) {
  const std::string crlf = withCrLf(shipped());
  std::vector<std::string> lines = shippedLines();
  lines[12] = "Spurs=\xC9peronner le cheval";
  lines[16] = "ChairCleanGun=Waffe s\xE4ubern";
  const std::string latin1TwoLines = joined(lines);
  lines = shippedLines();
  for (int line = 5; line <= settingsLineCount; ++line)
    lines[line - 1] = lines[line - 1].substr(0, lines[line - 1].find('=') + 1) + "\xD3\xEC\xFB\xF2\xFC\xF1\xFF";
  const std::string cp1251Labels = joined(lines);
  // Text of another script in UTF-16 has few NUL bytes; its line feeds give it away.
  const std::string utf16Cyrillic = utf16Le(
      u"\u0423\u043C\u044B\u0442\u044C\u0441\u044F\n\u041F\u043E\u043F\u0438\u0442\u044C\n"
      u"\u0421\u0435\u0441\u0442\u044C\n");
  expectCases({
      {"UTF-16 LE with byte order mark", utf16(crlf, true, true), {{iniUtf16, 0}}, iniExitWarnings},
      {"UTF-16 LE without byte order mark", utf16(crlf, true, false), {{iniUtf16, 0}}, iniExitWarnings},
      {"UTF-16 BE with byte order mark", utf16(crlf, false, true), {{iniUtf16, 0}}, iniExitWarnings},
      {"UTF-16 of Cyrillic text without a byte order mark", utf16Cyrillic, {{iniUtf16, 0}}, iniExitWarnings},
      {"a Latin-1 label", shippedWith(13, "Spurs=\xC9peronner le cheval"), {{iniNotUtf8, 13}}, iniExitWarnings},
      {"Latin-1 labels on two lines, one warning", latin1TwoLines, {{iniNotUtf8, 13}}, iniExitWarnings},
      {"a cut UTF-8 sequence", shippedWith(6, "DrinkWater=Drink\xC3"), {{iniNotUtf8, 6}}, iniExitWarnings},
      {"an overlong UTF-8 form", shippedWith(6, "DrinkWater=\xC0\xAF"), {{iniNotUtf8, 6}}, iniExitWarnings},
      {"a whole translation in code page 1251", cp1251Labels, {{iniNotUtf8, 5}}, iniExitWarnings},
  });
}

// What a player reads: the encoding the file is in, and how to save it as UTF-8.
TEST(IniCheckerEncodings, EncodingWarningsSayHowToFix) {
  expectFixes({
      {"UTF-16 with byte order mark", utf16(shipped(), true, true),
       "saved as UTF-16 (little-endian, with a byte order mark)", "set Encoding to \"UTF-8\""},
      {"UTF-16 big-endian", utf16(shipped(), false, false), "UTF-16 (big-endian)", "set Encoding to \"UTF-8\""},
      {"Latin-1", shippedWith(20, "PlayGuitar=Jouer de la guitare \xE0 deux"),
       "this line holds bytes that are not UTF-8 text: the file was saved in an 8-bit code page, most likely 1252 "
       "(Western European)",
       "save the file as UTF-8"},
  });
}

// A file saved in an 8-bit code page: the likely code page is judged from the bytes, and the
// listing shows its lines in it, with no escapes.
TEST(IniCheckerEncodings, CodePageIsJudgedFromTheBytesAndTheLinesShownInIt) {
  struct PageCase {
    const char* language;
    int line;
    std::string label;  // in the code page
    int codePage;
    const char* name;
    const char* shown;  // the label in UTF-8
  };
  const PageCase cases[] = {
      {"German", 17, "Waffe s\xE4ubern", 1252, "Western European", "Waffe s\xC3\xA4ubern"},
      {"French", 7, "S'asseoir pr\xE8s du feu", 1252, "Western European", "S'asseoir pr\xC3\xA8s du feu"},
      {"Spanish", 9, "Cancelaci\xF3n", 1252, "Western European", "Cancelaci\xC3\xB3n"},
      {"Italian", 9, "Pi\xF9 tardi", 1252, "Western European", "Pi\xC3\xB9 tardi"},
      {"Portuguese", 8, "Sentar no ch\xE3o", 1252, "Western European", "Sentar no ch\xC3\xA3o"},
      {"Polish", 7,
       "Usi\xB9"
       "d\x9F i odpocznij",
       1250, "Central European",
       "Usi\xC4\x85"
       "d\xC5\xBA i odpocznij"},
      {"Czech", 5,
       "Um\xFDt si obli\xE8"
       "ej",
       1250, "Central European",
       "Um\xC3\xBDt si obli\xC4\x8D"
       "ej"},
      {"Russian", 5, "\xD3\xEC\xFB\xF2\xFC\xF1\xFF", 1251, "Cyrillic",
       "\xD0\xA3\xD0\xBC\xD1\x8B\xD1\x82\xD1\x8C\xD1\x81\xD1\x8F"},
  };
  for (const PageCase& c : cases) {
    std::string text = std::string(iniDefaultLines[c.line - 1].name) + "=" + c.label;
    IniReport r = checkedBytes(shippedWith(c.line, text));
    ASSERT_EQ(found(r), std::vector<Found>{(Found{iniNotUtf8, c.line})}) << c.language;
    EXPECT_EQ(r.codePage, c.codePage) << c.language;
    std::string page = "most likely " + std::to_string(c.codePage) + " (" + c.name + ")";
    EXPECT_NE(r.warnings[0].message.find(page), std::string::npos) << c.language << ": " << r.warnings[0].message;
    std::string listing = printed(r);
    std::string row = rowOf(listing, c.line);
    EXPECT_NE(row.find(std::string("\"") + c.shown + "\""), std::string::npos) << c.language << ": " << row;
    EXPECT_EQ(row.find("\\x"), std::string::npos) << c.language << ": " << row;
    EXPECT_NE(
        listing.find("Line " + std::to_string(c.line) + " is shown as read in code page " + std::to_string(c.codePage)),
        std::string::npos)
        << listing;
  }
}
}  // namespace

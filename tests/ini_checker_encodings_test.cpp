// The settings checker on encodings: UTF-16 files, and files saved in a code page ("ANSI"), named
// by the likely code page and listed in it.
#include <gtest/gtest.h>
#include <stdint.h>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "hearthwood_ini.h"
#include "ini_encodings.h"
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
// UTF-8 text in a code page, as Notepad's "ANSI" saves it on a Windows of that code page: each
// character as the bytes the checker's table reads as it (the Windows tests hold the tables to
// Windows' own). Empty when a character is none of the code page's.
std::string savedIn(int codePage, const std::string& utf8) {
  static std::map<int, std::map<uint32_t, std::string>> encoders;
  std::map<uint32_t, std::string>& bytesOf = encoders[codePage];
  if (bytesOf.empty())
    for (int lead = 0x80; lead <= 0xFF; ++lead)
      for (int trail = 0; trail <= 0xFF; ++trail) {
        std::string bytes{(char)lead, (char)trail};
        uint32_t cp;
        int n = codePageSequenceAt(codePage, bytes, 0, cp);
        if (n && !bytesOf.count(cp)) bytesOf[cp] = bytes.substr(0, n);
      }
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    unsigned char c = (unsigned char)utf8[i];
    int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    uint32_t cp = n == 1 ? c : c & (0x7F >> n);
    for (int k = 1; k < n; ++k) cp = cp << 6 | ((unsigned char)utf8[i + k] & 0x3F);
    i += n;
    if (cp < 0x80) {
      out += (char)cp;
    } else if (bytesOf.count(cp)) {
      out += bytesOf[cp];
    } else {
      return "";
    }
  }
  return out;
}

// The shipped translation's labels, lines 5 to 24 as the file has them.
std::vector<std::string> translationLines(const std::string& language) {
  std::istringstream in(readBytes(std::string(HEARTHWOOD_DIST_DIR) + "/lang/Hearthwood." + language + ".ini"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Every shipped translation saved as "ANSI" on a Windows of its language is named by that code
// page alone, and each of its labels is listed as written: the East Asian code pages (where a
// label may be valid UTF-8 by chance) as well as the 8-bit ones.
TEST(IniCheckerEncodings, EachTranslationSavedAsAnsiIsNamedByItsCodePage) {
  const struct {
    const char* language;
    int codePage;
  } translations[] = {{"ja", 932},  {"ko", 949},  {"zh-Hans", 936}, {"zh-Hant", 950}, {"ru", 1251}, {"pl", 1250},
                      {"de", 1252}, {"fr", 1252}, {"es", 1252},     {"es-MX", 1252},  {"it", 1252}, {"pt-BR", 1252}};
  for (const auto& t : translations) {
    std::vector<std::string> lines = translationLines(t.language);
    ASSERT_EQ(lines.size(), (size_t)settingsLineCount) << t.language;
    std::vector<std::string> saved;
    std::vector<int> beyondAscii;
    for (int line = 1; line <= settingsLineCount; ++line) {
      saved.push_back(savedIn(t.codePage, lines[line - 1]));
      ASSERT_FALSE(saved.back().empty() && !lines[line - 1].empty()) << t.language << ": line " << line;
      if (saved.back() != lines[line - 1]) beyondAscii.push_back(line);
    }
    IniReport r = checkedBytes(joined(saved));
    std::string listing = printed(r);
    if (beyondAscii.empty()) {  // all ASCII: the same in every code page
      EXPECT_EQ(iniExitStatus(r), iniExitClean) << t.language << "\n" << listing;
      continue;
    }
    EXPECT_EQ(found(r), std::vector<Found>{(Found{iniNotUtf8, beyondAscii[0]})}) << t.language << "\n" << listing;
    EXPECT_EQ(r.codePage, t.codePage) << t.language;
    EXPECT_EQ(r.otherCodePage, 0) << t.language;
    if (isDoubleByte(t.codePage)) {
      EXPECT_EQ(r.linesInCodePage, beyondAscii) << t.language;
    }
    for (int line : r.linesInCodePage) {
      const std::string& label = lines[line - 1];
      EXPECT_TRUE(contains(rowOf(listing, line), "\"" + label.substr(label.find('=') + 1) + "\""))
          << t.language << ": " << rowOf(listing, line);
    }
  }
}

// What a player reads for an East Asian code page: the page by its number and its name, and a
// second one where a few characters read as text in both, with that reading too. A line that is
// UTF-8 by chance is read in the code page with the others.
TEST(IniCheckerEncodings, EastAsianCodePagesAreNamedWithTheirNames) {
  struct EastAsianCase {
    const char* what;
    std::string bytes;
    int codePage, otherCodePage;
    const char* messageHas;
    const char* rowHas;  // the listing's row of the first line concerned
  };
  std::vector<std::string> lines = shippedLines();
  lines[4] = "WashFace=\x8A\xE7\x82\xF0\x90\xF4\x82\xA4";    // 顔を洗う in Shift-JIS
  lines[5] = "DrinkWater=\x90\x85\x82\xF0\x88\xF9\x82\xDE";  // 水を飲む
  const std::string japanese = joined(lines);
  lines = shippedLines();
  lines[4] = "WashFace=\xCF\xB4\xC1\xB3";  // 洗脸 in GBK, which is not UTF-8
  lines[13] =
      "SleepTwoHours=\xCB\xAF"
      "2\xD0\xA1\xCA\xB1";  // 睡2小时, which is UTF-8 by chance
  const std::string chinese = joined(lines);
  const EastAsianCase cases[] = {
      {"two Japanese labels", japanese, 932, 0,
       "lines 5 and 6 hold text saved as \"ANSI\" (as Notepad calls it), not UTF-8: in an East Asian code page, "
       "most likely 932 (Japanese, Shift-JIS), and the game would show those labels with broken letters",
       "\"\xE9\xA1\x94\xE3\x82\x92\xE6\xB4\x97\xE3\x81\x86\""},
      {"a Chinese line that is UTF-8 by chance", chinese, 936, 0, "lines 5 and 14 hold text saved as \"ANSI\"",
       "\"\xE6\xB4\x97\xE8\x84\xB8\""},
      {"two characters that read as Korean and as Chinese", shippedWith(13, "Spurs=\xB2\xDF\xC2\xED"),  // 策马 in GBK
       949, 936,
       "most likely 949 (Korean), or else 936 (Simplified Chinese, GBK): the bytes read as text in both (in 936, "
       "line 13 reads \"\xE7\xAD\x96\xE9\xA9\xAC\"), and the game would show that label with broken letters",
       "\"\xEA\xBF\x89\xEC\xAF\xA9\""},
  };
  for (const EastAsianCase& c : cases) {
    IniReport r = checkedBytes(c.bytes);
    ASSERT_EQ(r.warnings.size(), 1u) << c.what << "\n" << printed(r);
    EXPECT_EQ(r.codePage, c.codePage) << c.what;
    EXPECT_EQ(r.otherCodePage, c.otherCodePage) << c.what;
    EXPECT_TRUE(contains(r.warnings[0].message, c.messageHas)) << c.what << ": " << r.warnings[0].message;
    std::string listing = printed(r);
    EXPECT_TRUE(contains(rowOf(listing, r.linesInCodePage[0]), c.rowHas)) << c.what << "\n" << listing;
    EXPECT_TRUE(contains(listing, std::string(" shown as read in code page ") + std::to_string(c.codePage) + " (" +
                                      codePageName(c.codePage) + ")"))
        << listing;
  }
}

// The tables read as Windows reads: a few characters by hand here, and on Windows (under Wine in
// the tests) every byte and pair of bytes of each code page against MultiByteToWideChar.
TEST(IniCheckerEncodings, CodePageTablesReadAsWindowsDoes) {
  const struct {
    int codePage;
    std::string bytes;
    uint32_t cp;
  } known[] = {{932, "\x82\xA0", 0x3042}, {932, "\xB1", 0xFF71},     {936, "\xB0\xA1", 0x554A},
               {936, "\x80", 0x20AC},     {949, "\xB0\xA1", 0xAC00}, {950, "\xA4\x40", 0x4E00},
               {1251, "\xC0", 0x0410},    {1250, "\xB9", 0x0105},    {1252, "\x80", 0x20AC}};
  for (const auto& k : known) {
    uint32_t cp;
    EXPECT_EQ(codePageSequenceAt(k.codePage, k.bytes, 0, cp), (int)k.bytes.size()) << k.codePage;
    EXPECT_EQ(cp, k.cp) << k.codePage;
  }
  uint32_t cp;
  EXPECT_EQ(codePageSequenceAt(932, "\x82", 0, cp), 0) << "a lead byte at the end";
  EXPECT_EQ(codePageSequenceAt(936, "\xB0\x20", 0, cp), 0) << "a trail byte below 0x40";
#ifdef _WIN32
  for (int codePage : {932, 936, 949, 950, 1250, 1251, 1252}) {
    int differences = 0;
    for (int lead = 0x80; lead <= 0xFF; ++lead)
      for (int trail = 0x00; trail <= (isDoubleByte(codePage) ? 0xFF : 0x00); ++trail) {
        char bytes[2] = {(char)lead, (char)trail};
        int length = 1;
        WCHAR wide[4];
        int n = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes, 1, wide, 4);
        if (n != 1 && isDoubleByte(codePage)) {
          length = 2;
          n = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes, 2, wide, 4);
        }
        uint32_t windows = n == 1 ? wide[0] : 0, mine = 0;
        // Where an 8-bit code page has no character, Windows gives the C1 control of the byte's number.
        if (!isDoubleByte(codePage) && windows == (uint32_t)lead && lead < 0xA0) windows = 0;
        int got = codePageSequenceAt(codePage, std::string(bytes, 2), 0, mine);
        if (trail >= 0x40 || length == 1) {
          bool same = got ? (got == length && mine == windows) : windows == 0;
          if (!same && ++differences <= 5)
            ADD_FAILURE() << "code page " << codePage << ", bytes " << std::hex << lead << " " << trail << ": Windows "
                          << windows << ", the checker " << mine;
        }
      }
    EXPECT_EQ(differences, 0) << "code page " << codePage;
  }
#endif
}

}  // namespace

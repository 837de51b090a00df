// hearthwood-ini — writes tools/ini_code_page_tables.cpp, the double-byte code pages of Windows as
// Windows decodes them, from MultiByteToWideChar. A Windows program: built by the Windows tree
// (target hearthwood-code-page-tables, not built by default) and run under Wine, whose tables are
// Windows':
//
//   cmake --build --preset mingw --target hearthwood-code-page-tables
//   /usr/lib/wine/wine64 build/win/hearthwood-code-page-tables.exe > tools/ini_code_page_tables.cpp
//
// Each lead byte's row holds the characters of its trail bytes 0x40 to 0xFE, one each, in UTF-8; a
// space stands for a trail byte that gives no character. Private-use characters (what Windows
// maps the user-defined areas to) and anything a source file should not hold raw are \u escapes.
#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <windows.h>

#include <string>

static const int codePages[] = {932, 936, 949, 950};

// The character one or two bytes give in a code page, or 0 for none.
static unsigned decoded(int codePage, const char* bytes, int length) {
  WCHAR wide[4];
  int n = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes, length, wide, 4);
  return n == 1 ? wide[0] : 0;
}

static std::string utf8(unsigned cp) {
  std::string out;
  if (cp < 0x80) {
    out += (char)cp;
  } else if (cp < 0x800) {
    out += (char)(0xC0 | (cp >> 6));
    out += (char)(0x80 | (cp & 0x3F));
  } else {
    out += (char)(0xE0 | (cp >> 12));
    out += (char)(0x80 | ((cp >> 6) & 0x3F));
    out += (char)(0x80 | (cp & 0x3F));
  }
  return out;
}

static std::string cell(unsigned cp) {
  if (cp == 0) return " ";
  bool raw = cp > 0x20 && cp < 0x7F && cp != '"' && cp != '\\' && cp != '?';
  raw = raw || (cp >= 0xA0 && !(cp >= 0xE000 && cp <= 0xF8FF) && !(cp >= 0xD800 && cp <= 0xDFFF) && cp != 0xFEFF &&
                !(cp >= 0x2000 && cp <= 0x200F) && !(cp >= 0x2028 && cp <= 0x202F));
  if (raw) return utf8(cp);
  char escape[8];
  snprintf(escape, sizeof escape, "\\u%04X", cp);
  return escape;
}

int main() {
  // Written as bytes, so that the runtime turns no line feed into CR LF.
  _setmode(_fileno(stdout), _O_BINARY);
  std::string out =
      "// hearthwood-ini — the double-byte code pages of Windows (932, 936, 949, 950), as Windows decodes\n"
      "// them. Made by tools/tables/make_code_page_tables.cpp from MultiByteToWideChar: do not edit. The\n"
      "// Windows unit tests hold them to MultiByteToWideChar (tests/ini_checker_encodings_test.cpp).\n"
      "//\n"
      "// A row is a lead byte's: the characters of trail bytes 0x40 to 0xFE, one each, a space where\n"
      "// the two bytes give none. A lead byte without a row gives no two-byte character.\n"
      "#include \"ini_code_page_tables.h\"\n\n"
      "// clang-format off\n";
  for (int codePage : codePages) {
    char line[64];
    snprintf(line, sizeof line, "\nstatic const uint16_t singles%d[128] = {", codePage);
    out += line;
    for (int b = 0x80; b <= 0xFF; ++b) {
      char byte = (char)b;
      if ((b - 0x80) % 8 == 0) out += "\n   ";
      snprintf(line, sizeof line, " 0x%04X,", decoded(codePage, &byte, 1));
      out += line;
    }
    snprintf(line, sizeof line, "\n};\n\nstatic const char* const rows%d[128] = {\n", codePage);
    out += line;
    for (int lead = 0x80; lead <= 0xFF; ++lead) {
      std::string row;
      bool any = false;
      for (int trail = 0x40; trail <= 0xFE; ++trail) {
        char bytes[2] = {(char)lead, (char)trail};
        unsigned cp = decoded(codePage, bytes, 2);
        any = any || cp != 0;
        row += cell(cp);
      }
      snprintf(line, sizeof line, "    /* %02X */ ", lead);
      out += line + (any ? "\"" + row + "\"" : std::string("nullptr")) + ",\n";
    }
    out += "};\n";
  }
  out += "\n// clang-format on\n\nconst DoubleByteTable doubleByteTables[doubleByteTableCount] = {\n";
  for (int codePage : codePages) {
    char line[64];
    snprintf(line, sizeof line, "    {%d, singles%d, rows%d},\n", codePage, codePage, codePage);
    out += line;
  }
  out += "};\n";
  fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}

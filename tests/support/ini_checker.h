// Hearthwood tests — the settings checker's vocabulary: files made from the shipped
// Hearthwood.ini with one mistake each, the warnings a report holds, its printed listing, and
// tables of cases run the same way by every ini_checker*_test.cpp.
//
// Files are built from the shipped file's lines with line feeds, whatever line ends the shipped
// file has, so that a case holds exactly the mistake it is named for.
#pragma once

#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "hearthwood_ini.h"
#include "support/files.h"

namespace iniTests {

const std::string shippedPath = std::string(HEARTHWOOD_DIST_DIR) + "/Hearthwood.ini";

//-----------------------------------------------------------------------------
// Files
//-----------------------------------------------------------------------------

// The shipped file's lines, without their line ends (LF or CRLF).
inline std::vector<std::string> shippedLines() {
  std::vector<std::string> lines;
  std::istringstream in(readBytes(shippedPath));
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

inline std::string joined(const std::vector<std::string>& lines, const char* end = "\n") {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + end;
  return bytes;
}

// The shipped file with line feeds.
inline std::string shipped() { return joined(shippedLines()); }

// The shipped file with line n (1-based) replaced.
inline std::string shippedWith(int n, const std::string& text) {
  std::vector<std::string> lines = shippedLines();
  lines[n - 1] = text;
  return joined(lines);
}

// The shipped file's first n lines.
inline std::string shippedFirst(int n) {
  std::vector<std::string> lines = shippedLines();
  lines.resize(n);
  return joined(lines);
}

// The shipped file without lines first to last (1-based).
inline std::string shippedWithout(int first, int last) {
  std::vector<std::string> lines = shippedLines();
  lines.erase(lines.begin() + first - 1, lines.begin() + last);
  return joined(lines);
}

// The shipped file with a line put before line n.
inline std::string shippedInserting(int n, const std::string& text) {
  std::vector<std::string> lines = shippedLines();
  lines.insert(lines.begin() + n - 1, text);
  return joined(lines);
}

// The shipped file with the labels of the given lines left empty.
inline std::string shippedEmptying(const std::vector<int>& emptied) {
  std::vector<std::string> lines = shippedLines();
  for (int line : emptied) lines[line - 1] = lines[line - 1].substr(0, lines[line - 1].find('=') + 1);
  return joined(lines);
}

// The shipped file with lines a and b swapped.
inline std::string shippedSwapping(int a, int b) {
  std::vector<std::string> lines = shippedLines();
  std::swap(lines[a - 1], lines[b - 1]);
  return joined(lines);
}

// ASCII text as UTF-16, with or without its byte order mark, as Notepad's "Unicode" saves it.
inline std::string utf16(const std::string& ascii, bool littleEndian, bool byteOrderMark) {
  std::string out = byteOrderMark ? (littleEndian ? "\xFF\xFE" : "\xFE\xFF") : "";
  for (char c : ascii) {
    out += littleEndian ? c : '\0';
    out += littleEndian ? '\0' : c;
  }
  return out;
}

// UTF-16 text as bytes, low byte first, without a byte order mark.
inline std::string utf16Le(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) {
    out += (char)(c & 0xFF);
    out += (char)(c >> 8);
  }
  return out;
}

inline std::string repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

inline std::string withCrLf(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

// The first bytes of a Windows program or DLL: the MZ header and the PE header it points to, whose
// characteristics say which of the two it is.
inline std::string peHead(bool dll) {
  std::string head(0x200, '\0');
  head.replace(0, 2, "MZ");
  head[0x3C] = 0x40;
  head.replace(0x40, 4, std::string("PE\0\0", 4));
  head[0x44] = 0x64;  // the machine: x64
  head[0x45] = (char)0x86;
  head[0x56] = 0x22;  // executable, large addresses
  head[0x57] = dll ? 0x20 : 0x00;
  return head;
}

// The shipped translations, dist/lang/Hearthwood.*.ini.
inline std::vector<std::string> translationPaths() {
  std::vector<std::string> paths;
  std::string folder = std::string(HEARTHWOOD_DIST_DIR) + "/lang";
  for (const std::string& name : fileNamesIn(folder))
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".ini") == 0) paths.push_back(folder + "/" + name);
  return paths;
}

// A path inside a folder, with the separator of the platform, as the checker prints it.
inline std::string inFolder(const std::string& folder, const std::string& name) {
  return (nativePath(folder) / nativePath(name)).u8string();
}

//-----------------------------------------------------------------------------
// Reports
//-----------------------------------------------------------------------------

// A warning by its kind and line, as the tables give them.
struct Found {
  IniProblem problem;
  int line;
};

inline bool operator==(const Found& a, const Found& b) { return a.problem == b.problem && a.line == b.line; }

inline std::ostream& operator<<(std::ostream& out, const Found& f) {
  return out << "{problem " << f.problem << ", line " << f.line << "}";
}

inline std::vector<Found> found(const IniReport& r) {
  std::vector<Found> all;
  for (const IniWarning& w : r.warnings) all.push_back(Found{w.problem, w.line});
  return all;
}

inline std::string printed(const IniReport& r) {
  std::ostringstream out;
  printIniReport(r, "Hearthwood.ini", out);
  return out.str();
}

// The listing row of a line: "   5  \"Wash face\"  label: wash the face, standing in water".
inline std::string rowOf(const std::string& listing, int line) {
  char number[8];
  snprintf(number, sizeof number, "\n%4d  ", line);
  size_t at = listing.find(number);
  if (at == std::string::npos) return "";
  return listing.substr(at + 1, listing.find('\n', at + 1) - at - 1);
}

inline bool endsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

inline bool contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

//-----------------------------------------------------------------------------
// Tables of cases
//-----------------------------------------------------------------------------

// Checks bytes as the cases do. With HEARTHWOOD_INI_FUZZ_SEEDS naming a folder, each file checked
// is also written there, so that the checker's fuzzer starts from every case of these tests.
inline IniReport checkedBytes(const std::string& bytes, const std::string& name = "") {
  if (const char* seeds = getenv("HEARTHWOOD_INI_FUZZ_SEEDS")) {
    unsigned long hash = 5381;
    for (char c : bytes) hash = hash * 33 + (unsigned char)c;
    char file[32];
    snprintf(file, sizeof file, "/case-%016lx", hash);
    writeBytes(seeds + std::string(file), bytes);
  }
  return checkSettingsBytes(bytes, name);
}

// A file, the warnings it must give in order, and the exit status.
struct IniCase {
  const char* what;
  std::string bytes;
  std::vector<Found> warnings;
  int exitStatus;
};

inline void expectCases(const std::vector<IniCase>& cases) {
  for (const IniCase& c : cases) {
    IniReport r = checkedBytes(c.bytes);
    EXPECT_TRUE(r.readable) << c.what;
    EXPECT_EQ(found(r), c.warnings) << c.what << "\n" << printed(r);
    EXPECT_EQ(iniExitStatus(r), c.exitStatus) << c.what;
  }
}

// A file with one warning, and words its message and its fix must hold.
struct FixCase {
  const char* what;
  std::string bytes;
  const char* messageHas;
  const char* fixHas;
};

inline void expectFixes(const std::vector<FixCase>& cases) {
  for (const FixCase& c : cases) {
    IniReport r = checkedBytes(c.bytes);
    ASSERT_EQ(r.warnings.size(), 1u) << c.what << "\n" << printed(r);
    EXPECT_TRUE(contains(r.warnings[0].message, c.messageHas)) << c.what << ": " << r.warnings[0].message;
    EXPECT_TRUE(contains(r.warnings[0].fix, c.fixHas)) << c.what << ": " << r.warnings[0].fix;
  }
}

}  // namespace iniTests

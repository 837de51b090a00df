// Hearthwood fuzzing — the settings checker's whole check, under libFuzzer with AddressSanitizer
// and UndefinedBehaviorSanitizer: each input is a file in a game folder laid out around it, checked
// by its path, by the command a double-click or a dropped folder gives, and as bytes alone, and
// every report is printed. So every warning path, the near-miss search (the file missing) and the
// folder look (copies, translations, plugins, a pipe among them) run on what the fuzzer finds.
//
// An input that starts with the byte 0xF7 (no UTF-8 text, and hardly any other, starts with it)
// lays the folder out by its next two bytes and holds the file after them; any other input is a
// Hearthwood.ini in a game folder with the plugin and the script host, as the shipped files and
// the unit tests' cases are.
//
//   byte 1: bits 0-2  the file's name: Hearthwood.ini, Hearthwood.ini.txt, Hearthwood - Copy.ini,
//                     README.txt, Hearthwood.docx, Hearthwood.de.ini; 6 a pipe named
//                     Hearthwood.ini; 7 no file (the near misses of Hearthwood.ini)
//           bit 3     Hearthwood.asi beside it      bit 4  ScriptHookRDR2.dll beside it
//           bit 5     scripts\Hearthwood.ini        bit 6  scripts\Hearthwood.asi
//           bit 7     the command as a double-click in the folder, else the folder dropped
//   byte 2: bits 0-1  Hearthwood - Copy.ini: none, the default file, the file, the file with
//                     line 1 changed
//           bits 2-3  Hearthwood.ini.txt: none, the default file, the file, its first half
//           bit 4     Hearthwood (1).asi            bit 5  Hearthwood-1.2.0-win64\Hearthwood.ini
//           bit 6     Hearthwood.ja.ini, the file   bit 7  a pipe named Hearthwood (2).ini
//
// Besides a crash, a leak or a sanitizer's report, the run aborts, with the input saved, when a
// report prints a byte a console could misread or text that is not UTF-8, when the command's exit
// status is not the report's, or when the values a report lists are not the plugin reader's.
//
//   hearthwood_ini_checker_fuzz -max_total_time=3600 -rss_limit_mb=1024 WORK_DIR SEED_DIR...
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "hearthwood_ini.h"

namespace fs = std::filesystem;

namespace {

//-----------------------------------------------------------------------------
// The folder
//-----------------------------------------------------------------------------

const unsigned char layoutMark = 0xF7;
const unsigned char gameFolderLayout = 0x18;  // Hearthwood.ini, with the plugin and the script host

const char* const fileNames[] = {"Hearthwood.ini", "Hearthwood.ini.txt", "Hearthwood - Copy.ini",
                                 "README.txt",     "Hearthwood.docx",    "Hearthwood.de.ini"};
const int pipeNamedLikeTheFile = 6, noFile = 7;

std::string scratch;  // a folder of this process's own, in memory where there is one
std::string startFolder;

std::string defaultFile() {
  std::string bytes;
  for (const IniDefaultLine& line : iniDefaultLines) bytes += std::string(line.name) + "=" + line.value + "\n";
  return bytes;
}

// Enough of a DLL for the checker to take it for one.
std::string dllBytes() { return "MZ" + std::string(0x3E, '\0'); }

void write(const std::string& path, const std::string& bytes) {
  FILE* f = fopen(path.c_str(), "wb");
  if (!f || fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || fclose(f) != 0) {
    perror(("ini checker fuzz: writing " + path).c_str());
    abort();
  }
}

void makePipe(const std::string& path) {
  if (mkfifo(path.c_str(), 0600) != 0) {
    perror(("ini checker fuzz: making the pipe " + path).c_str());
    abort();
  }
}

// Lays the game folder out afresh; the path the checker is to check.
std::string layOut(unsigned a, unsigned b, const std::string& file) {
  std::error_code error;
  std::string game = scratch + "/game";
  fs::remove_all(game, error);
  fs::create_directories(game + "/scripts", error);
  const std::string defaults = defaultFile();
  std::string changed = file;
  changed.replace(0, changed.find('\n'), "ActionKey=T");
  const std::string copies[] = {"", defaults, file, changed};
  const std::string texts[] = {"", defaults, file, file.substr(0, file.size() / 2)};
  if (a & 0x08) write(game + "/Hearthwood.asi", dllBytes());
  if (a & 0x10) write(game + "/ScriptHookRDR2.dll", dllBytes());
  if (a & 0x20) write(game + "/scripts/Hearthwood.ini", file);
  if (a & 0x40) write(game + "/scripts/Hearthwood.asi", dllBytes());
  if (b & 0x03) write(game + "/Hearthwood - Copy.ini", copies[b & 0x03]);
  if (b & 0x0C) write(game + "/Hearthwood.ini.txt", texts[(b >> 2) & 0x03]);
  if (b & 0x10) write(game + "/Hearthwood (1).asi", dllBytes());
  if (b & 0x20) {
    fs::create_directories(game + "/Hearthwood-1.2.0-win64", error);
    write(game + "/Hearthwood-1.2.0-win64/Hearthwood.ini", file);
  }
  if (b & 0x40) write(game + "/Hearthwood.ja.ini", file);
  if (b & 0x80) makePipe(game + "/Hearthwood (2).ini");
  int name = a & 0x07;
  if (name == pipeNamedLikeTheFile) {
    makePipe(game + "/Hearthwood.ini");
    return game + "/Hearthwood.ini";
  }
  if (name == noFile) return game + "/Hearthwood.ini";
  write(game + "/" + fileNames[name], file);
  return game + "/" + fileNames[name];
}

//-----------------------------------------------------------------------------
// Checks
//-----------------------------------------------------------------------------

[[noreturn]] void fail(const std::string& what, const std::string& text) {
  fprintf(stderr, "ini checker fuzz: %s\n--- output ---\n%s\n--------------\n", what.c_str(), text.c_str());
  abort();
}

// The checks of the output are left out of the coverage the fuzzer steers by: they are no part of
// the checker, and counted they would cost a tenth of the run.
#define NOT_STEERING __attribute__((no_sanitize("coverage")))

// Well-formed UTF-8, written here apart from the checker's own reading of it.
NOT_STEERING bool wellFormedUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    unsigned char c = (unsigned char)s[i];
    size_t n = c < 0x80 ? 1 : c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    uint32_t cp = n == 1 ? c : c & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
      unsigned char t = (unsigned char)s[i + k];
      if ((t & 0xC0) != 0x80) return false;
      cp = cp << 6 | (t & 0x3F);
    }
    const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += n;
  }
  return true;
}

// What a console shows as the checker meant it: UTF-8 text and line feeds, no control byte.
NOT_STEERING void expectPrintable(const std::string& text, const char* what) {
  for (char ch : text) {
    unsigned char c = (unsigned char)ch;
    if (c != '\n' && (c < 0x20 || c == 0x7F))
      fail(std::string(what) + " prints the control byte " + std::to_string(c), text);
  }
  if (!wellFormedUtf8(text)) fail(std::string(what) + " prints text that is not UTF-8", text);
}

std::string printedReport(const IniReport& r, const std::string& path, const char* what) {
  std::ostringstream out;
  printIniReport(r, path.c_str(), out);
  expectPrintable(out.str(), what);
  for (const IniWarning& w : r.warnings)
    if (w.message.empty() || w.fix.empty()) fail(std::string(what) + " has a warning without words", out.str());
  return out.str();
}

// The values listed are the plugin reader's, for every file it is the settings of.
void expectPluginValues(const IniReport& r, const std::string& bytes, const std::string& printed) {
  if (!r.readable || iniExitStatus(r) == iniExitUnreadable) return;
  std::string values[settingsLineCount];
  pluginValues(bytes, values);
  for (int i = 0; i < settingsLineCount; ++i)
    if (r.lines[i] != values[i]) fail("line " + std::to_string(i + 1) + " is not the plugin reader's value", printed);
}

void removeScratch() {
  std::error_code error;
  fs::remove_all(scratch, error);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* tmp = getenv("TMPDIR");
  const char* dirs[] = {"/dev/shm", tmp && strlen(tmp) < 200 ? tmp : "/tmp", "/tmp"};
  for (const char* dir : dirs) {
    std::string pattern = std::string(dir) + "/hw_ini_fuzz_XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) continue;
    scratch = name.data();
    atexit(removeScratch);
    startFolder = fs::current_path().string();
    return 0;
  }
  perror("ini checker fuzz: no scratch folder");
  exit(1);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  unsigned a = gameFolderLayout, b = 0;
  if (size >= 3 && data[0] == layoutMark) {
    a = data[1];
    b = data[2];
    input.erase(0, 3);
  }
  const std::string& file = input;
  int name = a & 0x07;

  // The bytes alone, as the unit tests check them.
  IniReport bytesReport = checkSettingsBytes(file, name < pipeNamedLikeTheFile ? fileNames[name] : "");
  expectPluginValues(bytesReport, file, printedReport(bytesReport, "Hearthwood.ini", "the check of the bytes"));

  // The file in its folder, by its path.
  std::string path = layOut(a, b, file);
  IniReport pathReport = checkSettingsPath(path.c_str());
  std::string printed = printedReport(pathReport, path, "the check of the path");
  if (name < pipeNamedLikeTheFile) expectPluginValues(pathReport, file, printed);
  if (name >= pipeNamedLikeTheFile && pathReport.readable) fail("a pipe or a missing file was read", printed);

  // The command, as a double-click in the folder or a dropped folder gives it.
  std::string game = scratch + "/game";
  std::vector<const char*> argv = {"hearthwood-ini"};
  if (a & 0x80) {
    if (chdir(game.c_str()) != 0) fail("cannot enter " + game, "");
  } else {
    argv.push_back(game.c_str());
  }
  std::ostringstream out, err;
  int status = runIniChecker((int)argv.size(), argv.data(), out, err);
  if (chdir(startFolder.c_str()) != 0) fail("cannot go back to " + startFolder, "");
  expectPrintable(out.str(), "the command");
  expectPrintable(err.str(), "the command's errors");
  if (name == 0 || name >= pipeNamedLikeTheFile) {
    // The command checked the very file checked by its path.
    if (status != iniExitStatus(pathReport))
      fail("the command's exit status " + std::to_string(status) + " is not the report's " +
               std::to_string(iniExitStatus(pathReport)),
           out.str() + err.str());
  } else if (status != iniExitClean && status != iniExitWarnings && status != iniExitUnreadable) {
    fail("the command's exit status " + std::to_string(status) + " is none of 0, 1 and 2", out.str() + err.str());
  }
  return 0;
}

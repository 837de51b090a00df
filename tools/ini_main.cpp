// hearthwood-ini — the entry point, and on Windows the console: UTF-16 arguments in, UTF-8 text
// out, and a window that stays open until the player has read it.
//
//   hearthwood-ini [path ...]   (default: Hearthwood.ini in the current folder; a folder stands
//                                for the Hearthwood.ini in it)
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "hearthwood_ini.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX  // windows.h's min and max macros would stand in for std::min
#endif
#include <windows.h>

// Started from Explorer (a double-click, or a file dropped on the .exe) the checker is the only
// process on a console of its own, which closes as it ends: the player would not see the report.
// Input from a file or a pipe (a script, a test) never waits.
static bool aloneOnOwnConsole() {
  DWORD processes[2];
  DWORD mode;
  return GetConsoleProcessList(processes, 2) == 1 && GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode);
}

static bool isConsole(DWORD handle) {
  HANDLE h = GetStdHandle(handle);
  DWORD mode;
  return h != INVALID_HANDLE_VALUE && h != nullptr && GetConsoleMode(h, &mode);
}

// Writes the report's UTF-8 text. A console gets the bytes as they are and decodes them by its
// output code page, UTF-8 for the run: the C runtime would translate them by its own locale
// first, and break every letter beyond ASCII. A file or a pipe gets them through the runtime,
// with Windows line ends.
static void emit(DWORD handle, FILE* stream, const std::string& text) {
  DWORD written;
  if (isConsole(handle)) {
    HANDLE h = GetStdHandle(handle);
    for (size_t at = 0; at < text.size(); at += written) {
      DWORD chunk = (DWORD)std::min(text.size() - at, (size_t)16384);
      if (!WriteFile(h, text.data() + at, chunk, &written, nullptr) || written == 0) break;
    }
  } else {
    fwrite(text.data(), 1, text.size(), stream);
    fflush(stream);
  }
}

static std::string utf8FromWide(const wchar_t* wide) {
  int bytes = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (bytes <= 1) return std::string();
  std::string utf8((size_t)bytes - 1, '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, &utf8[0], bytes, nullptr, nullptr);
  return utf8;
}

// The wide entry point: the command line in UTF-16, so paths in any script arrive whole, where
// main's arguments would come in the system's code page with "?" for what it lacks.
int wmain(int argc, wchar_t** argv) {
  // The player's own code page comes back at the end, for whatever runs next in the window.
  UINT codePage = GetConsoleOutputCP();
  if (codePage) SetConsoleOutputCP(CP_UTF8);
  std::vector<std::string> args;
  for (int i = 0; i < argc; ++i) args.push_back(utf8FromWide(argv[i]));
  std::vector<const char*> argp;
  for (const std::string& arg : args) argp.push_back(arg.c_str());
  // On one console both streams go out as one, so that several reports keep their order.
  bool oneConsole = isConsole(STD_OUTPUT_HANDLE) && isConsole(STD_ERROR_HANDLE);
  std::ostringstream out, errors;
  int status = runIniChecker(argc, argp.data(), out, oneConsole ? out : errors);
  emit(STD_OUTPUT_HANDLE, stdout, out.str());
  emit(STD_ERROR_HANDLE, stderr, errors.str());
  if (aloneOnOwnConsole()) {
    emit(STD_OUTPUT_HANDLE, stdout, "\nPress Enter to close this window.\n");
    std::string line;
    std::getline(std::cin, line);
  }
  if (codePage) SetConsoleOutputCP(codePage);
  return status;
}

#else

int main(int argc, char** argv) { return runIniChecker(argc, argv, std::cout, std::cerr); }

#endif

// Hearthwood tests — a whole file read as bytes, by its UTF-8 path, for the GoogleTest
// programs (support/files.h) and the test tools that are not GoogleTest's.
//
// On Windows the path is turned into UTF-16 and opened with the C runtime's wide function, so
// that files named in any script can be read.
#pragma once

#include <stdio.h>
#include <string.h>

#include <filesystem>
#include <string>

// A UTF-8 path as the file system's own: UTF-16 on Windows.
inline std::filesystem::path nativePath(const std::string& utf8) { return std::filesystem::u8path(utf8); }

// Opens a file by its UTF-8 path.
inline FILE* openFile(const std::string& path, const char* mode) {
#ifdef _WIN32
  std::wstring wideMode(mode, mode + strlen(mode));  // "rb", "wb": ASCII
  return _wfopen(nativePath(path).c_str(), wideMode.c_str());
#else
  return fopen(path.c_str(), mode);
#endif
}

// Replaces bytes with the file's; false when it cannot be opened or a read fails.
inline bool readWholeFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  FILE* f = openFile(path, "rb");
  if (!f) return false;
  char buf[65536];
  for (size_t n; (n = fread(buf, 1, sizeof buf, f)) > 0;) bytes.append(buf, n);
  bool ok = !ferror(f);
  fclose(f);
  return ok;
}

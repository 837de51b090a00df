// Hearthwood tests — whole files as bytes, for the tests of the settings reader and the tools.
//
// Paths are UTF-8 on every platform: on Windows each call turns them into UTF-16 and uses the
// C runtime's wide functions, so that tests can make and read folders named in any script
// (support/file_bytes.h opens and reads the files).
#pragma once

#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/file_bytes.h"

#ifdef _WIN32
#include <direct.h>
#include <io.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

// A file's bytes; empty when it cannot be read.
inline std::string readBytes(const std::string& path) {
  std::string bytes;
  if (!readWholeFile(path, bytes)) bytes.clear();
  return bytes;
}

// Writes the bytes as the whole file; fails the test when it cannot.
inline void writeBytes(const std::string& path, const std::string& bytes) {
  FILE* f = openFile(path, "wb");
  ASSERT_NE(f, nullptr) << path;
  EXPECT_EQ(fwrite(bytes.data(), 1, bytes.size(), f), bytes.size()) << path;
  EXPECT_EQ(fclose(f), 0) << path;
}

// A path in the temporary folder, of the running test's own: ctest runs tests side by side,
// so the name starts with the test's.
inline std::string tempPath(const std::string& name) {
  std::string owner = "hearthwood";
  if (const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info())
    owner = std::string(test->test_suite_name()) + "." + test->name();
  for (char& c : owner)
    if (c == '/') c = '_';
  return testing::TempDir() + owner + "-" + name;
}

// Folders and files made and removed by the tests, in both C runtimes' spellings.
inline void makeFolder(const std::string& path) {
#ifdef _WIN32
  _wmkdir(nativePath(path).c_str());
#else
  mkdir(path.c_str(), 0700);
#endif
}
#ifdef _WIN32
inline void removeFolder(const std::string& path) { _wrmdir(nativePath(path).c_str()); }
inline void removeFile(const std::string& path) { _wunlink(nativePath(path).c_str()); }
#else
inline void removeFolder(const std::string& path) { rmdir(path.c_str()); }
inline void removeFile(const std::string& path) { unlink(path.c_str()); }
#endif

// Removes a folder and all it holds; nothing when it is not there.
inline void removeTree(const std::string& path) {
  std::error_code error;
  std::filesystem::remove_all(nativePath(path), error);
}

// The names of the files in a folder, sorted, in UTF-8; empty when it cannot be listed.
inline std::vector<std::string> fileNamesIn(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(nativePath(folder), error))
    if (entry.is_regular_file()) names.push_back(entry.path().filename().u8string());
  std::sort(names.begin(), names.end());
  return names;
}

// Hearthwood tests — whole files as bytes, for the tests of the settings reader and the tools.
#pragma once

#include <gtest/gtest.h>
#include <stdio.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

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
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return bytes;
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, f)) > 0;) bytes.append(buf, n);
  fclose(f);
  return bytes;
}

// Writes the bytes as the whole file; fails the test when it cannot.
inline void writeBytes(const std::string& path, const std::string& bytes) {
  FILE* f = fopen(path.c_str(), "wb");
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
  _mkdir(path.c_str());
#else
  mkdir(path.c_str(), 0700);
#endif
}
#ifdef _WIN32
inline void removeFolder(const std::string& path) { _rmdir(path.c_str()); }
inline void removeFile(const std::string& path) { _unlink(path.c_str()); }
#else
inline void removeFolder(const std::string& path) { rmdir(path.c_str()); }
inline void removeFile(const std::string& path) { unlink(path.c_str()); }
#endif

// The names of the files in a folder, sorted; empty when it cannot be listed.
inline std::vector<std::string> fileNamesIn(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

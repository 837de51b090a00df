// Hearthwood tests — the plugin's own sources, read as text, for the tests that hold a table or
// a list to what the code says (the README's table of the game's operations, the names a scene
// may use).
//
// The repository is found from this header's own path, so that the tests need no definition
// of where they were built from.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "support/file_bytes.h"

// The repository this header is in.
inline std::string repositoryDir() {
  std::string here = __FILE__;
  return here.substr(0, here.find_last_of("/\\")) + "/../..";
}

// Source text with its // comments blanked out (the lines keep their length).
inline std::string withoutComments(const std::string& text) {
  std::string out = text;
  for (size_t at = out.find("//"); at != std::string::npos; at = out.find("//", at)) {
    size_t end = out.find('\n', at);
    if (end == std::string::npos) end = out.size();
    for (size_t i = at; i < end; ++i) out[i] = ' ';
  }
  return out;
}

// Each .cpp and .h under src/, by its path there ("loop/snapshot.cpp"), with its code without
// comments.
inline std::map<std::string, std::string> pluginSources() {
  std::map<std::string, std::string> out;
  std::filesystem::path src = std::filesystem::u8path(repositoryDir()) / "src";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
    std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    std::string bytes;
    readWholeFile(entry.path().u8string(), bytes);
    out[entry.path().lexically_relative(src).generic_string()] = withoutComments(bytes);
  }
  return out;
}

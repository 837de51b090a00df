// hearthwood-ini — paths and folders: UTF-8 paths on every system, opening a file, listing a folder.
//
// Paths are UTF-8 strings; std::filesystem and _wfopen take them as UTF-16 on Windows. There,
// std::filesystem throws on what it cannot convert (bytes that are not UTF-8, a lone surrogate
// in a name on disk); pathOf and utf8Of put U+FFFD in its place instead. Elsewhere names are bytes.
#pragma once

#include <stdint.h>
#include <stdio.h>

#include <filesystem>
#include <string>
#include <vector>

std::filesystem::path pathOf(const std::string& utf8);
std::string utf8Of(const std::filesystem::path& path);

// A file opened for reading, or why it was not.
struct OpenedFile {
  FILE* file = nullptr;  // null when not opened
  uint64_t size = 0;     // its size when it was opened
  int error = 0;         // errno when it could not be opened
  std::string refusal;   // set instead when it is no regular file: "it is a pipe, not a file"
};

// Opens a regular file for reading. A pipe, a device or a socket is refused without a byte read
// from it: a pipe with no writer would hold the checker in open or in the first read for good,
// and a device may never end.
OpenedFile openRegularFile(const std::string& path);

std::string fullPathOf(const std::string& path);
std::string folderOf(const std::string& fullPath);
std::string nameOf(const std::string& path);
bool isFolder(const std::string& path);

// One entry of a folder.
struct FolderEntry {
  std::string name;  // UTF-8
  bool folder;
};

// The entries of a folder, sorted by name; empty when it cannot be listed.
std::vector<FolderEntry> entriesOf(const std::string& folder);

// True when the entries hold a file of that name, in any capitals.
bool folderHolds(const std::vector<FolderEntry>& entries, const char* name);

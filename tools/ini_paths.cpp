// hearthwood-ini — paths and folders: UTF-8 paths on every system, opening a file, listing a folder.
#include "ini_paths.h"

#include <errno.h>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX  // windows.h's min and max macros would stand in for std::min
#endif
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>

#include "ini_text.h"

using std::string_view;
namespace fs = std::filesystem;

// Paths are UTF-8 strings; std::filesystem and _wfopen take them as UTF-16 on Windows. There,
// std::filesystem throws on what it cannot convert (bytes that are not UTF-8, a lone surrogate
// in a name on disk); these two put U+FFFD in its place instead. Elsewhere names are bytes.

fs::path pathOf(const std::string& utf8) {
#ifdef _WIN32
  std::string wellFormed;
  for (size_t i = 0; i < utf8.size();) {
    int n = utf8SequenceAt(utf8, i);
    wellFormed += n ? utf8.substr(i, n) : std::string("\xEF\xBF\xBD");
    i += n ? n : 1;
  }
  return fs::u8path(wellFormed);
#else
  return fs::path(utf8);
#endif
}

std::string utf8Of(const fs::path& path) {
#ifdef _WIN32
  const std::wstring& wide = path.native();
  std::string utf8;
  for (size_t i = 0; i < wide.size(); ++i) {
    uint32_t c = wide[i];
    bool pair = c >= 0xD800 && c <= 0xDBFF && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 && wide[i + 1] <= 0xDFFF;
    if (pair)
      c = 0x10000 + ((c - 0xD800) << 10) + (wide[++i] - 0xDC00);
    else if (c >= 0xD800 && c <= 0xDFFF)
      c = 0xFFFD;
    appendUtf8(utf8, c);
  }
  return utf8;
#else
  return path.native();
#endif
}

#ifdef _WIN32

// _wfopen opens a pipe or a device (CON, NUL, COM1, \\.\pipe\...) without waiting; what it
// opened tells itself apart before anything is read.
OpenedFile openRegularFile(const std::string& path) {
  OpenedFile opened;
  FILE* f = _wfopen(pathOf(path).c_str(), L"rb");
  if (!f) {
    opened.error = errno;
    return opened;
  }
  HANDLE handle = (HANDLE)_get_osfhandle(_fileno(f));
  DWORD type = GetFileType(handle);
  LARGE_INTEGER size;
  if (type != FILE_TYPE_DISK) {
    opened.refusal = type == FILE_TYPE_PIPE ? "it is a pipe, not a file" : "it is a device, not a file";
    fclose(f);
  } else if (!GetFileSizeEx(handle, &size)) {
    opened.error = EIO;
    fclose(f);
  } else {
    opened.file = f;
    opened.size = (uint64_t)size.QuadPart;
  }
  return opened;
}

#else

// Opening a FIFO for reading waits for a writer unless O_NONBLOCK is given, so the file is opened
// that way, looked at, and only a regular file is read (in blocking mode again).
OpenedFile openRegularFile(const std::string& path) {
  OpenedFile opened;
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    opened.error = errno;
    return opened;
  }
  struct stat st;
  if (fstat(fd, &st) != 0) {
    opened.error = errno;
  } else if (S_ISFIFO(st.st_mode)) {
    opened.refusal = "it is a pipe, not a file";
  } else if (S_ISSOCK(st.st_mode)) {
    opened.refusal = "it is a socket, not a file";
  } else if (S_ISDIR(st.st_mode)) {
    opened.refusal = "it is a folder, not a file";
  } else if (!S_ISREG(st.st_mode)) {
    opened.refusal = "it is a device, not a file";
  } else if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0 || !(opened.file = fdopen(fd, "rb"))) {
    opened.error = errno;
  } else {
    opened.size = (uint64_t)st.st_size;
    return opened;
  }
  close(fd);
  return opened;
}

#endif

std::string fullPathOf(const std::string& path) {
  std::error_code error;
  fs::path full = fs::absolute(pathOf(path), error);
  return error ? path : utf8Of(full.lexically_normal());
}

std::string folderOf(const std::string& fullPath) { return utf8Of(pathOf(fullPath).parent_path()); }
std::string nameOf(const std::string& path) { return utf8Of(pathOf(path).filename()); }

bool isFolder(const std::string& path) {
  std::error_code error;
  return fs::is_directory(pathOf(path), error);
}

std::vector<FolderEntry> entriesOf(const std::string& folder) {
  std::vector<FolderEntry> entries;
  std::error_code error;
  for (fs::directory_iterator it(pathOf(folder), error), end; !error && it != end; it.increment(error)) {
    std::error_code kind;
    entries.push_back(FolderEntry{utf8Of(it->path().filename()), it->is_directory(kind)});
  }
  std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
  return entries;
}

bool folderHolds(const std::vector<FolderEntry>& entries, const char* name) {
  for (const FolderEntry& entry : entries)
    if (!entry.folder && sameIgnoringCase(entry.name, name)) return true;
  return false;
}

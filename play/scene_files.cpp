// Hearthwood scene player — reading the scene and the settings file for the runners.
#include "play/scene_files.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <algorithm>

#include "play/scene.h"
#include "prompts/prompts.h"
#include "settings/settings.h"
#include "sim/message_words.h"

namespace sim {

// What a path is, told without opening it.
enum class PathKind { missing, regular, folder, other };

// The kind of the file at path, with its size when it is a regular one; `what` names a kind
// that is not a file to read ("a FIFO").
static PathKind kindOf(const std::string& path, uint64_t* size, std::string* what) {
#ifdef _WIN32
  struct _stat64 st;
  if (_stat64(path.c_str(), &st) != 0) return PathKind::missing;
  unsigned type = st.st_mode & _S_IFMT;
  if (type == _S_IFDIR) return PathKind::folder;
  if (type != _S_IFREG) return *what = "a device", PathKind::other;
#else
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return PathKind::missing;
  if (S_ISDIR(st.st_mode)) return PathKind::folder;
  if (!S_ISREG(st.st_mode)) {
    *what = S_ISFIFO(st.st_mode) ? "a FIFO" : S_ISSOCK(st.st_mode) ? "a socket" : "a device";
    return PathKind::other;
  }
#endif
  *size = (uint64_t)st.st_size;
  return PathKind::regular;
}

static std::string megabytes(uint64_t bytes) { return withThousands(bytes / (1024 * 1024)) + " MB"; }

// Reads a regular file of at most limit bytes with the plugin's reader: its bytes and a 0
// after them, from malloc (the caller frees them); null with why when it is not read.
static char* readBounded(const std::string& path, uint64_t limit, size_t* length, std::string* why) {
  uint64_t size = 0;
  std::string what;
  switch (kindOf(path, &size, &what)) {
    case PathKind::missing:
      return *why = "no such file", nullptr;
    case PathKind::folder:
      return *why = "it is a folder, not a file", nullptr;
    case PathKind::other:
      return *why = "it is " + what + ", not a regular file", nullptr;
    case PathKind::regular:
      break;
  }
  if (size > limit)
    return *why = "it holds " + megabytes(size) + ", more than the " + megabytes(limit) + " read", nullptr;
  char* bytes = readFileBytes(path.c_str(), length);
  if (!bytes) return *why = "it could not be read", nullptr;
  // Measured again as read: a file that grew since is still held to the limit.
  if (*length > limit) {
    free(bytes);
    return *why = "it holds more than the " + megabytes(limit) + " read", nullptr;
  }
  return bytes;
}

bool readSceneFile(const std::string& path, std::string* text, std::string* why) {
  std::string reason;
  size_t length = 0;
  char* bytes = readBounded(path, maxSceneFileBytes, &length, &reason);
  if (!bytes) return *why = "cannot read the scene: " + reason, false;
  text->assign(bytes, length);
  free(bytes);
  return true;
}

SceneSettings readSceneSettings(const std::string& path, const std::string& name) {
  SceneSettings s;
  s.name = name;
  uint64_t size = 0;
  std::string what, why;
  PathKind kind = kindOf(path, &size, &what);
  // No file, or a folder in its place: no labels, as the plugin reads it.
  if (kind == PathKind::missing || kind == PathKind::folder) return s;
  size_t length = 0;
  char* bytes = readBounded(path, maxSettingsFileBytes, &length, &why);
  if (!bytes) {
    // A file the plugin cannot read reads as none; one that is no settings file is refused.
    if (kind == PathKind::other || size > maxSettingsFileBytes) s.error = "cannot read " + name + ": " + why;
    return s;
  }
  // The plugin's split, in place: each value ends with a 0 written over its line end.
  SettingsLine lines[settingsLineCount];
  splitSettings(bytes, length, lines);
  s.found = true;
  int firstLabelLine = settingsLineCount;
  for (const PromptDef& p : promptDefs) firstLabelLine = std::min(firstLabelLine, p.labelLine);
  // The game shows a label up to its first 0 byte.
  for (int line = firstLabelLine; line <= settingsLineCount; ++line) s.labels.push_back(lines[line - 1].text);
  free(bytes);
  return s;
}

}  // namespace sim

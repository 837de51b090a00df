// Hearthwood scene player — the files a scene is played with: the scene itself and the
// settings file (readSceneSettings, play/scene.h), read for the runners with the bounds of
// the plugin's own reader.
//
// Only a regular file is read: a FIFO, a device or a socket is refused before it is opened
// (opening a FIFO for reading waits for a writer, and /dev/zero never ends). A file is read
// whole, once, by the plugin's reader (src/settings: readFileBytes, one read of the length
// measured when it is opened), and a file over its limit is not read at all.
#pragma once

#include <stdint.h>

#include <string>

namespace sim {

// A scene holds a few kilobytes; a generated one of a million set-up lines some 20 MB.
const uint64_t maxSceneFileBytes = 32ull * 1024 * 1024;
// As the settings checker reads: a larger file is no settings file gone wrong.
const uint64_t maxSettingsFileBytes = 128ull * 1024 * 1024;

// Reads the scene at path into text; false with why, for "NAME: why" (e.g. "cannot read the
// scene: it is not a regular file (a FIFO)").
bool readSceneFile(const std::string& path, std::string* text, std::string* why);

}  // namespace sim

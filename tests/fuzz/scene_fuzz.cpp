// Hearthwood fuzzing — the scene parser, under libFuzzer with AddressSanitizer and
// UndefinedBehaviorSanitizer.
//
// Each input is parsed as a scene against the labels of the shipped Hearthwood.ini, with the
// names of the plugin linked in. Besides a crash, a leak, a sanitizer report or an input that
// takes longer than the time limit, these abort with the input saved:
// - a mistake that is not told as "fuzz.scene: ..." or "fuzz.scene:LINE: ...";
// - a message longer than 4 KB, or holding a control character or bytes that are not UTF-8:
//   what the scene wrote is quoted, escaped and cut, however long and whatever its bytes;
// - a scene that parses with a time or a length past the frames a scene plays.
//
//   hearthwood_scene_fuzz -max_total_time=3600 -rss_limit_mb=2048 -max_len=16384 WORK_DIR SEED_DIR...
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>

#include "play/scene.h"
#include "play/scene_shared.h"

namespace {

sim::SceneSettings settings;

void failWith(const char* what, const std::string& message) {
  fprintf(stderr, "scene fuzz: %s\n", what);
  fprintf(stderr, "  message (%zu bytes):", message.size());
  for (size_t i = 0; i < message.size() && i < 400; ++i) {
    unsigned char c = (unsigned char)message[i];
    if (c >= 0x20 && c < 0x7F)
      fputc(c, stderr);
    else
      fprintf(stderr, "<%02x>", c);
  }
  fputc('\n', stderr);
  abort();
}

// Well-formed UTF-8 with no control character.
bool printable(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    unsigned char c = (unsigned char)s[i];
    if (c < 0x20 || c == 0x7F) return false;
    size_t n = c < 0x80 ? 1 : c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if (((unsigned char)s[i + k] & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

bool bounded(const sim::SceneTime& t) {
  switch (t.kind) {
    case sim::SceneTime::atFrame:
    case sim::SceneTime::afterFrames:
      return t.value >= 0 && t.value <= sim::maxSceneFrames + 1;
    case sim::SceneTime::atMs:
    case sim::SceneTime::afterMs:
      return t.value >= 0 && t.value <= sim::maxSceneMs;
    case sim::SceneTime::setUp:
      break;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  settings = sim::readSceneSettings(HEARTHWOOD_DIST_DIR "/Hearthwood.ini", "Hearthwood.ini");
  if (!settings.found) {
    fprintf(stderr, "scene fuzz: cannot read %s\n", HEARTHWOOD_DIST_DIR "/Hearthwood.ini");
    exit(1);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  sim::Scene scene;
  std::string error;
  if (!sim::parseScene(text, "fuzz.scene", &scene, &error, &settings)) {
    if (error.compare(0, 12, "fuzz.scene: ") != 0 && error.compare(0, 11, "fuzz.scene:") != 0)
      failWith("a mistake told without the scene's name", error);
    if (error.size() > 4096) failWith("a message longer than 4 KB", error);
    if (!printable(error)) failWith("a message with a control character or bytes that are not UTF-8", error);
    return 0;
  }
  for (const sim::SceneGroup& g : scene.groups)
    if (!bounded(g.time)) failWith("a time past the frames a scene plays", g.written);
  if (scene.hasLength && !bounded(scene.length)) failWith("a length past the frames a scene plays", "");
  return 0;
}

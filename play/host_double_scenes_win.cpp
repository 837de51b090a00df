// Hearthwood scene player — the host double's scene functions: ScriptHookRDR2.dll checks
// and plays a scene file against the plugin it has loaded, for hearthwood-play.exe.
//
// Linked into the host double (sim/host_double_win.cpp) beside its driving functions, so a
// scene plays in the very world the plugin registered with. The scene is read here, by the
// same code as the native runner's, so that both read the same bytes of it.
#include <windows.h>

#include <string>

#include "play/scene.h"
#include "sim/world.h"

static std::string textBuffer;  // backs the strings returned below until the next call
static sim::PlayResult played;  // the last scene played

// The scene at path and the settings file the plugin reads from the current folder, named as
// the runner says, read and parsed; false with the message in error.
static bool readAndParse(const char* path, const char* name, const char* settingsName, sim::Scene* scene,
                         sim::SceneSettings* settings, std::string* error) {
  std::string sceneName = name && *name ? name : "scene";
  *settings =
      sim::readSceneSettings(".\\Hearthwood.ini", settingsName && *settingsName ? settingsName : "Hearthwood.ini");
  std::string text, why;
  if (!sim::readSceneFile(path ? path : "", &text, &why)) return *error = sceneName + ": " + why, false;
  if (!settings->error.empty()) return *error = settings->error, false;
  return sim::parseScene(text, sceneName, scene, error, settings);
}

extern "C" {

// Checks the scene file at path (play/scene.h) without playing it, against the labels of the
// .\Hearthwood.ini the plugin will read: "" when it is fine, else the message.
const char* simCheckSceneFile(const char* path, const char* name, const char* settingsName) {
  sim::Scene scene;
  sim::SceneSettings settings;
  textBuffer.clear();
  readAndParse(path, name, settingsName, &scene, &settings, &textBuffer);
  return textBuffer.c_str();
}

// Plays the scene file at path against the registered script and returns its timeline; flags:
// 1 lists the prompts registered, 2 prints every call, 4 draws the HTML page too
// (simPlayHtml), 8 marks a met check for an output that cannot show UTF-8
// (play/timeline_marks.h). The exit status, the failed checks and any error: simPlayExitCode,
// simPlayFailures, simPlayError.
const char* simPlaySceneFile(const char* path, const char* name, const char* settingsName, int flags) {
  sim::Scene scene;
  sim::SceneSettings settings;
  std::string error;
  played = sim::PlayResult();
  if (!readAndParse(path, name, settingsName, &scene, &settings, &error)) {
    played.exitCode = 2;
    played.error = error;
    return played.timeline.c_str();
  }
  sim::PlayOptions options;
  options.settingsFound = settings.found;
  options.settingsName = settings.name;
  options.listPrompts = (flags & 1) != 0;
  options.traceCalls = (flags & 2) != 0;
  options.html = (flags & 4) != 0;
  options.utf8 = (flags & 8) == 0;
  played = sim::playScene(sim::currentWorld(), scene, options);
  return played.timeline.c_str();
}

const char* simPlayHtml() { return played.html.c_str(); }

// The failed checks of the last scene played, one per line.
const char* simPlayFailures() {
  textBuffer.clear();
  for (const std::string& f : played.failedChecks) textBuffer += f + "\n";
  return textBuffer.c_str();
}

int simPlayExitCode() { return played.exitCode; }

const char* simPlayError() { return played.error.c_str(); }

}  // extern "C"

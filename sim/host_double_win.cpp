// Hearthwood simulator — the Windows host double: ScriptHookRDR2.dll for Wine.
//
// The same world and host binding as the native tests, built as a DLL that exports the
// host's eight decorated names (ScriptHookRDR2.def binds them to host_binding.cpp) and a
// few plain-named functions a runner uses to drive the world. The world is made on first
// use, so the plugin can register from its entry point before the runner has done anything.
#include <windows.h>

#include <string>

#include "sim/commands.h"
#include "sim/scene.h"
#include "sim/world.h"

static std::string lastError;   // reason of the last refused command
static std::string textBuffer;  // backs the strings returned below until the next call
static sim::PlayResult played;  // the last scene played

extern "C" {

// Replaces the world by a fresh one; registrations are forgotten.
void simReset() {
  delete sim::currentWorldOrNull();
  new sim::World();  // becomes current; lives until the next reset
}

// Starts the script given to scriptRegister: 1 on success, 0 when none is registered.
int simStartScript() { return sim::currentWorld().startRegisteredScript() ? 1 : 0; }

// Resumes the script to its next scriptWait: 1 when it waits again, 0 when it cannot run.
int simStep() { return sim::currentWorld().step() ? 1 : 0; }

// Runs up to count frames; returns how many ended in scriptWait(0).
int simFrames(int count) {
  int done = 0;
  while (done < count && sim::currentWorld().frame()) ++done;
  return done;
}

// Delivers one keyboard message to the registered handlers.
void simSendKey(unsigned key, unsigned short repeats, unsigned char scanCode, int flag4, int flag5, int flag6,
                int flag7) {
  sim::currentWorld().sendKey(key, repeats, scanCode, flag4, flag5, flag6, flag7);
}

// Applies one scene command (sim/commands.h): 1 when understood, else 0 and simLastError.
int simCommand(const char* line) {
  lastError.clear();
  return sim::applyCommand(sim::currentWorld(), line ? line : "", &lastError) ? 1 : 0;
}

const char* simLastError() { return lastError.c_str(); }

// The trace from call index `since`, one call per line.
const char* simTrace(int since, int withResults, int withTime) {
  textBuffer = sim::currentWorld().traceText(since < 0 ? 0 : (size_t)since, withResults != 0, withTime != 0);
  return textBuffer.c_str();
}

int simTraceSize() { return (int)sim::currentWorld().trace.size(); }

int simProtocolErrorCount() { return (int)sim::currentWorld().protocolErrors.size(); }

// All protocol errors, one per line.
const char* simProtocolErrors() {
  textBuffer.clear();
  for (const std::string& e : sim::currentWorld().protocolErrors) textBuffer += e + "\n";
  return textBuffer.c_str();
}

// The settings file the plugin reads from the current folder, named as the runner says.
static sim::SceneSettings settingsHere(const char* settingsName) {
  return sim::readSceneSettings(".\\Hearthwood.ini", settingsName && *settingsName ? settingsName : "Hearthwood.ini");
}

// Checks a scene (sim/scene.h) without playing it, against the labels of the
// .\Hearthwood.ini the plugin will read: "" when it is fine, else the message.
const char* simCheckScene(const char* text, const char* name, const char* settingsName) {
  sim::Scene scene;
  sim::SceneSettings settings = settingsHere(settingsName);
  textBuffer.clear();
  sim::parseScene(text ? text : "", name ? name : "scene", &scene, &textBuffer, &settings);
  return textBuffer.c_str();
}

// Plays a scene against the registered script and returns its timeline; flags: 1 lists the
// prompts registered, 2 prints every call, 4 draws the HTML page too (simPlayHtml). The exit
// status, the failed checks and any error: simPlayExitCode, simPlayFailures, simPlayError.
// Reads .\Hearthwood.ini from the current folder, as the plugin did.
const char* simPlayScene(const char* text, const char* name, const char* settingsName, int flags) {
  sim::Scene scene;
  sim::SceneSettings settings = settingsHere(settingsName);
  std::string error;
  played = sim::PlayResult();
  if (!sim::parseScene(text ? text : "", name ? name : "scene", &scene, &error, &settings)) {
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

void* simRegisteredModule() { return sim::currentWorld().registeredModule; }

void* simRegisteredScript() { return (void*)sim::currentWorld().registeredScript; }

int simScriptUnregistered() { return sim::currentWorld().scriptUnregistered ? 1 : 0; }

int simKeyboardHandlerCount() { return (int)sim::currentWorld().keyboardHandlers.size(); }

void* simKeyboardHandler(int index) {
  const sim::World& w = sim::currentWorld();
  return index >= 0 && (size_t)index < w.keyboardHandlers.size() ? (void*)w.keyboardHandlers[(size_t)index] : nullptr;
}

}  // extern "C"

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }

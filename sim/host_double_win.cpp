// Hearthwood simulator — the Windows host double: ScriptHookRDR2.dll for Wine.
//
// The same world and host binding as the native tests, built as a DLL that exports the
// host's eight decorated names (ScriptHookRDR2.def binds them to host_binding.cpp) and a
// few plain-named functions a runner uses to drive the world; play/host_double_scenes_win.cpp
// adds those that play scenes. The world is made on first use, so the plugin can register
// from its entry point before the runner has done anything.
#include <windows.h>

#include <string>

#include "sim/commands.h"
#include "sim/world.h"

static std::string lastError;   // reason of the last refused command
static std::string textBuffer;  // backs the strings returned below until the next call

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

// Hearthwood simulator — the eight host functions, on top of the current world.
//
// The plugin declares them in src/host/host_api.h; the native tests link these definitions
// in place of the real host, and the Windows host double exports them under the host's
// decorated names (ScriptHookRDR2.def).
#include <stdint.h>

#include "host/host_api.h"
#include "sim/world.h"

using sim::CallKind;
using sim::World;

#ifndef _MSC_VER
extern "C" {
#endif

void scriptRegister(HostModule module, void (*script)()) {
  World& w = sim::currentWorld();
  w.recordHost(CallKind::scriptRegister, "scriptRegister", {(uint64_t)(uintptr_t)module});
  if (w.registeredScript && !w.scriptUnregistered) w.protocolError("scriptRegister while a script is registered");
  w.registeredModule = (void*)module;
  w.registeredScript = script;
  w.scriptUnregistered = false;
}

void scriptUnregister(HostModule module) {
  World& w = sim::currentWorld();
  w.recordHost(CallKind::scriptUnregister, "scriptUnregister", {(uint64_t)(uintptr_t)module});
  if (!w.registeredScript || w.scriptUnregistered || w.registeredModule != (void*)module) {
    w.protocolError("scriptUnregister for a module that has no script registered");
    return;
  }
  w.scriptUnregistered = true;
  w.stopScript();
}

void keyboardHandlerRegister(KeyboardHandler handler) {
  World& w = sim::currentWorld();
  w.recordHost(CallKind::keyboardRegister, "keyboardHandlerRegister", {(uint64_t)(uintptr_t)handler});
  w.keyboardHandlers.push_back(handler);
}

void keyboardHandlerUnregister(KeyboardHandler handler) {
  World& w = sim::currentWorld();
  w.recordHost(CallKind::keyboardUnregister, "keyboardHandlerUnregister", {(uint64_t)(uintptr_t)handler});
  for (size_t i = 0; i < w.keyboardHandlers.size(); ++i) {
    if (w.keyboardHandlers[i] == handler) {
      w.keyboardHandlers.erase(w.keyboardHandlers.begin() + (long)i);
      return;
    }
  }
  w.protocolError("keyboardHandlerUnregister for a handler that is not registered");
}

void scriptWait(HostDword milliseconds) { sim::currentWorld().scriptWait(milliseconds); }

void nativeInit(HostU64 hash) { sim::currentWorld().nativeInit(hash); }

void nativePush64(HostU64 slot) { sim::currentWorld().nativePush64(slot); }

HostU64* nativeCall() { return sim::currentWorld().nativeCall(); }

#ifndef _MSC_VER
}  // extern "C"
#endif

// Hearthwood simulator — loading Hearthwood.asi against the Windows host double.
#include "sim/asi_host_win.h"

#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <string.h>

namespace {

// Looks up one export and stores its address in fn. A missing name leaves fn null, is reported and
// gives false, so the caller can carry on with the next.
template <typename F>
bool bind(HMODULE dll, const char* name, F& fn) {
  FARPROC p = GetProcAddress(dll, name);
  if (!p) fprintf(stderr, "the host double lacks %s\n", name);
  memcpy(&fn, &p, sizeof fn);  // FARPROC to the real signature
  return p != nullptr;
}

// The module whose image holds an address, or null.
HMODULE moduleOf(void* address) {
  HMODULE m = nullptr;
  if (!address) return nullptr;
  // The lookup takes no reference on the module; an extra one would keep the plugin loaded after
  // the FreeLibrary in unloadPlugin.
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     (LPCSTR)address, &m);
  return m;
}

// A failed check does not stop the run: it adds one to the caller's count, which is not reset
// here.
void check(bool ok, const char* what, int* failures) {
  if (ok) return;
  fprintf(stderr, "check failed: %s\n", what);
  ++*failures;
}

}  // namespace

bool loadHostDouble(HostDouble& h) {
  // The library stays loaded on return, because the pointers stored in h point into it.
  HMODULE dll = LoadLibraryA("ScriptHookRDR2.dll");
  if (!dll) {
    fprintf(stderr, "cannot load the host double ScriptHookRDR2.dll (error %lu)\n", (unsigned long)GetLastError());
    return false;
  }
  // &= does not short-circuit as && would, so one run reports every missing export.
  bool ok = true;
  ok &= bind(dll, "simReset", h.reset);
  ok &= bind(dll, "simStartScript", h.startScript);
  ok &= bind(dll, "simFrames", h.frames);
  ok &= bind(dll, "simSendKey", h.sendKey);
  ok &= bind(dll, "simCommand", h.command);
  ok &= bind(dll, "simLastError", h.lastError);
  ok &= bind(dll, "simTrace", h.trace);
  ok &= bind(dll, "simTraceSize", h.traceSize);
  ok &= bind(dll, "simProtocolErrorCount", h.protocolErrorCount);
  ok &= bind(dll, "simProtocolErrors", h.protocolErrors);
  ok &= bind(dll, "simRegisteredModule", h.registeredModule);
  ok &= bind(dll, "simRegisteredScript", h.registeredScript);
  ok &= bind(dll, "simScriptUnregistered", h.scriptUnregistered);
  ok &= bind(dll, "simKeyboardHandlerCount", h.keyboardHandlerCount);
  ok &= bind(dll, "simKeyboardHandler", h.keyboardHandler);
  ok &= bind(dll, "simCheckSceneFile", h.checkSceneFile);
  ok &= bind(dll, "simPlaySceneFile", h.playSceneFile);
  ok &= bind(dll, "simPlayExitCode", h.playExitCode);
  ok &= bind(dll, "simPlayError", h.playError);
  ok &= bind(dll, "simPlayHtml", h.playHtml);
  ok &= bind(dll, "simPlayFailures", h.playFailures);
  return ok;
}

HMODULE loadPlugin(const HostDouble& h, const char* path, int* failures) {
  // Loading runs the plugin's static initialisers and its entry point, which registers.
  HMODULE plugin = LoadLibraryA(path);
  // Returning here matters: with a null plugin, moduleOf(nullptr) == plugin would hold and the
  // checks below could pass with nothing registered.
  if (!plugin) {
    fprintf(stderr, "cannot load %s (error %lu)\n", path, (unsigned long)GetLastError());
    ++*failures;
    return nullptr;
  }
  check(h.registeredModule() == (void*)plugin, "the script is registered with the plugin's own module handle",
        failures);
  check(moduleOf(h.registeredScript()) == plugin, "the registered script lies in the plugin", failures);
  check(h.keyboardHandlerCount() == 1, "one keyboard handler is registered", failures);
  check(moduleOf(h.keyboardHandler(0)) == plugin, "the keyboard handler lies in the plugin", failures);
  return plugin;
}

// FreeLibrary also succeeds when it merely drops one of several references, so the two checks
// after it show whether the plugin's unload code really ran.
void unloadPlugin(const HostDouble& h, HMODULE plugin, int traceFrom, int* failures) {
  check(FreeLibrary(plugin) != 0, "the plugin unloads", failures);
  check(h.scriptUnregistered() != 0, "unloading unregisters the script", failures);
  check(h.keyboardHandlerCount() == 0, "unloading unregisters the keyboard handler", failures);
  std::string trace = h.trace(traceFrom, 0, 0);
  size_t script = trace.find("scriptUnregister()");
  size_t keyboard = trace.find("keyboardHandlerUnregister()");
  // npos is the largest size_t, so with script at 0 and no keyboard call, script < keyboard alone
  // would be true; both must be found first.
  check(script != std::string::npos && keyboard != std::string::npos && script < keyboard,
        "the script is unregistered before the keyboard handler", failures);
}

void binaryOutput() {
  // Flushing comes first so that text already buffered is written in the mode it was printed
  // under.
  fflush(stdout);
  fflush(stderr);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

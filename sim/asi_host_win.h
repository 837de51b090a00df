// Hearthwood simulator — loading Hearthwood.asi against the Windows host double, for the
// runners hearthwood-host-run.exe and hearthwood-play.exe.
//
// The runner loads ScriptHookRDR2.dll (the host double) itself, so the plugin's imports bind
// to it, then loads the plugin the way the game does and checks what the plugin's entry
// point did at load and at unload.
#pragma once

#include <windows.h>

#include <string>

// The driving exports of the host double (sim/host_double_win.cpp).
struct HostDouble {
  void (*reset)();
  int (*startScript)();
  int (*frames)(int);
  void (*sendKey)(unsigned, unsigned short, unsigned char, int, int, int, int);
  int (*command)(const char*);
  const char* (*lastError)();
  const char* (*trace)(int, int, int);
  int (*traceSize)();
  int (*protocolErrorCount)();
  const char* (*protocolErrors)();
  void* (*registeredModule)();
  void* (*registeredScript)();
  int (*scriptUnregistered)();
  int (*keyboardHandlerCount)();
  void* (*keyboardHandler)(int);
  const char* (*checkSceneFile)(const char*, const char*, const char*);
  const char* (*playSceneFile)(const char*, const char*, const char*, int);
  int (*playExitCode)();
  const char* (*playError)();
  const char* (*playHtml)();
  const char* (*playFailures)();
};

// Loads ScriptHookRDR2.dll from the runner's folder and binds its exports; false (with the
// reason on standard error) when it cannot.
bool loadHostDouble(HostDouble& host);

// Loads the plugin and checks its registration: its script and one keyboard handler of its
// own, with its own module handle. Null when it does not load. Failed checks are printed to
// standard error and counted in *failures.
HMODULE loadPlugin(const HostDouble& host, const char* path, int* failures);

// Unloads the plugin and checks that its script and then its keyboard handler were
// unregistered, from the trace calls at or after traceFrom.
void unloadPlugin(const HostDouble& host, HMODULE plugin, int traceFrom, int* failures);

// Standard output and error without CR/LF translation: the same bytes as the native runners.
void binaryOutput();


// hearthwood-host-run — loads Hearthwood.asi the way the game does, against the host double.
//
// Run in a folder holding Hearthwood.asi (and ScriptHookRDR2.dll beside this program):
//   hearthwood-host-run.exe [--frames N] [--asi PATH] [--scene FILE] [--command LINE]...
//                           [--at FRAME LINE]... [--timed] [--no-results]
// It loads the host double, loads the plugin, checks that the plugin registered its script
// with its own module handle and one keyboard handler of its own, applies the scene
// commands (sim/commands.h), starts the script, delivers one keyboard message, runs N frames,
// unloads the plugin and checks that the script and then the keyboard handler were
// unregistered. A command given with --at, or a scene line starting with @FRAME, is applied
// right before that frame (1 = the script's first); the others before the script starts. The trace goes to standard output, one call per line; failed checks and
// protocol errors go to standard error, and make the exit code 1.
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

namespace {

// The driving exports of the host double.
struct HostDouble {
  void (*reset)();
  int (*startScript)();
  int (*frames)(int);
  void (*sendKey)(unsigned, unsigned short, unsigned char, int, int, int, int);
  int (*command)(const char*);
  const char* (*lastError)();
  const char* (*trace)(int, int, int);
  int (*protocolErrorCount)();
  const char* (*protocolErrors)();
  void* (*registeredModule)();
  void* (*registeredScript)();
  int (*scriptUnregistered)();
  int (*keyboardHandlerCount)();
  void* (*keyboardHandler)(int);
};

int failures = 0;

void fail(const char* what) {
  fprintf(stderr, "check failed: %s\n", what);
  ++failures;
}

template <typename F>
bool bind(HMODULE dll, const char* name, F& fn) {
  FARPROC p = GetProcAddress(dll, name);
  if (!p) fprintf(stderr, "host double lacks %s\n", name);
  memcpy(&fn, &p, sizeof fn);  // FARPROC to the real signature
  return p != nullptr;
}

bool bindAll(HMODULE dll, HostDouble& h) {
  bool ok = true;
  ok &= bind(dll, "simReset", h.reset);
  ok &= bind(dll, "simStartScript", h.startScript);
  ok &= bind(dll, "simFrames", h.frames);
  ok &= bind(dll, "simSendKey", h.sendKey);
  ok &= bind(dll, "simCommand", h.command);
  ok &= bind(dll, "simLastError", h.lastError);
  ok &= bind(dll, "simTrace", h.trace);
  ok &= bind(dll, "simProtocolErrorCount", h.protocolErrorCount);
  ok &= bind(dll, "simProtocolErrors", h.protocolErrors);
  ok &= bind(dll, "simRegisteredModule", h.registeredModule);
  ok &= bind(dll, "simRegisteredScript", h.registeredScript);
  ok &= bind(dll, "simScriptUnregistered", h.scriptUnregistered);
  ok &= bind(dll, "simKeyboardHandlerCount", h.keyboardHandlerCount);
  ok &= bind(dll, "simKeyboardHandler", h.keyboardHandler);
  return ok;
}

// The module whose image holds an address, or null.
HMODULE moduleOf(void* address) {
  HMODULE m = nullptr;
  if (!address) return nullptr;
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     (LPCSTR)address, &m);
  return m;
}

// A scene command and the frame before which it is applied (0: before the script starts).
struct TimedCommand {
  int frame;
  std::string line;
};

void addCommand(std::vector<TimedCommand>& commands, int frame, const std::string& line) {
  if (line.size() > 1 && line[0] == '@') {
    size_t space = line.find(' ');
    commands.push_back(TimedCommand{atoi(line.c_str() + 1), space == std::string::npos ? "" : line.substr(space + 1)});
  } else {
    commands.push_back(TimedCommand{frame, line});
  }
}

bool readLines(const char* path, std::vector<std::string>& lines) {
  FILE* f = fopen(path, "rb");
  if (!f) return false;
  std::string line;
  for (int c; (c = fgetc(f)) != EOF;) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else if (c != '\r') {
      line += (char)c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  fclose(f);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int frameCount = 10;
  const char* asiPath = ".\\Hearthwood.asi";
  bool timed = false, results = true;
  std::vector<TimedCommand> commands;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    bool hasValue = i + 1 < argc;
    if (a == "--frames" && hasValue) {
      frameCount = atoi(argv[++i]);
    } else if (a == "--asi" && hasValue) {
      asiPath = argv[++i];
    } else if (a == "--command" && hasValue) {
      addCommand(commands, 0, argv[++i]);
    } else if (a == "--at" && i + 2 < argc) {
      int frame = atoi(argv[++i]);
      addCommand(commands, frame, argv[++i]);
    } else if (a == "--scene" && hasValue) {
      std::vector<std::string> lines;
      if (!readLines(argv[++i], lines)) {
        fprintf(stderr, "cannot read scene %s\n", argv[i]);
        return 2;
      }
      for (const std::string& line : lines) addCommand(commands, 0, line);
    } else if (a == "--timed") {
      timed = true;
    } else if (a == "--no-results") {
      results = false;
    } else {
      fprintf(stderr,
              "usage: %s [--frames N] [--asi PATH] [--scene FILE] [--command LINE]... [--at FRAME LINE]... [--timed] "
              "[--no-results]\n",
              argv[0]);
      return 2;
    }
  }

  HMODULE host = LoadLibraryA("ScriptHookRDR2.dll");
  HostDouble h;
  if (!host || !bindAll(host, h)) {
    fprintf(stderr, "cannot load the host double ScriptHookRDR2.dll\n");
    return 2;
  }
  h.reset();

  // Loading runs the plugin's static initialisers and its entry point, which registers.
  HMODULE asi = LoadLibraryA(asiPath);
  if (!asi) {
    fprintf(stderr, "cannot load %s (error %lu)\n", asiPath, (unsigned long)GetLastError());
    return 1;
  }
  if (h.registeredModule() != (void*)asi) fail("the script is registered with the plugin's own module handle");
  if (moduleOf(h.registeredScript()) != asi) fail("the registered script lies in the plugin");
  if (h.keyboardHandlerCount() != 1) fail("one keyboard handler is registered");
  if (moduleOf(h.keyboardHandler(0)) != asi) fail("the keyboard handler lies in the plugin");

  auto applyFor = [&](int frame) {
    for (const TimedCommand& c : commands) {
      if (c.frame != frame || h.command(c.line.c_str())) continue;
      fprintf(stderr, "scene: %s: %s\n", c.line.c_str(), h.lastError());
      ++failures;
    }
  };
  applyFor(0);
  if (!h.startScript()) fail("a script can be started");
  h.sendKey('X', 1, 0x2D, 0, 0, 0, 0);
  for (int frame = 1; frame <= frameCount; ++frame) {
    applyFor(frame);
    if (h.frames(1) != 1) {
      fail("the script runs every frame asked for");
      break;
    }
  }

  if (!FreeLibrary(asi)) fail("the plugin unloads");
  if (!h.scriptUnregistered()) fail("unloading unregisters the script");
  if (h.keyboardHandlerCount() != 0) fail("unloading unregisters the keyboard handler");

  std::string trace = h.trace(0, results ? 1 : 0, timed ? 1 : 0);
  size_t script = trace.find("scriptUnregister()");
  size_t keyboard = trace.find("keyboardHandlerUnregister()");
  if (script == std::string::npos || keyboard == std::string::npos || keyboard < script)
    fail("the script is unregistered before the keyboard handler");

  fputs(trace.c_str(), stdout);
  fflush(stdout);
  if (h.protocolErrorCount() > 0) {
    fprintf(stderr, "%d protocol errors:\n%s", h.protocolErrorCount(), h.protocolErrors());
    ++failures;
  }
  return failures ? 1 : 0;
}

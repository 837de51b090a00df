// hearthwood-host-run — loads Hearthwood.asi the way the game does, against the host double.
//
// Run in a folder holding Hearthwood.asi (and ScriptHookRDR2.dll beside this program):
//   hearthwood-host-run.exe [--frames N] [--asi PATH] [--scene FILE] [--command LINE]...
//                           [--at FRAME LINE]... [--timed] [--no-results]
//                           [--hide-settings-after-load] [--delete-settings-after-load]
// It loads the host double, loads the plugin, checks that the plugin registered its script
// with its own module handle and one keyboard handler of its own, applies the scene
// commands (sim/commands.h), starts the script, delivers one keyboard message, runs N frames,
// unloads the plugin and checks that the script and then the keyboard handler were
// unregistered. A command given with --at, or a scene line starting with @FRAME, is applied
// right before that frame (1 = the script's first); the others before the script starts.
// --hide-settings-after-load renames Hearthwood.ini away once the plugin has loaded (and
// back at the end), so the labels the script registers show that it read the file while it
// loaded; --delete-settings-after-load deletes it instead. Either fails the run when Windows
// refuses, as it does for a file the plugin still holds open: a player must be able to edit,
// rename or delete Hearthwood.ini while the game runs. The trace goes to standard output, one call per line; failed checks and protocol
// errors go to standard error, and make the exit code 1.
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "sim/asi_host_win.h"

namespace {

int failures = 0;

void fail(const char* what) {
  fprintf(stderr, "check failed: %s\n", what);
  ++failures;
}

// Error 32 is a sharing violation: the file is still open.
void settingsRefused(const char* how, DWORD error) {
  fprintf(stderr, "check failed: Hearthwood.ini can be %s once the plugin has loaded (Windows error %lu)\n", how,
          (unsigned long)error);
  ++failures;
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
  bool timed = false, results = true, hideSettings = false, deleteSettings = false;
  std::vector<TimedCommand> commands;
  binaryOutput();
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
    } else if (a == "--hide-settings-after-load") {
      hideSettings = true;
    } else if (a == "--delete-settings-after-load") {
      deleteSettings = true;
    } else {
      fprintf(stderr,
              "usage: %s [--frames N] [--asi PATH] [--scene FILE] [--command LINE]... [--at FRAME LINE]... [--timed] "
              "[--no-results] [--hide-settings-after-load] [--delete-settings-after-load]\n",
              argv[0]);
      return 2;
    }
  }

  HostDouble h;
  if (!loadHostDouble(h)) return 2;
  h.reset();

  HMODULE asi = loadPlugin(h, asiPath, &failures);
  if (!asi) return 1;
  bool hidden = false;
  if (hideSettings) {
    hidden = MoveFileA("Hearthwood.ini", "Hearthwood.ini.hidden");
    if (!hidden) settingsRefused("renamed", GetLastError());
  }
  if (deleteSettings && !DeleteFileA("Hearthwood.ini")) settingsRefused("deleted", GetLastError());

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

  unloadPlugin(h, asi, 0, &failures);
  if (hidden) MoveFileA("Hearthwood.ini.hidden", "Hearthwood.ini");
  std::string trace = h.trace(0, results ? 1 : 0, timed ? 1 : 0);

  fputs(trace.c_str(), stdout);
  fflush(stdout);
  if (h.protocolErrorCount() > 0) {
    fprintf(stderr, "%d protocol errors:\n%s", h.protocolErrorCount(), h.protocolErrors());
    ++failures;
  }
  return failures ? 1 : 0;
}

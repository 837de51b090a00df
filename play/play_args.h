// Hearthwood scene player — what the two scene runners share: their command line and writing
// a whole file (they read the scene with readSceneFile, play/scene_files.h). hearthwood-play
// (native) and hearthwood-play.exe (through the Windows host double) take the same options,
// the Windows one also --asi.
#pragma once

#include <stdio.h>

#include <string>

#include "play/timeline_marks.h"

namespace sim {

// The runner's command line.
struct PlayArgs {
  bool listPrompts = false;                // --prompts
  bool traceCalls = false;                 // --trace
  const char* htmlPath = nullptr;          // --html FILE
  const char* asiPath = nullptr;           // --asi PATH (the Windows runner only)
  std::string name;                        // --name NAME: how messages name the scene (default: its path)
  std::string iniName = "Hearthwood.ini";  // --ini-name NAME: how they name the settings file
  const char* path = nullptr;              // the scene
  bool utf8 = true;                        // standard output shows UTF-8: the runner finds out before parsing
};

// Reads the command line into args. -1 when the runner is to go on; otherwise the exit status
// it is to end with: 0 after --help (printed on standard output), 2 after a mistake (the
// usage on standard error).
inline int parsePlayArgs(int argc, char** argv, bool takesAsi, PlayArgs& args) {
  std::string usage = std::string("usage: ") + argv[0] + " [--prompts] [--trace] [--html FILE]" +
                      (takesAsi ? " [--asi PATH]" : "") + " [--name NAME] [--ini-name NAME] SCENE\n";
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    bool value = i + 1 < argc;
    if (a == "--help" || a == "-h") {
      fputs(usage.c_str(), stdout);
      fputs(timelineLegend(args.utf8).c_str(), stdout);
      printf("The scene language: the top of play/scene.h, or bash scripts/play.sh --help.\n");
      return 0;
    } else if (a == "--prompts") {
      args.listPrompts = true;
    } else if (a == "--trace") {
      args.traceCalls = true;
    } else if (a == "--html" && value) {
      args.htmlPath = argv[++i];
    } else if (a == "--asi" && takesAsi && value) {
      args.asiPath = argv[++i];
    } else if (a == "--name" && value) {
      args.name = argv[++i];
    } else if (a == "--ini-name" && value) {
      args.iniName = argv[++i];
    } else if ((a.size() > 1 && a[0] == '-') || args.path) {
      fputs(usage.c_str(), stderr);
      return 2;
    } else {
      args.path = argv[i];
    }
  }
  if (!args.path) {
    fputs(usage.c_str(), stderr);
    return 2;
  }
  if (args.name.empty()) args.name = args.path;
  return -1;
}

// Writes text as the whole file; false when it cannot.
inline bool writeWholeFile(const char* path, const std::string& text) {
  FILE* f = fopen(path, "wb");
  if (!f) return false;
  bool ok = fwrite(text.data(), 1, text.size(), f) == text.size();
  return fclose(f) == 0 && ok;
}

}  // namespace sim

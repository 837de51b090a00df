// hearthwood-play.exe — plays a scene against the real Hearthwood.asi through the Windows
// host double, and prints its timeline (the language is described in sim/scene.h).
//
//   hearthwood-play.exe [--prompts] [--trace] [--html FILE] [--asi PATH] [--name NAME]
//                       [--ini-name NAME] SCENE
//
// Run it in a game folder holding Hearthwood.asi, ScriptHookRDR2.dll (the host double) and,
// as a player would have it, Hearthwood.ini. The scene is checked before the plugin is
// loaded, against the labels of that Hearthwood.ini; the plugin is then loaded the way the
// game loads it, its registration checked, the scene played by the host double
// (simPlayScene), and the plugin unloaded and its unregistration checked. NAME is how
// messages name the scene (default: SCENE as given), --ini-name how they name the settings
// file (default Hearthwood.ini). --html also draws the timeline as one HTML page into FILE.
//
// Exit status as the native hearthwood-play: 0 fine, 1 a failed check, 2 a scene mistake.
#include <stdio.h>
#include <string.h>
#include <windows.h>

#include <string>

#include "sim/asi_host_win.h"

static const char usageText[] =
    "usage: %s [--prompts] [--trace] [--html FILE] [--asi PATH] [--name NAME] [--ini-name NAME] SCENE\n";

static int usage(const char* program) {
  fprintf(stderr, usageText, program);
  return 2;
}

static bool writeFile(const char* path, const char* text) {
  FILE* f = fopen(path, "wb");
  if (!f) return false;
  size_t n = strlen(text);
  bool ok = fwrite(text, 1, n, f) == n;
  return fclose(f) == 0 && ok;
}

int main(int argc, char** argv) {
  const char* asiPath = ".\\Hearthwood.asi";
  const char* path = nullptr;
  const char* htmlPath = nullptr;
  std::string name, iniName = "Hearthwood.ini";
  int flags = 0;  // as simPlayScene takes them
  binaryOutput();
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      printf(usageText, argv[0]);
      printf("The scene language: the top of sim/scene.h, or bash scripts/play.sh --help.\n");
      return 0;
    } else if (a == "--prompts") {
      flags |= 1;
    } else if (a == "--trace") {
      flags |= 2;
    } else if (a == "--html" && i + 1 < argc) {
      htmlPath = argv[++i];
      flags |= 4;
    } else if (a == "--asi" && i + 1 < argc) {
      asiPath = argv[++i];
    } else if (a == "--name" && i + 1 < argc) {
      name = argv[++i];
    } else if (a == "--ini-name" && i + 1 < argc) {
      iniName = argv[++i];
    } else if ((a.size() > 1 && a[0] == '-') || path) {
      return usage(argv[0]);
    } else {
      path = argv[i];
    }
  }
  if (!path) return usage(argv[0]);
  if (name.empty()) name = path;

  std::string text;
  if (!readWholeFile(path, &text)) {
    fprintf(stderr, "%s: cannot read the scene\n", name.c_str());
    return 2;
  }
  HostDouble h;
  if (!loadHostDouble(h)) return 2;
  std::string error = h.checkScene(text.c_str(), name.c_str(), iniName.c_str());
  if (!error.empty()) {
    fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }

  int failures = 0;
  h.reset();
  HMODULE plugin = loadPlugin(h, asiPath, &failures);
  if (!plugin) return 1;
  std::string timeline = h.playScene(text.c_str(), name.c_str(), iniName.c_str(), flags);
  int code = h.playExitCode();
  error = h.playError();
  fputs(timeline.c_str(), stdout);
  fflush(stdout);
  fputs(h.playFailures(), stderr);
  if (!error.empty()) fprintf(stderr, "%s\n", error.c_str());
  if (htmlPath && !writeFile(htmlPath, h.playHtml())) {
    fprintf(stderr, "%s: cannot write the HTML timeline\n", htmlPath);
    if (code == 0) code = 2;
  }

  unloadPlugin(h, plugin, h.traceSize(), &failures);
  if (failures && code == 0) code = 1;
  return code;
}

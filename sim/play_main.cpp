// hearthwood-play — plays a scene against the native build of the plugin and prints its
// timeline (the language is described in sim/scene.h).
//
//   hearthwood-play [--prompts] [--trace] [--html FILE] [--name NAME] [--ini-name NAME] SCENE
//
// Run it in the folder whose Hearthwood.ini the plugin should read: like the .asi in the
// game, the plugin reads .\Hearthwood.ini from the current folder while it loads. It is
// registered the way the .asi's entry point registers it, so the scene runs through the same
// host functions as under the Windows host double, and prints the same timeline. The scene is
// checked against that Hearthwood.ini's labels before it plays. NAME is how messages name the
// scene (default: SCENE as given), and --ini-name how they name the settings file (default
// Hearthwood.ini). --html also draws the timeline as one HTML page into FILE.
//
// Exit status: 0 played to its end with every check met; 1 a check failed, a protocol error
// or the host's rules broken; 2 a mistake in the scene or the command line.
#include <stdio.h>

#include <string>

#include "host/host_api.h"
#include "host/keyboard.h"
#include "loop/script_main.h"
#include "sim/scene.h"
#include "sim/world.h"

static const char usageText[] = "usage: %s [--prompts] [--trace] [--html FILE] [--name NAME] [--ini-name NAME] SCENE\n";

static bool readFile(const char* path, std::string* text) {
  FILE* f = fopen(path, "rb");
  if (!f) return false;
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, f)) > 0;) text->append(buf, n);
  fclose(f);
  return true;
}

static bool writeFile(const char* path, const std::string& text) {
  FILE* f = fopen(path, "wb");
  if (!f) return false;
  bool ok = fwrite(text.data(), 1, text.size(), f) == text.size();
  return fclose(f) == 0 && ok;
}

static int usage(const char* program) {
  fprintf(stderr, usageText, program);
  return 2;
}

int main(int argc, char** argv) {
  sim::PlayOptions options;
  const char* path = nullptr;
  const char* htmlPath = nullptr;
  std::string name, iniName = "Hearthwood.ini";
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      printf(usageText, argv[0]);
      printf("The scene language: the top of sim/scene.h, or bash scripts/play.sh --help.\n");
      return 0;
    } else if (a == "--prompts") {
      options.listPrompts = true;
    } else if (a == "--trace") {
      options.traceCalls = true;
    } else if (a == "--html" && i + 1 < argc) {
      htmlPath = argv[++i];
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

  std::string text, error;
  if (!readFile(path, &text)) {
    fprintf(stderr, "%s: cannot read the scene\n", name.c_str());
    return 2;
  }
  // The file the plugin read while it loaded, read again for its labels.
  sim::SceneSettings settings = sim::readSceneSettings("./Hearthwood.ini", iniName);
  sim::Scene scene;
  if (!sim::parseScene(text, name, &scene, &error, &settings)) {
    fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }

  sim::World world;
  // What the .asi's entry point does when it is attached; the handle only has to be its own.
  static char module;
  scriptRegister(&module, scriptMain);
  keyboardHandlerRegister(keyboardHandler);

  options.settingsFound = settings.found;
  options.settingsName = iniName;
  options.html = htmlPath != nullptr;
  sim::PlayResult result = sim::playScene(world, scene, options);
  fputs(result.timeline.c_str(), stdout);
  fflush(stdout);
  for (const std::string& f : result.failedChecks) fprintf(stderr, "%s\n", f.c_str());
  if (!result.error.empty()) fprintf(stderr, "%s\n", result.error.c_str());
  if (htmlPath && !writeFile(htmlPath, result.html)) {
    fprintf(stderr, "%s: cannot write the HTML timeline\n", htmlPath);
    if (result.exitCode == 0) result.exitCode = 2;
  }

  // And what it does when detached.
  scriptUnregister(&module);
  keyboardHandlerUnregister(keyboardHandler);
  if (!world.scriptUnregistered || !world.keyboardHandlers.empty()) {
    fprintf(stderr, "the script or the keyboard handler is still registered\n");
    if (result.exitCode == 0) result.exitCode = 1;
  }
  return result.exitCode;
}

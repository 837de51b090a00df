// hearthwood-play — plays a scene against the native build of the plugin and prints its
// timeline (the language is described in play/scene.h).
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
#include <langinfo.h>
#include <locale.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "host/host_api.h"
#include "host/keyboard.h"
#include "script/script_main.h"
#include "play/play_args.h"
#include "play/scene.h"
#include "sim/world.h"

// Whether standard output shows UTF-8: the character set of the locale the environment names
// (LC_ALL, LC_CTYPE, LANG), read without making it the process's own. A locale that is not
// installed leaves a program in the C locale, whose set is ASCII.
static bool outputShowsUtf8() {
  locale_t named = newlocale(LC_CTYPE_MASK, "", (locale_t)0);
  if (named == (locale_t)0) return false;
  bool utf8 = strcmp(nl_langinfo_l(CODESET, named), "UTF-8") == 0;
  freelocale(named);
  return utf8;
}

int main(int argc, char** argv) {
  sim::PlayArgs args;
  args.utf8 = outputShowsUtf8();
  if (int status = sim::parsePlayArgs(argc, argv, false, args); status >= 0) return status;
  const char* path = args.path;
  const char* htmlPath = args.htmlPath;
  const std::string& name = args.name;
  const std::string& iniName = args.iniName;
  sim::PlayOptions options;
  options.listPrompts = args.listPrompts;
  options.traceCalls = args.traceCalls;
  options.utf8 = args.utf8;

  std::string text, error;
  if (!sim::readSceneFile(path, &text, &error)) {
    fprintf(stderr, "%s: %s\n", name.c_str(), error.c_str());
    return 2;
  }
  // The file the plugin read while it loaded, read again for its labels.
  sim::SceneSettings settings = sim::readSceneSettings("./Hearthwood.ini", iniName);
  if (!settings.error.empty()) {
    fprintf(stderr, "%s\n", settings.error.c_str());
    return 2;
  }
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
  if (htmlPath && !sim::writeWholeFile(htmlPath, result.html)) {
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

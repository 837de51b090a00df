// hearthwood-play.exe — plays a scene against the real Hearthwood.asi through the Windows
// host double, and prints its timeline (the language is described in play/scene.h).
//
//   hearthwood-play.exe [--prompts] [--trace] [--html FILE] [--asi PATH] [--name NAME]
//                       [--ini-name NAME] SCENE
//
// Run it in a game folder holding Hearthwood.asi, ScriptHookRDR2.dll (the host double) and,
// as a player would have it, Hearthwood.ini. The scene is checked before the plugin is
// loaded, against the labels of that Hearthwood.ini; the plugin is then loaded the way the
// game loads it, its registration checked, the scene played by the host double
// (simPlaySceneFile, which reads the scene as the native runner does), and the plugin
// unloaded and its unregistration checked. NAME is how
// messages name the scene (default: SCENE as given), --ini-name how they name the settings
// file (default Hearthwood.ini). --html also draws the timeline as one HTML page into FILE.
//
// Exit status as the native hearthwood-play: 0 fine, 1 a failed check, 2 a scene mistake.
#include <stdio.h>
#include <windows.h>

#include <string>

#include "sim/asi_host_win.h"
#include "play/play_args.h"

// Whether standard output shows UTF-8: a console does when its output code page is UTF-8's;
// a file or a pipe takes the timeline's bytes as they are, UTF-8 like the labels in it.
static bool outputShowsUtf8() {
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode;
  if (out == NULL || out == INVALID_HANDLE_VALUE || !GetConsoleMode(out, &mode)) return true;
  return GetConsoleOutputCP() == CP_UTF8;
}

int main(int argc, char** argv) {
  binaryOutput();
  sim::PlayArgs args;
  args.utf8 = outputShowsUtf8();
  if (int status = sim::parsePlayArgs(argc, argv, true, args); status >= 0) return status;
  const char* asiPath = args.asiPath ? args.asiPath : ".\\Hearthwood.asi";
  const char* path = args.path;
  const char* htmlPath = args.htmlPath;
  const std::string& name = args.name;
  const std::string& iniName = args.iniName;
  int flags = (args.listPrompts ? 1 : 0) | (args.traceCalls ? 2 : 0) | (htmlPath ? 4 : 0) |
              (args.utf8 ? 0 : 8);  // as simPlaySceneFile takes them

  HostDouble h;
  if (!loadHostDouble(h)) return 2;
  std::string error = h.checkSceneFile(path, name.c_str(), iniName.c_str());
  if (!error.empty()) {
    fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }

  int failures = 0;
  h.reset();
  HMODULE plugin = loadPlugin(h, asiPath, &failures);
  if (!plugin) return 1;
  std::string timeline = h.playSceneFile(path, name.c_str(), iniName.c_str(), flags);
  int code = h.playExitCode();
  error = h.playError();
  fputs(timeline.c_str(), stdout);
  fflush(stdout);
  fputs(h.playFailures(), stderr);
  if (!error.empty()) fprintf(stderr, "%s\n", error.c_str());
  if (htmlPath && !sim::writeWholeFile(htmlPath, h.playHtml())) {
    fprintf(stderr, "%s: cannot write the HTML timeline\n", htmlPath);
    if (code == 0) code = 2;
  }

  unloadPlugin(h, plugin, h.traceSize(), &failures);
  if (failures && code == 0) code = 1;
  return code;
}

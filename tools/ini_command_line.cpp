// hearthwood-ini — the command line: options, the files named, the order and status of the reports.
#include <algorithm>
#include <filesystem>

#include "hearthwood_ini.h"
#include "ini_default_file.h"
#include "ini_paths.h"
#include "ini_text.h"

using std::string_view;
namespace fs = std::filesystem;

int runIniChecker(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  const char* usage =
      "usage: hearthwood-ini [path ...]\n"
      "Checks a Hearthwood.ini the way the plugin reads it: by default the one in the current folder, which is\n"
      "the folder of hearthwood-ini.exe when you double-click it; or each file named (or dropped on it), where a\n"
      "folder stands for the Hearthwood.ini in it.\n"
      "Exit status: 0 no warnings, 1 warnings, 2 a file cannot be read or is no settings file; for several\n"
      "files, the worst.\n";
  std::vector<std::string> paths;
  for (int i = 1; i < argc; ++i) {
    string_view arg = argv[i];
    if (arg == "-h" || arg == "--help" || arg == "/?") {
      out << usage;
      return iniExitClean;
    }
    // An option this tool does not have, unless a file of that name is there.
    std::error_code error;
    if (startsWith(arg, "-") && arg.size() > 1 && !fs::exists(pathOf(argv[i]), error)) {
      err << "hearthwood-ini: unknown option " << shownName(arg) << "\n" << usage;
      return iniExitUnreadable;
    }
    paths.push_back(argv[i]);
  }
  if (paths.empty()) paths.push_back(settingsName);

  int worst = iniExitClean;
  int clean = 0, warned = 0, unread = 0;
  for (size_t i = 0; i < paths.size(); ++i) {
    // A folder given, or dropped, stands for its Hearthwood.ini; the default path is taken as it is.
    std::string path = argc > 1 ? iniSettingsPathFor(paths[i]) : paths[i];
    IniReport report = checkSettingsPath(path.c_str());
    int status = iniExitStatus(report);
    worst = std::max(worst, status);
    ++(status == iniExitClean ? clean : status == iniExitWarnings ? warned : unread);
    std::ostream& to = status == iniExitUnreadable ? err : out;
    if (i > 0) to << "\n" << std::string(72, '-') << "\n\n";
    printIniReport(report, path.c_str(), to);
    to.flush();
  }
  if (paths.size() > 1) {
    out << "\n"
        << std::string(72, '-') << "\n\n"
        << paths.size() << " files checked: " << clean << " without warnings, " << warned << " with warnings, "
        << unread << " not read or no settings file.\n";
  }
  return worst;
}

// The settings checker's command line, and the built tool run as players run it: a double-click,
// a dropped file or folder, several files, a path in any script, and the exit status.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>

#ifdef _WIN32
#include <direct.h>
#include <fcntl.h>
#include <io.h>
#include <process.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "hearthwood_ini.h"
#include "support/ini_checker.h"

namespace {

using namespace iniTests;

// What cannot be read is named with the reason, and a pipe or a device is refused without a byte
// read from it: a pipe with no writer would hold the checker for good, a device may never end.
TEST(IniCheckerCommandLine, WhatCannotBeReadIsRefusedWithTheReason) {
  std::string folder = tempPath("hearthwood_ini_folder.ini");
  makeFolder(folder);
  struct Unreadable {
    std::string path;
    const char* reason;
  };
  std::vector<Unreadable> paths = {{tempPath("hearthwood_ini_missing.ini"), "No such file or directory"},
                                   {folder, "it is a folder, not a file"}};
  std::string locked = tempPath("hearthwood_ini_locked.ini"), pipe = tempPath("hearthwood_ini_pipe.ini");
#ifdef _WIN32
  paths.push_back({"NUL", "it is a device, not a file"});
#else
  // A file without read permission; root reads a file whatever its mode says, and on Windows
  // a mode only makes a file read-only.
  if (geteuid() != 0) {
    writeBytes(locked, shipped());
    chmod(locked.c_str(), 0);
    paths.push_back({locked, "Permission denied"});
  }
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0) << pipe;
  paths.push_back({pipe, "it is a pipe, not a file"});
  paths.push_back({"/dev/zero", "it is a device, not a file"});
#endif
  for (const Unreadable& u : paths) {
    IniReport r = checkSettingsPath(u.path.c_str());
    EXPECT_FALSE(r.readable) << u.path;
    EXPECT_EQ(r.readError, u.reason) << u.path;
    EXPECT_EQ(iniExitStatus(r), iniExitUnreadable) << u.path;
    EXPECT_TRUE(contains(printed(r), "cannot read " + r.fullPath + ": " + u.reason + "\n")) << printed(r);
    // On the command line a folder stands for the Hearthwood.ini in it, here missing.
    std::ostringstream out, err;
    const char* argv[] = {"hearthwood-ini", u.path.c_str()};
    EXPECT_EQ(runIniChecker(2, argv, out, err), iniExitUnreadable) << u.path;
    EXPECT_EQ(out.str(), "");
    EXPECT_TRUE(contains(err.str(), "cannot read ")) << err.str();
  }
  removeFolder(folder);
  removeFile(locked);
  removeFile(pipe);
}

TEST(IniCheckerCommandLine, CommandLine) {
  std::ostringstream out, err;
  const char* help[] = {"hearthwood-ini", "--help"};
  EXPECT_EQ(runIniChecker(2, help, out, err), iniExitClean);
  EXPECT_NE(out.str().find("usage: hearthwood-ini [path ...]\n"), std::string::npos);
  EXPECT_NE(out.str().find("by default the one in the current folder, which is\nthe folder of hearthwood-ini.exe when "
                           "you double-click it"),
            std::string::npos)
      << out.str();
  std::ostringstream out2, err2;
  const char* option[] = {"hearthwood-ini", "--verbose"};
  EXPECT_EQ(runIniChecker(2, option, out2, err2), iniExitUnreadable);
  EXPECT_NE(err2.str().find("hearthwood-ini: unknown option --verbose\nusage: hearthwood-ini [path ...]"),
            std::string::npos)
      << err2.str();
}

// Several files, as dropped together: each is checked in turn, in order, and the worst status
// wins; a folder stands for the Hearthwood.ini in it.
TEST(IniCheckerCommandLine, SeveralFilesAndFoldersAreEachChecked) {
  std::string folder = tempPath("several");
  makeFolder(folder);
  std::string clean = inFolder(folder, "Hearthwood.ini"), bad = inFolder(folder, "bad.ini");
  std::string missing = inFolder(folder, "missing.ini");
  writeBytes(clean, shipped());
  writeBytes(bad, shippedWith(1, "ActionKey=t"));
  struct Run {
    std::vector<std::string> args;
    int exitStatus;
    std::vector<std::string> checked;  // the full paths reported, in order
  };
  const Run runs[] = {
      {{clean}, iniExitClean, {clean}},
      {{folder}, iniExitClean, {clean}},
      {{clean, bad}, iniExitWarnings, {clean, bad}},
      {{bad, missing, folder}, iniExitUnreadable, {bad, missing, clean}},
      {{missing, clean}, iniExitUnreadable, {missing, clean}},
  };
  for (const Run& run : runs) {
    std::vector<const char*> argv = {"hearthwood-ini"};
    for (const std::string& arg : run.args) argv.push_back(arg.c_str());
    std::ostringstream both;  // as on one console
    EXPECT_EQ(runIniChecker((int)argv.size(), argv.data(), both, both), run.exitStatus) << both.str();
    size_t at = 0;
    for (const std::string& path : run.checked) {
      size_t next =
          std::min(both.str().find("Full path: " + path + "\n", at), both.str().find("cannot read " + path, at));
      EXPECT_NE(next, std::string::npos) << path << " not reported in order:\n" << both.str();
      at = next == std::string::npos ? at : next + 1;
    }
    bool several = run.args.size() > 1;
    EXPECT_EQ(both.str().find(std::to_string(run.args.size()) + " files checked: ") != std::string::npos, several)
        << both.str();
  }
  std::ostringstream both;
  const char* three[] = {"hearthwood-ini", clean.c_str(), bad.c_str(), missing.c_str()};
  runIniChecker(4, three, both, both);
  EXPECT_NE(both.str().find("3 files checked: 1 without warnings, 1 with warnings, 1 not read or no settings file.\n"),
            std::string::npos)
      << both.str();
  removeTree(folder);
}

// Runs the built tool in the given folder with the given arguments, as a player's command line
// or a drop gives them; its exit status, or -1 when it could not be run. Its output, both
// streams, goes to a file and then to output.
int runBuiltTool(const std::string& folder, const std::vector<std::string>& args, std::string* output = nullptr) {
  std::string outputPath = tempPath("tool-output.txt");
#ifdef _WIN32
  // The wide functions, so that paths in any script reach the tool whole; spawned directly, so
  // no shell reads them. The spawn joins the arguments with spaces: quotes keep each whole.
  std::wstring before = std::filesystem::current_path().wstring();
  if (_wchdir(nativePath(folder).c_str()) != 0) return -1;
  fflush(stdout);
  fflush(stderr);
  int savedOut = _dup(1), savedErr = _dup(2);
  int sink = _wopen(nativePath(outputPath).c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, _S_IREAD | _S_IWRITE);
  _dup2(sink, 1);
  _dup2(sink, 2);
  std::wstring binary = nativePath(HEARTHWOOD_INI_BINARY).wstring();
  std::vector<std::wstring> quoted = {L"\"" + binary + L"\""};
  for (const std::string& arg : args) quoted.push_back(L"\"" + nativePath(arg).wstring() + L"\"");
  std::vector<const wchar_t*> argv;
  for (const std::wstring& arg : quoted) argv.push_back(arg.c_str());
  argv.push_back(nullptr);
  intptr_t status = _wspawnv(_P_WAIT, binary.c_str(), argv.data());
  _dup2(savedOut, 1);
  _dup2(savedErr, 2);
  _close(sink);
  _close(savedOut);
  _close(savedErr);
  if (_wchdir(before.c_str()) != 0) return -1;
#else
  std::string command = "cd '" + folder + "' && '" + HEARTHWOOD_INI_BINARY + "'";
  for (const std::string& arg : args) command += " '" + arg + "'";
  int result = system((command + " >'" + outputPath + "' 2>&1 </dev/null").c_str());
  int status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
#endif
  std::string text = readBytes(outputPath);
  removeFile(outputPath);
  if (output) {
    output->clear();
    for (char c : text)
      if (c != '\r') *output += c;  // a file gets Windows line ends there
  }
  return (int)status;
}

// The built tool, run as a player runs it: its exit status, and Hearthwood.ini of the
// current folder when no path is given.
TEST(IniCheckerCommandLine, BuiltToolExitStatus) {
  std::string folder = tempPath("hearthwood_ini_run");
  makeFolder(folder);
  std::string bad = folder + "/bad.ini";
  writeBytes(bad, shippedWith(1, "ActionKey=t"));
  struct Run {
    std::string arg;
    int exitStatus;
  };
  const Run runs[] = {{shippedPath, 0}, {bad, 1}, {folder + "/missing.ini", 2}, {"", 2}};  // no Hearthwood.ini here yet
  for (const Run& run : runs) {
    std::vector<std::string> args;
    if (!run.arg.empty()) args.push_back(run.arg);
    EXPECT_EQ(runBuiltTool(folder, args), run.exitStatus) << "argument: " << run.arg;
  }
  writeBytes(folder + "/Hearthwood.ini", shipped());
  EXPECT_EQ(runBuiltTool(folder, {}), 0) << "the shipped file in the current folder";
  removeFile(folder + "/Hearthwood.ini");
  removeFile(bad);
  removeFolder(folder);
}

// The built tool with a user name in Cyrillic: the path reaches it whole, as a file or as a
// dropped folder, and comes back in UTF-8; with no argument, the file beside it, found or not.
TEST(IniCheckerCommandLine, BuiltToolReadsUnicodePathsAndDroppedFolders) {
  std::string user =
      tempPath("\xD0\x9F\xD0\xBE\xD0\xBB\xD1\x8C\xD0\xB7\xD0\xBE\xD0\xB2\xD0\xB0\xD1\x82\xD0\xB5\xD0\xBB\xD1\x8C");
  std::string game = inFolder(user, "Jos\xC3\xA9 \xE6\xB8\xB8\xE6\x88\x8F");  // an accent, a space, and Chinese
  makeFolder(user);
  makeFolder(game);
  std::string settings = inFolder(game, "Hearthwood.ini");
  writeBytes(settings, shipped());
  ASSERT_EQ(readBytes(settings), shipped())
      << "cannot make " << settings << ": under Wine, run with a UTF-8 locale (LC_ALL=C.UTF-8)";
  writeBytes(inFolder(game, "Hearthwood.asi"), peHead(true));
  std::string output;

  EXPECT_EQ(runBuiltTool(user, {settings}, &output), iniExitClean) << output;
  EXPECT_NE(output.find("Hearthwood.ini: 24 lines, read as the plugin reads it\nFull path: " + settings + "\n"),
            std::string::npos)
      << output;
  EXPECT_EQ(runBuiltTool(user, {game}, &output), iniExitClean) << output;  // the folder dropped
  EXPECT_NE(output.find("Full path: " + settings + "\n"), std::string::npos) << output;
  EXPECT_EQ(runBuiltTool(game, {}, &output), iniExitClean) << output;  // a double-click beside it
  EXPECT_NE(output.find("Full path: " + settings + "\n"), std::string::npos) << output;
  EXPECT_EQ(runBuiltTool(user, {inFolder(game, "Hearthwood.asi")}, &output), iniExitUnreadable) << output;
  EXPECT_NE(output.find("Hearthwood.asi is the plugin itself (a Windows DLL), not its settings"), std::string::npos)
      << output;
  EXPECT_EQ(runBuiltTool(user, {settings, inFolder(game, "Hearthwood.asi"), game}, &output), iniExitUnreadable);
  EXPECT_NE(output.find("3 files checked: 2 without warnings, 0 with warnings, 1 not read or no settings file."),
            std::string::npos)
      << output;

  removeFile(settings);
  writeBytes(settings + ".txt", shipped());
  EXPECT_EQ(runBuiltTool(game, {}, &output), iniExitUnreadable) << output;
  EXPECT_NE(output.find("cannot read " + settings + ": No such file or directory\n"), std::string::npos) << output;
  EXPECT_NE(output.find("rename Hearthwood.ini.txt to Hearthwood.ini; Explorer hides the .txt"), std::string::npos)
      << output;
  removeTree(user);
}
}  // namespace

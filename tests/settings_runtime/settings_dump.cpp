// hearthwood-settings-dump — the plugin's settings reader over a list of files, a line each.
//
//   hearthwood-settings-dump FOLDER LIST      (LIST "-": the names come from standard input)
//
// Each name of LIST (one a line, a CR before the line feed dropped) is read from FOLDER with
// readFileBytes and split with splitSettings, the two calls readSettings() makes of
// Hearthwood.ini, and printed as one line of plain ASCII:
//
//   "NAME" SIZE CONTROL "VALUE1" ... "VALUE24"      SIZE the bytes read, CONTROL line 1's key
//   "NAME" unreadable                              readFileBytes gave nothing
//
// Inside quotes a byte outside 0x20-0x7E, a quote and a backslash are written \xHH: every byte
// shows, a 0 included, and a value ends at the first quote after its opening one.
//
// It is built in both trees, natively and with MinGW against the Windows tree's
// hearthwood_settings, so that tests/settings_runtime/compare.sh can hold the Windows C
// runtime's reading to glibc's. A test tool: it ships nowhere. (Like every program linked with
// the reader, it also reads Hearthwood.ini from its current folder while loading, unused.)
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "settings/settings.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
// The plugin's separator (".\\Hearthwood.ini"): the path reaches the runtime as the plugin's does.
static const char pathSeparator = '\\';
#else
static const char pathSeparator = '/';
#endif

// Appends bytes in quotes, escaped as the header says.
static void appendQuoted(std::string& out, const char* bytes, size_t length) {
  static const char hex[] = "0123456789abcdef";
  out += '"';
  for (size_t i = 0; i < length; ++i) {
    unsigned char c = (unsigned char)bytes[i];
    if (c >= 0x20 && c <= 0x7E && c != '"' && c != '\\') {
      out += (char)c;
    } else {
      const char escaped[] = {'\\', 'x', hex[c >> 4], hex[c & 15]};
      out.append(escaped, sizeof escaped);
    }
  }
  out += '"';
}

// One file's line, as the header shows it.
static void dumpFile(const std::string& folder, const std::string& name, std::string& out) {
  out.clear();
  appendQuoted(out, name.data(), name.size());
  std::string path = folder + pathSeparator + name;
  size_t size = 0;
  char* bytes = readFileBytes(path.c_str(), &size);
  if (!bytes) {
    out += " unreadable\n";
    return;
  }
  SettingsLine lines[settingsLineCount];
  splitSettings(bytes, size, lines);
  char numbers[48];
  snprintf(numbers, sizeof numbers, " %llu 0x%08lX", (unsigned long long)size,
           (unsigned long)actionKeyControl(lines[0]));
  out += numbers;
  for (const SettingsLine& line : lines) {
    out += ' ';
    appendQuoted(out, line.text, line.length);
  }
  out += '\n';
  free(bytes);
}

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: %s FOLDER LIST   (LIST \"-\": names from standard input)\n", argv[0]);
    return 2;
  }
#ifdef _WIN32
  // The lines as they are: no CR added before each line feed, none taken from the list.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stdin), _O_BINARY);
#endif
  const std::string folder = argv[1];
  FILE* list = strcmp(argv[2], "-") == 0 ? stdin : fopen(argv[2], "rb");
  if (!list) {
    fprintf(stderr, "%s: cannot open the list %s\n", argv[0], argv[2]);
    return 2;
  }
  std::string name, out;
  for (;;) {
    int c = fgetc(list);
    if (c != EOF && c != '\n') {
      name += (char)c;
      continue;
    }
    if (!name.empty() && name.back() == '\r') name.pop_back();
    if (!name.empty()) {
      dumpFile(folder, name, out);
      if (fwrite(out.data(), 1, out.size(), stdout) != out.size()) break;
    }
    name.clear();
    if (c == EOF) break;
  }
  bool failed = ferror(list) != 0;
  if (list != stdin) fclose(list);
  if (fflush(stdout) != 0 || ferror(stdout) || failed) {
    fprintf(stderr, "%s: reading the list or writing the output failed\n", argv[0]);
    return 2;
  }
  return 0;
}

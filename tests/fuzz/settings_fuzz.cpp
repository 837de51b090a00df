// Hearthwood fuzzing — the settings reader and the action key table, under libFuzzer with
// AddressSanitizer and UndefinedBehaviorSanitizer.
//
// Each input is read three ways: splitSettings over a copy of its bytes, readFileBytes and
// splitSettings over a temporary file holding them, and a model of the file format written
// here, apart from the reader. All three must give the same 24 values, and actionKeyControl
// must agree with the key table for line 1 and for the raw bytes. Besides a crash, a leak or
// a read or write past the input, any disagreement aborts with the input saved.
//
//   hearthwood_settings_fuzz -max_total_time=3600 -rss_limit_mb=1024 WORK_DIR SEED_DIR
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "settings/settings.h"

namespace {

//-----------------------------------------------------------------------------
// The model
//-----------------------------------------------------------------------------

// Lines end at a line feed; a carriage return right before that line feed is not part of the
// line; a last line without a line feed counts; past the end every value is empty. A value
// is what follows the line's first "=", or the whole line when it has none.
void modelRead(const std::string& bytes, std::string (&lines)[settingsLineCount]) {
  size_t pos = 0;
  bool more = true;
  for (std::string& value : lines) {
    value.clear();
    if (!more || pos >= bytes.size()) {
      more = false;
      continue;
    }
    size_t lf = bytes.find('\n', pos);
    bool ended = lf != std::string::npos;
    std::string line = bytes.substr(pos, ended ? lf - pos : std::string::npos);
    pos = ended ? lf + 1 : bytes.size();
    more = ended;
    if (ended && !line.empty() && line.back() == '\r') line.pop_back();
    size_t eq = line.find('=');
    value = eq == std::string::npos ? line : line.substr(eq + 1);
  }
}

// One letter and its control; any other value, of any length, is "X"'s control.
struct KeyRow {
  char letter;
  uint32_t control;
};
const KeyRow keyRows[] = {{'T', 0x9720FCEE}, {'Z', 0x43CDA5B0}, {'X', 0x7DA48D2A}, {'U', 0xD8F73058},
                          {'I', 0xC1989F95}, {'N', 0x4BC9DABB}, {'V', 0x620A6C5E}, {'F', 0x424BD2D2}};

uint32_t modelKey(const std::string& value) {
  if (value.size() == 1)
    for (const KeyRow& row : keyRows)
      if (value[0] == row.letter) return row.control;
  return 0x7DA48D2A;
}

//-----------------------------------------------------------------------------
// Checks
//-----------------------------------------------------------------------------

void printValue(const char* what, int line, const std::string& v) {
  fprintf(stderr, "  %s line %d (%zu bytes):", what, line + 1, v.size());
  for (size_t i = 0; i < v.size() && i < 64; ++i) fprintf(stderr, " %02x", (unsigned char)v[i]);
  fprintf(stderr, "%s\n", v.size() > 64 ? " ..." : "");
}

void expectSame(const char* a, const std::string (&x)[settingsLineCount], const char* b,
                const std::string (&y)[settingsLineCount]) {
  for (int i = 0; i < settingsLineCount; ++i) {
    if (x[i] == y[i]) continue;
    fprintf(stderr, "settings fuzz: %s and %s disagree on line %d\n", a, b, i + 1);
    printValue(a, i, x[i]);
    printValue(b, i, y[i]);
    abort();
  }
}

void expectKey(const std::string& value) {
  uint32_t got = actionKeyControl(value.data(), value.size()), want = modelKey(value);
  if (got == want) return;
  fprintf(stderr, "settings fuzz: actionKeyControl gives 0x%08x, the key table 0x%08x\n", got, want);
  printValue("key", 0, value);
  abort();
}

void toStrings(const SettingsLine (&lines)[settingsLineCount], std::string (&out)[settingsLineCount]) {
  for (int i = 0; i < settingsLineCount; ++i) out[i] = std::string(lines[i].text, lines[i].length);
}

char tempPath[64];

void removeTempFile() { unlink(tempPath); }

}  // namespace

// The file is rewritten for every input: in memory (/dev/shm) that runs some twenty times as
// fast as on a disk.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* tmp = getenv("TMPDIR");
  const char* dirs[] = {"/dev/shm", tmp && strlen(tmp) < 32 ? tmp : "/tmp", "/tmp"};
  for (const char* dir : dirs) {
    snprintf(tempPath, sizeof tempPath, "%s/hw_settings_fuzz_XXXXXX", dir);
    int fd = mkstemp(tempPath);
    if (fd < 0) continue;
    close(fd);
    atexit(removeTempFile);
    return 0;
  }
  perror("settings fuzz: no temporary file");
  exit(1);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  // Exactly size + 1 bytes, so that AddressSanitizer catches a write past the one allowed.
  std::vector<char> copy(bytes.begin(), bytes.end());
  copy.push_back('?');
  SettingsLine split[settingsLineCount];
  splitSettings(copy.data(), size, split);
  std::string fromSplit[settingsLineCount];
  toStrings(split, fromSplit);

  std::string fromModel[settingsLineCount];
  modelRead(bytes, fromModel);
  expectSame("splitSettings", fromSplit, "the file format", fromModel);

  FILE* f = fopen(tempPath, "wb");
  if (!f || fwrite(data, 1, size, f) != size || fclose(f) != 0) {
    perror("settings fuzz: writing the temporary file");
    abort();
  }
  size_t fileSize = 0;
  char* fileBytes = readFileBytes(tempPath, &fileSize);
  // Gone at once, so that a crash on a later check leaves nothing behind.
  unlink(tempPath);
  if (!fileBytes || fileSize != size) {
    fprintf(stderr, "settings fuzz: readFileBytes gave %s of the %zu bytes written\n", fileBytes ? "not all" : "none",
            size);
    abort();
  }
  SettingsLine read[settingsLineCount];
  splitSettings(fileBytes, fileSize, read);
  std::string fromFile[settingsLineCount];
  toStrings(read, fromFile);
  free(fileBytes);
  expectSame("readFileBytes and splitSettings", fromFile, "splitSettings", fromSplit);

  expectKey(fromSplit[0]);
  expectKey(bytes);
  return 0;
}

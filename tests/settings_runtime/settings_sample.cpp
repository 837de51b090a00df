// hearthwood-settings-sample — a fixed sample of settings files, and the comparison of two
// readers' dumps of it (tests/settings_runtime/compare.sh).
//
//   hearthwood-settings-sample write DIR BASE SOURCE...
//   hearthwood-settings-sample compare DIR NAME1 DUMP1 NAME2 DUMP2
//
// write makes DIR/files/ and DIR/list.txt, the files' names in order: BASE and the SOURCE
// files as they are; hand-made edge cases, most of them built on BASE (the shipped
// Hearthwood.ini); and mutants of the sources, made as libFuzzer mutates (bytes changed,
// inserted, erased, copied, tokens of the format, line ends converted, lines dropped or
// repeated, two files spliced) by a generator with a fixed seed. The same sources give the
// same sample on every run and every machine; the digest printed tells two samples apart.
//
// compare reads two dumps of DIR by hearthwood-settings-dump and reports the first file they
// differ on, field by field; exit status 0 when they are the same line for line, 1 otherwise.
//
// Index: generator · edge cases · mutants · writing · comparing · entry point.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/file_bytes.h"

namespace fs = std::filesystem;

namespace {

// The sample's size: the sources and edge cases, then mutants up to this many files.
const size_t sampleFileCount = 4000;
// A mutant is cut to this: the large files are the edge cases' job.
const size_t mutantMaxSize = 70000;

// One file of the sample: its name in DIR/files/ and its bytes.
struct SampleFile {
  std::string name;
  std::string bytes;
};

//-----------------------------------------------------------------------------
// Generator
//-----------------------------------------------------------------------------
// SplitMix64: fixed-width arithmetic only, so the sequence is the same with every compiler and
// library (the standard distributions are not).

struct Rng {
  uint64_t state;
};

uint64_t next(Rng& r) {
  uint64_t z = (r.state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// 0 to n - 1; n > 0.
size_t below(Rng& r, size_t n) { return (size_t)(next(r) % n); }

// The bytes the format and the Windows runtime give a meaning to, the key letters, and the
// UTF-8 a translator writes. (clang-format would put each on a line of its own.)
// clang-format off
const char* const tokens[] = {
    "\r\n", "\r", "\n", "\n\r", "\r\r\n", "\x1a", "\r\x1a",                 // line ends, Ctrl-Z
    "=", "==", "====", " = ", "\t", "ActionKey=", "=T\r\n",                 // the "=" of a value
    "T", "Z", "X", "U", "I", "N", "V", "F",                                 // the key letters
    "\xef\xbb\xbf", "\xff\xfe", "\xfe\xff",                                 // byte order marks
    "\xc3\xa9", "\xd0\x96", "\xe2\x80\xa8", "\xc3", "\x85", "\xff", "\x80"  // UTF-8, whole and broken
};
// clang-format on
const char interestingBytes[] = {0, '\r', '\n', '=', 0x1a, (char)0xff, (char)0x80, ' ', '\t', (char)0xef, (char)0xfe};

std::string token(Rng& r) {
  // One more token: a 0 byte, which a C string cannot hold.
  size_t k = below(r, sizeof tokens / sizeof tokens[0] + 1);
  return k == 0 ? std::string(1, '\0') : std::string(tokens[k - 1]);
}

char interestingByte(Rng& r) { return interestingBytes[below(r, sizeof interestingBytes)]; }

//-----------------------------------------------------------------------------
// Edge cases
//-----------------------------------------------------------------------------

std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
  std::string out;
  size_t pos = 0, hit;
  while ((hit = s.find(from, pos)) != std::string::npos) {
    out.append(s, pos, hit - pos);
    out += to;
    pos = hit + from.size();
  }
  out.append(s, pos, std::string::npos);
  return out;
}

std::string repeat(const std::string& s, size_t times) {
  std::string out;
  for (size_t i = 0; i < times; ++i) out += s;
  return out;
}

// Each byte followed (little-endian) or preceded (big-endian) by a 0: ASCII as UTF-16, as
// Notepad saves "Unicode".
std::string utf16(const std::string& s, bool bigEndian) {
  std::string out;
  for (char c : s) {
    if (bigEndian) out += '\0';
    out += c;
    if (!bigEndian) out += '\0';
  }
  return out;
}

// The line break after line `line` (1-based) of text, or its end.
size_t afterLine(const std::string& text, int line) {
  size_t pos = 0;
  for (int i = 0; i < line && pos != std::string::npos; ++i) {
    pos = text.find('\n', pos);
    if (pos != std::string::npos) ++pos;
  }
  return pos == std::string::npos ? text.size() : pos;
}

// Exactly size bytes of 24 lines "LineN=..." of about equal length, ended with end (the last
// one as lastEnd): the values reach over the whole file, so a byte misread anywhere shows.
std::string sized(size_t size, const std::string& end, const std::string& lastEnd) {
  std::string out;
  for (int line = 1; line <= 24; ++line) {
    const std::string& ending = line == 24 ? lastEnd : end;
    size_t target = line == 24 ? size : size * line / 24;
    std::string head = "Line" + std::to_string(line) + "=";
    out += head;
    size_t fill = out.size() + ending.size() < target ? target - out.size() - ending.size() : 0;
    for (size_t i = 0; i < fill; ++i) out += (char)('a' + (out.size() % 26));
    out += ending;
  }
  if (out.size() > size) out.resize(size);  // too small for 24 lines: the first bytes of them
  return out;
}

void addEdgeCases(const std::string& base, std::vector<SampleFile>& files) {
  auto add = [&](const std::string& name, const std::string& bytes) { files.push_back({"edge-" + name, bytes}); };
  std::string crlf = replaceAll(base, "\n", "\r\n");
  std::string noFinal = base.substr(0, base.size() - (base.size() && base.back() == '\n'));

  // Nothing, one byte, a few.
  add("empty.ini", "");
  const char singles[] = {'\n', '\r', '=', 'X', 'T', '\0', 0x1a, (char)0xff, ' ', '\t'};
  for (char c : singles) {
    char hex[8];
    snprintf(hex, sizeof hex, "%02x", (unsigned char)c);
    add("byte-" + std::string(hex) + ".ini", std::string(1, c));
  }
  // clang-format off
  const char* const shorts[][2] = {
      {"key.ini", "T"}, {"key-lf.ini", "T\n"}, {"key-cr.ini", "T\r"}, {"key-crlf.ini", "T\r\n"},
      {"key-crcrlf.ini", "T\r\r\n"}, {"key-lfcr.ini", "T\n\r"}, {"crlf-key.ini", "\r\nT"}, {"key-eq.ini", "=T"},
      {"key-two.ini", "TZ\n"}, {"key-space.ini", "T \n"}, {"key-lower.ini", "t\n"}, {"ctrlz-key.ini", "T\x1a\n"},
      {"key-ctrlz.ini", "\x1aT\n"}, {"cr-ctrlz.ini", "T\r\x1a"}, {"eq-runs.ini", "=\n==\n===\n====X\nA==B\n"},
  };
  // clang-format on
  for (const auto& s : shorts) add(s[0], s[1]);
  add("nul-key.ini", std::string("T\0\n", 3));
  // Each key letter in the shipped file, with a CRLF after it and with a lone CR.
  for (char letter : std::string("TZXUINVF")) {
    std::string rest = base.substr(afterLine(base, 1));
    add(std::string("key-") + letter + "-crlf.ini", "ActionKey=" + std::string(1, letter) + "\r\n" + rest);
    add(std::string("key-") + letter + "-cr.ini", "ActionKey=" + std::string(1, letter) + "\r");
  }
  add("nuls.ini", std::string(64, '\0'));
  add("nul-values.ini", repeat(std::string("A=\0B\n", 5), 24));

  // Fewer and more than 24 lines, line feeds alone, lone CRs.
  for (size_t n : {1, 23, 24, 25, 1000}) add("lf-" + std::to_string(n) + ".ini", std::string(n, '\n'));
  add("crlf-24.ini", repeat("\r\n", 24));
  add("cr-30.ini", std::string(30, '\r'));
  add("eq-lines-24.ini", repeat("=\n", 24));
  add("lines-23.ini", base.substr(0, afterLine(base, 23)));
  add("lines-1000.ini", base + repeat("Extra=line\n", 976));

  // The shipped file with each kind of line end and file end.
  add("base-crlf.ini", crlf);
  add("base-cr.ini", replaceAll(base, "\n", "\r"));
  add("base-lfcr.ini", replaceAll(base, "\n", "\n\r"));
  add("base-crcrlf.ini", replaceAll(base, "\n", "\r\r\n"));
  add("base-no-final-lf.ini", noFinal);
  add("base-cr-at-end.ini", noFinal + "\r");
  add("base-crlf-cr-at-end.ini", crlf + "\r");
  add("base-mixed.ini", base.substr(0, afterLine(base, 8)) + replaceAll(base.substr(afterLine(base, 8)), "\n", "\r\n"));

  // Encodings: a byte order mark, UTF-16 as Notepad writes it.
  add("bom.ini", "\xef\xbb\xbf" + base);
  add("bom-only.ini", "\xef\xbb\xbf");
  add("bom-key.ini", "\xef\xbb\xbfT\n");
  add("utf16le-bom.ini", "\xff\xfe" + utf16(crlf, false));
  add("utf16be-bom.ini", "\xfe\xff" + utf16(crlf, true));
  add("utf16le.ini", utf16(base, false));

  // Ctrl-Z, which ends a file early in Windows text mode; 0 bytes.
  add("ctrlz-start.ini", "\x1a" + base);
  add("ctrlz-middle.ini", base.substr(0, afterLine(base, 6)) + "\x1a" + base.substr(afterLine(base, 6)));
  add("ctrlz-end.ini", base + "\x1a");
  add("ctrlz-crlf.ini", replaceAll(crlf, "\r\n", "\r\x1a\n"));
  add("nul-middle.ini",
      base.substr(0, afterLine(base, 6) + 3) + std::string(1, '\0') + base.substr(afterLine(base, 6) + 3));

  // Every byte value in a line.
  std::string all = "Key=";
  for (int c = 0; c < 256; ++c) all += (char)c;
  add("all-bytes.ini", all + "\n" + base);
  add("all-bytes-no-lf.ini", replaceAll(all, "\n", "") + "\r");

  // Long lines.
  add("long-line-1.ini", "ActionKey=" + std::string(70000, 'a') + "\n" + base.substr(afterLine(base, 1)));
  add("long-line-24.ini", base.substr(0, afterLine(base, 23)) + "Rake=" + std::string(100000, 'r') + "\n");
  add("long-single-line.ini", std::string(65536, 'x'));
  add("long-eq-run.ini", std::string(70000, '=') + "\n");
  add("long-cr-run.ini", "A=" + std::string(70000, '\r') + "\n");
  add("long-crlf-run.ini", repeat("\r\n", 40000));

  // Files of exactly these sizes, around the runtime's buffers and 64 KiB.
  for (size_t size : {511, 512, 513, 4095, 4096, 4097, 8191, 8192, 8193, 65535, 65536, 65537}) {
    std::string n = std::to_string(size);
    add("size-" + n + "-lf.ini", sized(size, "\n", "\n"));
    add("size-" + n + "-crlf.ini", sized(size, "\r\n", "\r\n"));
    add("size-" + n + "-cr-at-end.ini", sized(size, "\n", "\r"));
    add("size-" + n + "-no-final-lf.ini", sized(size, "\r\n", "x"));
  }
  add("size-1048577-lf.ini", sized(1048577, "\n", "\n"));
  // A CRLF split by a buffer boundary; a lone CR and a Ctrl-Z on one.
  for (size_t at : {512, 4096, 65536}) {
    std::string n = std::to_string(at);
    std::string s = sized(2 * at, "\n", "\n");
    std::string t = s;
    t[at - 1] = '\r';
    t[at] = '\n';
    add("crlf-across-" + n + ".ini", t);
    t = s;
    t[at - 1] = '\r';
    t[at] = 'z';
    add("cr-before-" + n + ".ini", t);
    t = s;
    t[at] = '\x1a';
    add("ctrlz-at-" + n + ".ini", t);
  }
}

//-----------------------------------------------------------------------------
// Mutants
//-----------------------------------------------------------------------------

// One mutation of b, chosen and placed by r; the sources are the other half of a splice.
void mutate(std::string& b, Rng& r, const std::vector<SampleFile>& sources) {
  size_t pos = below(r, b.size() + 1);  // a place in b, its end included
  switch (below(r, 17)) {
    case 0:  // erase bytes
      if (!b.empty()) b.erase(pos, 1 + below(r, 1 + (b.size() - pos) / 2));
      break;
    case 1:  // insert a byte
      b.insert(pos, 1, (char)below(r, 256));
      break;
    case 2: {  // insert a run of one byte, now and then a long one
      size_t n = below(r, 32) == 0 ? 1 + below(r, 70000) : 1 + below(r, 64);
      b.insert(pos, n, below(r, 2) ? interestingByte(r) : (char)below(r, 256));
      break;
    }
    case 3:  // change a byte
      if (pos < b.size()) b[pos] = below(r, 2) ? interestingByte(r) : (char)below(r, 256);
      break;
    case 4:  // flip a bit
      if (pos < b.size()) b[pos] = (char)(b[pos] ^ (1 << below(r, 8)));
      break;
    case 5:  // shuffle a few bytes
      if (pos < b.size()) {
        size_t n = 1 + below(r, std::min<size_t>(8, b.size() - pos));
        for (size_t i = n - 1; i > 0; --i) std::swap(b[pos + i], b[pos + below(r, i + 1)]);
      }
      break;
    case 6:  // copy a part of itself elsewhere
      if (!b.empty()) {
        size_t from = below(r, b.size()), n = 1 + below(r, b.size() - from);
        b.insert(pos, b.substr(from, n));
      }
      break;
    case 7:
    case 8:  // insert a token
      b.insert(pos, token(r));
      break;
    case 9: {  // overwrite with a token
      std::string t = token(r);
      b.replace(pos, std::min(t.size(), b.size() - pos), t);
      break;
    }
    case 10: {  // splice: a part of this, a part of a source
      const std::string& other = sources[below(r, sources.size())].bytes;
      b = b.substr(0, pos) + other.substr(below(r, other.size() + 1));
      break;
    }
    case 11:  // convert the line ends
      switch (below(r, 4)) {
        case 0:
          b = replaceAll(b, "\n", "\r\n");
          break;
        case 1:
          b = replaceAll(b, "\r\n", "\n");
          break;
        case 2:
          b = replaceAll(b, "\n", "\r");
          break;
        default:
          b = replaceAll(b, "\r", "");
          break;
      }
      break;
    case 12: {  // drop a line
      size_t start = b.rfind('\n', pos ? pos - 1 : 0);
      start = start == std::string::npos || pos == 0 ? 0 : start + 1;
      size_t end = b.find('\n', start);
      b.erase(start, end == std::string::npos ? std::string::npos : end + 1 - start);
      break;
    }
    case 13: {  // repeat a line
      size_t start = b.rfind('\n', pos ? pos - 1 : 0);
      start = start == std::string::npos || pos == 0 ? 0 : start + 1;
      size_t end = b.find('\n', start);
      std::string line = b.substr(start, end == std::string::npos ? std::string::npos : end + 1 - start);
      b.insert(start, repeat(line, 1 + below(r, 30)));
      break;
    }
    case 14:  // cut the file short
      b.resize(pos);
      break;
    case 15:  // change how the file ends
      if (!b.empty() && (b.back() == '\n' || b.back() == '\r')) b.pop_back();
      b += below(r, 3) == 0 ? "" : below(r, 2) ? "\r" : "\r\n";
      break;
    default:  // now and then, the whole file as UTF-16
      if (below(r, 4) == 0) b = (below(r, 2) ? "\xff\xfe" : "") + utf16(b, false);
      break;
  }
}

void addMutants(const std::vector<SampleFile>& sources, std::vector<SampleFile>& files) {
  Rng r{20240601};
  std::set<std::string> seen;  // a mutant like an earlier file is made again
  for (const SampleFile& f : files) seen.insert(f.bytes);
  for (size_t k = 1; files.size() < sampleFileCount;) {
    const SampleFile& source = sources[below(r, sources.size())];
    std::string b = source.bytes;
    for (size_t n = 1 + below(r, 8); n > 0; --n) mutate(b, r, sources);
    if (b.size() > mutantMaxSize) b.resize(mutantMaxSize);
    if (!seen.insert(b).second) continue;
    char number[16];
    snprintf(number, sizeof number, "%04zu", k++);
    // The source in the name: "mutant-0042-crlf.ini" came from crlf.ini.
    std::string stem = source.name.substr(source.name.find('-') + 1);
    files.push_back({"mutant-" + std::string(number) + "-" + stem, b});
  }
}

//-----------------------------------------------------------------------------
// Writing
//-----------------------------------------------------------------------------

bool writeWhole(const fs::path& path, const std::string& bytes) {
  FILE* f = fopen(path.string().c_str(), "wb");
  if (!f) return false;
  bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return fclose(f) == 0 && ok;
}

// FNV-1a over the names and the bytes, to tell one sample from another in a log.
void digest(uint64_t& h, const std::string& s) {
  for (unsigned char c : s) h = (h ^ c) * 0x100000001B3ull;
  h = (h ^ 0xFF) * 0x100000001B3ull;
}

int writeSample(const fs::path& dir, const std::vector<std::string>& sourcePaths) {
  // The base first, the others in the byte order of their names, however the shell listed them.
  std::vector<std::string> paths = sourcePaths;
  std::sort(paths.begin() + 1, paths.end(), [](const std::string& x, const std::string& y) {
    return fs::path(x).filename().string() < fs::path(y).filename().string();
  });
  std::vector<SampleFile> sources;
  for (const std::string& path : paths) {
    SampleFile f{"source-" + fs::path(path).filename().string(), ""};
    if (!readWholeFile(path, f.bytes)) {
      fprintf(stderr, "settings sample: cannot read %s\n", path.c_str());
      return 1;
    }
    for (const SampleFile& earlier : sources)
      if (earlier.name == f.name) {
        fprintf(stderr, "settings sample: two sources named %s\n", f.name.c_str() + 7);
        return 1;
      }
    sources.push_back(f);
  }
  std::vector<SampleFile> files = sources;
  addEdgeCases(sources[0].bytes, files);
  // Two names the readers must both find unreadable: a folder, and a file that is not there.
  const char folderName[] = "edge-folder.ini", missingName[] = "edge-missing.ini";
  addMutants(sources, files);

  fs::path out = dir / "files";
  std::error_code error;
  fs::remove_all(out, error);
  fs::create_directories(out / folderName, error);
  if (error) {
    fprintf(stderr, "settings sample: cannot make %s: %s\n", out.string().c_str(), error.message().c_str());
    return 1;
  }
  std::string list;
  uint64_t h = 0xCBF29CE484222325ull, total = 0;
  for (const SampleFile& f : files) {
    if (!writeWhole(out / f.name, f.bytes)) {
      fprintf(stderr, "settings sample: cannot write %s\n", (out / f.name).string().c_str());
      return 1;
    }
    list += f.name + "\n";
    digest(h, f.name);
    digest(h, f.bytes);
    total += f.bytes.size();
  }
  list += std::string(folderName) + "\n" + missingName + "\n";
  if (!writeWhole(dir / "list.txt", list)) {
    fprintf(stderr, "settings sample: cannot write %s\n", (dir / "list.txt").string().c_str());
    return 1;
  }
  printf("settings sample: %zu files (%zu sources, %llu bytes in all) and 2 unreadable names in %s, digest %016llx\n",
         files.size(), sources.size(), (unsigned long long)total, out.string().c_str(), (unsigned long long)h);
  return 0;
}

//-----------------------------------------------------------------------------
// Comparing
//-----------------------------------------------------------------------------

// The lines of a dump, without their line feeds.
bool readLines(const std::string& path, std::vector<std::string>& lines) {
  std::string bytes;
  if (!readWholeFile(path, bytes)) return false;
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t lf = bytes.find('\n', pos);
    if (lf == std::string::npos) lf = bytes.size();
    lines.push_back(bytes.substr(pos, lf - pos));
    pos = lf + 1;
  }
  return true;
}

// A dump line's fields: the quoted name, the size or "unreadable", the control, 24 quoted values.
std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> out;
  size_t pos = 0;
  while (pos < line.size()) {
    size_t end = line[pos] == '"' ? line.find('"', pos + 1) : line.find(' ', pos);
    end = end == std::string::npos ? line.size() : end + (line[pos] == '"');
    out.push_back(line.substr(pos, end - pos));
    pos = end + 1;
  }
  return out;
}

std::string fieldName(size_t i) {
  if (i == 0) return "name";
  if (i == 1) return "bytes read";
  if (i == 2) return "action key control";
  return "line " + std::to_string(i - 2);
}

// A value's length in bytes: each \xHH is one.
size_t unescapedLength(const std::string& quoted) {
  size_t n = 0;
  for (size_t i = 1; i + 1 < quoted.size(); ++i, ++n)
    if (quoted[i] == '\\') i += 3;
  return n;
}

// The field as printed, or for a long one its part around the first difference.
std::string shown(const std::string& s, size_t at) {
  const size_t before = 40, width = 120;
  if (s.size() <= width) return s;
  size_t from = at > before ? at - before : 0;
  return (from ? "..." : "") + s.substr(from, width) + (from + width < s.size() ? "..." : "");
}

// Whether two dump lines differ in more than the bytes read: a value, the key, readable at all.
bool valuesDiffer(const std::string& x, const std::string& y) {
  std::vector<std::string> fx = fields(x), fy = fields(y);
  if (fx.size() != fy.size()) return true;
  for (size_t i = 0; i < fx.size(); ++i)
    if (i != 1 && fx[i] != fy[i]) return true;
  return false;
}

// One file's two lines, field by field where they differ (a missing line is "(no line)").
void reportFile(const char* title, const fs::path& dir, const std::string& name, const char* nameA,
                const std::string* lineA, const char* nameB, const std::string* lineB) {
  std::error_code error;
  uintmax_t size = fs::file_size(dir / "files" / name, error);
  printf("%s: %s (%s)\n", title, name.c_str(), error ? "no such file" : (std::to_string(size) + " bytes").c_str());
  if (!lineA || !lineB) {
    printf("  %s: %s\n  %s: %s\n", nameA, lineA ? lineA->c_str() : "(no line)", nameB,
           lineB ? lineB->c_str() : "(no line)");
    return;
  }
  std::vector<std::string> fa = fields(*lineA), fb = fields(*lineB);
  for (size_t i = 0; i < std::max(fa.size(), fb.size()); ++i) {
    std::string x = i < fa.size() ? fa[i] : "(none)", y = i < fb.size() ? fb[i] : "(none)";
    if (x == y) continue;
    size_t at = 0;
    while (at < x.size() && at < y.size() && x[at] == y[at]) ++at;
    printf("  %s:\n", fieldName(i).c_str());
    for (int k = 0; k < 2; ++k) {
      const std::string& v = k ? y : x;
      size_t n = unescapedLength(v);
      std::string length = i >= 3 && v[0] == '"' ? " (" + std::to_string(n) + (n == 1 ? " byte)" : " bytes)") : "";
      printf("    %-8s %s%s\n", k ? nameB : nameA, shown(v, at).c_str(), length.c_str());
    }
  }
}

int compareDumps(const fs::path& dir, const char* nameA, const std::string& dumpA, const char* nameB,
                 const std::string& dumpB) {
  std::vector<std::string> list, a, b;
  if (!readLines((dir / "list.txt").string(), list)) {
    fprintf(stderr, "settings sample: no %s\n", (dir / "list.txt").string().c_str());
    return 1;
  }
  if (!readLines(dumpA, a) || !readLines(dumpB, b)) {
    fprintf(stderr, "settings sample: cannot read %s or %s\n", dumpA.c_str(), dumpB.c_str());
    return 1;
  }
  // The first file read differently at all, and the first whose values differ: often the
  // same, but a runtime that only drops CRs shows in the sizes first.
  size_t differing = 0, first = list.size(), firstValues = list.size();
  for (size_t i = 0; i < list.size(); ++i) {
    bool both = i < a.size() && i < b.size();
    if (both && a[i] == b[i]) continue;
    if (differing++ == 0) first = i;
    if (firstValues == list.size() && (!both || valuesDiffer(a[i], b[i]))) firstValues = i;
  }
  if (differing == 0 && a.size() == list.size() && b.size() == list.size()) {
    printf("settings sample: %s and %s read all %zu names alike\n", nameA, nameB, list.size());
    return 0;
  }
  printf("settings sample: %s and %s differ on %zu of %zu names", nameA, nameB, differing, list.size());
  if (a.size() != list.size() || b.size() != list.size())
    printf(" (%s printed %zu lines, %s %zu)", nameA, a.size(), nameB, b.size());
  printf("\n");
  if (first == list.size()) return 1;  // only lines past the list's names
  reportFile("first", dir, list[first], nameA, first < a.size() ? &a[first] : nullptr, nameB,
             first < b.size() ? &b[first] : nullptr);
  if (firstValues == list.size())
    printf("the values and keys agree on every file: only the bytes read differ\n");
  else if (firstValues != first)
    reportFile("first with other values", dir, list[firstValues], nameA,
               firstValues < a.size() ? &a[firstValues] : nullptr, nameB,
               firstValues < b.size() ? &b[firstValues] : nullptr);
  return 1;
}

}  // namespace

//-----------------------------------------------------------------------------
// Entry point
//-----------------------------------------------------------------------------

int main(int argc, char** argv) {
  if (argc >= 4 && strcmp(argv[1], "write") == 0)
    return writeSample(argv[2], std::vector<std::string>(argv + 3, argv + argc));
  if (argc == 7 && strcmp(argv[1], "compare") == 0) return compareDumps(argv[2], argv[3], argv[4], argv[5], argv[6]);
  fprintf(stderr,
          "usage: %s write DIR BASE SOURCE...\n"
          "       %s compare DIR NAME1 DUMP1 NAME2 DUMP2\n",
          argv[0], argv[0]);
  return 2;
}

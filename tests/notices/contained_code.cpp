// contained-code — which members of static libraries a linked Windows binary holds.
//
//   contained-code BINARY LIBRARY...     (LIBRARY: an ar archive of COFF objects, or one object)
//
// Prints "LIBRARY MEMBER" for every member whose machine code BINARY holds. A stripped binary
// keeps no names, but the linker copies a member's code as it is and changes only the bytes its
// relocations patch: a long enough run of untouched bytes of the member's code, found in the
// binary, says the member was linked in. tests/check_notices.sh turns members into the
// components whose notices the release must carry. Exit status 2 when a file cannot be read.
//
// Index: bytes · COFF objects · ar archives · the search · entry point.
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "support/file_bytes.h"

namespace {

// Shorter runs are too common (prologues, padding) to say anything; longer ones are cut to this.
const size_t windowBytes = 24;
// A run of fewer different bytes is padding or a table of zeros, found anywhere.
const size_t windowDistinctBytes = 10;
// The first few qualifying runs of a member are enough: any one of them found counts.
const int windowsPerMember = 4;

//-----------------------------------------------------------------------------
// Bytes
//-----------------------------------------------------------------------------

uint32_t le(const std::string& b, size_t at, int size) {
  uint32_t v = 0;
  for (int i = size - 1; i >= 0; --i) v = v << 8 | (unsigned char)b[at + i];
  return v;
}

//-----------------------------------------------------------------------------
// COFF objects
//-----------------------------------------------------------------------------

const uint16_t machineAmd64 = 0x8664;
const uint32_t sectionHoldsCode = 0x00000020;  // IMAGE_SCN_CNT_CODE

// The bytes an AMD64 relocation of this type patches.
int patchedBytes(uint16_t type) {
  if (type == 0x0001) return 8;  // IMAGE_REL_AMD64_ADDR64
  if (type == 0x000A) return 2;  // IMAGE_REL_AMD64_SECTION
  return 4;                      // ADDR32, ADDR32NB, REL32 to REL32_5, SECREL and the rest
}

// Runs of code bytes no relocation touches, in every code section of one object.
std::vector<std::string> untouchedRuns(const std::string& obj) {
  std::vector<std::string> runs;
  if (obj.size() < 20 || le(obj, 0, 2) != machineAmd64) return runs;  // an import stub or no object
  uint32_t sections = le(obj, 2, 2);
  size_t table = 20 + le(obj, 16, 2);
  for (uint32_t s = 0; s < sections; ++s) {
    size_t header = table + 40 * s;
    if (header + 40 > obj.size()) break;
    uint32_t size = le(obj, header + 16, 4), data = le(obj, header + 20, 4);
    uint32_t relocations = le(obj, header + 24, 4), count = le(obj, header + 32, 2);
    if (!(le(obj, header + 36, 4) & sectionHoldsCode) || size == 0 || (size_t)data + size > obj.size()) continue;
    std::vector<bool> patched(size, false);
    for (uint32_t r = 0; r < count; ++r) {
      size_t entry = relocations + 10 * (size_t)r;
      if (entry + 10 > obj.size()) break;
      uint32_t at = le(obj, entry, 4);
      int n = patchedBytes((uint16_t)le(obj, entry + 8, 2));
      for (int k = 0; k < n && at + k < size; ++k) patched[at + k] = true;
    }
    std::string run;
    for (uint32_t i = 0; i <= size; ++i) {
      if (i < size && !patched[i]) {
        run += obj[data + i];
        continue;
      }
      if (run.size() >= windowBytes) runs.push_back(run);
      run.clear();
    }
  }
  return runs;
}

// Up to windowsPerMember windows of a member that say something.
std::vector<std::string> windowsOf(const std::string& obj) {
  std::vector<std::string> windows;
  for (const std::string& run : untouchedRuns(obj)) {
    for (size_t at = 0; at + windowBytes <= run.size() && (int)windows.size() < windowsPerMember; at += windowBytes) {
      std::string window = run.substr(at, windowBytes);
      std::set<char> distinct(window.begin(), window.end());
      if (distinct.size() >= windowDistinctBytes) windows.push_back(window);
    }
  }
  return windows;
}

//-----------------------------------------------------------------------------
// ar archives
//-----------------------------------------------------------------------------

// One member of an archive, or the whole file when it is a single object.
struct Member {
  std::string name;
  std::string bytes;
};

std::vector<Member> membersOf(const std::string& file, const std::string& path) {
  static const char magic[] = "!<arch>\n";
  if (file.compare(0, 8, magic) != 0) return {Member{path.substr(path.rfind('/') + 1), file}};
  std::vector<Member> members;
  std::string longNames;
  for (size_t at = 8; at + 60 <= file.size();) {
    std::string name = file.substr(at, 16);
    size_t size = strtoul(file.substr(at + 48, 10).c_str(), nullptr, 10);
    size_t body = at + 60;
    if (body + size > file.size()) break;
    name.erase(name.find_last_not_of(' ') + 1);
    if (name == "//") {
      longNames = file.substr(body, size);
    } else if (name != "/" && name != "/SYM64/") {
      if (name.size() > 1 && name[0] == '/') {  // "/123": an offset into the long names
        size_t offset = strtoul(name.c_str() + 1, nullptr, 10);
        name = offset < longNames.size() ? longNames.substr(offset, longNames.find('\n', offset) - offset) : name;
      }
      if (!name.empty() && name.back() == '/') name.pop_back();
      members.push_back(Member{name, file.substr(body, size)});
    }
    at = body + size + (size & 1);
  }
  return members;
}

}  // namespace

//-----------------------------------------------------------------------------
// Entry point
//-----------------------------------------------------------------------------

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: contained-code BINARY LIBRARY...\n");
    return 2;
  }
  std::string binary;
  if (!readWholeFile(argv[1], binary)) {
    fprintf(stderr, "contained-code: cannot read %s\n", argv[1]);
    return 2;
  }
  for (int i = 2; i < argc; ++i) {
    std::string library;
    if (!readWholeFile(argv[i], library)) {
      fprintf(stderr, "contained-code: cannot read %s\n", argv[i]);
      return 2;
    }
    for (const Member& member : membersOf(library, argv[i])) {
      for (const std::string& window : windowsOf(member.bytes)) {
        std::boyer_moore_horspool_searcher<std::string::const_iterator> searcher(window.begin(), window.end());
        if (std::search(binary.begin(), binary.end(), searcher) == binary.end()) continue;
        printf("%s %s\n", argv[i], member.name.c_str());
        break;
      }
    }
  }
  return 0;
}

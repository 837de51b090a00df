// Hearthwood tests — the scenes the scene tests parse, kept as seeds for the scene fuzzer.
//
// With HEARTHWOOD_SCENE_SEEDS naming a folder, every scene text a test parses is written there,
// one file per text, named by its hash; without it, nothing is written. The fuzzer's test
// (tests/fuzz.cmake) runs the scene tests so first, so that the project's own mistaken
// scenes seed it as they stand in the tests.
#pragma once

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>

inline void keepSceneSeed(const std::string& text) {
  const char* folder = getenv("HEARTHWOOD_SCENE_SEEDS");
  // The fuzzer reads at most 16 KB of an input: a huge scene would be a copy of its start.
  if (!folder || !*folder || text.size() > 16384) return;
  uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  char name[32];
  snprintf(name, sizeof name, "/%016llx.scene", (unsigned long long)hash);
  FILE* f = fopen((std::string(folder) + name).c_str(), "wb");
  if (!f) return;
  fwrite(text.data(), 1, text.size(), f);
  fclose(f);
}

// hearthwood-ini — what a file is, by its first bytes: a program, an archive, an image, a document,
// binary data, or text.
#pragma once

#include <stdint.h>

#include <string>
#include <string_view>

// A file larger than this is no settings file gone wrong: it is not read, so memory stays bounded.
inline constexpr long readLimit = 128L * 1024 * 1024;

// What a file that is no settings file looks like, and what to do instead: a program (the
// plugin or the checker dropped, as with extensions hidden both show as "Hearthwood"), an
// archive, an image, binary data. False for text. head is the file's first bytes, size its size,
// name its name ("" for bytes checked alone).
bool lookOf(std::string_view head, uint64_t size, const std::string& name, std::string& what, std::string& fix);

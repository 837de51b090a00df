// Hearthwood simulator — words in messages: how the world's commands and the scenes quote what
// was written, name the characters in it that are not what they look like, and offer the
// closest names where a name is not known.
//
// Nothing raw that a console could misread reaches a message, and a huge word costs no more
// than its first characters: a 10 MB word is quoted as its first 60 characters and its length.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

namespace sim {

// Characters of a quoted text shown before it is cut.
const size_t quotedCharacterLimit = 60;

// Text in double quotes as messages show it: control bytes and bytes that are not UTF-8 as
// \xNN, characters that do not show or only look like a space as <U+00A0>, a quote or a
// backslash after a backslash; past quotedCharacterLimit characters it is cut, with its
// length: "aaaa…" (10,485,760 characters).
std::string quoted(const std::string& text);

// What in a word is not what it looks like, or "" when nothing is: each character outside
// ASCII that reads as a space, does not show, or looks like a Latin letter, named with its
// code point, e.g. "it holds a no-break space (U+00A0), which does not part words: type a
// plain space" or "it holds the Cyrillic letter U+0425, which looks like the Latin X".
std::string oddCharacters(const std::string& word);

// The edit distance between two names, letters compared without case. Only the first 64
// bytes of each count: no name is longer, and a huge word costs no more.
size_t nameDistance(const std::string& a, const std::string& b);

// The `count` names closest to a word, closest first and ties in the order given.
std::vector<const char*> closestOf(const std::string& word, const std::vector<const char*>& names, size_t count = 3);
// The same, joined with ", ".
std::string closestNames(const std::string& word, const std::vector<const char*>& names, size_t count = 3);

// The operations of sim/ops.h closest to a word that names none: "the closest of its 71
// names: clearDirt, clearTasks, heldProp", by the game's names for a word with "::" in it.
std::string closestOperations(const std::string& word);

// 10485760 as "10,485,760".
std::string withThousands(uint64_t n);

}  // namespace sim

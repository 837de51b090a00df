// Hearthwood simulator — scene commands.
//
// Every word of a command is read before anything is applied: a command that is not
// understood leaves the world as it was.
//
// Index: numbers · cores and attributes · names · characters · commands.
#include "sim/commands.h"

#include <ctype.h>
#include <errno.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "sim/message_words.h"

namespace sim {

//-----------------------------------------------------------------------------
// Numbers
//-----------------------------------------------------------------------------

// A number starts with its sign or a digit: the C runtime's readers would skip white space
// (a vertical tab, a form feed) before it.
static bool numberStart(const std::string& s) {
  return !s.empty() && ((s[0] >= '0' && s[0] <= '9') || s[0] == '-' || s[0] == '+' || s[0] == '.');
}

// A whole decimal number within [low, high].
static bool toWhole(const std::string& s, long long* out, long long low = INT32_MIN, long long high = INT32_MAX) {
  if (!numberStart(s)) return false;
  char* end = nullptr;
  errno = 0;
  long long v = strtoll(s.c_str(), &end, 10);
  // A 0 byte inside is no end, though the C runtime's reader stops at it.
  if (end != s.c_str() + s.size() || errno == ERANGE || v < low || v > high) return false;
  *out = v;
  return true;
}

// A finite number.
static bool toFloat(const std::string& s, float* out) {
  if (!numberStart(s)) return false;
  char* end = nullptr;
  float v = strtof(s.c_str(), &end);
  if (end != s.c_str() + s.size() || !isfinite(v)) return false;
  *out = v;
  return true;
}

// A hash or a number written 0x and one to eight hex digits.
static bool toHex32(const std::string& s, uint32_t* out) {
  if (s.size() < 3 || s.size() > 10 || s[0] != '0' || (s[1] != 'x' && s[1] != 'X')) return false;
  uint32_t v = 0;
  for (size_t i = 2; i < s.size(); ++i) {
    char c = s[i];
    int d = c >= '0' && c <= '9'   ? c - '0'
            : c >= 'a' && c <= 'f' ? c - 'a' + 10
            : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                   : -1;
    if (d < 0) return false;
    v = v << 4 | (uint32_t)d;
  }
  *out = v;
  return true;
}

static bool isHashWord(const std::string& s) { return s.size() > 1 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X'); }

// Why the words from `from` on are not numbers (whole ones within [low, high] when `whole`),
// the way the messages name it: "\"50x\" is not a whole number: ", or "" when all are.
static std::string notNumber(const std::vector<std::string>& t, size_t from, bool whole, long long low = INT32_MIN,
                             long long high = INT32_MAX) {
  for (size_t i = from; i < t.size(); ++i) {
    long long v;
    float f;
    if (whole ? toWhole(t[i], &v, low, high) : toFloat(t[i], &f)) continue;
    if (whole && toWhole(t[i], &v, INT64_MIN, INT64_MAX))
      return quoted(t[i]) + " is out of range (" + std::to_string(low) + " to " + std::to_string(high) + "): ";
    return quoted(t[i]) + " is not a " + (whole ? "whole number" : "number") + ": ";
  }
  return "";
}

// A flag word: 0 or 1.
static bool toFlag(const std::string& s, bool* out) {
  if (s != "0" && s != "1") return false;
  *out = s == "1";
  return true;
}

static bool sameLetters(const std::string& a, const char* b) {
  size_t n = strlen(b);
  if (a.size() != n) return false;
  for (size_t i = 0; i < n; ++i)
    if (tolower((unsigned char)a[i]) != b[i]) return false;
  return true;
}

// Words a writer may put for "none", and for a flag, in any letter case.
static const char* const noneWords[] = {"none", "nothing", "no", "null", "nil", "empty", "0"};
struct FlagWord {
  const char* word;
  char flag;
};
static const FlagWord flagWords[] = {
    {"true", '1'}, {"yes", '1'}, {"on", '1'}, {"false", '0'}, {"no", '0'}, {"off", '0'},
};

std::string noneWordHint(const std::string& what, const std::string& word) {
  if (word == "none") return "";
  for (const char* w : noneWords)
    if (sameLetters(word, w)) return "for no " + what + " write \"none\", not " + quoted(word);
  return "";
}

std::string flagWordHint(const std::string& word) {
  for (const FlagWord& f : flagWords)
    if (sameLetters(word, f.word)) return std::string("write ") + f.flag + ", not " + quoted(word);
  return "";
}

// Why a flag word is not 0 or 1: "water is a flag, 0 or 1: write 1, not \"yes\"" for a word
// that means one, else "water takes 0 or 1, found \"2\"" (or ", one word" for more words).
static std::string flagError(const std::string& what, const std::vector<std::string>& t, size_t at) {
  if (t.size() == at + 1) {
    std::string hint = flagWordHint(t[at]);
    if (!hint.empty()) return what + " is a flag, 0 or 1: " + hint;
  }
  return what + " takes 0 or 1" +
         (t.size() == at + 1  ? ", found " + quoted(t[at])
          : t.size() > at + 1 ? ", one word"
                              : "");
}

//-----------------------------------------------------------------------------
// Cores and attributes
//-----------------------------------------------------------------------------

std::string indexRangeError(const std::string& field, long long index) {
  bool attribute = field == "attr";
  int count = attribute ? attributeCount : coreCount;
  if (index >= 0 && index < count) return "";
  return std::string(attribute ? "attribute " : "core ") + std::to_string(index) + " is none of the game's: its " +
         (attribute ? "attributes" : "cores") + " are 0 to " + std::to_string(count - 1);
}

template <size_t N>
static std::string wordList(const GameIndexName (&names)[N]) {
  std::string out;
  for (size_t i = 0; i < N; ++i)
    out += std::string(i ? ", " : "") + names[i].word + " (" + std::to_string(names[i].index) + ")";
  return out;
}

std::string gameIndexWords(const std::string& field) {
  return field == "attr" ? "a number 0 to 22, or " + wordList(attributeNames) : wordList(coreNames) + ", or 0 to 2";
}

bool gameIndex(const std::string& field, const std::string& word, int32_t* index, std::string* error) {
  bool attribute = field == "attr";
  long long v;
  if (toWhole(word, &v, INT64_MIN, INT64_MAX)) {
    std::string range = indexRangeError(field, v);
    if (!range.empty()) return *error = range, false;
    *index = (int32_t)v;
    return true;
  }
  const GameIndexName* n = attribute ? findIndexWord(attributeNames, word) : findIndexWord(coreNames, word);
  if (n) {
    *index = n->index;
    return true;
  }
  *error = quoted(word) + " is no " + (attribute ? "attribute" : "core") + ": INDEX is " + gameIndexWords(field);
  return false;
}

//-----------------------------------------------------------------------------
// Names
//-----------------------------------------------------------------------------

// A control, scenario or weapon: a 0x hash stands for itself, anything else is a name, which
// the judge must know. False with the reason in error.
static bool toHash(NameKind kind, const std::string& s, NameJudge judge, uint32_t* hash, std::string* error) {
  if (isHashWord(s)) {
    if (toHex32(s, hash)) return true;
    *error = quoted(s) + " is no hash: a hash is 0x and one to eight hex digits";
    return false;
  }
  std::string why = judge ? judge(kind, s) : "";
  if (!why.empty()) return *error = why, false;
  *hash = 0;  // named once the command is applied
  return true;
}

// The hash of a word toHash accepted; a name is remembered so that the trace prints it.
static uint32_t hashOf(World& w, const std::string& s) {
  uint32_t h;
  return toHex32(s, &h) ? h : w.name(s.c_str());
}

// An attach name: only the judge can tell.
static bool knownAttachName(const std::string& s, NameJudge judge, std::string* error) {
  std::string why = judge ? judge(NameKind::attachName, s) : "";
  if (!why.empty()) return *error = why, false;
  return true;
}

//-----------------------------------------------------------------------------
// Characters
//-----------------------------------------------------------------------------

static bool characterCommand(World& w, Character& c, const std::vector<std::string>& t, NameJudge judge,
                             std::string* error) {
  if (t.size() < 2) return *error = t[0] + " takes a field and its value", false;
  const std::string& field = t[1];
  auto fail = [&](const std::string& why) {
    *error = why;
    return false;
  };
  bool flag = false;
  const char* const flagFields[] = {"water", "still", "combat", "mounted", "male", "any"};
  for (const char* name : flagFields) {
    if (field != name) continue;
    if (t.size() != 3 || !toFlag(t[2], &flag)) return fail(flagError(field, t, 2));
    if (field == "water") c.inWater = flag;
    if (field == "still") c.still = flag;
    if (field == "combat") c.inCombat = flag;
    if (field == "mounted") c.mounted = flag;
    if (field == "male") c.male = flag;
    if (field == "any") c.inAnyScenario = flag;
    return true;
  }
  float f[3];
  uint32_t hash = 0;
  long long v = 0;
  if (field == "pos") {
    if (t.size() != 5 || !toFloat(t[2], &f[0]) || !toFloat(t[3], &f[1]) || !toFloat(t[4], &f[2]))
      return fail(notNumber(t, 2, false) + "pos takes X Y Z");
    c.pos = Pos{f[0], f[1], f[2]};
  } else if (field == "heading") {
    if (t.size() != 3 || !toFloat(t[2], &f[0])) return fail(notNumber(t, 2, false) + "heading takes H");
    c.heading = f[0];
  } else if (field == "scenario") {
    if (t.size() != 3) return fail("scenario takes one NAME, or none");
    if (t[2] == "none") {
      w.setScenario(c, nullptr);
      return true;
    }
    std::string none = noneWordHint("scenario", t[2]);
    if (!none.empty()) return fail(none);
    if (!toHash(NameKind::scenario, t[2], judge, &hash, error)) return false;
    c.scenario = hashOf(w, t[2]), c.inAnyScenario = false;
  } else if (field == "core" || field == "attr" || field == "overpowered") {
    int32_t index = 0;
    if (t.size() != 4) return fail(field + " takes INDEX VALUE; INDEX is " + gameIndexWords(field));
    if (!gameIndex(field, t[2], &index, error)) return false;
    if (field == "overpowered") {
      if (!toFlag(t[3], &flag)) {
        std::string hint = flagWordHint(t[3]);
        return fail(hint.empty() ? "overpowered takes INDEX 0|1, found " + quoted(t[3])
                                 : "overpowered takes INDEX and a flag, 0 or 1: " + hint);
      }
      c.overpowered[index] = flag;
      return true;
    }
    if (!toWhole(t[3], &v)) return fail(notNumber(t, 3, true) + field + " takes INDEX VALUE");
    // A core goes on the game's scale as setCoreValue puts it there: 150 holds 100.
    if (field == "core") w.setCore(c, index, (int32_t)v);
    if (field == "attr") c.attributes[index] = (int32_t)v;
  } else if (field == "weapon") {
    if (t.size() != 3) return fail("weapon takes one HASH or name");
    if (!toHash(NameKind::weapon, t[2], judge, &hash, error)) return false;
    c.weapon = hashOf(w, t[2]);
  } else if (field == "prop") {
    long long handle = 0;
    if (t.size() < 3 || t.size() > 4 || (t.size() == 4 && !toWhole(t[3], &handle, 1)))
      return fail(notNumber(t, 3, true, 1) + "prop takes ATTACH [HANDLE]");
    if (!knownAttachName(t[2], judge, error)) return false;
    c.props[t[2]] = handle ? (int32_t)handle : w.nextPropHandle++;
  } else if (field == "drop") {
    if (t.size() != 3) return fail("drop takes one ATTACH name");
    if (!knownAttachName(t[2], judge, error)) return false;
    c.props.erase(t[2]);
  } else if (field == "group") {
    if (t.size() != 3 || !toWhole(t[2], &v)) return fail(notNumber(t, 2, true) + "group takes HANDLE");
    c.promptGroup = (int32_t)v;
  } else {
    return fail("unknown field " + field);
  }
  return true;
}

//-----------------------------------------------------------------------------
// Commands
//-----------------------------------------------------------------------------

// The words of a command line up to its comment: separated by spaces and tabs only, so that
// any other character stays in its word and shows in a message about it.
static std::vector<std::string> commandWordsOf(const std::string& line) {
  std::vector<std::string> t;
  size_t end = line.find('#');
  if (end == std::string::npos) end = line.size();
  for (size_t i = 0; i < end;) {
    while (i < end && (line[i] == ' ' || line[i] == '\t')) ++i;
    size_t start = i;
    while (i < end && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) t.push_back(line.substr(start, i - start));
  }
  return t;
}

// A clock time: HH:MM or HH:MM:SS within a day.
static bool toClockTime(const std::string& s, int* h, int* m, int* sec) {
  int fields[3] = {0, 0, 0}, count = 0;
  size_t i = 0;
  while (count < 3) {
    size_t start = i;
    int v = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9' && i - start < 2) v = v * 10 + (s[i++] - '0');
    if (i == start) return false;
    fields[count++] = v;
    if (i == s.size()) break;
    if (s[i++] != ':') return false;
  }
  if (i != s.size() || count < 2 || fields[0] > 23 || fields[1] > 59 || fields[2] > 59) return false;
  *h = fields[0], *m = fields[1], *sec = fields[2];
  return true;
}

bool applyCommand(World& w, const std::string& rawLine, std::string* error, NameJudge judge) {
  std::string scratch;
  if (!error) error = &scratch;
  std::vector<std::string> t = commandWordsOf(rawLine);
  if (t.empty()) return true;
  const std::string& cmd = t[0];
  long long v = 0;
  float f[6];
  bool flag = false;
  uint32_t hash = 0;
  auto fail = [&](const std::string& why) {
    *error = why;
    return false;
  };

  if (cmd == "player" || cmd == "horse") {
    return characterCommand(w, cmd == "player" ? w.player() : w.horse(), t, judge, error);
  } else if (cmd == "keyboard" || cmd == "autostart") {
    if (t.size() != 2 || !toFlag(t[1], &flag)) return fail(flagError(cmd, t, 1));
    (cmd == "keyboard" ? w.keyboard : w.autoStartScenarios) = flag;
  } else if (cmd == "hold" || cmd == "release" || cmd == "press") {
    if (t.size() != 2) return fail(cmd + " takes one CONTROL, a name or a 0x hash");
    if (!toHash(NameKind::control, t[1], judge, &hash, error)) return false;
    uint32_t h = hashOf(w, t[1]);
    if (cmd == "hold") w.held.insert(h);
    if (cmd == "release") w.held.erase(h);
    if (cmd == "press") w.justPressed.insert(h);
  } else if (cmd == "complete") {
    if (t.size() != 2 || !toWhole(t[1], &v, 1))
      return fail(notNumber(t, 1, true, 1) + "complete takes a prompt handle");
    w.completePrompt((int32_t)v);
  } else if (cmd == "complete-label") {
    std::string line = rawLine.substr(0, rawLine.find('#'));
    std::string label = line.substr(line.find("complete-label") + 14);
    size_t first = label.find_first_not_of(" \t");
    label = first == std::string::npos ? "" : label.substr(first);
    while (!label.empty() && (label.back() == ' ' || label.back() == '\t' || label.back() == '\r')) label.pop_back();
    Prompt* p = w.promptByLabel(label);
    if (!p) return fail("no prompt labelled " + quoted(label));
    w.completePrompt(p->handle);
  } else if (cmd == "no-horse") {
    if (t.size() != 1) return fail("no-horse takes nothing after it");
    w.horseHandle = 0;
  } else if (cmd == "seat") {
    if (t.size() != 6 || !toFloat(t[2], &f[0]) || !toFloat(t[3], &f[1]) || !toFloat(t[4], &f[2]) ||
        !toFloat(t[5], &f[3]))
      return fail(notNumber(t, 2, false) + "seat takes TYPE X Y Z HEADING");
    if (!toHash(NameKind::scenario, t[1], judge, &hash, error)) return false;
    int32_t seat = w.addSeat(t[1].c_str(), Pos{f[0], f[1], f[2]}, f[3]);
    if (isHashWord(t[1])) {
      // A type given by its hash: the point has that hash, and the hash has no name.
      auto named = w.names.find(w.point(seat)->type);
      if (named != w.names.end() && named->second == t[1]) w.names.erase(named);
      w.point(seat)->type = hash;
    }
  } else if (cmd == "find") {
    if (t.size() != 3 || !toWhole(t[2], &v)) return fail(notNumber(t, 2, true) + "find takes TYPE RESULT");
    if (!toHash(NameKind::scenario, t[1], judge, &hash, error)) return false;
    w.findOverride[hashOf(w, t[1])] = (int32_t)v;
  } else if (cmd == "remove-point" || cmd == "create-result") {
    if (t.size() != 2 || !toWhole(t[1], &v)) return fail(notNumber(t, 1, true) + cmd + " takes a handle");
    if (cmd == "remove-point")
      w.removePoint((int32_t)v);
    else
      w.createResults.push_back((int32_t)v);
  } else if (cmd == "clock") {
    int h = 0, m = 0, s = 0;
    bool time = t.size() == 2 && toClockTime(t[1], &h, &m, &s);
    if (t.size() != 2 || (!time && t[1] != "freeze" && t[1] != "run"))
      return fail("clock takes HH:MM or HH:MM:SS (00:00 to 23:59:59), freeze or run");
    if (t[1] == "freeze")
      w.clockFrozen = true;
    else if (t[1] == "run")
      w.clockFrozen = false;
    else
      w.setClock(h, m, s);
  } else if (cmd == "timer") {
    // The game timer is 32 bits: read as signed or as unsigned.
    if (t.size() != 2 || !toWhole(t[1], &v, INT32_MIN, UINT32_MAX))
      return fail(notNumber(t, 1, true, INT32_MIN, UINT32_MAX) + "timer takes milliseconds");
    w.timer = (uint32_t)v;
  } else if (cmd == "frame-ms") {
    if (t.size() != 2 || !toWhole(t[1], &v, 1, 60000))
      return fail(notNumber(t, 1, true, 1, 60000) + "frame-ms takes milliseconds");
    w.frameMs = (int)v;
  } else if (cmd == "random") {
    if (t.size() < 2) return fail("random takes whole numbers");
    for (size_t i = 1; i < t.size(); ++i)
      if (!toWhole(t[i], &v)) return fail(notNumber(t, i, true) + "random takes whole numbers");
    for (size_t i = 1; i < t.size(); ++i) w.randomValues.push_back((int32_t)strtol(t[i].c_str(), nullptr, 10));
  } else if (cmd == "op") {
    if (t.size() != 3 || !toWhole(t[2], &v)) return fail(notNumber(t, 2, true) + "op takes NAME VALUE");
    // The game's name of an operation stands for the project's.
    const OpDef* op = findOpByName(t[1].c_str());
    if (!op) {
      std::string odd = oddCharacters(t[1]);
      return fail(quoted(t[1]) + " is no game operation" + (odd.empty() ? "" : " (" + odd + ")") + "; " +
                  closestOperations(t[1]));
    }
    w.opValues[op->name] = (int32_t)v;
  } else if (cmd == "zone") {
    const char* zoneUsage = "zone takes X1 Y1 Z1 X2 Y2 Z2 [ID]";
    if (t.size() < 7 || t.size() > 8) return fail(zoneUsage);
    for (int i = 0; i < 6; ++i)
      if (!toFloat(t[(size_t)i + 1], &f[i])) return fail(notNumber(t, (size_t)i + 1, false) + zoneUsage);
    long long id = 1;
    if (t.size() > 7 && !toWhole(t[7], &id)) return fail(notNumber(t, 7, true) + zoneUsage);
    w.addZone(Pos{f[0], f[1], f[2]}, Pos{f[3], f[4], f[5]}, (int32_t)id);
  } else if (cmd == "player-zone") {
    if (t.size() != 2 || !toWhole(t[1], &v)) return fail(notNumber(t, 1, true) + "player-zone takes an id");
    w.playerZone = (int32_t)v;
  } else if (cmd == "key") {
    const char* keyUsage = "key takes CODE [REPEATS SCAN F4 F5 F6 F7]";
    if (t.size() < 2 || t.size() > 8) return fail(keyUsage);
    // The widths of the handler's arguments: key code, repeat count, scan code, four flags.
    const long long highs[7] = {UINT32_MAX, UINT16_MAX, UINT8_MAX, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX};
    const long long lows[7] = {0, 0, 0, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN};
    long long k[7] = {0, 1, 0, 0, 0, 0, 0};
    for (size_t i = 1; i < t.size(); ++i) {
      uint32_t hex;
      if (i == 1 && toHex32(t[i], &hex)) {
        k[0] = hex;
        continue;
      }
      if (!toWhole(t[i], &k[i - 1], lows[i - 1], highs[i - 1]))
        return fail(notNumber(t, i, true, lows[i - 1], highs[i - 1]) + keyUsage);
    }
    w.sendKey((uint32_t)k[0], (uint16_t)k[1], (uint8_t)k[2], (int32_t)k[3], (int32_t)k[4], (int32_t)k[5],
              (int32_t)k[6]);
  } else {
    return fail("unknown command " + cmd);
  }
  return true;
}

}  // namespace sim

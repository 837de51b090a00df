// Hearthwood simulator — scene commands.
#include "sim/commands.h"

#include <stdio.h>
#include <stdlib.h>

#include <sstream>
#include <vector>

namespace sim {

static bool toInt(const std::string& s, long long* out) {
  if (s.empty()) return false;
  char* end = nullptr;
  *out = strtoll(s.c_str(), &end, 0);
  return *end == 0;
}

static bool toFloat(const std::string& s, float* out) {
  if (s.empty()) return false;
  char* end = nullptr;
  *out = strtof(s.c_str(), &end);
  return *end == 0;
}

// The words from `from` on that are there and are not numbers (whole ones when `whole`),
// named the way the messages name them: "\"50x\" is not a number: ", or "" when all are.
static std::string notNumber(const std::vector<std::string>& t, size_t from, bool whole) {
  for (size_t i = from; i < t.size(); ++i) {
    long long v;
    float f;
    if (whole ? toInt(t[i], &v) : toFloat(t[i], &f)) continue;
    return "\"" + t[i] + "\" is not a " + (whole ? "whole number" : "number") + ": ";
  }
  return "";
}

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
  if (toInt(word, &v)) {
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
  *error = "\"" + word + "\" is no " + (attribute ? "attribute" : "core") + ": INDEX is " + gameIndexWords(field);
  return false;
}

// A control or scenario: 0x hex stays a hash, anything else is a name.
static uint32_t toHash(World& w, const std::string& s) {
  long long v;
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X') && toInt(s, &v)) return (uint32_t)v;
  return w.name(s.c_str());
}

static bool characterCommand(World& w, Character& c, const std::vector<std::string>& t, std::string* error) {
  if (t.size() < 3) {
    *error = "missing value";
    return false;
  }
  const std::string& field = t[1];
  long long v = 0;
  float f[3];
  bool b = t[2] == "1" || t[2] == "true" || t[2] == "on";
  if (field == "pos") {
    if (t.size() != 5 || !toFloat(t[2], &f[0]) || !toFloat(t[3], &f[1]) || !toFloat(t[4], &f[2])) {
      *error = notNumber(t, 2, false) + "pos takes X Y Z";
      return false;
    }
    c.pos = Pos{f[0], f[1], f[2]};
  } else if (field == "heading") {
    if (t.size() != 3 || !toFloat(t[2], &f[0])) return *error = notNumber(t, 2, false) + "heading takes H", false;
    c.heading = f[0];
  } else if (field == "water") {
    c.inWater = b;
  } else if (field == "still") {
    c.still = b;
  } else if (field == "combat") {
    c.inCombat = b;
  } else if (field == "mounted") {
    c.mounted = b;
  } else if (field == "male") {
    c.male = b;
  } else if (field == "any") {
    c.inAnyScenario = b;
  } else if (field == "scenario") {
    if (t[2] == "none")
      w.setScenario(c, nullptr);
    else
      c.scenario = toHash(w, t[2]), c.inAnyScenario = false;
  } else if (field == "core" || field == "attr" || field == "overpowered") {
    int32_t index = 0;
    if (t.size() != 4) return *error = field + " takes INDEX VALUE; INDEX is " + gameIndexWords(field), false;
    if (!gameIndex(field, t[2], &index, error)) return false;
    if (!toInt(t[3], &v)) return *error = notNumber(t, 3, true) + field + " takes INDEX VALUE", false;
    if (field == "core") c.cores[index] = (int32_t)v;
    if (field == "attr") c.attributes[index] = (int32_t)v;
    if (field == "overpowered") c.overpowered[index] = v != 0;
  } else if (field == "weapon") {
    c.weapon = toHash(w, t[2]);
  } else if (field == "prop") {
    long long handle = 0;
    if (t.size() > 4 || (t.size() == 4 && !toInt(t[3], &handle)))
      return *error = notNumber(t, 3, true) + "prop takes ATTACH [HANDLE]", false;
    c.props[t[2]] = handle ? (int32_t)handle : w.nextPropHandle++;
  } else if (field == "drop") {
    c.props.erase(t[2]);
  } else if (field == "group") {
    if (t.size() != 3 || !toInt(t[2], &v)) return *error = notNumber(t, 2, true) + "group takes HANDLE", false;
    c.promptGroup = (int32_t)v;
  } else {
    *error = "unknown field " + field;
    return false;
  }
  return true;
}

bool applyCommand(World& w, const std::string& rawLine, std::string* error) {
  std::string scratch;
  if (!error) error = &scratch;
  std::string line = rawLine.substr(0, rawLine.find('#'));
  std::istringstream in(line);
  std::vector<std::string> t;
  for (std::string word; in >> word;) t.push_back(word);
  if (t.empty()) return true;
  const std::string& cmd = t[0];
  long long v = 0;
  float f[6];
  auto need = [&](size_t n) {
    if (t.size() >= n) return true;
    *error = cmd + ": missing arguments";
    return false;
  };
  auto flag = [&](size_t i) { return t.size() > i && (t[i] == "1" || t[i] == "true" || t[i] == "on"); };

  if (cmd == "player" || cmd == "horse") {
    return characterCommand(w, cmd == "player" ? w.player() : w.horse(), t, error);
  } else if (cmd == "keyboard") {
    if (!need(2)) return false;
    w.keyboard = flag(1);
  } else if (cmd == "hold" || cmd == "release" || cmd == "press") {
    if (!need(2)) return false;
    uint32_t h = toHash(w, t[1]);
    if (cmd == "hold") w.held.insert(h);
    if (cmd == "release") w.held.erase(h);
    if (cmd == "press") w.justPressed.insert(h);
  } else if (cmd == "complete") {
    if (t.size() != 2 || !toInt(t[1], &v))
      return *error = notNumber(t, 1, true) + "complete takes a prompt handle", false;
    w.completePrompt((int32_t)v);
  } else if (cmd == "complete-label") {
    std::string label = line.substr(line.find("complete-label") + 14);
    size_t first = label.find_first_not_of(' ');
    label = first == std::string::npos ? "" : label.substr(first);
    while (!label.empty() && (label.back() == ' ' || label.back() == '\r')) label.pop_back();
    Prompt* p = w.promptByLabel(label);
    if (!p) return *error = "no prompt labelled \"" + label + "\"", false;
    w.completePrompt(p->handle);
  } else if (cmd == "no-horse") {
    w.horseHandle = 0;
  } else if (cmd == "seat") {
    if (t.size() != 6 || !toFloat(t[2], &f[0]) || !toFloat(t[3], &f[1]) || !toFloat(t[4], &f[2]) ||
        !toFloat(t[5], &f[3]))
      return *error = notNumber(t, 2, false) + "seat takes TYPE X Y Z HEADING", false;
    w.addSeat(t[1].c_str(), Pos{f[0], f[1], f[2]}, f[3]);
  } else if (cmd == "find") {
    if (t.size() != 3 || !toInt(t[2], &v)) return *error = notNumber(t, 2, true) + "find takes TYPE RESULT", false;
    w.findOverride[toHash(w, t[1])] = (int32_t)v;
  } else if (cmd == "remove-point" || cmd == "create-result") {
    if (t.size() != 2 || !toInt(t[1], &v)) return *error = notNumber(t, 1, true) + cmd + " takes a handle", false;
    if (cmd == "remove-point")
      w.removePoint((int32_t)v);
    else
      w.createResults.push_back((int32_t)v);
  } else if (cmd == "autostart") {
    if (!need(2)) return false;
    w.autoStartScenarios = flag(1);
  } else if (cmd == "clock") {
    if (!need(2)) return false;
    if (t[1] == "freeze") {
      w.clockFrozen = true;
    } else if (t[1] == "run") {
      w.clockFrozen = false;
    } else {
      int h = 0, m = 0, s = 0;
      if (sscanf(t[1].c_str(), "%d:%d:%d", &h, &m, &s) < 2) return *error = "clock takes HH:MM[:SS]", false;
      w.setClock(h, m, s);
    }
  } else if (cmd == "timer" || cmd == "frame-ms") {
    if (t.size() != 2 || !toInt(t[1], &v)) return *error = notNumber(t, 1, true) + cmd + " takes milliseconds", false;
    if (cmd == "timer")
      w.timer = (uint32_t)v;
    else
      w.frameMs = (int)v;
  } else if (cmd == "random") {
    for (size_t i = 1; i < t.size(); ++i) {
      if (!toInt(t[i], &v)) return *error = notNumber(t, i, true) + "random takes whole numbers", false;
      w.randomValues.push_back((int32_t)v);
    }
  } else if (cmd == "op") {
    if (t.size() != 3 || !toInt(t[2], &v)) return *error = notNumber(t, 2, true) + "op takes NAME VALUE", false;
    // The game's name of an operation stands for the project's.
    const OpDef* op = findOpByName(t[1].c_str());
    w.opValues[op ? op->name : t[1]] = (int32_t)v;
  } else if (cmd == "zone") {
    const char* zoneUsage = "zone takes X1 Y1 Z1 X2 Y2 Z2 [ID]";
    if (t.size() < 7 || t.size() > 8) return *error = zoneUsage, false;
    for (int i = 0; i < 6; ++i)
      if (!toFloat(t[(size_t)i + 1], &f[i])) return *error = notNumber(t, (size_t)i + 1, false) + zoneUsage, false;
    long long id = 1;
    if (t.size() > 7 && !toInt(t[7], &id)) return *error = notNumber(t, 7, true) + zoneUsage, false;
    w.addZone(Pos{f[0], f[1], f[2]}, Pos{f[3], f[4], f[5]}, (int32_t)id);
  } else if (cmd == "player-zone") {
    if (t.size() != 2 || !toInt(t[1], &v)) return *error = notNumber(t, 1, true) + "player-zone takes an id", false;
    w.playerZone = (int32_t)v;
  } else if (cmd == "key") {
    long long k[7] = {0, 1, 0, 0, 0, 0, 0};
    if (!need(2)) return false;
    const char* keyUsage = "key takes CODE [REPEATS SCAN F4 F5 F6 F7]";
    if (t.size() > 8) return *error = keyUsage, false;
    for (size_t i = 1; i < t.size(); ++i)
      if (!toInt(t[i], &k[i - 1])) return *error = notNumber(t, i, true) + keyUsage, false;
    w.sendKey((uint32_t)k[0], (uint16_t)k[1], (uint8_t)k[2], (int32_t)k[3], (int32_t)k[4], (int32_t)k[5],
              (int32_t)k[6]);
  } else {
    *error = "unknown command " + cmd;
    return false;
  }
  return true;
}

}  // namespace sim

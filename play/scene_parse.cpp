// Hearthwood scene player — the scene parser: scene text to groups of events, every mistake
// found before anything plays. The language is described in scene.h.
//
// Index: tables · words and numbers · times · events and phrases · checks · labels · the
// file · when lines happen · the parser.
#include <ctype.h>
#include <errno.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <set>

#include "play/scene.h"
#include "play/scene_names.h"
#include "play/scene_shared.h"
#include "play/timeline.h"
#include "prompts/prompts.h"
#include "sim/commands.h"
#include "sim/message_words.h"

namespace sim {

//-----------------------------------------------------------------------------
// Tables
//-----------------------------------------------------------------------------

// Phrases without arguments, and the world commands each stands for.
struct Phrase {
  const char* words;           // as a scene writes it
  const char* commands;        // world commands, separated by ';'
  const char* name = nullptr;  // appended to the commands: a name defined with the known ones
};
static const Phrase phrases[] = {
    {"press satchel", "press INPUT_OPEN_SATCHEL_MENU"},
    {"use keyboard", "keyboard 1"},
    {"use gamepad", "keyboard 0"},
    {"player stands still in water", "player water 1;player still 1"},
    {"player stands on land", "player water 0;player still 1"},
    {"player walks", "hold INPUT_MOVE_UP_ONLY;player still 0"},  // a movement control held
    {"player stops", "release INPUT_MOVE_UP_ONLY;player still 1"},
    {"player lies in bedroll", "player scenario WORLD_HUMAN_SLEEP_GROUND_PILLOW"},
    {"player gets up", "player scenario none"},
    {"player draws gun", "player weapon ", sceneGunWeapon},
    {"player holsters gun", "player weapon ", unarmedWeaponName},
    {"player mounts", "player mounted 1"},
    {"player dismounts", "player mounted 0"},
    {"horse stands still in water", "horse water 1;horse still 1"},
    {"horse leaves water", "horse water 0"},
    {"horse grazes", "horse scenario WORLD_ANIMAL_HORSE_GRAZING"},
    {"horse stops grazing", "horse scenario none"},
};

// Phrases with arguments, read by expandPhrase; listed here for the messages.
static const char* const argumentPhrases[] = {
    "hold key L",
    "release key L",
    "player at X Y Z [heading H]",
    "horse at X Y Z [heading H]",
    "player holds PROP",
    "player drops PROP",
    "bench X Y Z HEADING",
    "chair X Y Z HEADING",
    "complete LABEL",
    "force complete LABEL",
    "expect CHECK",
};

// Seats a scene places by a word of its own: scenario point types the plugin looks for.
static const char benchType[] = "PROP_HUMAN_SEAT_BENCH";
static const char chairType[] = "GENERIC_SEAT_CHAIR_SCENARIO";

// The units of a duration, for a time written with a space before its unit ("@5 s").
static const char* const durationUnits[] = {"ms", "s", "m"};

//-----------------------------------------------------------------------------
// Words and numbers
//-----------------------------------------------------------------------------

struct Word {
  std::string text;
  size_t end;  // offset just past the word in its line
};

// Words are parted by spaces and tabs alone: any other character, a no-break space too,
// stays in its word and is named in the message about it.
static std::vector<Word> splitWords(const std::string& line) {
  std::vector<Word> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) words.push_back(Word{line.substr(start, i - start), i});
  }
  return words;
}

static std::string trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// The text of a line from word `from` on, as written.
static std::string restOf(const std::string& line, const std::vector<Word>& w, size_t from) {
  if (from >= w.size()) return "";
  return trim(line.substr(w[from].end - w[from].text.size()));
}

// A number starts with its sign or a digit: the C runtime's readers would skip white space
// (a tab, a vertical tab) before it.
static bool numberStart(const std::string& s) {
  return !s.empty() && (isdigit((unsigned char)s[0]) || s[0] == '-' || s[0] == '+' || s[0] == '.');
}

static bool toInteger(const std::string& s, int64_t* out) {
  if (!numberStart(s)) return false;
  char* end = nullptr;
  errno = 0;
  long long v = strtoll(s.c_str(), &end, 10);
  // A 0 byte inside is no end, though the C runtime's reader stops at it.
  if (end != s.c_str() + s.size() || errno == ERANGE) return false;
  *out = v;
  return true;
}

static bool toNumber(const std::string& s, double* out) {
  if (!numberStart(s)) return false;
  char* end = nullptr;
  double v = strtod(s.c_str(), &end);
  if (end != s.c_str() + s.size() || !isfinite(v)) return false;
  *out = v;
  return true;
}

static bool isNumber(const std::string& s) {
  double v;
  return toNumber(s, &v);
}

// HH:MM or HH:MM:SS within a day, as seconds of the day.
static bool toClock(const std::string& s, int32_t* seconds, bool allowSeconds) {
  int fields[3] = {0, 0, 0}, count = 0;
  size_t i = 0;
  while (count < 3) {
    size_t start = i;
    int v = 0;
    while (i < s.size() && isdigit((unsigned char)s[i]) && i - start < 2) v = v * 10 + (s[i++] - '0');
    if (i == start) return false;
    fields[count++] = v;
    if (i == s.size()) break;
    if (s[i++] != ':') return false;
  }
  if (i != s.size() || count < 2 || (count == 3 && !allowSeconds)) return false;
  if (fields[0] > 23 || fields[1] > 59 || fields[2] > 59) return false;
  *seconds = fields[0] * 3600 + fields[1] * 60 + fields[2];
  return true;
}

// A quoted word, and what in it is not what it looks like.
static std::string shown(const std::string& word) {
  std::string odd = oddCharacters(word);
  return odd.empty() ? quoted(word) : quoted(word) + " (" + odd + ")";
}

static std::string joined(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& w : words) out += (out.empty() ? "" : ", ") + w;
  return out;
}

template <size_t N>
static bool listed(const char* const (&table)[N], const std::string& word) {
  for (const char* w : table)
    if (word == w) return true;
  return false;
}

//-----------------------------------------------------------------------------
// Times
//-----------------------------------------------------------------------------

// A duration: 5s, 2.5s, 1500ms, 2m, 1m30s. 1: one of at most maxSceneMs; -1: one past it; 0:
// no duration.
static int toDuration(const std::string& s, int64_t* ms) {
  size_t i = 0;
  double total = 0;
  bool any = false;
  while (i < s.size()) {
    size_t start = i;
    while (i < s.size() && (isdigit((unsigned char)s[i]) || s[i] == '.')) ++i;
    if (i == start) return false;
    double v;
    if (!toNumber(s.substr(start, i - start), &v)) return 0;
    if (s.compare(i, 2, "ms") == 0) {
      total += v;
      i += 2;
    } else if (i < s.size() && s[i] == 's') {
      total += v * 1000;
      ++i;
    } else if (i < s.size() && s[i] == 'm') {
      total += v * 60000;
      ++i;
    } else {
      return 0;
    }
    any = true;
  }
  if (!any) return 0;
  if (!(total <= (double)maxSceneMs)) return -1;
  *ms = (int64_t)llround(total);
  return 1;
}

// A time of more frames or milliseconds than a scene plays.
static bool pastTheLimit(const SceneTime& t) {
  bool frames = t.kind == SceneTime::atFrame || t.kind == SceneTime::afterFrames;
  return frames ? t.value > maxSceneFrames + 1 : t.value > maxSceneMs;
}

static const char timeHelp[] = "a frame or a time: @frame 10, @10, @5s, @1500ms, @1m30s, @+10 or @+2s";

std::string timeText(const SceneTime& t) {
  switch (t.kind) {
    case SceneTime::setUp:
      return "set-up";
    case SceneTime::atFrame:
      return "frame " + std::to_string(t.value);
    case SceneTime::atMs:
      return Timeline::elapsedText(t.value);
    case SceneTime::afterFrames:
      return "+" + std::to_string(t.value) + " frames";
    case SceneTime::afterMs:
      return "+" + Timeline::elapsedText(t.value);
  }
  return "?";
}

// A time written apart from its @ or its unit, "@ 5s" or "@5 s": the way to write it.
static std::string splitTimeHint(const std::vector<Word>& w) {
  if (w.size() < 2) return "";
  const std::string& at = w[0].text;
  std::string joinedTime = at + w[1].text;
  int64_t v;
  std::string when = joinedTime.substr(1);
  if (!when.empty() && when[0] == '+') when = when.substr(1);
  bool parses = toDuration(when, &v) != 0 || (toInteger(when, &v) && v >= 0);
  bool bareAt = at == "@" || at == "@+";
  bool unitApart = listed(durationUnits, w[1].text) && toInteger(at.substr(at.size() > 1 && at[1] == '+' ? 2 : 1), &v);
  if (!parses || (!bareAt && !unitApart)) return "";
  return quoted(at + " " + w[1].text) + " is one time written in two words: write " + quoted(joinedTime) +
         ", with no space in it";
}

// Reads the time of an @ line from its words; *used is how many words it took.
static bool parseTime(const std::vector<Word>& w, SceneTime* t, size_t* used, std::string* error) {
  std::string when = w[0].text.substr(1);
  *used = 1;
  std::string hint = splitTimeHint(w);
  if (!hint.empty()) return *error = hint, false;
  if (when == "frame") {
    if (w.size() < 2) return *error = std::string("expected a frame number after @frame"), false;
    when = w[1].text;
    *used = 2;
    int64_t v;
    if (!toInteger(when, &v) || v < 1)
      return *error = "expected a frame number of 1 or more after @frame, found " + shown(when), false;
    t->kind = SceneTime::atFrame;
    t->value = v;
    return true;
  }
  bool relative = !when.empty() && when[0] == '+';
  if (relative) when = when.substr(1);
  int64_t v;
  if (toInteger(when, &v) && v >= 0) {
    if (!relative && v < 1)
      return *error = "frames count from 1: expected @1 or later, found " + quoted(w[0].text), false;
    t->kind = relative ? SceneTime::afterFrames : SceneTime::atFrame;
    t->value = v;
    return true;
  }
  // A duration past the cap reads as a time all the same, so that the message names the cap.
  if (int d = toDuration(when, &v)) {
    t->kind = relative ? SceneTime::afterMs : SceneTime::atMs;
    t->value = d > 0 ? v : maxSceneMs + 1;
    return true;
  }
  *error = std::string("expected ") + timeHelp + ", found " + shown(w[0].text);
  return false;
}

//-----------------------------------------------------------------------------
// Events and phrases
//-----------------------------------------------------------------------------

// "\"x\" is not a number: " when a word at one of the places given is there and is not one.
static std::string notANumber(const std::vector<std::string>& t, std::initializer_list<size_t> places) {
  for (size_t i : places)
    if (i < t.size() && !isNumber(t[i])) return shown(t[i]) + " is not a number: ";
  return "";
}

// The word that follows `lead` in each phrase (with or without arguments) that begins with
// it, each word once, in table order.
static std::vector<std::string> phraseWords(const std::vector<std::string>& lead) {
  std::vector<std::string> out;
  auto consider = [&](const char* phrase) {
    std::vector<Word> w = splitWords(phrase);
    if (w.size() <= lead.size()) return;
    for (size_t i = 0; i < lead.size(); ++i)
      if (w[i].text != lead[i]) return;
    const std::string& word = w[lead.size()].text;
    for (const std::string& seen : out)
      if (seen == word) return;
    out.push_back(word);
  };
  for (const char* p : argumentPhrases) consider(p);
  for (const Phrase& p : phrases) consider(p.words);
  return out;
}

// The words a line may start with, and those after player and horse: the same for every line.
static const std::vector<std::string>& firstWords() {
  static const std::vector<std::string> words = phraseWords({});
  return words;
}
static const std::vector<std::string>& wordsAfter(const std::string& who) {
  static const std::vector<std::string> player = phraseWords({"player"}), horse = phraseWords({"horse"});
  return who == "player" ? player : horse;
}

// Why the words of an event are not one; "" when they may be (a world command still checks
// its arguments). Names the word and what may stand in its place.
static std::string unknownWord(const std::vector<std::string>& t) {
  const std::vector<std::string>& first = firstWords();
  bool phraseStart = std::find(first.begin(), first.end(), t[0]) != first.end();
  if (!phraseStart && !listed(commandWords, t[0])) {
    std::vector<std::string> world;
    for (const char* w : commandWords)
      if (std::find(first.begin(), first.end(), w) == first.end()) world.push_back(w);
    return "unknown word " + shown(t[0]) + ": a line starts with an @ time, run, until, " + joined(first) +
           ", or a world command: " + joined(world);
  }
  if (t[0] != "player" && t[0] != "horse") return "";
  const std::vector<std::string>& second = wordsAfter(t[0]);
  std::vector<std::string> fields(std::begin(characterFields), std::end(characterFields));
  std::string expected = joined(second) + ", or a field of the world: " + joined(fields);
  if (t.size() < 2) return "expected a word after \"" + t[0] + "\": " + expected;
  bool phraseWord = std::find(second.begin(), second.end(), t[1]) != second.end();
  if (listed(characterFields, t[1])) return "";
  if (!phraseWord) return "unknown word " + shown(t[1]) + " after \"" + t[0] + "\": expected " + expected;
  // A phrase's first words with the rest wrong: the phrases that begin so.
  std::string options;
  for (const Phrase& p : phrases) {
    std::vector<Word> w = splitWords(p.words);
    if (w.size() > 1 && w[0].text == t[0] && w[1].text == t[1])
      options += std::string(options.empty() ? "" : " or ") + "\"" + p.words + "\"";
  }
  std::string line = t[0];
  for (size_t i = 1; i < t.size(); ++i) line += " " + t[i];
  return options.empty() ? "" : shown(line) + " is not a phrase: expected " + options;
}

// Expands a friendly phrase into world commands. 1: expanded; 0: not a phrase; -1: a
// phrase with bad arguments (error says what was expected).
static int expandPhrase(const std::vector<std::string>& t, std::vector<std::string>* out, std::string* error) {
  auto add = [&](const std::string& c) { out->push_back(c); };
  if (t.size() <= 5) {
    std::string words = t[0];
    for (size_t i = 1; i < t.size(); ++i) words += " " + t[i];
    for (const Phrase& p : phrases) {
      if (words != p.words) continue;
      std::string commands = std::string(p.commands) + (p.name ? p.name : "");
      for (size_t at = 0, semi; at <= commands.size(); at = semi + 1) {
        semi = commands.find(';', at);
        if (semi == std::string::npos) semi = commands.size();
        add(commands.substr(at, semi - at));
      }
      return 1;
    }
  }
  bool character = t[0] == "player" || t[0] == "horse";
  const std::string who = character ? t[0] : "";

  if (t.size() >= 2 && (t[0] == "hold" || t[0] == "release") && t[1] == "key") {
    uint32_t control = t.size() == 3 ? keyLetterControl(t[2]) : 0;
    if (!control) {
      // A letter in lower case: the game's keys are named by their capitals.
      std::string upper =
          t.size() == 3 && t[2].size() == 1 ? std::string(1, (char)toupper((unsigned char)t[2][0])) : "";
      if (!upper.empty() && upper != t[2] && keyLetterControl(upper))
        return *error = "the key letters are upper case: write \"" + t[0] + " key " + upper + "\"", -1;
      std::string odd = t.size() == 3 ? oddCharacters(t[2]) : "";
      std::string found = odd.empty() ? "" : ", found " + shown(t[2]);
      return *error = "expected one of the key letters " + keyLetterList() + " after \"" + t[0] + " key\"" + found, -1;
    }
    char hex[16];
    snprintf(hex, sizeof hex, "0x%08X", control);
    add(t[0] + " " + hex);
    return 1;
  }
  if (t[0] == "bench" || t[0] == "chair") {
    if (t.size() != 5 || !isNumber(t[1]) || !isNumber(t[2]) || !isNumber(t[3]) || !isNumber(t[4]))
      return *error = notANumber(t, {1, 2, 3, 4}) + "expected X Y Z HEADING after \"" + t[0] + "\"", -1;
    add(std::string("seat ") + (t[0] == "bench" ? benchType : chairType) + " " + t[1] + " " + t[2] + " " + t[3] + " " +
        t[4]);
    return 1;
  }
  if (!character || t.size() < 2) return 0;

  if (t[1] == "at") {
    bool ok = (t.size() == 5 || (t.size() == 7 && t[5] == "heading")) && isNumber(t[2]) && isNumber(t[3]) &&
              isNumber(t[4]) && (t.size() == 5 || isNumber(t[6]));
    if (!ok) return *error = notANumber(t, {2, 3, 4, 6}) + "expected X Y Z [heading H] after \"" + who + " at\"", -1;
    add(who + " pos " + t[2] + " " + t[3] + " " + t[4]);
    if (t.size() == 7) add(who + " heading " + t[6]);
    return 1;
  }
  if (who == "player" && (t[1] == "holds" || t[1] == "drops")) {
    const char* attach = t.size() == 3 ? propAttachName(t[2]) : nullptr;
    if (!attach) {
      std::string odd = t.size() == 3 ? oddCharacters(t[2]) : "";
      std::string found = odd.empty() ? "" : ", found " + shown(t[2]);
      std::string typo = t.size() == 3 && odd.empty() ? closestPropWord(t[2]) : "";
      std::string closest = typo.empty() ? "" : "; the closest: " + typo;
      return *error = "expected one of " + propWordList() + " after \"player " + t[1] + "\"" + found + closest, -1;
    }
    add(std::string(t[1] == "holds" ? "player prop " : "player drop ") + attach);
    return 1;
  }
  return 0;
}

//-----------------------------------------------------------------------------
// Checks
//-----------------------------------------------------------------------------

static const char expectHelp[] =
    "expected after \"expect\": player|horse scenario NAME|none, player|horse core I V, attr I V, "
    "overpowered I 0|1, overpower I AMOUNT, style NAME|none, holds PROP|nothing; clock HH:MM; shown LABEL; "
    "hidden LABEL; spoken LINE [N]; effect NAME on|off; calls OPERATION N|N+";

// The fields of a character check, by the words a scene writes.
struct FieldWord {
  const char* word;
  Expectation::Field field;
};
static const FieldWord fieldWords[] = {
    {"scenario", Expectation::scenario},   {"core", Expectation::core},
    {"attr", Expectation::attr},           {"overpowered", Expectation::overpowered},
    {"overpower", Expectation::overpower}, {"style", Expectation::style},
    {"holds", Expectation::holds},
};

// A name of a kind the plugin uses, a scenario also by its 0x hash; "" when it is one.
static std::string unknownCheckName(SceneName kind, const std::string& word) {
  if (kind == SceneName::scenario && word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
    if (word.size() <= 10 && word.find_first_not_of("0123456789abcdefABCDEF", 2) == std::string::npos) return "";
    return quoted(word) + " is no hash: a hash is 0x and one to eight hex digits";
  }
  return unknownSceneName(kind, word);
}

static bool parseCharacterCheck(const std::vector<std::string>& t, Expectation* e, std::string* error) {
  auto fail = [&](const std::string& what) {
    *error = what;
    return false;
  };
  const std::string& who = t[0];
  e->kind = Expectation::character;
  e->horse = who == "horse";
  if (t.size() < 3)
    return fail("expected a field and its value after \"expect " + who +
                "\" (scenario, core, attr, overpowered, overpower, style, holds)");
  const FieldWord* field = nullptr;
  for (const FieldWord& f : fieldWords)
    if (t[1] == f.word) field = &f;
  if (!field)
    return fail("expected scenario, core, attr, overpowered, overpower, style or holds after \"expect " + who +
                "\", found " + shown(t[1]));
  e->field = field->field;
  const std::string f = t[1];
  switch (e->field) {
    case Expectation::scenario:
    case Expectation::style: {
      if (t.size() != 3) return fail("expected one name or none after \"expect " + who + " " + f + "\"");
      e->name = t[2];
      if (t[2] == "none") return true;
      std::string none = noneWordHint(e->field == Expectation::style ? "walking style" : "scenario", t[2]);
      if (!none.empty()) return fail(none);
      std::string why = unknownCheckName(e->field == Expectation::style ? SceneName::style : SceneName::scenario, t[2]);
      if (!why.empty()) return fail(why);
      if (e->field == Expectation::scenario) {
        bool hex = t[2][0] == '0' && (t[2][1] == 'x' || t[2][1] == 'X');
        e->hash = hex ? (uint32_t)strtoul(t[2].c_str() + 2, nullptr, 16) : hashName(t[2].c_str());
      }
      return true;
    }
    case Expectation::holds: {
      if (t.size() != 3) return fail("expected " + propWordList() + " or nothing after \"expect " + who + " holds\"");
      const char* attach = propAttachName(t[2]);
      e->name = attach ? attach : t[2];
      if (attach || t[2] == "nothing") return true;
      if (unknownSceneName(SceneName::attachName, t[2]).empty()) return true;
      std::string typo = oddCharacters(t[2]).empty() ? closestPropWord(t[2]) : "";
      std::string closest = typo.empty() ? "" : "; the closest: " + typo;
      return fail("expected " + propWordList() + ", nothing, or an attach name of the plugin's after \"expect " + who +
                  " holds\", found " + shown(t[2]) + closest);
    }
    default: {
      std::string usage = "expected INDEX VALUE after \"expect " + who + " " + f + "\"; INDEX is " + gameIndexWords(f);
      if (t.size() != 4) return fail(usage);
      if (!gameIndex(f == "attr" ? "attr" : "core", t[2], &e->index, error)) return false;
      std::string flagHint = e->field == Expectation::overpowered ? flagWordHint(t[3]) : "";
      if (!flagHint.empty())
        return fail("the flag after \"expect " + who + " overpowered " + t[2] + "\" is 0 or 1: " + flagHint);
      if (!toNumber(t[3], &e->value))
        return fail(shown(t[3]) + " is not a number: expected INDEX VALUE after \"expect " + who + " " + f + "\"");
      if (e->field == Expectation::overpowered && e->value != 0 && e->value != 1)
        return fail("expected 0 or 1 after \"expect " + who + " overpowered " + t[2] + "\", found " + shown(t[3]));
      return true;
    }
  }
}

static bool parseExpectation(const std::string& line, const std::vector<Word>& w, size_t first, Expectation* e,
                             std::string* error) {
  std::vector<std::string> t;
  for (size_t i = first; i < w.size(); ++i) t.push_back(w[i].text);
  auto fail = [&](const std::string& what) {
    *error = what;
    return false;
  };
  if (t.empty()) return fail(expectHelp);
  const std::string& kind = t[0];
  if (kind == "player" || kind == "horse") return parseCharacterCheck(t, e, error);
  if (kind == "clock") {
    int32_t s;
    if (t.size() != 2 || !toClock(t[1], &s, false))
      return fail("expected HH:MM (00:00 to 23:59) after \"expect clock\"" +
                  (t.size() == 2 ? ", found " + shown(t[1]) : std::string()));
    e->kind = Expectation::clock;
    e->value = s / 60;
    return true;
  }
  if (kind == "shown" || kind == "hidden") {
    if (t.size() < 2) return fail("expected a prompt label after \"expect " + kind + "\"");
    e->kind = kind == "shown" ? Expectation::shown : Expectation::hidden;
    e->name = restOf(line, w, first + 1);
    return true;
  }
  if (kind == "spoken") {
    int64_t n = 0;
    if (t.size() < 2 || t.size() > 3 || (t.size() == 3 && (!toInteger(t[2], &n) || n < 0 || n > INT32_MAX)))
      return fail((t.size() == 3 ? shown(t[2]) + " is not a count: " : std::string()) +
                  "expected a speech line and an optional count after \"expect spoken\"");
    std::string why = unknownSceneName(SceneName::speech, t[1]);
    if (!why.empty()) return fail(why);
    e->kind = Expectation::spoken;
    e->name = t[1];
    e->atLeast = t.size() == 2;
    e->value = (double)n;
    return true;
  }
  if (kind == "effect") {
    if (t.size() != 3 || (t[2] != "on" && t[2] != "off")) return fail("expected NAME on|off after \"expect effect\"");
    std::string why = unknownSceneName(SceneName::effect, t[1]);
    if (!why.empty()) return fail(why);
    e->kind = Expectation::effect;
    e->name = t[1];
    e->value = t[2] == "on";
    return true;
  }
  if (kind == "calls") {
    if (t.size() != 3) return fail("expected OPERATION N or OPERATION N+ after \"expect calls\"");
    const OpDef* op = findOpByName(t[1].c_str());
    if (!op)
      return fail("expected the name of a game operation after \"expect calls\", found " + shown(t[1]) + "; " +
                  closestOperations(t[1]));
    std::string n = t[2];
    e->atLeast = !n.empty() && n.back() == '+';
    if (e->atLeast) n.pop_back();
    int64_t v;
    if (!toInteger(n, &v) || v < 0 || v > INT32_MAX)
      return fail(shown(t[2]) + " is not a count: expected N or N+ after \"expect calls " + t[1] + "\"");
    e->kind = Expectation::calls;
    e->name = op->name;
    e->value = (double)v;
    return true;
  }
  return fail("unknown check " + shown(kind) + ": " + expectHelp);
}

//-----------------------------------------------------------------------------
// Events
//-----------------------------------------------------------------------------

// Reads one event (the words from `first` on) into ev; commands are tried on the scratch
// world, with the names a scene may use, so a mistake shows before anything runs.
static bool parseEvent(World& scratch, const std::string& line, const std::vector<Word>& w, size_t first,
                       SceneEvent* ev, std::string* error) {
  std::vector<std::string> t;
  for (size_t i = first; i < w.size(); ++i) t.push_back(w[i].text);
  ev->text = restOf(line, w, first);
  if (t[0] == "expect") {
    ev->kind = SceneEvent::check;
    return parseExpectation(line, w, first + 1, &ev->expect, error);
  }
  size_t verb = t[0] == "force" ? 1 : 0;  // force complete: on screen or not
  if (verb && (t.size() < 2 || t[1] != "complete"))
    return *error = "expected \"force complete LABEL\" or \"force complete N\"", false;
  if (t[verb] == "complete" || (!verb && t[0] == "complete-label")) {
    ev->kind = SceneEvent::completion;
    ev->forced = verb == 1;
    int64_t handle;
    if (t.size() == verb + 2 && t[0] != "complete-label" && toInteger(t[verb + 1], &handle)) {
      if (handle < 1 || handle > INT32_MAX)
        return *error = shown(t[verb + 1]) + " is no prompt handle: handles count from 1", false;
      // The world numbers prompts from 1 in the order they are registered, the plugin's at its start.
      if (handle > promptCount)
        return *error = "no prompt has handle " + t[verb + 1] + ": the plugin registers " +
                        std::to_string(promptCount) + " prompts, handles 1 to " + std::to_string(promptCount),
               false;
      ev->handle = (int32_t)handle;
      return true;
    }
    ev->label = restOf(line, w, first + verb + 1);
    if (ev->label.empty()) return *error = "expected a prompt label after \"" + restOf(line, w, first) + "\"", false;
    return true;
  }
  if (t[0] == "clock" && t.size() == 2 && t[1] != "freeze" && t[1] != "run") {
    int32_t s;
    if (!toClock(t[1], &s, true))
      return *error = "expected HH:MM or HH:MM:SS (00:00 to 23:59:59) after \"clock\", found " + shown(t[1]), false;
  }
  if (t[0] == "run" || t[0] == "until")
    return *error = "\"" + t[0] + "\" stands on a line of its own, without an @ time", false;
  int phrase = expandPhrase(t, &ev->commandLines, error);
  if (phrase < 0) return false;
  if (phrase == 0) {
    *error = unknownWord(t);
    if (!error->empty()) return false;
    ev->commandLines.push_back(ev->text);
  }
  for (const std::string& c : ev->commandLines) {
    std::string why;
    if (applyCommand(scratch, c, &why, judgeCommandName)) continue;
    *error = "in " + quoted(ev->text) + ": " + why;
    return false;
  }
  return true;
}

static bool parseLength(const std::vector<Word>& w, Scene* s, std::string* error) {
  const std::string& kind = w[0].text;
  bool until = kind == "until";
  std::string examples = until ? "until @frame 900, until @60s" : "run 300, run 20s";
  std::string what = until ? "a frame or a time" : "a number of frames or a time";
  if (w.size() < 2 || w.size() > 3) return *error = "expected " + what + " after \"" + kind + "\": " + examples, false;
  std::vector<Word> when(w.begin() + 1, w.end());
  if (when[0].text[0] != '@') when[0].text = "@" + when[0].text;
  SceneTime t;
  size_t used = 0;
  std::string why;
  int64_t frames;
  if (!parseTime(when, &t, &used, &why) || used != when.size()) {
    std::string hint = splitTimeHint(when);
    if (!hint.empty())
      return *error = quoted(kind + " " + w[1].text + " " + w.back().text) + ": write " +
                      quoted(kind + " " + w[1].text + w.back().text) + ", with no space in the time",
             false;
    if (toInteger(w.back().text, &frames)) return *error = "frames count from 1: " + examples, false;
    return *error = shown(w.back().text) + " is not " + what + ": " + examples, false;
  }
  if (until && (t.kind == SceneTime::afterFrames || t.kind == SceneTime::afterMs))
    return *error = "until takes a time counted from the start, not " + quoted(w.back().text) + ": " + examples, false;
  if (!until) {
    if (t.kind == SceneTime::atFrame) t.kind = SceneTime::afterFrames;
    if (t.kind == SceneTime::atMs) t.kind = SceneTime::afterMs;
  }
  s->hasLength = true;
  s->lengthIsUntil = until;
  s->length = t;
  return true;
}

//-----------------------------------------------------------------------------
// Labels
//-----------------------------------------------------------------------------

static bool sameButCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (tolower((unsigned char)a[i]) != tolower((unsigned char)b[i])) return false;
  return true;
}

// Labels at most this many are all listed without the closest before them.
static const size_t fewLabels = 3;

// Why no prompt can have this label, with the labels there are, the closest first; "" when one
// can. A label that differs from one only in case is that one: the list would only hide it.
static std::string unknownLabel(const std::string& label, const SceneSettings& settings) {
  std::vector<const char*> labels;
  std::set<std::string> seen;
  for (const std::string& l : settings.labels) {
    if (l == label) return "";
    if (!l.empty() && seen.insert(l).second) labels.push_back(l.c_str());
  }
  std::string why = "no prompt is labelled " + shown(label);
  if (!settings.found) return why + ": with no " + settings.name + " the prompts have no labels";
  if (labels.empty()) return why + ": " + settings.name + " gives the prompts no labels";
  for (const char* l : labels)
    if (sameButCase(label, l)) return why + ": labels are case-sensitive; " + settings.name + " has " + quoted(l);
  std::string list, closest;
  for (const char* l : labels) list += (list.empty() ? "" : ", ") + quoted(l);
  // The closest three that could be typos of it (at most half their letters off), none twice as
  // far as the first: a label one letter off stands alone.
  std::vector<const char*> closestThree = closestOf(label, labels);
  size_t nearest = nameDistance(label, closestThree[0]);
  for (const char* l : closestThree) {
    size_t distance = nameDistance(label, l), longer = std::max(label.size(), strlen(l));
    if (labels.size() > fewLabels && distance <= 2 * nearest && distance * 2 <= longer)
      closest += (closest.empty() ? "; the closest: " : ", ") + quoted(l);
  }
  return why + closest + (closest.empty() ? ": " : "; ") + "the labels of " + settings.name + " are " + list;
}

//-----------------------------------------------------------------------------
// The file
//-----------------------------------------------------------------------------

// Why bytes are not a scene's text at all, or "": UTF-16, or binary data (a 0 byte, or control
// characters that text does not hold, in its first 4 KB).
static std::string notText(const std::string& text, const std::string& name) {
  if (text.compare(0, 2, "\xFF\xFE") == 0 || text.compare(0, 2, "\xFE\xFF") == 0)
    return name + ": the scene is saved as UTF-16; save it as UTF-8";
  size_t head = std::min(text.size(), (size_t)4096), controls = 0;
  for (size_t i = 0; i < head; ++i) {
    unsigned char c = (unsigned char)text[i];
    if (c == 0)
      return name + ": this is binary data, not a scene (a 0 byte at offset " + std::to_string(i) +
             "): a scene is plain text in UTF-8";
    if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f') || c == 0x7F) ++controls;
  }
  if (controls >= 8 && controls * 32 >= head)
    return name + ": this is binary data, not a scene (" + std::to_string(controls) +
           " control characters at its start): a scene is plain text in UTF-8";
  return "";
}

//-----------------------------------------------------------------------------
// When lines happen
//-----------------------------------------------------------------------------

namespace {

// The earliest frame the lines of a time can take place in, and the game time then, told
// from the lines alone. Frame f begins when the frames before it have run, each as long as
// the frame length then (frame-ms); a game time falls in the first frame that begins at it or
// later; a relative time counts from the earliest frame of the time above; a wait of the
// plugin only makes lines later. A time whose frame comes before the earliest frame of the
// time above would go back.
struct Earliest {
  int64_t frame = 1;     // of the time above (frame 1 before the first)
  int64_t ms = 0;        // the game time when that frame begins
  int64_t frameMs = 33;  // the frame length from the time above on
  int line = 0;          // the time above, for messages
  std::string written;

  static int64_t framesFor(int64_t ms, int64_t frameMs) { return (ms + frameMs - 1) / frameMs; }

  // The earliest frame of time t, coming after the time above; any frame further past the
  // cap than the one that ends a scene of maxSceneFrames counts as maxSceneFrames + 2, so no
  // sum overflows.
  int64_t frameOf(const SceneTime& t) const {
    const int64_t past = maxSceneFrames + 2;
    if (pastTheLimit(t)) return past;
    int64_t f = frame;
    switch (t.kind) {
      case SceneTime::atFrame:
        f = t.value;
        break;
      case SceneTime::atMs:
        // Counted from the time above; a time before it lands in a frame before it.
        f = t.value >= ms ? frame + framesFor(t.value - ms, frameMs) : frame - (ms - t.value) / frameMs;
        break;
      case SceneTime::afterFrames:
        f = frame + t.value;
        break;
      case SceneTime::afterMs:
        f = frame + framesFor(t.value, frameMs);
        break;
      case SceneTime::setUp:
        break;
    }
    return std::min(f, past);
  }

  // Moves on to a time whose frame is f.
  void moveTo(int64_t f, int lineNo, const std::string& w) {
    ms += (f - frame) * frameMs;
    frame = f;
    line = lineNo;
    written = w;
  }

  std::string above() const {
    return "line " + std::to_string(line) + " (" + written + "), which happens at frame " + std::to_string(frame) +
           " (" + Timeline::elapsedText(ms) + ") or later";
  }
};

}  // namespace

// "@frame 2000000 lies past the 1000000 frames a scene plays at most", a long time cut.
static std::string pastTheFrames(const std::string& written) {
  std::string what = written.size() > quotedCharacterLimit ? quoted(written) : written;
  return what + " lies past the " + std::to_string(maxSceneFrames) + " frames a scene plays at most";
}

//-----------------------------------------------------------------------------
// The parser
//-----------------------------------------------------------------------------

bool parseScene(const std::string& file, const std::string& name, Scene* scene, std::string* error,
                const SceneSettings* settings) {
  *scene = Scene();
  scene->name = name;
  // A byte order mark is how some editors begin a UTF-8 file: not part of the first word.
  size_t pos = file.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  std::string notScene = notText(file.substr(pos, 4096), name);
  if (!notScene.empty()) {
    *error = notScene;
    return false;
  }
  // Commands are tried on a world of their own; the current world is left as it was.
  World* saved = currentWorldOrNull();
  std::string message;
  int lineNo = 0;
  bool blank = true;
  {
    World scratch;
    Earliest earliest;
    earliest.frameMs = scratch.frameMs;
    bool timed = false;         // an @ time was given
    std::string lengthWritten;  // the run or until line
    while (message.empty() && pos <= file.size()) {
      size_t nl = file.find('\n', pos);
      if (nl == std::string::npos) nl = file.size();
      size_t end = nl > pos && file[nl - 1] == '\r' ? nl - 1 : nl;
      ++lineNo;
      if (memchr(file.data() + pos, '\r', end - pos)) {
        message =
            "a carriage return alone ends a line here: the scene's lines must end in a line feed (LF or CR LF); "
            "save it with Unix (LF) or Windows (CR LF) line ends";
        break;
      }
      std::string line = file.substr(pos, end - pos);
      pos = nl + 1;
      if (line.find_first_not_of(" \t") != std::string::npos) blank = false;
      line.resize(std::min(line.size(), line.find('#')));
      std::vector<Word> w = splitWords(line);
      if (w.empty()) continue;

      if (w[0].text == "run" || w[0].text == "until") {
        if (scene->hasLength) {
          message = "the scene's length is already given on line " + std::to_string(scene->lengthLine);
        } else if (parseLength(w, scene, &message)) {
          scene->lengthLine = lineNo;
          lengthWritten = restOf(line, w, 0);
        }
        continue;
      }
      size_t first = 0;
      if (w[0].text[0] == '@') {
        SceneGroup g;
        g.line = lineNo;
        if (!parseTime(w, &g.time, &first, &message)) break;
        for (size_t i = 0; i < first; ++i) g.written += (i ? " " : "") + w[i].text;
        // The frame length from the time above on: what the lines so far have set.
        earliest.frameMs = scratch.frameMs;
        timed = true;
        const SceneTime& t = g.time;
        bool absolute = t.kind == SceneTime::atFrame || t.kind == SceneTime::atMs;
        int64_t frame = earliest.frameOf(t);
        if (frame > maxSceneFrames) {
          message = pastTheFrames(g.written);
        } else if (absolute && frame < earliest.frame) {
          std::string at = t.kind == SceneTime::atMs ? " (frame " + std::to_string(frame) + ")" : "";
          message = g.written + at + " is earlier than " + earliest.above() +
                    ": a later @ never happens before an earlier one";
        }
        if (!message.empty()) break;
        earliest.moveTo(frame, lineNo, g.written);
        scene->groups.push_back(std::move(g));
        if (first == w.size()) continue;
      } else if (scene->groups.empty()) {
        SceneGroup setUp;
        setUp.line = lineNo;
        scene->groups.push_back(std::move(setUp));
      }
      SceneEvent ev;
      ev.line = lineNo;
      if (!parseEvent(scratch, line, w, first, &ev, &message)) break;
      const Expectation& e = ev.expect;
      bool byLabel = ev.kind == SceneEvent::completion && ev.handle == 0;
      bool named =
          byLabel || (ev.kind == SceneEvent::check && (e.kind == Expectation::shown || e.kind == Expectation::hidden));
      if (ev.kind == SceneEvent::check && scene->groups.back().time.kind == SceneTime::setUp)
        message = "a check needs an @ time: the script has not run yet during the set-up";
      else if (ev.kind == SceneEvent::completion && scene->groups.back().time.kind == SceneTime::setUp)
        message = "a completion needs an @ time: the script registers its prompts when it first runs";
      else if (named && settings) {
        message = unknownLabel(byLabel ? ev.label : e.name, *settings);
        if (!message.empty() && byLabel) message += " (complete N takes the prompt with handle N)";
      }
      if (message.empty()) scene->groups.back().events.push_back(std::move(ev));
    }
    if (message.empty() && scene->hasLength) {
      // The end: an until that the lines' own times already pass, or a length past the cap.
      earliest.frameMs = scratch.frameMs;
      // The frame that ends the scene is not played: it may be the one past the cap.
      int64_t end = earliest.frameOf(scene->length);
      if (end > maxSceneFrames + 1) {
        lineNo = scene->lengthLine;
        message = pastTheFrames(lengthWritten);
      } else if (scene->lengthIsUntil && timed && end < earliest.frame) {
        lineNo = scene->lengthLine;
        message = "the scene ends (until " + timeText(scene->length) + ") before " + earliest.above();
      }
    }
  }
  setCurrentWorld(saved);
  if (message.empty() && scene->groups.empty() && !scene->hasLength) {
    // Played, it would run one frame and pass: a run that proved nothing.
    *error = name + ": nothing to play: the scene " + (blank ? "is empty" : "has only comments and blank lines") +
             "; write at least one event, check, or run line";
    return false;
  }
  if (message.empty()) return true;
  *error = name + ":" + std::to_string(lineNo) + ": " + message;
  return false;
}

std::string sceneBaseName(const std::string& path) {
  size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace sim

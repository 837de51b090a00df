// Hearthwood scene player — the scene parser and player. The language is described in scene.h.
//
// Index: tables · words and numbers · times · events and phrases · checks · labels and
// settings · the parser · playing.
#include "play/scene.h"

#include <ctype.h>
#include <errno.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <set>

#include "sim/commands.h"
#include "play/timeline.h"

namespace sim {

//-----------------------------------------------------------------------------
// Tables
//-----------------------------------------------------------------------------

// The keyboard letters the game binds to controls, and those controls.
struct KeyLetter {
  // Compared exactly, case included, with a one-letter word of the scene, so "hold key t" finds no
  // row and is refused while "hold key T" is taken.
  char letter;
  uint32_t control;
};
// The lookup in expandPhrase walks this table, but the message for a wrong letter spells the
// letters out by hand, so a new row needs its letter added there too.
static const KeyLetter keyLetters[] = {
    {'T', 0x9720FCEE}, {'Z', 0x43CDA5B0}, {'X', 0x7DA48D2A}, {'U', 0xD8F73058},
    {'I', 0xC1989F95}, {'N', 0x4BC9DABB}, {'V', 0x620A6C5E}, {'F', 0x424BD2D2},
};

// Props a player can hold, by the word a scene uses and the attach name the game knows.
struct PropWord {
  const char* word;
  const char* attachName;
};
// A new row is enough to teach the scene language a prop: propAttach looks words up here for both
// the phrases and the "holds" check, and propList builds the messages from the same rows.
static const PropWord propWords[] = {
    {"guitar", "p_guitar01x_PH_R_HAND"}, {"broom", "p_broom02x_PH_R_HAND"},
    {"book", "p_cs_book04x_PH_R_HAND"},  {"newspaper", "p_cs_newspaper_03x_PH_R_HAND"},
    {"rake", "p_rake03x_PH_R_HAND"},     {"cigarette", "p_cigarette_cs01x_PH_R_HAND"},
};

// Phrases without arguments, and the world commands each stands for.
struct Phrase {
  // Written with single spaces, because expandPhrase joins the words of a scene line with one
  // space before it compares. Extra spaces or tabs in the scene therefore still match.
  const char* words;     // as a scene writes it
  // Cut at each ';' without trimming, so no space may stand around the separator unless it is
  // meant to be part of the command.
  const char* commands;  // world commands, separated by ';'
};
// Besides expanding lines, these rows feed the messages: phraseWords and unknownWord read the
// table to say what could have stood in place of a wrong word. A phrase added here is suggested
// without further work.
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
    {"player draws gun", "player weapon WEAPON_REVOLVER_CATTLEMAN"},
    {"player holsters gun", "player weapon 0xA2719263"},  // the game's "unarmed"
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

// Seats a scene places by a word of its own: the scenario point types of the world.
static const char benchType[] = "PROP_HUMAN_SEAT_BENCH";
static const char chairType[] = "GENERIC_SEAT_CHAIR_SCENARIO";

// A runaway scene (a typo in "until 90000m") is refused instead of running for hours.
static const int64_t maxSceneFrames = 1000000;

//-----------------------------------------------------------------------------
// Words and numbers
//-----------------------------------------------------------------------------

struct Word {
  std::string text;
  size_t end;  // offset just past the word in its line
};

// Splits at spaces and tabs, with runs of them counted as one gap, so a blank line gives an empty
// list. The words lose the original spacing; their end offsets let restOf get back to it.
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

// For a string of nothing but blanks both searches give npos, which is why a is tested before the
// subtraction is used.
static std::string trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// The text of a line from word `from` on, as written.
static std::string restOf(const std::string& line, const std::vector<Word>& w, size_t from) {
  if (from >= w.size()) return "";
  // The word's start is its end less its length. In "complete  Sit down" the word "Sit" ends at
  // offset 13, so the text is taken from 13 - 3 = 10. Spaces inside a label survive this way,
  // which matters because labels are compared exactly.
  return trim(line.substr(w[from].end - w[from].text.size()));
}

// Takes the whole string as a decimal number or fails, leaving *out untouched. Negative numbers
// pass, so callers that need a count or a frame test the range themselves.
static bool toInteger(const std::string& s, int64_t* out) {
  if (s.empty()) return false;
  char* end = nullptr;
  // strtoll reports overflow through errno but does not clear it on success, so a stale ERANGE
  // from an earlier call would make a good number look too large.
  errno = 0;
  long long v = strtoll(s.c_str(), &end, 10);
  if (*end != 0 || errno == ERANGE) return false;
  *out = v;
  return true;
}

// The whole string has to be read, as in toInteger. The isfinite test is needed because strtod
// itself accepts "inf" and "nan" and turns 1e999 into infinity.
static bool toNumber(const std::string& s, double* out) {
  if (s.empty()) return false;
  char* end = nullptr;
  double v = strtod(s.c_str(), &end);
  if (*end != 0 || !isfinite(v)) return false;
  *out = v;
  return true;
}

// HH:MM or HH:MM:SS within a day, as seconds of the day.
static bool toClock(const std::string& s, int32_t* seconds, bool allowSeconds) {
  int fields[3] = {0, 0, 0}, count = 0;
  size_t i = 0;
  // One pass reads one field of one or two digits. For "07:30" the first pass stores 7 and steps
  // over the colon, the second stores 30 and leaves at the end of the text with count 2. A third
  // digit, as in "123:00", stands where the colon is expected and fails.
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
  // The hour stops at 23, so "24:00" is refused and the result lies between 0 and 86399. "07:30"
  // gives 7 * 3600 + 30 * 60 = 27000.
  if (fields[0] > 23 || fields[1] > 59 || fields[2] > 59) return false;
  *seconds = fields[0] * 3600 + fields[1] * 60 + fields[2];
  return true;
}

//-----------------------------------------------------------------------------
// Times
//-----------------------------------------------------------------------------

// A duration: 5s, 2.5s, 1500ms, 2m, 1m30s. False when it is not one.
static bool toDuration(const std::string& s, int64_t* ms) {
  // Reads number and unit pairs until the text ends and adds them up in milliseconds: "1m30s" is
  // 60000 + 30000 = 90000. A number without a unit fails, which leaves bare numbers free to mean
  // frames.
  size_t i = 0;
  double total = 0;
  bool any = false;
  while (i < s.size()) {
    size_t start = i;
    while (i < s.size() && (isdigit((unsigned char)s[i]) || s[i] == '.')) ++i;
    if (i == start) return false;
    double v;
    // The scan above takes any run of digits and dots, so something like "1.2.3" or a lone dot
    // gets this far and is refused here.
    if (!toNumber(s.substr(start, i - start), &v)) return false;
    // Has to be tried before the single 'm'. Otherwise "1500ms" would be taken as 1500 minutes,
    // followed by an "s" with no number in front, and be refused.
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
      return false;
    }
    any = true;
  }
  // The limit of 1e12 ms keeps the rounding inside 64 bits and leaves room for the sums made with
  // the result later. An empty string ends here too, since no pair was read.
  if (!any || total > 1e12) return false;
  *ms = (int64_t)llround(total);
  return true;
}

static const char timeHelp[] = "a frame or a time: @frame 10, @10, @5s, @1500ms, @1m30s, @+10 or @+2s";

// Reads the time of an @ line from its words; *used is how many words it took.
static bool parseTime(const std::vector<Word>& w, SceneTime* t, size_t* used, std::string* error) {
  std::string when = w[0].text.substr(1);
  *used = 1;
  if (when == "frame") {
    if (w.size() < 2) return *error = std::string("expected a frame number after @frame"), false;
    when = w[1].text;
    *used = 2;
    int64_t v;
    if (!toInteger(when, &v) || v < 1)
      return *error = "expected a frame number of 1 or more after @frame, found \"" + when + "\"", false;
    t->kind = SceneTime::atFrame;
    t->value = v;
    return true;
  }
  bool relative = !when.empty() && when[0] == '+';
  if (relative) when = when.substr(1);
  int64_t v;
  // A bare number means frames and is tried first; "10s" is not an integer and goes on to
  // toDuration. "@0" is refused because frames count from 1, but "@+0" is accepted and means the
  // same moment as the time above it.
  if (toInteger(when, &v) && v >= 0) {
    if (!relative && v < 1)
      return *error = "frames count from 1: expected @1 or later, found \"" + w[0].text + "\"", false;
    t->kind = relative ? SceneTime::afterFrames : SceneTime::atFrame;
    t->value = v;
    return true;
  }
  if (toDuration(when, &v)) {
    t->kind = relative ? SceneTime::afterMs : SceneTime::atMs;
    t->value = v;
    return true;
  }
  *error = std::string("expected ") + timeHelp + ", found \"" + w[0].text + "\"";
  return false;
}

static std::string timeText(const SceneTime& t) {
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

//-----------------------------------------------------------------------------
// Events and phrases
//-----------------------------------------------------------------------------

static const char* propAttach(const std::string& word) {
  // An unknown word gives a null pointer. The phrases turn that into an error, while the "holds"
  // check keeps the word as it was written.
  for (const PropWord& p : propWords)
    if (word == p.word) return p.attachName;
  return nullptr;
}

static std::string propList() {
  std::string list;
  for (const PropWord& p : propWords) list += std::string(list.empty() ? "" : " ") + p.word;
  return list;
}

static bool isNumber(const std::string& s) {
  double v;
  return toNumber(s, &v);
}

// "\"x\" is not a number: " when a word at one of the places given is there and is not one.
static std::string notANumber(const std::vector<std::string>& t, std::initializer_list<size_t> places) {
  for (size_t i : places)
    if (i < t.size() && !isNumber(t[i])) return "\"" + t[i] + "\" is not a number: ";
  return "";
}

// The word that follows `lead` in each phrase (with or without arguments) that begins with
// it, each word once, in table order.
static std::vector<std::string> phraseWords(const std::vector<std::string>& lead) {
  std::vector<std::string> out;
  // Tests one phrase against the lead words. A phrase no longer than the lead has no next word and
  // is skipped; with an empty lead, the first words of the phrases are collected.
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

static std::string joined(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& w : words) out += (out.empty() ? "" : ", ") + w;
  return out;
}

// Taking the array by reference lets the compiler deduce its length, so a command or field table
// can grow without a separate count. It does not accept a plain pointer.
template <size_t N>
static bool listed(const char* const (&table)[N], const std::string& word) {
  for (const char* w : table)
    if (word == w) return true;
  return false;
}

// Why the words of an event are not one; "" when they may be (a world command still checks
// its arguments). Names the word and what may stand in its place.
static std::string unknownWord(const std::vector<std::string>& t) {
  // Called after expandPhrase has found no phrase. It checks the first word, then for player and
  // horse the second, and gives up with "" as soon as the line could be a world command, whose
  // arguments are left to applyCommand.
  std::vector<std::string> first = phraseWords({});
  bool phraseStart = false;
  for (const std::string& w : first) phraseStart = phraseStart || w == t[0];
  if (!phraseStart && !listed(commandWords, t[0])) {
    std::vector<std::string> world;
    for (const char* w : commandWords) {
      // A word that both begins a phrase and names a world command has already been listed among
      // the phrase words, so it is left out of the second list.
      bool dup = false;
      for (const std::string& f : first) dup = dup || f == w;
      if (!dup) world.push_back(w);
    }
    return "unknown word \"" + t[0] + "\": a line starts with an @ time, run, until, " + joined(first) +
           ", or a world command: " + joined(world);
  }
  if (t[0] != "player" && t[0] != "horse") return "";
  std::vector<std::string> second = phraseWords({t[0]});
  std::vector<std::string> fields(std::begin(characterFields), std::end(characterFields));
  std::string expected = joined(second) + ", or a field of the world: " + joined(fields);
  if (t.size() < 2) return "expected a word after \"" + t[0] + "\": " + expected;
  bool phraseWord = false;
  for (const std::string& w : second) phraseWord = phraseWord || w == t[1];
  // A world field is let through before the phrase words are considered, so a word that is both
  // still reaches applyCommand.
  if (listed(characterFields, t[1])) return "";
  if (!phraseWord) return "unknown word \"" + t[1] + "\" after \"" + t[0] + "\": expected " + expected;
  // A phrase's first words with the rest wrong: the phrases that begin so.
  std::string options;
  // Only phrases sharing the first two words are offered: "player stands up" is answered with
  // "player stands still in water" or "player stands on land".
  for (const Phrase& p : phrases) {
    std::vector<Word> w = splitWords(p.words);
    if (w.size() > 1 && w[0].text == t[0] && w[1].text == t[1])
      options += std::string(options.empty() ? "" : " or ") + "\"" + p.words + "\"";
  }
  std::string line = t[0];
  for (size_t i = 1; i < t.size(); ++i) line += " " + t[i];
  return options.empty() ? "" : "\"" + line + "\" is not a phrase: expected " + options;
}

// Expands a friendly phrase into world commands. 1: expanded; 0: not a phrase; -1: a
// phrase with bad arguments (error says what was expected).
static int expandPhrase(const std::vector<std::string>& t, std::vector<std::string>* out, std::string* error) {
  auto add = [&](const std::string& c) { out->push_back(c); };
  std::string words = t[0];
  for (size_t i = 1; i < t.size(); ++i) words += " " + t[i];
  // Fixed phrases are compared first and as a whole line, so the tests for phrases with arguments
  // further down see only lines that match none of them.
  for (const Phrase& p : phrases) {
    if (words != p.words) continue;
    std::string commands = p.commands;
    // Walks the pieces between semicolons. In "player water 0;player still 1" the first semicolon
    // is at 14, so the first piece is 0 to 13 and the next starts at 15; the last piece ends at
    // the size, 29, and at becomes 30, which ends the loop.
    for (size_t at = 0, semi; at <= commands.size(); at = semi + 1) {
      semi = commands.find(';', at);
      if (semi == std::string::npos) semi = commands.size();
      add(commands.substr(at, semi - at));
    }
    return 1;
  }
  bool character = t[0] == "player" || t[0] == "horse";
  const std::string who = character ? t[0] : "";

  if (t.size() >= 2 && (t[0] == "hold" || t[0] == "release") && t[1] == "key") {
    const KeyLetter* k = nullptr;
    for (const KeyLetter& l : keyLetters)
      if (t.size() == 3 && t[2].size() == 1 && t[2][0] == l.letter) k = &l;
    // A value before the comma, then -1: the assignment fills in the message and the comma
    // operator makes -1 the result. The same form with false is used by the parsing functions that
    // return bool.
    if (!k) return *error = "expected one of the key letters T Z X U I N V F after \"" + t[0] + " key\"", -1;
    char hex[16];
    snprintf(hex, sizeof hex, "0x%08X", k->control);
    add(t[0] + " " + hex);
    return 1;
  }
  if (t[0] == "bench" || t[0] == "chair") {
    // Missing or extra words and bad numbers share one usage message. notANumber puts the
    // offending word in front when there is one and adds nothing when the words are merely too
    // few.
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
    // The heading is a second command of its own and is left out when not given, so "player at 1 2
    // 3" sends no heading command.
    if (t.size() == 7) add(who + " heading " + t[6]);
    return 1;
  }
  if (who == "player" && (t[1] == "holds" || t[1] == "drops")) {
    const char* attach = t.size() == 3 ? propAttach(t[2]) : nullptr;
    if (!attach) return *error = "expected one of " + propList() + " after \"player " + t[1] + "\"", -1;
    add(std::string(t[1] == "holds" ? "player prop " : "player drop ") + attach);
    return 1;
  }
  // Not an error yet: a line such as "player water 1" is no phrase and is left to the caller to
  // try as a world command.
  return 0;
}

//-----------------------------------------------------------------------------
// Checks
//-----------------------------------------------------------------------------

// The edit distance between two names, letters compared without case.
static size_t nameDistance(const std::string& a, const std::string& b) {
  // One row of the usual distance table is kept. After pass i, row[j] is the number of
  // single-letter edits between the first i letters of a and the first j of b; at the start, with
  // no letters of a, that is j insertions.
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      // The old value is saved before it is overwritten, because it is the diagonal neighbour for
      // the next column. Without it the replacement cost would be read from the new row.
      size_t above = row[j];
      bool same = tolower((unsigned char)a[i - 1]) == tolower((unsigned char)b[j - 1]);
      row[j] = std::min(std::min(row[j] + 1, row[j - 1] + 1), diagonal + (same ? 0 : 1));
      diagonal = above;
    }
  }
  return row[b.size()];
}

// The three operation names closest to a word, closest first.
static std::string closestOps(const std::string& word) {
  std::vector<std::pair<size_t, const char*>> ranked;
  for (const OpDef& d : opDefs) ranked.push_back({nameDistance(word, d.name), d.name});
  // The stable sort keeps names of equal distance in table order, so the same typing mistake gets
  // the same three suggestions each time.
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const std::pair<size_t, const char*>& a, const std::pair<size_t, const char*>& b) {
                     return a.first < b.first;
                   });
  std::string out;
  for (size_t i = 0; i < 3 && i < ranked.size(); ++i) out += std::string(i ? ", " : "") + ranked[i].second;
  return out;
}

static const char expectHelp[] =
    "expected after \"expect\": player|horse scenario NAME|none, player|horse core I V, attr I V, "
    "overpowered I 0|1, overpower I AMOUNT, style NAME|none, holds PROP|nothing; clock HH:MM; shown LABEL; "
    "hidden LABEL; spoken LINE [N]; effect NAME on|off; calls OPERATION N|N+";

static bool parseExpectation(const std::string& line, const std::vector<Word>& w, size_t first, Expectation* e,
                             std::string* error) {
  std::vector<std::string> t;
  for (size_t i = first; i < w.size(); ++i) t.push_back(w[i].text);
  // Sets the message and gives false, so that each failing branch can be a single return.
  auto fail = [&](const std::string& what) {
    *error = what;
    return false;
  };
  if (t.empty()) return fail(expectHelp);
  const std::string& kind = t[0];
  if (kind == "player" || kind == "horse") {
    e->kind = Expectation::character;
    e->horse = kind == "horse";
    if (t.size() < 3)
      return fail("expected a field and its value after \"expect " + kind +
                  "\" (scenario, core, attr, overpowered, overpower, style, holds)");
    e->field = t[1];
    const std::string& f = e->field;
    if (f == "scenario" || f == "style") {
      if (t.size() != 3) return fail("expected one name or none after \"expect " + kind + " " + f + "\"");
      e->name = t[2];
      return true;
    }
    if (f == "holds") {
      if (t.size() != 3) return fail("expected " + propList() + " or nothing after \"expect " + kind + " holds\"");
      const char* attach = propAttach(t[2]);
      // A word from the prop table becomes its attach name, which is what the world stores. Other
      // words stay as written, which covers "nothing" and lets a scene give an attach name
      // directly.
      e->name = attach ? attach : t[2];
      return true;
    }
    if (f == "core" || f == "attr" || f == "overpowered" || f == "overpower") {
      std::string usage = "expected INDEX VALUE after \"expect " + kind + " " + f + "\"; INDEX is " + gameIndexWords(f);
      if (t.size() != 4) return fail(usage);
      if (!gameIndex(f, t[2], &e->index, error)) return false;
      if (!toNumber(t[3], &e->value))
        return fail("\"" + t[3] + "\" is not a number: expected INDEX VALUE after \"expect " + kind + " " + f + "\"");
      return true;
    }
    return fail("expected scenario, core, attr, overpowered, overpower, style or holds after \"expect " + kind +
                "\", found \"" + f + "\"");
  }
  if (kind == "clock") {
    int32_t s;
    if (t.size() != 2 || !toClock(t[1], &s, false)) return fail("expected HH:MM after \"expect clock\"");
    e->kind = Expectation::clock;
    // Kept in minutes of the day: "07:30" is 27000 s, stored as 450. checkExpectation divides the
    // world's clock the same way, so the check holds from 07:30:00 to 07:30:59.
    e->value = s / 60;
    return true;
  }
  if (kind == "shown" || kind == "hidden") {
    if (t.size() < 2) return fail("expected a prompt label after \"expect " + kind + "\"");
    e->kind = kind == "shown" ? Expectation::shown : Expectation::hidden;
    // Taken from the line and not from the joined words, so a label may hold spaces, including
    // several in a row.
    e->name = restOf(line, w, first + 1);
    return true;
  }
  if (kind == "spoken") {
    int64_t n = 0;
    if (t.size() < 2 || t.size() > 3 || (t.size() == 3 && (!toInteger(t[2], &n) || n < 0)))
      return fail((t.size() == 3 ? "\"" + t[2] + "\" is not a count: " : std::string()) +
                  "expected a speech line and an optional count after \"expect spoken\"");
    e->kind = Expectation::spoken;
    e->name = t[1];
    e->atLeast = t.size() == 2;
    e->value = (double)n;
    return true;
  }
  if (kind == "effect") {
    if (t.size() != 3 || (t[2] != "on" && t[2] != "off")) return fail("expected NAME on|off after \"expect effect\"");
    e->kind = Expectation::effect;
    e->name = t[1];
    e->value = t[2] == "on";
    return true;
  }
  if (kind == "calls") {
    if (t.size() != 3) return fail("expected OPERATION N or OPERATION N+ after \"expect calls\"");
    const OpDef* op = findOpByName(t[1].c_str());
    if (!op)
      return fail("expected the name of a game operation after \"expect calls\", found \"" + t[1] +
                  "\"; the closest of its " + std::to_string((int)Op::count) + " names: " + closestOps(t[1]));
    std::string n = t[2];
    // A trailing plus turns the count into a minimum: "3+" is met by three calls or more, "3" by
    // exactly three. The plus is removed before the number is read.
    e->atLeast = !n.empty() && n.back() == '+';
    if (e->atLeast) n.pop_back();
    int64_t v;
    if (!toInteger(n, &v) || v < 0)
      return fail("\"" + t[2] + "\" is not a count: expected N or N+ after \"expect calls " + t[1] + "\"");
    e->kind = Expectation::calls;
    // The name comes from the operation's definition and not from the scene's text, so the later
    // call count is looked up under the table's own spelling.
    e->name = op->name;
    e->value = (double)v;
    return true;
  }
  return fail("unknown check \"" + kind + "\": " + expectHelp);
}

// Zero stands for no name. A hash whose text the world knows is shown by that text, and an unknown
// one as eight hexadecimal digits, so a failed check still has something to report.
static std::string hashText(const World& w, uint32_t h) {
  if (h == 0) return "none";
  auto it = w.names.find(h);
  if (it != w.names.end()) return it->second;
  char buf[16];
  snprintf(buf, sizeof buf, "0x%08X", h);
  return buf;
}

// Whether the world holds what the check expects; *actual says what it holds when not.
static bool checkExpectation(World& w, const Timeline& tl, const Expectation& e, std::string* actual) {
  switch (e.kind) {
    case Expectation::character: {
      Character& c = e.horse ? w.horse() : w.player();
      const std::string who = e.horse ? "horse" : "player";
      if (e.field == "scenario") {
        // The world holds the scenario as a hash, so the expected name is hashed for the
        // comparison. "none" asks performing() instead, so it does not depend on a hash being
        // zero.
        bool ok = e.name == "none" ? !c.performing() : c.scenario == hashName(e.name.c_str());
        *actual = c.inAnyScenario && !c.scenario ? "a scenario" : hashText(w, c.scenario);
        return ok;
      }
      if (e.field == "style") {
        *actual = c.locomotionStyle.empty() ? "none" : c.locomotionStyle;
        return e.name == "none" ? c.locomotionStyle.empty() : c.locomotionStyle == e.name;
      }
      if (e.field == "holds") {
        std::string held;
        for (const auto& p : c.props) held += (held.empty() ? "" : ", ") + p.first;
        *actual = held.empty() ? "nothing" : held;
        return e.name == "nothing" ? c.props.empty() : c.props.count(e.name) > 0;
      }
      double v = 0;
      // count is asked first because operator[] would add the missing entry, and a check must not
      // change the world it looks at. An index that was not set reads as 0, here and in the three
      // lines below.
      if (e.field == "core") v = c.cores.count(e.index) ? c.cores[e.index] : 0;
      if (e.field == "attr") v = c.attributes.count(e.index) ? c.attributes[e.index] : 0;
      if (e.field == "overpowered") v = c.overpowered.count(e.index) && c.overpowered[e.index] ? 1 : 0;
      if (e.field == "overpower") v = c.overpowerAmount.count(e.index) ? c.overpowerAmount[e.index] : 0;
      *actual = formatFloat((float)v);
      return v == e.value;
    }
    case Expectation::clock:
      *actual = Timeline::clockText(w.clockSeconds).substr(0, 5);
      return w.clockSeconds / 60 == (int32_t)e.value;
    case Expectation::shown:
    case Expectation::hidden: {
      // Several prompts may carry one label. "shown" needs at least one of them on screen;
      // "hidden" needs that none is, but also that one exists, so a label without a prompt fails
      // both checks.
      bool any = false, shown = false;
      for (const auto& entry : w.prompts) {
        if (!entry.second.hasText || entry.second.label != e.name) continue;
        any = true;
        shown = shown || w.promptShown(entry.first);
      }
      *actual = !any ? "no prompt has that label" : shown ? "shown" : "hidden";
      return any && shown == (e.kind == Expectation::shown);
    }
    case Expectation::spoken: {
      int n = 0;
      for (const Speech& s : w.speech) n += s.line == e.name;
      *actual = "spoken " + std::to_string(n) + " times";
      // Here atLeast means one or more and e.value is not looked at, unlike the calls check, where
      // it turns e.value into the minimum.
      return e.atLeast ? n >= 1 : n == (int)e.value;
    }
    case Expectation::effect: {
      bool on = w.screenEffects.count(e.name) > 0;
      *actual = on ? "on" : "off";
      return on == (e.value != 0);
    }
    case Expectation::calls: {
      int n = tl.callCount(e.name);
      *actual = std::to_string(n) + " calls";
      return e.atLeast ? n >= (int)e.value : n == (int)e.value;
    }
  }
  return false;
}

//-----------------------------------------------------------------------------
// The parser
//-----------------------------------------------------------------------------

// Reads one event (the words from `first` on) into ev; commands are tried on the scratch
// world so a mistake shows before anything runs.
static bool parseEvent(World& scratch, const std::string& line, const std::vector<Word>& w, size_t first,
                       SceneEvent* ev, std::string* error) {
  std::vector<std::string> t;
  for (size_t i = first; i < w.size(); ++i) t.push_back(w[i].text);
  // Kept as written for the timeline and the messages. When the line is no phrase, this same text
  // is also the world command that is run.
  ev->text = restOf(line, w, first);
  if (t[0] == "expect") {
    ev->kind = SceneEvent::check;
    return parseExpectation(line, w, first + 1, &ev->expect, error);
  }
  // Holds the position of the word "complete": 1 after "force", otherwise 0. The tests and offsets
  // below use it, so both forms share one path.
  size_t verb = t[0] == "force" ? 1 : 0;  // force complete: on screen or not
  if (verb && (t.size() < 2 || t[1] != "complete"))
    return *error = "expected \"force complete LABEL\" or \"force complete N\"", false;
  if (t[verb] == "complete" || (!verb && t[0] == "complete-label")) {
    ev->kind = SceneEvent::completion;
    ev->forced = verb == 1;
    int64_t handle;
    // "complete 7" means handle 7. A prompt whose label is itself a number is reached with
    // "complete-label 7", which skips this branch and leaves the handle at its default, by which
    // parseScene knows a completion by label.
    if (t.size() == verb + 2 && t[0] != "complete-label" && toInteger(t[verb + 1], &handle)) {
      if (handle < 1 || handle > INT32_MAX)
        return *error = "\"" + t[verb + 1] + "\" is no prompt handle: handles count from 1", false;
      ev->handle = (int32_t)handle;
      return true;
    }
    ev->label = restOf(line, w, first + verb + 1);
    if (ev->label.empty()) return *error = "expected a prompt label after \"" + restOf(line, w, first) + "\"", false;
    return true;
  }
  // Checked here for the sake of a message naming the allowed range. A good time is not consumed:
  // it goes on as an ordinary world command.
  if (t[0] == "clock" && t.size() == 2 && t[1] != "freeze" && t[1] != "run") {
    int32_t s;
    if (!toClock(t[1], &s, true))
      return *error = "expected HH:MM or HH:MM:SS (00:00 to 23:59:59) after \"clock\", found \"" + t[1] + "\"", false;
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
  // Run on the scratch world in scene order, so a command is judged against the state the lines
  // above it have built. That also keeps the scratch world's frame length up to date, which
  // parseScene reads for its time checks.
  for (const std::string& c : ev->commandLines) {
    std::string why;
    if (applyCommand(scratch, c, &why)) continue;
    *error = "in \"" + ev->text + "\": " + why;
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
  // The @ lets parseTime read the length like a time: "run 300" becomes "@300". The @ is optional
  // in the scene, so "until 60s" and "until @60s" mean the same.
  if (when[0].text[0] != '@') when[0].text = "@" + when[0].text;
  SceneTime t;
  size_t used = 0;
  std::string why;
  int64_t frames;
  if (!parseTime(when, &t, &used, &why) || used != when.size()) {
    if (toInteger(w.back().text, &frames)) return *error = "frames count from 1: " + examples, false;
    return *error = "\"" + w.back().text + "\" is not " + what + ": " + examples, false;
  }
  if (until && (t.kind == SceneTime::afterFrames || t.kind == SceneTime::afterMs))
    return *error = "until takes a time counted from the start, not \"" + w.back().text + "\": " + examples, false;
  // parseTime reads "run 300" as frame 300 and "run 20s" as 20000 ms from the start. For run they
  // are distances, so the kind is changed while the value stays.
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
// Labels and settings
//-----------------------------------------------------------------------------

SceneSettings readSceneSettings(const std::string& path, const std::string& name) {
  SceneSettings s;
  s.name = name;
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return s;
  std::string bytes;
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, f)) > 0;) bytes.append(buf, n);
  // A read error (a folder opened as a file) reads as no file, as it does for the plugin.
  s.found = !ferror(f);
  fclose(f);
  if (!s.found) return s;
  size_t pos = 0;
  // The first 24 lines matter, and labels are taken from the fifth on, so at most 20 are
  // collected. The position in the file decides which label is which; the text before the equals
  // sign is ignored.
  for (int line = 1; line <= 24 && pos < bytes.size(); ++line) {
    size_t lf = bytes.find('\n', pos);
    size_t end = lf == std::string::npos ? bytes.size() : lf;
    // A carriage return is dropped only in front of a line feed. On a last line without a line
    // feed it stays part of the value.
    size_t stop = lf != std::string::npos && end > pos && bytes[end - 1] == '\r' ? end - 1 : end;
    std::string value = bytes.substr(pos, stop - pos);
    size_t eq = value.find('=');
    // Only the first equals sign separates, so "Label=a=b" gives "a=b". A line without one is
    // taken whole, and spaces around the value are kept.
    if (eq != std::string::npos) value = value.substr(eq + 1);
    value = value.substr(0, value.find('\0'));  // the game reads the label up to its first 0 byte
    if (line >= 5) s.labels.push_back(value);
    if (lf == std::string::npos) break;
    pos = lf + 1;
  }
  while (s.labels.size() < 20) s.labels.push_back("");
  return s;
}

// Why no prompt can have this label, with the labels there are; "" when one can.
static std::string unknownLabel(const std::string& label, const SceneSettings& settings) {
  std::string list;
  std::set<std::string> seen;
  for (const std::string& l : settings.labels) {
    // Looks for an exact match while collecting the list for the message. Empty and repeated
    // labels are left out of that list.
    if (l == label) return "";
    if (l.empty() || !seen.insert(l).second) continue;
    list += (list.empty() ? "\"" : ", \"") + l + "\"";
  }
  std::string why = "no prompt is labelled \"" + label + "\": ";
  if (!settings.found) return why + "with no " + settings.name + " the prompts have no labels";
  if (list.empty()) return why + settings.name + " gives the prompts no labels";
  return why + "the labels of " + settings.name + " are " + list;
}

//-----------------------------------------------------------------------------
// The parser
//-----------------------------------------------------------------------------

namespace {

// The earliest frame the lines of a time can take place in, told from the lines alone. Frame f
// begins (f - 1) frame lengths after frame 1 began, so a game time falls in the first frame
// that begins at it or later; a relative time counts from the earliest frame of the time
// above; a wait of the plugin only makes lines later. A time whose frame comes before the
// earliest frame of the time above would go back. Frames and game time stop being related
// when a scene line changes the frame length once the script runs.
struct Earliest {
  // Starts at 1 so that a relative time on the first @ line counts from the first frame, as the
  // player's anchor does.
  int64_t frame = 1;     // of the time above (frame 1 before the first)
  int64_t frameMs = -1;  // the frame length the frames are counted with; -1 until the first @
  bool known = true;     // false once the frame length changed: nothing more is checked
  int line = 0;          // the time above, for messages
  std::string written;

  // Division rounded up. With 16 ms frames, 5000 ms needs (5000 + 15) / 16 = 313 frames, since 312
  // cover only 4992 ms. The frame length has to be positive, which parseScene makes sure of before
  // it uses this.
  static int64_t framesFor(int64_t ms, int64_t frameMs) { return (ms + frameMs - 1) / frameMs; }

  // The earliest frame of time t, coming after the time above.
  int64_t frameOf(const SceneTime& t) const {
    switch (t.kind) {
      case SceneTime::atFrame:
        return t.value;
      case SceneTime::atMs:
        // One more than the frame lengths needed, because frame 1 begins at 0 ms: at 16 ms a
        // frame, 32 ms is 2 lengths and falls in frame 3.
        return 1 + framesFor(t.value, frameMs);
      case SceneTime::afterFrames:
        return frame + t.value;
      case SceneTime::afterMs:
        return frame + framesFor(t.value, frameMs);
      case SceneTime::setUp:
        break;
    }
    return frame;
  }

  std::string above() const {
    return "line " + std::to_string(line) + " (" + written + "), which happens at frame " + std::to_string(frame) +
           " (" + Timeline::elapsedText((frame - 1) * frameMs) + ") or later";
  }
};

}  // namespace

bool parseScene(const std::string& file, const std::string& name, Scene* scene, std::string* error,
                const SceneSettings* settings) {
  *scene = Scene();
  // The scene has just been reset, so nothing of an earlier parse stays in it. On failure it may
  // be left partly filled, and the caller has to go by the returned value.
  scene->name = name;
  // A byte order mark is how some editors begin a UTF-8 file: not part of the first word.
  std::string text = file.compare(0, 3, "\xEF\xBB\xBF") == 0 ? file.substr(3) : file;
  if (text.compare(0, 2, "\xFF\xFE") == 0 || text.compare(0, 2, "\xFE\xFF") == 0) {
    *error = name + ": the scene is saved as UTF-16; save it as UTF-8";
    return false;
  }
  // Commands are tried on a world of their own; the current world is left as it was.
  World* saved = currentWorldOrNull();
  std::string message;
  int lineNo = 0;
  {
    World scratch;
    Earliest earliest;
    size_t pos = 0;
    // The position may equal the size so that a last line without a line feed is read, and so that
    // an empty text still counts as one line. The first message ends the loop, so one mistake is
    // reported at a time.
    while (message.empty() && pos <= text.size()) {
      size_t nl = text.find('\n', pos);
      if (nl == std::string::npos) nl = text.size();
      std::string line = text.substr(pos, nl - pos);
      pos = nl + 1;
      ++lineNo;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      // A comment starts at the first '#', wherever it stands, so a label that contains one cannot
      // be written in a scene.
      line = line.substr(0, line.find('#'));
      std::vector<Word> w = splitWords(line);
      if (w.empty()) continue;

      // The length may stand on any line and belongs to no group. "run" is counted from the last @
      // time when the scene is played, even if it is written above that time.
      if (w[0].text == "run" || w[0].text == "until") {
        if (scene->hasLength) {
          message = "the scene's length is already given on line " + std::to_string(scene->lengthLine);
        } else if (parseLength(w, scene, &message)) {
          scene->lengthLine = lineNo;
        }
        continue;
      }
      size_t first = 0;
      if (w[0].text[0] == '@') {
        SceneGroup g;
        g.line = lineNo;
        if (!parseTime(w, &g.time, &first, &message)) break;
        for (size_t i = 0; i < first; ++i) g.written += (i ? " " : "") + w[i].text;
        // Taken at the first @, after the set-up lines have been tried, so a frame length chosen
        // in the set-up is the one used for counting.
        if (earliest.frameMs < 0) earliest.frameMs = scratch.frameMs;
        // Once switched off it stays off, even if a later line restores the old frame length,
        // because the frames in between can no longer be converted to time.
        if (scratch.frameMs != earliest.frameMs || scratch.frameMs <= 0) earliest.known = false;
        const SceneTime& t = g.time;
        if (earliest.known) {
          // A relative time counts forward from the one above and cannot go back, so only absolute
          // times are compared. Equal frames are allowed: two @ lines may share a frame.
          bool absolute = t.kind == SceneTime::atFrame || t.kind == SceneTime::atMs;
          // Past the cap, and kept from overflowing.
          int64_t frame =
              t.value > maxSceneFrames * (int64_t)earliest.frameMs ? maxSceneFrames + 1 : earliest.frameOf(t);
          if (frame > maxSceneFrames) {
            message = g.written + " lies past the " + std::to_string(maxSceneFrames) + " frames a scene plays at most";
          } else if (absolute && frame < earliest.frame) {
            std::string at = t.kind == SceneTime::atMs ? " (frame " + std::to_string(frame) + ")" : "";
            message = g.written + at + " is earlier than " + earliest.above() +
                      ": a later @ never happens before an earlier one";
          }
          if (!message.empty()) break;
          earliest.frame = frame;
          earliest.line = lineNo;
          earliest.written = g.written;
        }
        scene->groups.push_back(g);
        // A line with nothing after the time opens a group, and the lines below join it until the
        // next @.
        if (first == w.size()) continue;
      } else if (scene->groups.empty()) {
        SceneGroup setUp;
        // Lines above the first @ share one group at the front of the list. The player applies it
        // before the script is started.
        setUp.line = lineNo;
        scene->groups.push_back(setUp);
      }
      SceneEvent ev;
      ev.line = lineNo;
      if (!parseEvent(scratch, line, w, first, &ev, &message)) break;
      const Expectation& e = ev.expect;
      bool byLabel = ev.kind == SceneEvent::completion && ev.handle == 0;
      bool named =
          byLabel || (ev.kind == SceneEvent::check && (e.kind == Expectation::shown || e.kind == Expectation::hidden));
      // Tested after the event has been read, so a misspelt check or completion is reported for
      // its wording first.
      if (ev.kind == SceneEvent::check && scene->groups.back().time.kind == SceneTime::setUp)
        message = "a check needs an @ time: the script has not run yet during the set-up";
      else if (ev.kind == SceneEvent::completion && scene->groups.back().time.kind == SceneTime::setUp)
        message = "a completion needs an @ time: the script registers its prompts when it first runs";
      else if (named && settings) {
        message = unknownLabel(byLabel ? ev.label : e.name, *settings);
        if (!message.empty() && byLabel) message += " (complete N takes the prompt with handle N)";
      }
      if (message.empty()) scene->groups.back().events.push_back(ev);
    }
    if (message.empty() && scene->hasLength && scene->lengthIsUntil && earliest.known && earliest.line > 0) {
      // An until that the lines' own times already pass.
      if (earliest.frameOf(scene->length) < earliest.frame) {
        // The loop has left lineNo at the end of the file. The mistake is in the length line, so
        // the message is pointed there.
        lineNo = scene->lengthLine;
        message = "the scene ends (until " + timeText(scene->length) + ") before " + earliest.above();
      }
    }
  }
  // Done after the block has ended and the scratch world is gone, and on the failing paths too,
  // since they leave the loop and not the function.
  setCurrentWorld(saved);
  // A length line alone is enough to play: "run 300" watches the script for 300 frames without
  // doing anything.
  if (message.empty() && scene->groups.empty() && !scene->hasLength) {
    // Played, it would run one frame and pass: a run that proved nothing.
    bool blank = text.find_first_not_of(" \t\r\n") == std::string::npos;
    *error = name + ": nothing to play: the scene " + (blank ? "is empty" : "has only comments and blank lines") +
             "; write at least one event, check, or run line";
    return false;
  }
  if (message.empty()) return true;
  *error = name + ":" + std::to_string(lineNo) + ": " + message;
  return false;
}

// Cuts at the last slash of either kind, so Windows and Unix paths give the same title. A path
// that ends in a slash gives an empty name.
std::string sceneBaseName(const std::string& path) {
  size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

//-----------------------------------------------------------------------------
// Playing
//-----------------------------------------------------------------------------

namespace {

// The run of one scene.
struct Player {
  // The world and the scene are held by reference and have to outlive the player. playScene keeps
  // the player for one call.
  World& w;
  const Scene& scene;
  Timeline tl;
  int checks = 0, failed = 0;
  int64_t frame = 0, ms = 0;          // the scene frame about to run, and the game time before it
  std::string error;                  // why the scene could not be played to its end
  int errorStatus = 2;                // the exit status error ends the run with
  std::vector<std::string> failures;  // the failed checks, as the runners print them
  bool html = false;
  bool utf8 = true;

  Player(World& world, const Scene& s, const PlayOptions& o)
      : w(world), scene(s), tl(world, o.listPrompts, o.traceCalls) {}

  // The prompt a player completing LABEL takes: a shown one first.
  Prompt* promptFor(const std::string& label) {
    // The first prompt with the label is remembered even when it is not on screen. It lets
    // complete() say why it cannot be taken, and gives "force complete" something to take.
    Prompt* first = nullptr;
    for (auto& entry : w.prompts) {
      Prompt& p = entry.second;
      if (!p.hasText || p.label != label) continue;
      if (w.promptShown(p.handle)) return &p;
      if (!first) first = &p;
    }
    return first;
  }

  std::string at(const SceneEvent& ev) const { return scene.name + ":" + std::to_string(ev.line) + ": "; }

  // The prompts on screen, as a completion's message lists them.
  std::string onScreen() const {
    std::string list;
    for (const auto& entry : w.prompts) {
      const Prompt& p = entry.second;
      if (!w.promptShown(p.handle)) continue;
      std::string name = p.hasText && !p.label.empty() ? "\"" + p.label + "\"" : "#" + std::to_string(p.handle);
      list += (list.empty() ? "" : ", ") + name;
    }
    return list.empty() ? "none" : list;
  }

  // Takes a prompt, as the player does: only one on screen, unless forced. False with error
  // set when it cannot be taken.
  bool complete(const SceneEvent& ev, TimelineChange* line) {
    // An unknown label ends the run with status 2, as a mistake in the scene, while a prompt that
    // cannot be taken now sets status 1. An unknown handle leaves p null and is described by the
    // next statement.
    Prompt* p = ev.handle ? w.prompt(ev.handle) : promptFor(ev.label);
    std::string what = "complete " + (ev.handle ? std::to_string(ev.handle) : "\"" + ev.label + "\"");
    if (!p && !ev.handle) {
      // Labels are checked before the scene plays when its settings are known.
      error = at(ev) + "no prompt is labelled \"" + ev.label + "\" (complete N takes the prompt with handle N)";
      return false;
    }
    std::string why = !p                         ? "no prompt has that handle"
                      : w.promptShown(p->handle) ? ""
                      : p->visible               ? "the prompt is greyed out (shown, but not enabled)"
                                                 : "the prompt is not on screen";
    if (!why.empty() && !ev.forced) {
      error = at(ev) + what + " at frame " + std::to_string(frame) + ": " + why + "; on screen: " + onScreen() +
              " (force complete takes it all the same)";
      errorStatus = 1;
      return false;
    }
    // p may still be null here when completion of an unknown handle is forced, so the handle
    // written in the scene is used and p is read only for a completion by label.
    w.completePrompt(ev.handle ? ev.handle : p->handle);
    *line = sceneLineChange(ev.text, ev.line, why.empty() ? "" : " - " + why);
    return true;
  }

  // Applies one event; the line to print, or false with error set.
  bool apply(const SceneEvent& ev, TimelineChange* line) {
    std::string why;
    switch (ev.kind) {
      case SceneEvent::commands:
        // The commands passed on the scratch world, but the real one has moved on with the script,
        // so one can still fail. The commands before it stay applied.
        for (const std::string& c : ev.commandLines) {
          if (applyCommand(w, c, &why)) continue;
          error = at(ev) + why;
          return false;
        }
        *line = sceneLineChange(ev.text, ev.line);
        return true;
      case SceneEvent::completion:
        return complete(ev, line);
      case SceneEvent::check: {
        std::string actual;
        ++checks;
        bool held = checkExpectation(w, tl, ev.expect, &actual);
        // A failed check is recorded and the scene plays on, so one run reports them all. It
        // becomes exit status 1 in finish().
        if (!held) {
          ++failed;
          failures.push_back(at(ev) + "check failed at frame " + std::to_string(frame) + ": " + ev.text + "; found " +
                             actual);
        }
        *line = checkChange(ev.text, ev.line, held, actual);
        return true;
      }
    }
    return false;
  }

  bool applyGroup(const SceneGroup& g, bool setUp) {
    for (const SceneEvent& ev : g.events) {
      TimelineChange line;
      // The first event that cannot be applied ends the group, and play() then ends the run with
      // the error set here.
      if (!apply(ev, &line)) return false;
      if (setUp)
        tl.setUpLine(line);
      else
        tl.note(line);
    }
    return true;
  }

  // Compares with "at or later" because game time moves in whole frames: with 16 ms frames, 5000
  // ms is missed and the time falls due at 5008. Relative times count from the frame and game time
  // at which the group above was really applied.
  static bool due(const SceneTime& t, int64_t frame, int64_t ms, int64_t anchorFrame, int64_t anchorMs) {
    switch (t.kind) {
      case SceneTime::setUp:
        return true;
      case SceneTime::atFrame:
        return frame >= t.value;
      case SceneTime::atMs:
        return ms >= t.value;
      case SceneTime::afterFrames:
        return frame >= anchorFrame + t.value;
      case SceneTime::afterMs:
        return ms >= anchorMs + t.value;
    }
    return true;
  }

  PlayResult play(const PlayOptions& o) {
    PlayResult r;
    html = o.html;
    utf8 = o.utf8;
    tl.begin(sceneBaseName(scene.name), o.settingsFound
                                            ? o.settingsName
                                            : "none (no Hearthwood.ini: prompts have no labels, the action key is X)");
    size_t next = 0;
    if (!scene.groups.empty() && scene.groups[0].time.kind == SceneTime::setUp) {
      tl.beginSetUp();
      if (!applyGroup(scene.groups[0], true)) return finish(r, errorStatus);
      next = 1;
    }
    // Starting comes after the set-up, so the script's first frame already sees the world the
    // scene has prepared.
    if (!w.startRegisteredScript()) {
      error = "no script is registered with the host";
      return finish(r, 1);
    }
    // The world's counter need not be at zero, so the scene's frames are counted from its value
    // here and the first one is 1.
    const int64_t frame0 = w.frameNumber;
    int64_t anchorFrame = 1, anchorMs = 0;
    // A negative value means that this kind of end is not set. One of the two is filled in, at
    // once for until, otherwise when the last group has been applied.
    int64_t endFrame = -1, endMs = -1;
    if (scene.lengthIsUntil) (scene.length.kind == SceneTime::atFrame ? endFrame : endMs) = scene.length.value;
    bool endKnown = scene.lengthIsUntil;
    for (;;) {
      frame = w.frameNumber - frame0 + 1;
      tl.boundary(frame, ms);
      // Groups are taken in order, and several can fall due in one frame. A later one whose time
      // has come still waits for the one before it.
      while (next < scene.groups.size() && due(scene.groups[next].time, frame, ms, anchorFrame, anchorMs)) {
        if (!applyGroup(scene.groups[next], false)) return finish(r, errorStatus);
        // Moved after each group and inside the loop, so "@+0" joins the same frame while "@+10"
        // waits ten frames from here.
        anchorFrame = frame, anchorMs = ms;
        ++next;
      }
      // The end is worked out once the last group is done. If that happened at frame 100, "run
      // 300" gives frame 400, and the test below stops before that frame is run: frames 100 to 399
      // make 300.
      if (!endKnown && next == scene.groups.size()) {
        endKnown = true;
        if (scene.hasLength) {
          (scene.length.kind == SceneTime::afterFrames ? endFrame : endMs) =
              (scene.length.kind == SceneTime::afterFrames ? anchorFrame : anchorMs) + scene.length.value;
        } else {
          // After the last event's frame; right at it when only checks stand there.
          bool onlyChecks = next > 0 && scene.groups[next - 1].time.kind != SceneTime::setUp;
          if (onlyChecks)
            for (const SceneEvent& ev : scene.groups[next - 1].events) onlyChecks &= ev.kind == SceneEvent::check;
          // After an action one more frame is run so that the script can react to it. After checks
          // alone nothing is left to wait for, and the scene ends on the spot.
          endFrame = anchorFrame + (onlyChecks ? 0 : 1);
        }
      }
      bool ended = (endFrame >= 0 && frame >= endFrame) || (endMs >= 0 && ms >= endMs);
      // Tested after this frame's groups have been applied, so a check at @900 is still made in a
      // scene that ends with until @900.
      if (ended) {
        if (next < scene.groups.size()) {
          error = scene.name + ":" + std::to_string(scene.groups[next].line) + ": this time (" +
                  timeText(scene.groups[next].time) + ") comes after the scene's end (line " +
                  std::to_string(scene.lengthLine) + ")";
          return finish(r, 2);
        }
        break;
      }
      if (frame > maxSceneFrames) {
        error = scene.name + ": the scene runs past " + std::to_string(maxSceneFrames) + " frames";
        return finish(r, 2);
      }
      tl.beforeStep();
      // The timer is a 32-bit count that may wrap. The unsigned difference stays right across
      // that: from 0xFFFFFFF0 to 0x10 is 32 ms. The sum is kept in 64 bits.
      uint32_t t0 = w.timer;
      bool ran = w.step();
      ms += (uint32_t)(w.timer - t0);
      // Called before the result of the step is looked at, so the timeline also gets what the
      // script did in the frame in which it stopped.
      tl.afterStep();
      if (!ran) {
        error = "the script stopped running at frame " + std::to_string(frame);
        return finish(r, 1);
      }
    }
    return finish(r, 0);
  }

  PlayResult& finish(PlayResult& r, int code) {
    // Closes the timeline before it is turned into text below. The paths that end early come
    // through here as well, so the caller gets the timeline up to the point of failure.
    tl.finish(error, frame, ms, checks, failed);
    // A run without another error still fails on a failed check or a protocol error. A code that
    // is already set is kept, so a scene mistake stays 2.
    if (code == 0 && (failed > 0 || !w.protocolErrors.empty())) code = 1;
    r.exitCode = code;
    r.error = error;
    r.failedChecks = failures;
    r.timeline = timelineText(tl.record(), utf8);
    if (html) r.html = timelineHtml(tl.record());
    return r;
  }
};

}  // namespace

PlayResult playScene(World& world, const Scene& scene, const PlayOptions& options) {
  Player player(world, scene, options);
  return player.play(options);
}

}  // namespace sim

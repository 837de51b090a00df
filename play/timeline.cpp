// Hearthwood scene player — the timeline: its recorder and its text (the HTML page is drawn in
// play/timeline_html.cpp from the same records).
//
// Index: formatting · capture · the diff · folding · text.
#include "play/timeline.h"

#include <stdio.h>
#include <stdlib.h>

#include "play/timeline_marks.h"

namespace sim {

//-----------------------------------------------------------------------------
// Formatting
//-----------------------------------------------------------------------------

std::string Timeline::clockText(int32_t s) {
  // Hours do not wrap at 24: 3661 gives "01:01:01" and 90000 gives "25:00:00".
  char buf[16];
  snprintf(buf, sizeof buf, "%02d:%02d:%02d", (int)(s / 3600), (int)(s / 60 % 60), (int)(s % 60));
  return buf;
}

std::string Timeline::elapsedText(int64_t ms) {
  // Whole division and remainder, so nothing is rounded: 1500 gives "1.500s" and 59999 gives
  // "59.999s".
  char buf[32];
  snprintf(buf, sizeof buf, "%lld.%03llds", (long long)(ms / 1000), (long long)(ms % 1000));
  return buf;
}

static std::string posText(const Pos& p, float heading) {
  return "(" + formatFloat(p.x) + ", " + formatFloat(p.y) + ", " + formatFloat(p.z) + ") heading " +
         formatFloat(heading);
}

// An event is printed from its ready-made text and has no key. foldable() refuses any step that
// holds one, so a line built here also keeps its step out of a run.
static TimelineChange eventChange(const std::string& text, TimelineChange::Topic topic = TimelineChange::other) {
  TimelineChange c;
  c.kind = TimelineChange::event;
  c.topic = topic;
  c.text = text;
  return c;
}

// Carries each end of the change twice: as text, which is printed and which extends() compares to
// chain steps, and as a number, which afterStep() turns into a point. The key must stay the same
// from step to step or the run breaks.
static TimelineChange valueChange(TimelineChange::Topic topic, const std::string& key, int64_t from, int64_t to,
                                  const std::string& fromText, const std::string& toText) {
  TimelineChange c;
  c.kind = TimelineChange::value;
  c.topic = topic;
  c.key = key;
  c.from = fromText;
  c.to = toText;
  c.number = from;
  c.toNumber = to;
  return c;
}

// The whole line goes into the key and text stays empty: the key is what is printed, what
// callChanges() uses to drop duplicates within a step, and what extends() matches between steps.
static TimelineChange repeatChange(const std::string& text) {
  TimelineChange c;
  c.kind = TimelineChange::repeat;
  c.key = text;
  return c;
}

// "horse health (core 0): asked 101, kept at 100": a line of its own in every step that asks
// it again, so that a run of them folds into one.
static TimelineChange offScaleChange(const std::string& who, int32_t core, int32_t asked, int32_t held) {
  // Both numbers are part of the key, so a run goes on only while the same value is asked and the
  // same one kept: asking 101 and then 102 gives two separate lines.
  std::string value = who + " " + coreText(core);
  TimelineChange c = repeatChange(value + ": asked " + std::to_string(asked) + ", kept at " + std::to_string(held));
  c.topic = TimelineChange::offScale;
  c.who = who;
  c.name = value;
  c.index = core;
  c.number = asked;
  c.toNumber = held;
  return c;
}

TimelineChange sceneLineChange(const std::string& text, int line, const std::string& remark,
                               const std::string& late) {
  // The pieces are stored next to the finished text, so a reader of the record need not parse them
  // out again. The line number also reaches sceneScenarios(), where 0 means "no scene line".
  TimelineChange c = eventChange("~ " + text + "  (line " + std::to_string(line) + late + ")" + remark,
                                 TimelineChange::sceneLine);
  c.name = text;
  c.line = line;
  c.late = late;
  return c;
}

// "✓ expect ...  (line N)" or "! expect ...: FAILED, WHAT  (line N)".
static std::string checkLine(const TimelineChange& c, bool utf8) {
  // The late remark goes inside the brackets, right after the line number. Only the mark of a
  // check that held depends on utf8; a failed one starts with a plain "!".
  std::string where = "  (line " + std::to_string(c.line) + c.late + ")";
  return c.on ? metMark(utf8) + (" " + c.name) + where : "! " + c.name + ": FAILED, " + c.detail + where;
}

TimelineChange checkChange(const std::string& text, int line, bool held, const std::string& actual,
                           const std::string& late) {
  // The text is made with the UTF-8 mark, but blockText() builds the line again from name, detail,
  // line, on and late, because only there is it known whether the output may use UTF-8.
  TimelineChange c;
  c.kind = TimelineChange::event;
  c.topic = TimelineChange::check;
  c.name = text;
  c.detail = actual;
  c.line = line;
  c.on = held;
  c.late = late;
  c.text = checkLine(c, true);
  return c;
}

std::string Timeline::who(int32_t handle) const {
  if (handle == world.playerHandle) return "player";
  if (handle == world.horseHandle) return "horse";
  return "character " + std::to_string(handle);
}

std::string Timeline::nameOf(uint32_t hash) const {
  // A hash with no known name is still printed, as eight hex digits, so 0x1F becomes "0x0000001F".
  // Looking it up with find() leaves the name table unchanged.
  auto it = world.names.find(hash);
  if (it != world.names.end()) return it->second;
  char buf[16];
  snprintf(buf, sizeof buf, "0x%08X", hash);
  return buf;
}

// "Wash face" [INPUT_CONTEXT_Y]; the handle too when the label does not tell it apart.
std::string Timeline::promptText(const Prompt& p) const {
  // A prompt in the world counts itself, so a count above 1 means another one has the same label.
  // Hidden prompts count too. An empty label gets the handle in any case, since it tells the
  // reader nothing.
  int sameLabel = 0;
  for (const auto& entry : world.prompts)
    if (entry.second.label == p.label) ++sameLabel;
  std::string text = "\"" + p.label + "\" [" + nameOf(p.control) + "]";
  if (p.label.empty() || sameLabel > 1) text += " #" + std::to_string(p.handle);
  if (p.group != 0) text += " (horse)";
  return text;
}

//-----------------------------------------------------------------------------
// Capture
//-----------------------------------------------------------------------------

Timeline::Timeline(World& w, bool list, bool calls) : world(w), listPrompts(list), traceCalls(calls) {}

Timeline::View Timeline::capture() const {
  // The view holds copies, so the later run of the step cannot alter the "before" side of the
  // diff. Points are keyed by handle here for the lookups in the diff. Speech is kept only as a
  // count: speechChanges() reads the lines from that index on, which relies on lines being added
  // at the end.
  View v;
  v.prompts = world.prompts;
  v.characters = world.characters;
  for (const ScenarioPoint& p : world.points) v.points[p.handle] = p;
  v.effects = world.screenEffects;
  v.speechCount = world.speech.size();
  v.clockSeconds = world.clockSeconds;
  return v;
}

int Timeline::callCount(const std::string& operation) const {
  // Counts grow in afterStep(), so calls of a step still running are not in them yet. An operation
  // that was not called gives 0.
  auto it = callCounts.find(operation);
  return it == callCounts.end() ? 0 : it->second;
}

//-----------------------------------------------------------------------------
// The diff
//-----------------------------------------------------------------------------

// 0 hidden, 1 shown, 2 shown but disabled (greyed out).
static int promptState(const Prompt& p) { return !p.visible ? 0 : p.enabled ? 1 : 2; }

template <typename Map>
static int32_t valueIn(const Map& m, int32_t key) {
  // A missing entry reads as 0, so a value that first appears as 0 is no change, and one that
  // first appears as 40 shows as 0 -> 40.
  auto it = m.find(key);
  return it == m.end() ? 0 : it->second;
}

// What the step asked of the game, read off the trace: what the text tells apart from the
// state it left.
struct Timeline::StepCalls {
  // The counts are used only for whether the character is there at all; how often it was asked
  // changes no line.
  std::map<int32_t, int> tasksCleared, weaponsHidden;  // by character
  std::map<int32_t, int32_t> useRequested;             // character -> point asked for
  std::vector<TimelineChange> overpowers;              // overpowerCore, in order
  std::vector<TimelineChange> lines;                   // other effects asked, in order
  std::vector<std::string> disabledControls;           // in the order asked, each once
  // These point into world.trace and are good only while it is left alone. beforeStep() clears it,
  // so a StepCalls must not outlive the diff it was read for.
  std::vector<const Call*> flagsSet;                   // setScenarioPointFlag calls, in order
  std::set<std::pair<int32_t, int32_t>> coresSet;      // (character, core) setCoreValue asked for
  bool clockAdvanced = false;
  int64_t waitMs = 0;  // the wait the step ended in; 0 for a wait of 0
};

Timeline::StepCalls Timeline::readCalls() const {
  StepCalls s;
  for (const Call& call : world.trace) {
    if (call.kind == CallKind::scriptWait) {
      // A wait of 0 or less is passed over, so waitMs keeps its 0 and no wait line is made. With
      // several positive waits in the trace the last one counts.
      if (!call.slots.empty() && call.slots[0] > 0) s.waitMs = (int64_t)call.slots[0];
      continue;
    }
    // A call the world could not decode (a protocol error, reported above) has no arguments.
    if (call.kind != CallKind::op || call.args.empty()) continue;
    const std::string& n = call.name;
    if (n == "addToClock") {
      s.clockAdvanced = true;
    } else if (n == "clearTasks") {
      ++s.tasksCleared[call.arg(0).i()];
    } else if (n == "hideWeapons") {
      ++s.weaponsHidden[call.arg(0).i()];
    } else if (n == "useScenarioPoint") {
      // A later request for the same character replaces the earlier one, so only the last point
      // asked for is compared with the point in use.
      s.useRequested[call.arg(0).i()] = call.arg(1).i();
    } else if (n == "setCoreValue") {
      s.coresSet.insert({call.arg(0).i(), call.arg(1).i()});
    } else if (n == "overpowerCore") {
      // Kept apart from the other lines because callChanges() prints these before the clock and
      // the rest after it.
      s.overpowers.push_back(eventChange(who(call.arg(0).i()) + " " + coreText(call.arg(1).i()) +
                                         " overpowered with " + formatFloat(call.arg(2).f())));
    } else if (n == "clearDirt") {
      // A repeat, not an event: asked in every frame of an animation it prints once per step and
      // can fold over many steps.
      s.lines.push_back(repeatChange(who(call.arg(0).i()) + " washed clean"));
    } else if (n == "setWeaponDegradation") {
      s.lines.push_back(repeatChange("gun-cleaning effect"));
    } else if (n == "disableControl") {
      std::string control = nameOf(call.arg(1).u());
      bool listed = false;
      // A plain search instead of a set keeps the order of asking, which becomes part of the
      // line's key in callChanges().
      for (const std::string& c : s.disabledControls) listed = listed || c == control;
      if (!listed) s.disabledControls.push_back(control);
    } else if (n == "setScenarioPointFlag") {
      // Only remembered here. The line names the character sent to the point, and that
      // useScenarioPoint call may come later in the same step, so flagChanges() writes it once the
      // whole trace is read.
      s.flagsSet.push_back(&call);
    } else if (n == "restoreStamina") {
      // The bar around the core, which the game refills: not the core's value.
      s.lines.push_back(eventChange(who(call.arg(0).i()) + "'s stamina bar refilled with " +
                                    formatFloat(call.arg(1).f()) + " (restoreStamina; the core is unchanged)"));
    }
  }
  return s;
}

//--- protocol errors: the plugin broke the host's rules
void Timeline::errorChanges(std::vector<TimelineChange>& out) const {
  // errorsSeen is the first error not yet told. afterStep() moves it on after the diff, so an
  // error raised between two steps is told with the next step, and each error once.
  for (size_t i = errorsSeen; i < world.protocolErrors.size(); ++i)
    out.push_back(eventChange("! protocol error: " + world.protocolErrors[i], TimelineChange::error));
}

//--- prompts: shown, greyed out, hidden; and those registered in the step
void Timeline::promptChanges(const View& was, const View& now, std::vector<TimelineChange>& out) const {
  // Besides the printed line, the change keeps the prompt's parts and its new state. A hidden
  // prompt has on false; a greyed one has both on and greyed true.
  auto promptChange = [&](const std::string& line, const Prompt& p, int state) {
    TimelineChange c = eventChange(line, TimelineChange::prompt);
    c.handle = p.handle;
    c.name = p.label;
    c.detail = nameOf(p.control);
    c.subject = promptText(p);
    c.on = state != 0;
    c.greyed = state == 2;
    if (p.group != 0) c.who = "horse";
    return c;
  };
  int registered = 0;
  for (const auto& entry : now.prompts) {
    const Prompt& p = entry.second;
    auto old = was.prompts.find(entry.first);
    // A prompt not seen before counts as hidden. One registered and shown within the same step
    // therefore gets its "+" line, while one registered but still hidden only adds to the count
    // below.
    int from = old == was.prompts.end() ? 0 : promptState(old->second);
    if (old == was.prompts.end()) ++registered;
    int to = promptState(p);
    if (from == to) continue;
    if (to == 0)
      out.push_back(promptChange("- prompt " + promptText(p), p, to));
    else if (from == 0)
      out.push_back(promptChange("+ prompt " + promptText(p) + (to == 2 ? " greyed out" : ""), p, to));
    else
      out.push_back(promptChange("prompt " + promptText(p) + (to == 2 ? " greyed out" : " enabled"), p, to));
  }
  if (registered == 0) return;
  // The count is one line however many were registered; the single prompts follow only when the
  // timeline was made with listPrompts.
  out.push_back(eventChange(std::to_string(registered) + " prompts registered"));
  if (!listPrompts) return;
  for (const auto& entry : now.prompts) {
    if (was.prompts.count(entry.first)) continue;
    const Prompt& p = entry.second;
    std::string line = "  #" + std::to_string(p.handle) + " [" + nameOf(p.control) + "] \"" + p.label + "\"";
    if (p.hasPriority) line += " priority " + std::to_string(p.priority);
    out.push_back(eventChange(line));
  }
}

//--- scenario points made and gone (a point a character started on is told with the start)
void Timeline::pointChanges(const View& was, const View& now, std::vector<TimelineChange>& out) const {
  std::set<int32_t> startedOn;  // points a character started on in this step
  for (const auto& entry : now.characters) {
    const Character& c = entry.second;
    auto old = was.characters.find(entry.first);
    // A character that first appears in this step has no earlier state to compare with, so it is
    // skipped here and in the other per-character diffs.
    if (old == was.characters.end()) continue;
    if (c.usingPoint != 0 && c.usingPoint != old->second.usingPoint) startedOn.insert(c.usingPoint);
  }
  for (const auto& entry : now.points) {
    const ScenarioPoint& p = entry.second;
    auto old = was.points.find(entry.first);
    bool existed = old != was.points.end() && old->second.exists;
    std::string what = "point " + std::to_string(p.handle) + " " + nameOf(p.type);
    // A new point that a character started on gets no "+" line, since scenarioChanges() gives its
    // position with the start.
    if (old == was.points.end() && !startedOn.count(p.handle))
      out.push_back(eventChange("+ " + what + " at " + posText(p.pos, p.heading)));
    // Also true for a point made and deleted within one step, which gets both its "+" and its "-"
    // line. A point already gone before the step gives nothing.
    if ((existed || old == was.points.end()) && !p.exists) out.push_back(eventChange("- " + what));
  }
}

// A point's flag, named by the point and whoever was sent to it in the same step.
void Timeline::flagChanges(const View& now, StepCalls& s) const {
  // The lines are added to s.lines and not to the output, so this has to run before callChanges(),
  // which copies s.lines out.
  for (const Call* call : s.flagsSet) {
    int32_t handle = call->arg(0).i();
    std::string point = "point " + std::to_string(handle);
    auto p = now.points.find(handle);
    if (p != now.points.end()) point += " " + nameOf(p->second.type);
    for (const auto& asked : s.useRequested)
      if (asked.second == handle) point = who(asked.first) + "'s " + point;
    s.lines.push_back(
        eventChange(point + ": " + pointFlagText(call->arg(1).i()) + (call->arg(2).i() != 0 ? " set" : " cleared")));
  }
}

//--- scenarios ended and started, tasks cleared, points asked for and not taken
void Timeline::scenarioChanges(const View& was, const View& now, const StepCalls& s,
                               std::vector<TimelineChange>& out) const {
  for (const auto& entry : now.characters) {
    const Character& c = entry.second;
    auto old = was.characters.find(entry.first);
    if (old == was.characters.end()) continue;
    const Character& o = old->second;
    std::string name = who(c.handle);
    // Moving to another point counts as a new start even if the scenario is the same, so "ends"
    // and "starts" are both told.
    bool restarted = c.usingPoint != 0 && c.usingPoint != o.usingPoint;
    bool changed = c.scenario != o.scenario || c.inAnyScenario != o.inAnyScenario || restarted;
    // The hash is 0 when the character is in some scenario whose type is not recorded; the name
    // then reads "a scenario".
    auto scenarioChange = [&](const std::string& line, uint32_t scenario, bool starts) {
      TimelineChange sc = eventChange(line, TimelineChange::scenario);
      sc.who = name;
      sc.name = scenario ? nameOf(scenario) : std::string("a scenario");
      sc.on = starts;
      return sc;
    };
    // The end comes before the start, so a switch within one step reads in the order it happened.
    if (changed && o.performing())
      out.push_back(scenarioChange(name + " ends " + (o.scenario ? nameOf(o.scenario) : std::string("a scenario")),
                                   o.scenario, false));
    if (changed && c.performing()) {
      std::string line = name + " starts " + (c.scenario ? nameOf(c.scenario) : std::string("a scenario"));
      auto p = now.points.find(c.usingPoint);
      // Place and duration belong to a newly taken point. A change that did not come with one is
      // told without them.
      if (restarted && p != now.points.end()) line += " at " + posText(p->second.pos, p->second.heading);
      if (restarted && c.useDuration > 0) line += " for " + std::to_string(c.useDuration) + " ms";
      out.push_back(scenarioChange(line, c.scenario, true));
    }
    // Told only when no scenario change was seen, since otherwise the "ends" line already shows
    // what the clearing did.
    if (!changed && s.tasksCleared.count(c.handle)) out.push_back(eventChange(name + "'s tasks cleared"));
    auto asked = s.useRequested.find(c.handle);
    // Compares the request with the outcome: asked for point 7 and using point 7 after the step
    // gives no line here, asked for 7 and using 0 or 9 does.
    if (asked != s.useRequested.end() && c.usingPoint != asked->second)
      out.push_back(eventChange(name + " asked to use point " + std::to_string(asked->second)));
  }
}

//--- speech
void Timeline::speechChanges(const View& was, std::vector<TimelineChange>& out) const {
  // Lines from the old count on were spoken in between the two views; the count was taken in
  // capture().
  for (size_t i = was.speechCount; i < world.speech.size(); ++i) {
    TimelineChange c =
        eventChange(who(world.speech[i].character) + " says " + world.speech[i].line, TimelineChange::speech);
    c.who = who(world.speech[i].character);
    c.name = world.speech[i].line;
    out.push_back(c);
  }
}

//--- what characters hold and how they walk
void Timeline::handChanges(const View& was, const View& now, const StepCalls& s,
                           std::vector<TimelineChange>& out) const {
  for (const auto& entry : now.characters) {
    const Character& c = entry.second;
    auto old = was.characters.find(entry.first);
    if (old == was.characters.end()) continue;
    const Character& o = old->second;
    // Only props that are gone after the step give a line. Names present in both views, or new in
    // this one, do not.
    for (const auto& prop : o.props)
      if (!c.props.count(prop.first)) out.push_back(eventChange(who(c.handle) + " puts away " + prop.first));
    if (c.locomotionStyle != o.locomotionStyle) {
      out.push_back(eventChange(c.locomotionStyle.empty() ? who(c.handle) + "'s walking style cleared"
                                                          : who(c.handle) + "'s walking style: " + c.locomotionStyle));
    }
    // Read from the calls, not from state, so it is told in each step that asks for it, even if
    // nothing changed in the hands.
    if (s.weaponsHidden.count(c.handle)) out.push_back(eventChange(who(c.handle) + " puts the weapons away"));
  }
}

//--- screen effects
void Timeline::effectChanges(const View& was, const View& now, std::vector<TimelineChange>& out) {
  auto effectChange = [&](const std::string& e, bool on) {
    TimelineChange c = eventChange((on ? "+ screen effect " : "- screen effect ") + e, TimelineChange::effect);
    c.name = e;
    c.on = on;
    return c;
  };
  // Comparing the two sets tells only the net result: an effect switched on and off again within
  // one step leaves no line.
  for (const std::string& e : now.effects)
    if (!was.effects.count(e)) out.push_back(effectChange(e, true));
  for (const std::string& e : was.effects)
    if (!now.effects.count(e)) out.push_back(effectChange(e, false));
}

//--- cores and attributes; a core asked for off the game's scale, with the value it kept
void Timeline::valueChanges(const View& was, const View& now, const StepCalls& s,
                            std::vector<TimelineChange>& out) const {
  for (const auto& entry : now.characters) {
    const Character& c = entry.second;
    auto old = was.characters.find(entry.first);
    if (old == was.characters.end()) continue;
    const Character& o = old->second;
    // The keys of both views are joined, so a value present on one side only is compared with 0.
    // Sets also give a fixed ascending order, which folding needs because extends() matches
    // changes by position.
    std::set<int32_t> cores, attributes;
    for (const auto& v : c.cores) cores.insert(v.first);
    for (const auto& v : o.cores) cores.insert(v.first);
    for (const auto& v : c.attributes) attributes.insert(v.first);
    for (const auto& v : o.attributes) attributes.insert(v.first);
    auto counted = [&](TimelineChange::Topic topic, const std::string& what, int32_t i, int32_t from, int32_t to) {
      TimelineChange v =
          valueChange(topic, who(c.handle) + " " + what, from, to, std::to_string(from), std::to_string(to));
      v.who = who(c.handle);
      v.index = i;
      return v;
    };
    for (int32_t i : cores) {
      int32_t from = valueIn(o.cores, i), to = valueIn(c.cores, i);
      if (from != to) out.push_back(counted(TimelineChange::core, coreText(i), i, from, to));
      int32_t asked = valueIn(c.coresAsked, i);
      // The asked value stays in the character's state, so coresSet limits the line to steps that
      // really called setCoreValue. With 100 held and 101 asked each step, no value line appears
      // (100 to 100) and only the off-scale repeat remains, which can fold.
      if (s.coresSet.count({c.handle, i}) && asked != to) out.push_back(offScaleChange(who(c.handle), i, asked, to));
    }
    for (int32_t i : attributes) {
      int32_t from = valueIn(o.attributes, i), to = valueIn(c.attributes, i);
      if (from != to) out.push_back(counted(TimelineChange::attribute, attributeText(i), i, from, to));
    }
  }
}

//--- the clock, effects asked (each repeated one once), the wait the step ended in
void Timeline::callChanges(const View& was, const View& now, StepCalls& s, std::vector<TimelineChange>& out) const {
  out.insert(out.end(), s.overpowers.begin(), s.overpowers.end());
  // Told only when addToClock was called; time that passes by itself would otherwise put a line in
  // nearly every step. As a value it can fold: 06:00:00 -> 06:01:00 and then -> 06:02:00 becomes
  // 06:00:00 -> 06:02:00.
  if (s.clockAdvanced)
    out.push_back(valueChange(TimelineChange::clock, "clock", was.clockSeconds, now.clockSeconds,
                              clockText(was.clockSeconds), clockText(now.clockSeconds)));
  if (!s.disabledControls.empty()) {
    // All controls go into one line, which is also the key: a step that disables one more control,
    // or the same ones in another order, starts a new run.
    std::string line = "controls disabled:";
    for (const std::string& c : s.disabledControls) line += " " + c;
    s.lines.push_back(repeatChange(line));
  }
  // One line per repeated effect and step, however often it was asked for in the step.
  std::set<std::string> seen;
  for (const TimelineChange& c : s.lines) {
    // Events have no key and pass through, so two different refills in one step are both told. For
    // repeats, insert() reports false from the second time on.
    if (c.kind == TimelineChange::repeat && !seen.insert(c.key).second) continue;
    out.push_back(c);
  }
  if (s.waitMs > 0) {
    // An event, so a step that ends in a wait above 0 does not fold into a run.
    TimelineChange c = eventChange("wait " + std::to_string(s.waitMs) + " ms", TimelineChange::wait);
    c.number = s.waitMs;
    out.push_back(c);
  }
}

// The step's changes, in the order the text prints them.
std::vector<TimelineChange> Timeline::diff(const View& was, const View& now) const {
  std::vector<TimelineChange> out;
  // The trace is read first because several parts below need it. flagChanges() has to come before
  // callChanges(), which copies the lines it adds.
  StepCalls calls = readCalls();
  flagChanges(now, calls);
  errorChanges(out);
  promptChanges(was, now, out);
  pointChanges(was, now, out);
  scenarioChanges(was, now, calls, out);
  speechChanges(was, out);
  handChanges(was, now, calls, out);
  effectChanges(was, now, out);
  valueChanges(was, now, calls, out);
  callChanges(was, now, calls, out);
  return out;
}

//-----------------------------------------------------------------------------
// Folding
//-----------------------------------------------------------------------------

void Timeline::begin(const std::string& scene, const std::string& settings) {
  rec.scene = scene;
  rec.settings = settings;
  rec.frameMs = world.frameMs;
  std::vector<TimelineChange> none;
  sceneScenarios(none, 0);  // what the world starts with is no scene line's
}

// A flag of its own, so the "set-up" heading is printed even if no line follows.
void Timeline::beginSetUp() { rec.hasSetUp = true; }

void Timeline::setUpLine(const TimelineChange& line) {
  // The scene line goes in first and the scenarios it caused right after it, so the record reads
  // as cause and then effect.
  rec.setUp.push_back(line);
  sceneScenarios(rec.setUp, line.line);
}

// A scenario the scene line just applied started or ended ("player lies in bedroll"): the
// line says so in the text; the page draws it as a plugin's scenario is drawn.
void Timeline::sceneScenarios(std::vector<TimelineChange>& out, int line) {
  for (const auto& entry : world.characters) {
    const Character& c = entry.second;
    // Both parts are compared, because a character can be in a scenario while its hash is 0.
    std::pair<uint32_t, bool> now{c.scenario, c.inAnyScenario};
    auto seen = performing.find(entry.first);
    std::pair<uint32_t, bool> was = seen == performing.end() ? std::pair<uint32_t, bool>{0, false} : seen->second;
    // Stored before the early exit below, so the state is up to date even when nothing is
    // reported. afterStep() does the same for changes made by the step, which are then not blamed
    // on the next scene line.
    performing[entry.first] = now;
    if (now == was || line == 0) continue;
    std::string by = " by line " + std::to_string(line);
    for (const auto& side : {std::make_pair(was, false), std::make_pair(now, true)}) {
      // A side with no scenario gives no change: from {0, false} to lying in a bedroll only the
      // start is added, and from one scenario to another both an end and a start.
      if (side.first.first == 0 && !side.first.second) continue;
      std::string name = side.first.first ? nameOf(side.first.first) : std::string("a scenario");
      TimelineChange s = eventChange(who(c.handle) + (side.second ? " starts " : " ends ") + name + by,
                                     TimelineChange::scenario);
      // Keeps the change out of the text, where the scene line itself already stands; the record
      // still holds it.
      s.silent = true;
      s.who = who(c.handle);
      s.name = name;
      s.on = side.second;
      out.push_back(s);
    }
  }
}

void Timeline::boundary(int64_t frame, int64_t elapsedMs) {
  // Starts a fresh block and drops whatever the old one held, so it has to come before the note()
  // calls of this frame. The clock is filled in later by beforeStep(), or by finish() if no step
  // follows.
  current = TimelineBlock();
  current.frame = current.lastFrame = frame;
  current.elapsedMs = elapsedMs;
  current.steps = 1;
}

void Timeline::note(const TimelineChange& line) {
  // Noted lines sit in the block before the changes afterStep() adds, so scene lines are shown
  // ahead of what the step did in answer.
  current.changes.push_back(line);
  sceneScenarios(current.changes, line.line);
}

void Timeline::beforeStep() {
  // The heading shows the clock as the step found it. The view is taken here, after the scene
  // lines were applied, so what they changed is not counted as the step's doing.
  current.clockSeconds = world.clockSeconds;
  world.trace.clear();  // the step's calls only; keeps a long scene's memory flat
  before = capture();
  framesBefore = world.frameNumber;
}

bool Timeline::foldable(const std::vector<TimelineChange>& changes) {
  // One event is enough to keep the step as a block of its own. An empty list passes, but
  // afterStep() deals with empty blocks before asking.
  for (const TimelineChange& c : changes)
    if (c.kind == TimelineChange::event) return false;
  return true;
}

// The same keys in the same order, and every value going on from where the run left it.
bool Timeline::extends(const TimelineBlock& r, const std::vector<TimelineChange>& changes) const {
  // steps is 0 when no run is open, so the first foldable step starts one.
  if (r.steps == 0 || r.changes.size() != changes.size()) return false;
  for (size_t i = 0; i < changes.size(); ++i) {
    const TimelineChange &a = r.changes[i], &b = changes[i];
    if (a.kind != b.kind || a.key != b.key) return false;
    // Health 50 -> 51 followed by 51 -> 52 goes on; 50 -> 51 followed by 60 -> 61 does not, as
    // something moved the value in between and a joined line would hide it.
    if (a.kind == TimelineChange::value && a.to != b.from) return false;
  }
  return true;
}

void Timeline::afterStep() {
  View now = capture();
  // The diff has to come first: it reads errorsSeen to find the new errors, and the lines below
  // move that mark on.
  std::vector<TimelineChange> changes = diff(before, now);
  for (const auto& entry : now.characters) performing[entry.first] = {entry.second.scenario, entry.second.inAnyScenario};
  errorsSeen = world.protocolErrors.size();
  // beforeStep() emptied the trace, so each call is added to the totals once.
  for (const Call& call : world.trace)
    if (call.kind == CallKind::op) ++callCounts[call.name];
  for (TimelineChange& c : changes) {
    // A value change starts with one point, its number at this frame; folding adds the later ones,
    // so a folded line still holds each step's value.
    if (c.kind == TimelineChange::value) c.points.push_back(TimelinePoint{current.frame, c.toNumber});
    // How many frames the world moved on during the step, next to the milliseconds asked for.
    if (c.topic == TimelineChange::wait) c.frames = world.frameNumber - framesBefore;
    current.changes.push_back(c);
  }

  // With calls traced each step gets its own block, even one without changes, because folding
  // would lose the calls of the single steps.
  if (traceCalls) {
    for (const Call& call : world.trace) current.callLines.push_back(call.textWithResult());
    rec.blocks.push_back(current);
  } else if (current.changes.empty()) {
    // Nothing to show: a run of folded steps goes on across it.
  } else if (foldable(current.changes) && extends(run, current.changes)) {
    // from is left alone, so the line spans the run: 50 -> 51 and 51 -> 52 become 50 -> 52. Frame,
    // elapsed time and clock stay those of the first step. Quiet steps are not counted: changes at
    // frames 10, 12 and 14 print as "frames 10-14" with "(3 frames)".
    for (size_t i = 0; i < run.changes.size(); ++i) {
      TimelineChange& c = run.changes[i];
      c.to = current.changes[i].to;
      c.toNumber = current.changes[i].toNumber;
      c.points.insert(c.points.end(), current.changes[i].points.begin(), current.changes[i].points.end());
    }
    run.lastFrame = current.frame;
    ++run.steps;
  } else if (foldable(current.changes)) {
    // Foldable but not a continuation: the old run is closed and this step opens the next. It
    // reaches the record only when flushRun() is called.
    flushRun();
    run = current;
  } else {
    // The open run is older than this block and has to be written first to keep the blocks in time
    // order.
    flushRun();
    rec.blocks.push_back(current);
  }
  // Frame and time stay, so a line noted before the next boundary() still has a block; the changes
  // are emptied so finish() does not write this step a second time.
  current.changes.clear();
  current.callLines.clear();
}

void Timeline::flushRun() {
  // With no open run nothing is written, so calling this twice does no harm.
  if (run.steps > 0) rec.blocks.push_back(run);
  run = TimelineBlock();
}

void Timeline::finish(const std::string& error, int64_t frame, int64_t elapsedMs, int checks, int failedChecks) {
  flushRun();
  // Changes still here are scene lines noted with no step after them, for example when the scene
  // ends there. beforeStep() did not run for them, so the clock is set now.
  if (!current.changes.empty()) {
    current.clockSeconds = world.clockSeconds;
    rec.blocks.push_back(current);
    current.changes.clear();
  }
  rec.error = error;
  rec.endFrame = frame;
  rec.endMs = elapsedMs;
  rec.endClock = world.clockSeconds;
  rec.checks = checks;
  rec.failedChecks = failedChecks;
  rec.protocolErrors = world.protocolErrors.size();
}

//-----------------------------------------------------------------------------
// Text
//-----------------------------------------------------------------------------

std::string blockText(const TimelineBlock& b, bool utf8) {
  std::string out;
  auto print = [&](const std::string& line) {
    out += line;
    out += '\n';
  };
  // The range is shown only for a folded run. The time and clock beside it are those of the run's
  // first frame.
  std::string frames = b.steps > 1 ? "frames " + std::to_string(b.frame) + "-" + std::to_string(b.lastFrame)
                                   : "frame " + std::to_string(b.frame);
  print(frames + "  " + Timeline::elapsedText(b.elapsedMs) + "  " + Timeline::clockText(b.clockSeconds));
  std::string times = b.steps > 1 ? " (" + std::to_string(b.steps) + " frames)" : "";
  for (const TimelineChange& c : b.changes) {
    if (c.silent) continue;
    // Checks are events too, so they have to be caught before the test below, which would print
    // their stored text with the UTF-8 mark whatever utf8 says.
    if (c.topic == TimelineChange::check)
      print("  " + checkLine(c, utf8));
    else if (c.kind == TimelineChange::event)
      print("  " + c.text);
    else if (c.kind == TimelineChange::value)
      print("  " + c.key + ": " + c.from + " -> " + c.to + times);
    else
      print("  " + c.key + times);
  }
  for (const std::string& line : b.callLines) print("    | " + line);
  return out;
}

// The closing lines: where the run ended, its checks and protocol errors.
std::string endText(const TimelineRecord& r) {
  std::string out = "end  frame " + std::to_string(r.endFrame) + "  " + Timeline::elapsedText(r.endMs) + "  " +
                    Timeline::clockText(r.endClock) + "\n";
  // A scene without checks says nothing about them, so "all passed" is not printed when nothing
  // was checked.
  if (r.checks > 0)
    out += "  " + std::to_string(r.checks) + (r.checks == 1 ? " check: " : " checks: ") +
           (r.failedChecks ? std::to_string(r.failedChecks) + " FAILED" : std::string("all passed")) + "\n";
  if (r.protocolErrors > 0) out += "  " + std::to_string(r.protocolErrors) + " protocol errors\n";
  return out;
}

std::string timelineText(const TimelineRecord& r, bool utf8) {
  std::string out = "# Hearthwood play-through: " + r.scene + "\n# settings: " + r.settings + "\n";
  // Set-up lines come before any frame, so they are printed under their own heading without time
  // or clock.
  if (r.hasSetUp) {
    out += "set-up\n";
    for (const TimelineChange& c : r.setUp)
      if (!c.silent) out += "  " + c.text + "\n";
  }
  for (const TimelineBlock& b : r.blocks) out += blockText(b, utf8);
  // The error that stopped the run comes after the last block and before the closing lines, which
  // are printed either way.
  if (!r.error.empty()) out += "! " + r.error + "\n";
  return out + endText(r);
}

}  // namespace sim

// Hearthwood scene player — the player: applies a parsed scene to the world at its times,
// steps the script, checks what the scene expects and records the timeline.
//
// Index: checks · the player.
#include <stdio.h>

#include <algorithm>
#include <string>

#include "play/scene.h"
#include "play/scene_shared.h"
#include "play/timeline.h"
#include "sim/commands.h"
#include "sim/message_words.h"

namespace sim {

//-----------------------------------------------------------------------------
// Checks
//-----------------------------------------------------------------------------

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
      switch (e.field) {
        case Expectation::scenario:
          *actual = c.inAnyScenario && !c.scenario ? "a scenario" : hashText(w, c.scenario);
          return e.name == "none" ? !c.performing() : c.scenario == e.hash;
        case Expectation::style:
          *actual = c.locomotionStyle.empty() ? "none" : c.locomotionStyle;
          return e.name == "none" ? c.locomotionStyle.empty() : c.locomotionStyle == e.name;
        case Expectation::holds: {
          std::string held;
          for (const auto& p : c.props) held += (held.empty() ? "" : ", ") + p.first;
          *actual = held.empty() ? "nothing" : held;
          return e.name == "nothing" ? c.props.empty() : c.props.count(e.name) > 0;
        }
        case Expectation::core:
        case Expectation::attr:
        case Expectation::overpowered:
        case Expectation::overpower:
          break;
      }
      double v = 0;
      if (e.field == Expectation::core) v = c.cores.count(e.index) ? c.cores[e.index] : 0;
      if (e.field == Expectation::attr) v = c.attributes.count(e.index) ? c.attributes[e.index] : 0;
      if (e.field == Expectation::overpowered) v = c.overpowered.count(e.index) && c.overpowered[e.index] ? 1 : 0;
      if (e.field == Expectation::overpower) v = c.overpowerAmount.count(e.index) ? c.overpowerAmount[e.index] : 0;
      *actual = formatFloat((float)v);
      return v == e.value;
    }
    case Expectation::clock:
      *actual = Timeline::clockText(w.clockSeconds).substr(0, 5);
      return w.clockSeconds / 60 == (int32_t)e.value;
    case Expectation::shown:
    case Expectation::hidden: {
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
// The player
//-----------------------------------------------------------------------------

// World commands of input the plugin reads while the frame runs (a key held, a button pressed,
// the device used), unlike the state of the world a check sees at once; a completion is read
// then too.
static const char* const frameInputs[] = {"hold", "release", "press", "keyboard", "key"};

static bool readWhileFrameRuns(const SceneEvent& ev) {
  if (ev.kind == SceneEvent::completion) return true;
  if (ev.kind != SceneEvent::commands) return false;
  for (const std::string& c : ev.commandLines) {
    std::string word = c.substr(0, c.find(' '));
    for (const char* input : frameInputs)
      if (word == input) return true;
  }
  return false;
}

namespace {

// A group whose time fell inside a wait of the plugin, applied when the wait was over.
struct LateGroup {
  bool late = false;
  std::string where;  // for the timeline: ", @frame 6, after the plugin's 10000 ms wait"
  std::string note;   // for a failure: "; its time, @frame 6, fell inside the plugin's 10000 ms wait (frames 6-308
                      // did not run)"
};

// The run of one scene.
struct Player {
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
  // The last line applied right before this frame whose input the plugin reads while the
  // frame runs (a completion, a key held ...): a check or completion after it cannot see it yet.
  const SceneEvent* inputNow = nullptr;
  LateGroup lateNow;                  // the group being applied, when it fell inside a wait
  int64_t stepFrame = 0, stepMs = 0;  // the frame of the last step, and the game time before it

  Player(World& world, const Scene& s, const PlayOptions& o)
      : w(world), scene(s), tl(world, o.listPrompts, o.traceCalls) {}

  // The prompt a player completing LABEL takes: a shown one first.
  Prompt* promptFor(const std::string& label) {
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
      std::string name = p.hasText && !p.label.empty() ? quoted(p.label) : "#" + std::to_string(p.handle);
      list += (list.empty() ? "" : ", ") + name;
    }
    return list.empty() ? "none" : list;
  }

  // The handles the script has registered, for a completion by a handle no prompt has.
  std::string handles() const {
    if (w.prompts.empty()) return "the script has registered no prompt";
    std::string low = std::to_string(w.prompts.begin()->first), high = std::to_string(w.prompts.rbegin()->first);
    if (w.prompts.size() == 1) return "the script registered 1 prompt, handle " + low;
    return "the script registered " + std::to_string(w.prompts.size()) + " prompts, handles " + low + " to " + high;
  }

  // Takes a prompt, as the player does: only one on screen, unless forced. False with error
  // set when it cannot be taken.
  bool complete(const SceneEvent& ev, TimelineChange* line) {
    Prompt* p = ev.handle ? w.prompt(ev.handle) : promptFor(ev.label);
    std::string what = std::string(ev.forced ? "force " : "") + "complete " +
                       (ev.handle ? std::to_string(ev.handle) : quoted(ev.label));
    if (!p && !ev.handle) {
      // Labels are checked before the scene plays when its settings are known.
      error = at(ev) + "no prompt is labelled " + quoted(ev.label) + " (complete N takes the prompt with handle N)";
      return false;
    }
    if (!p) {
      // No player could take it, forced or not: the scene names a prompt that is not there.
      error = at(ev) + what + " at frame " + std::to_string(frame) + ": no prompt has handle " +
              std::to_string(ev.handle) + "; " + handles();
      return false;
    }
    std::string why = w.promptShown(p->handle) ? ""
                      : p->visible             ? "the prompt is greyed out (shown, but not enabled)"
                                               : "the prompt is not on screen";
    if (!why.empty() && !ev.forced) {
      error = at(ev) + what + " at frame " + std::to_string(frame) + ": " + why + "; on screen: " + onScreen() +
              " (force complete takes it all the same)" + inputNote("prompts it brings up can be taken at @+1") +
              lateNow.note;
      errorStatus = 1;
      return false;
    }
    w.completePrompt(p->handle);
    *line = sceneLineChange(ev.text, ev.line, why.empty() ? "" : " - " + why, lateNow.where);
    return true;
  }

  // A check or completion failed in the frame of an input the plugin reads while the frame
  // runs: when that input takes effect, and what to do about it.
  std::string inputNote(const std::string& advice) const {
    if (!inputNow) return "";
    std::string what = inputNow->kind == SceneEvent::completion
                           ? "the completion on line " + std::to_string(inputNow->line) + " (" + inputNow->text + ")"
                           : inputNow->text + " on line " + std::to_string(inputNow->line);
    return "; " + what + " takes effect while frame " + std::to_string(frame) + " runs: " + advice;
  }

  // Whether group g, due now, was due at a frame the plugin's last wait skipped; what to say then.
  LateGroup lateGroup(const SceneGroup& g, int64_t anchorFrame, int64_t anchorMs) const {
    LateGroup late;
    int64_t skipped = frame - stepFrame - 1;
    if (stepFrame < 1 || skipped < 1) return late;
    int64_t frameMs = std::max<int64_t>(1, (ms - stepMs) / (frame - stepFrame));  // the frames the wait took
    int64_t due = frame;
    auto frameOfMs = [&](int64_t at) { return stepFrame + (at - stepMs + frameMs - 1) / frameMs; };
    switch (g.time.kind) {
      case SceneTime::atFrame:
        due = g.time.value;
        break;
      case SceneTime::afterFrames:
        due = anchorFrame + g.time.value;
        break;
      case SceneTime::atMs:
        due = frameOfMs(g.time.value);
        break;
      case SceneTime::afterMs:
        due = frameOfMs(anchorMs + g.time.value);
        break;
      case SceneTime::setUp:
        break;
    }
    if (due <= stepFrame || due >= frame) return late;
    std::string wait = "the plugin's " + std::to_string(w.lastWaitMs) + " ms wait";
    std::string when = g.time.kind == SceneTime::atFrame ? g.written : g.written + " = frame " + std::to_string(due);
    late.late = true;
    late.where = ", " + when + ", after " + wait;
    late.note = "; its time, " + when + ", fell inside " + wait + " (frames " + std::to_string(stepFrame + 1) + "-" +
                std::to_string(frame - 1) + " did not run)";
    return late;
  }

  // Applies one event; the line to print, or false with error set.
  bool apply(const SceneEvent& ev, TimelineChange* line) {
    std::string why;
    switch (ev.kind) {
      case SceneEvent::commands:
        for (const std::string& c : ev.commandLines) {
          if (applyCommand(w, c, &why)) continue;
          error = at(ev) + why;
          return false;
        }
        *line = sceneLineChange(ev.text, ev.line, "", lateNow.where);
        return true;
      case SceneEvent::completion:
        return complete(ev, line);
      case SceneEvent::check: {
        std::string actual;
        ++checks;
        bool held = checkExpectation(w, tl, ev.expect, &actual);
        if (!held) {
          ++failed;
          actual += inputNote("a check at @+1 sees what it did");
          if (lateNow.late) actual += lateNow.note + " and it was checked at frame " + std::to_string(frame);
          failures.push_back(at(ev) + "check failed at frame " + std::to_string(frame) + ": " + ev.text + "; found " +
                             actual);
        }
        // A failure in a wait says so in what it found; a check met, after its line.
        *line = checkChange(ev.text, ev.line, held, actual, held ? lateNow.where : "");
        return true;
      }
    }
    return false;
  }

  bool applyGroup(const SceneGroup& g, bool setUp) {
    for (const SceneEvent& ev : g.events) {
      TimelineChange line;
      if (!apply(ev, &line)) return false;
      if (readWhileFrameRuns(ev)) inputNow = &ev;
      if (setUp)
        tl.setUpLine(line);
      else
        tl.note(line);
    }
    return true;
  }

  // Times are bounded when parsed (maxSceneFrames, maxSceneMs): no sum here overflows.
  static bool due(const SceneTime& t, int64_t frame, int64_t ms, int64_t anchorFrame, int64_t anchorMs) {
    switch (t.kind) {
      case SceneTime::setUp:
        return true;
      case SceneTime::atFrame:
        return frame >= t.value;
      case SceneTime::atMs:
        return ms >= t.value;
      case SceneTime::afterFrames:
        return frame - anchorFrame >= t.value;
      case SceneTime::afterMs:
        return ms - anchorMs >= t.value;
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
    if (!w.startRegisteredScript()) {
      error = "no script is registered with the host";
      return finish(r, 1);
    }
    const int64_t frame0 = w.frameNumber;
    int64_t anchorFrame = 1, anchorMs = 0;
    int64_t endFrame = -1, endMs = -1;
    if (scene.lengthIsUntil) (scene.length.kind == SceneTime::atFrame ? endFrame : endMs) = scene.length.value;
    bool endKnown = scene.lengthIsUntil;
    for (;;) {
      frame = w.frameNumber - frame0 + 1;
      tl.boundary(frame, ms);
      inputNow = nullptr;
      while (next < scene.groups.size() && due(scene.groups[next].time, frame, ms, anchorFrame, anchorMs)) {
        lateNow = lateGroup(scene.groups[next], anchorFrame, anchorMs);
        if (!applyGroup(scene.groups[next], false)) return finish(r, errorStatus);
        anchorFrame = frame, anchorMs = ms;
        ++next;
      }
      lateNow = LateGroup();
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
          endFrame = anchorFrame + (onlyChecks ? 0 : 1);
        }
      }
      bool ended = (endFrame >= 0 && frame >= endFrame) || (endMs >= 0 && ms >= endMs);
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
        // The plugin's waits pushed the scene past its frames: the line it was waiting for.
        int line = next < scene.groups.size() ? scene.groups[next].line : scene.lengthLine;
        error = scene.name + ":" + std::to_string(line) + ": the scene runs past the " +
                std::to_string(maxSceneFrames) + " frames a scene plays at most, the plugin's waits included";
        return finish(r, 2);
      }
      tl.beforeStep();
      stepFrame = frame, stepMs = ms;
      uint32_t t0 = w.timer;
      bool ran = w.step();
      ms += (uint32_t)(w.timer - t0);
      tl.afterStep();
      if (!ran) {
        error = "the script stopped running at frame " + std::to_string(frame);
        return finish(r, 1);
      }
    }
    return finish(r, 0);
  }

  PlayResult& finish(PlayResult& r, int code) {
    tl.finish(error, frame, ms, checks, failed);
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

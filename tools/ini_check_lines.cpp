// hearthwood-ini — the checks of the lines and their order: comments and headers, lines deleted,
// inserted or moved, the line count, and line ends and encodings that spoil every line.
#include <string.h>

#include <algorithm>

#include "ini_check.h"
#include "ini_default_file.h"
#include "ini_fitting.h"
#include "ini_key.h"
#include "ini_text.h"
#include "prompts/prompts.h"

using std::string_view;

static const char fromTheZip[] =
    "start again from the Hearthwood.ini of the release zip and write your changes into it";
static const char labelsMoveDown[] = " down and gives its label to a later prompt";
static const char labelsMoveUp[] = " up and gives its label to an earlier prompt";

// Comment lines and section headers: the file has neither, so each is read as a value.
void checkCommentsAndHeaders(IniReport& r, const Fitting& f, const RawFile& raw) {
  for (int line = 1; line <= settingsLineCount && line <= (int)raw.lines.size(); ++line) {
    LineKind kind = f.kinds[line - 1];
    if (kind != commentLine && kind != sectionLine) continue;
    const LineFit& fit = f.fits[line - 1];
    // One standing in for an unused line does no harm.
    if (!fit.inserted && fit.defaultLine > 1 && fit.defaultLine < firstLabelLine) continue;
    std::string text = quoted(trimBlanks(textOf(raw, line)));
    std::string what = kind == commentLine
                           ? text + " is a comment, but Hearthwood.ini has no comments and counts lines by position"
                           : text +
                                 " is a section header, but Hearthwood.ini has no sections and counts lines by "
                                 "position";
    IniProblem problem = kind == commentLine ? iniCommentLine : iniSectionHeader;
    if (fit.inserted) {
      warn(r, problem, line, what + ": " + readAs(r, line) + ", and every line below it is one line" + labelsMoveDown,
           "delete line " + std::to_string(line));
    } else {
      int meant = fit.defaultLine ? fit.defaultLine : line;
      warn(r, problem, line, what + ": " + readAs(r, line),
           "replace line " + std::to_string(line) + " by the line it stands in for, e.g. " + defaultLine(meant).name +
               "=" + defaultLine(meant).value);
    }
  }
}

// One line moved, the warning at the line that moved: where it belongs, what that does to the lines
// between, and the one move that puts it back, its text and all.
static void checkMovedLine(IniReport& r, const Fitting& f, const RawFile& raw) {
  int from = f.movedFrom, d = f.named[from];
  bool up = f.movedAbove != 0 && f.movedAbove < from;
  int first = up ? f.movedAbove : from + 1,
      last = up ? from - 1 : (f.movedAbove ? f.movedAbove - 1 : (int)raw.lines.size());
  std::string between = first == last ? "line " + std::to_string(first) + " stands"
                                      : "lines " + std::to_string(first) + " to " + std::to_string(last) + " stand";
  std::string message =
      "this line, " + describeDefaultLine(d) + ", belongs on line " + std::to_string(f.movedBelongsOn) +
      " but stands on line " + std::to_string(from) + ": lines count by position, so " + between + " one line " +
      (up ? "up" : "down") + " from where " +
      (first == last ? "it belongs, which gives its label to " : "they belong, which gives their labels to ") +
      (up ? std::string(first == last ? "an earlier prompt" : "earlier prompts")
          : std::string(first == last ? "a later prompt" : "later prompts"));
  if (d == 1 && from != 1) message += ", and " + readAs(r, 1, "line 1, " + quoted(textOf(raw, 1)) + ",");
  std::string where = f.movedAbove ? "to stand right above line " + std::to_string(f.movedAbove)
                                   : "to stand below line " + std::to_string((int)raw.lines.size());
  warn(
      r, iniLineMisplaced, from, message,
      "move line " + std::to_string(from) + " (" + quoted(textOf(raw, from)) + ") " + (up ? "up, " : "down, ") + where);
}

int checkShiftedLines(IniReport& r, const Fitting& f, const RawFile& raw) {
  if (f.movedFrom) {
    checkMovedLine(r, f, raw);
    return f.lastTextAfterMove - raw.lastText;  // the move leaves as many lines, ending elsewhere
  }
  int net = 0;
  int fitted = (int)raw.lines.size();
  int lines = std::min(fitted, settingsLineCount);

  // A missing line that stands further on (two lines swapped, one moved) is one fault: it
  // moved. Its copy there is not reported again as inserted.
  std::vector<int> standsOn(settingsLineCount + 1, 0);  // by default line: the file line it moved to
  std::vector<bool> moved(fitted + 1, false);
  for (int line = fitted; line >= 1; --line)
    if (f.fits[line - 1].inserted && f.kinds[line - 1] == plainLine) standsOn[f.named[line]] = line;

  for (const MissingRun& run : f.missing) {
    int at = run.beforeLine;
    int belongs = f.fits[at - 1].defaultLine;
    std::vector<int> missing;
    for (int line : run.defaultLines) {
      net += 1;
      int copy = standsOn[line];
      if (!copy || moved[copy]) {
        missing.push_back(line);
        continue;
      }
      moved[copy] = true;
      warn(r, iniLineMissing, at,
           describeDefaultLine(line) + " belongs above this line but stands on line " + std::to_string(copy) +
               ": lines count by position, so the lines from here to line " + std::to_string(copy) +
               " give their labels to the wrong prompts",
           "move line " + std::to_string(copy) + " (" + quoted(textOf(raw, copy)) + ") " + (copy > at ? "up" : "down") +
               ", to stand right above line " + std::to_string(at));
    }
    int n = (int)missing.size();
    if (n == 0) continue;
    std::vector<std::string> described, written;
    bool anyLabel = false;
    for (int line : missing) {
      described.push_back(describeDefaultLine(line));
      written.push_back(std::string(defaultLine(line).name) + "=" + defaultLine(line).value);
      anyLabel = anyLabel || line >= firstLabelLine;
    }
    std::string message = (n == 1 ? "a line is missing above this one: " + described[0]
                                  : std::to_string(n) + " lines are missing above this one: " + listOf(described)) +
                          ". This line, " + defaultLine(belongs).name + "=, belongs on line " +
                          std::to_string(belongs) + (at == 1 ? ", but " + readAs(r, 1) : std::string()) +
                          "; lines count by position, so every line from here on is " + linesMoved(n) + labelsMoveUp;
    std::string fix = (n == 1 ? std::string("insert the missing line above line ")
                              : "insert the " + std::to_string(n) + " missing lines above line ") +
                      std::to_string(at) + (n == 1 ? ": " : ", one per line: ") + listOf(written) +
                      (anyLabel ? " (or your own label after the \"=\")" : "");
    warn(r, iniLineMissing, at, message, fix);
  }

  // Inserted lines, one warning per run starting by line 24, however far it goes on; comments and
  // headers have warnings of their own.
  auto insertedLine = [&](int line) {
    LineKind kind = f.kinds[line - 1];
    return f.fits[line - 1].inserted && !moved[line] && kind != commentLine && kind != sectionLine;
  };
  for (int line = 1; line <= lines; ++line)
    if (f.fits[line - 1].inserted) --net;
  for (int first = 1; first <= lines; ++first) {
    if (!insertedLine(first)) continue;
    int end = first;
    while (end + 1 <= fitted && insertedLine(end + 1)) ++end;
    net -= std::max(0, end - std::max(first - 1, settingsLineCount));
    int n = end - first + 1;
    std::vector<std::string> shown;
    int blanks = 0;
    for (int line = first; line <= end; ++line) {
      string_view text = textOf(raw, line);
      blanks += allBlank(text);
      int named = f.named[line];
      if (shown.size() < 3)
        shown.push_back(allBlank(text) ? std::string("empty")
                        : named        ? quoted(text) + ", a second " + defaultLine(named).name + "= line"
                                       : quoted(text));
    }
    std::string what = blanks == n && n > 3 ? countOf(n, "line", "lines") + ", all empty"
                       : n > 3              ? listOf(shown, ", ") + " and " + std::to_string(n - 3) + " more"
                                            : listOf(shown, ", ");
    std::string message =
        (n == 1 ? "this line (" + what + ") is"
                : "lines " + std::to_string(first) + " to " + std::to_string(end) + " (" + what + ") are") +
        " not in the default file, and lines count by position: " +
        (first == 1 ? readAs(r, 1, n == 1 ? "it" : "line 1") + ", and " : std::string()) + "every line below is " +
        linesMoved(n) +
        (end >= settingsLineCount ? " down, past line 24, where the plugin reads nothing" : labelsMoveDown);
    std::string fix = n == 1 ? "delete line " + std::to_string(first)
                             : "delete lines " + std::to_string(first) + " to " + std::to_string(end);
    warn(r, iniLineInserted, first, message, fix);
    first = end;
  }
  return net;
}

// Lines moved on their own among lines in place: every line named for another line of the
// default file, wherever it stands. Two lines that took each other's places are one warning.
void checkMisplacedLines(IniReport& r, const Fitting& f) {
  int lines = std::min((int)f.fits.size(), settingsLineCount);
  std::vector<bool> told(lines + 1, false);
  for (int line = 1; line <= lines; ++line) {
    int named = misplacedFrom(f, line);
    if (!named || told[line]) continue;
    int place = f.fits[line - 1].defaultLine;
    // The line that holds this one's place, and one named like this one that stands in place.
    int partner = 0, twin = 0;
    for (int other = 1; other <= lines; ++other) {
      if (other == line) continue;
      if (misplacedFrom(f, other) == place && f.fits[other - 1].defaultLine == named) partner = other;
      if (f.named[other] == named && !misplacedFrom(f, other) && !f.fits[other - 1].inserted) twin = other;
    }
    std::string here = defaultLine(place).name;
    if (partner) {
      told[partner] = true;
      int a = std::min(line, partner), b = std::max(line, partner);
      warn(r, iniLineMisplaced, a,
           "lines " + std::to_string(a) + " and " + std::to_string(b) + " are swapped: line " + std::to_string(a) +
               " is named " + defaultLine(f.named[a]).name + "= and line " + std::to_string(b) + " " +
               defaultLine(f.named[b]).name + "=, but lines count by position, not by name: " + showsAs(r, a) +
               ", and " + showsAs(r, b).substr(strlen("the plugin ")),
           "swap lines " + std::to_string(a) + " and " + std::to_string(b));
    } else if (twin) {
      warn(r, iniLineMisplaced, line,
           "this line is named " + std::string(defaultLine(named).name) + "=, as is line " + std::to_string(twin) +
               ", but stands where " + here + "= belongs: lines count by position, not by name, so " + showsAs(r, line),
           "if that is what it is for, name it " + here + "=; if not, write the text meant for line " +
               std::to_string(line) + " after its \"=\"");
    } else {
      warn(r, iniLineMisplaced, line,
           "this line is named " + describeDefaultLine(named) + " but stands where " + here +
               "= belongs: lines count by position, not by name, so " + showsAs(r, line),
           "put this line on line " + std::to_string(named) + " and the " + here + "= line here");
    }
  }
}

// The prompts labelled by default lines `first` to 24, with their verb: "the prompt to put a prop
// away and the prompt to rake show"; a long run is given by its count and its ends.
static std::string promptsFromLine(int first) {
  std::vector<std::string> prompts;
  int total = 0;
  for (int line = std::max(first, firstLabelLine); line <= settingsLineCount; ++line) {
    prompts.push_back(defaultLine(line).prompt);
    total += promptsLabelledBy(line);
  }
  if (total == promptCount) return "all " + std::to_string(promptCount) + " prompts show";
  if (prompts.size() > 3)
    return std::to_string(total) + " prompts, from " + prompts.front() + " to " + prompts.back() + ", show";
  return listOf(prompts) + " " + (total == 1 ? "shows" : "show");
}

void checkLineCount(IniReport& r, const RawFile& raw, int netFix) {
  if (r.fileLines < settingsLineCount && r.fileLines + netFix < settingsLineCount) {
    int first = r.fileLines + 1;
    std::string message = r.fileLines == 0
                              ? "the file is empty"
                              : "the file has " + countOf(r.fileLines, "line", "lines") + ", not " +
                                    std::to_string(settingsLineCount) + "; " +
                                    (first == settingsLineCount ? "line " + std::to_string(first) + " is"
                                                                : "lines " + std::to_string(first) + " to " +
                                                                      std::to_string(settingsLineCount) + " are") +
                                    " missing";
    message += ", so " + promptsFromLine(first) + " no text";
    if (first == 1) message += " and the action key is X";
    warn(r, iniTooFewLines, first, message,
         "add the missing lines (or start again from the Hearthwood.ini of the release zip)");
  }
  if (!raw.firstTextPast24 || raw.lastText + netFix <= settingsLineCount) return;
  int line = raw.firstTextPast24;
  warn(r, iniTextPastLine24, line,
       "the file has " + withThousands((size_t)r.fileLines) + " lines and the plugin reads only " +
           std::to_string(settingsLineCount) + ": line " + std::to_string(line) + " " + quoted(raw.textPast24) +
           " and all after it are ignored",
       "delete the lines after line " + std::to_string(settingsLineCount) +
           "; if a line was added above them (a comment, a blank line), remove that instead: lines count by "
           "position, so every label below it has moved down");
}

void checkUtf16(IniReport& r) {
  bool little = r.encoding == iniUtf16Le;
  std::string how = std::string("UTF-16 (") + (little ? "little-endian" : "big-endian") +
                    (r.utf16ByteOrderMark ? ", with a byte order mark)" : ")");
  warn(r, iniUtf16, 0,
       "the file is saved as " + how + ", which Notepad calls " +
           (little ? "\"UTF-16 LE\" (older versions: \"Unicode\")"
                   : "\"UTF-16 BE\" (older versions: \"Unicode big endian\")") +
           ": the plugin reads it as UTF-8, finds a NUL byte beside every letter, and so shows every prompt "
           "without text and uses the action key X",
       std::string("save the file as UTF-8: ") + saveAsUtf8 + ", then run hearthwood-ini again");
}

// Lines that end in a carriage return alone (the line end of old Mac OS): the plugin ends lines
// at line feeds only, and reads all the lines between two of them as one.
bool carriageReturnLineEnds(const RawFile& raw) {
  return raw.carriageReturnsAlone >= 2 && raw.carriageReturnsAlone > raw.feeds;
}

void checkCarriageReturnEnds(IniReport& r) {
  warn(
      r, iniCarriageReturnEnds, 0,
      std::string("the lines end in a carriage return alone (the line end of old Mac OS), not in a line feed: "
                  "the plugin ends lines at line feeds only, so it reads ") +
          (r.fileLines <= 1 ? "the whole file as line 1, shows every prompt without text and uses the action key X"
                            : "several lines as one, and every label after them lands on the wrong prompt"),
      std::string(fromTheZip) + ", or save the file with Windows line ends (CR LF) in an editor that can convert them");
}

// CR CR LF: a file with Windows line ends converted to them once more. One warning for the file.
bool doubledLineEnds(const RawFile& raw) { return raw.doubledEnds >= 2 && raw.doubledEnds * 2 >= raw.feeds; }

void checkDoubledLineEnds(IniReport& r) {
  string_view key = r.lines[0];
  if (!key.empty() && key.back() == '\r') key.remove_suffix(1);
  warn(r, iniDoubledLineEnds, 0,
       "the lines end in CR CR LF, doubled line ends (as when a file with Windows line ends is converted once "
       "more): the plugin ends lines at the line feed and takes one CR as the line end, so every value keeps the "
       "other, shown above as \\r: line 1 " +
           quoted(r.lines[0]) + " is no key letter, so the plugin uses X" +
           (key == "X" ? " (the letter written, but only as the fallback for any value)" : "") +
           ", and every label ends in a control character",
       std::string(fromTheZip) +
           ", or in an editor that can convert line ends, convert them to Windows (CR LF) and save");
}

// The bytes as the plugin's reader gave them (size + 1, the last a 0, from malloc), taken over by

// hearthwood-ini — fitting the lines of a file to the default file, by the names before "=".
#include "ini_fitting.h"

#include <algorithm>

#include "ini_characters.h"
#include "ini_default_file.h"
#include "ini_text.h"

using std::string_view;

RawFile rawFile(string_view bytes) {
  RawFile f;
  size_t start = 0;
  for (size_t i = 0; i < bytes.size(); ++i)
    if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')) ++f.carriageReturnsAlone;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    bool feed = end != string_view::npos;
    if (!feed) end = bytes.size();
    string_view line = bytes.substr(start, end - start);
    if (feed && !line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
      if (!line.empty() && line.back() == '\r') ++f.doubledEnds;
    }
    f.feeds += feed;
    ++f.count;
    if (f.count <= fittedLineLimit) f.lines.push_back(line);
    if (!allBlank(line)) {
      f.lastText = f.count;
      if (f.count > settingsLineCount && !f.firstTextPast24) {
        f.firstTextPast24 = f.count;
        f.textPast24 = line;
      }
    }
    start = end + 1;
  }
  return f;
}

LineKind kindOf(string_view raw) {
  string_view text = trimBlanks(raw);
  if (text.empty()) return blankLine;
  if (text[0] == ';' || text[0] == '#') return commentLine;
  if (text[0] == '[' && text.back() == ']') return sectionLine;
  return plainLine;
}

// The default line a name is, 0 for none; a byte order mark before it (files joined) does not count.
static int lineOfName(string_view name) {
  name = withoutByteOrderMark(trimBlanks(name));
  if (name.size() > 20) return 0;  // longer than any name of the default file
  for (int line = 1; line <= settingsLineCount; ++line)
    if (sameIgnoringCase(name, defaultLine(line).name)) return line;
  return 0;
}

int defaultLineNamed(string_view raw) {
  size_t length, at = raw.find('=');
  if (at == string_view::npos) at = nameSeparatorAt(raw, length);
  return at == string_view::npos ? 0 : lineOfName(raw.substr(0, at));
}

size_t nameSeparatorAt(string_view line, size_t& length) {
  if (line.find('=') != string_view::npos) return string_view::npos;
  size_t at = equalsLookAlikeAt(line, length);
  if (at != string_view::npos && !trimBlanks(withoutByteOrderMark(line.substr(0, at))).empty()) return at;
  at = line.find(':');
  length = 1;
  return at != string_view::npos && lineOfName(line.substr(0, at)) ? at : string_view::npos;
}

// Lines raw[p] to raw[i-2] (file lines p+1 to i-1) stand between two anchors where the default
// file has lines dp+1 to d-1. atEnd: the second anchor is the end of the file, which says less
// about where lines went than a named line does.
static void fitGap(Fitting& f, int lastText, int p, int dp, int i, int d, bool atEnd) {
  int inFile = i - p - 1, inDefault = d - dp - 1;
  if (inFile < inDefault) {
    // The file's lines take the first places; the rest are missing above the anchor, unless
    // the file merely ends early.
    for (int k = 0; k < inFile; ++k) f.fits[p + k] = LineFit{dp + 1 + k, false};
    if (!atEnd) {
      MissingRun run{i, {}};
      for (int line = dp + inFile + 1; line < d; ++line) run.defaultLines.push_back(line);
      f.missing.push_back(run);
    }
    return;
  }
  // inFile - inDefault lines are extra. Comments, headers and blank lines are the likely ones,
  // then copies of a line placed elsewhere; between two named lines the count is sure, so any
  // line will do. Blank lines at the very end are harmless and stay as they are.
  int extra = inFile - inDefault;
  std::vector<bool> inserted(inFile, false);
  auto mark = [&](auto likely) {
    for (int k = 0; k < inFile && extra > 0; ++k) {
      int line = p + 1 + k;
      if (!inserted[k] && likely(line)) {
        inserted[k] = true;
        --extra;
      }
    }
  };
  mark([&](int line) { return f.kinds[line - 1] == commentLine || f.kinds[line - 1] == sectionLine; });
  mark([&](int line) { return f.kinds[line - 1] == blankLine && line < lastText; });
  mark([&](int line) { return f.named[line] != 0; });
  if (!atEnd) mark([](int) { return true; });
  int next = dp + 1;
  for (int k = 0; k < inFile; ++k) {
    if (inserted[k])
      f.fits[p + k] = LineFit{0, true};
    else
      f.fits[p + k] = LineFit{next < d ? next++ : 0, false};
  }
}

string_view textOf(const RawFile& raw, int line) {
  return line == 1 ? withoutByteOrderMark(raw.lines[0]) : raw.lines[line - 1];
}

// Fits lines of the kinds and names given (1-based, index 0 unused) to the default file.
static Fitting fitLines(const std::vector<LineKind>& kinds, const std::vector<int>& named, int lastText) {
  Fitting f;
  int n = (int)kinds.size();
  f.kinds = kinds;
  f.named = named;
  f.fits.assign(n, LineFit{0, false});

  // The anchors: as many named lines in rising default order as there are, and of those the
  // chain with the fewest changes of offset (each change is one deletion or insertion).
  std::vector<int> chain(n + 1, 0), changes(n + 1, 0), previous(n + 1, -1);
  int last = 0;
  for (int i = 1; i <= n; ++i) {
    if (named[i] == 0) continue;
    for (int j = 0; j < i; ++j) {
      if (j > 0 && (named[j] == 0 || named[j] >= named[i])) continue;
      int length = chain[j] + 1;
      int changed = changes[j] + ((j - named[j]) != (i - named[i]) ? 1 : 0);
      if (previous[i] < 0 || length > chain[i] || (length == chain[i] && changed < changes[i])) {
        chain[i] = length;
        changes[i] = changed;
        previous[i] = j;
      }
    }
    if (chain[i] > chain[last] || (chain[i] == chain[last] && changes[i] < changes[last])) last = i;
  }
  std::vector<int> anchors;
  for (int i = last; i > 0; i = previous[i]) anchors.push_back(i);
  anchors.push_back(0);
  std::reverse(anchors.begin(), anchors.end());

  lastText = std::min(lastText, n + 1);
  for (size_t a = 0; a < anchors.size(); ++a) {
    int p = anchors[a];
    if (p > 0) f.fits[p - 1] = LineFit{named[p], false};
    bool atEnd = a + 1 == anchors.size();
    int i = atEnd ? n + 1 : anchors[a + 1];
    int d = atEnd ? settingsLineCount + 1 : named[i];
    fitGap(f, lastText, p, named[p], i, d, atEnd);
  }
  return f;
}

// What a fitting finds wrong with the order of the lines: lines missing, lines inserted (but
// comments and headers, which stay wherever a line is moved) and lines out of place.
static int orderFaults(const Fitting& f) {
  int faults = 0;
  for (const MissingRun& run : f.missing) faults += (int)run.defaultLines.size();
  for (size_t i = 0; i < f.fits.size(); ++i) {
    bool kept = f.kinds[i] == commentLine || f.kinds[i] == sectionLine;
    faults += f.fits[i].inserted && !kept;
    faults += i < (size_t)settingsLineCount && misplacedFrom(f, (int)i + 1) != 0;
  }
  return faults;
}

// The last line of an order of lines that is not blank, 0 for none.
static int lastTextOf(const std::vector<LineKind>& kinds) {
  for (int i = (int)kinds.size(); i > 0; --i)
    if (kinds[i - 1] != blankLine) return i;
  return 0;
}

// One line moved, and nothing else wrong: the line named for default line d that does not fit
// where it stands, put back where d belongs, makes every line fit. The fitting is then that of
// the lines put back, told by their places in the file, with the move.
static bool fitOneMove(const Fitting& original, int lastText, Fitting& moved) {
  int n = (int)original.fits.size(), tried = 0;
  for (int from = 1; from <= n && tried < 8; ++from) {
    int d = original.named[from];
    const LineFit& fit = original.fits[from - 1];
    if (!d || original.kinds[from - 1] != plainLine || (!fit.inserted && fit.defaultLine == d)) continue;
    ++tried;
    // It belongs between the named lines of the default lines before d and those after it, at
    // the place there that makes every line fit.
    std::vector<int> others;
    for (int i = 1; i <= n; ++i)
      if (i != from) others.push_back(i);
    size_t low = 0, high = others.size();
    for (size_t k = 0; k < others.size(); ++k) {
      int name = original.named[others[k]];
      if (name > 1 && name < firstLabelLine) name = 0;
      if (name && name < d) low = k + 1;
      if (name && name > d && high == others.size()) high = k;
    }
    auto fitOrder = [&](const std::vector<int>& lines) {
      std::vector<LineKind> kinds;
      std::vector<int> named(1, 0);
      for (int i : lines) {
        kinds.push_back(original.kinds[i - 1]);
        // Put back, the unused lines hold nothing, and players number them as they like (Unused0=).
        int name = original.named[i];
        named.push_back(name > 1 && name < firstLabelLine ? 0 : name);
      }
      return fitLines(kinds, named, std::min(lastText, lastTextOf(kinds)));
    };
    std::vector<int> order;
    Fitting put;
    size_t at = low;
    for (; at <= high && at <= low + 8; ++at) {
      order = others;
      order.insert(order.begin() + at, from);
      put = fitOrder(order);
      if (orderFaults(put) == 0) break;
    }
    if (at > high || at > low + 8) continue;
    moved = original;
    moved.missing.clear();
    for (size_t k = 0; k < order.size(); ++k) moved.fits[order[k] - 1] = put.fits[k];
    moved.movedFrom = from;
    moved.movedAbove = at + 1 < order.size() ? order[at + 1] : 0;
    moved.movedBelongsOn = (int)at + 1;
    std::vector<LineKind> kinds;
    for (int i : order) kinds.push_back(original.kinds[i - 1]);
    moved.lastTextAfterMove = lastTextOf(kinds);
    return true;
  }
  return false;
}

Fitting fitToDefault(const RawFile& raw) {
  int n = (int)raw.lines.size();
  std::vector<LineKind> kinds;
  std::vector<int> named(n + 1, 0);  // 1-based; 0 is the start of both files
  for (int i = 1; i <= n; ++i) {
    kinds.push_back(kindOf(textOf(raw, i)));
    if (kinds.back() == plainLine) named[i] = defaultLineNamed(textOf(raw, i));
  }
  Fitting f = fitLines(kinds, named, raw.lastText);
  Fitting moved;
  if (orderFaults(f) != 0 && fitOneMove(f, raw.lastText, moved)) return moved;
  return f;
}

int misplacedFrom(const Fitting& f, int line) {
  if (line > (int)f.fits.size()) return 0;
  const LineFit& fit = f.fits[line - 1];
  int named = f.named[line];
  auto unused = [](int l) { return l > 1 && l < firstLabelLine; };
  if (fit.inserted || !fit.defaultLine || !named || named == fit.defaultLine) return 0;
  return unused(named) && unused(fit.defaultLine) ? 0 : named;
}

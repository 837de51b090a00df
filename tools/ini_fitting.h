// hearthwood-ini — fitting the lines of a file to the default file, by the names before "=".
//
// Players delete a line, insert one (a comment, a header, a blank line, a copy), and every line
// after it moves: the plugin then shows each label on the wrong prompt. The names before "="
// tell where a line came from, though the plugin ignores them. The names found in rising order
// are the anchors; between two anchors the file has either as many lines as the default file
// (they stand in place), more (some were inserted) or fewer (some were deleted). A line whose
// name belongs elsewhere, among lines that stand in place, was moved there on its own.
#pragma once

#include <string_view>
#include <vector>

// What a raw line is, apart from its value.
enum LineKind {
  plainLine,    // a value, with or without a name
  blankLine,    // nothing but blanks
  commentLine,  // starts with ";" or "#"
  sectionLine,  // "[...]"
};

// What a line of the file stands for.
struct LineFit {
  int defaultLine;  // the line of the default file it takes the place of; 0 when none
  bool inserted;    // a line the default file has no place for
};

// Default lines missing before a line of the file.
struct MissingRun {
  int beforeLine;                 // the file line the run is missing above
  std::vector<int> defaultLines;  // the default file's lines that are not there
};

// The whole file fitted to the default file.
struct Fitting {
  std::vector<LineKind> kinds;  // per raw line, index 0 for line 1
  std::vector<LineFit> fits;    // per raw line
  std::vector<int> named;       // per raw line, 1-based: the default line its name is, or 0
  std::vector<MissingRun> missing;
  // One line moved and nothing else out of order: the fits are those of the lines put back.
  int movedFrom = 0;          // the file line that moved, 0 for none
  int movedAbove = 0;         // the file line it belongs right above; 0: below the last line
  int movedBelongsOn = 0;     // the line it stands on once put back
  int lastTextAfterMove = 0;  // the last line that is not blank once it is put back
};

// A file this long is no settings file gone wrong; its lines past this are counted, not fitted.
inline constexpr int fittedLineLimit = 200;

// The file's lines as written, without their line ends.
struct RawFile {
  std::vector<std::string_view> lines;  // the first fittedLineLimit lines
  int count = 0;                        // all the lines; a last line without a line feed counts
  int lastText = 0;                     // the last line that is not blank, 0 when none
  int firstTextPast24 = 0;              // the first line past 24 that is not blank, 0 when none
  std::string_view textPast24;          // that line
  int feeds = 0;                        // lines that end in a line feed
  int doubledEnds = 0;                  // of those, lines that end in CR CR LF
  int carriageReturnsAlone = 0;         // carriage returns with no line feed after them
};

// The file's lines, counted and sorted out from its bytes.
RawFile rawFile(std::string_view bytes);

LineKind kindOf(std::string_view raw);

// The default line (1 to 24) whose name stands before "=" on a raw line, 0 for none. Case and
// blanks do not count: the plugin ignores names, so players may retype them as they like.
int defaultLineNamed(std::string_view raw);

// Where a mark stands that takes the place of "=" on a line without one: a full-width ＝ or ： after
// any name, or a colon after a name of the default file ("WashFace: Wash face"); its length in
// bytes goes to length. npos for none.
size_t nameSeparatorAt(std::string_view line, size_t& length);

// Line `line` of the file as written, without the byte order mark of line 1.
std::string_view textOf(const RawFile& raw, int line);

Fitting fitToDefault(const RawFile& raw);

// A line that stands in place of a default line but is named for another one: moved there on its
// own (two lines swapped, say), where the plugin gives its text to the wrong prompt. 0 when not;
// unused lines in each other's places change nothing.
int misplacedFrom(const Fitting& f, int line);

// hearthwood-ini — the checks of one file, and the words they share.
//
// Each check looks at one kind of mistake and adds a warning per cause to the report; the order
// they run in is checkReadBytes's (ini_check.cpp).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "hearthwood_ini.h"

struct Fitting;
struct RawFile;

inline constexpr char saveAsUtf8[] =
    "in Notepad choose File > Save As, set Encoding to \"UTF-8\" and save it under the same name";

//-----------------------------------------------------------------------------
// Words the checks share
//-----------------------------------------------------------------------------

void warn(IniReport& r, IniProblem problem, int line, const std::string& message, const std::string& fix);

// "HitchHorse= (line 10 of the default file, the label of the prompt to let the horse drink)".
std::string describeDefaultLine(int line);

// What the plugin makes of line `line` when it holds text meant for something else.
std::string readAs(const IniReport& r, int line, const std::string& it = "it");

// The same with the text itself: "the plugin shows "Sleep 2 hours" as the label of ...".
std::string showsAs(const IniReport& r, int line);

// Text as written, quotes and all, for the warnings about quotes: "Wash face" rather than
// "\"Wash face\"".
std::string asWritten(std::string_view text);

// The name a player wrote before "=" (or what stands for it), for a fix, when it is a plain word;
// otherwise the other name, the default file's.
std::string plainName(std::string_view written, const std::string& otherwise);

// "write line 6 as DrinkWater=Drink", or, when the text is too long to repeat, the other fix.
std::string writeLineAs(int line, const std::string& name, std::string_view text, const std::string& otherwise);

//-----------------------------------------------------------------------------
// The labels (ini_check_labels.cpp)
//-----------------------------------------------------------------------------

// True when line `line` of the file holds a label the player wrote for a prompt: a line in the
// plugin's label range that stands for a label line of the default file.
bool holdsLabel(const Fitting& f, int line);

void checkEmptyLabels(IniReport& r, const Fitting& f);
void checkLabelHabits(IniReport& r, const Fitting& f, const RawFile& raw);
void checkUtf8(IniReport& r, const Fitting& f);
void checkControlCharacters(IniReport& r, const Fitting& f, bool endsWithLineFeed, bool doubledEnds);

//-----------------------------------------------------------------------------
// The lines and the whole file (ini_check_lines.cpp)
//-----------------------------------------------------------------------------

void checkCommentsAndHeaders(IniReport& r, const Fitting& f, const RawFile& raw);

// Lines deleted or inserted, found by the fitting. Returns the lines the fixes would add (less
// those they would delete), so that the line-count checks do not report the same fault again.
int checkShiftedLines(IniReport& r, const Fitting& f, const RawFile& raw);

void checkMisplacedLines(IniReport& r, const Fitting& f);
void checkLineCount(IniReport& r, const RawFile& raw, int netFix);
void checkUtf16(IniReport& r);
bool carriageReturnLineEnds(const RawFile& raw);
void checkCarriageReturnEnds(IniReport& r);
bool doubledLineEnds(const RawFile& raw);
void checkDoubledLineEnds(IniReport& r);

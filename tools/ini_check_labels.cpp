// hearthwood-ini — the checks of the labels, lines 5 to 24: empty labels, habits from other mods,
// long labels, bytes that are not UTF-8 and control characters.
#include <stdio.h>

#include <algorithm>

#include "ini_characters.h"
#include "ini_check.h"
#include "ini_default_file.h"
#include "ini_encodings.h"
#include "ini_fitting.h"
#include "ini_text.h"

using std::string_view;

bool holdsLabel(const Fitting& f, int line) {
  if (line < firstLabelLine || line > settingsLineCount || line > (int)f.fits.size()) return false;
  const LineFit& fit = f.fits[line - 1];
  LineKind kind = f.kinds[line - 1];
  return !fit.inserted && fit.defaultLine >= firstLabelLine && kind != commentLine && kind != sectionLine;
}

// The prompts a list of default label lines labels: "the Cancel prompt and the prompt to rake", or
// for many, their count.
static std::string promptsOf(const std::vector<int>& defaultLines, int& prompts) {
  std::vector<std::string> names;
  prompts = 0;
  for (int line : defaultLines) {
    names.push_back(defaultLine(line).prompt);
    prompts += promptsLabelledBy(line);
  }
  if (names.size() > 3) return std::to_string(prompts) + " prompts";
  return listOf(names);
}

// Label lines that give their prompts no text: one warning for all of them.
void checkEmptyLabels(IniReport& r, const Fitting& f) {
  std::vector<int> lines, meant;
  bool onlyBlanks = true;
  for (int line = firstLabelLine; line <= settingsLineCount && line <= r.fileLines; ++line) {
    string_view value = r.lines[line - 1];
    if (!holdsLabel(f, line) || !allBlank(value) || misplacedFrom(f, line)) continue;
    lines.push_back(line);
    meant.push_back(f.fits[line - 1].defaultLine);
    onlyBlanks = onlyBlanks && !value.empty();
  }
  if (lines.empty()) return;
  int prompts;
  std::string which = promptsOf(meant, prompts);
  const IniDefaultLine& first = defaultLine(meant[0]);
  if (lines.size() == 1) {
    warn(r, iniEmptyLabel, lines[0],
         std::string("the label of ") + first.prompt + (onlyBlanks ? " holds only blanks" : " is empty") + ", so " +
             (prompts > 1 ? "they show" : "it shows") + " no text",
         "write the label after the \"=\" on line " + std::to_string(lines[0]) + ", e.g. " + first.name + "=" +
             first.value);
    return;
  }
  warn(r, iniEmptyLabel, lines[0], lineNumbers(lines) + " hold no label, so " + which + " show no text",
       "write a label after the \"=\" on each of them, e.g. " + std::string(first.name) + "=" + first.value +
           " on line " + std::to_string(lines[0]));
}

// "a zero-width space (U+200B) after "Wash"", and for more of them "... and 2 more".
static std::string describeOdds(const std::vector<OddCharacter>& odds, string_view text) {
  std::vector<std::string> named;
  for (size_t k = 0; k < odds.size() && k < 3; ++k) named.push_back(describeOdd(odds[k], text));
  if (odds.size() > 3) named.push_back(std::to_string(odds.size() - 3) + " more");
  return listOf(named);
}

// Characters in a label that look like plain text, or like nothing, and are others: one warning
// for each kind, naming each where it stands; the fix writes the label as meant. An odd space at
// either end is a space around the label, with its own warning.
static void checkOddCharacters(IniReport& r, int line, const std::string& label, const std::string& name,
                               string_view text) {
  std::vector<OddCharacter> spaces, hidden, marks;
  string_view inner = trimSpaces(text);
  size_t begin = (size_t)(inner.data() - text.data()), end = begin + inner.size();
  for (const OddCharacter& odd : oddCharactersIn(text)) {
    if (odd.kind == oddSpace && (odd.at < begin || odd.at >= end)) continue;
    (odd.kind == oddSpace ? spaces : odd.kind == hiddenCharacter ? hidden : marks).push_back(odd);
  }
  std::string meant = meantText(inner);
  std::string lineText = "line " + std::to_string(line);
  if (!spaces.empty())
    warn(r, iniOddSpace, line,
         label + " holds " + describeOdds(spaces, text) +
             (spaces.size() == 1 ? ", which looks like a space but is another character"
                                 : ", which look like spaces but are other characters"),
         writeLineAs(line, name, meant, "retype the spaces of the label on " + lineText) +
             (spaces.size() == 1 ? ", with a plain space" : ", with plain spaces"));
  if (!hidden.empty())
    warn(r, iniHiddenCharacter, line,
         label + " holds " + describeOdds(hidden, text) +
             ", which no editor shows: the game may show it as part of the label, as a gap or a box",
         writeLineAs(line, name, meant, "retype the label on " + lineText) +
             " (copy it from here: the character cannot be seen to be deleted)");
  if (!marks.empty())
    warn(r, iniDecomposedLetter, line,
         label + " holds a letter in decomposed form, its accent as a character of its own: " +
             describeOdds(marks, text) + ", which the game's font may draw apart from the letter",
         writeLineAs(line, name, meant, "retype the accented letters of " + lineText) +
             ", with each accented letter as one character");
}

// Quotes around a label, straight or typographic: "Wash face", “Wash face”, «Wash face», or one of
// them alone at either end.
static bool checkLabelQuotes(IniReport& r, int line, const std::string& label, const std::string& name,
                             string_view& text) {
  string_view trimmed = trimBlanks(text);
  size_t opening, closing;
  quotesAround(trimmed, opening, closing);
  if (!opening && !closing) return false;
  string_view inner = trimBlanks(trimmed.substr(opening, trimmed.size() - opening - closing));
  std::vector<std::string> typographic;
  for (string_view mark : {trimmed.substr(0, opening), trimmed.substr(trimmed.size() - closing)})
    if (mark.size() > 1) typographic.push_back(codePointName(codePointAt(mark, 0, (int)mark.size())));
  std::string which = typographic.empty() ? ""
                      : typographic.size() == 1 && opening && closing
                          ? " (a typographic quote, " + typographic[0] + ", as a word processor types it)"
                      : typographic.size() == 1
                          ? " (a typographic quote, " + typographic[0] + ")"
                          : " (the typographic quotes " + listOf(typographic) + ", as a word processor types them)";
  std::string how = opening && closing ? " is in quotes, as "
                    : opening          ? " starts with a quote, as "
                                       : " ends with a quote, as ";
  warn(r, iniLabelQuotes, line,
       label + how + asWritten(trimmed) + which +
           ": Hearthwood.ini takes everything after the \"=\" as the label, so the game shows " +
           (opening && closing ? "the quotes" : "the quote") + " too",
       writeLineAs(line, name, inner, "delete the quotes on line " + std::to_string(line)) +
           (opening && closing ? ", without quotes" : ", without the quote"));
  text = inner;
  return true;
}

// Habits from other mods' settings files, and from typing, in a label the plugin shows as it is:
// a colon or a full-width ＝ where "=" belongs, a comment after it, quotes around it, a space at
// either end, characters that look like plain text and are not; and a label too long to show well.
void checkLabelHabits(IniReport& r, const Fitting& f, const RawFile& raw) {
  for (int line = firstLabelLine; line <= settingsLineCount && line <= r.fileLines; ++line) {
    string_view value = r.lines[line - 1];
    if (!holdsLabel(f, line) || allBlank(value)) continue;
    int meant = misplacedFrom(f, line) ? misplacedFrom(f, line) : f.fits[line - 1].defaultLine;
    if (meant < firstLabelLine) meant = line;
    const IniDefaultLine& def = defaultLine(meant);
    std::string label = std::string("the label of ") + def.prompt;
    std::string name = def.name;
    std::string lineText = "line " + std::to_string(line);
    string_view text = value;
    // With no "=" on the line the plugin shows all of it: a name before another mark is shown too.
    size_t separatorLength = 0, separator = string_view::npos;
    if (line <= (int)raw.lines.size() && raw.lines[line - 1].find('=') == string_view::npos)
      separator = nameSeparatorAt(text, separatorLength);
    if (separator != string_view::npos) {
      string_view mark = text.substr(separator, separatorLength);
      std::string what = mark == ":" ? "a colon"
                                     : "a full-width " + std::string(mark) + " (" +
                                           codePointName(codePointAt(mark, 0, (int)mark.size())) +
                                           ", as a Chinese or Japanese input method types it)";
      string_view after = trimSpaces(text.substr(separator + separatorLength));
      warn(r, iniEqualsLookAlike, line,
           "this line has " + what +
               " where \"=\" belongs: the plugin looks for \"=\" only, so the game shows the "
               "whole line, " +
               quoted(text) + ", as " + label,
           writeLineAs(line, plainName(text.substr(0, separator), name), after,
                       "write \"=\" in place of the " + std::string(mark == ":" ? "colon" : mark) + " on " + lineText) +
               (mark == ":" ? "" : ", with the \"=\" typed with the input method off"));
      text = after;
    }
    size_t comment = commentAfterValue(text);
    if (comment != string_view::npos) {
      string_view kept = trimBlanks(text.substr(0, comment));
      warn(r, iniLabelComment, line,
           label + " has a comment after it, " + quoted(trimBlanks(text.substr(comment))) +
               ", but Hearthwood.ini has no comments: the game shows the comment too, as part of the label",
           writeLineAs(line, name, kept, "delete the comment at the end of " + lineText) +
               ", and keep notes in another file");
      text = kept;
    }
    bool quotes = separator == string_view::npos && checkLabelQuotes(r, line, label, name, text);
    if (!quotes && comment == string_view::npos && separator == string_view::npos) {
      bool leading = spaceAt(text, 0) > 0, trailing = endsInSpace(text);
      if (leading || trailing) {
        std::string where = leading && trailing ? "starts and ends with a space"
                            : leading           ? "starts with a space"
                                                : "ends with a space (which most editors do not show)";
        std::string fix = leading
                              ? writeLineAs(line, name, trimSpaces(text),
                                            "remove the spaces at the start and end of the label on " + lineText) +
                                    (trailing ? ", with no spaces around the label" : ", with no space after the \"=\"")
                              : "remove the space at the end of the label on " + lineText;
        warn(r, iniLabelBlanks, line,
             label + " " + where + ", " + quoted(text) + ", which the game shows as part of the label", fix);
      }
    }
    bool inCodePage = std::find(r.linesInCodePage.begin(), r.linesInCodePage.end(), line) != r.linesInCodePage.end();
    if (!inCodePage) checkOddCharacters(r, line, label, name, text);
    size_t characters = characterCount(text);
    if (characters > (size_t)iniLabelCharacterLimit)
      warn(r, iniLabelTooLong, line,
           label + " has " + withThousands(characters) + " characters, more than a prompt shows well (" +
               std::to_string(iniLabelCharacterLimit) + " at most)",
           "shorten the label on " + lineText + " to " + std::to_string(iniLabelCharacterLimit) +
               " characters or fewer");
  }
}

// Label lines with bytes that are not UTF-8: a file saved in a code page ("ANSI"). One warning for
// the file, naming the likely code page (two, when the bytes read as text in both) and each line;
// the listing shows them in that code page. Text in a double-byte code page may be UTF-8 by chance
// on a line ("睡2小时" in GBK is), so there every line that reads as text in it counts.
void checkUtf8(IniReport& r, const Fitting& f) {
  std::vector<int>& lines = r.linesInCodePage;
  std::vector<string_view> texts;
  auto hasHighBytes = [](string_view text) {
    for (char c : text)
      if ((unsigned char)c >= 0x80) return true;
    return false;
  };
  for (int line = firstLabelLine; line <= settingsLineCount && line <= r.fileLines; ++line)
    if (holdsLabel(f, line) && !isUtf8(r.lines[line - 1])) texts.push_back(r.lines[line - 1]);
  if (texts.empty()) return;
  CodePageGuess guess = likelyCodePage(texts);
  r.codePage = guess.first;
  r.otherCodePage = guess.other;
  bool eastAsian = isDoubleByte(r.codePage);
  for (int line = firstLabelLine; line <= settingsLineCount && line <= r.fileLines; ++line) {
    string_view text = r.lines[line - 1];
    if (holdsLabel(f, line) && (!isUtf8(text) || (eastAsian && hasHighBytes(text) && fitsCodePage(r.codePage, text))))
      lines.push_back(line);
  }
  bool one = lines.size() == 1;
  std::string page = std::to_string(r.codePage) + " (" + codePageName(r.codePage) + ")";
  // The other reading of the first line, for the player to tell which one was meant.
  std::string other =
      r.otherCodePage ? std::to_string(r.otherCodePage) + " (" + codePageName(r.otherCodePage) + ")" : "";
  std::string otherReading = r.otherCodePage
                                 ? " (in " + std::to_string(r.otherCodePage) + ", line " + std::to_string(lines[0]) +
                                       " reads " + quoted(r.lines[lines[0] - 1], r.otherCodePage) +
                                       (one ? std::string(")") : std::string(", and so on)"))
                                 : "";
  std::string broken =
      std::string("the game would show ") + (one ? "that label" : "those labels") + " with broken letters";
  std::string message =
      eastAsian
          ? std::string(one ? "this line holds" : lineNumbers(lines) + " hold") +
                " text saved as \"ANSI\" (as Notepad calls it), not UTF-8: in an East Asian code page, most "
                "likely " +
                page +
                (other.empty() ? ", and "
                               : ", or else " + other + ": the bytes read as text in both" + otherReading + ", and ") +
                broken
          : std::string(one ? "this line holds" : lineNumbers(lines) + " hold") +
                " bytes that are not UTF-8 text: the file was saved in an 8-bit code page, most likely " + page +
                ", which Notepad calls \"ANSI\", and " + broken;
  warn(r, iniNotUtf8, lines[0], message,
       std::string("save the file as UTF-8: ") + saveAsUtf8 + "; then check that the labels read right");
}

// Control characters inside a label: tabs, a carriage return without its line feed, NUL and the
// like are not text a prompt can show. With doubled line ends, the carriage return each value
// ends in has the file's warning; a comment after the label has its own, and goes with its fix.
void checkControlCharacters(IniReport& r, const Fitting& f, bool endsWithLineFeed, bool doubledEnds) {
  for (int line = firstLabelLine; line <= settingsLineCount && line <= r.fileLines; ++line) {
    string_view value = r.lines[line - 1];
    if (doubledEnds && !value.empty() && value.back() == '\r') value.remove_suffix(1);
    if (!holdsLabel(f, line) || allBlank(value)) continue;
    value = value.substr(0, commentAfterValue(value));
    size_t at = 0;
    while (at < value.size() && (unsigned char)value[at] >= 0x20 && value[at] != 0x7F) ++at;
    if (at == value.size()) continue;
    unsigned char c = (unsigned char)value[at];
    std::string label = std::string("the label of ") + defaultLine(f.fits[line - 1].defaultLine).prompt;
    if (c == '\r' && at + 1 == value.size() && line == r.fileLines && !endsWithLineFeed) {
      warn(r, iniControlCharacter, line,
           label +
               " ends in a carriage return (\\r) with no line feed after it, as the file's last line: the "
               "plugin keeps it as part of the label",
           "press Enter at the end of line " + std::to_string(line) + " and save, so that the line ends properly");
    } else if (c == '\r' && at + 1 == value.size()) {
      warn(r, iniControlCharacter, line,
           label +
               " ends in a carriage return (\\r) before its line end, a doubled line end: the plugin keeps it as "
               "part of the label",
           "retype the end of line " + std::to_string(line) + ": delete back to the last letter and press Enter");
    } else if (c == '\r') {
      warn(r, iniControlCharacter, line,
           label +
               " holds a carriage return (\\r) in the middle of the line, which some editors show as a line "
               "break: the plugin ends lines at line feeds only, so the text after it belongs to this label",
           "retype line " + std::to_string(line) + " with its label on one line");
    } else if (c == '\t') {
      warn(r, iniControlCharacter, line, label + " holds a tab (shown above as \\t), a control character, not text",
           "replace the tab on line " + std::to_string(line) + " by a space");
    } else if (c == '\0') {
      warn(r, iniControlCharacter, line,
           label + " holds a NUL byte (\\x00), which ends the text: the prompt shows only what comes before it",
           "retype line " + std::to_string(line));
    } else {
      char hex[8];
      snprintf(hex, sizeof hex, "\\x%02X", c);
      warn(r, iniControlCharacter, line, label + " holds the control character " + hex + ", which is not text",
           "retype line " + std::to_string(line));
    }
  }
}

// hearthwood-ini — the checks of the labels, lines 5 to 24: empty labels, habits from other mods,
// long labels, bytes that are not UTF-8 and control characters.
#include <stdio.h>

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

// Habits from other mods' settings files, in a label the plugin shows as it is: a comment after
// it, quotes around it, a space at either end; and a label too long to show well.
void checkLabelHabits(IniReport& r, const Fitting& f) {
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
    if (inQuotes(trimBlanks(text))) {
      string_view inner = trimBlanks(text).substr(1, trimBlanks(text).size() - 2);
      warn(r, iniLabelQuotes, line,
           label + " is in quotes, as " + asWritten(trimBlanks(text)) +
               ": Hearthwood.ini takes everything after the \"=\" as the label, so the game shows the quotes too",
           writeLineAs(line, name, inner, "delete the quotes on " + lineText) + ", without quotes");
      text = inner;
    } else if (comment == string_view::npos) {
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

// hearthwood-ini — line 1, the action key: the letters the plugin takes, what players write
// instead, and the warnings about it.
#include "ini_key.h"

#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <vector>

#include "ini_characters.h"
#include "ini_check.h"
#include "ini_default_file.h"
#include "ini_plugin.h"
#include "ini_text.h"
#include "prompts/prompts.h"

using std::string_view;

//-----------------------------------------------------------------------------
// The letters, asked of the plugin's own table
//-----------------------------------------------------------------------------

bool isKeyLetter(char c) { return c == 'X' || keyControl(string_view(&c, 1)) != defaultActionKeyControl; }

bool isKeyValue(string_view value) { return keyControl(value) != defaultActionKeyControl || value == "X"; }

char keyLetterOf(string_view value) {
  uint32_t control = keyControl(value);
  for (char c = 'A'; c <= 'Z'; ++c)
    if (isKeyLetter(c) && keyControl(string_view(&c, 1)) == control) return c;
  return 'X';
}

std::string keyLetterList() {
  std::vector<std::string> letters;
  for (char c = 'A'; c <= 'Z'; ++c)
    if (isKeyLetter(c)) letters.push_back(std::string(1, c));
  return listOf(letters, " or ");
}

//-----------------------------------------------------------------------------
// What players write instead: letters of other scripts, key codes, key names, other marks for "="
//-----------------------------------------------------------------------------

// A letter of another script that looks like a Latin one: what players type with the keyboard
// layout of their own language, or with an input method that gives full-width letters.
struct LookAlike {
  uint32_t codePoint;
  char latin;          // the Latin letter it looks like
  const char* script;  // "Cyrillic", "Greek", "Roman" (a numeral) or "full-width"
};

static const LookAlike lookAlikes[] = {
    // Cyrillic
    {0x0410, 'A', "Cyrillic"},
    {0x0412, 'B', "Cyrillic"},
    {0x0415, 'E', "Cyrillic"},
    {0x041A, 'K', "Cyrillic"},
    {0x041C, 'M', "Cyrillic"},
    {0x041D, 'H', "Cyrillic"},
    {0x041E, 'O', "Cyrillic"},
    {0x0420, 'P', "Cyrillic"},
    {0x0421, 'C', "Cyrillic"},
    {0x0422, 'T', "Cyrillic"},
    {0x0423, 'Y', "Cyrillic"},
    {0x0425, 'X', "Cyrillic"},
    {0x0405, 'S', "Cyrillic"},
    {0x0406, 'I', "Cyrillic"},
    {0x0408, 'J', "Cyrillic"},
    {0x04C0, 'I', "Cyrillic"},
    {0x0430, 'a', "Cyrillic"},
    {0x0435, 'e', "Cyrillic"},
    {0x043E, 'o', "Cyrillic"},
    {0x0440, 'p', "Cyrillic"},
    {0x0441, 'c', "Cyrillic"},
    {0x0443, 'y', "Cyrillic"},
    {0x0445, 'x', "Cyrillic"},
    {0x0455, 's', "Cyrillic"},
    {0x0456, 'i', "Cyrillic"},
    {0x0458, 'j', "Cyrillic"},
    // Greek
    {0x0391, 'A', "Greek"},
    {0x0392, 'B', "Greek"},
    {0x0395, 'E', "Greek"},
    {0x0396, 'Z', "Greek"},
    {0x0397, 'H', "Greek"},
    {0x0399, 'I', "Greek"},
    {0x039A, 'K', "Greek"},
    {0x039C, 'M', "Greek"},
    {0x039D, 'N', "Greek"},
    {0x039F, 'O', "Greek"},
    {0x03A1, 'P', "Greek"},
    {0x03A4, 'T', "Greek"},
    {0x03A5, 'Y', "Greek"},
    {0x03A7, 'X', "Greek"},
    {0x03BD, 'v', "Greek"},
    {0x03BF, 'o', "Greek"},
    // Roman numerals, which some fonts draw as letters
    {0x2160, 'I', "Roman"},
    {0x2164, 'V', "Roman"},
    {0x2169, 'X', "Roman"},
    {0x216C, 'L', "Roman"},
    {0x216D, 'C', "Roman"},
    {0x216E, 'D', "Roman"},
    {0x216F, 'M', "Roman"},
    {0x2170, 'i', "Roman"},
    {0x2174, 'v', "Roman"},
    {0x2179, 'x', "Roman"},
};

// The look-alike a whole value is, or nullptr; full-width letters (U+FF21 to U+FF5A) by their range.
static bool lookAlikeOf(string_view value, LookAlike& found) {
  int n = value.empty() ? 0 : utf8SequenceAt(value, 0);
  if (n < 2 || (size_t)n != value.size()) return false;
  uint32_t cp = codePointAt(value, 0, n);
  if (cp >= 0xFF21 && cp <= 0xFF3A) {
    found = LookAlike{cp, (char)('A' + (cp - 0xFF21)), "full-width"};
    return true;
  }
  if (cp >= 0xFF41 && cp <= 0xFF5A) {
    found = LookAlike{cp, (char)('a' + (cp - 0xFF41)), "full-width"};
    return true;
  }
  for (const LookAlike& row : lookAlikes)
    if (row.codePoint == cp) {
      found = row;
      return true;
    }
  return false;
}

// The key a key code stands for, from the key codes of Windows (0x54, VK_T) and of other mods'
// settings (DIK_T, KEY_T): "T", "F1", "Space". False when the value is no key code.
static bool keyCodeName(string_view value, std::string& key) {
  if (value.size() > 24) return false;
  std::string lower = lowerAscii(value);
  if (startsWith(lower, "0x") && lower.size() >= 3 && lower.size() <= 6) {
    unsigned code = 0;
    for (size_t i = 2; i < lower.size(); ++i) {
      char c = lower[i];
      if (!isxdigit((unsigned char)c)) return false;
      code = code * 16 + (unsigned)(isdigit((unsigned char)c) ? c - '0' : c - 'a' + 10);
    }
    static const struct {
      unsigned code;
      const char* name;
    } named[] = {{0x08, "Backspace"}, {0x09, "Tab"},       {0x0D, "Enter"}, {0x10, "Shift"}, {0x11, "Ctrl"},
                 {0x12, "Alt"},       {0x14, "Caps Lock"}, {0x1B, "Esc"},   {0x20, "Space"}, {0x25, "Left"},
                 {0x26, "Up"},        {0x27, "Right"},     {0x28, "Down"}};
    if ((code >= 0x41 && code <= 0x5A) || (code >= 0x30 && code <= 0x39))
      key = std::string(1, (char)code);
    else if (code >= 0x70 && code <= 0x87)
      key = "F" + std::to_string(code - 0x70 + 1);
    else
      for (const auto& row : named)
        if (row.code == code) key = row.name;
    return true;
  }
  for (const char* prefix : {"vk_", "dik_", "key_"}) {
    if (!startsWith(lower, prefix) || lower.size() == strlen(prefix)) continue;
    std::string rest(value.substr(strlen(prefix)));
    for (char c : rest)
      if (!isalnum((unsigned char)c) && c != '_') return false;
    key = rest.size() == 1 ? std::string(1, (char)toupper((unsigned char)rest[0])) : rest;
    return true;
  }
  return false;
}

// Keys by their names, as other mods' settings and players write them, that the plugin cannot
// take: what each is, for "the key "F1" is the F1 key". Names count without case, spaces,
// underscores and hyphens ("Left Shift" is "leftshift").
static const struct {
  const char* names;  // space-separated
  const char* what;
} keyNames[] = {
    {"shift lshift rshift leftshift rightshift", "the Shift key"},
    {"ctrl control lctrl rctrl leftctrl rightctrl lcontrol rcontrol leftcontrol rightcontrol", "the Ctrl key"},
    {"alt lalt ralt leftalt rightalt altgr menu", "the Alt key"},
    {"space spacebar spacekey", "the space bar"},
    {"enter return", "the Enter key"},
    {"tab", "the Tab key"},
    {"esc escape", "the Esc key"},
    {"backspace back", "the Backspace key"},
    {"capslock caps capital", "the Caps Lock key"},
    {"insert ins", "the Insert key"},
    {"delete del", "the Delete key"},
    {"home", "the Home key"},
    {"end", "the End key"},
    {"pageup pgup prior", "the Page Up key"},
    {"pagedown pgdn pgdown next", "the Page Down key"},
    {"up down left right uparrow downarrow leftarrow rightarrow arrowup arrowdown arrowleft arrowright",
     "an arrow key"},
    {"win lwin rwin windows leftwindows rightwindows", "the Windows key"},
    {"pause break printscreen prtsc print scrolllock scroll numlock", "a key beside the function keys"},
    {"mouse1 mouse2 mouse3 mouse4 mouse5 lmb rmb mmb leftmouse rightmouse middlemouse mouseleft mouseright "
     "mousemiddle lbutton rbutton mbutton xbutton1 xbutton2",
     "a mouse button"},
    {"lb rb lt rt ls rs dpadup dpaddown dpadleft dpadright start select", "a gamepad button"},
};

// What a key name stands for ("the F1 key"), or empty when the value is no key's name.
static std::string keyNamed(string_view value) {
  std::string name;
  for (char c : value)
    if (c != ' ' && c != '_' && c != '-') name += (char)tolower((unsigned char)c);
  if (name.empty() || name.size() > 24) return "";
  if (startsWith(name, "numpad") || startsWith(name, "num") || startsWith(name, "kp")) {
    size_t digits = name.find_first_of("0123456789");
    if (digits != std::string::npos && digits + 1 == name.size()) return "a key of the numeric keypad";
  }
  if (name[0] == 'f' && name.size() <= 3 && name.find_first_not_of("0123456789", 1) == std::string::npos &&
      name.size() >= 2) {
    int number = atoi(name.c_str() + 1);
    if (number >= 1 && number <= 24) return "the F" + std::to_string(number) + " key";
  }
  for (const auto& key : keyNames) {
    string_view names = key.names;
    for (size_t at = 0; at < names.size();) {
      size_t end = std::min(names.find(' ', at), names.size());
      if (names.substr(at, end - at) == name) return key.what;
      at = end + 1;
    }
  }
  return "";
}

// A mark in place of the "=" of line 1 ("ActionKey:T", "ActionKey＝T"): its position after a
// plain name, and its length; npos for none. The plugin then reads the whole line as the key.
static size_t keySeparatorAt(string_view line, size_t& length) {
  if (line.find('=') != string_view::npos) return string_view::npos;
  size_t at = equalsLookAlikeAt(line, length);
  size_t colon = line.find(':');
  if (colon < at) {
    at = colon;
    length = 1;
  }
  if (at == string_view::npos) return at;
  string_view name = trimBlanks(withoutByteOrderMark(line.substr(0, at)));
  bool plain = !name.empty() && name.size() <= 40 && isalpha((unsigned char)name[0]);
  for (char c : name) plain = plain && (isalnum((unsigned char)c) || c == '_' || c == ' ');
  return plain ? at : string_view::npos;
}

//-----------------------------------------------------------------------------
// The check of line 1
//-----------------------------------------------------------------------------

// The name before "=" on line 1 for a fix, when it is a plain word; otherwise, and for a bare
// value, the default file's name.
static std::string keyName(string_view firstRawLine) {
  size_t eq = firstRawLine.find('=');
  std::string name = defaultLine(1).name;
  return eq == string_view::npos ? name : plainName(firstRawLine.substr(0, eq), name);
}

void checkKey(IniReport& r, string_view firstRawLine, bool doubledEnds) {
  string_view value = r.lines[0];
  if (doubledEnds && !value.empty() && value.back() == '\r') value.remove_suffix(1);
  if (isKeyValue(value)) return;
  std::string name = keyName(firstRawLine);

  string_view rest = value;
  // Without "=" on the line, the value is the whole line.
  size_t separatorLength = 0, separator = firstRawLine.find('=') == string_view::npos
                                              ? keySeparatorAt(value, separatorLength)
                                              : string_view::npos;
  if (separator != string_view::npos) {
    name = plainName(value.substr(0, separator), name);
    rest = value.substr(separator + separatorLength);
  }
  bool byteOrderMarkFirst = separator == string_view::npos && startsWith(rest, byteOrderMark);
  if (byteOrderMarkFirst) rest.remove_prefix(3);
  size_t comment = commentAfterValue(rest);
  string_view commentText = comment == string_view::npos ? string_view() : trimBlanks(rest.substr(comment));
  string_view beforeComment = comment == string_view::npos ? rest : rest.substr(0, comment);
  // Blanks around a colon in place of "=" go with it, and with its fix.
  bool blanks = separator == string_view::npos && !beforeComment.empty() &&
                (isBlank(beforeComment[0]) || (comment == string_view::npos && isBlank(beforeComment.back())));
  rest = trimBlanks(beforeComment);
  bool quotes = inQuotes(rest);
  if (quotes) rest = trimBlanks(rest.substr(1, rest.size() - 2));
  // Characters no editor shows, and spaces that are no plain space: the key as meant without them.
  std::vector<OddCharacter> odds = oddCharactersIn(rest);
  std::string withoutOdds;
  size_t kept = 0;
  for (const OddCharacter& odd : odds) {
    withoutOdds.append(rest.substr(kept, odd.at - kept));
    kept = odd.at + odd.length;
  }
  withoutOdds.append(rest.substr(kept));
  string_view oddsIn = rest;
  if (!odds.empty()) rest = trimBlanks(withoutOdds);

  // The letter the player most likely meant, 0 when there is none.
  char meant = 0;
  std::string code;
  LookAlike look{};
  bool isCode = keyCodeName(rest, code), isLookAlike = !isCode && lookAlikeOf(rest, look);
  if (isCode && code.size() == 1)
    meant = code[0];
  else if (isLookAlike)
    meant = (char)toupper((unsigned char)look.latin);
  else if (rest.size() == 1)
    meant = (char)toupper((unsigned char)rest[0]);
  if (meant && !isKeyLetter(meant)) meant = 0;

  const std::string fallsBack = ", so the plugin uses X";
  const std::string letterFix =
      meant ? "write line 1 as " + name + "=" + meant
            : "write one of the letters " + keyLetterList() + " after the \"=\", e.g. " + name + "=X";

  if (separator != string_view::npos) {
    string_view mark = value.substr(separator, separatorLength);
    bool colon = mark == ":";
    warn(r, iniEqualsLookAlike, 1,
         "line 1 has " +
             (colon ? std::string("a colon where \"=\" belongs, as in other mods' settings")
                    : "a full-width " + std::string(mark) + " (" + codePointName(codePointAt(mark, 0, 3)) +
                          ", as a Chinese or Japanese input method types it) where \"=\" belongs") +
             ": with no \"=\" on the line, the whole line, " + quoted(value) + ", is the key" + fallsBack,
         letterFix + (colon ? "" : ", with the \"=\" typed with the input method off"));
  }
  if (byteOrderMarkFirst)
    warn(r, iniKeyByteOrderMark, 1,
         "the key value " + quoted(value) +
             " starts with a byte order mark (bytes EF BB BF, which some editors "
             "write at the start of a file) that stays in the value when line 1 has no \"=\"" +
             fallsBack,
         letterFix +
             " (the mark then goes with the name), or save the file without a byte order mark (\"UTF-8\", "
             "not \"UTF-8 with BOM\")");
  if (rest.empty() && comment == string_view::npos) {
    warn(r, iniKeyEmpty, 1,
         std::string(value.empty() ? "the action key is empty" : "the action key holds only blanks") + fallsBack,
         letterFix);
    return;
  }
  if (blanks)
    warn(r, iniKeyBlanks, 1,
         "the key value " + quoted(value) + " has spaces around the key (spaces beside \"=\" stay in the value)" +
             fallsBack,
         "remove the spaces: " + letterFix);
  if (comment != string_view::npos)
    warn(r, iniKeyComment, 1,
         "the key value " + quoted(value) + " has a comment after the key, " + quoted(commentText) +
             ", but Hearthwood.ini has no comments: all of it is read as the key" + fallsBack,
         letterFix + ", and keep notes in another file");
  if (quotes)
    warn(r, iniKeyQuotes, 1,
         "the key is in quotes, as " + asWritten(trimBlanks(beforeComment)) +
             ", and the plugin reads the quotes as part of the key" + fallsBack,
         letterFix + ", without quotes");
  if (!odds.empty()) {
    std::vector<std::string> named;
    for (const OddCharacter& odd : odds) named.push_back(describeOdd(odd, oddsIn));
    OddKind kind = odds[0].kind;
    IniProblem problem = kind == oddSpace          ? iniOddSpace
                         : kind == hiddenCharacter ? iniHiddenCharacter
                                                   : iniDecomposedLetter;
    warn(r, problem, 1,
         "the key value " + quoted(value) + " holds " + listOf(named) +
             (kind == oddSpace ? ", which looks like a space but is another character" : ", which no editor shows") +
             fallsBack,
         letterFix + (kind == oddSpace ? "" : " (copy it from here: the character cannot be seen to be deleted)"));
  }
  if (rest.empty()) return;
  if (isCode) {
    std::string what = code.size() == 1 && isalpha((unsigned char)code[0]) ? "the code of the " + code + " key"
                       : code.empty()                                      ? "the code of no letter key"
                                      : "the code of the " + code + " key, not a letter";
    warn(r, iniKeyCode, 1,
         "the key " + quoted(rest) + " is a key code (" + what + "), and Hearthwood takes the letter itself" +
             (meant || code.size() != 1 ? "" : ", which must be one of " + keyLetterList()) + fallsBack,
         letterFix);
    return;
  }
  if (isLookAlike) {
    char hex[16];
    snprintf(hex, sizeof hex, "U+%04X", (unsigned)look.codePoint);
    bool fullWidth = strcmp(look.script, "full-width") == 0, numeral = strcmp(look.script, "Roman") == 0;
    std::string what = numeral ? "the Roman numeral " : std::string("the ") + look.script + " letter ";
    warn(r, iniKeyLookAlike, 1,
         "the key " + quoted(rest) + " is " + what + std::string(rest) + " (" + hex + "), which looks like the Latin " +
             std::string(1, look.latin) + " but is another character" + fallsBack +
             (meant == 'X' ? " (the letter meant, but only as the fallback for any value)" : ""),
         (meant ? letterFix : "write one of the Latin letters " + keyLetterList() + " after the \"=\"") +
             ", typed with a keyboard layout that has Latin letters (English, say)" +
             (fullWidth ? " and full-width input off" : ""));
    return;
  }
  std::string named = keyNamed(rest);
  if (!named.empty()) {
    warn(r, iniKeyName, 1,
         "the key " + quoted(rest) + " is " + named + ", which the plugin cannot take: line 1 takes only the letters " +
             keyLetterList() + fallsBack,
         letterFix);
    return;
  }
  size_t characters = characterCount(rest);
  if (displayWidth(rest) >= 2 || characters >= 2)
    // A long key is shown in the listing only, cut there.
    warn(r, iniKeyTooLong, 1,
         "the key " + (characters > (size_t)iniLabelCharacterLimit ? std::string() : quoted(rest) + " ") + "has " +
             withThousands(characters) + " characters, and a key is one letter" + fallsBack,
         letterFix);
  else if (isKeyLetter(rest[0]))
    return;  // the byte order mark, the blanks, the comment or the quotes were all that was wrong
  else if (meant)
    warn(r, iniKeyLowerCase, 1,
         "the key " + quoted(rest) + " is a lower-case letter; key letters are capitals" + fallsBack, letterFix);
  else
    warn(r, iniKeyNotALetter, 1, quoted(rest) + " is not one of the key letters " + keyLetterList() + fallsBack,
         letterFix);
}

//-----------------------------------------------------------------------------
// Keys the game also uses
//-----------------------------------------------------------------------------

// Letters whose game control, or another control the game puts on the same key, does something
// of its own while held.
static const struct {
  char letter;
  const char* control;  // the control of Hearthwood's prompts on that key too, or nullptr
  const char* what;     // what holding the key does besides, when control is nullptr
} keyClashes[] = {
    {'F', "INPUT_CONTEXT_B", nullptr},  // the game puts INPUT_CONTEXT_B on F as well
    {'V', nullptr, "also moves the game's cinematic camera, so holding V for Hearthwood moves it as well"},
    {'I', nullptr, "also uses an item in the game, so holding I for Hearthwood may use one as well"},
};

void noteKeyClash(IniReport& r) {
  if (!isKeyValue(r.lines[0])) return;
  char letter = keyLetterOf(r.lines[0]);
  std::vector<std::string> free;
  for (char c = 'A'; c <= 'Z'; ++c) {
    bool clash = false;
    for (const auto& k : keyClashes) clash = clash || k.letter == c;
    if (isKeyLetter(c) && !clash) free.push_back(std::string(1, c));
  }
  for (const auto& k : keyClashes) {
    if (k.letter != letter) continue;
    std::string what = k.what ? k.what : "";
    if (k.control) {
      // The prompts on that control, by the labels this file gives them.
      std::vector<std::string> labels;
      std::vector<int> lines;
      for (const PromptDef& def : promptDefs)
        if (strcmp(def.control, k.control) == 0 && std::find(lines.begin(), lines.end(), def.labelLine) == lines.end())
          lines.push_back(def.labelLine);
      for (int line : lines) {
        string_view label = r.lines[line - 1];
        bool usable = !allBlank(label) && isUtf8(label) && characterCount(label) <= (size_t)iniLabelCharacterLimit;
        labels.push_back(quoted(usable ? label : string_view(defaultLine(line).value)));
      }
      what = std::string("is also the key of the prompts ") + listOf(labels) + ", so holding " + letter +
             " for Hearthwood may take one of them as well";
    }
    r.keyNote = std::string("the action key ") + letter + " " + what + "; another letter on line 1 (" +
                listOf(free, " or ") + ") avoids that";
  }
}

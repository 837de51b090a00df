// hearthwood-ini — the check of one file, from its path or its bytes: the order of the checks, and
// the words they share.
#include "ini_check.h"

#include <errno.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>

#include "ini_default_file.h"
#include "ini_encodings.h"
#include "ini_file_kinds.h"
#include "ini_fitting.h"
#include "ini_folder.h"
#include "ini_key.h"
#include "ini_paths.h"
#include "ini_plugin.h"
#include "ini_text.h"
#include "prompts/prompts.h"

using std::string_view;

//-----------------------------------------------------------------------------
// Words the checks share
//-----------------------------------------------------------------------------

void warn(IniReport& r, IniProblem problem, int line, const std::string& message, const std::string& fix) {
  // Keeps warnings in the order the checks find them; checkReadBytes sorts them by line once its
  // last check has run.
  r.warnings.push_back(IniWarning{problem, line, message, fix});
}

// Lines before firstLabelLine must be told apart first, because their prompt is nullptr and cannot
// be added to a string.
std::string describeDefaultLine(int line) {
  const IniDefaultLine& def = defaultLine(line);
  std::string what = line == 1               ? "the action key letter"
                     : line < firstLabelLine ? "not used"
                                             : std::string("the label of ") + def.prompt;
  return std::string(def.name) + "= (line " + std::to_string(line) + " of the default file, " + what + ")";
}

// The phrase in it becomes the object of the sentence. Lines past settingsLineCount are allowed
// here, since they are answered before defaultLine is asked for them.
std::string readAs(const IniReport& r, int line, const std::string& it) {
  if (line == 1)
    return !isKeyValue(r.lines[0]) ? "the plugin reads " + it + " as the action key, which falls back to X"
                                   : "the plugin reads " + it + " as the action key " + keyLetterOf(r.lines[0]);
  if (line < firstLabelLine) return "the plugin reads " + it + " as an unused line";
  if (line > settingsLineCount) return "the plugin does not read " + it;
  return "the plugin shows " + it + " as the label of " + defaultLine(line).prompt;
}

// Unlike readAs, this quotes the value itself, so line must lie between 1 and settingsLineCount to
// index r.lines.
std::string showsAs(const IniReport& r, int line) {
  std::string text = quoted(r.lines[line - 1]);
  if (line == 1)
    return "the plugin reads " + text + " as the action key" +
           (isKeyValue(r.lines[0]) ? std::string(" ") + keyLetterOf(r.lines[0])
                                   : std::string(", which falls back to X"));
  if (line < firstLabelLine) return "the plugin does not use line " + std::to_string(line) + ", " + text;
  return "the plugin shows " + text + " as the label of " + defaultLine(line).prompt;
}

std::string asWritten(string_view text) {
  bool cut;
  std::string shown = escaped(text, 0, iniLabelCharacterLimit, cut, false);
  return cut ? shown + "\xE2\x80\xA6" : shown;
}

// Text that would be cut or is not UTF-8 cannot be copied from the advice as it stands, so
// otherwise is returned instead. A text of 60 characters is still written out whole; one of 61 is
// not.
std::string writeLineAs(int line, const std::string& name, string_view text, const std::string& otherwise) {
  if (characterCount(text) > (size_t)iniLabelCharacterLimit || !isUtf8(text)) return otherwise;
  return "write line " + std::to_string(line) + " as " + asWritten(name) + "=" + asWritten(text);
}

std::string plainName(string_view written, const std::string& otherwise) {
  written = trimBlanks(withoutByteOrderMark(written));
  bool plain = !written.empty() && written.size() <= 40;
  // Blanks inside the name, quotes, backslashes and control characters rule it out. So do bytes
  // from 0x80 up, whether char is signed (negative, so below the space) or unsigned (above 0x7F).
  // The limit of 40 therefore counts characters as well as bytes.
  for (char c : written) plain = plain && c > ' ' && c < 0x7F && c != '"' && c != '\\';
  return plain ? std::string(written) : otherwise;
}

//-----------------------------------------------------------------------------
// The bytes of a file
//-----------------------------------------------------------------------------

// The bytes as the plugin's reader gave them (size + 1, the last a 0, from malloc), taken over by
// the report; name is the file's name, for the words about a file that is no settings file.
static void checkReadBytes(IniReport& r, char* bytes, size_t size, const std::string& name) {
  r.readable = true;
  // Ownership passes before the first early return, so the buffer is freed on every path. The
  // views in r.lines stay valid as long as some copy of the report holds these bytes.
  r.bytes = std::shared_ptr<const char>(bytes, free);
  string_view all(bytes, size);
  FileLook look = lookOf(all.substr(0, sniffedBytes), size, name);
  if (look.kind != plainTextFile) {
    warn(r, iniNotSettingsFile, 0, look.what, look.fix);
    return;
  }
  splitInPlace(bytes, size, r.lines);
  RawFile raw = rawFile(all);
  r.fileLines = raw.count;
  r.encoding = encodingOf(all, r.utf16ByteOrderMark);
  // Each line starts out as meant for itself, so the early returns below still leave a usable
  // mapping; the fitting refines it later.
  for (int line = 1; line <= settingsLineCount; ++line) r.meantFor[line - 1] = line;
  if (r.encoding != iniUtf8) {
    checkUtf16(r);  // nothing else in the file means what it says to the plugin
    return;
  }
  if (carriageReturnLineEnds(raw)) {
    checkCarriageReturnEnds(r);
    return;
  }
  // An empty file has a count of 0 and is not called blank here; it goes on to the line checks.
  if (raw.count > 0 && raw.lastText == 0) {
    warn(r, iniBlankFile, 0,
         "the file has " + countOf(raw.count, "line", "lines") + (raw.count == 1 ? ", blank" : ", all blank") +
             ", so all " + std::to_string(promptCount) + " prompts show no text and the action key is X",
         "copy the Hearthwood.ini of the release zip over it, then make your changes again");
    return;
  }

  Fitting f = fitToDefault(raw);
  for (int line = 1; line <= settingsLineCount && line <= (int)raw.lines.size(); ++line) {
    // A line named after a default line was written for that line, wherever it stands.
    const LineFit& fit = f.fits[line - 1];
    // f.named is indexed by the 1-based line, while f.fits and f.kinds start at 0.
    int named = f.named[line];
    r.meantFor[line - 1] = named ? named : fit.inserted ? 0 : fit.defaultLine ? fit.defaultLine : line;
  }
  bool doubled = doubledLineEnds(raw);
  if (doubled) checkDoubledLineEnds(r);
  bool keyInPlace = r.fileLines >= 1 && !f.fits[0].inserted && f.fits[0].defaultLine == 1 &&
                    f.kinds[0] != commentLine && f.kinds[0] != sectionLine && !misplacedFrom(f, 1);
  if (keyInPlace) checkKey(r, raw.lines[0], doubled);
  noteKeyClash(r);
  checkCommentsAndHeaders(r, f, raw);
  // The result is handed to checkLineCount below, so the shifted lines have to be checked before
  // the count.
  int netFix = checkShiftedLines(r, f, raw);
  checkMisplacedLines(r, f);
  checkEmptyLabels(r, f);
  checkUtf8(r, f);  // first: the labels in a code page are no UTF-8 text for the checks of characters
  checkLabelHabits(r, f, raw);
  checkControlCharacters(r, f, !all.empty() && all.back() == '\n', doubled);
  checkLineCount(r, raw, netFix);
  std::stable_sort(r.warnings.begin(), r.warnings.end(),
                   [](const IniWarning& a, const IniWarning& b) { return a.line < b.line; });
}

IniReport checkSettingsBytes(const std::string& bytes, const std::string& name) {
  IniReport r;
  // The copy comes from malloc because the report releases it with free, and the extra byte holds
  // the closing 0 that checkReadBytes expects.
  char* copy = (char*)malloc(bytes.size() + 1);
  memcpy(copy, bytes.data(), bytes.size());
  copy[bytes.size()] = 0;
  checkReadBytes(r, copy, bytes.size(), name);
  return r;
}

//-----------------------------------------------------------------------------
// A file by its path
//-----------------------------------------------------------------------------

IniReport checkSettingsPath(const char* path) {
  IniReport r;
  r.fullPath = fullPathOf(path);
  // Set before any return, so that a missing, refused or unreadable file also has the plain
  // mapping.
  for (int line = 1; line <= settingsLineCount; ++line) r.meantFor[line - 1] = line;
  if (isFolder(path)) {
    r.readError = "it is a folder, not a file";
    return r;
  }
  OpenedFile opened = openRegularFile(path);
  FILE* f = opened.file;
  // A refusal brings its own words, so it is tested before the error number is turned into text.
  if (!opened.refusal.empty()) {
    r.readError = opened.refusal;
    return r;
  }
  if (!f) {
    int error = opened.error;
    r.readError = strerror(error);
    std::string folder = folderOf(r.fullPath);
    // Similar names are sought only when the file is missing from a folder that exists. With
    // another error, such as denied access, the name may well be right; with no folder there is
    // nothing to search, and the message names the folder instead.
    if (error == ENOENT && isFolder(folder)) r.nearMisses = nearMissesOf(folder, nameOf(r.fullPath));
    if (error == ENOENT && !isFolder(folder)) r.readError += " (the folder " + shownName(folder) + " does not exist)";
    return r;
  }
  // A look at the start first: a program, an archive or a huge file is named without reading it all.
  std::string head(sniffedBytes, '\0');
  // Shrinks the buffer to what was really read, so a short file is not judged by the zeros that
  // filled the rest.
  head.resize(fread(&head[0], 1, head.size(), f));
  std::string name = nameOf(r.fullPath);
  FileLook look = lookOf(head, opened.size, name);
  if (look.kind != plainTextFile) {
    fclose(f);
    // The file counts as readable although it is no settings file; the warning is what makes
    // iniExitStatus return iniExitUnreadable.
    r.readable = true;
    warn(r, iniNotSettingsFile, 0, look.what, look.fix);
    return r;
  }
  size_t length = 0;
  char* bytes = readOpenFileBytes(f, &length);  // the plugin's own read, from the start
  // Saved before fclose, which may change errno.
  int error = errno;
  fclose(f);
  if (!bytes) {
    r.readError = error ? strerror(error) : "it could not be read";
    return r;
  }
  checkReadBytes(r, bytes, length, name);
  // The surroundings matter only for a real settings file, so a file that checkReadBytes finds to
  // be something else is left at its one warning.
  if (iniExitStatus(r) != iniExitUnreadable) lookAroundFile(r);
  return r;
}

// One iniNotSettingsFile warning outranks any number of others. Notes do not count: a report with
// notes but no warnings is still iniExitClean.
int iniExitStatus(const IniReport& report) {
  if (!report.readable) return iniExitUnreadable;
  for (const IniWarning& w : report.warnings)
    if (w.problem == iniNotSettingsFile) return iniExitUnreadable;
  return report.warnings.empty() ? iniExitClean : iniExitWarnings;
}

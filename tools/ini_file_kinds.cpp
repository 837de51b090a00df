// hearthwood-ini — what a file is, by its content before its name.
#include "ini_file_kinds.h"

#include "ini_default_file.h"
#include "ini_encodings.h"
#include "ini_text.h"

using std::string_view;

// What a settings file looks like in Explorer with extensions hidden, beside the plugin.
static const char dropTheSettings[] =
    "drop Hearthwood.ini on hearthwood-ini.exe instead: with file name extensions hidden it is the \"Hearthwood\" "
    "whose Type in Explorer reads \"Configuration settings\"";

static const char fromTheZipFix[] =
    "take Hearthwood.ini out of the zip first (right-click the zip, Extract All), then drop that Hearthwood.ini "
    "on hearthwood-ini.exe";

std::string plainTextAgain(const char* noun) {
  return std::string("copy the settings out of the ") + noun +
         " into Notepad (select the 24 lines, press Ctrl+C, then Ctrl+V in a new Notepad window) and save them "
         "with File > Save As, Encoding \"UTF-8\" and Save as type \"All files\" (so that no .txt is added), as "
         "Hearthwood.ini; or start again from the Hearthwood.ini of the release zip, and edit it in Notepad";
}

//-----------------------------------------------------------------------------
// Kinds by their first bytes
//-----------------------------------------------------------------------------

// A kind of file by the bytes it starts with.
struct Magic {
  const char* magic;
  size_t length;
  size_t at;  // where the magic stands
  FileKind kind;
  const char* what;  // "a zip archive"
};

static const Magic magics[] = {
    {"PK\x05\x06", 4, 0, archiveFile, "an empty zip archive"},
    {"7z\xBC\xAF\x27\x1C", 6, 0, archiveFile, "a 7z archive"},
    {"Rar!\x1A\x07", 6, 0, archiveFile, "a RAR archive"},
    {"\x1F\x8B", 2, 0, archiveFile, "a gzip archive"},
    {"\x89PNG\r\n\x1A\n", 8, 0, otherFile, "a PNG image"},
    {"\xFF\xD8\xFF", 3, 0, otherFile, "a JPEG image"},
    {"GIF87a", 6, 0, otherFile, "a GIF image"},
    {"GIF89a", 6, 0, otherFile, "a GIF image"},
    {"WEBP", 4, 8, otherFile, "a WebP image"},
    {"DDS ", 4, 0, otherFile, "a DDS texture"},
    {"\x00\x00\x01\x00", 4, 0, otherFile, "an icon"},
    {"%PDF-", 5, 0, documentFile, "a PDF document"},
    {"{\\rtf", 5, 0, documentFile, "a Rich Text document (as WordPad saves it)"},
    {"L\x00\x00\x00\x01\x14\x02\x00", 8, 0, otherFile, "a Windows shortcut"},
    {"\x7F"
     "ELF",
     4, 0, otherFile, "a Linux program"},
    {"ID3", 3, 0, otherFile, "an MP3 file"},
    {"OggS", 4, 0, otherFile, "an Ogg audio file"},
    {"WAVE", 4, 8, otherFile, "a WAV sound"},
    {"ftyp", 4, 4, otherFile, "a video"},
    {"\x1A\x45\xDF\xA3", 4, 0, otherFile, "a video"},
};

// The file's name in sentences: "Hearthwood.asi", or "this file" for bytes checked alone.
static std::string fileCalled(const std::string& name) { return name.empty() ? "this file" : shownName(name); }

static bool holds(string_view head, string_view part) { return head.find(part) != string_view::npos; }

// The n bytes at `at`, as many of them as there are.
static string_view bytesAt(string_view s, size_t at, size_t n) {
  return at <= s.size() ? s.substr(at, n) : string_view();
}

// A program or a DLL: the plugin or the checker dropped by mistake, as with extensions hidden both
// show as "Hearthwood", like the settings.
static std::string programLook(string_view head, const std::string& lower, const std::string& called) {
  bool library = false;
  if (head.size() >= 0x40) {
    uint32_t pe = (unsigned char)head[0x3C] | (unsigned char)head[0x3D] << 8 | (unsigned char)head[0x3E] << 16 |
                  (uint32_t)(unsigned char)head[0x3F] << 24;
    if ((uint64_t)pe + 24 <= head.size() && head.substr(pe, 4) == string_view("PE\0\0", 4))
      library = ((unsigned char)head[pe + 23] & 0x20) != 0;  // IMAGE_FILE_DLL, in the high byte
  }
  if (lower == lowerAscii(pluginName)) return called + " is the plugin itself (a Windows DLL), not its settings";
  if (lower == lowerAscii(checkerName)) return called + " is this settings checker itself, not a settings file";
  if (lower == lowerAscii(hostName)) return called + " is the script host that loads the plugin, not a settings file";
  if (endsWith(lower, ".asi")) return called + " is a plugin (a Windows DLL), not a settings file";
  return called + (library ? " is a Windows DLL" : " is a Windows program") + ", not a settings file";
}

// A zip is a Word, Excel or PowerPoint file (its first entry is [Content_Types].xml), an
// OpenDocument file (its first entry, stored as it is, is its mimetype), the release zip, or an
// archive of something else. Entry names stand in the clear in the headers of the first bytes.
static const char* zipLook(string_view head, const std::string& lower, bool& document) {
  document = true;
  if (bytesAt(head, 30, 8) == "mimetype") {
    if (holds(head, "application/vnd.oasis.opendocument.text")) return "an OpenDocument text (as Writer saves it)";
    return "an OpenDocument file";
  }
  if (bytesAt(head, 30, 19) == "[Content_Types].xml" || holds(head, "word/") || holds(head, "docProps/")) {
    if (holds(head, "word/")) return "a Word document (.docx)";
    if (holds(head, "xl/")) return "an Excel workbook (.xlsx)";
    if (holds(head, "ppt/")) return "a PowerPoint presentation (.pptx)";
    return "an Office document";
  }
  // Too little of it to tell by its entries: the name says what it was saved as.
  if (endsWith(lower, ".docx")) return "a Word document (.docx)";
  if (endsWith(lower, ".odt")) return "an OpenDocument text (as Writer saves it)";
  document = false;
  return "a zip archive";
}

//-----------------------------------------------------------------------------
// Texts that are no settings file
//-----------------------------------------------------------------------------

// The first line of a text, without a byte order mark and its line end.
static string_view firstLine(string_view text) {
  text = withoutByteOrderMark(text);
  string_view line = text.substr(0, text.find('\n'));
  return !line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line;
}

// The release zip's other texts, by their titles.
static const struct {
  const char* title;  // the first line
  const char* what;
} releaseTexts[] = {
    {"Hearthwood", "the player's guide of the release zip (its README.txt)"},
    {"# Changelog", "the list of changes of the release zip (its CHANGELOG.md)"},
    {"MIT License", "the licence of the release zip (its LICENSE.txt)"},
    {"Third-party notices", "the third-party notices of the release zip (its THIRD-PARTY-NOTICES.txt)"},
};

static const char* releaseTextLook(string_view head) {
  for (const auto& text : releaseTexts)
    if (firstLine(head) == text.title) return text.what;
  return nullptr;
}

// A web page saved from a browser (a forum's post, say): markup from its first character on.
static bool htmlPage(string_view head) {
  string_view text = withoutByteOrderMark(head);
  size_t start = text.find_first_not_of(" \t\r\n");
  if (start == string_view::npos || text[start] != '<') return false;
  std::string lower = lowerAscii(text.substr(start, 1024));
  return startsWith(lower, "<!doctype html") || holds(lower, "<html");
}

//-----------------------------------------------------------------------------
// The look of a file
//-----------------------------------------------------------------------------

FileLook lookOf(string_view head, uint64_t size, const std::string& name) {
  std::string lower = lowerAscii(name), called = fileCalled(name);
  FileLook look;
  // With extensions hidden, Explorer shows the plugin and the settings both as "Hearthwood".
  std::string lookalikeName = startsWith(lower, "hearthwood.")
                                  ? ": with file name extensions hidden it shows as \"Hearthwood\", like Hearthwood.ini"
                                  : "";
  const char* kind = nullptr;
  if (startsWith(head, "MZ")) {
    look.kind = otherFile;
    look.kindName = "a Windows program";
    look.what = programLook(head, lower, called) + lookalikeName;
    look.fix = dropTheSettings;
    return look;
  }
  if (startsWith(head, "PK\x03\x04")) {
    bool document;
    kind = zipLook(head, lower, document);
    look.kind = document ? documentFile : archiveFile;
  } else if (startsWith(head, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) {
    look.kind = documentFile;
    kind = endsWith(lower, ".xls")   ? "an Excel workbook (.xls)"
           : endsWith(lower, ".ppt") ? "a PowerPoint presentation (.ppt)"
                                     : "a Word document (.doc) or another Office document";
  } else if (htmlPage(head)) {
    look.kind = documentFile;
    kind = "a web page (HTML), saved from a browser";
  } else if ((kind = releaseTextLook(head))) {
    look.kind = releaseTextFile;
  } else {
    for (const Magic& magic : magics)
      if (head.size() >= magic.at + magic.length &&
          head.substr(magic.at, magic.length) == string_view(magic.magic, magic.length)) {
        look.kind = magic.kind;
        kind = magic.what;
        break;
      }
  }
  if (kind) {
    look.kindName = kind;
    const char* noun = look.kind != documentFile        ? nullptr
                       : startsWith(head, "%PDF-")      ? "PDF"
                       : startsWith(kind, "a web page") ? "page"
                                                        : "document";
    if (noun) {
      look.what = called + " is " + kind +
                  ", not plain text: the plugin reads its settings from a plain text file, as Notepad saves it";
      look.fix = plainTextAgain(noun);
    } else {
      look.what = called + " is " + kind + ", not a settings file";
      look.fix = look.kind == archiveFile ? fromTheZipFix : dropTheSettings;
    }
    if (startsWith(kind, "a Windows shortcut"))
      look.fix = "drop the file itself on hearthwood-ini.exe, not a shortcut to it";
    return look;
  }
  if (size > (uint64_t)readLimit) {
    look.kind = otherFile;
    look.kindName = "a file far too large";
    look.what = called + " holds " + withThousands((size_t)(size / (1024 * 1024))) +
                " MB, far too much for a settings file (Hearthwood.ini holds less than 1 KB)";
    look.fix = dropTheSettings;
    return look;
  }
  // Binary data: control bytes that text does not hold, in numbers a stray one never reaches.
  bool utf16Mark;
  if (encodingOf(head, utf16Mark) != iniUtf8) return look;
  size_t controls = 0;
  for (char ch : head) {
    unsigned char c = (unsigned char)ch;
    if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f') || c == 0x7F) ++controls;
  }
  if (controls >= 8 && controls * 32 >= head.size()) {
    look.kind = otherFile;
    look.kindName = "binary data";
    look.what = called + " holds binary data, not text: it is no settings file";
    look.fix = dropTheSettings;
  }
  return look;
}

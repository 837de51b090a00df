// hearthwood-ini — what a file is, by its first bytes: a program, an archive, an image, a document,
// binary data, or text.
#include "ini_file_kinds.h"

#include "ini_default_file.h"
#include "ini_encodings.h"
#include "ini_text.h"

using std::string_view;

// What a settings file looks like in Explorer with extensions hidden, beside the plugin.
static const char dropTheSettings[] =
    "drop Hearthwood.ini on hearthwood-ini.exe instead: with file name extensions hidden it is the \"Hearthwood\" "
    "whose Type in Explorer reads \"Configuration settings\"";

// A kind of file by its first bytes.
struct FileLook {
  const char* magic;
  size_t length;
  size_t at;         // where the magic stands
  const char* what;  // "a zip archive"
  const char* fix;   // nullptr: dropTheSettings
};

static const char fromTheZipFix[] =
    "take Hearthwood.ini out of the zip first (right-click the zip, Extract All), then drop that Hearthwood.ini "
    "on hearthwood-ini.exe";

static const FileLook fileLooks[] = {
    {"PK\x03\x04", 4, 0, "a zip archive", fromTheZipFix},
    {"PK\x05\x06", 4, 0, "an empty zip archive", fromTheZipFix},
    {"7z\xBC\xAF\x27\x1C", 6, 0, "a 7z archive", fromTheZipFix},
    {"Rar!\x1A\x07", 6, 0, "a RAR archive", fromTheZipFix},
    {"\x1F\x8B", 2, 0, "a gzip archive", fromTheZipFix},
    {"\x89PNG\r\n\x1A\n", 8, 0, "a PNG image", nullptr},
    {"\xFF\xD8\xFF", 3, 0, "a JPEG image", nullptr},
    {"GIF87a", 6, 0, "a GIF image", nullptr},
    {"GIF89a", 6, 0, "a GIF image", nullptr},
    {"WEBP", 4, 8, "a WebP image", nullptr},
    {"DDS ", 4, 0, "a DDS texture", nullptr},
    {"\x00\x00\x01\x00", 4, 0, "an icon", nullptr},
    {"%PDF-", 5, 0, "a PDF document", nullptr},
    {"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8, 0, "an Office document", nullptr},
    {"{\\rtf", 5, 0, "a Rich Text document (as WordPad saves it), not plain text",
     "open it in WordPad and save it with File > Save as > Plain text document, or copy its lines into a new file "
     "in Notepad; Hearthwood.ini is plain text"},
    {"L\x00\x00\x00\x01\x14\x02\x00", 8, 0, "a Windows shortcut",
     "drop the file itself on hearthwood-ini.exe, not a shortcut to it"},
    {"\x7F"
     "ELF",
     4, 0, "a Linux program", nullptr},
    {"ID3", 3, 0, "an MP3 file", nullptr},
    {"OggS", 4, 0, "an Ogg audio file", nullptr},
    {"WAVE", 4, 8, "a WAV sound", nullptr},
    {"ftyp", 4, 4, "a video", nullptr},
    {"\x1A\x45\xDF\xA3", 4, 0, "a video", nullptr},
};

// The file's name in sentences: "Hearthwood.asi", or "this file" for bytes checked alone.
static std::string fileCalled(const std::string& name) { return name.empty() ? "this file" : shownName(name); }

// What a file that is no settings file looks like, and what to do instead: a program (the
// plugin or the checker dropped, as with extensions hidden both show as "Hearthwood"), an
// archive, an image, binary data. False for text.
bool lookOf(string_view head, uint64_t size, const std::string& name, std::string& what, std::string& fix) {
  std::string lower = lowerAscii(name), called = fileCalled(name);
  fix = dropTheSettings;
  // With extensions hidden, Explorer shows the plugin and the settings both as "Hearthwood".
  std::string lookalikeName = startsWith(lower, "hearthwood.")
                                  ? ": with file name extensions hidden it shows as \"Hearthwood\", "
                                    "like Hearthwood.ini"
                                  : "";
  if (startsWith(head, "MZ")) {
    bool library = false;
    if (head.size() >= 0x40) {
      uint32_t pe = (unsigned char)head[0x3C] | (unsigned char)head[0x3D] << 8 | (unsigned char)head[0x3E] << 16 |
                    (uint32_t)(unsigned char)head[0x3F] << 24;
      if ((uint64_t)pe + 24 <= head.size() && head.substr(pe, 4) == string_view("PE\0\0", 4))
        library = ((unsigned char)head[pe + 23] & 0x20) != 0;  // IMAGE_FILE_DLL, in the high byte
    }
    if (lower == lowerAscii(pluginName))
      what = called + " is the plugin itself (a Windows DLL), not its settings";
    else if (lower == lowerAscii(checkerName))
      what = called + " is this settings checker itself, not a settings file";
    else if (lower == lowerAscii(hostName))
      what = called + " is the script host that loads the plugin, not a settings file";
    else if (endsWith(lower, ".asi"))
      what = called + " is a plugin (a Windows DLL), not a settings file";
    else
      what = called + (library ? " is a Windows DLL" : " is a Windows program") + ", not a settings file";
    what += lookalikeName;
    return true;
  }
  for (const FileLook& look : fileLooks)
    if (head.size() >= look.at + look.length &&
        head.substr(look.at, look.length) == string_view(look.magic, look.length)) {
      bool zipDocument = look.fix == fromTheZipFix && (endsWith(lower, ".docx") || endsWith(lower, ".odt"));
      what = called + " is " + (zipDocument ? "a word processor's document" : look.what) + ", not a settings file";
      if (look.fix && !zipDocument) fix = look.fix;
      return true;
    }
  if (size > (uint64_t)readLimit) {
    what = called + " holds " + withThousands((size_t)(size / (1024 * 1024))) +
           " MB, far too much for a settings file (Hearthwood.ini holds less than 1 KB)";
    return true;
  }
  // Binary data: control bytes that text does not hold, in numbers a stray one never reaches.
  bool utf16Mark;
  if (encodingOf(head, utf16Mark) != iniUtf8) return false;
  size_t controls = 0;
  for (char ch : head) {
    unsigned char c = (unsigned char)ch;
    if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f') || c == 0x7F) ++controls;
  }
  if (controls >= 8 && controls * 32 >= head.size()) {
    what = called + " holds binary data, not text: it is no settings file";
    return true;
  }
  return false;
}

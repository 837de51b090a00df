// hearthwood-ini — what a file is, by its content before its name: a program, an archive, an
// image, a document of a word processor or a browser, one of the release zip's other texts,
// binary data, or plain text.
#pragma once

#include <stdint.h>

#include <string>
#include <string_view>

// A file larger than this is no settings file gone wrong: it is not read, so memory stays bounded.
inline constexpr long readLimit = 128L * 1024 * 1024;

// What kind of file a file is, as far as the checker's advice goes.
enum FileKind {
  plainTextFile,    // text: a settings file, well or badly written
  documentFile,     // a word processor's or a browser's file: Word, WordPad, OpenDocument, PDF, HTML
  releaseTextFile,  // one of the release zip's other texts: the guide, the changelog, the licence, the notices
  archiveFile,      // a zip (the release zip among them) or another archive
  otherFile,        // a program, an image, a sound, binary data, a file far too large
};

// A file that is no settings file: what it is and what to do instead.
struct FileLook {
  FileKind kind = plainTextFile;
  std::string kindName;  // "a Word document (.docx)"; empty for text
  std::string what;      // "Hearthwood.ini is a Word document (.docx), not plain text: ..."; empty for text
  std::string fix;       // what to do instead; never to rename it to Hearthwood.ini or copy it over one
};

// Looks at a file's first bytes (head, up to sniffedBytes), its size and its name ("" for bytes
// checked alone).
FileLook lookOf(std::string_view head, uint64_t size, const std::string& name);

// How to get a plain settings file back from a document (a "document", a "page", a "PDF").
std::string plainTextAgain(const char* noun);

// Hearthwood scene player — the marks a text timeline's lines begin with, and their legend as
// the runners' --help prints it (play/scene.h and the README give the same legend).
//
// A met check is marked with a check mark where the output shows UTF-8 and with "ok" where it
// cannot: the runner knows which from its output (natively the locale's character set; under
// the Windows host double the console's output code page, a file or a pipe taking UTF-8). Every
// other mark is ASCII.
#pragma once

#include <string>

namespace sim {

inline constexpr char metMarkUtf8[] = "\xE2\x9C\x93";  // U+2713 CHECK MARK
inline constexpr char metMarkAscii[] = "ok";

inline const char* metMark(bool utf8) { return utf8 ? metMarkUtf8 : metMarkAscii; }

// The legend, a line per mark, in the output's character set.
inline std::string timelineLegend(bool utf8) {
  std::string met = metMark(utf8);
  std::string pad(utf8 ? 3 : 2, ' ');  // the met mark takes one column in UTF-8, two as "ok"
  return "The timeline's marks:\n"
         "  ~   a scene line applied, right before the frame it stands at\n"
         "  " + met + pad + "a check met\n"
         "  !   a check failed (with what the world held instead), a protocol error, or why the run stopped\n"
         "  +   a prompt comes on screen, a scenario point is made, a screen effect starts\n"
         "  -   a prompt goes off screen, a scenario point is deleted, a screen effect stops\n"
         "  #N  after a prompt's label: its handle, where the label is empty or another prompt's too\n"
         "  |   with --trace: a call the plugin made in that frame, and what it returned\n";
}

}  // namespace sim

// The colour codes of the program as colours of the console palette, shared
// by every system: the ANSI sequences come from it, and so do the console
// attributes that Windows consoles without escape sequences are given.
#pragma once

#include <optional>

namespace orvex::platform {

// Two colours of the console palette's sixteen (0 black, 1 blue, 2 green,
// 3 aqua, 4 red, 5 purple, 6 yellow, 7 white, then their bright forms 8-15).
struct PaletteColours {
  int background;
  int text;
};

// The colours a code sets; nothing for the reset codes 0 and 70 and for
// codes that set nothing.
std::optional<PaletteColours> paletteColours(int code);

// Whether the code puts the console's own colours back (0 and 70).
bool isResetCode(int code);

}  // namespace orvex::platform

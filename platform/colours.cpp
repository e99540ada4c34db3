// The colour table, the same on every system.
#include <string>

#include "platform/palette.h"
#include "platform/platform.h"

namespace orvex::platform {

namespace {

// The palette's colours as ANSI colour numbers: black, blue, green, aqua,
// red, purple, yellow, white.
constexpr int ANSI_OF_PALETTE[8] = {0, 4, 2, 6, 1, 5, 3, 7};

std::string paletteSequence(PaletteColours colours) {
  auto code = [](int colour, int base, int brightBase) {
    int ansi = ANSI_OF_PALETTE[colour % 8];
    return std::to_string((colour >= 8 ? brightBase : base) + ansi);
  };
  return "\x1b[0;" + code(colours.background, 40, 100) + ";" +
         code(colours.text, 30, 90) + "m";
}

}  // namespace

bool isResetCode(int code) { return code == 0 || code == 70; }

std::optional<PaletteColours> paletteColours(int code) {
  switch (code) {
    case 17: return PaletteColours{0x1, 0x7};
    case 27: return PaletteColours{0x2, 0x7};
    case 37: return PaletteColours{0x3, 0x7};
    case 38: return PaletteColours{0x6, 0xF};
    case 47: return PaletteColours{0x4, 0x7};
    case 71: return PaletteColours{0xF, 0x0};
    default: return std::nullopt;
  }
}

std::string colourSequence(int code) {
  if (isResetCode(code)) return "\x1b[0m";  // the terminal's own colours
  std::optional<PaletteColours> colours = paletteColours(code);
  return colours ? paletteSequence(*colours) : std::string();
}

}  // namespace orvex::platform

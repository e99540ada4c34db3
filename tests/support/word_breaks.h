// What the tests of a word's breaks share: a dictionary that breaks often,
// and the breaks written compactly, so one assertion checks them all.
#pragma once

#include <string>
#include <vector>

#include "language/hyphenation.h"

namespace orvex {

// Breaks before every "b" but a word's first letter: short words break
// too, and a word of eight bytes can have more breaks than fit its slot.
inline constexpr const char* EVERY_B = "UTF-8\nLEFTHYPHENMIN 1\nRIGHTHYPHENMIN 1\n1b\n";

// The breaks as "offset" or "offset=" (no hyphen added), space-separated.
inline std::string shown(const std::vector<WordBreak>& breaks) {
  std::string out;
  for (const WordBreak& b : breaks) {
    if (!out.empty()) out.push_back(' ');
    out.append(std::to_string(b.offset)).append(b.addsHyphen ? "" : "=");
  }
  return out;
}

}  // namespace orvex

// The one measure of how wide a text is: every width the program counts (a
// word, a margin, a line, the room a repeat command fills) is measured here.
#pragma once

#include <cstddef>
#include <string_view>

namespace orvex {

// The number of columns `text` takes: one per byte.
inline std::size_t textWidth(std::string_view text) { return text.size(); }

}  // namespace orvex

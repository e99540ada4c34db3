// A layout run for tests: text and list blocks laid out one after another
// with one layout state (so the justification side carries over) and one
// scratch, as a document's reader lays them out, and a console that
// captures the messages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "layout/joined_words.h"
#include "layout/layout_scratch.h"
#include "layout/layout_state.h"
#include "layout/text_block.h"
#include "layout/text_block_format.h"
#include "tests/support/test_console.h"

namespace orvex {

struct Layout {
  TestConsole console;
  LayoutState state;
  LayoutScratch scratch;

  // The text block's in lines, body and out lines, its words joined first
  // as a reader joins them.
  std::string block(const TextBlockFormat& format, std::string_view text) {
    std::vector<char> joined;
    std::vector<std::size_t> slashes;
    std::string out;
    appendJoinedTextBlock(out, format, joinText(text, joined, slashes), state, scratch,
                          console.console);
    return out;
  }
  // The list block's in lines, items and out lines.
  std::string list(const TextBlockFormat& format, const std::vector<std::string>& items) {
    std::string out;
    appendListBlock(out, format, items, state, scratch, console.console);
    return out;
  }
};

// A block of `width` columns without margins, aligned by `align`.
inline TextBlockFormat plain(int32_t width, Alignment align) {
  TextBlockFormat format;
  format.width = width;
  format.align = align;
  return format;
}

}  // namespace orvex

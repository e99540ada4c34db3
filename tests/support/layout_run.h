// A layout run for tests: text blocks laid out one after another with one
// layout state (so the justification side carries over) and a console that
// captures the messages.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "layout/layout_state.h"
#include "layout/text_block.h"
#include "layout/text_block_format.h"
#include "tests/support/test_console.h"

namespace orvex {

struct Layout {
  TestConsole console;
  LayoutState state;

  // The block's in lines, body and out lines.
  std::string block(TextBlockFormat format, std::string_view text) {
    formatTextBlock(format, text, state, console.console);
    return format.formattedText;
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

// The settings the filter lays a block of its input out with: the block's
// own, at the run's width (the block's, or the one the command line gives)
// less the columns of the block's prefix, and for a hanging paragraph with
// the indents of its first line and of the others added to its margins.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <tuple>

#include "layout/text_block_format.h"
#include "reader/block_styles.h"
#include "reader/verb_block.h"
#include "toolkit/console.h"

namespace orvex {

class FilterFormats {
 public:
  // For `block` of `styles`; `width` is the run's width, 0 for the block's
  // own; `rule` is how the styles count widths. Both must outlive this
  // object.
  FilterFormats(BlockStyles& styles, BlockStyle& block, int32_t width, WidthRule rule)
      : styles_(styles), block_(block), width_(width), rule_(rule) {}

  // The text (or list) settings for a block whose prefix takes
  // `prefixColumns`: in and out lines expanded to that width, the rest as
  // the style has them. Prints what loading them at that width prints,
  // every time, as BlockStyles does (the same messages as a document's
  // block when the width is the block's own). Stays valid as long as this
  // object.
  const TextBlockFormat& text(std::size_t prefixColumns, Console& console);
  // `format` (one text() gave) with `firstIndent` blanks added to the left
  // margin of the first line and `restIndent` to those of the others.
  // Prints nothing.
  const TextBlockFormat& hanging(const TextBlockFormat& format, std::size_t firstIndent,
                                 std::size_t restIndent);
  // The verbatim settings for a block whose prefix takes `prefixColumns`.
  const VerbBlockFormat& verb(std::size_t prefixColumns, Console& console);

 private:
  int32_t widthFor(int32_t own, std::size_t prefixColumns) const;

  BlockStyles& styles_;
  BlockStyle& block_;
  int32_t width_;
  WidthRule rule_;
  std::map<int32_t, LoadedSettings<TextBlockFormat>> texts_;
  std::map<int32_t, LoadedSettings<VerbBlockFormat>> verbs_;
  std::map<std::tuple<const TextBlockFormat*, std::size_t, std::size_t>, TextBlockFormat>
      hanging_;
};

}  // namespace orvex

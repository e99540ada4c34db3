// A block's in and out lines as the filter recognises them when it reads
// its own output back: each is a fixed text or a line with a repeat
// command ("+\rep{=}+"), which the style may have written at any width.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "config/store.h"
#include "toolkit/console.h"
#include "toolkit/display_width.h"

namespace orvex {

// One in or out line.
class FrameLine {
 public:
  // `raw` is the line as format.ini holds it; `inVerbBlock` and `rule` are
  // what the block's settings expand it with (reader/repeat.h).
  FrameLine(std::string_view raw, bool inVerbBlock, WidthRule rule);

  // Whether the style writes it as blanks only at every width: read back,
  // it is an empty line.
  bool blank() const { return blank_; }
  // Whether `line`, without trailing blanks, is this line as the style
  // writes it at some width, its trailing blanks taken off. Never true for
  // a blank line (those match empty lines, which the caller tells).
  bool matches(std::string_view line) const;
  // The byte every line matches() takes starts with (not known for a
  // blank line: 0).
  char firstByte() const;

 private:
  std::string expandedAt(std::size_t width) const;

  std::string raw_;
  bool inVerbBlock_;
  WidthRule rule_;
  bool blank_ = false;
  bool repeats_ = false;   // holds a repeat command that expands
  std::string fixed_;      // without one: the line as written, trailing blanks off
  std::string lead_;       // with one: the text before it, as written
  char fillStart_ = 0;     // the first byte of its fill
  std::size_t slack_ = 0;  // how many columns wider than a line it may be
};

// The in or out lines of a block, its empty entries left out (the style
// writes none for them), in their order.
std::vector<FrameLine> frameLines(const ConfigGroup& block, std::string_view key,
                                  bool inVerbBlock, WidthRule rule);

// The same lines expanded to `width`, as the block's settings expand them;
// what expanding prints goes to `console`.
std::vector<std::string> expandedFrameLines(const ConfigGroup& block,
                                            std::string_view key, int32_t width,
                                            bool inVerbBlock, WidthRule rule,
                                            Console& console);

}  // namespace orvex

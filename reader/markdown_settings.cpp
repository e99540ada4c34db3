#include <algorithm>

#include "reader/markdown_reader.h"
#include "reader/repeat.h"

namespace orvex {

std::vector<std::string> MarkdownReader::expanded(const std::string& name,
                                                  std::string_view key, int32_t width,
                                                  bool verb) {
  ConfigGroup block = style_.enter(name);
  std::vector<std::string> lines;
  int32_t last = block.lastListIndex(key);
  for (int32_t k = 0; k <= last; ++k) {
    lines.push_back(
        expandRepeat(block.getString(key, k), width, verb, rule_, discard_.console()));
  }
  discard_.take();
  return lines;
}

// `base` narrowed by `less` columns more than the margins around it take,
// its in and out lines drawn to the narrower width; `inner`: without its
// left margins and in and out lines, for what a quote or a list holds.
const TextBlockFormat& MarkdownReader::narrowed(const TextBlockFormat& base,
                                                const std::string& name, int32_t less,
                                                bool inner) {
  if (marginWidth_ == 0 && less == 0 && !inner) return base;
  int32_t width =
      std::max(base.width - marginWidth_ - less, std::min(base.width, LEAST_WIDTH));
  auto key = std::make_tuple(static_cast<const void*>(&base), inner, width);
  auto found = texts_.find(key);
  if (found != texts_.end()) return *found->second;
  auto made = std::make_unique<TextBlockFormat>(base);
  made->width = width;
  if (inner) {
    made->left.clear();
    made->leftin.clear();
    made->leftout.clear();
    made->in.clear();
    made->out.clear();
  } else {
    made->in = expanded(name, "in", width, false);
    made->out = expanded(name, "out", width, false);
  }
  return *texts_.emplace(key, std::move(made)).first->second;
}

// The block's settings as the style gives them, loaded once; what loading
// printed is printed again each time, as for a document's blocks.
const TextBlockFormat& MarkdownReader::baseOf(const Mapped& mapped) {
  const TextBlockFormat& base = styles_.textFormat(*mapped.block, sink_.messages());
  sink_.collect();
  return base;
}

const VerbBlockFormat& MarkdownReader::verbOf(const Mapped& mapped) {
  const VerbBlockFormat& base = styles_.verbFormat(*mapped.block, sink_.messages());
  sink_.collect();
  if (marginWidth_ == 0) return base;
  int32_t width = std::max(base.width - marginWidth_, std::min(base.width, LEAST_WIDTH));
  auto key = std::make_pair(static_cast<const void*>(&base), width);
  auto found = verbs_.find(key);
  if (found != verbs_.end()) return *found->second;
  auto made = std::make_unique<VerbBlockFormat>(base);
  made->width = width;
  made->in = expanded(mapped.name, "in", width, true);
  made->out = expanded(mapped.name, "out", width, true);
  return *verbs_.emplace(key, std::move(made)).first->second;
}

}  // namespace orvex

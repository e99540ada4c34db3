#include "layout/break_opportunities.h"

namespace orvex {

namespace {

// The offset into its word of the soft hyphen that the space at `k` of a
// break form stands for, `marks` spaces coming before it.
std::size_t markOffset(std::size_t k, std::size_t marks) { return k - marks; }

}  // namespace

std::span<const BreakOpportunity> BreakFinder::marked(const BlockWord& entry) {
  std::vector<BreakOpportunity>& breaks = scratch_.breaks;
  breaks.clear();
  std::string_view form = entry.breakForm;
  std::size_t marks = 0;
  for (std::size_t k = 0; k < form.size(); ++k) {
    if (form[k] != ' ') continue;
    std::size_t offset = markOffset(k, marks++);
    if (offset >= entry.word.size()) break;
    if (!breaks.empty() && breaks.back().offset == offset) continue;
    breaks.push_back({offset, BreakKind::SOFT_HYPHEN, false});
  }
  return breaks;
}

std::span<const BreakOpportunity> BreakFinder::hyphenated(const BlockWord& entry,
                                                          bool automatic) {
  std::vector<WordBreak>& points = scratch_.points;
  breakPoints(entry, automatic, *patterns_, cache_, points);
  std::vector<BreakOpportunity>& breaks = scratch_.breaks;
  breaks.resize(points.size());
  // The soft hyphens, ascending as the points are, tell a soft hyphen's
  // point from one the patterns found at another offset.
  std::string_view form = entry.breakForm;
  std::size_t k = 0;  // the next space of the break form to look at
  std::size_t marks = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const WordBreak& point = points[i];
    BreakKind kind = BreakKind::HYPHENATION;
    if (!point.addsHyphen) {
      kind = BreakKind::AFTER_HYPHEN;
    } else if (entry.hyphen) {
      for (; k < form.size(); ++k) {
        if (form[k] != ' ') continue;
        std::size_t offset = markOffset(k, marks);
        if (offset >= point.offset) break;
        ++marks;
      }
      if (k < form.size() && markOffset(k, marks) == point.offset) {
        kind = BreakKind::SOFT_HYPHEN;
      }
    }
    breaks[i] = {point.offset, kind, point.addsHyphen};
  }
  return breaks;
}

}  // namespace orvex

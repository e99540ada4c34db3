#include "layout/break_opportunities.h"

namespace orvex {

std::span<const BreakOpportunity> BreakFinder::marked(const BlockWord& entry) {
  // Each space of the break form stands for one soft hyphen.
  std::string_view form = entry.breakForm;
  BreakOpportunity* breaks = room(form.size());
  std::size_t count = 0;
  std::size_t marks = 0;
  for (std::size_t k = 0; k < form.size(); ++k) {
    if (form[k] != ' ') continue;
    std::size_t offset = k - marks++;
    if (offset >= entry.word.size()) break;
    if (count > 0 && breaks[count - 1].offset == offset) continue;
    breaks[count++] = {offset, BreakKind::SOFT_HYPHEN, false};
  }
  return {breaks, count};
}

std::span<const BreakOpportunity> BreakFinder::hyphenated(const BlockWord& entry,
                                                          bool automatic) {
  std::vector<WordBreak>& points = scratch_.points;
  breakPoints(entry, automatic, *patterns_, cache_, points);
  BreakOpportunity* breaks = room(points.size());
  // The soft hyphens, ascending as the points are, tell a soft hyphen's
  // point from one the patterns found at another offset.
  std::string_view form = entry.breakForm;
  std::size_t k = 0;      // the next space of the break form to look at
  std::size_t marks = 0;  // the spaces before it
  for (std::size_t i = 0; i < points.size(); ++i) {
    const WordBreak& point = points[i];
    for (; k < form.size() && (form[k] != ' ' || k - marks < point.offset); ++k) {
      if (form[k] == ' ') ++marks;
    }
    bool soft = k < form.size() && k - marks == point.offset;
    BreakKind kind = !point.addsHyphen ? BreakKind::AFTER_HYPHEN
                     : soft            ? BreakKind::SOFT_HYPHEN
                                       : BreakKind::HYPHENATION;
    breaks[i] = {point.offset, kind, point.addsHyphen};
  }
  return {breaks, points.size()};
}

}  // namespace orvex

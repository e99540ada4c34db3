#include "layout/break_points.h"

#include <algorithm>

namespace orvex {

bool onlySoftHyphens(std::string_view written) {
  for (std::size_t at = written.find('\\'); at != std::string_view::npos;
       at = written.find('\\', at + 2)) {
    if (at + 1 == written.size() || written[at + 1] != '-') return false;
  }
  return true;
}

namespace {

// breakPoints() for a word with soft hyphens; kept out of breakPoints(),
// which every word of a hyphenated block goes through, to keep that small.
[[gnu::noinline]] void softBreakPoints(const BlockWord& entry, bool automatic,
                                       const HyphenPatterns& patterns,
                                       WordBreakCache& cache,
                                       std::vector<WordBreak>& points) {
  std::string_view word = entry.word;
  // Each space of the break form stands for one soft hyphen.
  std::size_t marks = 0;
  std::string_view form = entry.breakForm;
  for (std::size_t k = 0; k < form.size(); ++k) {
    if (form[k] != ' ') continue;
    std::size_t offset = k - marks++;
    if (offset == 0 || offset >= word.size()) continue;
    if (!points.empty() && points.back().offset == offset) continue;
    points.push_back({offset, word[offset - 1] != '-'});
  }
  if (!automatic) return;
  std::size_t soft = points.size();
  cache.append(word, patterns, points);
  if (soft == 0 || points.size() == soft) return;
  // Both runs ascend: merged in one pass (a word may hold thousands of
  // each), a found break after the soft hyphens at its own offset.
  std::inplace_merge(
      points.begin(), points.begin() + static_cast<std::ptrdiff_t>(soft), points.end(),
      [](const WordBreak& a, const WordBreak& b) { return a.offset < b.offset; });
  // One point an offset: a break after a hard hyphen adds nothing.
  std::size_t kept = 0;
  for (const WordBreak& point : points) {
    if (kept > 0 && points[kept - 1].offset == point.offset) {
      points[kept - 1].addsHyphen = points[kept - 1].addsHyphen && point.addsHyphen;
    } else {
      points[kept++] = point;
    }
  }
  points.resize(kept);
}

}  // namespace

void breakPoints(const BlockWord& entry, bool automatic, const HyphenPatterns& patterns,
                 WordBreakCache& cache, std::vector<WordBreak>& points) {
  points.clear();
  if (entry.hyphen) [[unlikely]]
    return softBreakPoints(entry, automatic, patterns, cache, points);
  if (automatic) cache.append(entry.word, patterns, points);
}

}  // namespace orvex

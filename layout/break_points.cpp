#include "layout/break_points.h"

#include <algorithm>

namespace orvex {

const std::vector<WordBreak>& WordBreakCache::breaks(std::string_view word,
                                                     const HyphenPatterns& patterns) {
  if (patterns_ != &patterns) {
    known_.clear();
    patterns_ = &patterns;
  }
  auto known = known_.find(word);
  if (known == known_.end()) {
    known = known_.emplace(std::string(word), wordBreaks(word, patterns)).first;
  }
  return known->second;
}

bool onlySoftHyphens(std::string_view written) {
  for (std::size_t at = written.find('\\'); at != std::string_view::npos;
       at = written.find('\\', at + 2)) {
    if (at + 1 == written.size() || written[at + 1] != '-') return false;
  }
  return true;
}

void breakPoints(const BlockWord& entry, bool automatic, const HyphenPatterns& patterns,
                 WordBreakCache& cache, std::vector<WordBreak>& points) {
  points.clear();
  std::string_view word = entry.word;
  if (entry.hyphen) {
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
  }
  if (!automatic || word.empty()) return;
  const std::vector<WordBreak>& found = cache.breaks(word, patterns);
  if (found.empty()) return;
  if (points.empty()) {
    points = found;
    return;
  }
  std::vector<WordBreak> soft;
  soft.swap(points);
  std::merge(soft.begin(), soft.end(), found.begin(), found.end(),
             std::back_inserter(points),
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

}  // namespace orvex

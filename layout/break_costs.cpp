#include "layout/break_costs.h"

namespace orvex {

namespace {

// How many lines in a row, at most 2 counted, end inside a word once a line
// that ends at item `end` is added after `before` of them.
int hyphensAfter(std::span<const BreakItem> items, std::size_t end, int before) {
  if (items[end - 1].endsWord()) return 0;
  return before < 2 ? before + 1 : 2;
}

}  // namespace

double lineCostOf(std::span<const BreakItem> items, std::size_t begin, std::size_t end,
                  std::size_t width, std::size_t spaces, int64_t usable, bool justified,
                  int hyphensBefore) {
  bool last = end == items.size();
  bool alone = end - begin == 1 && items[begin].tooBig;
  bool fromHyphen = hyphensBefore > 0;
  double cost = 0;
  if (!last) {
    if (!alone) {
      int64_t slack = usable - static_cast<int64_t>(width);
      cost = static_cast<double>(slack * slack);
      if (justified && spaces > 0 && slack > static_cast<int64_t>(spaces)) {
        cost += WIDE_GAP_COST;
      }
    }
    if (!items[end - 1].endsWord()) {
      cost += HYPHEN_COST;
      if (fromHyphen) cost += NEXT_HYPHEN_COST;
      if (hyphensBefore > 1) cost += THIRD_HYPHEN_COST;
    }
  } else if (begin > 0) {
    if (!alone && 3 * static_cast<double>(width) < static_cast<double>(usable)) {
      cost += shortLastCost(usable);
    }
    if (fromHyphen && spaces == 0) cost += fragmentCost(usable);
  }
  return cost;
}

double shortLastCost(int64_t usable) {
  double u = static_cast<double>(usable);
  return u * u / 200;
}

double fragmentCost(int64_t usable) {
  double u = static_cast<double>(usable);
  return u * u / 25;
}

std::size_t lineWidth(std::span<const BreakItem> items, std::size_t begin,
                      std::size_t end) {
  std::size_t width = 0;
  for (std::size_t i = begin; i < end; ++i) {
    width += items[i].width;
    if (items[i].blank() && i + 1 < end) ++width;
  }
  if (end > begin && items[end - 1].addsHyphen) ++width;
  return width;
}

bool lineFits(std::span<const BreakItem> items, std::size_t begin, std::size_t end,
              int64_t usable) {
  if (end - begin == 1 && items[begin].tooBig) return true;
  for (std::size_t i = begin; i < end; ++i) {
    if (items[i].tooBig) return false;
  }
  return static_cast<int64_t>(lineWidth(items, begin, end)) <= usable;
}

double lineCost(std::span<const BreakItem> items, std::size_t begin, std::size_t end,
                int64_t usable, bool justified) {
  std::size_t spaces = 0;
  for (std::size_t i = begin; i + 1 < end; ++i) spaces += items[i].blank() ? 1 : 0;
  int before = begin > 0 && !items[begin - 1].endsWord() ? 1 : 0;
  return lineCostOf(items, begin, end, lineWidth(items, begin, end), spaces, usable,
                    justified, before);
}

double breaksCost(std::span<const BreakItem> items, std::span<const std::size_t> ends,
                  int64_t usable, bool justified) {
  double total = 0;
  std::size_t begin = 0;
  int hyphens = 0;  // lines in a row before `begin` that end inside a word
  for (std::size_t end : ends) {
    std::size_t spaces = 0;
    for (std::size_t i = begin; i + 1 < end; ++i) spaces += items[i].blank() ? 1 : 0;
    total += lineCostOf(items, begin, end, lineWidth(items, begin, end), spaces, usable,
                        justified, hyphens);
    hyphens = hyphensAfter(items, end, hyphens);
    begin = end;
  }
  return total;
}

}  // namespace orvex

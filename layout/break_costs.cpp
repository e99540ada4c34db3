#include "layout/break_costs.h"

namespace orvex {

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

}  // namespace orvex

/*
 * Prices one candidate line as a sum of separate charges. lineCostOf() first decides whether slack
 * counts, then adds hyphen charges to an inner line, or short-line and fragment charges to a last
 * line that follows others. No state is kept, so the caller must pass in how many preceding lines
 * ended inside a word.
 */
#include "layout/break_costs.h"

namespace orvex {

double lineCostOf(std::span<const BreakItem> items, std::size_t begin, std::size_t end,
                  std::size_t width, std::size_t spaces, int64_t usable, bool justified,
                  int hyphensBefore, LineEnd lastEnd) {
  bool last = end == items.size();
  // An oversized item makes the slack negative, and squaring would charge that overflow as blank
  // space.
  bool alone = end - begin == 1 && items[begin].tooBig;
  bool fromHyphen = hyphensBefore > 0;
  int64_t length = static_cast<int64_t>(width);
  // Every line but the last is weighed for its slack; the last one only
  // when a justified block widens it too.
  bool weighed = !alone && (!last || (justified && widensLine(lastEnd, length, usable)));
  double cost = 0;
  if (weighed) {
    int64_t slack = usable - length;
    cost = static_cast<double>(slack * slack);
    // One extra blank per gap is free: with one gap, slack 1 gives two blanks, slack 2 gives three
    // and is charged.
    if (justified && spaces > 0 && slack > static_cast<int64_t>(spaces)) {
      cost += WIDE_GAP_COST;
    }
    if (!last && slack > WIDE_SLACK_FREE && wideTextLine(items, begin, end)) {
      cost += shortWideCost(usable);
    }
  }
  if (!last) {
    if (!items[end - 1].endsWord()) {
      cost += hyphenCost(usable);
      if (fromHyphen) cost += NEXT_HYPHEN_COST;
      if (hyphensBefore > 1) cost += THIRD_HYPHEN_COST;
    }
  } else if (begin > 0) {
    // Multiplying avoids a truncated third: at usable 10, width 3 is short (9 < 10), width 4 is
    // not.
    if (!alone && !weighed &&
        3 * static_cast<double>(width) < static_cast<double>(usable)) {
      cost += shortLastCost(usable);
    }
    if (fromHyphen && spaces == 0) cost += fragmentCost(usable);
  }
  return cost;
}

double hyphenCost(int64_t usable) {
  // A quotient, not a power, so that every machine rounds it alike.
  constexpr double AT_40 = 35;
  if (usable <= 40) return AT_40;
  // At 40 this would give 35 too, so the cost has no jump there.
  return AT_40 * 54 / (static_cast<double>(usable) + 14);
}

double shortWideCost(int64_t usable) {
  double u = static_cast<double>(usable);
  return u * u / 50;
}

bool wideTextLine(std::span<const BreakItem> items, std::size_t begin, std::size_t end) {
  std::size_t wide = 0;
  std::size_t blanks = 0;
  // Stops before the last item, whose break lies outside the line.
  for (std::size_t i = begin; i + 1 < end; ++i) {
    wide += items[i].after == BreakKind::WIDE ? 1 : 0;
    blanks += items[i].blank() ? 1 : 0;
  }
  return wide > blanks;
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

/*
 * Works out the columns left for text once the widest margin on each side is taken off the block's
 * width.
 */
#include "layout/margins.h"

#include <algorithm>
#include <string>
#include <vector>

#include "toolkit/display_width.h"

namespace orvex {

namespace {

std::size_t widest(const std::string& single, const std::vector<std::string>& first,
                   const std::vector<std::string>& last, WidthRule rule) {
  // Empty lists leave the single margin's width as the result.
  std::size_t result = displayWidth(single, rule);
  for (const std::string& s : first) result = std::max(result, displayWidth(s, rule));
  for (const std::string& s : last) result = std::max(result, displayWidth(s, rule));
  return result;
}

}  // namespace

int64_t operatingWidth(const TextBlockFormat& f) {
  // Signed throughout, so margins wider than the block give a negative width: 10 less 8 less 4 is
  // -2.
  return int64_t{f.width} -
         static_cast<int64_t>(widest(f.left, f.leftin, f.leftout, f.widthRule)) -
         static_cast<int64_t>(widest(f.right, f.rightin, f.rightout, f.widthRule));
}

}  // namespace orvex

/*
 * Places one line by listing where its fill characters stand and letting placing::placeInto write
 * the result into a buffer sized for the worst case, which is then cut to the end it returns.
 */
#include "layout/line_placement.h"

#include <algorithm>
#include <vector>

namespace orvex {

std::string alignLine(std::string_view line, int64_t width, Alignment mode, char fill,
                      bool& justifyFromRight, WidthRule rule) {
  std::vector<std::size_t> gaps;
  for (std::size_t k = 0; k < line.size(); ++k) {
    if (line[k] == fill) gaps.push_back(k);
  }
  std::string padded(line);
  // The chunked copying may read scan::SLACK bytes past the line, hence the padding.
  padded.append(scan::SLACK, '\0');
  std::string out(std::max<int64_t>(width, 0) + line.size() + scan::SLACK, fill);
  char* end = placing::placeInto<false>(out.data(),
                                        std::string_view(padded).substr(0, line.size()),
                                        displayWidth(line, rule), gaps.data(),
                                        gaps.size(), width, mode, fill, justifyFromRight);
  out.resize(static_cast<std::size_t>(end - out.data()));
  return out;
}

}  // namespace orvex

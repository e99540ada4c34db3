#include "layout/margins.h"

#include <algorithm>
#include <string>
#include <vector>

#include "toolkit/text_width.h"

namespace orvex {

namespace {

std::size_t widest(const std::string& single, const std::vector<std::string>& first,
                   const std::vector<std::string>& last) {
  std::size_t result = textWidth(single);
  for (const std::string& s : first) result = std::max(result, textWidth(s));
  for (const std::string& s : last) result = std::max(result, textWidth(s));
  return result;
}

std::string_view marginFor(const std::vector<std::string>& first,
                           const std::vector<std::string>& last, const std::string& other,
                           std::size_t i, std::size_t n) {
  if (i < first.size()) return first[i];
  if (n >= last.size() && i >= n - last.size()) return last[i - (n - last.size())];
  return other;
}

}  // namespace

int64_t operatingWidth(const TextBlockFormat& f) {
  return int64_t{f.width} - static_cast<int64_t>(widest(f.left, f.leftin, f.leftout)) -
         static_cast<int64_t>(widest(f.right, f.rightin, f.rightout));
}

std::string_view leftMarginFor(const TextBlockFormat& f, std::size_t i, std::size_t n) {
  return marginFor(f.leftin, f.leftout, f.left, i, n);
}

std::string_view rightMarginFor(const TextBlockFormat& f, std::size_t i, std::size_t n) {
  return marginFor(f.rightin, f.rightout, f.right, i, n);
}

}  // namespace orvex

/*
 * Tells whether a line of text could be what a frame entry writes at some unknown width, by
 * expanding the entry again and comparing. The constructor sorts an entry into fixed text or text
 * with a repeat, and for the latter keeps what precedes the repeat, the first fill byte and a
 * search margin. matches() rejects on those first and expands trial widths last. Both free
 * functions read the same list, but frameLines() drops empty entries while expandedFrameLines()
 * keeps them.
 */
#include "reader/frame_lines.h"

#include <sstream>

#include "reader/repeat.h"
#include "toolkit/escape_words.h"
#include "toolkit/strings.h"

namespace orvex {

namespace {

std::vector<std::string> rawLines(const ConfigGroup& block, std::string_view key) {
  std::vector<std::string> lines;
  // The last index is read too; a negative one gives an empty list.
  int32_t last = block.lastListIndex(key);
  for (int32_t k = 0; k <= last; ++k) lines.push_back(block.getString(key, k));
  return lines;
}

}  // namespace

FrameLine::FrameLine(std::string_view raw, bool inVerbBlock, WidthRule rule)
    : raw_(raw), inVerbBlock_(inVerbBlock), rule_(rule) {
  std::size_t c = raw.find("\\rep");
  std::size_t d = raw.find('}');
  repeats_ = c != std::string_view::npos && d != std::string_view::npos && d > c;
  if (!repeats_) {
    fixed_ = trimEndView(raw);
    blank_ = fixed_.empty();
    return;
  }
  lead_ = substituteSpecials(raw.substr(0, c));
  // Two widths tell whether the fill is blanks too: the line then is.
  std::string narrow = expandedAt(displayWidth(substituteSpecials(raw), rule) + 1);
  // With a substituted text of 9 columns, the trial widths are 10 and 18.
  std::string wide = expandedAt(displayWidth(substituteSpecials(raw), rule) + 9);
  blank_ = trimView(narrow).empty() && trimView(wide).empty();
  if (wide.size() > lead_.size()) fillStart_ = wide[lead_.size()];
  slack_ = displayWidth(wide, rule) + 1;
}

std::string FrameLine::expandedAt(std::size_t width) const {
  // Trial widths are guesses, so whatever expanding them prints is thrown away.
  std::ostringstream ignored;
  Console quiet(ignored);
  quiet.pauses = false;
  return expandRepeat(raw_, static_cast<int32_t>(width), inVerbBlock_, rule_, quiet);
}

bool FrameLine::matches(std::string_view line) const {
  if (blank_ || line.empty()) return false;
  if (!repeats_) return line == fixed_;
  // Most lines differ at once: before the fill, or at its first byte.
  if (!line.starts_with(lead_)) return false;
  if (line.size() > lead_.size() && line[lead_.size()] != fillStart_) return false;
  std::size_t columns = displayWidth(line, rule_);
  if (columns > 10000) return false;
  // The line has lost its trailing blanks, so its own columns are the least width it can have had;
  // the search goes up from there.
  for (std::size_t width = columns; width <= columns + slack_; ++width) {
    if (trimEndView(expandedAt(width)) == line) return true;
  }
  return false;
}

char FrameLine::firstByte() const {
  if (blank_) return 0;
  // Not empty here, since an empty fixed_ makes the line blank.
  if (!repeats_) return fixed_[0];
  // For "\rep{-}" nothing precedes the fill, so the answer is '-'.
  return lead_.empty() ? fillStart_ : lead_[0];
}

std::vector<FrameLine> frameLines(const ConfigGroup& block, std::string_view key,
                                  bool inVerbBlock, WidthRule rule) {
  std::vector<FrameLine> lines;
  for (const std::string& raw : rawLines(block, key)) {
    // An entry of blanks is not empty and stays in the list, with blank() true.
    if (!raw.empty()) lines.emplace_back(raw, inVerbBlock, rule);
  }
  return lines;
}

std::vector<std::string> expandedFrameLines(const ConfigGroup& block,
                                            std::string_view key, int32_t width,
                                            bool inVerbBlock, WidthRule rule,
                                            Console& console) {
  std::vector<std::string> lines = rawLines(block, key);
  for (std::string& line : lines) {
    line = expandRepeat(line, width, inVerbBlock, rule, console);
  }
  return lines;
}

}  // namespace orvex

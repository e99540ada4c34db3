// Fuzzes where wide text may break against a plain model of the same rule:
// a place is where Unicode's line breaking allows a break between two code
// points, one of which (the one after, or the last before that is not a
// mark) is East Asian Wide or Fullwidth, and where a cluster starts as the
// display width functions walk the clusters. So no place ever falls inside
// a cluster (a character). Also: the rules decide each place from the text
// before it and the two code points after it alone, the last place before
// a point is the last of the places, and the checks at blanks and line ends
// take any bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "toolkit/code_points.h"
#include "toolkit/display_width.h"
#include "toolkit/line_break.h"
#include "toolkit/wide_breaks.h"

namespace {

using orvex::linebreak::EastAsian;
using orvex::linebreak::LineClass;

void check(bool ok) {
  if (!ok) std::abort();
}

std::vector<std::size_t> modelPlaces(std::string_view text) {
  orvex::LineProperties properties;
  std::vector<orvex::LineChar> chars;
  std::vector<std::size_t> starts;
  for (std::size_t at = 0; at < text.size();) {
    orvex::CodePoint c = orvex::decodeCodePoint(text.data() + at, text.size() - at);
    chars.push_back(properties.of(c.value));
    starts.push_back(at);
    at += c.bytes;
  }
  std::vector<uint8_t> allowed;
  orvex::findLineBreaks(chars, allowed);
  std::vector<bool> clusterStart(text.size() + 1, false);
  for (std::size_t at = 0; at < text.size();) {
    clusterStart[at] = true;
    at += orvex::clusterAt(text, at, orvex::WidthRule::COLUMNS).bytes;
  }
  std::vector<std::size_t> places;
  for (std::size_t i = 1; i < chars.size(); ++i) {
    std::size_t base = i - 1;
    while (base > 0 &&
           (chars[base].cls == LineClass::CM || chars[base].cls == LineClass::ZWJ)) {
      --base;
    }
    bool wide = chars[base].width == EastAsian::WIDE || chars[i].width == EastAsian::WIDE;
    if (allowed[i] != 0 && wide && clusterStart[starts[i]]) places.push_back(starts[i]);
  }
  return places;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  orvex::WideBreakScratch scratch;
  std::vector<std::size_t> places;
  orvex::wideBreaks(text, scratch, places);
  check(places == modelPlaces(text));
  for (std::size_t k = 0; k < places.size(); ++k) {
    check(places[k] > 0 && places[k] < size);
    check(k == 0 || places[k - 1] < places[k]);
  }
  if (!orvex::mayHoldWide(text)) check(places.empty());
  // The pieces between the places, each as wide as it measures.
  std::span<const orvex::WidePiece> pieces = orvex::widePieces(text, scratch);
  check(pieces.size() == (places.empty() ? 0 : places.size() + 1));
  for (std::size_t k = 0, at = 0; k < pieces.size(); at = pieces[k++].end) {
    check(pieces[k].end == (k < places.size() ? places[k] : size));
    check(pieces[k].columns == orvex::displayWidth(text.substr(at, pieces[k].end - at),
                                                   orvex::WidthRule::COLUMNS));
  }
  orvex::WideBreakScratch firstScratch;
  check(orvex::firstWideBreak(text, firstScratch) ==
        (places.empty() ? 0 : places.front()));

  // Each place decided by what comes before it and two code points after.
  if (size <= 256) {
    orvex::LineProperties properties;
    std::vector<orvex::LineChar> chars;
    for (std::size_t at = 0; at < size;) {
      orvex::CodePoint c = orvex::decodeCodePoint(text.data() + at, size - at);
      chars.push_back(properties.of(c.value));
      at += c.bytes;
    }
    std::vector<uint8_t> whole;
    orvex::findLineBreaks(chars, whole);
    check(whole.size() == chars.size() && (whole.empty() || whole[0] == 0));
    std::vector<uint8_t> part;
    for (std::size_t i = 1; i < chars.size(); ++i) {
      std::size_t end = std::min(chars.size(), i + 2);
      orvex::findLineBreaks(std::span(chars).first(end), part);
      // (A run of marks after an opening sign or a hyphen may defer the
      // look at the number after it past two code points.)
      if (i + 2 >= chars.size() ||
          (chars[i].cls != LineClass::OP && chars[i].cls != LineClass::HY)) {
        check(part[i] == whole[i]);
      }
    }
  }

  // The last place in (from, to], looked for from `to` back: that of the
  // places; looked for near `to` only, that one or none.
  if (size <= 256) {
    orvex::WideBreakScratch nearScratch;
    for (std::size_t to = 1; to < size; ++to) {
      std::size_t from = data[to] % to;
      std::size_t want = 0;
      for (std::size_t place : places) {
        if (place > from && place <= to) want = place;
      }
      check(orvex::lastWideBreak(text, from, to, size, nearScratch) == want);
      std::size_t near = orvex::lastWideBreak(text, from, to, 8, nearScratch);
      check(near == want || near == 0);
    }
  }

  // The checks at a blank and at a line's end take any split of the text.
  std::size_t cut = size == 0 ? 0 : data[0] % (size + 1);
  orvex::LineProperties properties;
  (void)orvex::holdsAcrossBlank(text.substr(0, cut), text.substr(cut), properties);
  (void)orvex::joinsWithoutBlank(text.substr(0, cut), text.substr(cut), properties);
  return 0;
}

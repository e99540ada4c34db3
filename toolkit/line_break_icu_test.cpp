// The pair rules against ICU's line break iterator (the root locale's
// rules, of the same Unicode version) on random text of mixed scripts.
// Built only where ICU's development files are installed. ICU's documented
// tailorings of the default rules are allowed for: it breaks South East
// Asian scripts (class SA) by dictionary, not by the pair rules, so the
// text holds none; it keeps a hyphen that starts a word with the letter
// after it (the rule later Unicode versions added as LB20a); and it keeps
// a full stop or comma with the digit after it (".5"), which its number
// rules take as part of a number.
#include <gtest/gtest.h>
#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uversion.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/random_text.h"
#include "toolkit/code_points.h"
#include "toolkit/line_break.h"

using orvex::linebreak::LineClass;

namespace orvex {
namespace {

// Code points of every class the text of a document may hold, in the
// scripts a document mixes: Latin and digits with their signs, Chinese,
// Japanese and Korean with their punctuation, fullwidth forms, emoji and
// their joiners, marks, spaces of every kind.
const std::vector<int32_t>& pool() {
  static const std::vector<int32_t> values = [] {
    std::vector<int32_t> v;
    auto range = [&](int32_t first, int32_t last) {
      for (int32_t c = first; c <= last; ++c) v.push_back(c);
    };
    range(0x20, 0x7E);
    range(0xA0, 0xBF);
    v.insert(v.end(),
             {0xE9, 0x2010, 0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2026,
              0x2060, 0x200B, 0x200D, 0x00AD, 0x0301, 0x0308, 0x20AC, 0x2030});
    range(0x3000, 0x303F);
    range(0x3041, 0x30FF);
    range(0x4E00, 0x4E40);
    range(0xFF01, 0xFF65);
    range(0xFF66, 0xFF9F);
    range(0xAC00, 0xAC20);
    range(0x1100, 0x1112);
    range(0x1161, 0x1175);
    range(0x11A8, 0x11C2);
    v.insert(v.end(),
             {0x1F600, 0x1F44D, 0x1F3FB, 0x1F3FD, 0x1F1EF, 0x1F1F5, 0x1F1E9, 0x1F1EA,
              0x2764, 0xFE0F, 0x1F468, 0x1F469, 0x05D0, 0x05D1, 0x0627});
    return v;
  }();
  return values;
}

TEST(LineBreakIcu, AgreesOnRandomMixedText) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> iterator(
      icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), status));
  ASSERT_TRUE(U_SUCCESS(status)) << u_errorName(status);
  UVersionInfo version;
  u_getUnicodeVersion(version);
  if (version[0] != 15 || version[1] != 0) {
    GTEST_SKIP() << "ICU follows Unicode " << int(version[0]) << "." << int(version[1])
                 << ", the table 15.0";
  }
  const std::vector<int32_t>& values = pool();
  RandomNumbers random{14};
  LineProperties properties;
  std::size_t differences = 0;
  for (int round = 0; round < 5000; ++round) {
    std::vector<int32_t> text(1 + random.next(24));
    for (int32_t& c : text) c = values[random.next(static_cast<unsigned>(values.size()))];
    icu::UnicodeString u;
    std::vector<int32_t> unitStart;  // the UTF-16 offset of each code point
    for (int32_t c : text) {
      unitStart.push_back(u.length());
      u.append(static_cast<UChar32>(c));
    }
    iterator->setText(u);
    std::vector<uint8_t> icu(text.size(), 0);
    for (int32_t b = iterator->first(); b != icu::BreakIterator::DONE;
         b = iterator->next()) {
      for (std::size_t i = 1; i < text.size(); ++i) {
        if (unitStart[i] == b) icu[i] = 1;
      }
    }
    std::vector<LineChar> chars;
    for (int32_t c : text) chars.push_back(properties.of(c));
    std::vector<uint8_t> ours;
    findLineBreaks(chars, ours);
    for (std::size_t i = 1; i < text.size(); ++i) {
      if (ours[i] == 0 || icu[i] != 0) continue;
      LineClass before = chars[i - 1].cls;
      LineClass after = chars[i].cls;
      bool wordStart = i == 1 || chars[i - 2].cls == LineClass::SP ||
                       chars[i - 2].cls == LineClass::ZW ||
                       chars[i - 2].cls == LineClass::CB ||
                       chars[i - 2].cls == LineClass::GL;
      bool hyphen = before == LineClass::HY || text[i - 1] == 0x2010;
      if ((hyphen && wordStart && (after == LineClass::AL || after == LineClass::HL)) ||
          (before == LineClass::IS && after == LineClass::NU)) {
        icu[i] = 1;  // one of ICU's tailorings
      }
    }
    if (ours != icu && ++differences <= 10) {
      std::string shown;
      for (std::size_t i = 0; i < text.size(); ++i) {
        if (i > 0)
          shown += icu[i] ? (ours[i] ? " / " : " i ") : (ours[i] ? " o " : " x ");
        char hex[16];
        std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(text[i]));
        shown += hex;
      }
      ADD_FAILURE() << "differ (/ both, x neither, i ICU only, o ours only): " << shown;
    }
  }
  EXPECT_EQ(differences, 0u);
}

}  // namespace
}  // namespace orvex

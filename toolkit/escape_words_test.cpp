#include "toolkit/escape_words.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

TEST(SubstituteSpecials, PassesInOrder) {
  struct Row {
    std::string text, expected;
  } rows[] = {
      {"", ""},
      {"plain text", "plain text"},
      {"\\\\", "\\"},
      {"\\\\\\", "\\\\"},    // three become two
      {"\\\\\\\\", "\\\\"},  // four become two
      {"\\spechar", "\\"},
      {"\\\\spechar", "\\"},  // a doubled backslash does not protect
      {"\\\\opacc", "{"},
      {"\\specharcloseacc", "}"},  // pass 2's backslash starts pass 3's word
      {"\\opaccword\\closeacc", "{word}"},
      {"\\opaccx", "{x"},
      {"\\OPACC \\Spechar", "\\OPACC \\Spechar"},
      {"\\spechar\\spechar", "\\\\"},
      {"\\tab \\- \\line \\rep{-}", "\\tab \\- \\line \\rep{-}"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(substituteSpecials(row.text), row.expected) << row.text;
  }
}

TEST(SubstituteSpecials, NotIdempotent) {
  std::string once = substituteSpecials("\\spechar\\spechar");
  EXPECT_EQ(substituteSpecials(once), "\\");
}

}  // namespace
}  // namespace orvex

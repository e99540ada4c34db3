/*
 * Checks the conversion of epoch seconds through the text buildStamp makes of the result, which
 * covers the weekday and date together, and compares the day of the year separately. The clock
 * tests count calls to see which source was used.
 */
#include "driver/source_date.h"

#include <gtest/gtest.h>

#include <string>

#include "driver/output_file.h"

namespace orvex {
namespace {

TEST(SourceDateTimeTest, TellsTheMomentInUtc) {
  struct Case {
    const char* value;
    const char* stamp;  // buildStamp() of the moment
    int yday;
  };
  // Both 29 February 2000 and 1 March 2100 are day 59, because 2000 has a leap day and 2100 has
  // none. The last row is the highest value accepted.
  const Case cases[] = {
      {"0", "Thu Jan 01 00:00:00 1970\n", 0},
      {"59", "Thu Jan 01 00:00:59 1970\n", 0},
      {"86399", "Thu Jan 01 23:59:59 1970\n", 0},
      {"951782400", "Tue Feb 29 00:00:00 2000\n", 59},
      {"951868800", "Wed Mar 01 00:00:00 2000\n", 60},
      {"978220800", "Sun Dec 31 00:00:00 2000\n", 365},
      {"4107542400", "Mon Mar 01 00:00:00 2100\n", 59},
      {"1798113600", "Thu Dec 24 12:00:00 2026\n", 357},
      {"0001798113600", "Thu Dec 24 12:00:00 2026\n", 357},
      {"253402300799", "Fri Dec 31 23:59:59 9999\n", 364},
  };
  for (const Case& c : cases) {
    std::optional<std::tm> t = sourceDateTime(c.value);
    ASSERT_TRUE(t.has_value()) << c.value;
    EXPECT_EQ(buildStamp(*t), c.stamp) << c.value;
    EXPECT_EQ(t->tm_yday, c.yday) << c.value;
  }
}

TEST(SourceDateTimeTest, RefusesWhatIsNoMoment) {
  // The value 253402300800 is one second past the limit, and the longest one would overflow 64
  // bits if it were read to its end.
  const char* const refused[] = {
      "",
      "-1",
      "+5",
      " 5",
      "5 ",
      "1.5",
      "1e9",
      "0x10",
      "abc",
      "253402300800",
      "99999999999999999999999999",
  };
  for (const char* value : refused) {
    EXPECT_FALSE(sourceDateTime(value).has_value()) << "<" << value << ">";
  }
}

TEST(TrailerClockTest, TakesTheSourceDateWhenItIsAMoment) {
  int asked = 0;
  auto clock = [&asked] {
    ++asked;
    std::tm t{};
    t.tm_year = 99;
    return t;
  };
  std::function<std::tm()> fixed = trailerClock("86400", clock);
  EXPECT_EQ(buildStamp(fixed()), "Fri Jan 02 00:00:00 1970\n");
  EXPECT_EQ(buildStamp(fixed()), "Fri Jan 02 00:00:00 1970\n");
  EXPECT_EQ(asked, 0);
  for (const char* value : {"", "yesterday"}) {
    std::function<std::tm()> local = trailerClock(value, clock);
    EXPECT_EQ(local().tm_year, 99) << value;
  }
  // One call for each of the two unusable values; the fixed clock asked for none.
  EXPECT_EQ(asked, 2);
}

}  // namespace
}  // namespace orvex

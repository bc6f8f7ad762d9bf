/*
 * Checks the date field in whole minutes of Unix seconds both ways: 1700000017 shows as 2023/11/14
 * 22:13, and that text reads back as 1700000000 - 20, dropping the 37 seconds.
 */
#include <gtest/gtest.h>

#include "text/dates.h"

namespace {

TEST(DateField, showsAndReadsDatesToTheMinute) {
  EXPECT_EQ(dateFieldText(0), "1970/01/01 00:00");
  EXPECT_EQ(dateFieldText(1700000017), "2023/11/14 22:13");
  const struct Case {
    const char* text;
    bool valid;
    int64_t seconds;
  } cases[] = {
      {"2023/11/14 22:13", true, 1700000000 - 20},
      {" 2024/02/29 13:45 ", true, 1709214300},
      {"2023/02/29 13:45", false, 0},  // no such day
      {"2023/13/01 00:00", false, 0},
      {"2023/11/14 24:00", false, 0},
      {"2023/11/14", false, 0},
      {"2023/11/14 22:13x", false, 0},
      {"1969/12/31 23:59", false, 0},
      {"2040/01/01 00:00", false, 0},  // beyond what 32 bits keep
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The seconds are compared only for valid texts; what a refused text leaves in them is not
    // checked.
    int64_t seconds = -1;
    EXPECT_EQ(readDateField(c.text, seconds), c.valid);
    if (c.valid) {
      EXPECT_EQ(seconds, c.seconds);
    }
  }
}

}  // namespace

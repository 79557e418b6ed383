// The replay position writer: minutes, seconds and tenths, tenths cut.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/text/pipe.h"
#include "ui/text/replay_time_text.h"

namespace replay_time_text_test {

std::string Written(float seconds) {
  char text[32] = {};
  KZSTRINGBUFFER pipe(text, sizeof text);
  GameText_FormatTime(&pipe, seconds);
  return text;
}

TEST(ReplayTimeText, MinutesSecondsAndTenths) {
  // Tenths are cut, so 59.96 stays 0:59.9 and never carries into 1:00.0. 754 s is 12 minutes and
  // 34 s. Negative, NaN and infinite times all write zero.
  const struct {
    float seconds;
    const char* text;
  } kCases[] = {
      {0.0f, "0:00.0"},     {0.3f, "0:00.3"},   {4.25f, "0:04.2"},   {59.96f, "0:59.9"},
      {60.0f, "1:00.0"},    {65.3f, "1:05.3"},  {754.0f, "12:34.0"}, {-2.0f, "0:00.0"},
      {NAN, "0:00.0"},      {INFINITY, "0:00.0"},
  };
  for (const auto& c : kCases) EXPECT_EQ(Written(c.seconds), c.text) << c.seconds;
}

}  // namespace replay_time_text_test

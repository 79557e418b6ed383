/*
 * Captures both console streams around a single log call, then checks the printed text and the
 * line counter.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "net/log/tangler_log.h"

namespace tangler_log_test {}  // namespace tangler_log_test

TEST(TanglerLog, ALineIsTheTagThenEachValueAndIsCounted) {
  uint32_t before = Tangler_GetLogLineCount();
  // The integer comes out in decimal, so 0x6FA reads 1786, and a null text is printed as a word.
  const TANGLER_LOG_VALUE values[] = {Tangler_LogInteger(0x6FA), Tangler_LogText("FAILED"), Tangler_LogText(nullptr)};
  // The debug output is the console when one is attached, else stderr.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  Tangler_LogLine("Main_InitModule", values, 3);
  std::fflush(stdout);
  std::string said = testing::internal::GetCapturedStdout();
  said += testing::internal::GetCapturedStderr();
  EXPECT_EQ(said, "Main_InitModule: 1786 FAILED (null)\n");
  EXPECT_EQ(Tangler_GetLogLineCount(), before + 1);
  EXPECT_EQ(Tangler_IsOnlineLoggingOn(), 0);
}

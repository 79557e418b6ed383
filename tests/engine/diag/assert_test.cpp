/*
 * Exercises the path of a warning or failed assertion: an entry leads to a dispatcher, which calls
 * the installed handler or falls back to a plain report. For assertions, the handler's answer, the
 * abort callback and the stay_alive flag then decide whether the process goes on. Handlers and
 * boot flags are shared by the whole process, so the fixture clears them before a test and puts
 * them back afterwards. Output is captured from stdout or stderr, according to the console flag.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/boot.h"
#include "engine/diag/assert.h"
#include "engine/text/format.h"

namespace assert_test {

namespace {

// Starts each test with no handlers, console output on and stay_alive off. With stay_alive off and
// no abort callback, a failed assertion can end the test process, so tests that dispatch one
// in-process must arrange a way back.
class Diagnostics : public ::testing::Test {
 protected:
  void SetUp() override {
    boot = Util_GetBootModuleData();
    saved = *Util_InitAssertHandlers();
    *Util_InitAssertHandlers() = {};
    boot->console = 1;
    boot->stay_alive = 0;
  }
  void TearDown() override {
    *Util_InitAssertHandlers() = saved;
    boot->console = 1;
    boot->stay_alive = 0;
  }
  KZBOOT_GLOBAL_MODULE_DATA* boot = nullptr;
  KZASSERT_HANDLERS saved{};
};

// These counters outlive a test, so a test that checks one sets it to zero first.
int g_handler_calls = 0;
int g_abort_calls = 0;

int AnswerZero(const char*, const char*, const char*, int) {
  ++g_handler_calls;
  return 0;
}

int AnswerOneSilently(const char*, const char*, const char*, int) {
  ++g_handler_calls;
  return 1;
}

// A handler that trips the same entry again while it runs.
int WarnAgain(const char*, const char*, const char*, int) {
  ++g_handler_calls;
  // The nested result is passed on, so the outer dispatch returns whatever the inner one answered.
  return Util_DispatchWarning("inner", "Inner", "inner.cpp", 2);
}

int AssertAgain(const char*, const char*, const char*, int) {
  ++g_handler_calls;
  Util_DispatchAssert("inner", "Inner", "inner.cpp", 2);
  return 0;
}

void CountAbort() { ++g_abort_calls; }

}  // namespace

TEST_F(Diagnostics, FormattersWriteTheirExactLines) {
  // The two formatters put file, function and line in front, while the report puts file and line
  // first and names the function later. A null message prints as empty text. The results differ
  // too: 1 from the assert formatter, 0 from the others.
  struct CASE {
    int (*format)(const char*, const char*, const char*, int);
    const char* message;
    int result;
    const char* text;
  } cases[] = {
      {&Util_FormatWarning, "too many", 0, "court.cpp:Court_Update:42 warning: too many\n"},
      {&Util_FormatWarning, nullptr, 0, "court.cpp:Court_Update:42 warning: \n"},
      {&Util_FormatAssert, "bad index", 1, "court.cpp:Court_Update:42 assert failed: bad index\n"},
      {&Util_ReportAssert, "bad index", 0, "court.cpp:42:1 : assert failed in Court_Update() : bad index\n"},
      {&Util_ReportAssert, nullptr, 0, "court.cpp:42:1 : assert failed in Court_Update() : \n"},
  };
  for (const CASE& c : cases) {
    testing::internal::CaptureStdout();
    int result = c.format(c.message, "Court_Update", "court.cpp", 42);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.text);
    EXPECT_EQ(result, c.result);
  }
}

TEST_F(Diagnostics, ConsoleFlagChoosesStandardOutputOverDebuggerOutput) {
  // With the flag off the text leaves by the debugger output, which is stderr here, so both
  // streams are captured to show that it appears in just one.
  boot->console = 0;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  Util_FormatWarning("m", "F", "f.cpp", 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "f.cpp:F:1 warning: m\n");
}

TEST_F(Diagnostics, LongTextIsCutAndWideTextPrintsAsUtf8) {
  std::string long_message(2000, 'x');
  testing::internal::CaptureStdout();
  Util_FormatWarning(long_message.c_str(), "F", "f.cpp", 1);
  // The message alone has 2000 characters, so the whole line is cut to 1023 bytes.
  EXPECT_EQ(testing::internal::GetCapturedStdout().size(), 1023u);

  testing::internal::CaptureStdout();
  // The accented letter is one UTF-16 unit and becomes two bytes. The last character is a
  // surrogate pair that must be joined before it becomes four bytes; converting its halves apart
  // would give different output.
  Util_DebugPrintW(0, u"Caf\u00e9 \U0001F3C0");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Caf\xC3\xA9 \xF0\x9F\x8F\x80");
}

TEST_F(Diagnostics, WarningDispatchUsesTheHandlerAndReportsNestedWarningsPlainly) {
  g_handler_calls = 0;
  Util_SetWarningHandler(&WarnAgain);
  testing::internal::CaptureStdout();
  // The inner warning must not call WarnAgain again, or the two would recurse without end. It gets
  // the plain report, whose 0 travels back through the handler, and the call count stays at 1.
  EXPECT_EQ(Util_DispatchWarning("outer", "Outer", "outer.cpp", 1), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "inner.cpp:2:1 : assert failed in Inner() : inner\n");
  EXPECT_EQ(g_handler_calls, 1);

  // The shell's handlers: silent.
  Util_SetWarningHandler(&AnswerOneSilently);
  testing::internal::CaptureStdout();
  EXPECT_EQ(Util_DispatchWarning("quiet", "F", "f.cpp", 1), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(Diagnostics, AssertionHandlerAnsweringZeroEndsTheDispatch) {
  g_handler_calls = g_abort_calls = 0;
  Util_SetAssertHandler(&AnswerZero);
  // The callback is installed to show that it is not reached: an answer of 0 stops the dispatch
  // before the abort step.
  Util_InitAssertHandlers()->abort_callback = &CountAbort;
  EXPECT_EQ(Util_DispatchAssert("x", "F", "f.cpp", 1), 0);
  EXPECT_EQ(g_handler_calls, 1);
  EXPECT_EQ(g_abort_calls, 0);
}

TEST_F(Diagnostics, AbortCallbackKeepsTheProcessAlive) {
  g_abort_calls = 0;
  Util_InitAssertHandlers()->abort_callback = &CountAbort;
  testing::internal::CaptureStdout();
  // No handler is set, so the plain report is printed; the callback then stands in for ending the
  // process and the dispatch returns 0.
  EXPECT_EQ(Util_DispatchAssert("x", "F", "f.cpp", 7), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "f.cpp:7:1 : assert failed in F() : x\n");
  EXPECT_EQ(g_abort_calls, 1);
}

TEST_F(Diagnostics, StayAliveFlagReturnsTheHandlerResult) {
  boot->stay_alive = 1;
  testing::internal::CaptureStdout();
  EXPECT_EQ(Util_DispatchAssert("x", "F", "f.cpp", 7), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "f.cpp:7:1 : assert failed in F() : x\n");
}

TEST_F(Diagnostics, AssertionInsideTheHandlerGetsThePlainReport) {
  g_handler_calls = 0;
  boot->stay_alive = 1;
  Util_SetAssertHandler(&AssertAgain);
  testing::internal::CaptureStdout();
  // AssertAgain drops the inner result and answers 0, so the outer dispatch returns 0 although
  // stay_alive is set.
  EXPECT_EQ(Util_DispatchAssert("outer", "Outer", "outer.cpp", 1), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "inner.cpp:2:1 : assert failed in Inner() : inner\n");
  EXPECT_EQ(g_handler_calls, 1);
}

TEST_F(Diagnostics, EntriesReachTheDispatchersOnceInstalled) {
  Util_InstallDiagnosticEntries();
  EXPECT_EQ(Util_WarningEntry, &Util_DispatchWarning);
  EXPECT_EQ(Util_AssertEntry, &Util_DispatchAssert);
  boot->stay_alive = 1;
  testing::internal::CaptureStdout();
  KZ_ASSERT(1 + 1 == 3, "arithmetic");
  std::string text = testing::internal::GetCapturedStdout();
  // The line is matched in parts because the path, the line number and the spelling of the
  // function name depend on the build and on this source.
  EXPECT_NE(text.find("assert_test.cpp:"), std::string::npos) << text;
  EXPECT_NE(text.find(":1 : assert failed in "), std::string::npos) << text;
  EXPECT_NE(text.find("() : arithmetic\n"), std::string::npos) << text;
}

TEST_F(Diagnostics, FailedAssertionEndsTheProcessWithCodeOne) {
  // The threadsafe style runs the test binary again for the child process, so the fixture and the
  // lines above each death statement run there too.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // EXPECT_EXIT matches the child's stderr, so the report has to go there instead of to stdout.
  boot->console = 0;  // the report goes to the debugger output (stderr here)
  EXPECT_EXIT(Util_DispatchAssert("court out of range", "Court_Update", "court.cpp", 9),
              ::testing::ExitedWithCode(1), "court\\.cpp:9:1 : assert failed in Court_Update\\(\\) : court out of range");
  // The shell's silent handler ends it the same way.
  Util_SetAssertHandler(&AnswerOneSilently);
  EXPECT_EXIT(Util_DispatchAssert("x", "F", "f.cpp", 1), ::testing::ExitedWithCode(1), "");
}

TEST_F(Diagnostics, DebugPrintfFormatsThenPrints) {
  const char* where = "rim";
  FORMAT_ARGUMENTS args(42, where);
  testing::internal::CaptureStdout();
  Util_DebugPrintf("%d at the %s\n", args.get());
  Util_DebugPrintf("%d again\n", args.get());  // the list is read from its start each time
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "42 at the rim\n42 again\n");

  char text[16];
  KZSTRINGBUFFER pipe(text, sizeof text);
  FORMAT_ARGUMENTS more(7);
  // %03d pads 7 to three digits, and the comparison also needs the terminator that the buffer
  // leaves after them.
  Util_FormatWithArgs(&pipe, "[%03d]", more.get());
  EXPECT_STREQ(text, "[007]");
}

}  // namespace assert_test

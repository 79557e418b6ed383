/*
 * Exercises the process-wide boot block, language selection and the system object's clock, time
 * zone and counters. The boot block is found through an address kept as text in an environment
 * variable, and its entries form a keyed list. These objects and the environment outlive a single
 * test, so several checks compare against a value taken beforehand. Inputs such as locale, time
 * zone and timer ticks are set by the tests before the call that reads them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/core/boot.h"
#include "engine/core/system.h"
#include "engine/diag/assert.h"
#include "engine/thread/thread.h"
#include "engine/time/datetime.h"
#include "engine/time/timer.h"
#include "platform/time.h"

namespace system_test {

TEST(BootBlock, IsPublishedInTheEnvironmentAndSharesTheAssertionHandlers) {
  KZBOOT_GLOBAL_MODULE_DATA* boot = Util_GetBootModuleData();
  EXPECT_EQ(Util_GetBootModuleData(), boot);
  EXPECT_EQ(boot->initialised, 1);
  const char* text = std::getenv("__KZBOOT_GLOBAL_MODULE_DATA");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::string(text, 2), "0x");
  EXPECT_GE(std::string(text).size(), 10u);  // at least eight digits
  // Parsing the published text must lead back to the same block, which is how code that knows just
  // the variable's name can reach it.
  EXPECT_EQ(Util_ReadBootBlockAddress("__KZBOOT_GLOBAL_MODULE_DATA"), reinterpret_cast<uintptr_t>(boot));
  EXPECT_EQ(Util_FindBootEntry(boot, KZASSERT_HANDLERS_KEY), Util_InitAssertHandlers());
}

// White space is allowed around the number but not inside it, the 0x prefix is required in either
// case, and a bad digit rejects the whole text. Each rejection yields 0, so 0 cannot stand for a
// real address. The last case has 17 hex digits, one more than 64 bits hold.
TEST(BootBlock, AddressTextParsing) {
  struct CASE {
    const char* text;
    uintptr_t address;
  } cases[] = {
      {" 0x01D75080\n", 0x01D75080u},
      {"\t0X01d75080 \r\n", 0x01D75080u},
      {"0x00007ffd12345678", 0x00007FFD12345678ull},
      {"1D75080", 0},
      {"0x", 0},
      {"0x12zz", 0},
      {"0x12 3", 0},
      {"", 0},
      {"0x1234567890abcdef1", 0},  // more than an address holds
  };
  for (const CASE& c : cases) {
    setenv("KZTEST_BOOT_ADDRESS", c.text, 1);
    EXPECT_EQ(Util_ReadBootBlockAddress("KZTEST_BOOT_ADDRESS"), c.address) << '"' << c.text << '"';
  }
  unsetenv("KZTEST_BOOT_ADDRESS");
  EXPECT_EQ(Util_ReadBootBlockAddress("KZTEST_BOOT_ADDRESS"), 0u);

  // Short addresses are padded to eight digits, so 0x1234 gains four leading zeros.
  Util_PublishBootBlockAddress(0x1234, "KZTEST_BOOT_ADDRESS");
  EXPECT_STREQ(std::getenv("KZTEST_BOOT_ADDRESS"), "0x00001234");
  Util_PublishBootBlockAddress(0, "KZTEST_BOOT_ADDRESS");
  EXPECT_STREQ(std::getenv("KZTEST_BOOT_ADDRESS"), "");
  EXPECT_EQ(Util_ReadBootBlockAddress("KZTEST_BOOT_ADDRESS"), 0u);
  unsetenv("KZTEST_BOOT_ADDRESS");
}

TEST(BootBlock, SettingAKeyTwiceKeepsOneEntryWithTheSecondValue) {
  KZBOOT_GLOBAL_MODULE_DATA* boot = Util_GetBootModuleData();
  int first = 0, second = 0;
  // The two locals serve just as distinct addresses to store: the second call must find the entry
  // by key and replace its value, not link another entry.
  KZBOOT_ENTRY* e1 = Util_SetBootEntry(boot, 0x601CC54Au, &first);
  KZBOOT_ENTRY* e2 = Util_SetBootEntry(boot, 0x601CC54Au, &second);
  EXPECT_EQ(e1, e2);
  EXPECT_EQ(Util_FindBootEntry(boot, 0x601CC54Au), &second);
  int count = 0;
  for (KZBOOT_ENTRY* e = boot->entries; e; e = e->next) count += e->key == 0x601CC54Au;
  EXPECT_EQ(count, 1);
  EXPECT_EQ(boot->entries, e1);  // new entries go to the head
  EXPECT_EQ(Util_FindBootEntry(boot, 0x12345678u), nullptr);
}

// The low ten bits of an id are the primary language and the bits above them the regional variant.
// 0x0409 and 0x0809 share primary 9 and so one hash, while Chinese, primary 4, is split by
// variant: 2 is simplified, 1 and 3 are not. Primaries outside the table fall back to English.
TEST(SystemLanguage, LanguageIdsToNameHashes) {
  struct CASE {
    uint32_t id;
    uint32_t hash;
  } cases[] = {
      {0x0409, 0xE33E3B9Cu},  // English (United States)
      {0x0809, 0xE33E3B9Cu},  // English (United Kingdom)
      {0x0407, 0xA5984597u},  // German
      {0x040C, 0xA8D9CB68u},  // French
      {0x0410, 0x98045053u},  // Italian
      {0x0C0A, 0xFBA5CCA8u},  // Spanish
      {0x0411, 0xF3E12338u},  // Japanese
      {0x0419, 0x24DBC8E9u},  // Russian
      {0x0804, 0xEEB488ECu},  // Chinese (PRC): simplified
      {0x0404, 0xE47181F5u},  // Chinese (Taiwan)
      {0x0C04, 0xE47181F5u},  // Chinese (Hong Kong)
      {0x005C, 0xE33E3B9Cu},  // primary 92: beyond the table
      {0x03FF, 0xE33E3B9Cu},
  };
  for (const CASE& c : cases) EXPECT_EQ(Util_LanguageFromId(c.id), c.hash) << std::hex << c.id;
}

// Encoding and modifier suffixes do not affect the result. Region matters for Chinese, but fr_CA
// still gets the id of French in France. Null, unknown codes and full words such as "Deutsch" give
// US English.
TEST(SystemLanguage, LocaleNamesToLanguageIds) {
  struct CASE {
    const char* locale;
    uint32_t id;
  } cases[] = {
      {"de_DE.UTF-8", 0x0407}, {"en_US.UTF-8", 0x0409}, {"fr_CA", 0x040C},     {"zh_CN.UTF-8", 0x0804},
      {"zh_TW.Big5", 0x0404},  {"zh_HK", 0x0C04},       {"zh", 0x0804},        {"ja_JP.eucJP", 0x0411},
      {"sv_SE@euro", 0x041D},  {"C", 0x0409},           {"POSIX", 0x0409},     {"", 0x0409},
      {nullptr, 0x0409},       {"xx_YY", 0x0409},       {"C.UTF-8", 0x0409},   {"Deutsch", 0x0409},
  };
  // Streaming a null char pointer is undefined, so the message substitutes a word for it.
  for (const CASE& c : cases) EXPECT_EQ(Util_LanguageIdFromLocale(c.locale), c.id) << (c.locale ? c.locale : "null");
}

TEST(SystemObject, StartUpHookTakesTheLanguageAndUtcClock) {
  // LC_ALL overrides the other locale variables and has to be in place before Init, which stores
  // the language in the system object.
  setenv("LC_ALL", "it_IT.UTF-8", 1);
  KZSYSTEM* system = Util_GetSystem();
  EXPECT_EQ(system->platform_words[1], 2);
  Util_GetSystemInitModule().Init();
  unsetenv("LC_ALL");
  EXPECT_EQ(system->user_language, 0x98045053u);
  // Milliseconds since the Julian-date epoch; 1970 began at 210,866,760,000,000.
  int64_t unix_ms = static_cast<int64_t>(std::time(nullptr)) * 1000;
  // The epoch offset is 2,440,587.5 days of 86,400,000 ms. A minute of tolerance covers the time
  // between the two clock readings.
  EXPECT_NEAR(static_cast<double>(system->clock - 210866760000000LL), static_cast<double>(unix_ms), 60000.0);
  // Month and day count from 0 in the clock's calendar.
  PLATFORM_SYSTEMTIME now{};
  Platform_GetSystemTime(&now);
  int32_t year = 0, month = 0, day = 0;
  Util_MillisecondsToDate(system->clock, &year, &month, &day, nullptr, nullptr, nullptr, nullptr, nullptr);
  // The system time is read after the clock was set, so a reading of 00:00 may belong to the day
  // after the clock's.
  if (now.hour != 0 || now.minute != 0) {  // not straddling midnight
    EXPECT_EQ(year, now.year);
    EXPECT_EQ(month, now.month - 1);
    EXPECT_EQ(day, now.day - 1);
  }
  // A hook outside any list is linked to itself, so a different next pointer shows that Init
  // registered it.
  EXPECT_NE(Util_GetSystemUpdateModule().next, &Util_GetSystemUpdateModule());  // registered
}

namespace {
uint32_t g_ticks = 0;
uint32_t FakeTicks() { return g_ticks; }
}  // namespace

TEST(SystemObject, ClockKeepsRealTimeAcrossShortFrames) {
  // A timer of 3,000 ticks per second, read through the fake fallback.
  g_ticks = 5000000;  // the timer's origin is long past: none of this is clock time
  Util_SetTimerTickSource(&FakeTicks, 1);
  // Both frequencies are set to the same value, making three ticks one millisecond.
  Util_GetTimer().frequency = 3000;
  Util_TimerFrequency = 3000;
  KZSYSTEM* system = Util_GetSystem();
  system->StartClock();
  int64_t start = system->clock;
  system->AdvanceClock();
  EXPECT_EQ(system->clock, start);  // the first frame adds no uptime
  // 3,000 frames of a third of a millisecond each: one second.
  for (int i = 0; i < 3000; ++i) {
    ++g_ticks;
    system->AdvanceClock();
  }
  EXPECT_EQ(system->clock - start, 1000);
  // Four ticks give one millisecond and leave one tick over. The two ticks added next make three
  // with it, hence 1002 where dropping the remainder would stay at 1001.
  g_ticks += 4;  // 1.33 ms
  system->AdvanceClock();
  EXPECT_EQ(system->clock - start, 1001);
  g_ticks += 2;  // 0.67 ms more: the carried third completes a millisecond
  system->AdvanceClock();
  EXPECT_EQ(system->clock - start, 1002);
  Util_SetTimerTickSource(nullptr, 0);
}

TEST(SystemObject, TimeZoneOfUtcIsZero) {
  const char* old = std::getenv("TZ");
  // Copied because setenv may invalidate the pointer getenv returned.
  std::string saved = old ? old : "";
  setenv("TZ", "UTC", 1);
  // The C library takes up a changed TZ when tzset runs.
  tzset();
  int64_t bias = -1;
  EXPECT_EQ(Util_GetSystem()->GetTimeZoneBias(&bias), &bias);
  EXPECT_EQ(bias, 0);
  EXPECT_EQ(Util_GetSystem()->IsDaylightSaving(), 0);
  // POSIX writes zones east of Greenwich with a minus sign, whereas the bias is in seconds and
  // positive to the east: one hour gives +3600.
  setenv("TZ", "CET-1", 1);  // one hour east of UTC, no daylight rule
  tzset();
  Util_GetSystem()->GetTimeZoneBias(&bias);
  EXPECT_EQ(bias, 3600);
  if (old) setenv("TZ", saved.c_str(), 1);
  else unsetenv("TZ");
  tzset();
}

TEST(SystemObject, CountersAreTheSystemObjects) {
  EXPECT_EQ(&Util_GetSystemCounters(), &Util_GetSystem()->counters);
  // Events created elsewhere in the process may still be alive, so the test checks the change of
  // one and not an absolute count.
  int32_t before = Util_GetSystem()->counters.live_events.load();
  THREAD_EVENT e;
  ASSERT_EQ(e.Create(0), 1);
  EXPECT_EQ(Util_GetSystem()->counters.live_events.load(), before + 1);
  e.Close();
  EXPECT_EQ(Util_GetSystem()->counters.live_events.load(), before);
}

}  // namespace system_test

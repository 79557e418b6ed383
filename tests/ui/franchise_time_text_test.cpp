/*
 * Runs the game's time, time zone and proposal writers against a table of recording texts and
 * compares what they put in a string buffer with the expected records. Each helper builds the data
 * cell and the remaining token text a writer takes, calls the writer inside Written, and returns
 * the output. Tests that depend on the present set g_server, which the writers read through
 * kServer, and put it back to 0 at their end. Tests of the local zone change the process
 * environment for the length of a scope.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/time/datetime.h"
#include "tests/ui/text_token_fixture.h"
#include "ui/text/franchise_time_text.h"
#include "ui/text/tokens/proposal_tokens.h"

namespace franchise_time_text_test {
namespace {

using namespace text_token_fixture;

constexpr int64_t kS = 1000, kMin = 60 * kS, kHour = 60 * kMin, kDay = 24 * kHour;

// Days are counted from 0 by the converter and from 1 here, so At(2027, 2, 1) passes month 2 and
// day 0 for the first of February.
int64_t At(int32_t year, int32_t month, int32_t day) {
  int64_t t = 0;
  Util_DateToMilliseconds(&t, year, month, day - 1, 0, 0, 0, 0, 0);
  return t;
}

// The clock lives at namespace scope because the lambda in kServer captures nothing; a test moves
// the present by assigning to it.
int64_t g_server = 0;
const GAMETEXT_ONLINE_TIME_SERVICES kServer = {[] { return g_server; }};

// The platform's zone for a test's scope.
struct ZONE_SCOPE {
  explicit ZONE_SCOPE(const char* tz) {
    // The value is copied into a string before setenv runs, since the pointer getenv returns may
    // stop being valid once the environment changes. The had flag keeps an unset variable apart
    // from an empty one: the first is unset again at scope end, the second set back to empty.
    if (const char* v = std::getenv("TZ")) had = true, found = v;
    setenv("TZ", tz, 1);
  }
  ~ZONE_SCOPE() {
    if (had) setenv("TZ", found.c_str(), 1);
    else unsetenv("TZ");
  }
  bool had = false;
  std::string found;
};

class FranchiseTimeText : public ::testing::Test {
 protected:
  void SetUp() override {
    GameText_SetOnlineTimeServices(&kServer);
    // The second number of each pair is how many arguments the text takes, and it matches the
    // argument lists given to Rec below. Texts bound with 0 are expected through Hex.
    texts_.Bind({{0x059A8FFBu, 3}, {0x21C68247u, 3}, {0xF9A82ADAu, 2}, {0x8F33F727u, 3}, {0x2E97B81Fu, 3},
                 {0xC24C9761u, 2}, {0x700668D0u, 1}, {0x22F80091u, 0}, {0xFE9243CBu, 0}, {0x37FE7B70u, 0},
                 {0xA536F971u, 0}, {0x43D8B5E9u, 2}, {0xB1B3E5ECu, 1}, {0xF6A8757Bu, 0}, {0x48228ECAu, 0},
                 {0x1559E847u, 2}, {0x7A5D0044u, 2}, {0xFE54B5E3u, 1}, {0x9C27B600u, 0}});
  }
  void TearDown() override {
    GameText_SetOnlineTimeServices(nullptr);
    texts_.Unbind();
  }
  // The pair holds the target first and the reference second, the reverse of this helper's
  // parameters. The writer takes the address of a pointer to the pair, hence the extra cell
  // variable.
  static std::u16string Remaining(int64_t reference, int64_t target, uint32_t form) {
    const GAMETEXT_TIME_PAIR pair{target, reference};
    const GAMETEXT_TIME_PAIR* cell = &pair;
    const std::u16string rest = Rest({form});
    return Written([&](KZSTRINGBUFFER* p) { GameText_WriteTimeRemaining(p, &cell, rest.c_str()); });
  }
  static std::u16string Zone(int16_t hours, uint16_t minutes, uint32_t form = 0x787C5212u) {
    const GAMETEXT_ZONE zone{hours, minutes};
    const GAMETEXT_ZONE* cell = &zone;
    const std::u16string rest = Rest({form});
    return Written([&](KZSTRINGBUFFER* p) { GameText_WriteTimeZone(p, &cell, rest.c_str()); });
  }
  RECORDING_TEXTS texts_;
};

TEST_F(FranchiseTimeText, CountdownsInEveryForm) {
  const int64_t ref = At(2027, 2, 1);
  // d123 lies 1 day, 2 hours and 3 minutes ahead, so its parts are days, hours and minutes. h205
  // is under a day, so the same forms move down to hours, minutes and seconds: 2, 0 and 5.
  const int64_t d123 = ref + kDay + 2 * kHour + 3 * kMin, h205 = ref + 2 * kHour + 5 * kS;
  struct CASE {
    int64_t target;
    uint32_t form;
    std::u16string out;
  } cases[] = {
      {d123, 0x83BF3FC3u, Rec(0x059A8FFBu, {u"1", u"2", u"3"})},
      {d123, 0x787C5212u, Rec(0x8F33F727u, {u"1", u"2", u"3"})},
      {d123, 0xBAD2E0CEu, Rec(0x700668D0u, {u"1"})},
      {d123, 0x23E3B138u, Rec(0x700668D0u, {u"2"})},
      {d123, 0x0B7940D4u, Rec(0x700668D0u, {u"3"})},
      {d123, 0x5642DA3Fu, Hex(0x22F80091u)},
      {d123, 0xEE6325ECu, Hex(0x37FE7B70u)},
      {h205, 0x83BF3FC3u, Rec(0x21C68247u, {u"2", u"0", u"5"})},
      {h205, 0x787C5212u, Rec(0x2E97B81Fu, {u"2", u"0", u"5"})},
      {h205, 0xBAD2E0CEu, Rec(0x700668D0u, {u"2"})},
      {h205, 0x23E3B138u, Rec(0x700668D0u, {u"0"})},
      {h205, 0x0B7940D4u, Rec(0x700668D0u, {u"5"})},
      {h205, 0x5642DA3Fu, Hex(0xFE9243CBu)},
      {h205, 0xEE6325ECu, Hex(0xA536F971u)},
      {ref + 59 * kS + 999, 0x83BF3FC3u, Rec(0xF9A82ADAu, {u"0", u"59"})},  // milliseconds dropped
      {ref - kHour, 0x83BF3FC3u, Rec(0xF9A82ADAu, {u"0", u"0"})},           // past: zeros
      {ref - kHour, 0xBAD2E0CEu, Rec(0x700668D0u, {u"0"})},
      {At(2027, 1, 1) + 40 * kDay, 0x83BF3FC3u, u""},  // set below: 40 days from the new year
      {0, 0x5F796883u, u""},                           // no target, no date
      {d123, 0x1234u, u""},
  };
  for (const CASE& c : cases) {
    // The row with an empty text and the full form is a marker: it needs a reference of 1 January
    // instead of ref, so it is checked here. The other rows with empty texts carry different forms
    // and go through the general check.
    if (c.out.empty() && c.form == 0x83BF3FC3u) {
      // 31 days go as January: 9 days are shown.
      EXPECT_EQ(Remaining(At(2027, 1, 1), c.target, c.form), Rec(0x059A8FFBu, {u"9", u"0", u"0"}));
      continue;
    }
    EXPECT_EQ(Remaining(ref, c.target, c.form), c.out) << std::hex << c.form << " " << std::dec << c.target - ref;
  }
}

TEST_F(FranchiseTimeText, TheNearOrFarFormChoosesByTheDaysFromThePresent) {
  const int64_t now = At(2027, 5, 10);
  g_server = now;
  // The pair's reference is not the present: the choice reads the server.
  EXPECT_EQ(Remaining(now - kDay, now + kDay + 5 * kHour, 0x530556E2u), Rec(0x059A8FFBu, {u"2", u"5", u"0"}));
  EXPECT_EQ(Remaining(now, now + 2 * kDay, 0x530556E2u), Rec(0x43D8B5E9u, {u"", u""})) << "two days: the date";
  g_server = 0;
}

// Months are taken off from January on, whatever month the start is in. In the 424-day row 365
// days make the year and 59 are left; January takes 31, and the remaining 28 do not fill a
// February of 29.
TEST_F(FranchiseTimeText, YearsAndMonthsGoFirstByTheCalendar) {
  struct CASE {
    int64_t a, b;
    int32_t years, months, days;
  } cases[] = {
      {At(2028, 1, 1), At(2028, 1, 1) + 366 * kDay, 1, 0, 0},   // a leap year is 366 days
      {At(2028, 1, 1), At(2028, 1, 1) + 365 * kDay, 0, 11, 30},  // one day short of it
      {At(2027, 1, 1), At(2027, 1, 1) + 59 * kDay, 0, 2, 0},     // January and a 28-day February
      {At(2027, 6, 1), At(2027, 6, 1) + (365 + 59) * kDay, 1, 1, 28},  // February of the year reached has 29
      {At(2027, 6, 1), At(2027, 6, 1), 0, 0, 0},
  };
  for (const CASE& c : cases) {
    // Starting from -1 makes an output that was never written fail, as no row expects a negative
    // part. The parts below days are not wanted and are passed as null.
    int32_t y = -1, m = -1, d = -1;
    GameText_SplitTimeDifference(0, &y, c.a, c.b, &m, &d, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(y, c.years) << (c.b - c.a) / kDay;
    EXPECT_EQ(m, c.months) << (c.b - c.a) / kDay;
    EXPECT_EQ(d, c.days) << (c.b - c.a) / kDay;
  }
}

TEST_F(FranchiseTimeText, ZonesByNameOrByOffset) {
  EXPECT_EQ(Zone(-5, 0), Rec(0xB1B3E5ECu, {Hex(0xF6A8757Bu)}));
  EXPECT_EQ(Zone(0, 0), Rec(0xB1B3E5ECu, {Hex(0x48228ECAu)}));
  // An offset without a name of its own is written as sign text and hours, and minutes follow as a
  // second record only when they are not 0, as the -3 row shows. Positive and negative offsets use
  // different texts, and the hour is given without its sign.
  EXPECT_EQ(Zone(5, 30), Rec(0x1559E847u, {Hex(0x9C27B600u), u"5"}) + Rec(0xFE54B5E3u, {u"30"}));
  EXPECT_EQ(Zone(-3, 0), Rec(0x7A5D0044u, {Hex(0x9C27B600u), u"3"}));
  EXPECT_EQ(Zone(-5, 0, 0x1234u), u"") << "only the short form is written";
  GAMETEXT_ZONE z{};
  // The hours carry the sign of the offset while the minutes come back as a magnitude: -5:30 gives
  // -5 and 30.
  Util_SplitZoneOffset(&z, -(5 * kHour + 30 * kMin));
  EXPECT_EQ(z.hours, -5);
  EXPECT_EQ(z.minutes, 30);
  Util_SplitZoneOffset(&z, -30 * kMin);
  EXPECT_EQ(z.hours, 0) << "hours truncate toward zero";
  EXPECT_EQ(z.minutes, 30);
}

TEST_F(FranchiseTimeText, TheLocalZoneAndTimeFollowThePlatform) {
  {
    // A POSIX zone string states what is added to local time to reach UTC, so "-5:30" is a zone
    // five and a half hours ahead of UTC.
    ZONE_SCOPE zone("IST-5:30");
    const GAMETEXT_ZONE z = GameText_GetLocalZone();
    EXPECT_EQ(z.hours, 5);
    EXPECT_EQ(z.minutes, 30);
    EXPECT_EQ(GameText_ToLocalTime(At(2027, 1, 1)), At(2027, 1, 1) + 5 * kHour + 30 * kMin);
  }
  {
    ZONE_SCOPE zone("UTC0");
    EXPECT_EQ(GameText_ToLocalTime(At(2027, 1, 1)), At(2027, 1, 1));
    EXPECT_EQ(GameText_GetLocalZone().hours, 0);
  }
}

TEST_F(FranchiseTimeText, AProposalCountsDownByTheCalendarAndWritesTheLocalZone) {
  // The texts bound by SetUp are released first, and the set this test needs takes their place;
  // TearDown unbinds that one.
  texts_.Unbind();
  texts_.Bind({{0x5C4B4CEFu, 2}, {0x6BC4F0B1u, 2}, {0xF552F0B1u, 2}, {0x1559E847u, 2}, {0xFE54B5E3u, 1},
               {0x9C27B600u, 0}});
  ZONE_SCOPE zone("IST-5:30");
  g_server = At(2027, 1, 1);
  // The first name selects the part of the proposal and the second its form. Unlike the writers
  // called above, the expander gets the address of the cursor into the token text.
  auto expand = [](const GAME_PROPOSAL& p, std::initializer_list<uint32_t> names) {
    const GAME_PROPOSAL* cell = &p;
    const std::u16string rest = Rest(names);
    return Written([&](KZSTRINGBUFFER* pipe) {
      const char16_t* cursor = rest.c_str();
      GameText_ExpandProposalToken(pipe, &cell, &cursor);
    });
  };
  // Of the parts, the two from the largest non-zero unit down are written. 40 days from 1 January
  // are one month of 31 days and 9 days; nearer targets give days and hours, then hours and
  // minutes.
  const GAME_PROPOSAL forty{g_server + 40 * kDay, 0, 1};
  EXPECT_EQ(expand(forty, {0x73A99DB9u, 0x787C5212u}), Rec(0x5C4B4CEFu, {u"1", u"9"})) << "one month, 9 days";
  const GAME_PROPOSAL soon{g_server + 2 * kDay + 3 * kHour, 0, 1};
  EXPECT_EQ(expand(soon, {0x73A99DB9u, 0x787C5212u}), Rec(0x6BC4F0B1u, {u"2", u"3"}));
  const GAME_PROPOSAL now{g_server + 4 * kHour + 7 * kMin, 0, 2};
  EXPECT_EQ(expand(now, {0x73A99DB9u, 0x787C5212u}), Rec(0xF552F0B1u, {u"4", u"7"}));
  EXPECT_EQ(expand(now, {0x73A99DB9u, 0x1234u}), u"");
  EXPECT_EQ(expand(now, {0xF1322EDBu, 0x787C5212u}),
            Rec(0x1559E847u, {Hex(0x9C27B600u), u"5"}) + Rec(0xFE54B5E3u, {u"30"}));
  // The time equals that of the first proposal, so the empty output comes from the code 0 alone,
  // and it silences the zone as well.
  const GAME_PROPOSAL empty{g_server + 40 * kDay, 0, 0};
  EXPECT_EQ(expand(empty, {0x73A99DB9u, 0x787C5212u}), u"") << "side code 0: nothing at all";
  EXPECT_EQ(expand(empty, {0xF1322EDBu, 0x787C5212u}), u"");
  g_server = 0;
}

}  // namespace
}  // namespace franchise_time_text_test

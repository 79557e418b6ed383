// The VIP statistics of a user's profile, read from his slot's team history.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "gameplay/rules/history/team_history.h"
#include "gameplay/rules/history/vip_profile.h"
#include "ui/menu/user_slots.h"
#include "ui/text/user_tokens.h"
#include "ui/text/vip_context.h"
#include "ui/text/vip_stats.h"

namespace vip_stats_test {

// Each test fills raw history fields, opens the slot as the current context and reads statistics
// by number. The slot tables, context, loading slot and both service tables outlive a test, so
// both ends of the fixture reset what the next one could inherit.
class VIP_STATS : public ::testing::Test {
 protected:
  void SetUp() override {
    VelkoMenu_ResetUserSlotTables();
    ASSERT_EQ(VelkoMenu_CreateNamedUserSlot(0, u"Vic", 1), 1);
    slot = VelkoMenu_GetUserSlot(0);
    ASSERT_NE(slot, nullptr);
    history = GameText_GetSlotVipProfile(slot);
    ASSERT_NE(history, nullptr);
  }
  void TearDown() override {
    // The service tables that tests install are locals of their bodies, which have ended by now,
    // so nothing may call through them any more.
    GameText_SetVipContext(nullptr);
    GameText_SetLoadingVipSlot(nullptr);
    VipProfile_SetServices(nullptr);
    GameText_SetVipServices(nullptr);
    VelkoMenu_ResetUserSlotTables();
  }
  // A used shot record of a kind in a zone, with a percentage and a value.
  void Shot(int32_t k, int32_t kind, int32_t zone, int32_t percent = 0, int32_t value = 10, bool flagged = false) {
    // Byte 2 holds the percentage, the 16-bit word at 4 the value in its top six bits and the flag
    // in bit 7, byte 7 the kind and byte 8 the zone. A value of 10 gives 0x2800, or 0x2880 when
    // flagged; values must stay within 0 to 63 or high bits are lost in the cast.
    uint8_t* s = history->shot_spots[k];
    std::memset(s, 0, 10);
    s[2] = static_cast<uint8_t>(percent);
    const uint16_t w = static_cast<uint16_t>((value << 10) | (flagged ? 0x80 : 0));
    std::memcpy(s + 4, &w, 2);
    s[7] = static_cast<uint8_t>(kind);
    s[8] = static_cast<uint8_t>(zone);
  }
  // Tests that change the history call this again before reading, while changes to the returned
  // profile itself are read without another call.
  VIP_PROFILE* Open() {
    GameText_SetVipContext(slot);
    return GameText_GetVipProfile();
  }
  USER_SLOT* slot = nullptr;
  TEAM_HISTORY_RECORD* history = nullptr;
};

TEST_F(VIP_STATS, WithoutAContextEverythingIsZeroOrNone) {
  // Data is in place before any context is set, so the zeros below come from the missing context
  // and not from an empty history.
  history->book.wins = 3;
  history->team_tallies.tallies[0] = 600.0f;
  for (int32_t i = -1; i <= VIP_STAT_COUNT; ++i) EXPECT_EQ(GameText_GetVipStat(i), 0.0f) << i;
  EXPECT_EQ(GameText_GradeVipStatA(1.0f), VIP_TEXT_NONE);
  EXPECT_EQ(GameText_GradeVipStatB(1.0f), VIP_TEXT_NONE);
  EXPECT_EQ(GameText_GradeVipStatC(1.0f), VIP_TEXT_NONE);
  EXPECT_EQ(GameText_GradeVipStatD(0.175f), 0x9508C5EFu) << "D and E grade without a context";
  EXPECT_EQ(GameText_GetVipGamesA(), 0);
  EXPECT_EQ(GameText_GetVipTeam(0), nullptr);
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(GameText_GetVipGamesA(), 3);
  EXPECT_EQ(GameText_GetVipStat(0), 10.0f);
  EXPECT_EQ(GameText_GetVipStat(94), 0.0f) << "past the table";
}

// Statistics of one profile: minutes, level, per-game values, ratios, lists
// and the guarding shares.
TEST_F(VIP_STATS, StatisticsFollowTheirFields) {
  float* a = history->team_tallies.tallies;
  a[0] = 29.0f * 60.0f;  // 29 minutes
  a[1] = 6.6f;           // level past the last
  for (int32_t k = 2; k <= 18; ++k) a[k] = static_cast<float>(k * 10);
  history->book.team_records[3].value = 7;
  history->book.player_records[8].value = 2;
  history->guard_time = 120.0f;
  history->on_ball_time = 30.0f;
  history->defence_triples[0][0] = 4;
  history->defence_triples[11][0] = 6;
  history->off_ball_time[2] = 8.0f;
  history->off_ball_time[4] = 2.0f;

  // No games: every per-game statistic is 0, the others stand.
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(GameText_GetVipStat(0), 12.0f) << "29 minutes shows 12";
  EXPECT_EQ(GameText_GetVipStat(1), 4.0f) << "the level capped at 4";
  // These divide by the games played, so without wins or losses they must give 0 and not a
  // division by zero.
  for (int32_t i : {2, 3, 5, 6, 8, 9, 11, 21, 78, 84, 85, 88}) EXPECT_EQ(GameText_GetVipStat(i), 0.0f) << i;
  EXPECT_FLOAT_EQ(GameText_GetVipStat(4), 30.0f / 20.0f);

  history->book.wins = 1;
  history->book.losses = 1;
  ASSERT_NE(Open(), nullptr);
  struct ROW {
    int32_t stat;
    float value;
  };
  // Two games divide the totals: statistic 2 is a[2] / 2 = 10 and 21 is a[18] / 2 = 90. Statistic
  // 91 is 30 s on ball over 120 s of guarding, 92 the rest of that share, and 93 is (4 + 6) over 2
  // minutes = 5. Statistics 81 and 83 divide by the largest off-ball time: 8 / 8 and 2 / 8.
  const ROW rows[] = {
      {2, 10.0f},  {3, 15.0f},  {5, 20.0f},  {6, 25.0f},  {8, 30.0f},  {9, 35.0f},  {11, 40.0f}, {21, 90.0f},
      {4, 1.5f},   {7, 50.0f / 40.0f},       {10, 70.0f / 60.0f},     {25, 7.0f},  {42, 2.0f},  {22, 0.0f},
      {91, 0.25f}, {92, 0.75f}, {93, 5.0f},  {79, 0.0f},  {81, 1.0f},  {83, 0.25f}, {73, 0.0f},
  };
  for (const ROW& r : rows) EXPECT_FLOAT_EQ(GameText_GetVipStat(r.stat), r.value) << r.stat;
  history->defence_triples[11][0] = 0;  // 4 over 2 minutes of guarding
  Open();
  EXPECT_FLOAT_EQ(GameText_GetVipStat(93), 2.0f);
  EXPECT_EQ(GameText_IsVipFirstListStat(33) + GameText_IsVipFirstListStat(34) + GameText_IsVipSecondListStat(34) +
                GameText_IsVipSecondListStat(43),
            2);
  // A guarding time of 1 counts as none, although time on ball and a count of 4 are still
  // recorded.
  history->guard_time = 1.0f;
  Open();
  EXPECT_EQ(GameText_GetVipStat(91), 0.0f) << "T at most 1";
  EXPECT_EQ(GameText_GetVipStat(92), 1.0f);
  EXPECT_EQ(GameText_GetVipStat(93), 0.0f);
}

// The scaled statistics against the expected value for the minutes played.
TEST_F(VIP_STATS, ScaledValuesCentreOnTheExpected) {
  history->book.wins = 2;
  history->team_tallies.tallies[0] = 5.0f * 60.0f;  // 5 minutes: M1 expects 60 a game
  VIP_PROFILE* p = Open();
  ASSERT_NE(p, nullptr);
  struct ROW {
    float p, q, r, s;
    int32_t stat;
    float value;
  };
  // P is halved by the two games first, so 120 becomes the expected 60 and gives 0.5. The ratio
  // statistics give 0.5 at their lower bound and 1 at the upper, with a straight line from 0
  // below: 0.025 over 0.05 gives 0.25, and 0.15 between 0.07 and 0.23 gives 0.5 + 0.5 * 0.08 /
  // 0.16 = 0.75.
  const ROW rows[] = {
      {120.0f, 0, 0, 0, 85, 0.5f},             // as expected
      {240.0f, 0, 0, 0, 85, 1.0f},             // twice
      {60.0f, 0, 0, 0, 85, 0.25f},             // half
      {1000.0f, 0, 0, 0, 85, 1.0f},            // capped
      {100.0f, 5.0f, 0, 0, 86, 0.5f},          // Q / P = 0.05
      {100.0f, 20.0f, 0, 0, 86, 1.0f},         // 0.20
      {100.0f, 2.5f, 0, 0, 86, 0.25f},         // below lo
      {100.0f, 12.5f, 0, 0, 87, 0.125f},       // the plain ratio
      {0, 0, 120.0f, 0, 88, 0.5f},             // M2 expects 60 too
      {0, 0, 100.0f, 7.0f, 89, 0.5f},          // S / R = 0.07
      {0, 0, 100.0f, 15.0f, 89, 0.75f},        // halfway to 0.23
      {0, 0, 100.0f, 9.0f, 90, 0.09f},
      {0, 9.0f, 0, 9.0f, 86, 0.0f},            // P not above 0
  };
  for (const ROW& r : rows) {
    // Written straight into the opened profile, so each row replaces all four inputs of the row
    // before.
    p->p = r.p, p->q = r.q, p->r = r.r, p->s = r.s;
    EXPECT_FLOAT_EQ(GameText_GetVipStat(r.stat), r.value) << r.stat << " at " << r.p << "/" << r.q << "/" << r.r;
  }
  // The three values are the heights at the knots. At 3 minutes, halfway between knots at 1 and 5
  // minutes, 12 and 60 give 36.
  const VIP_MINUTES_CURVE m1{12.0f, 60.0f, 144.0f};
  EXPECT_FLOAT_EQ(GameText_EvaluateVipCurve(m1, 3.0f), 36.0f);
  EXPECT_FLOAT_EQ(GameText_EvaluateVipCurve(m1, 12.0f), 144.0f);
  EXPECT_FLOAT_EQ(GameText_EvaluateVipCurve(m1, 0.0f), 12.0f) << "below the first knot held";
  EXPECT_FLOAT_EQ(GameText_EvaluateVipCurve(m1, 40.0f), 144.0f) << "past the last knot held";
  p->four_counters[1] = 50;  // M4 expects 50 at 5 minutes: 100 over 2 games
  p->four_counters[2] = 50;
  EXPECT_FLOAT_EQ(GameText_GetVipStat(78), 0.5f);
  EXPECT_FLOAT_EQ(GameText_GetVipStat(77), 1.0f) << "counter 1 over the largest";
  EXPECT_FLOAT_EQ(GameText_GetVipStat(74), 0.0f);
}

// Shot records: the zone shares and the style, the kind classes, the
// stepped kind-0 value and the mean of the six-bit values.
TEST_F(VIP_STATS, ShotRecordsGiveStyleSharesAndSteps) {
  // Twenty records have both a zoned kind and a zone, so the shares are 9 / 20 and 11 / 20.
  // Records 20 and 21 drop out of these but still count in the kind classes, which divide by all
  // 22.
  for (int32_t k = 0; k < 9; ++k) Shot(k, 0, 3);        // 45 % zone 3
  for (int32_t k = 9; k < 20; ++k) Shot(k, 1, 1);       // the rest zone 1
  Shot(20, 3, 3);                                       // kind 3: not a zoned kind
  Shot(21, 2, 0);                                       // no zone
  ASSERT_NE(Open(), nullptr);
  EXPECT_FLOAT_EQ(GameText_GetVipShotStyle(), 0.8f) << "45 % of zone 3 is the second rule, not 0.9";
  EXPECT_FLOAT_EQ(GameText_GetVipStat(69), 0.45f);
  EXPECT_FLOAT_EQ(GameText_GetVipStat(67), 0.55f);
  EXPECT_FLOAT_EQ(GameText_GetVipStat(56), 10.0f / 22.0f) << "class 0: kinds 0 and 3";
  EXPECT_FLOAT_EQ(GameText_GetVipStat(57), 12.0f / 22.0f) << "class 1: kinds 1 and 2";

  struct STYLE {
    int32_t zone1, zone2, zone3;
    float style;
  };
  // Three shots of ten outside zone 1 give 0.7 when they lie in zone 3 but 0.6 when they lie in
  // zone 2. No shots at all give 0.
  const STYLE styles[] = {{0, 0, 10, 0.9f}, {5, 0, 5, 0.9f}, {5, 5, 0, 0.8f}, {6, 4, 0, 0.7f}, {7, 3, 0, 0.6f},
                          {7, 0, 3, 0.7f},  {8, 0, 2, 0.6f}, {10, 0, 0, 0.6f}, {0, 0, 0, 0.0f}};
  for (const STYLE& s : styles) {
    std::memset(history->shot_spots, 0, sizeof history->shot_spots);
    int32_t k = 0;
    // Group 1 is written as zone codes 5 and 1 in turn and group 2 as 4 and 2, so the expected
    // styles need the paired codes to count together.
    for (int32_t n = 0; n < s.zone1; ++n) Shot(k++, 5, n % 2 ? 1 : 5);
    for (int32_t n = 0; n < s.zone2; ++n) Shot(k++, 0, n % 2 ? 2 : 4);
    for (int32_t n = 0; n < s.zone3; ++n) Shot(k++, 2, 3);
    Open();
    EXPECT_FLOAT_EQ(GameText_GetVipStat(66), s.style) << s.zone1 << "/" << s.zone2 << "/" << s.zone3;
  }

  // Kind 0: m the mean percentage of the unflagged, r the flagged share.
  struct STEP {
    int32_t unflagged_percent, flagged, others;
    float value;
  };
  // The others, of kind 7, bring the used records to ten, so 4, 2 and 1 flagged shots are shares
  // of 0.4, 0.2 and 0.1. Flagged shots carry 0 percent, which must stay out of the mean: in the
  // second row it remains 50 and not 50 / 5 = 10.
  const STEP steps[] = {{60, 0, 0, 1.0f},  {50, 4, 5, 0.7f}, {45, 0, 0, 0.5f}, {10, 2, 7, 0.4f},
                        {30, 0, 0, 0.35f}, {10, 1, 8, 0.3f}, {20, 0, 0, 0.2f}, {10, 0, 0, 0.0f}};
  for (const STEP& s : steps) {
    std::memset(history->shot_spots, 0, sizeof history->shot_spots);
    int32_t k = 0;
    Shot(k++, 0, 0, s.unflagged_percent);
    for (int32_t n = 0; n < s.flagged; ++n) Shot(k++, 0, 0, 0, 10, true);
    for (int32_t n = 0; n < s.others; ++n) Shot(k++, 7, 0);
    Open();
    EXPECT_FLOAT_EQ(GameText_GetVipStat(61), s.value) << s.unflagged_percent << "/" << s.flagged;
  }

  std::memset(history->shot_spots, 0, sizeof history->shot_spots);
  Open();
  EXPECT_EQ(GameText_GetVipStat(72), 0.0f) << "no records: a mean of 0, under 8";
  EXPECT_EQ(GameText_GetVipStat(56), 0.0f);
  for (int32_t v : {15, 25, 11}) {
    Shot(0, 0, 0, 0, v);
    Open();
    // Two straight lines meet at 15: from 8 the result climbs from 0 to 0.5, above 15 by 0.1 a
    // unit. So 11 gives 3 * 0.5 / 7, about 0.214, and 25 would reach 1.5 but is capped at 1.
    const float expected = v >= 15 ? std::min((v - 15) * 0.1f + 0.5f, 1.0f) : (v - 8) * 0.5f / 7.0f;
    EXPECT_FLOAT_EQ(GameText_GetVipStat(72), expected) << v;
  }
}

// Record tests are the rules'; their shares divide by the used records.
TEST_F(VIP_STATS, TestSharesLogsAndMoves) {
  Shot(0, 0, 1, 10);
  Shot(1, 0, 1, 20);
  Shot(2, 0, 1, 30);
  Shot(3, 0, 1, 40);
  Open();
  EXPECT_EQ(GameText_GetVipStat(48), 0.0f) << "no tests installed";
  VIP_PROFILE_SERVICES tests{};
  // Test 6 accepts 30 and 40 percent and test 5 only 10, so statistics 48 and 63 get 2 / 4 and 49
  // and 62 get 1 / 4.
  tests.Rules_TestPlayRecord = [](const VIP_PROFILE*, const VIP_PLAY_RECORD* r, int32_t t) -> int32_t {
    return t == 6 ? (r->percent_word & 0xff) >= 30 : t == 5 ? (r->percent_word & 0xff) == 10 : 0;
  };
  // No second Open follows, so the tests have to run when a statistic is read and not when the
  // profile is opened.
  VipProfile_SetServices(&tests);
  EXPECT_FLOAT_EQ(GameText_GetVipStat(48), 0.5f);
  EXPECT_FLOAT_EQ(GameText_GetVipStat(63), 0.5f);
  EXPECT_FLOAT_EQ(GameText_GetVipStat(49), 0.25f);
  EXPECT_FLOAT_EQ(GameText_GetVipStat(62), 0.25f);
  EXPECT_FLOAT_EQ(GameText_GetVipStat(64), 0.0f);

  // Logs: entries with a used action; kinds 1 and 4 counted.
  for (int32_t e = 0; e < 4; ++e) history->banks[e % 3].entries[e][RULES_ACTIONS_AT] = static_cast<uint8_t>(e + 1);
  // Two flagged entries: bit 0 sums the low bytes, bit 2 the third bytes.
  uint8_t* entry = history->banks[1].entries[10];
  // The first word holds the flag bits, the three after it the bytes to sum. Bit 0 takes the low
  // bytes 3, 4 and 255 for 7; in the second entry bit 2 takes the third bytes 2, 255 and 255 for
  // 2.
  const uint32_t words[4] = {1u, 0x00ffff03u, 0x00ffff04u, 0x00ffffffu};
  std::memcpy(entry, words, sizeof words);
  entry = history->banks[2].entries[20];
  const uint32_t words2[4] = {4u, 0x00020000u, 0x00ff0000u, 0x00ffffffu};
  std::memcpy(entry, words2, sizeof words2);
  VIP_PROFILE* p = Open();
  EXPECT_FLOAT_EQ(GameText_GetVipStat(50), 0.5f) << "kinds 1 and 4 of four used entries";
  EXPECT_FLOAT_EQ(VipProfile_GetLogColumnMean(p), (7.0f + 2.0f) / 2.0f) << "bytes of 255 count 0";

  // The counts 3 and 1 total 4, so entry 0 gets 3 / 4 and entry 4 gets 1 / 4. Statistics 51 to 55
  // follow the entries in order, which makes 52 the empty entry 1.
  p->moves_a[0] = {0x120, 3, {}};
  p->moves_a[4] = {0x340, 1, {}};
  EXPECT_FLOAT_EQ(GameText_GetVipStat(51), 0.75f);
  EXPECT_FLOAT_EQ(GameText_GetVipStat(55), 0.25f);
  EXPECT_EQ(GameText_GetVipStat(43), 0.0f) << "list B empty";
  EXPECT_EQ(GameText_GetVipStatName(51), VIP_TEXT_NONE) << "no move names yet";
  GAMETEXT_VIP_SERVICES services{};
  services.Moves_GetMoveNameText = [](uint32_t move) -> uint32_t { return move == 0x120 ? 0xAB12u : 0u; };
  GameText_SetVipServices(&services);
  EXPECT_EQ(GameText_GetVipStatName(51), 0xAB12u);
  EXPECT_EQ(GameText_GetVipStatName(52), VIP_TEXT_NONE) << "an empty entry";
  EXPECT_EQ(GameText_GetVipStatName(43), VIP_TEXT_NONE);
  EXPECT_EQ(GameText_GetVipStatName(0), 0u);
}

TEST_F(VIP_STATS, GradesTakeTheHighestThresholdReached) {
  // Grades A to C answer none without a context. The B rows at 0.5 and 0.49 show that a value
  // equal to a threshold reaches it, and the negative rows that the lowest grade also takes values
  // below 0.
  Open();
  struct ROW {
    uint32_t (*grade)(float);
    float value;
    uint32_t text;
  };
  const ROW rows[] = {
      {&GameText_GradeVipStatA, 0.95f, 0xB460FF4Eu}, {&GameText_GradeVipStatA, 0.8f, 0xA8E29ACDu},
      {&GameText_GradeVipStatA, 0.65f, 0x91E651CBu}, {&GameText_GradeVipStatA, 0.1f, 0x86E5E8C9u},
      {&GameText_GradeVipStatB, 0.7f, 0x851D0B98u},  {&GameText_GradeVipStatB, 0.5f, 0xCE997F42u},
      {&GameText_GradeVipStatB, 0.49f, 0xB2FBF5A4u}, {&GameText_GradeVipStatC, 0.6f, 0x8F88C84Bu},
      {&GameText_GradeVipStatC, 0.2f, 0xFCF0DF5Du},  {&GameText_GradeVipStatC, -1.0f, 0x6F05C308u},
      {&GameText_GradeVipStatD, 0.175f, 0x9508C5EFu}, {&GameText_GradeVipStatD, -0.5f, 0x08F2ADD7u},
      {&GameText_GradeVipStatE, 0.21f, 0x9B5F2ECAu}, {&GameText_GradeVipStatE, 0.015f, 0x446BFC83u},
  };
  for (const ROW& r : rows) EXPECT_EQ(r.grade(r.value), r.text) << r.value;
}

TEST_F(VIP_STATS, TheLoadingScreensReadTheStoredSummary) {
  USER_MATCH_RECORD* m = GameText_GetUserMatchRecord(slot);
  ASSERT_NE(m, nullptr);
  // Values from 1 to 8 make a swapped position, or a statistic without a stored value that answers
  // 0, fail the comparison.
  for (int32_t k = 0; k < 8; ++k) m->summary_values[k] = static_cast<float>(k + 1);
  EXPECT_EQ(GameText_GetLoadingVipValue(91), 0.0f) << "no slot";
  GameText_SetLoadingVipSlot(slot);
  const int32_t order[8] = {91, 92, 93, 51, 48, 49, 50, 73};
  for (int32_t k = 0; k < 8; ++k) EXPECT_EQ(GameText_GetLoadingVipValue(order[k]), static_cast<float>(k + 1));
  EXPECT_EQ(GameText_GetLoadingVipValue(0), 0.0f);
}

}  // namespace vip_stats_test

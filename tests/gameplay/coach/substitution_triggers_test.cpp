#include <gtest/gtest.h>

#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/ball/flow/game_flow.h"
#include "gameplay/coach/lineup_search.h"
#include "gameplay/coach/substitution_triggers.h"
#include "gameplay/gametype/normal/normal_game_rules.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/rules/stats/live_counters.h"
#include "gameplay/rules/flow/rules_elapsed.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/team_match_settings.h"
#include "tests/support/match_fixture.h"

namespace substitution_triggers_test {

class TRIGGERS : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    GameType_ResetBlowoutFlags();
    match_fixture::SetClock(3, 600.0f);
    match_fixture::SetMargin(0);
  }
  void TearDown() override {
    GameMode_ResetTeamSettings();
    GameType_ResetBlowoutFlags();
    MATCH_TEST::TearDown();
  }
  static PLAYER_GAME_STATE* State(GAME_ACTOR* a) { return Player_GetActorGameState(a); }
  static LineupEntry Entry(GAME_ACTOR* a, float energy) {
    LineupEntry e{};
    e.player = Actor_GetPlayerRow(a);
    e.energy = energy;
    e.court_slot = Actor_GetCourtSlot(a) - 1;
    return e;
  }
  static GAME_ACTOR* BenchActor(int32_t i) {
    GAME_ACTOR* b = Home()->first_bench;
    for (int32_t k = 0; b && k < i; ++k) b = Actor_GetNextTeammate(b);
    return b;
  }
};

TEST_F(TRIGGERS, FoulTroubleByRuleWordPeriodClockAndMargin) {
  struct CASE {
    uint32_t word1;
    int32_t period;
    float clock;
    int32_t margin, fouls, trouble;
  } cases[] = {
      {0, 3, 600.0f, 0, 4, 1},   // default rules, period 3: 4 fouls
      {0, 3, 600.0f, 0, 3, 0},
      {0, 3, 180.0f, -5, 4, 0},  // last quarter of the period, trailing by 5: counts as 3
      {0, 3, 180.0f, -4, 4, 1},
      {0, 1, 100.0f, -9, 2, 1},  // period 1 has no late allowance
      {0, 4, 240.0f, 0, 6, 0},   // the last 240 s of period 4
      {0, 5, 200.0f, 0, 6, 0},   // and of an overtime
      {0, 4, 241.0f, 10, 5, 1},
      {2, 1, 600.0f, 0, 1, 1},   // rule word 1 of 2: one foul is trouble
      {4, 3, 600.0f, 0, 2, 0},
      {4, 3, 600.0f, 0, 3, 1},
  };
  GAME_ACTOR* a = Slot(Home(), 2);
  for (const CASE& c : cases) {
    GameType_SetRuleWord(1, c.word1);
    match_fixture::SetClock(c.period, c.clock);
    match_fixture::SetMargin(c.margin);
    State(a)->fouls = c.fouls;
    EXPECT_EQ(GameType_IsOverPeriodLimit(State(a)), c.trouble) << c.word1 << " " << c.period << " " << c.clock
                                                                << " " << c.margin << " " << c.fouls;
  }
  GameType_SetRuleWord(1, 0);
  EXPECT_EQ(GameType_IsOverPeriodLimit(nullptr), 0);
  // In trouble at court slot 2 (position 1), and 5 (position 4).
  match_fixture::SetClock(3, 600.0f);
  State(Slot(Home(), 2))->fouls = 4;
  EXPECT_EQ(GameType_GetFoulTroublePositions(Home()), 0x7u);
  State(Slot(Home(), 5))->fouls = 4;
  EXPECT_EQ(GameType_GetFoulTroublePositions(Home()), 0x7u | 0x18u);
}

TEST_F(TRIGGERS, BlowoutHoldsDownToFivePointsLessAndLateGameFollows) {
  // Period 3 of 300 s with 300 s on the clock: 600 s of regulation left.
  struct STEP {
    int32_t margin, blowout;
  } steps[] = {{22, 0}, {23, 1}, {18, 1}, {17, 0}, {22, 0}};
  for (const STEP& s : steps) {
    match_fixture::SetClock(3, 300.0f, 300.0f);
    match_fixture::SetMargin(s.margin);
    int32_t blowout = -1, late = -1;
    GameType_GetGameSituation(Home(), &blowout, &late);
    EXPECT_EQ(blowout, s.blowout) << s.margin;
    EXPECT_EQ(late, 0);
  }
  // Period 2 never; late game below 0.425 of the period in period 4.
  match_fixture::SetClock(2, 100.0f, 300.0f);
  match_fixture::SetMargin(40);
  int32_t blowout = -1, late = -1;
  GameType_GetGameSituation(Home(), &blowout, &late);
  EXPECT_EQ(blowout, 0);
  match_fixture::SetMargin(3);
  match_fixture::SetClock(4, 300.0f, 720.0f);
  GameType_GetGameSituation(Home(), &blowout, &late);
  EXPECT_EQ(late, 1);
  match_fixture::SetClock(4, 310.0f, 720.0f);
  GameType_GetGameSituation(Home(), &blowout, &late);
  EXPECT_EQ(late, 0);
}

TEST_F(TRIGGERS, CourtStatusesFirstRuleThatApplies) {
  GAME_ACTOR* a = Slot(Home(), 3);
  struct CASE {
    const char* what;
    int32_t starter, mark, kind, allowed, blowout, late, too_soon, mode1, fouls;
    float energy;
    int32_t status;
  } cases[] = {
      {"second half, non-starter (mode 1)", 0, 0, 3, 1, 0, 0, 0, 1, 0, 1.0f, 5},
      {"second half, starter", 1, 0, 3, 1, 0, 0, 0, 1, 0, 0.2f, 6},
      {"overtime, non-starter", 0, 0, 5, 1, 0, 0, 0, 1, 0, 1.0f, 5},
      {"changes not allowed", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.1f, 6},
      {"late game with the mark", 0, 1, 0, 1, 0, 1, 0, 0, 0, 0.1f, 6},
      {"late game without it", 1, 0, 0, 1, 0, 1, 0, 0, 0, 1.0f, 1},
      {"blowout, starter", 1, 0, 0, 1, 1, 0, 0, 0, 0, 1.0f, 2},
      {"foul trouble", 0, 0, 0, 1, 0, 0, 1, 0, 4, 1.0f, 3},
      {"too soon", 0, 0, 0, 1, 0, 0, 1, 0, 0, 0.1f, 6},
      {"tired", 1, 0, 0, 1, 0, 0, 0, 0, 0, 0.5f, 4},
      {"tired in a blowout", 0, 0, 0, 1, 1, 0, 0, 0, 0, 0.5f, 5},
      {"fresh non-starter, not mode 1", 0, 0, 0, 1, 0, 0, 0, 0, 0, 1.0f, 5},
      {"fresh non-starter, mode 1", 0, 0, 0, 1, 0, 0, 0, 1, 0, 1.0f, 6},
      {"tired in mode 1 below 0.6", 1, 0, 0, 1, 0, 0, 0, 1, 0, 0.59f, 4},
  };
  for (const CASE& c : cases) {
    State(a)->projected_starter = c.starter;
    State(a)->late_game_mark = c.mark;
    State(a)->fouls = c.fouls;
    State(a)->form_level = 2;
    LineupEntry e = Entry(a, c.energy);
    EXPECT_EQ(GameType_GetCourtPlayerStatus(&e, 0.83f, nullptr, c.kind, c.allowed, c.blowout, c.late, c.too_soon,
                                            c.mode1),
              c.status)
        << c.what;
  }
  // A high starter in mode 1 above 0.3 plays on tired.
  State(a)->fouls = 0;
  State(a)->projected_starter = 1;
  State(a)->form_level = 3;
  LineupEntry e = Entry(a, 0.4f);
  EXPECT_EQ(GameType_GetCourtPlayerStatus(&e, 0.83f, nullptr, 0, 1, 0, 0, 0, 1), 6);
  // A player who may not play goes whatever else holds; the free-throw
  // shooter with throws left stays whatever his energy.
  State(a)->fouled_out = 1;
  EXPECT_EQ(GameType_GetCourtPlayerStatus(&e, 0.83f, nullptr, 0, 0, 0, 0, 0, 1), 0);
  State(a)->fouled_out = 0;
  RULES_STATE* r = Rules_GetState();
  r->restart_actor = a;
  r->restart_count_left = 2;
  LineupEntry court[5];
  int32_t i = 0;
  for (GAME_ACTOR* p = Home()->first_player; p; p = Actor_GetNextTeammate(p), ++i) {
    State(p)->projected_starter = 1;
    State(p)->form_level = 2;
    court[i] = Entry(p, 0.1f);
  }
  EXPECT_EQ(GameType_RateCourtPlayers(court, 5, 0.5f, 0, 1, 0, 0, 0, 0), 4);
  for (const LineupEntry& c : court)
    EXPECT_EQ(c.status, c.player == Actor_GetPlayerRow(a) ? 6 : 4);
  r->restart_count_left = 0;
}

TEST_F(TRIGGERS, BenchTiers) {
  GAME_ACTOR* b = BenchActor(0);
  struct CASE {
    const char* what;
    int32_t starter, mark, kind, blowout, late, mode1, fouls;
    uint32_t mask;
    float energy;
    int32_t tier;
    float energy_after;
  } cases[] = {
      {"second half, starter", 1, 0, 3, 0, 0, 0, 0, 0, 0.8f, 0, 0.9f},
      {"second half, starter (mode 1)", 1, 0, 3, 0, 0, 1, 0, 0, 0.5f, 0, 1.0f},
      {"second half, marked non-starter", 0, 1, 3, 0, 0, 0, 0, 0, 0.8f, 1, 0.8f},
      {"second half, other", 0, 0, 3, 0, 0, 0, 0, 0, 0.8f, 2, 0.8f},
      {"blowout, starter", 1, 0, 0, 1, 0, 0, 0, 0, 1.0f, 2, 1.0f},
      {"late game with the mark (mode 1)", 0, 1, 0, 0, 1, 1, 0, 0, 0.7f, 0, 1.0f},
      {"late game, starter", 1, 0, 0, 0, 1, 0, 0, 0, 1.0f, 1, 1.0f},
      {"late game, starter low (mode 1)", 1, 0, 0, 0, 1, 1, 0, 0, 0.5f, 2, 0.5f},
      {"late game, neither", 0, 0, 0, 0, 1, 0, 0, 0, 1.0f, 2, 1.0f},
      {"foul trouble", 0, 0, 0, 0, 0, 0, 4, 0, 1.0f, 2, 1.0f},
      {"low energy (mode 1)", 0, 0, 0, 0, 0, 1, 0, 0, 0.5f, 1, 0.5f},
      {"low, but a position to cover", 0, 0, 0, 0, 0, 1, 0, 0x3, 0.5f, 0, 0.5f},
      {"fresh", 0, 0, 0, 0, 0, 1, 0, 0, 0.9f, 0, 0.9f},
  };
  for (const CASE& c : cases) {
    State(b)->projected_starter = c.starter;
    State(b)->late_game_mark = c.mark;
    State(b)->fouls = c.fouls;
    LineupEntry e = Entry(b, c.energy);
    GameType_RateBenchPlayers(&e, 1, 0.5f, c.kind, c.blowout, c.late, c.mask, c.mode1);
    EXPECT_EQ(e.status, c.tier) << c.what;
    EXPECT_NEAR(e.energy, c.energy_after, 1e-6f) << c.what;
  }
}

TEST_F(TRIGGERS, RestTimeoutAfterItsIntervalForATiredPlayer) {
  GameMode_SetTeamSettings(0, {0, 0, 50, 0});  // mode 0: the threshold is 0.76
  TeamCoachRecord* r = Home()->control;
  match_fixture::SetClock(2, 200.0f, 720.0f);  // 1240 s elapsed
  r->last_substitution_time = 0.0f;
  r->last_rest_timeout_time = 0.0f;
  for (GAME_ACTOR* p = Home()->first_player; p; p = Actor_GetNextTeammate(p)) State(p)->energy = 0.9f;
  EXPECT_EQ(GameType_CheckRestTimeout(Home()), 0) << "nobody tired";
  State(Slot(Home(), 4))->energy = 0.7f;
  EXPECT_EQ(GameType_CheckRestTimeout(Home()), 1);
  EXPECT_EQ(r->last_rest_timeout_time, Rules_GetElapsedGameTime());
  EXPECT_EQ(GameType_CheckRestTimeout(Home()), 0) << "0.7 of a period must pass first";
  r->last_rest_timeout_time = 0.0f;
  r->last_substitution_time = Rules_GetElapsedGameTime() - 100.0f;
  EXPECT_EQ(GameType_CheckRestTimeout(Home()), 0) << "a change 100 s ago";
  r->last_substitution_time = 0.0f;
  // The side on a run of its own does not stop it.
  Rules_AddScoringRun(Home(), 10);
  EXPECT_EQ(GameType_CheckRestTimeout(Home()), 0);
  Rules_AddScoringRun(Away(), 20);
  EXPECT_EQ(GameType_CheckRestTimeout(Home()), 1);
  // Late game: only a marked bench player who may play asks, with 3.
  match_fixture::SetClock(4, 100.0f, 720.0f);
  EXPECT_EQ(GameType_CheckRestTimeout(Home()), 0);
  State(BenchActor(2))->late_game_mark = 1;
  EXPECT_EQ(GameType_CheckRestTimeout(Home()), 3);
  // A blowout never.
  match_fixture::SetMargin(40);
  EXPECT_EQ(GameType_CheckRestTimeout(Home()), 0);
}

TEST_F(TRIGGERS, TheTimeoutReserveByPeriodClockAndMargin) {
  struct CASE {
    int32_t period;
    float clock;
    int32_t margin, reserve;
  } cases[] = {
      {0, 720.0f, 0, 5}, {1, 720.0f, 0, 4}, {2, 500.0f, 0, 3}, {3, 500.0f, 0, 3}, {4, 500.0f, 0, 1},
      {4, 29.0f, 0, 0},  {4, 150.0f, 9, 1}, {5, 100.0f, 0, 1}, {6, 20.0f, 0, 0},
  };
  for (const CASE& c : cases) {
    match_fixture::SetClock(c.period, c.clock);
    match_fixture::SetMargin(c.margin);
    EXPECT_EQ(GameType_GetTimeoutReserve(), c.reserve) << c.period << " " << c.clock;
  }
  // The late game: period 4 on, under 120 s, unless live play holds it.
  GameType_SetState(8);
  struct LATE {
    int32_t period;
    float clock;
    int32_t late;
  } late[] = {{4, 100.0f, 1}, {5, 10.0f, 1}, {4, 120.0f, 0}, {3, 50.0f, 0}};
  for (const LATE& c : late) {
    match_fixture::SetClock(c.period, c.clock);
    EXPECT_EQ(GameType_IsLateGame(), c.late) << c.period << " " << c.clock;
  }
  match_fixture::SetClock(4, 100.0f);
  GAMETYPE_TIMEOUT_RULES held{};
  held.no_advance = 1;
  GameType_SetTimeoutRules(held);
  EXPECT_EQ(GameType_IsLateGame(), 1) << "the hold counts in live play only";
  GameType_SetState(GAME_STATE_LIVE);
  EXPECT_EQ(GameType_IsLateGame(), 0);
  GameType_ResetTimeoutRules();
}

}  // namespace substitution_triggers_test

namespace substitution_triggers_test {
// A match's end leaves 5 timeouts per half; the next game start sets 6 and
// the 24-second shot clock, and the half-time cap reads the per-half value.
class TIMEOUT_CONSTANTS : public match_fixture::GAME_START_TEST {};
TEST_F(TIMEOUT_CONSTANTS, TheGameStartSetsThem) {
  GameType_ResetTimeoutRules();
  EXPECT_EQ(GameType_GetFullTimeoutsPerHalf(), 5);
  StartLiveGame(1);
  EXPECT_EQ(GameType_GetFullTimeoutsPerHalf(), 6);
  EXPECT_EQ(Home()->court_side->timeouts[0], GameType_GetTimeoutsPerGame());
  EXPECT_EQ(Rules_GetState()->shot_clock_length, 24.0f);
  GameType_SetupTimeoutRules(1);
  EXPECT_EQ(GameType_GetFullTimeoutsPerHalf(), 5);
  EXPECT_EQ(GameType_GetShotClockFigure(), 14);
  Home()->court_side->timeouts[0] = 6;
  Rules_ResetTimeoutsForPeriod();
  EXPECT_EQ(Home()->court_side->timeouts[0], 5);
  GameType_ResetTimeoutRules();
}

// The late-game allowance and the overtime timeouts by the match's timeout
// rules: 3 within the last two minutes and 4 before, 3 for an overtime
// (nothing carried, no short one); 1, 3 and 2 under the alternative rules.
// A match's end lifts them again.
TEST_F(TIMEOUT_CONSTANTS, TheLateGameAndOvertimeLimits) {
  StartLiveGame(1);
  struct CASE {
    int32_t rules, last_two, before, overtime;
  } cases[] = {{GAMETYPE_TIMEOUTS_STANDARD, 3, 4, 3}, {GAMETYPE_TIMEOUTS_ALTERNATIVE, 1, 3, 2}};
  for (const CASE& c : cases) {
    GameType_SetupTimeoutRules(c.rules);
    EXPECT_EQ(GameType_GetLateGameTimeoutAllowance(120.0f), c.last_two) << c.rules;
    EXPECT_EQ(GameType_GetLateGameTimeoutAllowance(121.0f), c.before) << c.rules;
    Home()->court_side->timeouts[0] = 5;
    Home()->court_side->timeouts[1] = 1;
    Rules_AddOvertimeTimeouts();
    EXPECT_EQ(Home()->court_side->timeouts[0], c.overtime) << c.rules;
    EXPECT_EQ(Home()->court_side->timeouts[1], 0) << c.rules;
  }
  GameType_ResetTimeoutRules();
  EXPECT_EQ(GameType_GetLateGameTimeoutAllowance(10.0f), 99);
  EXPECT_EQ(GameType_GetTimeoutRules().overtime_full_addition, 0);
}
}  // namespace substitution_triggers_test

#include <gtest/gtest.h>

#include <cstring>

#include "gameplay/actors/core/actor_operations.h"
#include "gameplay/actors/team/game_intensity.h"
#include "gameplay/actors/offence/inbound_setup.h"
#include "gameplay/actors/team/late_game.h"
#include "gameplay/actors/team/team_tendencies.h"
#include "gameplay/actors/defence/zone_defence.h"
#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/gametype/core/game_type_queries.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/stoppage/match_box_line.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "tests/support/match_fixture.h"

namespace late_game_test {

using match_fixture::MATCH_TEST;
using match_fixture::SetClock;
using match_fixture::SetMargin;

// The coaching row as the match session holds it: 21 pairs, the home byte
// at the even position and the away byte after it; nothing beyond.
uint8_t g_row[42];
float g_games = 0.0f;

class LATE_GAME_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    std::memset(g_row, 0, sizeof(g_row));
    g_games = 0.0f;
    ACTOR_LINEUP_SERVICES lineup{};
    lineup.coaching_byte = [](int32_t position) -> int32_t {
      return position >= 0 && position < 42 ? g_row[position] : 0;
    };
    Actor_SetLineupServices(&lineup);
    league_flags_ = GameMode_GetLeagueHeader()->flags;
  }
  void TearDown() override {
    for (int32_t side = 0; side < 2; ++side) Actor_ResetTeamSideRecord(Player_GetTeamCoachRecord(side));
    GameMode_GetLeagueHeader()->flags = league_flags_;
    Actor_SetLineupServices(nullptr);
    Actor_SetIntensityServices(nullptr);
    *Actor_GetTendencyBlock() = ACTOR_TENDENCY_BLOCK{};
    Actor_SetLineupChangeTime(0, 0);
    Actor_SetLineupChangeTime(1, 0);
    SetMargin(0);
    Rules_ResetState();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    Actor_ClearInboundReferences();
    for (int32_t side = 0; side < 2; ++side) {
      TEAM_GAME_RECORD* t = Player_GetTeamGameRecord(side);
      t->foul_count_value = 0;
      t->finishing_values[0] = t->finishing_values[1] = 0;
    }
    MATCH_TEST::TearDown();
  }
  // A row byte by its home position; a byte of the side's in-match data,
  // whose row begins at byte 92.
  static void SetRowByte(int32_t side, int32_t position, uint8_t value) { g_row[position + side] = value; }
  static void SetByte(int32_t side, int32_t data_byte, uint8_t value) { SetRowByte(side, data_byte - 92, value); }
  uint32_t league_flags_ = 0;
};

TEST_F(LATE_GAME_TEST, AggressivenessByMarginClockAndPeriod) {
  EXPECT_EQ(Actor_GetTeamAggressiveness(nullptr), 0.5f);
  SetRowByte(0, 0, 60);  // r = 0.6 for home
  struct CASE {
    int32_t period;
    int32_t margin;
    float clock;
    float value;
  };
  // t = clock / 720.
  const CASE cases[] = {
      {3, 12, 360.0f, 0.6f},   // before period 4 the setting
      {4, 12, 360.0f, 0.5f},   // a lead of 10 or more
      {4, 10, 10.0f, 0.5f},
      {4, 5, 360.0f, 0.6f},    // (0.5 - 0.25) x 0.6 x 4 = 0.6
      {4, 5, 216.0f, 0.12f},   // t 0.3
      {4, 5, 90.0f, 0.0f},     // t 0.125: clamped to 0
      {4, 0, 144.0f, 1.0f},    // (0.2 - 0.5) x -0.4 x 3.33 + 1 = 1.4: clamped to 1
      {4, -5, 432.0f, 0.8666667f},  // t 0.6
      {4, -5, 576.0f, 0.6f},   // t 0.8: clamped to r
      {4, -15, 432.0f, 0.92f}, // k = 2
      {5, -3, 432.0f, 0.8666667f},
  };
  for (const CASE& c : cases) {
    SetClock(c.period, c.clock);
    SetMargin(c.margin);
    EXPECT_NEAR(Actor_GetTeamAggressiveness(Home()), c.value, 1e-5f)
        << "period " << c.period << " margin " << c.margin << " clock " << c.clock;
  }
  // A plan entry in use adds its value to the setting, in any period.
  static const ACTOR_LATE_PLAN_ENTRY plan = {5, 0.25f};
  Home()->control->late_game_plan_entry = &plan;
  SetClock(2, 300.0f);
  EXPECT_NEAR(Actor_GetTeamAggressiveness(Home()), 0.85f, 1e-6f);
}

TEST_F(LATE_GAME_TEST, LateGamePlanLookUp) {
  struct CASE {
    int32_t period;
    int32_t margin;
    float clock;
    int32_t rule_bit0;  // the shot clock counts
    float shot_clock;
    int32_t bit22;
    int32_t row;  // -1 none
  };
  const CASE cases[] = {
      {1, -2, 20.0f, 0, 24.0f, 0, -1}, {2, -8, 50.0f, 0, 24.0f, 0, -1}, {3, 3, 10.0f, 0, 24.0f, 1, -1},
      {4, -2, 20.0f, 0, 24.0f, 0, 0},  {4, -2, 30.0f, 0, 24.0f, 0, 1},  {4, -2, 0.5f, 0, 24.0f, 0, -1},
      // 14 s of the shot clock gone: row 0 ends at 14 s, row 1 at 21 s.
      {4, -2, 20.0f, 1, 10.0f, 0, 1},  {4, -2, 22.0f, 1, 10.0f, 0, 5},  {4, -2, 14.0f, 1, 10.0f, 0, 0},
      {4, -5, 10.0f, 0, 24.0f, 0, 2},  {4, -5, 40.0f, 0, 24.0f, 0, 3},  {4, -8, 50.0f, 0, 24.0f, 0, 4},
      {4, -8, 100.0f, 0, 24.0f, 0, 5}, {4, 3, 10.0f, 0, 24.0f, 0, -1},  {4, 3, 10.0f, 0, 24.0f, 1, 6},
      {4, 1, 10.0f, 0, 24.0f, 1, -1},  {4, -11, 10.0f, 0, 24.0f, 0, -1},
  };
  for (const CASE& c : cases) {
    SetClock(c.period, c.clock);
    SetMargin(c.margin);
    Rules_GetState()->shot_clock.value = c.shot_clock;
    GameType_SetRuleWord(0, (c.rule_bit0 ? 1u : 0u) | (c.bit22 ? 1u << 22 : 0u));
    const ACTOR_LATE_PLAN_RESULT* got = Actor_FindLateGamePlan(Home());
    const ACTOR_LATE_PLAN_RESULT* want = c.row < 0 ? nullptr : &Actor_LateGamePlanTable[c.row].result;
    EXPECT_EQ(got, want) << "period " << c.period << " margin " << c.margin << " clock " << c.clock;
  }
  EXPECT_EQ(Actor_FindLateGamePlan(nullptr), nullptr);
  EXPECT_EQ(Actor_LateGamePlanTable[6].result.code, 1);
}

TEST_F(LATE_GAME_TEST, LateGameRuleLookUp) {
  struct CASE {
    int32_t period;
    int32_t margin;
    float clock;
    int32_t switch_word;
    int32_t bit22;
    float shot_clock;  // with rule bit 0 set when below 24
    int32_t row;       // -1 none; 100 the early table's row
  };
  const CASE cases[] = {
      {4, -3, 10.0f, 0, 1, 24.0f, 7},  {4, -3, 10.0f, 0, 0, 24.0f, 9},  {4, -3, 5.0f, 1, 1, 24.0f, 8},
      {4, -3, 5.0f, 1, 0, 24.0f, -1},  {4, -3, 30.0f, 0, 1, 24.0f, 11}, {4, 2, 20.0f, 0, 0, 24.0f, 0},
      {4, 2, 20.0f, 0, 0, 10.0f, 1},   {4, 9, 100.0f, 0, 0, 24.0f, 4},  {4, 0, 25.0f, 0, 0, 24.0f, 5},
      {4, 0, 100.0f, 0, 0, 24.0f, 6},  {4, -20, 100.0f, 0, 0, 24.0f, 13}, {4, -20, 150.0f, 0, 0, 24.0f, -1},
      {4, 5, 200.0f, 0, 0, 24.0f, -1}, {2, -40, 24.0f, 0, 0, 24.0f, 100}, {3, 40, 0.0f, 0, 0, 24.0f, 100},
      {3, 0, 30.0f, 0, 0, 24.0f, -1},  {3, 0, 10.0f, 1, 0, 24.0f, -1},
  };
  for (const CASE& c : cases) {
    SetClock(c.period, c.clock);
    SetMargin(c.margin);
    Rules_GetState()->shot_clock.value = c.shot_clock;
    GameType_SetRuleWord(0, (c.shot_clock < 24.0f ? 1u : 0u) | (c.bit22 ? 1u << 22 : 0u));
    const ACTOR_LATE_PLAN_ENTRY* got = Actor_FindLateGameRule(Home(), c.switch_word);
    const ACTOR_LATE_PLAN_ENTRY* want = c.row < 0      ? nullptr
                                        : c.row == 100 ? &Actor_EarlyGameRuleTable[0].result
                                                       : &Actor_LateGameRuleTable[c.row].result;
    EXPECT_EQ(got, want) << "period " << c.period << " margin " << c.margin << " clock " << c.clock << " switch "
                         << c.switch_word;
  }
}

TEST_F(LATE_GAME_TEST, TrailingLateWindows) {
  struct CASE {
    int32_t margin;
    float clock;
    int32_t period;
    int32_t trailing;
  };
  const CASE cases[] = {{-6, 29.0f, 4, 1},  {-6, 30.0f, 4, 1}, {-10, 30.0f, 4, 1}, {-10, 29.0f, 4, 0},
                        {-1, 0.0f, 4, 1},   {0, 10.0f, 4, 0},  {-6, 60.0f, 4, 0},  {-11, 40.0f, 4, 0},
                        {-3, 10.0f, 3, 0},  {-3, 10.0f, 5, 1}};
  RULES_STATE* r = Rules_GetState();
  r->offence = Away();  // the away team inbounds from its own baseline
  for (const CASE& c : cases) {
    SetClock(c.period, c.clock);
    SetMargin(-c.margin);
    r->inbound_spot[2] = 1432.56f;
    EXPECT_EQ(Actor_IsTrailingLate(Away()), c.trailing) << c.margin << " at " << c.clock << " in " << c.period;
  }
  SetClock(4, 20.0f);
  SetMargin(3);
  r->inbound_spot[2] = 1000.0f;
  EXPECT_EQ(Actor_IsTrailingLate(Away()), 0) << "not from the baseline";
  r->inbound_spot[2] = 1432.56f;
  ASSERT_EQ(Actor_IsTrailingLate(Away()), 1);
  Slot(Away(), 2)->controller->user_slot = 1;
  EXPECT_EQ(Actor_IsTrailingLate(Away()), 0) << "a user plays for the team";
  Slot(Away(), 2)->controller->user_slot = -1;
}

TEST_F(LATE_GAME_TEST, MidGameAndFirstHalfTests) {
  SetClock(2, 360.0f);
  SetMargin(-12);
  GameType_SetState(GAME_STATE_DEAD_BALL);
  EXPECT_EQ(Actor_IsTrailingBigMidGame(Home()), 0) << "both values still 0";
  Home()->control->trailing_value = 150.0f;
  Away()->control->trailing_value = 149.0f;
  EXPECT_EQ(Actor_IsTrailingBigMidGame(Home()), 0);
  Away()->control->trailing_value = 200.0f;
  EXPECT_EQ(Actor_IsTrailingBigMidGame(Home()), 1);
  TeamCoachRecord* away_record = Away()->control;
  away_record->trailing_value = 0.0f;
  Away()->control = nullptr;
  EXPECT_EQ(Actor_IsTrailingBigMidGame(Home()), 1) << "a side without the record passes";
  Away()->control = away_record;
  SetClock(2, 100.0f);  // t below 0.2
  EXPECT_EQ(Actor_IsTrailingBigMidGame(Home()), 0);
  SetClock(2, 360.0f);
  SetMargin(-9);
  EXPECT_EQ(Actor_IsTrailingBigMidGame(Home()), 0);
  SetMargin(-12);
  GameType_SetState(GAME_STATE_LIVE);
  EXPECT_EQ(Actor_IsTrailingBigMidGame(Home()), 0);

  RULES_STATE* r = Rules_GetState();
  GameType_SetState(GAME_STATE_DEAD_BALL);
  SetClock(1, 300.0f);
  EXPECT_EQ(Actor_CheckFirstHalfCondition(), 1);
  SetClock(1, 400.0f);
  EXPECT_EQ(Actor_CheckFirstHalfCondition(), 0) << "more than half the period left";
  SetClock(1, 200.0f, 400.0f);
  EXPECT_EQ(Actor_CheckFirstHalfCondition(), 0) << "short periods never";
  SetClock(1, 300.0f);
  Away()->control->first_half_counter = 1;
  EXPECT_EQ(Actor_CheckFirstHalfCondition(), 0);
  Away()->control->first_half_counter = 0;
  SetClock(2, 300.0f);
  // Period 2 compares the two timeout counters of each side.
  r->offence->court_side->timeouts[0] = 2;
  r->offence->court_side->timeouts[1] = 1;
  r->defence->court_side->timeouts[0] = 3;
  r->defence->court_side->timeouts[1] = 1;
  EXPECT_EQ(Actor_CheckFirstHalfCondition(), 0);
  r->offence->court_side->timeouts[0] = 3;
  EXPECT_EQ(Actor_CheckFirstHalfCondition(), 1);
  SetClock(3, 300.0f);
  EXPECT_EQ(Actor_CheckFirstHalfCondition(), 0);
}

TEST_F(LATE_GAME_TEST, MinutesFactor) {
  PLAYERDATA* player = Actor_GetPlayerRow(Slot(Home(), 1));
  PLAYER_GAME_STATE* state = Player_GetGameState(player);
  ASSERT_NE(state, nullptr);
  // A is the game total of the player's points.
  auto set_points = [state](int32_t points) {
    state->rules_record.box_score = BoxScoreBlock{};
    Player_AddBoxPoints(&state->rules_record.box_score, points, 0);
  };
  struct CASE {
    int32_t period;
    float clock;
    int32_t counter;
    float factor;
  };
  // E = 16, g = (period - 1 + fraction elapsed) / 4, m = A / (16 g).
  const CASE cases[] = {
      {1, 0.0f, 40, 1.0f},         // period 1
      {2, 200.0f, 40, 1.0f},       // before 75 % of period 2
      {2, 180.0f, 10, 1.0f},       // a counter under 11
      {2, 180.0f, 20, 1.5f},       // g 0.4375, m 2.857: 1.93 clamped
      {4, 360.0f, 20, 1.2142857f}, // g 0.875, m 1.4286
      {4, 360.0f, 17, 1.0f},       // m 1.214, not above 1.25
      {4, 0.0f, 60, 1.5f},         // g 1, m 3.75
      {5, 360.0f, 30, 1.3333333f}, // overtime: g 1.125, m 1.667
  };
  for (const CASE& c : cases) {
    SetClock(c.period, c.clock);
    set_points(c.counter);
    EXPECT_NEAR(Actor_GetMinutesFactor(player), c.factor, 1e-5f) << c.period << " " << c.clock << " " << c.counter;
  }
  SetClock(4, 360.0f);
  set_points(20);
  EXPECT_NEAR(Actor_GetMinutesFactor(player), 1.2142857f, 1e-5f);
  EXPECT_EQ(Actor_GetMinutesFactor(nullptr), 1.0f);
  // In a franchise the statistic decides; unavailable (0) it leaves 1.0.
  GameMode_GetLeagueHeader()->flags = (GameMode_GetLeagueHeader()->flags & ~(7u << 14)) | (1u << 14);
  ASSERT_EQ(GameMode_GetLeagueMode(), 1);
  EXPECT_EQ(Actor_GetMinutesFactor(player), 1.0f);
  ACTOR_INTENSITY_SERVICES s{};
  s.player_stat = [](const PLAYERDATA*, int32_t, int32_t, int32_t) { return 0.0f; };
  Actor_SetIntensityServices(&s);
  EXPECT_EQ(Actor_GetMinutesFactor(player), 1.0f);
  // The replay's player of event 32, else of event 6.
  GameMode_GetLeagueHeader()->flags &= ~(7u << 14);
  static PLAYERDATA* event_player = nullptr;
  event_player = player;
  s.possession_event_player = [](int32_t id) { return id == 6 ? event_player : nullptr; };
  Actor_SetIntensityServices(&s);
  EXPECT_NEAR(Actor_GetReplayMinutesFactor(), 1.2142857f, 1e-5f);
  event_player = nullptr;
  EXPECT_EQ(Actor_GetReplayMinutesFactor(), 1.0f);
  set_points(0);
}

TEST_F(LATE_GAME_TEST, PlanClockOptionAndRuleSet5) {
  static ACTOR_LATE_GAME_RECORD record{};
  Home()->control->late_game_record = &record;
  struct CASE {
    int32_t state, kind;
    float clock;
    int32_t option;
  };
  const CASE cases[] = {{GAME_STATE_LIVE, 1, 5.0f, 1},  {GAME_STATE_LIVE, 2, 20.0f, 1},
                        {GAME_STATE_LIVE, 2, 15.0f, 0}, {GAME_STATE_LIVE, 3, 20.0f, 0},
                        {GAME_STATE_DEAD_BALL, 1, 5.0f, 0}};
  for (const CASE& c : cases) {
    GameType_SetState(c.state);
    record.kind = c.kind;
    SetClock(4, c.clock);
    Rules_GetState()->shot_clock_length = 30.0f;
    EXPECT_EQ(Actor_IsPlanClockOption(Home()), c.option) << c.kind << " at " << c.clock;
  }
  EXPECT_EQ(Actor_IsRuleSet5Off(), 1);
  GameType_SetRuleWord(2, 1u << 5);
  EXPECT_EQ(Actor_IsRuleSet5Off(), 0);
  Actor_GetInboundSetup()->words[22] = 1;
  EXPECT_EQ(Actor_IsRuleSet5Off(), 1);
  Actor_GetInboundSetup()->words[22] = 0;
}

TEST_F(LATE_GAME_TEST, TendencyUpdateWritesTheBlock) {
  SetByte(0, 98, 40);
  SetByte(0, 100, 70);
  SetByte(0, 94, 30);
  SetByte(0, 108, 55);
  SetByte(0, 118, 65);  // the row's last tendency pair
  SetByte(1, 98, 90);
  SetByte(1, 94, 20);
  static ACTOR_LATE_GAME_RECORD floor{};
  floor.value = 0.45f;
  Away()->control->late_game_record = &floor;
  ACTOR_TENDENCY_BLOCK* block = Actor_GetTendencyBlock();
  block->sides[0].pairs[0].current = 0.33f;  // the pace stays
  SetClock(3, 300.0f);
  Actor_UpdateTeamTendencies();
  const ACTOR_TENDENCY_PAIR* home = block->sides[0].pairs;
  const ACTOR_TENDENCY_PAIR* away = block->sides[1].pairs;
  EXPECT_EQ(home[0].current, 0.33f);
  EXPECT_FLOAT_EQ(home[1].current, 0.4f);
  EXPECT_FLOAT_EQ(home[2].current, 0.7f);
  EXPECT_FLOAT_EQ(home[3].current, 0.3f);
  EXPECT_FLOAT_EQ(home[5].current, 0.65f);
  EXPECT_FLOAT_EQ(home[10].current, 0.55f);
  EXPECT_FLOAT_EQ(away[1].current, 0.9f);
  EXPECT_FLOAT_EQ(away[3].current, 0.45f) << "the plan's floor is larger";
  EXPECT_NE(Actor_GetLineupChangeTime(0), 0u);
  EXPECT_NE(Actor_GetLineupChangeTime(1), 0u);

  // From period 4 the plan code decides the aggressiveness.
  static const ACTOR_LATE_PLAN_ENTRY hold = {1, -1.0f};
  static const ACTOR_LATE_PLAN_ENTRY press = {5, 1.0f};
  Home()->control->late_game_plan_entry = &hold;
  Away()->control->late_game_plan_entry = &press;
  SetClock(4, 30.0f);
  Actor_UpdateTeamTendencies();
  EXPECT_EQ(home[1].current, 0.0f);
  EXPECT_EQ(away[1].current, 1.0f);

  // A side whose pairs match their previous values keeps its time.
  for (int32_t side = 0; side < 2; ++side)
    for (ACTOR_TENDENCY_PAIR& p : block->sides[side].pairs) p.previous = p.current;
  Actor_SetLineupChangeTime(0, 0);
  Actor_SetLineupChangeTime(1, 0);
  Actor_UpdateTeamTendencies();
  EXPECT_EQ(Actor_GetLineupChangeTime(0), 0u);
  EXPECT_EQ(Actor_GetLineupChangeTime(1), 0u);
}

// The update and the fill from the coaching row read the same bytes for
// pairs 1..10, every one inside the row, each side its own.
TEST_F(LATE_GAME_TEST, TendencyUpdateAndFillReadTheSameRowBytes) {
  for (int32_t i = 0; i < 42; ++i) g_row[i] = static_cast<uint8_t>(i + 10);
  SetClock(2, 300.0f);
  ACTOR_TENDENCY_BLOCK* block = Actor_GetTendencyBlock();
  Actor_FillTeamTendencies();
  const ACTOR_TENDENCY_BLOCK filled = *block;
  Actor_UpdateTeamTendencies();
  for (int32_t side = 0; side < 2; ++side)
    for (int32_t pair = 1; pair < 11; ++pair) {
      EXPECT_FLOAT_EQ(block->sides[side].pairs[pair].current, filled.sides[side].pairs[pair].current)
          << side << " " << pair;
      EXPECT_GE(block->sides[side].pairs[pair].current, 0.1f) << side << " " << pair;
    }
  EXPECT_FLOAT_EQ(block->sides[1].pairs[1].current, (6 + 1 + 10) * 0.01f) << "the aggressiveness: position 6";
}

TEST_F(LATE_GAME_TEST, FoulIntentionallyByMarginClockAndState) {
  struct CASE {
    int32_t state, margin;
    float clock;
    int32_t foul;
  };
  const CASE cases[] = {
      {GAME_STATE_DEAD_BALL, 2, 70.0f, 1},   {GAME_STATE_DEAD_BALL, 2, 30.0f, 0},
      {GAME_STATE_DEAD_BALL, 2, 7.0f, 1},    {GAME_STATE_DEAD_BALL, 4, 7.0f, 0},
      {GAME_STATE_DEAD_BALL, 3, 7.0f, 1},    {GAME_STATE_DEAD_BALL, 0, 30.0f, 1},
      {GAME_STATE_DEAD_BALL, 5, 70.0f, 0},   {GAME_STATE_DEAD_BALL, -10, 30.0f, 1},
      {GAME_STATE_DEAD_BALL, -11, 30.0f, 0}, {GAME_STATE_DEAD_BALL, -3, 120.0f, 0},
      {GAME_STATE_LIVE, -3, 30.0f, 0},      {0, -3, 30.0f, 0},
  };
  Home()->foul_count_value = 45;
  for (const CASE& c : cases) {
    GameType_SetState(c.state);
    SetClock(4, c.clock);
    SetMargin(c.margin);
    EXPECT_EQ(Actor_ShouldFoulIntentionally(Home()), c.foul)
        << "state " << c.state << " margin " << c.margin << " clock " << c.clock;
  }
  // Each gate alone stops a foul that would be given.
  GameType_SetState(GAME_STATE_DEAD_BALL);
  SetMargin(-3);
  SetClock(4, 30.0f);
  ASSERT_EQ(Actor_ShouldFoulIntentionally(Home()), 1);
  SetClock(3, 30.0f);
  EXPECT_EQ(Actor_ShouldFoulIntentionally(Home()), 0) << "before period 4";
  SetClock(4, 30.0f, 239.0f);
  EXPECT_EQ(Actor_ShouldFoulIntentionally(Home()), 0) << "short periods";
  SetClock(4, 30.0f);
  Home()->foul_count_value = 44;
  EXPECT_EQ(Actor_ShouldFoulIntentionally(Home()), 0) << "a team that does not foul";
  Home()->foul_count_value = 45;
  Home()->court_side->period_fouls = GameType_TeamFoulLimit();
  EXPECT_EQ(Actor_ShouldFoulIntentionally(Home()), 0) << "the foul limit is reached";
  Home()->court_side->period_fouls = 0;
  EXPECT_EQ(Actor_ShouldFoulIntentionally(nullptr), 0);
}

TEST_F(LATE_GAME_TEST, HoldLastShotByMarginClockAndSpot) {
  struct CASE {
    int32_t margin;
    float clock;
    float spot_z;
    uint32_t flags;
    int32_t inbound_phase, timeouts, hold;
  };
  // The home team attacks +z: a spot at z -1000 is deep in its own half.
  const CASE cases[] = {
      {-8, 20.0f, -1000.0f, 0, 0, 0, 1},   {-1, 24.0f, -1000.0f, 0, 0, 0, 1},
      {-9, 20.0f, -1000.0f, 0, 0, 0, 0},   {-3, 24.5f, -1000.0f, 0, 0, 0, 0},
      {-3, 20.0f, -762.0f, 0, 0, 0, 0},    {-3, 20.0f, 1000.0f, 0, 0, 0, 0},
      {0, 13.0f, -1000.0f, 0, 0, 0, 1},    {0, 14.0f, -1000.0f, 0, 0, 0, 0},
      {2, 20.0f, -1000.0f, 1u << 4, 3, 1, 1}, {2, 20.0f, -1000.0f, 1u << 4, 3, 2, 0},
      {2, 20.0f, -1000.0f, 1u << 4, 2, 1, 0}, {2, 20.0f, -1000.0f, 0, 3, 1, 0},
      {5, 20.0f, -1000.0f, 1u << 4, 3, 0, 0},
  };
  RULES_STATE* r = Rules_GetState();
  GameType_SetState(GAME_STATE_DEAD_BALL);
  for (const CASE& c : cases) {
    SetClock(4, c.clock);
    SetMargin(c.margin);
    r->inbound_spot[2] = c.spot_z;
    r->flags = c.flags;
    r->inbound_phase = c.inbound_phase;
    Home()->court_side->timeouts[0] = c.timeouts;
    Home()->court_side->timeouts[1] = 0;
    EXPECT_EQ(Actor_ShouldHoldLastShot(Home()), c.hold)
        << "margin " << c.margin << " clock " << c.clock << " spot " << c.spot_z << " timeouts " << c.timeouts;
  }
  SetClock(4, 20.0f);
  SetMargin(-3);
  r->inbound_spot[2] = -1000.0f;
  ASSERT_EQ(Actor_ShouldHoldLastShot(Home()), 1);
  GameType_SetState(GAME_STATE_LIVE);
  EXPECT_EQ(Actor_ShouldHoldLastShot(Home()), 0) << "only in game state 8";
}

TEST_F(LATE_GAME_TEST, StrongFinisherAndInboundCountdown) {
  GameType_SetState(GAME_STATE_DEAD_BALL);
  Home()->finishing_values[0] = 60;
  Home()->finishing_values[1] = 59;
  EXPECT_EQ(Actor_IsStrongFinisher(Home()), 0);
  Home()->finishing_values[1] = 60;
  EXPECT_EQ(Actor_IsStrongFinisher(Home()), 1);
  GameType_SetState(GAME_STATE_LIVE);
  EXPECT_EQ(Actor_IsStrongFinisher(Home()), 0) << "only in game state 8";

  static ACTOR_LATE_GAME_RECORD record{};
  Home()->control->late_game_record = &record;
  RULES_STATE* r = Rules_GetState();
  struct CASE {
    int32_t kind, inbound_phase;
    float ago;
    int32_t over;
  };
  // A holder free to choose: the count decides.
  GAME_BALL* ball = Ball_GetCurrentBall();
  Ball_SetHolder(ball, Slot(Home(), 1));
  ASSERT_EQ(Actor_IsBallHolderCommitted(), 0);
  const CASE cases[] = {{0, 2, 5.5f, 0}, {0, 2, 4.5f, 1}, {0, 1, 5.5f, 1}, {2, 2, 5.5f, 1}};
  for (const CASE& c : cases) {
    record.kind = c.kind;
    r->inbound_phase = c.inbound_phase;
    Rules_GetThrowInClock()->value = RULES_THROW_IN_COUNT - c.ago;
    EXPECT_EQ(Actor_IsInboundCountdownOver(Home()), c.over) << c.kind << " " << c.inbound_phase << " " << c.ago;
  }
  // The same long count with a committed holder (his team's phase 2), or
  // with nobody holding the ball, is over.
  record.kind = 0;
  const int32_t phase = Home()->control->phase;
  Home()->control->phase = 2;
  EXPECT_EQ(Actor_IsInboundCountdownOver(Home()), 1) << "committed holder";
  Home()->control->phase = phase;
  Ball_SetHolder(ball, nullptr);
  EXPECT_EQ(Actor_IsInboundCountdownOver(Home()), 1) << "no holder";
  GameType_SetState(GAME_STATE_DEAD_BALL);
  EXPECT_EQ(Actor_IsInboundCountdownOver(Home()), 0) << "only in game state 10";
}

TEST_F(LATE_GAME_TEST, SlotSpotHeadingBesideTheBench) {
  for (const float bench_x : {800.0f, -800.0f}) {
    Home()->bench_centre[0] = bench_x;
    Home()->bench_centre[2] = -300.0f;
    const float inward = bench_x > 0.0f ? -1.0f : 1.0f;
    for (int32_t s = 1; s <= 5; ++s) {
      GAME_ACTOR* a = Slot(Home(), s);
      Place(a, 0.0f, 0.0f);
      const float along = s == 1 || s == 3 || s == 4 ? 1.0f : -1.0f;
      const float x = bench_x + inward * static_cast<float>(6 - s) * 30.48f;
      const float z = -300.0f + along * (static_cast<float>(s) + 0.5f) * 30.48f;
      int32_t heading = -1;
      ASSERT_EQ(Actor_GetSlotSpotHeading(a, &heading), 1);
      EXPECT_EQ(heading, static_cast<int32_t>(Util_Atan2Angle16(x, z))) << "slot " << s << " bench " << bench_x;
    }
  }
  int32_t heading = 7;
  EXPECT_EQ(Actor_GetSlotSpotHeading(nullptr, &heading), 0);
  EXPECT_EQ(heading, 7);
}

TEST_F(LATE_GAME_TEST, StickNearTheLaneIsZeroed) {
  GameType_SetState(GAME_STATE_DEAD_BALL);
  GAME_ACTOR* key = Slot(Home(), 1);
  Actor_SetupInboundReferences(Home(), key);  // far z 609.6, near 426.72: the midpoint is z 518.16
  GAME_ACTOR* a = Slot(Home(), 3);
  const int32_t up = static_cast<int32_t>(Util_Atan2Angle16(0.0f, 1.0f));
  struct CASE {
    float z;
    int32_t angle;
    uint32_t rule_word0;
    float magnitude;
  };
  const CASE cases[] = {
      {400.0f, up, 1u << 5, 0.0f},           {400.0f, up + 0x3000, 1u << 5, 0.0f},
      {400.0f, up + 0x4800, 1u << 5, 1.0f},  {400.0f, up + 0x8000, 1u << 5, 1.0f},
      {300.0f, up, 1u << 5, 1.0f},           {400.0f, up, 0, 1.0f},
  };
  for (const CASE& c : cases) {
    GameType_SetRuleWord(0, c.rule_word0);
    Place(a, 0.0f, c.z);
    a->controller->stick_magnitude = 1.0f;
    a->controller->stick_angle = c.angle;
    Actor_FilterStickNearLane(a);
    EXPECT_EQ(a->controller->stick_magnitude, c.magnitude) << "z " << c.z << " angle " << c.angle;
  }
  // The key actor keeps his stick in the lane, and only while receivers
  // work to get open does the sideways filter (off: zero) take it.
  GameType_SetRuleWord(0, 1u << 5);
  Place(key, 0.0f, 400.0f);
  key->controller->stick_magnitude = 1.0f;
  key->controller->stick_angle = up;
  Rules_GetState()->inbound_phase = 2;
  Actor_FilterStickNearLane(key);
  EXPECT_EQ(key->controller->stick_magnitude, 1.0f);
  Rules_GetState()->inbound_phase = 3;
  Actor_FilterStickNearLane(key);
  EXPECT_EQ(key->controller->stick_magnitude, 0.0f);
  // Outside game state 8 nothing is filtered.
  GameType_SetState(GAME_STATE_LIVE);
  Place(a, 0.0f, 400.0f);
  a->controller->stick_magnitude = 1.0f;
  a->controller->stick_angle = up;
  Actor_FilterStickNearLane(a);
  EXPECT_EQ(a->controller->stick_magnitude, 1.0f);
}

int32_t g_lineup_posts = 0;

TEST_F(LATE_GAME_TEST, LineupChangeAndShotCue) {
  g_lineup_posts = 0;
  ACTOR_INTENSITY_SERVICES services{};
  services.post_lineup_change = [] { ++g_lineup_posts; };
  Actor_SetIntensityServices(&services);
  SetByte(1, 100, 64);
  SetClock(2, 300.0f);
  Actor_OnLineupChanged();
  EXPECT_EQ(g_lineup_posts, 1);
  EXPECT_FLOAT_EQ(Actor_GetTendencyBlock()->sides[1].pairs[2].current, 0.64f);

  // No shot cue is found yet: the stored cue is 0, still marked pending.
  ACTOR_CROWD_CUE_BLOCK saved = *Actor_GetCrowdCueBlock();
  Actor_GetIntensityState()->shot_cue = 123;
  Actor_GetCrowdCueBlock()->shot_cue_pending = 0;
  Actor_SetCrowdShotCue(2, 3, 1);
  EXPECT_EQ(Actor_GetIntensityState()->shot_cue, 0);
  EXPECT_EQ(Actor_GetCrowdCueBlock()->shot_cue_pending, 1);
  *Actor_GetCrowdCueBlock() = saved;
  Actor_GetIntensityState()->shot_cue = 0;
}

}  // namespace late_game_test

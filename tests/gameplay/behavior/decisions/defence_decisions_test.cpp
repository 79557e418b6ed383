#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/point_table.h"
#include "engine/math/random.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/decisions/defence_decisions.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/core/defence_marks.h"
#include "gameplay/teamai/offence/slot_states.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/game_sliders.h"
#include "league/game_mode/state/game_mode_init.h"
#include "tests/gameplay/behavior/draw_count.h"
#include "tests/support/match_fixture.h"

namespace defence_decisions_test {

using draw_count::DrawsSince;
using match_fixture::MATCH_TEST;

class DEFENCE_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) Place(p, -700.0f, -1300.0f);
    d_ = Slot(Away(), 1);  // the away team defends the basket at +z
    o_ = Slot(Home(), 1);
  }
  void TearDown() override {
    Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
    TeamAI_ResetDefenceMarks();
    *TeamAI_GetHelpRecord() = TEAMAI_HELP_RECORD{};
    Home()->control->flags = Away()->control->flags = 0;
    GameMode_GetSliderBlock()->values[51][0] = GameMode_GetSliderBlock()->values[51][1] = 0.0f;
    GameMode_SetScaleLevel(0, 0, 0);
    Behavior_ResetTransitionMarks();
    MATCH_TEST::TearDown();
  }
  static float Rating(const GAME_ACTOR* a, int32_t n) {
    return static_cast<float>(Player_GetRating(Player_GetActorGameState(a), n));
  }
  GAME_ACTOR* d_ = nullptr;
  GAME_ACTOR* o_ = nullptr;
};

// The situation factor a, the level factor o and the team factor F over
// the block's words, the flag, the game state, the restart kind, the level,
// the user side and the team setting; h from the marker's ratings.
TEST_F(DEFENCE_TEST, MarkDistancesOverTheirSituations) {
  static constexpr float kPlainLevel[] = {1.35f, 1.15f, 1.06f, 1.03f, 1.0f};
  static constexpr float kUserLevel[] = {0.95f, 1.0f, 1.05f, 1.11f, 1.18f};
  static constexpr float kBlend[] = {50.0f, 2.0f, 80.0f, 1.4f, 99.0f, 1.0f};
  const float h = Util_EvalPointTable(kBlend, 3, 0.7f * Rating(d_, 12) + 0.3f * Rating(d_, 27));
  Place(d_, 0.0f, 500.0f);
  struct CASE {
    uint32_t w4;
    int32_t w2, flag, state, restart, ball_state, level, user_side;
    float slider;  // slider 51 of the marker's slider side
    float a;
  };
  const CASE cases[] = {
      {1u << 2, 0, 0, 10, 0, 0, 0, 0, 0.0f, 1.0f},   // word 4 bit 2
      {0, 0, 1, 8, 0, 0, 0, 0, 0.0f, 1.0f},          // the flag
      {0, 0, 0, 8, 3, 0, 2, 0, 0.0f, 4.0f},          // restart 3 in the front court
      {0, 1, 0, 8, 1, 0, 0, 0, 0.0f, 8.0f},          // restart 1, word 2 on the marker's side
      {0, -1, 0, 8, 2, 0, 4, 0, 0.0f, 6.0f},         // restart 2, the other side
      {0, 0, 0, 8, 5, 0, 1, 0, 0.0f, 6.0f},          // another restart
      {0, 0, 0, 10, 0, 3, 3, 0, 0.0f, 1.3f},         // a shot in flight
      {1u << 5, 0, 0, 10, 0, 0, 0, 1, 0.0f, 2.0f},   // word 4 bit 5, the away side has the user
      {0, 0, 0, 10, 0, 0, 4, 1, 1.0f, 1.5f},         // plain, a high setting
      {0, 0, 0, 10, 0, 0, 2, 2, -1.0f, 1.5f},        // both sides have users, a low setting
  };
  for (const CASE& c : cases) {
    int32_t block[8] = {};
    block[2] = c.w2;
    block[4] = static_cast<int32_t>(c.w4);
    GameType_SetState(c.state);
    Rules_GetState()->restart_kind = c.restart;
    Ball_GetCurrentBall()->state = c.ball_state;
    GameMode_SetScaleLevel(0, 0, c.level);
    Away()->control->flags = c.user_side >= 1 ? 1u : 0u;
    Home()->control->flags = c.user_side == 2 ? 1u : 0u;
    const int32_t slider_side = c.user_side >= 1 ? 0 : 1;
    GameMode_GetSliderBlock()->values[51][slider_side] = c.slider;
    const float o = c.user_side == 1 ? kUserLevel[c.level] : kPlainLevel[c.level];
    const int32_t team = c.user_side == 1 ? 0 : 1;  // one user side: 1 - its bit 0; else the away record
    const float f = 1.0f + 0.2f * (2.0f * GameMode_BlendTeamSetting(slider_side, team) - 1.0f);
    float out[6];
    Behavior_FillMarkDistances(block, d_, c.flag, out);
    const float g = h * c.a * o * f;
    EXPECT_FLOAT_EQ(out[0], 22.86f);
    EXPECT_FLOAT_EQ(out[1], 27.432f);
    EXPECT_FLOAT_EQ(out[2], std::min(32.004f * g, 152.4f)) << c.a;
    EXPECT_FLOAT_EQ(out[3], 60.96f * g) << c.a;
    EXPECT_FLOAT_EQ(out[4], 91.44f * g) << c.a;
    EXPECT_FLOAT_EQ(out[5], 274.32f * o * c.a * f) << c.a;
    GameMode_GetSliderBlock()->values[51][slider_side] = 0.0f;
  }
  Ball_GetCurrentBall()->state = 0;
  // The team-AI flag bit 4 takes game state 8's factor away.
  TeamAI_GetDefenceMarks(Away())->flags = TEAMAI_FLAG_NO_SETUP_FACTOR;
  GameType_SetState(8);
  GameMode_SetScaleLevel(0, 0, 4);
  Away()->control->flags = Home()->control->flags = 0;
  int32_t block[8] = {};
  float out[6];
  Behavior_FillMarkDistances(block, d_, 0, out);
  EXPECT_FLOAT_EQ(out[5], 274.32f * 1.5f);
}

TEST_F(DEFENCE_TEST, FoulToGiveByPeriodAndClock) {
  RULES_STATE* r = Rules_GetState();
  RULES_COURT_SIDE* side = Away()->court_side;
  ASSERT_NE(side, nullptr);
  struct CASE {
    int32_t period, fouls, late;
    float clock;
    int32_t expected_low_rating;  // with a rating 5 above 70 only room counts
  };
  for (const CASE& c : {CASE{5, 2, 0, 300.0f, 1}, CASE{5, 3, 0, 300.0f, 0}, CASE{2, 3, 0, 300.0f, 1},
                        CASE{2, 4, 0, 300.0f, 0}, CASE{4, 1, 0, 60.0f, 1}, CASE{4, 1, 1, 60.0f, 0}}) {
    r->period = c.period;
    r->game_clock.value = c.clock;
    side->period_fouls = c.fouls;
    side->late_fouls = c.late;
    const int32_t expected = c.expected_low_rating || Rating(d_, 5) <= 70.0f;
    EXPECT_EQ(Behavior_HasFoulToGive(d_), expected) << c.period << " " << c.fouls << " " << c.clock;
  }
  side->period_fouls = side->late_fouls = 0;
}

// A computer defender keeps his man; a user's stick within 90 degrees of
// him (60 once on the ball) keeps him; otherwise a near holder is taken.
TEST_F(DEFENCE_TEST, OnlyAUserDefenderSwitchesOntoTheHolder) {
  GAME_ACTOR* holder = Slot(Home(), 2);
  TeamAI_GetDefenceMarks(Away())->marks[1] = o_;
  Place(d_, 0.0f, 0.0f);
  Place(o_, 0.0f, 300.0f);
  Place(holder, 0.0f, 150.0f);
  Ball_SetHolder(Ball_GetCurrentBall(), holder);
  EXPECT_EQ(Behavior_ComputeMatchup(d_), o_) << "a computer defender";
  EXPECT_EQ(TeamAI_GetDefenceMarks(Away())->on_ball[1], 0);
  d_->controller->user_slot = 0;
  struct CASE {
    float magnitude;
    int32_t angle, on_ball;
    GAME_ACTOR* expected;
  };
  for (const CASE& c : {CASE{1.0f, 0x3000, 0, o_}, CASE{1.0f, 0x3000, 1, holder}, CASE{0.5f, 0, 0, holder},
                        CASE{1.0f, 0x5000, 0, holder}}) {
    d_->controller->stick_magnitude = c.magnitude;
    d_->controller->stick_angle = c.angle;
    TeamAI_GetDefenceMarks(Away())->on_ball[1] = c.on_ball;
    EXPECT_EQ(Behavior_ComputeMatchup(d_), c.expected) << c.magnitude << " " << c.angle << " " << c.on_ball;
    EXPECT_EQ(TeamAI_GetDefenceMarks(Away())->on_ball[1], c.expected == holder ? 1 : 0);
  }
  d_->controller->user_slot = -1;
  EXPECT_EQ(Behavior_ComputeMatchup(o_), nullptr) << "not of the defence";
  // Without a mark: the doubled handler of his double team.
  TeamAI_GetDefenceMarks(Away())->marks[1] = nullptr;
  *TeamAI_GetHelpRecord() = TEAMAI_HELP_RECORD{3, {d_, holder, nullptr, nullptr}, {}};
  EXPECT_EQ(Behavior_ComputeMatchup(d_), holder);
}

TEST_F(DEFENCE_TEST, HelpStepStaysOnTheCourt) {
  Place(d_, 760.0f, 1430.0f);
  Place(o_, 700.0f, 1000.0f);
  float out[4];
  Behavior_GetHelpStepSpot(d_, o_, Slot(Home(), 2), out);
  EXPECT_LE(std::fabs(out[0]), 731.52f);
  EXPECT_LE(std::fabs(out[2]), 1402.08f);
  EXPECT_FLOAT_EQ(out[1], 0.0f);
}

// The check needs a ball state of 1, 5 or 6, b within 518.16 of the basket
// and not running away from it, and a cone of 60 degrees at b.
TEST_F(DEFENCE_TEST, BallCheckOpening) {
  GAME_ACTOR* a = Slot(Home(), 2);
  Place(o_, 0.0f, 1274.445f - 400.0f);
  Place(a, 400.0f, 1274.445f - 400.0f);  // 90 degrees at b between basket and a
  GAME_BALL* ball = Ball_GetCurrentBall();
  ball->state = 1;
  EXPECT_EQ(Behavior_MayCheckBall(d_, o_, a), 1);
  ball->state = 3;
  EXPECT_EQ(Behavior_MayCheckBall(d_, o_, a), 0);
  ball->state = 5;
  o_->physics->velocity[2] = -100.0f;
  EXPECT_EQ(Behavior_MayCheckBall(d_, o_, a), 0) << "moving away faster than 60.96";
  o_->physics->velocity[2] = 0.0f;
  Place(a, 0.0f, 1200.0f);
  EXPECT_EQ(Behavior_MayCheckBall(d_, o_, a), 0) << "a between b and the basket";
  EXPECT_EQ(Behavior_MayCheckBall(d_, nullptr, a), 0);
  ball->state = 0;
}

// At most twice a second; box-out partners and designated pairs first,
// then attackers by their distance to the basket take free defenders.
TEST_F(DEFENCE_TEST, TransitionPickUpsRunTwiceASecond) {
  for (int32_t s = 1; s <= 5; ++s) {
    Place(Slot(Home(), s), 0.0f, 1274.445f - 100.0f * s);
    Place(Slot(Away(), s), 0.0f, 1274.445f - 100.0f * s - 50.0f);
  }
  GAME_ACTOR* (*pairs)[2] = TeamAI_GetDesignatedPairs();
  pairs[0][0] = Slot(Away(), 5);
  pairs[0][1] = Slot(Home(), 1);
  Behavior_AssignTransitionMarks();
  EXPECT_EQ(Behavior_GetTransitionMark(5), Slot(Home(), 1)) << "the designated pair";
  for (int32_t s = 1; s <= 5; ++s) EXPECT_NE(Behavior_GetTransitionMark(s), nullptr) << s;
  Behavior_ResetTransitionMarks();
  Behavior_AssignTransitionMarks();
  Behavior_GetTransitionMark(1);
  pairs[0][0] = pairs[0][1] = nullptr;
  Behavior_DropBoxOut(Slot(Home(), 1));
  Behavior_AssignTransitionMarks();  // within 0.5 s: no pass
  int32_t empty = 0;
  for (int32_t s = 1; s <= 5; ++s) empty += Behavior_GetTransitionMark(s) == nullptr;
  EXPECT_EQ(empty, 1);
  GameTimer_StepRoot(0.5f);
  Behavior_AssignTransitionMarks();
  for (int32_t s = 1; s <= 5; ++s) EXPECT_NE(Behavior_GetTransitionMark(s), nullptr) << s;
}

TEST_F(DEFENCE_TEST, ContactCallDrawsOnceUnlessKindThree) {
  const RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
  EXPECT_EQ(Behavior_RollContactCall4(d_, o_, 3), 0);
  EXPECT_EQ(DrawsSince(before), 0);
  const RANDOM_GENERATOR one = Util_GetGameRandomGenerator();
  const int32_t r = Behavior_RollContactCall4(d_, o_, 1);
  EXPECT_TRUE(r == 0 || r == 4);
  EXPECT_EQ(DrawsSince(one), 1);
}

}  // namespace defence_decisions_test

namespace defence_decisions_test {

// Beyond 838.2 from the basket, and from the fourth attempt on, the take
// answers 0 (without a draw beyond the distance); close in one draw.
TEST_F(DEFENCE_TEST, BallTakeStopsFarOutAndAfterThreeAttempts) {
  Place(o_, 0.0f, 1274.445f - 838.3f);
  Place(d_, 0.0f, 1274.445f - 700.0f);
  RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
  EXPECT_EQ(Behavior_RollBallTake(o_, d_, 0), 0);
  EXPECT_EQ(DrawsSince(before), 0);
  Place(o_, 0.0f, 1274.445f - 200.0f);
  Place(d_, 0.0f, 1274.445f - 100.0f);
  for (int32_t i = 0; i < 32; ++i) EXPECT_EQ(Behavior_RollBallTake(o_, d_, 4), 0);
  before = Util_GetGameRandomGenerator();
  Behavior_RollBallTake(o_, d_, 0);
  EXPECT_EQ(DrawsSince(before), 1);
}

TEST_F(DEFENCE_TEST, ADoubleTeamPushesBothHelpersAndNamesThem) {
  GAME_ACTOR* c = Slot(Away(), 2);
  Behavior_StartDoubleTeam(d_, o_, c);
  EXPECT_EQ(Behavior_GetTop(d_)->row, &BEHAVIOR_STEP_OUT);
  EXPECT_EQ(Behavior_GetTop(c)->row, &BEHAVIOR_STEP_OUT);
  EXPECT_EQ(TeamAI_GetHelpRecord()->actors[0], d_);
  EXPECT_EQ(TeamAI_GetHelpRecord()->actors[1], o_);
  EXPECT_EQ(TeamAI_GetHelpRecord()->mode, 0) << "the mode is the caller's";
}

}  // namespace defence_decisions_test

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/ball/actions/action_tuning.h"
#include "gameplay/ball/shot_choice/shot_request.h"
#include "league/records/player_data.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/players/order/game_state.h"
#include "league/game_mode/settings/game_sliders.h"
#include "league/game_mode/state/game_mode_init.h"
#include "gameplay/anim/pairs/box_out.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/support/match_fixture.h"

namespace action_tuning_test {
namespace {

using match_fixture::MATCH_TEST;

class ActionTuning : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    a_ = Slot(Home(), 1);
    ASSERT_NE(a_, nullptr);
    d_ = static_cast<float>(Actor_GetAttackDirection(a_->team));
    Place(a_, 0.0f, d_ * 300.0f);
    // Every opponent far off to one side, out of any lane.
    int32_t i = 0;
    for (GAME_ACTOR* o = Away()->first_player; o; o = Actor_GetNextTeammate(o), ++i)
      Place(o, 650.0f, -d_ * (1000.0f - 40.0f * static_cast<float>(i)));
  }
  void TearDown() override {
    Ball_SetContactTable(nullptr, 0);
    MATCH_TEST::TearDown();
  }
  GAME_ACTOR* a_ = nullptr;
  float d_ = 1.0f;
};

void SetRating(GAME_ACTOR* a, int32_t index, int32_t value);  // below
void Face(GAME_ACTOR* a, int32_t heading) {
  a->physics->facing = heading;
  a->anim_state->state_flags |= ANIM_STATE_OWN_FACING;
  a->anim_state->own_facing = heading;
}

// The catch tuning reads rating 22 on offence and 23 on defence (with the
// mean of it and rating 39) and stays neutral inside the bump window; the
// look-ahead and weight are the default record's.
TEST_F(ActionTuning, TheCatchTuningReadsTheSidesRatingAndIsNeutralAfterABump) {
  StartStepped();  // ratings read through the game's cache
  a_ = Slot(Home(), 1);
  SetRating(a_, 22, 99);
  SetRating(a_, 23, 25);
  SetRating(a_, 39, 99);
  RULES_STATE* rs = Rules_GetState();
  struct {
    TEAM_GAME_RECORD* offence;
    float reach, speed, lead, offset;
  } const cases[] = {{Home(), 1.15f, 1.1f, 0.0f, 15.24f}, {Away(), 0.85f, 1.0f, 0.1f, 7.62f}};
  for (const auto& c : cases) {
    rs->offence = c.offence;
    BALL_ACTION_TUNING t;
    Ball_GetCatchTuning(a_, &t);
    EXPECT_NEAR(t.factors[0], c.reach, 1e-5f);
    EXPECT_NEAR(t.factors[1], c.speed, 1e-5f);
    EXPECT_NEAR(t.values[0], c.lead, 1e-5f);
    EXPECT_NEAR(t.values[1], c.offset, 1e-4f);
    EXPECT_FLOAT_EQ(t.look_ahead, BALL_CATCH_LOOK_AHEAD);
    EXPECT_FLOAT_EQ(t.weight, 0.5f);
  }
  rs->offence = Home();
  a_->anim_state->flag_word1 |= 1u << 27;
  Anim_SetPairStamp(a_, GameTimer_GetRootSeconds() - 0.4f);
  BALL_ACTION_TUNING t;
  Ball_GetCatchTuning(a_, &t);
  EXPECT_EQ(t.factors[0], 1.0f) << "neutral in the bump window";
  EXPECT_EQ(t.factors[1], 1.0f);
  EXPECT_EQ(t.values[0], 0.0f);
  EXPECT_EQ(t.values[1], 0.0f);
  Anim_SetPairStamp(a_, GameTimer_GetRootSeconds() - 0.6f);
  Ball_GetCatchTuning(a_, &t);
  EXPECT_NEAR(t.factors[0], 1.15f, 1e-5f) << "past it";
  a_->anim_state->flag_word1 &= ~(1u << 27);
}

// The reach tuning's ratings (14 and 39) fall with the actor's turn from
// the ball (half facing away) and its height offset is x 0.8 in contact
// mode 1.
TEST_F(ActionTuning, TheReachTuningFallsAsTheActorTurnsFromTheBall) {
  StartStepped();
  a_ = Slot(Home(), 1);
  SetRating(a_, 14, 99);
  SetRating(a_, 39, 99);
  GAME_BALL* ball = Ball_GetCurrentBall();
  ASSERT_NE(ball, nullptr);
  const float* p = a_->physics->position;
  ball->position[0] = p[0];
  ball->position[2] = p[2] + 200.0f;  // heading 0 from him
  BALL_ACTION_TUNING t;
  Face(a_, 0);
  Ball_GetReachTuning(a_, &t);
  EXPECT_NEAR(t.factors[0], 1.15f, 1e-5f) << "facing the ball";
  EXPECT_NEAR(t.values[2], 15.24f, 1e-4f);
  Face(a_, 0x8000);
  Ball_GetReachTuning(a_, &t);
  EXPECT_NEAR(t.factors[0], 0.85f + (49.5f - 25.0f) / 37.0f * 0.15f, 1e-4f) << "facing away: rating x 0.5";
  Face(a_, 0);
  Ball_SetContactModeQuery([] { return 1; });
  Ball_GetReachTuning(a_, &t);
  Ball_SetContactModeQuery(nullptr);
  EXPECT_NEAR(t.values[2], 15.24f * 0.8f, 1e-4f) << "contact mode 1";
  // The reach choice's set-up keeps it for the search, with rating 27.
  Ball_SetUpReachTuning(a_, 61);
  EXPECT_EQ(Ball_GetCurrentReachRating(), 61);
  EXPECT_NEAR(Ball_GetCurrentReachTuning()->factors[0], 1.15f, 1e-5f);
}

TEST_F(ActionTuning, ADrawEqualToTheChanceFails) {
  RANDOM_GENERATOR& g = Util_GetGameRandomGenerator();
  g.Seed(17);
  RANDOM_GENERATOR copy = g;
  const float next = Util_RandomBitsToFloat(static_cast<uint32_t>(copy.Next()));
  RANDOM_GENERATOR again = g;
  EXPECT_EQ(Ball_DrawChance(next), 0);
  g = again;
  EXPECT_EQ(Ball_DrawChance(std::nextafter(next, 2.0f)), 1);
}

TEST_F(ActionTuning, TheLaneIsClearUntilAnOpponentStandsInIt) {
  EXPECT_EQ(Ball_IsDriveLaneClear(a_), 1);
  GAME_ACTOR* o = Away()->first_player;
  struct {
    float x, depth;
    int32_t clear;
  } const cases[] = {{0.0f, 500.0f, 0}, {70.0f, 500.0f, 0}, {150.0f, 500.0f, 1}, {0.0f, 1300.0f, 1}};
  for (const auto& c : cases) {
    Place(o, c.x, d_ * (300.0f + c.depth));
    EXPECT_EQ(Ball_IsDriveLaneClear(a_), c.clear) << c.x << " " << c.depth;
  }
}

// The first matching candidate is taken without a draw; each later one
// replaces the pick with chance 1/n. The table ships empty.
TEST_F(ActionTuning, TheContactSearchKeepsEveryMatchEquallyLikely) {
  BALL_CONTACT_PICK pick{};
  EXPECT_EQ(Ball_FindContactAnimation(a_, 0, 0, &pick), 0) << "no rows";
  static const BALL_CONTACT_ROW rows[] = {{0.0f, 20.0f, 0x1u, 1u}, {0.0f, 20.0f, 0x1u, 2u}, {0.0f, 20.0f, 0x1u, 3u},
                                          {0.0f, 20.0f, 0x2u, 4u}};
  EXPECT_EQ(Ball_SetContactTable(rows, BALL_CONTACT_ROWS_MAX + 1), 0);
  ASSERT_EQ(Ball_SetContactTable(rows, 1), 1);
  GAME_ACTOR* partner = Away()->first_player;
  a_->anim_player->heading = d_ > 0.0f ? 0 : 0x8000;
  Place(partner, 0.0f, d_ * 400.0f);
  RANDOM_GENERATOR& g = Util_GetGameRandomGenerator();
  g.Seed(5);
  const RANDOM_GENERATOR before = g;
  ASSERT_EQ(Ball_FindContactAnimation(a_, 0x3u, 0x1u, &pick), 1);
  EXPECT_EQ(pick.row, &rows[0]);
  EXPECT_EQ(pick.partner, partner);
  EXPECT_EQ(pick.partner_count, 1);
  EXPECT_EQ(std::memcmp(&before, &g, sizeof g), 0) << "the first match draws nothing";
  ASSERT_EQ(Ball_SetContactTable(rows, 4), 1);
  int32_t counts[3] = {};
  for (int32_t i = 0; i < 600; ++i) {
    ASSERT_EQ(Ball_FindContactAnimation(a_, 0x3u, 0x1u, &pick), 1);
    EXPECT_EQ(pick.partner_count, 3);
    ++counts[pick.row - rows];
  }
  for (int32_t c : counts) EXPECT_NEAR(c / 600.0f, 1.0f / 3.0f, 0.07f);
  // Behind the actor no row matches.
  Place(partner, 0.0f, d_ * 200.0f);
  EXPECT_EQ(Ball_FindContactAnimation(a_, 0x3u, 0x1u, &pick), 0);
}

}  // namespace
namespace {
void SetRating(GAME_ACTOR* a, int32_t index, int32_t value) { Player_GetActorGameState(a)->rating_cache[index] = value; }
// Opponents within 548.64 cm whose size class is not below the shooter's,
// free of a multi-actor claim: weight 9 head-on, 2 turned away, and the
// strength of the shooter's rating 37 against the partner's rating 13.
TEST_F(ActionTuning, TheContactCandidatesAreTheNearOpponentsOfTheShootersSize) {
  StartStepped();
  a_ = Slot(Home(), 1);
  Place(a_, 0.0f, 0.0f);
  auto face = [](GAME_ACTOR* x, int32_t f) {
    x->physics->facing = f;
    if (x->anim_player) x->anim_player->heading = f;
  };
  face(a_, 0);  // toward +z
  GAME_ACTOR* o[3] = {Slot(Away(), 1), Slot(Away(), 2), Slot(Away(), 3)};
  for (GAME_ACTOR* x = Away()->first_player; x; x = Actor_GetNextTeammate(x)) Place(x, 2000.0f, 0.0f);
  Place(o[0], 0.0f, 300.0f);   // ahead, facing back at the shooter
  face(o[0], static_cast<int32_t>(Util_Atan2Angle16(0.0f, 300.0f)) + 0x8000);
  Place(o[1], 300.0f, 0.0f);   // to the side, turned away
  face(o[1], static_cast<int32_t>(Util_Atan2Angle16(300.0f, 0.0f)));
  Place(o[2], 0.0f, -560.0f);  // just out of range
  for (GAME_ACTOR* x : {a_, o[0], o[1], o[2]}) {
    PLAYERDATA* row = Actor_GetPlayerRow(x);
    ASSERT_NE(row, nullptr);
    row->height_cm = 200.0f;  // class 1
    row->weight_lb = 220.0f;
  }
  SetRating(a_, 37, 99);
  SetRating(o[0], 13, 25);
  SetRating(o[1], 13, 99);
  BALL_SHOT_REQUEST q{};
  q.height_class = 1;
  Ball_ListContactCandidates(a_, &q);
  ASSERT_EQ(q.candidate_count, 2);
  EXPECT_EQ(q.candidates[0].actor, o[0]);
  EXPECT_EQ(q.candidates[0].weight, 9) << "head-on";
  EXPECT_EQ(q.candidates[0].lead_angle, 0);
  EXPECT_FLOAT_EQ(q.candidates[0].strength, 1.0f);
  EXPECT_EQ(q.candidates[1].actor, o[1]);
  EXPECT_EQ(std::abs(q.candidates[1].angle_difference), 0x8000) << "his back to the shooter";
  EXPECT_EQ(q.candidates[1].weight, 2);
  EXPECT_FLOAT_EQ(q.candidates[1].strength, 0.5f);

  Actor_GetPlayerRow(o[1])->height_cm = 190.0f;  // class 0
  o[0]->anim_state->busy_mark = 1;
  Ball_ListContactCandidates(a_, &q);
  EXPECT_EQ(q.candidate_count, 0) << "a smaller one and a claimed one";
  o[0]->anim_state->busy_mark = 0;
  q.height_class = 0;
  Ball_ListContactCandidates(a_, &q);
  EXPECT_EQ(q.candidate_count, 2) << "any size fits a class-0 shooter";

  // The shot request of the started match lists them for its shooter.
  BALL_SHOT_REQUEST filled{};
  ASSERT_EQ(Ball_FillShotRequest(&filled, a_, 29, 0, 0), 1);
  EXPECT_EQ(filled.height_class, 1);
  ASSERT_EQ(filled.candidate_count, 1) << "the class-0 one is left out";
  EXPECT_EQ(filled.candidates[0].actor, o[0]);
}

}  // namespace

// The strip chance: the strip value b (rule chance 11 by its slider) scales
// the level's base for the holder's dribble class; a holder in a reach
// triples and a half, the holder's state speed and the defender's steal
// rating take their tables.
TEST_F(ActionTuning, TheStripChanceScalesTheBaseByTheStripValue) {
  StartStepped();  // a started game: the rating cache answers
  a_ = Slot(Home(), 1);
  GAME_ACTOR* defender = Slot(Away(), 1);
  a_->anim_state->speed = 0.5f;  // factor 1
  const int32_t level = GameMode_GetScaleLevel();
  GameMode_SetScaleLevel(0, 0, 2);
  SetRating(a_, 9, 65);        // dribble class 3
  SetRating(defender, 14, 60);  // factor 1
  float& slider = GameMode_GetSliderBlock()->values[33][0];
  float& other = GameMode_GetSliderBlock()->values[33][1];
  GameType_SetRuleWord(0, 0);
  EXPECT_FLOAT_EQ(Ball_GetStripChance(defender, a_), 0.0f) << "rule bit 11 clear";
  GameType_SetRuleWord(0, 1u << 11);
  const float g = 0.16f;
  struct CASE {
    float slider, chance;
  };
  for (const CASE& c : {CASE{-1.0f, 0.0f}, CASE{-0.98f, 0.0f}, CASE{-0.5f, 0.5f * g}, CASE{0.0f, g},
                        CASE{0.5f, g + 0.5f}, CASE{1.0f, 1.0f}}) {
    slider = other = c.slider;
    EXPECT_NEAR(Ball_GetStripChance(defender, a_), c.chance, 1e-6f) << c.slider;
  }
  slider = other = 0.0f;
  static const ANIM_STATE_DESC kReach{0x25000000u};
  const ANIM_STATE_DESC* was = a_->anim_state->desc;
  a_->anim_state->desc = &kReach;
  EXPECT_NEAR(Ball_GetStripChance(defender, a_), 3.5f * g, 1e-6f) << "the holder in a reach";
  a_->anim_state->desc = was;
  for (const auto& r : {std::pair<float, float>{0.0f, 0.75f}, {0.25f, 0.875f}, {1.0f, 1.25f}, {2.0f, 1.25f}}) {
    a_->anim_state->speed = r.first;
    EXPECT_NEAR(Ball_GetStripChance(defender, a_), r.second * g, 1e-6f) << "holder speed " << r.first;
  }
  a_->anim_state->speed = 0.5f;
  for (const auto& r : {std::pair<int32_t, float>{99, 0.7f}, {25, 1.3f}, {80, 0.8462f}}) {
    SetRating(defender, 14, r.first);
    EXPECT_NEAR(Ball_GetStripChance(defender, a_), r.second * g, 1e-4f) << r.first;
  }
  for (const auto& r : {std::pair<int32_t, int32_t>{0, 0}, {19, 0}, {20, 1}, {79, 3}, {99, 4}}) {
    SetRating(a_, 9, r.first);
    EXPECT_EQ(Ball_GetDribbleClass(a_), r.second) << r.first;
  }
  EXPECT_FLOAT_EQ(Ball_GetStripChance(nullptr, a_), 0.0f);
  GameType_SetRuleWord(0, 0);
  GameMode_SetScaleLevel(0, 0, level);
}

}  // namespace action_tuning_test

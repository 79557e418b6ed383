#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/ball_side_queries.h"
#include "gameplay/ball/play_state.h"
#include "gameplay/ball/play_table.h"
#include "gameplay/gametype/game_type_rules.h"
#include "gameplay/rules/rules_state.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"

namespace ball_side_queries_test {
namespace {

int32_t Signed16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v)); }

class BallSideQueries : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    Rules_GetState()->offence = Home();
    Rules_GetState()->defence = Away();
    actor_ = Slot(Home(), 3);
    ASSERT_NE(actor_, nullptr);
    side_ = static_cast<float>(Actor_GetAttackDirection(Home()));
  }
  void TearDown() override {
    Ball_SetSideQuerySeams(nullptr);
    MATCH_TEST::TearDown();
  }
  GAME_ACTOR* actor_ = nullptr;
  float side_ = 1.0f;
};

// The fade eases from the start weight to 1 over the fade time; live play
// ends the state at once.
TEST_F(BallSideQueries, TheFadeStateEasesItsWeightAndLeavesInLivePlay) {
  Anim_SwitchState(actor_, &BALL_STATE_FADE);
  BALL_FADE_WORDS* w = Ball_GetFadeWords(actor_);
  w->start_weight = 0.5f, w->fade_time = 0.4f;
  const struct {
    float time, weight;
  } rows[] = {{0.0f, 0.5f}, {0.2f, 0.75f}, {0.4f, 1.0f}, {1.0f, 1.0f}};
  for (const auto& r : rows) {
    actor_->anim_state->time_in_state = r.time;
    EXPECT_EQ(Ball_UpdateFadeState(actor_), 1);
    EXPECT_FLOAT_EQ(w->weight, r.weight) << r.time;
  }
  GameType_SetState(GAMETYPE_STATE_LIVE);
  actor_->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  EXPECT_EQ(Ball_UpdateFadeState(actor_), 0);
  EXPECT_NE(actor_->anim_state->desc, &BALL_STATE_FADE);
  EXPECT_EQ(actor_->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
}

// A requested shot move or a passed deadline takes the timed state into
// the shooting state (whose enter sends a player without the ball on to
// the default state); otherwise it stays.
TEST_F(BallSideQueries, TheTimedStateGivesWayToAShotMoveOrItsDeadline) {
  GameTimer_SetRootSeconds(10.0f);
  const struct {
    int32_t move;
    float deadline;
    int32_t stays;
  } rows[] = {{0, -1.0f, 1}, {0, 11.0f, 1}, {0, 9.0f, 0}, {20, -1.0f, 0}, {17, -1.0f, 0}, {18, -1.0f, 1}};
  for (const auto& r : rows) {
    static const ANIM_STATE_DESC kBefore{0x20000000u};
    Anim_SwitchState(actor_, &kBefore);
    actor_->anim_state->desc = &BALL_STATE_TIMED;
    Ball_GetTimedWords(actor_)->deadline = r.deadline;
    actor_->controller->requested_move = r.move;
    EXPECT_EQ(Ball_UpdateTimedState(actor_, 1.0f / 60.0f), r.stays) << r.move << " " << r.deadline;
    if (r.stays) {
      EXPECT_EQ(actor_->anim_state->desc, &BALL_STATE_TIMED);
    } else {
      EXPECT_NE(actor_->anim_state->desc, &BALL_STATE_TIMED);
      EXPECT_TRUE(actor_->anim_state->desc == &StateMoves17 || actor_->anim_state->prev_desc == &StateMoves17);
    }
  }
  actor_->controller->requested_move = 0;
}

// The foot marks at the exact times of events 15 and 16 only.
TEST_F(BallSideQueries, TheFootMarksFollowEvents15And16) {
  CLIP_DESCRIPTION d = clip_fixture::Plain(31);
  d.events = {{15, 0.2f, {}}, {16, 0.4f, {}}};
  clip_fixture::WINDOW_CLIP clip(d);
  Anim_PlayOnActorSimple(actor_, clip.Clip(), 0.0f, 0.0f, 1.0f, 0, 1, 0, nullptr);
  const struct {
    float time;
    uint32_t mark;
  } rows[] = {{0.2f, 0x400000u}, {0.4f, 0x800000u}, {0.3f, 0u}};
  for (const auto& r : rows) {
    actor_->anim_state->flag_word1 &= ~0xc00000u;
    actor_->anim_player->layer_a->time = r.time;
    Ball_MarkFootEvent(actor_);
    EXPECT_EQ(actor_->anim_state->flag_word1 & 0xc00000u, r.mark) << r.time;
  }
  actor_->anim_state->flag_word1 &= ~0xc00000u;
}

// The basket geometry from the offence's side; the angle between the
// basket and another point as a magnitude.
TEST_F(BallSideQueries, TheBasketQueriesMeasureFromTheOffencesBasket) {
  const float bz = side_ * 1274.445f;
  const float p[4] = {300.0f, 0.0f, bz - 400.0f * side_, 1.0f};
  EXPECT_NEAR(Ball_DistanceToAttackBasket(p), 500.0f, 0.01f);
  Place(actor_, p[0], p[2]);
  EXPECT_NEAR(Ball_DistanceFromActorToBasket(actor_), 500.0f, 0.01f);
  float v[4];
  Ball_VectorToBasket(actor_, v);
  EXPECT_FLOAT_EQ(v[0], -300.0f);
  EXPECT_NEAR(v[2], 400.0f * side_, 0.01f);
  EXPECT_EQ(Ball_AngleToBasket(p), static_cast<int32_t>(Util_Atan2Angle16(-300.0f, 400.0f * side_)) & 0xffff);
  const float beside[4] = {p[0] + 100.0f, 0.0f, p[2], 1.0f};
  const int32_t a = std::abs(Signed16(Ball_AngleToBasket(p) - (static_cast<int32_t>(Util_Atan2Angle16(100.0f, 0.0f)))));
  EXPECT_EQ(Ball_AngleBetweenBasketAndPoint(p, beside), a);
  float b[4];
  Ball_BasketPoint(Home(), b);
  EXPECT_FLOAT_EQ(b[2], bz);
  EXPECT_FLOAT_EQ(b[3], 1.0f);
}

// No running play: in; a player of the play by his slot's mask bit; one
// outside it: out.
TEST_F(BallSideQueries, ASlotIsInPlayByThePlaysSlotMask) {
  EXPECT_EQ(Ball_IsSlotInPlay(nullptr, actor_), 1);
  PLAY_RECORD record{};
  record.slot_mask = 0x5u;
  SetPlayState play{};
  play.data = &record;
  play.players[0] = Slot(Home(), 1);
  play.players[1] = actor_;
  play.players[2] = Slot(Home(), 2);
  EXPECT_EQ(Ball_IsSlotInPlay(&play, play.players[0]), 1);
  EXPECT_EQ(Ball_IsSlotInPlay(&play, actor_), 0);
  EXPECT_EQ(Ball_IsSlotInPlay(&play, play.players[2]), 1);
  EXPECT_EQ(Ball_IsSlotInPlay(&play, Slot(Away(), 1)), 0);
}

// The spot lies 91.44 up to 213.36 cm from the attacked basket, 20 to 50
// degrees off the direction to the actor, on both sides.
TEST_F(BallSideQueries, ARandomSpotNearTheBasketStaysInItsRing) {
  const float bz = side_ * 1274.445f;
  Place(actor_, 0.0f, bz - 600.0f * side_);
  const int32_t toward = static_cast<int32_t>(Util_Atan2Angle16(0.0f, -600.0f * side_));
  Util_GetGameRandomGenerator().Seed(3);
  int32_t left = 0, right = 0;
  for (int32_t i = 0; i < 500; ++i) {
    float out[4];
    Ball_RandomSpotNearBasket(actor_, out);
    const float dx = out[0], dz = out[2] - bz;
    const float r = std::sqrt(dx * dx + dz * dz);
    EXPECT_GE(r, 91.43f);
    EXPECT_LT(r, 213.37f);
    const int32_t off = Signed16(static_cast<int32_t>(Util_Atan2Angle16(dx, dz)) - toward);
    const float deg = static_cast<float>(std::abs(off)) * 360.0f / 65536.0f;
    EXPECT_GE(deg, 19.9f);
    EXPECT_LE(deg, 50.1f);
    (off > 0 ? left : right)++;
    EXPECT_FLOAT_EQ(out[1], 0.0f);
  }
  EXPECT_GT(left, 150);
  EXPECT_GT(right, 150);
}

// A computer shooter's facing: -10 to 30 degrees, turned by a half turn
// when his team attacks +z; a user's held stick gives its angle.
TEST_F(BallSideQueries, TheShotFacingOfAComputerAndOfAUser) {
  actor_->controller->user_slot = -1;
  for (int32_t i = 0; i < 200; ++i) {
    const int32_t f = Ball_PickShotFacing(actor_);
    const int32_t off = Signed16(f - (side_ > 0.0f ? 0x8000 : 0));
    EXPECT_GE(off, Util_DegreesToAngle16(-10.0f) - 1);
    EXPECT_LE(off, Util_DegreesToAngle16(30.0f) + 1);
  }
  actor_->controller->user_slot = 0;
  actor_->controller->stick_magnitude = 0.95f;
  actor_->controller->stick_angle = 0x1234;
  EXPECT_EQ(Ball_PickShotFacing(actor_), 0x1234);
  actor_->controller->user_slot = -1;
  actor_->controller->stick_magnitude = 0.0f;
}

}  // namespace
}  // namespace ball_side_queries_test

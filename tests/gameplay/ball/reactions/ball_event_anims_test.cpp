#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <vector>

#include "engine/math/angle.h"
#include "gameplay/anim/body/skeleton_points.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/reactions/ball_event_anims.h"
#include "gameplay/ball/reactions/ball_side_queries.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/records/player_data.h"
#include "league/records/small_accessors.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/clip_package.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace ball_event_anims_test {
namespace {

using default_clips_fixture::LOADED_CLIPS;

constexpr uint32_t kA = 0x5eb00001u, kB = 0x5eb00002u;

// Two clips of 1 s: A's root ends at (30, 40) turned by 0x1000, B stays.
std::vector<uint8_t> Package() {
  CLIP_DESCRIPTION a = clip_fixture::Plain(31);
  for (size_t k = 0; k < a.root_keys.size(); ++k) {
    const float f = static_cast<float>(k) / 30.0f;
    a.root_keys[k].x = 30.0f * f;
    a.root_keys[k].z = 40.0f * f;
    a.root_keys[k].heading = static_cast<int32_t>(0x1000 * f) & ~7;
  }
  return clip_package::Build({{kA, a}, {kB, clip_fixture::Plain(31)}});
}

// Each named entry resolves with its root's end distance, turn and end
// facing; 0, the no-animation hash and an unknown name stay empty.
TEST(BallEventAnims, TheReferenceTablesResolveWithTheirRootMeasures) {
  LOADED_CLIPS clips(Package());
  BALL_ANIM_REF_ENTRY t[] = {{kA, nullptr, -1.0f, 5, 5, 0u},
                             {0u, nullptr, -1.0f, 5, 5, 0u},
                             {ANIM_NO_ANIMATION_HASH, nullptr, -1.0f, 5, 5, 0u},
                             {0x5eb0ffffu, nullptr, -1.0f, 5, 5, 0u}};
  Ball_ResolveAnimRefs(t, 4);
  ASSERT_EQ(t[0].resource, LOADED_CLIPS::Clip(kA));
  EXPECT_NEAR(t[0].distance, 50.0f, 0.05f);
  const int32_t turn = static_cast<int32_t>(Util_Atan2Angle16(30.0f, 40.0f)) & 0xffff;
  EXPECT_NEAR(t[0].turn, turn, 8);
  EXPECT_NEAR(t[0].end_turn, static_cast<int16_t>(0x1000 - turn), 16);
  for (int32_t i = 1; i < 4; ++i) {
    EXPECT_EQ(t[i].resource, nullptr) << i;
    EXPECT_EQ(t[i].distance, 0.0f) << i;
  }
}

class BallEventAnimsMatch : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    actor_ = Slot(Home(), 2);
    ASSERT_NE(actor_, nullptr);
    Rules_GetState()->offence = Home();
  }
  void TearDown() override {
    Ball_SetEventAnimNames(nullptr);
    MATCH_TEST::TearDown();
  }
  const ANIM_CLIP* Playing() const { return actor_->anim_player->layer_a->clip; }
  GAME_ACTOR* actor_ = nullptr;
};

// The toward-basket animation by the handedness flag, turned toward the
// attacked basket with the state locked; the fixed one locks and does not
// turn; the tap stamps the clock; unnamed references play nothing.
TEST_F(BallEventAnimsMatch, TheFixedAnimationsPlayOnThePlayer) {
  LOADED_CLIPS clips(Package());
  ANIM_STATE* s = actor_->anim_state;
  const ANIM_CLIP* before = Playing();
  Ball_PlayTowardBasket(actor_);
  EXPECT_EQ(Playing(), before) << "unnamed";
  const BALL_EVENT_ANIM_NAMES names = {{kA, kB}, kB, kA};
  Ball_SetEventAnimNames(&names);
  PLAYERDATA* row = const_cast<PLAYERDATA*>(Actor_GetPlayerRow(actor_));
  for (int32_t flagged : {1, 0}) {
    RosterRecord_StoreField(row, PLAYERDATA_HANDEDNESS, static_cast<uint32_t>(flagged));
    EXPECT_EQ(Ball_PickAttributeAnimation(actor_), LOADED_CLIPS::Clip(flagged ? kA : kB));
  }
  Place(actor_, 300.0f, 0.0f);
  s->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  Ball_PlayTowardBasket(actor_);
  EXPECT_EQ(Playing(), LOADED_CLIPS::Clip(kB));
  EXPECT_NE(s->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
  const float side = static_cast<float>(Actor_GetAttackDirection(Home()));
  const int32_t to_basket = static_cast<int32_t>(Util_Atan2Angle16(-300.0f, side * 1274.445f)) & 0xffff;
  EXPECT_NEAR(static_cast<int16_t>(static_cast<uint16_t>(Anim_GetActorFacing(actor_) - to_basket)), 0, 64);
  s->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  Ball_PlayFixedBallAnimation(actor_);
  EXPECT_EQ(Playing(), LOADED_CLIPS::Clip(kB));
  EXPECT_NE(s->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
  s->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  GameTimer_SetRootSeconds(42.0f);
  Ball_PlayTapAnimation(actor_);
  EXPECT_EQ(Playing(), LOADED_CLIPS::Clip(kA));
  EXPECT_FLOAT_EQ(s->state_stamp, 42.0f);
  EXPECT_EQ(s->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
}

// The reaching arm by the reacher's state and clip, the holder's joints
// less his ball hands, and the touch through the body spheres of those.
TEST_F(BallEventAnimsMatch, AReachTouchesTheHolderOnlyWithTheArmAndJointsOfTheMasks) {
  GAME_ACTOR* holder = Slot(Home(), 1);
  const struct {
    uint32_t hands, joints;
  } hands[] = {{3u, 0xfbe67u}, {1u, 0x1fbe67u}, {2u, 0xffe67u}, {0u, 0xffe67u}};
  for (const auto& h : hands) {
    holder->anim_state->flag_word1 = (holder->anim_state->flag_word1 & ~3u) | h.hands;
    EXPECT_EQ(Ball_GetHolderBodyJoints(holder), h.joints) << h.hands;
  }
  static int32_t g_side = 0, g_in_use = 0;
  static uint32_t g_arm = 0, g_body = 0;
  BALL_REACH_SEAMS seams{};
  seams.Anim_GetStateSideWord = [](const GAME_ACTOR*) { return g_side; };
  seams.Actor_IsContactRecordInUse = [](const GAME_ACTOR*) { return g_in_use; };
  seams.Actor_BodySpheresTouch = [](const GAME_ACTOR*, uint32_t a, const GAME_ACTOR*, uint32_t b) {
    g_arm = a, g_body = b;
    return 1;
  };
  Ball_SetReachSeams(&seams);
  static const ANIM_STATE_DESC kReach{0x29000000u}, kOther{0x20000000u};
  CLIP_DESCRIPTION d = clip_fixture::Plain(4);
  d.word_c = 0x40000u | 0x40000000u;
  clip_fixture::WINDOW_CLIP reach_clip(d);
  const struct {
    const ANIM_STATE_DESC* state;
    int32_t side, reach_clip;
    uint32_t arm;
  } rows[] = {{&kReach, 1, 0, 0x180000u}, {&kReach, 0, 1, 0x6000u}, {&kOther, 0, 1, 0x6000u}, {&kOther, 1, 0, 0x180000u}};
  for (const auto& r : rows) {
    Anim_SwitchState(actor_, r.state);
    g_side = r.side;
    if (r.reach_clip) Anim_PlayOnActorSimple(actor_, reach_clip.Clip(), 0.0f, 0.0f, 1.0f, 0, 1, 0, nullptr);
    else actor_->anim_player->layer_a->clip = nullptr;
    EXPECT_EQ(Ball_ReachTouchesHolder(holder, actor_), 1);
    EXPECT_EQ(g_arm, r.arm) << r.state->id << " " << r.side;
    EXPECT_EQ(g_body, 0xffe67u);
  }
  g_in_use = 1;
  EXPECT_EQ(Ball_ReachTouchesHolder(holder, actor_), 0);
  EXPECT_EQ(Ball_ReachTouchesHolder(nullptr, actor_), 0);
  Ball_SetReachSeams(nullptr);
  holder->anim_state->flag_word1 &= ~3u;
}

// The reaction draws among the rows that lack the ball's side (the first
// clip with the state's bit 0, else the second on swapped side bits),
// moves the actor into the locked fade state and plays at a factor of
// 0.9..1.1; a locked actor or no competing row plays nothing.
TEST_F(BallEventAnimsMatch, AReactionPlaysAClipOfTheRowsWithoutTheBallsSide) {
  LOADED_CLIPS clips(Package());
  static int32_t g_captures = 0;
  g_captures = 0;
  BALL_REACTION_SEAMS seams{};
  seams.Ball_GetReactionClass = [](GAME_ACTOR*, int32_t flag) { return flag ? 2 : 0; };
  seams.Replay_CaptureClip = [](GAME_ACTOR*, const ANIM_CLIP*, int32_t channel, int32_t) { g_captures += channel == 11; };
  Ball_SetReactionSeams(&seams);
  const ANIM_REF a = {kA, {}}, b = {kB, {}};
  // The ball to the right of the facing (side 1) or the left (side 2).
  const BALL_REACTION_ROW rows[] = {{a, b, 1u}, {b, a, 2u}};
  for (int32_t c : {0, 2}) Ball_SetReactionRows(c, rows, 2);
  Place(actor_, 0.0f, 0.0f);
  const int32_t facing = Anim_GetActorFacing(actor_);
  const float a_rad = static_cast<float>((facing + 0x4000) & 0xffff) * (6.283185307f / 65536.0f);
  const float ball[4] = {100.0f * std::sin(a_rad), 0.0f, 100.0f * std::cos(a_rad), 1.0f};  // facing - bearing < 0: side 2
  const struct {
    uint32_t bit0;
    int32_t flag;
    uint32_t clip;
    int32_t captures;
  } cases[] = {{1u, 0, kA, 0}, {0u, 1, kA, 1}};
  for (const auto& r : cases) {
    ANIM_STATE* s = actor_->anim_state;
    s->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    s->flag_word1 = (s->flag_word1 & ~1u) | r.bit0;
    g_captures = 0;
    ASSERT_EQ(Ball_PlayReactionAnimation(actor_, r.flag, ball), 1) << r.bit0;
    EXPECT_EQ(Playing(), LOADED_CLIPS::Clip(r.clip)) << r.bit0;
    EXPECT_EQ(actor_->anim_state->desc, &BALL_STATE_FADE);
    EXPECT_NE(actor_->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
    const float factor = Anim_StateParams<BALL_REACTION_WORDS>(actor_->anim_state)->speed_factor;
    EXPECT_GE(factor, 0.9f);
    EXPECT_LE(factor, 1.1f);
    EXPECT_EQ(g_captures, r.captures);
  }
  EXPECT_EQ(Ball_PlayReactionAnimation(actor_, 0, ball), 0) << "locked";
  actor_->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  const BALL_REACTION_ROW both[] = {{a, b, 3u}};
  Ball_SetReactionRows(0, both, 1);
  EXPECT_EQ(Ball_PlayReactionAnimation(actor_, 0, ball), 0) << "no row lacks the side";
  for (int32_t c : {0, 2}) Ball_SetReactionRows(c, nullptr, 0);
  Ball_SetReactionSeams(nullptr);
  actor_->anim_state->flag_word1 &= ~1u;
}

// A standing actor and a free ball: the rows of class 1 compete, each on
// both sides, and the side whose hand point lands on the ball 0.35 s on
// wins; a row of another class or with extra bits the class word carries
// never does; without rows nothing is chosen at the largest distance.
TEST_F(BallEventAnimsMatch, TheCatchRowWhoseHandMeetsTheBallWins) {
  LOADED_CLIPS clips;
  GAME_BALL* ball = Ball_GetCurrentBall();
  Ball_SetHolder(ball, nullptr);
  Place(actor_, 0.0f, 0.0f);
  for (int32_t i = 0; i < 3; ++i) actor_->physics->velocity[i] = 0.0f;
  const ANIM_REF c = {ANIM_CLIP_CATCH, {}};
  const BALL_CATCH_ANIM_ROW rows[] = {{1u, {0.0f, 100.0f, 60.0f, 1.0f}, 0, c},
                                      {1u, {40.0f, 100.0f, 0.0f, 1.0f}, 0, c},
                                      {2u, {-40.0f, 100.0f, 0.0f, 1.0f}, 0, c}};
  Ball_SetCatchAnimRows(rows, 3);
  const int32_t f = Anim_GetRootMotionFacing(actor_) & 0xffff;
  const float a = static_cast<float>(f) * (6.283185307f / 65536.0f);
  // Row 1's mirrored hand (-40, 100, 0) turned by the facing.
  const float want[3] = {std::cos(a) * -40.0f, 100.0f, -std::sin(a) * -40.0f};
  for (int32_t i = 0; i < 3; ++i) ball->position[i] = want[i], ball->velocity[i] = 0.0f;
  int32_t facing = -1, side = -1;
  float d = -1.0f;
  const BALL_CATCH_ANIM_ROW* got = Ball_ChooseCatchAnimation(actor_, &facing, &side, &d);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->hand_offset[0], 40.0f);
  EXPECT_EQ(side, 0) << "mirrored";
  EXPECT_NEAR(d, 0.0f, 1e-3f);
  EXPECT_EQ(facing, f);
  Ball_SetCatchAnimRows(&rows[2], 1);
  EXPECT_EQ(Ball_ChooseCatchAnimation(actor_, &facing, &side, &d), nullptr);
  EXPECT_EQ(d, FLT_MAX);
  Ball_SetCatchAnimRows(nullptr, 0);
  EXPECT_NE(Ball_ChooseCatchAnimation(actor_, &facing, &side, &d), nullptr) << "the shipped standing catch";
}

// A tap reaches a ball in state 6 within 36.576 cm of the posed ball hand
// and sends it up at 213.36 cm/s along the state's move angle at its speed.
class BallTapMatch : public match_fixture::GAME_START_TEST {
 protected:
  default_clips_fixture::LOADED_CLIPS clips_;
};

TEST_F(BallTapMatch, ATapReachesOnlyAPlayReleaseNearTheBallHand) {
  StartLiveGame(5);
  GAME_ACTOR* p = Slot(Home(), 3);
  ASSERT_NE(p, nullptr);
  Place(p, -200.0f, 150.0f);
  for (int32_t f = 0; f < 3; ++f) Player_StepGameFrame(1.0f / 60.0f);
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (ball->holder) Ball_ReleaseFromHolder(ball, 6);
  float hand[4];
  ASSERT_EQ(Anim_GetBallHandPoint(p, hand), 1);
  p->anim_state->speed = 0.5f;
  p->anim_state->move_angle = 0x4000;
  const struct {
    int32_t state;
    float dx;
    int32_t tapped;
  } cases[] = {{6, 0.0f, 1}, {6, 36.5f, 1}, {6, -36.7f, 0}, {7, 0.0f, 0}, {5, 10.0f, 0}};
  for (const auto& c : cases) {
    ball->state = c.state;
    ball->position[0] = hand[0] + c.dx;
    ball->position[1] = hand[1];
    ball->position[2] = hand[2];
    ball->position[3] = 1.0f;
    float v[4] = {-1.0f, -1.0f, -1.0f, -1.0f};
    ASSERT_EQ(Ball_TapVelocity(p, ball, v), c.tapped) << c.state << " " << c.dx;
    if (!c.tapped) {
      EXPECT_EQ(v[1], -1.0f) << "untouched";
      continue;
    }
    EXPECT_NEAR(v[0], 0.5f, 1e-6f);
    EXPECT_EQ(v[1], 213.36f);
    EXPECT_NEAR(v[2], 0.0f, 1e-6f);
    EXPECT_EQ(v[3], 0.0f);
  }
  ball->state = 6;
  ball->position[0] = hand[0];
  const ANIM_CLIP* clip = p->anim_player->layer_a->clip;
  p->anim_player->layer_a->clip = nullptr;
  float v[4];
  EXPECT_EQ(Ball_TapVelocity(p, ball, v), 0) << "no pose on show, no hand";
  p->anim_player->layer_a->clip = clip;
}

}  // namespace
}  // namespace ball_event_anims_test

// The guard stance's stick classes and row search, the rim constants of the
// ball size and the stance played on a started match's defender.
#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/physics/ball_flight_words.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/passes/guard_stance.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace guard_stance_test {

struct GUARD_STANCE_TEST : match_fixture::MATCH_TEST {
  void SetUp() override {
    MATCH_TEST::SetUp();
    StartStepped();
    d_ = Slot(Away(), 1);
    Place(d_, 0.0f, 600.0f);
    d_->anim_player->heading = 0;
  }
  void TearDown() override {
    GameTimer_DetachRoot();
    MATCH_TEST::TearDown();
  }
  void Stick(float magnitude, int32_t angle) {
    d_->controller->stick_magnitude = magnitude;
    d_->controller->stick_angle = angle;
  }
  GAME_ACTOR* d_ = nullptr;
};

TEST_F(GUARD_STANCE_TEST, StickDirectionClasses) {
  struct CASE {
    float magnitude;
    int32_t angle, cls;
  };
  const CASE cases[] = {{0.1f, 0x4000, 2},   {0.11f, 8192, 2},  {0.5f, 8193, 8},   {0.5f, -8193, 16},
                        {0.5f, 24576, 8},    {0.5f, 24577, 4},  {0.5f, -24577, 4}, {0.5f, 0x8000, 4},
                        {0.5f, 1000 + 0x10000, 2}};
  for (const CASE& c : cases) {
    Stick(c.magnitude, c.angle);
    int32_t out = 0;
    EXPECT_EQ(MultiAnim_GetStickDirectionClass(&out, d_, 0), c.cls) << c.magnitude << " " << c.angle;
    EXPECT_EQ(out, c.angle);
  }
}

// A row that only fits mirrored (its ball angle on the other side) is taken
// mirrored, its side bits exchanged.
TEST_F(GUARD_STANCE_TEST, ARowTakenMirroredExchangesItsSideBits) {
  // The defender faces the basket he defends toward; the ball beside him.
  const float dir = static_cast<float>(Actor_GetAttackDirection(d_->team));
  d_->physics->facing = d_->anim_player->heading = dir > 0.0f ? 0 : 0x8000;
  GAME_BALL* ball = Ball_GetCurrentBall();
  ball->position[0] = -dir * 300.0f;
  ball->position[2] = 600.0f;
  d_->tracked_ball = nullptr;
  Stick(0.0f, 0);
  GUARD_STANCE_ROW row{};
  row.flags = 2u | GUARD_ROW_SIDE_A;
  row.max_feet = 94.0f;
  row.angle2 = 90.0f;  // as stored the ball should be at +90 (x > 0)
  GUARD_ROW_CHOICE out{};
  ASSERT_EQ(MultiAnim_FindGuardRow(d_, 0, 0, &row, 1, &out), 1);
  EXPECT_EQ(out.mirrored, 1);
  EXPECT_EQ(MultiAnim_MirrorGuardFlags(row.flags), 2u | GUARD_ROW_SIDE_B);
  ball->position[0] = dir * 300.0f;
  ASSERT_EQ(MultiAnim_FindGuardRow(d_, 0, 0, &row, 1, &out), 1);
  EXPECT_EQ(out.mirrored, 0);
  // Out of the distance band, disabled, or a class the stick misses: none.
  row.max_feet = 5.0f;
  EXPECT_EQ(MultiAnim_FindGuardRow(d_, 0, 0, &row, 1, &out), 0);
  row.max_feet = 94.0f;
  row.flags = 4u;
  EXPECT_EQ(MultiAnim_FindGuardRow(d_, 0, 0, &row, 1, &out), 0);
  EXPECT_EQ(MultiAnim_MirrorGuardFlags(GUARD_ROW_SIDE_A | GUARD_ROW_SIDE_B), GUARD_ROW_SIDE_A | GUARD_ROW_SIDE_B);
}

TEST_F(GUARD_STANCE_TEST, TheTablesHoldTheirRowsAndDefaults) {
  int32_t moving = 0, standing = 0;
  MultiAnim_GetGuardRows(1, &moving);
  MultiAnim_GetGuardRows(0, &standing);
  EXPECT_EQ(moving, GUARD_MOVING_ROWS);
  EXPECT_EQ(standing, GUARD_STANDING_ROWS);
  EXPECT_NE(MultiAnim_GetGuardDefaultRow(1)->animation.name_hash, 0u);
}

// In live play with the ball held the stance holds; once the ball is dead
// the defender goes back to free movement.
TEST_F(GUARD_STANCE_TEST, TheStanceHoldsWhileTheBallIsHeld) {
  GameType_SetState(GAME_STATE_LIVE);
  Ball_SetHolder(Ball_GetCurrentBall(), Slot(Home(), 1));
  Ball_GetCurrentBall()->state = 1;
  d_->anim_state->state_flags = 0;
  ASSERT_EQ(MultiAnim_SwitchAnimState(d_, &GUARD_STANCE_STATE, nullptr), 1);
  EXPECT_NE(d_->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
  EXPECT_EQ(MultiAnim_UpdateGuardStance(d_), 0);
  EXPECT_EQ(d_->anim_state->desc, &GUARD_STANCE_STATE);
  Ball_GetCurrentBall()->state = 9;
  EXPECT_EQ(MultiAnim_UpdateGuardStance(d_), 1);
  EXPECT_NE(d_->anim_state->desc, &GUARD_STANCE_STATE);
}

// On the default clips a standing defender enters the stance on one of the
// shuffles, locked, with the row's flag word and its turn stored.
TEST_F(GUARD_STANCE_TEST, EnteringPlaysTheChosenRowsShuffle) {
  default_clips_fixture::LOADED_CLIPS clips;
  MultiAnim_ResolveGuardRows();
  GameType_SetState(GAME_STATE_LIVE);
  Ball_SetHolder(Ball_GetCurrentBall(), Slot(Home(), 1));
  Place(Slot(Home(), 1), 150.0f, 300.0f);
  Stick(0.0f, 0);
  d_->anim_state->state_flags = 0;
  ASSERT_EQ(MultiAnim_SwitchAnimState(d_, &GUARD_STANCE_STATE, nullptr), 1);
  const ANIM_CLIP* played = d_->anim_player->layer_a->clip;
  EXPECT_TRUE(played == clips.Clip(ANIM_CLIP_SHUFFLE_L) || played == clips.Clip(ANIM_CLIP_SHUFFLE_R) ||
              played == clips.Clip(ANIM_CLIP_SHUFFLE_BACK));
  EXPECT_NE(d_->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
  const GUARD_STANCE_BLOCK* b = reinterpret_cast<const GUARD_STANCE_BLOCK*>(d_->anim_state->params);
  EXPECT_NE(b->flags & GUARD_ROW_CLASSES, 0u);
  EXPECT_EQ(b->turn_rate, b->remaining_turn);
  EXPECT_FLOAT_EQ(b->turn_end, GameTimer_GetRootSeconds() + 1.0f);
  EXPECT_EQ(b->end_time, -1.0f);
  d_->anim_state->state_flags = 0;
  MultiAnim_SwitchAnimState(d_, &ANIM_STATE_MOVE, nullptr);
  for (int32_t moving = 0; moving < 2; ++moving) {
    int32_t n = 0;
    GUARD_STANCE_ROW* r = MultiAnim_GetGuardRows(moving, &n);
    for (int32_t i = 0; i <= n; ++i) r[i].animation.animation = r[i].mirrored.animation = nullptr;
  }
}

TEST_F(GUARD_STANCE_TEST, PointsAroundAndBesideTheActor) {
  const float dir = static_cast<float>(Actor_GetAttackDirection(d_->team));
  Place(d_, 0.0f, 0.0f);
  GAME_BALL* ball = Ball_GetCurrentBall();
  Ball_SetHolder(ball, nullptr);
  ball->position[0] = 500.0f;  // the ball along +x
  ball->position[2] = 0.0f;
  struct CASE {
    int32_t side;
    float x, z;
  };
  const CASE around[] = {{0, 0.0f, dir * 91.44f}, {1, 0.0f, -91.44f}, {2, 0.0f, 91.44f}, {3, 91.44f, 0.0f}};
  for (const CASE& c : around) {
    float out[4];
    MultiAnim_PointAroundActor(d_, c.side, out);
    EXPECT_NEAR(out[0], c.x, 1e-2f) << c.side;
    EXPECT_NEAR(out[2], c.z, 1e-2f) << c.side;
  }
  const CASE beside[] = {{0, 60.96f, 0.0f}, {1, 0.0f, -60.96f}, {2, 0.0f, 60.96f}, {3, 0.0f, dir * 60.96f}};
  for (const CASE& c : beside) {
    float out[4];
    MultiAnim_PointBesideActor(d_, c.side, out);
    EXPECT_NEAR(out[0], c.x, 1e-2f) << c.side;
    EXPECT_NEAR(out[2], c.z, 1e-2f) << c.side;
  }
}

// A pass on its way past the defender: reachable in front of him, not
// when he faces along it, when it moves away, or when it is too high.
TEST_F(GUARD_STANCE_TEST, ADefenderCanDeflectAPassCrossingHim) {
  GAME_ACTOR* r = Slot(Home(), 2);
  Place(d_, 0.0f, 0.0f);
  Place(r, 500.0f, 0.0f);
  GAME_BALL* ball = Ball_GetCurrentBall();
  Ball_SetHolder(ball, nullptr);
  ball->receiver = r;
  struct CASE {
    const char* what;
    float vx, height;
    int32_t facing, deflects;
  };
  const CASE cases[] = {{"across his facing", 1000.0f, 120.0f, 0, 1},
                        {"along his facing", 1000.0f, 120.0f, 0x4000, 0},
                        {"moving away", -1000.0f, 120.0f, 0, 0},
                        {"too slow to arrive in 0.2 s", 500.0f, 120.0f, 0, 0},
                        {"over his reach", 1000.0f, 900.0f, 0, 0}};
  for (const CASE& c : cases) {
    ball->position[0] = -200.0f;
    ball->position[1] = c.height;
    ball->position[2] = 0.0f;
    ball->velocity[0] = c.vx;
    ball->velocity[1] = ball->velocity[2] = 0.0f;
    d_->physics->facing = d_->anim_player->heading = c.facing;
    GAME_ACTOR* handler = nullptr;
    EXPECT_EQ(MultiAnim_CanDeflectBall(d_, nullptr, &handler, ball->position), c.deflects) << c.what;
    EXPECT_EQ(handler, r) << c.what;
  }
}

TEST_F(GUARD_STANCE_TEST, SmallQueries) {
  d_->anim_state->state_flags = ANIM_STATE_MOVE_LOCK;
  EXPECT_EQ(MultiAnim_RequestMoveState(d_, 94, 2), 0);
  EXPECT_EQ(d_->controller->requested_move, 94);
  d_->anim_state->state_flags = 0;
  EXPECT_EQ(MultiAnim_RequestMoveState(d_, 94, 2), 1);
  EXPECT_EQ(d_->anim_state->desc, Anim_GetMoveState(94));
  const MULTIANIM_TIMED_VALUE timed{7, GameTimer_GetRootSeconds() + 1.0f};
  EXPECT_EQ(MultiAnim_GetTimedValue(&timed), 7);
  const MULTIANIM_TIMED_VALUE lapsed{7, GameTimer_GetRootSeconds() - 1.0f};
  EXPECT_EQ(MultiAnim_GetTimedValue(&lapsed), 0);
  d_->anim_state->flag_word1 = 1u;
  EXPECT_EQ(MultiAnim_GetHeldBallHand(d_), 1);
}

TEST(BallReach, FlightWordsDecide) {
  GAME_BALL ball{};
  ball.index = 3;
  Ball_ResetFlightWords();
  BALL_FLIGHT_WORDS* w = Ball_GetFlightWords(&ball);
  struct CASE {
    int32_t state, first, second, out;
  };
  const CASE cases[] = {{3, 0, 1, 1}, {3, 0, 0, 0}, {9, 0, 0, 1}, {9, 1, 0, 0}, {5, 0, 1, 0}};
  for (const CASE& c : cases) {
    ball.state = c.state;
    w->first = c.first;
    w->second = c.second;
    EXPECT_EQ(Ball_IsOutOfReach(&ball), c.out) << c.state << c.first << c.second;
  }
  w->counters[0] = 129;
  w->counters[1] = 32;
  EXPECT_EQ(Ball_TestFlightCounters(&ball), 0);
  w->counters[1] = 33;
  EXPECT_EQ(Ball_TestFlightCounters(&ball), 1);
  ball.index = 40;
  EXPECT_EQ(Ball_GetFlightWords(&ball), nullptr);
  Ball_ResetFlightWords();
}

// On the default clip set: the guard rows' shuffles resolve, the timed
// record takes its clip's length and root travel, a reference list stops
// at the first name that does not resolve; the no-animation hash is never
// looked up.
TEST(PassHelperResolution, OnTheDefaultClips) {
  default_clips_fixture::LOADED_CLIPS clips;
  MultiAnim_ResolveGuardRows();
  int32_t n = 0;
  GUARD_STANCE_ROW* rows = MultiAnim_GetGuardRows(1, &n);
  EXPECT_EQ(rows[0].animation.animation.get(), clips.Clip(ANIM_CLIP_SHUFFLE_L));
  EXPECT_EQ(rows[0].mirrored.animation.get(), clips.Clip(ANIM_CLIP_SHUFFLE_R));
  EXPECT_NE(MultiAnim_GetGuardDefaultRow(0)->animation.animation.get(), nullptr);

  MULTIANIM_TIMED_RECORD timed[2] = {};
  timed[0].first.name_hash = ANIM_CLIP_SHUFFLE_L;
  timed[1].first.name_hash = ANIM_NO_ANIMATION_HASH;
  timed[1].end_time = 0.5f;
  MultiAnim_ResolveTimedRecords(timed, 2);
  const ANIM_CLIP* l = clips.Clip(ANIM_CLIP_SHUFFLE_L);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(timed[0].end_time, l->duration);
  ANIM_ROOT_DELTA d{};
  Anim_SampleRootDelta(l, 0.0f, l->duration, &d);
  EXPECT_EQ(timed[0].root_delta[0], d.dx);
  EXPECT_EQ(timed[0].root_delta[1], d.dz);
  EXPECT_EQ(timed[1].first.animation.get(), nullptr);
  EXPECT_EQ(timed[1].end_time, 0.5f);

  ANIM_REF refs[4] = {{ANIM_CLIP_SHUFFLE_L, {}}, {ANIM_CLIP_SHUFFLE_R, {}}, {0x12345u, {}}, {ANIM_CLIP_SHUFFLE_BACK, {}}};
  int32_t a = 0, b = 0;
  void* const linked[3] = {&a, &b, nullptr};
  MULTIANIM_REFERENCE_LIST list{refs, 0, linked, 0};
  MultiAnim_ResolveReferenceLists(&list, 1);
  EXPECT_EQ(list.count, 2);
  EXPECT_EQ(list.linked_count, 2);
  // A table resolves every entry; the no-animation hash and 0 hold nothing
  // (a stale resource cleared), an unknown name nothing.
  ANIM_REF table[4] = {{ANIM_CLIP_SHUFFLE_R, {}}, {ANIM_NO_ANIMATION_HASH, {}}, {0, {}}, {0x12345u, {}}};
  table[1].animation = const_cast<ANIM_CLIP*>(l);
  MultiAnim_ResolveReferenceTable(table, 4);
  EXPECT_EQ(table[0].animation.get(), clips.Clip(ANIM_CLIP_SHUFFLE_R));
  for (int32_t i = 1; i < 4; ++i) EXPECT_EQ(table[i].animation.get(), nullptr) << i;
  // Leave the rows as a test without the clips finds them.
  for (int32_t moving = 0; moving < 2; ++moving) {
    GUARD_STANCE_ROW* r = MultiAnim_GetGuardRows(moving, &n);
    for (int32_t i = 0; i <= n; ++i) r[i].animation.animation = r[i].mirrored.animation = nullptr;
  }
}

TEST(BallRimConstants, ForBallScaleOne) {
  MultiAnim_SetBallRimConstants(1.0f);
  const BALL_RIM_CONSTANTS* r = MultiAnim_GetBallRimConstants();
  const float x = 11.811f;
  const float expected[22] = {x + 0.60324955f, 22.320251f, 1274.445f, 288.95673f, 7.239f, -7.239f,
                              -0.034899496f, 0.034899496f, 0.99939084f, 0.99939084f, 0.99939084f,
                              1303.7026f - 0.034899496f * x, 289.80225f + 0.99939084f * x, 1303.7026f,
                              1303.7026f, 289.80225f, 289.80225f, 6.9416676f, 6.9416676f, 6.9416676f, x, x};
  for (int32_t i = 0; i < 22; ++i) EXPECT_EQ(r->words[i], expected[i]) << i;
  for (int32_t i = 22; i < 26; ++i) EXPECT_EQ(r->words[i], 0.0f) << i;
  for (int32_t f : r->flags) EXPECT_EQ(f, 1);
  for (float v : r->rest) EXPECT_EQ(v, 0.0f);
  EXPECT_EQ(r->count, 10);
  MultiAnim_SetBallRimConstants(0.95f);
  EXPECT_FLOAT_EQ(MultiAnim_GetBallRimConstants()->words[0], 0.95f * 11.811f + 0.60324955f);
}

}  // namespace guard_stance_test

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/anim/ball/block_candidates.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/clip/standard_skeleton.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/anim_step.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/actions/action_tuning.h"
#include "gameplay/ball/actions/ball_actions.h"
#include "gameplay/ball/physics/ball_physics.h"
#include "gameplay/ball/physics/ball_prediction.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/contact/rebound_tips.h"
#include "gameplay/players/clips/pose_chains.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/teamai/shots/tip_search.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace tip_search_test {

// A live default game with the default clips: the rebounder stands clear
// of everybody facing +z, the others far off, the ball loose in the air.
constexpr float kX = 300.0f, kZ = 500.0f;
class TIP_SEARCH_TEST : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    StartLiveGame(3);
    BALL_TIP_SEAMS s{};
    s.TeamAI_SearchTipAnimation = &TeamAI_SearchTipAnimation;
    s.Ball_SetupCatch = &Ball_SetupCatch;
    Ball_SetTipSeams(&s);
    ball = Ball_GetCurrentBall();
    Ball_ReleaseFromHolder(ball, 4);
    rebounder = Slot(Away(), 1);
    int32_t i = 0;
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a), ++i)
      if (a != rebounder) Place(a, -700.0f + 60.0f * static_cast<float>(i), -1100.0f);
    Stand(rebounder, kX, kZ);
    rebounder->physics->facing = 0;
    Anim_SetHeading(rebounder->anim_player, 0);
    rebounder->anim_state->state_flags &= ~ANIM_STATE_OWN_FACING;
    for (int32_t i = 0; i < 3; ++i) rebounder->physics->velocity[i] = 0.0f;
    // The kz_tip's tipping hand where it stands highest, from the root at
    // the clip's start (facing +z: no turn).
    const ANIM_CLIP* clip = clips.Clip(ANIM_CLIP_TIP);
    ASSERT_NE(clip, nullptr);
    float best = -FLT_MAX;
    for (float t = 0.0f; t <= clip->duration; t += TEAMAI_TIP_FRAME) {
      KZMATRIX world[PLAYER_SKELETON_JOINTS];
      Anim_SampleClipWorldPose(clip, t, world);
      const float* p = world[ANIM_JOINT_HAND_A].m[3];
      if (p[1] > best) best = p[1], meet_time = t, hand[0] = kX + p[0], hand[1] = p[1], hand[2] = kZ + p[2];
    }
  }
  void TearDown() override {
    Ball_SetTipSeams(nullptr);
    GAME_START_TEST::TearDown();
  }
  // The ball dropped from rest so that its path passes `at` after dt.
  void DropThrough(const float at[3], float dt) {
    float p[4] = {at[0], at[1], at[2], 1.0f};
    for (int32_t pass = 0; pass < 2; ++pass) {
      Ball_PlaceActionBall(ball, p);
      for (int32_t i = 0; i < 3; ++i) ball->kinematic->velocity[i] = 0.0f;
      Ball_SyncFromCentimetres(ball->kinematic);
      float q[4] = {};
      Ball_PredictState(ball, q, dt);
      for (int32_t i = 0; i < 3; ++i) p[i] += at[i] - q[i];
    }
  }
  int32_t Search(BALL_TIP_SEARCH* r, int32_t limit) {
    Ball_ResetTipSearch(r);
    BALL_TIP_QUERY q{};
    q.table = Ball_GetTipTable(0);
    q.actor = rebounder;
    q.facing = 0;
    q.limit = limit;
    q.computer = 1;
    return TeamAI_SearchTipAnimation(r, &q);
  }

  default_clips_fixture::LOADED_CLIPS clips;  // before the game start resolves the tables
  GAME_BALL* ball = nullptr;
  GAME_ACTOR* rebounder = nullptr;
  float hand[3] = {};
  float meet_time = 0.0f;
};

// The default tip row meets a ball whose path passes within its reach of
// the hand's highest point when the clip gets there: 30.48 cm off in the
// floor plane, 7.62 cm below to 30.48 cm above. Farther off, nothing.
TEST_F(TIP_SEARCH_TEST, TheTipRowMeetsABallWithinTheHandsReach) {
  const struct {
    float dx, dy;
    int32_t found;
  } cases[] = {{0.0f, 0.0f, 1}, {25.0f, 0.0f, 1}, {0.0f, 25.0f, 1}, {0.0f, -5.0f, 1},
               {45.0f, 0.0f, 0}, {0.0f, 45.0f, 0}, {0.0f, -20.0f, 0}, {200.0f, 0.0f, 0}};
  for (const auto& k : cases) {
    const float at[3] = {hand[0] + k.dx, hand[1] + k.dy, hand[2]};
    DropThrough(at, meet_time);
    BALL_TIP_SEARCH r;
    EXPECT_EQ(Search(&r, 0), k.found) << k.dx << " " << k.dy;
    EXPECT_EQ(r.found, k.found);
    if (!k.found) continue;
    EXPECT_EQ(r.result, &Ball_GetTipTable(0)->rows[0]);
    EXPECT_EQ(r.animation, clips.Clip(ANIM_CLIP_TIP));
    EXPECT_FLOAT_EQ(r.start_time, 0.0f);
    EXPECT_FLOAT_EQ(r.tip_time, meet_time);
    EXPECT_NEAR(r.offset[0], k.dx, 1.0f) << "the miss, ball less hand";
    EXPECT_NEAR(r.offset[1], k.dy, 1.0f);
    EXPECT_EQ(r.move_flags, 0x4000u) << "the row's tip-in";
  }
}

// A ball that comes too soon for the whole clip is met by starting into
// the wind-up, no more than the limit's frames; a held ball finds nothing.
TEST_F(TIP_SEARCH_TEST, AnEarlyBallSkipsTheWindUpWithinTheLimit) {
  const float early = 12.0f * TEAMAI_TIP_FRAME;
  DropThrough(hand, meet_time - early);
  BALL_TIP_SEARCH r;
  EXPECT_EQ(Search(&r, 0), 0) << "no skip allowed";
  ASSERT_EQ(Search(&r, 25), 1);
  EXPECT_NEAR(r.start_time, early, 2.5f * TEAMAI_TIP_FRAME);
  Ball_AttachToActor(ball, Slot(Home(), 1));
  EXPECT_EQ(Search(&r, 25), 0) << "a held ball";
}

// A team-mate tip counts only where the ball is met within the query's
// radius of the team-mate (floor plane); without a team-mate any meeting
// counts.
TEST_F(TIP_SEARCH_TEST, ATeammateTipMeetsTheBallNearTheTeammate) {
  DropThrough(hand, meet_time);
  const struct {
    float mate_dx;  // team-mate beside the meeting point, cm
    bool named;
    int32_t found;
  } cases[] = {{100.0f, true, 1}, {150.0f, true, 1}, {160.0f, true, 0}, {400.0f, false, 1}};
  for (const auto& k : cases) {
    const float mate[4] = {hand[0] + k.mate_dx, 0.0f, hand[2], 1.0f};
    BALL_TIP_SEARCH r;
    Ball_ResetTipSearch(&r);
    BALL_TIP_QUERY q{};
    q.table = Ball_GetTipTable(0);
    q.actor = rebounder;
    q.computer = 1;
    q.direction = k.named ? mate : nullptr;
    q.radius_sq = 152.4f * 152.4f;
    EXPECT_EQ(TeamAI_SearchTipAnimation(&r, &q), k.found) << k.mate_dx << " " << k.named;
  }
}

// In a match: a rebound jump (move 114) plays the found tip from its start
// and the hands take the ball coming down onto them. A ball out of reach
// starts no jump and the request is not entered again.
TEST_F(TIP_SEARCH_TEST, AReboundJumpCatchesTheBallComingDownInAMatch) {
  DropThrough(hand, meet_time);
  rebounder->controller->requested_move = 114;
  Anim_StepActor(rebounder);
  ASSERT_EQ(rebounder->anim_state->desc, &BALL_TIP_STATE);
  EXPECT_EQ(rebounder->anim_player->layer_a->clip, clips.Clip(ANIM_CLIP_TIP));
  EXPECT_NE(Anim_StateParams<BALL_TIP_WORDS>(rebounder->anim_state)->grab, 0) << "the catch set-up";
  rebounder->controller->requested_move = 0;
  for (int32_t f = 0; f < 90 && ball->holder != rebounder; ++f) Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_EQ(ball->holder, rebounder);

  GAME_ACTOR* far = Slot(Away(), 2);
  Place(far, kX + 400.0f, kZ);
  Ball_ReleaseFromHolder(ball, 4);
  DropThrough(hand, meet_time);
  far->controller->requested_move = 114;
  Anim_StepActor(far);
  EXPECT_NE(far->anim_state->desc, &BALL_TIP_STATE);
  EXPECT_EQ(far->controller->requested_move, 0) << "not re-entered";
}

}  // namespace tip_search_test

#include "gameplay/anim/courtside/seat_states.h"

#include <gtest/gtest.h>

#include "engine/input/actor_controller.h"
#include "engine/math/random.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/move_entry.h"
#include "gameplay/teamai/core/activity_modes.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"

namespace seat_states_test {

using clip_fixture::Plain;
using clip_fixture::WINDOW_CLIP;
using match_fixture::MATCH_TEST;

// One second of root travel 100 cm along +x, event 157 at 0.5 s: far 100, near 50.
CLIP_DESCRIPTION SitClip() {
  CLIP_DESCRIPTION d = Plain(31);
  for (int32_t k = 0; k < 31; ++k) d.root_keys[static_cast<size_t>(k)].x = 100.0f * static_cast<float>(k) / 30.0f;
  d.events.push_back({157, 0.5f, {}});
  return d;
}

// A clip whose event 6 (getting up) lies at 0.9 s; flags as given.
CLIP_DESCRIPTION GetUpClip(uint32_t flags) {
  CLIP_DESCRIPTION d = Plain(31);
  d.flags = flags;
  d.events.push_back({6, 0.9f, {}});
  return d;
}

class SEAT_STATES_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    bench = Actor_GetFirstBench();
    ASSERT_NE(bench, nullptr);
    bench->body = &body;
    body = COLLISION_BODY{};
    bench->scale = 1.0f;
    GameTimer_SetRootSeconds(10.0f);
    Util_GetGameRandomGenerator().Seed(77);
    TeamAI_ResetActivityModes();
  }
  void TearDown() override {
    for (SIT_DOWN_ROW& r : SIT_DOWN_ROWS) r.animation->animation = nullptr;
    TeamAI_DeriveSitDownRows();
    bench->body = nullptr;
    MATCH_TEST::TearDown();
  }
  void Request(int32_t move) {
    bench->controller->requested_move = move;
    Anim_SwitchState(bench, Anim_GetMoveState(move));
  }
  const ANIM_CLIP* Playing() const { return bench->anim_player->layer_a->clip; }
  GAME_ACTOR* bench = nullptr;
  COLLISION_BODY body{};
};

TEST_F(SEAT_STATES_TEST, SitDownWhileSeatedGoesStraightToTheSeatedState) {
  for (int32_t seat : {1, 2, 8}) {
    Anim_SwitchState(bench, &ANIM_STATE_MOVE);
    const ANIM_CLIP* before = Playing();
    bench->anim_state->seat_state = seat;
    Request(149);
    EXPECT_EQ(bench->anim_state->desc, &ANIM_STATE_BENCH_SEATED) << seat;
    EXPECT_EQ(Playing(), before) << seat;
  }
}

TEST_F(SEAT_STATES_TEST, SitDownStartTimeFallsLinearlyBetweenFarAndNear) {
  WINDOW_CLIP clip(SitClip());
  for (SIT_DOWN_ROW& r : SIT_DOWN_ROWS) r.animation->animation = clip.Clip();
  TeamAI_DeriveSitDownRows();
  EXPECT_NEAR(SIT_DOWN_ROWS[0].far_distance, 100.0f, 0.2f);
  EXPECT_NEAR(SIT_DOWN_ROWS[0].near_distance, 50.0f, 0.2f);
  EXPECT_FLOAT_EQ(SIT_DOWN_ROWS[0].sit_time, 0.5f);
  const struct {
    float distance, start;
  } cases[] = {{250.0f, 0.0f}, {100.0f, 0.0f}, {75.0f, 0.25f}, {50.0f, 0.5f}, {20.0f, 0.5f}};
  for (const auto& c : cases) {
    Anim_SwitchState(bench, &ANIM_STATE_MOVE);
    bench->anim_state->seat_state = 0;
    float* spot = bench->anim_state->sideline_spot;
    spot[0] = 500.0f, spot[1] = 0.0f, spot[2] = 200.0f, spot[3] = 1.0f;
    bench->physics->position[0] = 500.0f - c.distance;
    bench->physics->position[2] = 200.0f;
    Request(149);
    ASSERT_EQ(Playing(), clip.Clip());
    EXPECT_NEAR(bench->anim_player->layer_a->time, c.start, 0.01f) << c.distance;
    EXPECT_EQ(bench->anim_state->seat_state, 8);
    EXPECT_EQ(bench->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, ANIM_STATE_MOVE_LOCK);
    EXPECT_EQ(TeamAI_GetActivityModeRecord(bench)->mode, &ACTIVITY_MODE_HELD);
    const float rate = bench->anim_player->layer_a->rate;
    EXPECT_TRUE(rate >= 0.85f && rate < 1.25f) << rate;
  }
}

TEST_F(SEAT_STATES_TEST, StandingActorsWalkOffUnlessAGetUpClipStillRuns) {
  WINDOW_CLIP once(GetUpClip(0));
  WINDOW_CLIP loop(GetUpClip(ANIM_CLIP_LOOPS));
  // No get-up event and a root well above the bench: standing.
  CLIP_DESCRIPTION standing = Plain(31);
  for (CLIP_WRITER_ROOT_KEY& k : standing.root_keys) k.y = 100.0f;
  WINDOW_CLIP still(standing);
  const struct {
    const ANIM_CLIP* clip;
    int32_t move;
    bool stays;
  } cases[] = {{once.Clip(), 150, true},  {once.Clip(), 151, true},  {loop.Clip(), 150, false},
               {still.Clip(), 150, false}, {still.Clip(), 151, false}};
  for (const auto& c : cases) {
    Anim_SwitchState(bench, &ANIM_STATE_MOVE);
    Anim_PlayOnActorSimple(bench, c.clip, 0.0f, 0.0f, 1.0f, 0, 0, 0, nullptr);
    bench->anim_state->seat_state = 0;
    Request(c.move);
    if (c.stays) {
      EXPECT_EQ(bench->anim_state->seat_state, 7);
      EXPECT_EQ(bench->anim_state->desc, Anim_GetMoveState(c.move)) << c.move;
      EXPECT_EQ(Playing(), c.clip);
    } else {
      EXPECT_NE(bench->anim_state->desc, Anim_GetMoveState(c.move)) << c.move;
      EXPECT_EQ(bench->anim_state->seat_state, 0);
    }
  }
}

TEST_F(SEAT_STATES_TEST, SeatPoseFallsBackToMove153) {
  const struct {
    int32_t move, seat;
  } cases[] = {{152, 3}, {153, 2}, {154, 6}, {150, 2}, {0, 2}};
  for (const auto& c : cases) {
    bench->controller->requested_move = c.move;
    Anim_SwitchState(bench, &ANIM_STATE_BENCH_SEAT_POSE);
    EXPECT_EQ(bench->anim_state->seat_state, c.seat) << c.move;
    EXPECT_EQ(TeamAI_GetActivityModeRecord(bench)->mode, &ACTIVITY_MODE_WATCH);
  }
  EXPECT_EQ(Anim_PickSeatPoseAnim(151, 1, 1), nullptr);
  EXPECT_EQ(Anim_IsSeatPoseAnim(nullptr, 153, 1, 3), 0);
}

TEST_F(SEAT_STATES_TEST, SeatSpotFallsBackToTheTeamVectorOrTheDefault) {
  float spot[4];
  int32_t facing = 0;
  float* home = bench->anim_state->sideline_spot;
  // A home spot away from centre court is the spot.
  home[0] = 200.0f, home[1] = 0.0f, home[2] = 100.0f, home[3] = 0.0f;
  Anim_GetSeatSpot(bench, spot, &facing);
  EXPECT_FLOAT_EQ(spot[0], 200.0f);
  EXPECT_FLOAT_EQ(spot[2], 100.0f);
  EXPECT_EQ(facing, 0xc000);
  // Near centre court: the team's first vector.
  TEAM_GAME_RECORD* team = bench->team;
  ASSERT_NE(team, nullptr);
  team->bench_centre[0] = 300.0f, team->bench_centre[2] = -40.0f;
  home[0] = 10.0f, home[2] = 10.0f, home[3] = 0.0f;
  Anim_GetSeatSpot(bench, spot, &facing);
  EXPECT_FLOAT_EQ(spot[0], 300.0f);
  EXPECT_FLOAT_EQ(spot[2], -40.0f);
  // Without a team: (822.96, 0, 0, 1).
  bench->team = nullptr;
  home[0] = home[2] = home[3] = 0.0f;
  Anim_GetSeatSpot(bench, spot, &facing);
  bench->team = team;
  EXPECT_FLOAT_EQ(spot[0], 822.96f);
  EXPECT_FLOAT_EQ(spot[2], 0.0f);
  EXPECT_FLOAT_EQ(spot[3], 1.0f);
}

TEST_F(SEAT_STATES_TEST, PullTowardSeatMovesATenthAndTurnsAtMostFourDegrees) {
  float* home = bench->anim_state->sideline_spot;
  home[0] = 600.0f, home[1] = 0.0f, home[2] = 0.0f, home[3] = 1.0f;  // facing -0x4000 by the stand rule
  bench->physics->position[0] = 500.0f;
  bench->physics->position[2] = 50.0f;
  Anim_TurnActorTo(bench, 0);
  bench->anim_state->seat_state = 2;
  Anim_PullTowardSeat(bench);
  EXPECT_FLOAT_EQ(bench->physics->position[0], 500.0f);
  bench->anim_state->seat_state = 1;
  Anim_PullTowardSeat(bench);
  EXPECT_NEAR(bench->physics->position[0], 510.0f, 1e-3f);
  EXPECT_NEAR(bench->physics->position[2], 45.0f, 1e-3f);
  EXPECT_EQ(bench->physics->facing & 0xffff, 0x10000 - 728);
}

}  // namespace seat_states_test

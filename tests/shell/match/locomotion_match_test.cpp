#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/locomotion/action_block.h"
#include "gameplay/multianim/locomotion/action_state_tables.h"
#include "gameplay/multianim/locomotion/locomotion_state.h"
#include "league/game_mode/state/game_mode_init.h"
#include "tests/shell/match/default_match.h"

namespace locomotion_match_test {

class LOCOMOTION_IN_A_DEFAULT_MATCH : public match_fixture::GAME_START_TEST {};

// In a default match the on-court players spend most live-play frames in
// the locomotion state.
TEST_F(LOCOMOTION_IN_A_DEFAULT_MATCH, OnCourtPlayersSpendMostLivePlayFramesInTheState) {
  default_match::SCALE_LEVEL level(1);
  default_match::DEFAULT_MATCH match;
  default_match::DEFAULT_MATCH::Start(3);
  int64_t player_frames = 0, in_state = 0;
  for (int32_t f = 0; f < 60 * 120; ++f) {
    default_match::DEFAULT_MATCH::Step();
    if (GameType_GetCurrentStateId() != GAME_STATE_LIVE) continue;
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
      if (Actor_GetCourtSlot(a) <= 0 || !a->anim_state) continue;
      ++player_frames;
      if (a->anim_state->desc == &ANIM_STATE_ACTION) ++in_state;
    }
  }
  ASSERT_GT(player_frames, 0);
  EXPECT_GT(2 * in_state, player_frames) << "most live-play frames in the locomotion state";
}

// An off-ball player on his way somewhere at a moderate wanted speed jogs:
// in live play, of the frames in which a player without the ball has
// settled in a moving gait at a wanted speed between a walk and a run, most
// play the jog and cover ground at a jog's pace; a player wanting full
// speed sprints.
TEST_F(LOCOMOTION_IN_A_DEFAULT_MATCH, OffBallPlayersAtAModerateWantedSpeedJog) {
  default_match::SCALE_LEVEL level(1);
  default_match::DEFAULT_MATCH match;
  default_match::DEFAULT_MATCH::Start(3);
  int64_t moderate = 0, jogging = 0, full = 0, sprinting = 0;
  double jog_speed = 0.0;
  for (int32_t f = 0; f < 60 * 120; ++f) {
    default_match::DEFAULT_MATCH::Step();
    if (GameType_GetCurrentStateId() != GAME_STATE_LIVE) continue;
    const GAME_BALL* ball = Ball_GetCurrentBall();
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
      if (Actor_GetCourtSlot(a) <= 0 || !a->physics || (ball && ball->holder == a)) continue;
      const LOCOMOTION_BLOCK* b = MultiAnim_GetActionBlock(a);
      if (!b || b->active.kind != 1 || !b->active.entry || b->active.time < 0.4f) continue;
      const float wanted = b->measure[1].speed;
      const uint32_t clip = b->active.entry->name_hash;
      if (wanted >= 0.5f && wanted <= 0.75f) {
        ++moderate;
        if (clip == ANIM_CLIP_JOG) {
          ++jogging;
          jog_speed += std::hypot(a->physics->velocity[0], a->physics->velocity[2]);
        }
      } else if (wanted >= 0.99f) {
        ++full;
        sprinting += clip == ANIM_CLIP_SPRINT;
      }
    }
  }
  ASSERT_GT(moderate, 0) << "some settled frames at a moderate wanted speed";
  EXPECT_GT(2 * jogging, moderate) << jogging << " of " << moderate << " frames jog";
  ASSERT_GT(jogging, 0);
  const double pace = jog_speed / static_cast<double>(jogging);
  EXPECT_GT(pace, 250.0) << "a jog covers ground faster than a walk";
  EXPECT_LT(pace, 360.0) << "and slower than a run";
  ASSERT_GT(full, 0) << "some settled frames at full wanted speed";
  EXPECT_GT(2 * sprinting, full) << sprinting << " of " << full << " frames sprint";
}

}  // namespace locomotion_match_test

// A default match through the program's services: the animation layer's
// answers about a player's state reach the tables that ask for them, and
// answer by the player's own state and clip in live play.
#include <gtest/gtest.h>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/ball/ball_chase.h"
#include "gameplay/anim/ball/shooting_state.h"
#include "gameplay/anim/ball/shot_queries.h"
#include "gameplay/anim/body/turnarounds.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/events/category_handlers.h"
#include "gameplay/rules/court/rules_court.h"
#include "tests/shell/match/default_match.h"

namespace anim_answers_match_test {

using default_match::DEFAULT_MATCH;

class ANIM_ANSWERS : public match_fixture::GAME_START_TEST {};

// Every shot a default game plays asks its time to event 40 of the clip it
// is in; outside the shot states the answer is 0.
TEST_F(ANIM_ANSWERS, ShotsInPlayTimeEventFortyFromTheirOwnClip) {
  DEFAULT_MATCH match;
  DEFAULT_MATCH::Start(7);
  const auto time_to_40 = Anim_GetShootingServices()->Anim_GetTimeToEvent40;
  ASSERT_NE(time_to_40, nullptr);
  int32_t shot_frames = 0, ahead = 0;
  for (int32_t f = 0; f < 2 * 60 * 60; ++f) {
    DEFAULT_MATCH::Step();
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
      const ANIM_LAYER* l = p->anim_player ? p->anim_player->layer_a : nullptr;
      if (!Anim_IsInShotState(p)) {
        EXPECT_EQ(time_to_40(p), 0.0f);
        continue;
      }
      const ANIM_EVENT* e40 = l && l->clip ? Anim_FindEvent(l->clip, 40) : nullptr;
      if (!e40) continue;
      ++shot_frames;
      EXPECT_FLOAT_EQ(time_to_40(p), e40->time - l->time);
      ahead += e40->time > l->time;
    }
  }
  EXPECT_GT(shot_frames, 0);
  EXPECT_GT(ahead, 0) << "shots seen before their event 40";
}

// A loose ball may be gone after (chased, saved, dived for) only in live
// play while nobody holds it; a default game has both kinds of frame.
TEST_F(ANIM_ANSWERS, ALooseBallMayBeGoneAfterOnlyInLivePlayWithoutAHolder) {
  DEFAULT_MATCH match;
  DEFAULT_MATCH::Start(7);
  const BALL_CHASE_SERVICES chase = Anim_GetBallChaseServices();
  ASSERT_NE(chase.can_reach_ball, nullptr);
  ASSERT_NE(chase.can_reach_ball_for_save, nullptr);
  int32_t free_frames = 0, held_frames = 0;
  for (int32_t f = 0; f < 2 * 60 * 60; ++f) {
    DEFAULT_MATCH::Step();
    const GAME_BALL* ball = Ball_GetCurrentBall();
    if (!ball) continue;
    const int32_t may = chase.can_reach_ball(ball);
    if (chase.can_reach_ball_for_save(ball)) EXPECT_EQ(may, 1) << "a save needs a ball that may be gone after";
    if (may) {
      EXPECT_EQ(ball->holder, nullptr);
      EXPECT_EQ(GameType_GetCurrentStateId(), GAME_STATE_LIVE);
      ++free_frames;
    } else if (ball->holder) {
      ++held_frames;
    }
  }
  EXPECT_GT(free_frames, 0);
  EXPECT_GT(held_frames, 0);
}

// Event 25 of a dribble, a catch or a post move ends the busy state; in
// other categories the busy bits stay.
TEST_F(ANIM_ANSWERS, EventTwentyFiveEndsTheBusyStateByCategory) {
  DEFAULT_MATCH match;
  DEFAULT_MATCH::Start(7);
  DEFAULT_MATCH::Step();
  GAME_ACTOR* p = Actor_GetFirstPlayer();
  ASSERT_TRUE(p && p->anim_state);
  ANIM_STATE* s = p->anim_state;
  const ANIM_STATE_DESC* found = s->desc;
  const uint32_t flags = s->flag_word1;
  const struct {
    uint32_t id;
    uint32_t busy;  // the busy bits left
  } rows[] = {
      {0x02000000u, 0u}, {0x03000000u, 0u}, {0x04000000u, 0u}, {0x06000000u, 0u},
      {0x24000000u, 0u}, {0x05000000u, 0x60u}, {0x11000000u, 0x60u},
  };
  for (const auto& row : rows) {
    const ANIM_STATE_DESC desc = {row.id};
    s->desc = &desc;
    s->flag_word1 = 0x60u | 0x400000u;
    Player_OnAnimEvent25(nullptr, nullptr, p);
    EXPECT_EQ(s->flag_word1 & 0x60u, row.busy) << std::hex << row.id;
    EXPECT_TRUE(s->flag_word1 & 0x400000u) << "the hand bit stays";
  }
  s->desc = found;
  s->flag_word1 = flags;
}

// A turnaround's mark spots are the rules' court spots in the attack frame;
// the centre (spot 0) and an index past the table are none.
TEST_F(ANIM_ANSWERS, TurnaroundMarkSpotsAreTheRulesCourtSpots) {
  DEFAULT_MATCH match;
  DEFAULT_MATCH::Start(7);
  const auto spot = Anim_GetTurnaroundServices().get_court_spot;
  ASSERT_NE(spot, nullptr);
  float out[4], want[4];
  for (int32_t i : {1, 7, RULES_COURT_SPOTS - 1}) {
    ASSERT_EQ(spot(i, out), 1) << i;
    Rules_GetCourtSpot(i, want);
    for (int32_t k = 0; k < 4; ++k) EXPECT_EQ(out[k], want[k]) << i;
  }
  for (int32_t i : {0, -1, RULES_COURT_SPOTS}) EXPECT_EQ(spot(i, out), 0) << i;
}

}  // namespace anim_answers_match_test

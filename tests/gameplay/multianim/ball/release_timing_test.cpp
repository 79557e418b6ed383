#include <gtest/gtest.h>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/pairs/lane_pairs.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/multianim/ball/release_timing.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"

namespace release_timing_test {
namespace {

class ReleaseTiming : public match_fixture::MATCH_TEST {};

// A holder whose clip marks its release (event 93) at 0.5 s: before it the
// time left is positive and the release has not passed; after it, it has.
// Outside the ball-holding and shot categories there is no time left, so
// the release counts as passed.
TEST_F(ReleaseTiming, TheReleasePassesAtTheMarkedEvent) {
  Start();
  GAME_ACTOR* a = Slot(Home(), 1);
  CLIP_DESCRIPTION d = clip_fixture::Plain(31);
  d.events = {{93, 0.5f, {}}};
  clip_fixture::WINDOW_CLIP clip(d);
  Anim_PlayOnActorSimple(a, clip.Clip(), 0.0f, 0.0f, 1.0f, 0, 0, 0, nullptr);
  ASSERT_NE(a->anim_player->layer_a, nullptr);
  const ANIM_STATE_DESC* before = a->anim_state->desc;
  a->anim_state->desc = &ANIM_STATE_STANDING_WITH_BALL;
  struct CASE {
    float t, left;
    int32_t past;
  };
  for (const CASE& c : {CASE{0.2f, 0.3f, 0}, CASE{0.5f, 0.0f, 1}, CASE{0.8f, -0.3f, 1}}) {
    a->anim_player->layer_a->time = c.t;
    EXPECT_NEAR(MultiAnim_GetTimeToRelease(a), c.left, 1e-5f) << c.t;
    EXPECT_EQ(MultiAnim_IsPastRelease(a), c.past) << c.t;
  }
  a->anim_player->layer_a->time = 0.2f;
  a->anim_state->desc = before;
  EXPECT_EQ(MultiAnim_IsPastRelease(a), 1);
  EXPECT_EQ(MultiAnim_IsPastRelease(nullptr), 1);
}

}  // namespace
}  // namespace release_timing_test

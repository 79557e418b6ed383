// A pass requested while a shooter is in the shot state, before his clip's
// release event, leaves the hands as a pass instead of the shot; once the
// release is behind him, or for a request that is no pass, the shot runs on.
// The shooter is one of a started match, in the shot state the match put
// him in; the default shot clips carry no such event, so his clip here is
// one that does.
#include <gtest/gtest.h>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/ball/shot_start.h"
#include "gameplay/rules/court/offence_hold.h"
#include "tests/shell/match/default_match.h"
#include "tests/support/clip_fixture.h"

namespace shot_pass_out_match_test {
namespace {

using default_match::DEFAULT_MATCH;

constexpr int32_t kFrames = 4 * 60 * 60;
constexpr float kRelease = 0.8f;

// The current ball's holder on the first frame of live play where he is in
// the shot state; null when none comes.
GAME_ACTOR* StepToShooter() {
  for (int32_t f = 0; f < kFrames; ++f) {
    DEFAULT_MATCH::Step();
    const GAME_BALL* ball = Ball_GetCurrentBall();
    GAME_ACTOR* a = ball ? ball->holder : nullptr;
    if (GameType_GetCurrentStateId() == GAME_STATE_LIVE && a && a->kind == ACTOR_KIND_PLAYER && a->anim_state &&
        a->anim_state->desc == &MULTIANIM_STATE_SHOT && a->controller && a->anim_player && a->anim_player->layer_a)
      return a;
  }
  return nullptr;
}

class SHOT_PASS_OUT_MATCH : public match_fixture::GAME_START_TEST {};

TEST_F(SHOT_PASS_OUT_MATCH, APassRequestedBeforeTheReleaseEventLeavesTheShotAsAPass) {
  CLIP_DESCRIPTION d = clip_fixture::Plain(46);
  d.events = {{RULES_SHOT_RELEASE_EVENT, kRelease, {}}};
  const clip_fixture::WINDOW_CLIP clip(d);
  struct CASE {
    int32_t request;
    float time;  // of the shooter's clip
    bool passes;
  };
  const CASE cases[] = {{1, 0.2f, true}, {16, 0.2f, true}, {1, kRelease + 0.1f, false}, {17, 0.2f, false}};
  for (const CASE& k : cases) {
    SCOPED_TRACE(testing::Message() << "request " << k.request << " at " << k.time);
    DEFAULT_MATCH match;
    DEFAULT_MATCH::Start(3);
    GAME_ACTOR* shooter = StepToShooter();
    ASSERT_NE(shooter, nullptr) << "no shot within the frames";
    ANIM_LAYER* layer = shooter->anim_player->layer_a;
    layer->clip = clip.Clip();
    layer->time = k.time;
    shooter->controller->requested_move = k.request;
    EXPECT_EQ(Rules_UpdateHoldState27A(shooter), k.passes ? 1 : 0);
    EXPECT_EQ(shooter->anim_state->desc == &StateMoves1, k.passes) << "the pass state";
    if (!k.passes) EXPECT_EQ(shooter->anim_state->desc, &MULTIANIM_STATE_SHOT);
  }
}

}  // namespace
}  // namespace shot_pass_out_match_test

// A default match through the program's frame step: a computer holder who
// carries the ball up the court in live play dribbles it. He moves with
// the dribble clips (which start the dribble, so his dribbling flag is
// set) and faces his way of travel as they do.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/ball/dribble_entries.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/teamai/states/dribble_state.h"
#include "tests/shell/match/default_match.h"

namespace dribble_match_test {
namespace {

using default_match::DEFAULT_MATCH;

class DRIBBLE_MATCH : public match_fixture::GAME_START_TEST {};

constexpr uint32_t kDribbling = 1u << 5;  // the state's first flag word
constexpr float kMoving = 150.0f;         // cm/s: above a stroll

TEST_F(DRIBBLE_MATCH, AComputerHolderMovingUpTheCourtDribblesFacingHisWay) {
  default_match::SCALE_LEVEL level(1);
  DEFAULT_MATCH match;
  DEFAULT_MATCH::Start(3);
  int32_t frames = 0, dribble_clip = 0, flagged = 0, facing_way = 0;
  for (int32_t f = 0; f < 60 * 240; ++f) {
    DEFAULT_MATCH::Step();
    if (GameType_GetCurrentStateId() != GAME_STATE_LIVE) continue;
    GAME_ACTOR* h = Ball_GetCurrentBall()->holder;
    if (!h || h->kind != ACTOR_KIND_PLAYER || !h->controller || h->controller->user_slot >= 0) continue;
    const ANIM_STATE_DESC* d = h->anim_state->desc;
    if (d != &ANIM_STATE_LOCOMOTION && d != &DRIBBLE_STATE) continue;
    const float* v = h->physics->velocity;
    const float speed = std::sqrt(v[0] * v[0] + v[2] * v[2]);
    // Up the court: towards the basket he attacks.
    if (speed < kMoving || v[2] * static_cast<float>(Player_GetAttackDirection(h)) < 0.5f * speed) continue;
    ++frames;
    const ANIM_CLIP* clip = h->anim_player->layer_a->clip;
    if (clip && (clip->word_c & DRIBBLE_CLIP_STARTS_DRIBBLE)) ++dribble_clip;
    if (h->anim_state->flag_word1 & kDribbling) ++flagged;
    const int32_t travel = static_cast<int32_t>(Util_Atan2Angle16(v[0], v[2]));
    if (std::abs(static_cast<int16_t>(static_cast<uint16_t>(travel - h->physics->facing))) < 8192) ++facing_way;
  }
  ASSERT_GT(frames, 60) << "a computer holder carries the ball up the court";
  EXPECT_GT(dribble_clip, frames * 9 / 10) << "with the dribble clips: " << dribble_clip << " of " << frames;
  EXPECT_GT(flagged, frames * 9 / 10) << "dribbling: " << flagged << " of " << frames;
  EXPECT_GT(facing_way, frames * 3 / 4) << "facing his way within 45 degrees: " << facing_way << " of " << frames;
}

}  // namespace
}  // namespace dribble_match_test

// The teaser's dunk set up in a default match on the program's own
// services: the featured player is put on his dunk's approach point with
// the ball and the shot state's choice starts his dunk from there.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/core/game_ball_types.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/players/court/player_queries.h"
#include "league/records/player_data.h"
#include "presentation/teaser/teaser_instances.h"
#include "presentation/teaser/teaser_moments.h"
#include "presentation/teaser/teaser_shots.h"
#include "tests/shell/match/default_match.h"

namespace teaser_dunk_match_test {
namespace {

class TEASER_DUNK_MATCH : public match_fixture::GAME_START_TEST {};

TEST_F(TEASER_DUNK_MATCH, TheFeaturedPlayersDunkStartsFromItsApproachPointWithTheBall) {
  default_match::DEFAULT_MATCH match;
  default_match::DEFAULT_MATCH::Start(3);
  for (int32_t f = 0; f < 1200 && GameType_GetCurrentStateId() != GAME_STATE_LIVE; ++f)
    default_match::DEFAULT_MATCH::Step();
  ASSERT_EQ(GameType_GetCurrentStateId(), GAME_STATE_LIVE);
  GAME_ACTOR* dunker = nullptr;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a && !dunker; a = Actor_GetNextOfKind(a))
    if (Actor_GetCourtSlot(a) > 0 && a->controller && a->physics) dunker = a;
  ASSERT_NE(dunker, nullptr);
  Actor_GetPlayerRow(dunker)->word296 &= ~0x3Fu;
  DUNK_ANIMATION* dunk = nullptr;
  for (int32_t i = 0; i < TEASER_INSTANCE_COUNT && !dunk; ++i)
    if (Presentation_GetTeaserInstance(i)->kind == TEASER_KIND_DUNK_ANIMATION)
      dunk = static_cast<DUNK_ANIMATION*>(Presentation_GetTeaserInstance(i));
  ASSERT_NE(dunk, nullptr);
  // The side is read before the ball goes to him (which may hand his team
  // the offence).
  const float rim_z = Presentation_GetTeaserShotDirection(dunker) * TEASER_BASKET_Z;
  ASSERT_EQ(Presentation_SetupTeaserDunk(dunk, dunker), 1);
  // He holds the ball with the computer's input held off, the shot state
  // has started his shot, advanced to its take-off (event 40), from the
  // dunk's approach point 6 ft in front of the attacked rim.
  EXPECT_EQ(Ball_GetCurrentBall()->holder, dunker);
  EXPECT_NE(dunker->controller->assist_flags & 0x4000u, 0u);
  EXPECT_EQ(dunker->anim_state->desc->id >> 24, 0x27u);
  const ANIM_LAYER* l = dunker->anim_player->layer_a;
  ASSERT_NE(l, nullptr);
  const ANIM_EVENT* e40 = l->clip ? Anim_FindEvent(l->clip, TEASER_DUNK_TAKE_OFF_EVENT) : nullptr;
  ASSERT_NE(e40, nullptr);
  EXPECT_FLOAT_EQ(l->time, e40->time);
  float at[4];
  Player_GetPosition(dunker, at);
  EXPECT_NEAR(std::hypot(at[0], at[2] - rim_z), 182.88f, 1.0f);
  dunker->controller->assist_flags &= ~0x4000u;
  dunk->dunk = nullptr;
}

}  // namespace
}  // namespace teaser_dunk_match_test

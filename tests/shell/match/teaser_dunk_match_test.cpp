// The teaser's dunk set up in a default match on the program's own
// services: the featured player is put on his dunk's approach point with
// the ball and the shot state's choice starts his dunk from there. The
// staged animations' toss and court-relative start on the same services.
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
#include "gameplay/actors/collision/collision_world.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/gametype/core/ball_physics_types.h"
#include "presentation/teaser/teaser_anims.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/collision_fixture.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/team_game_record.h"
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

GAME_ACTOR* FirstOnCourtPlayer() {
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    if (Actor_GetCourtSlot(a) > 0 && a->physics && a->anim_state) return a;
  return nullptr;
}

// A clip of 3 s standing still, the catch (event 21) at 1 s and the
// arrival (event 95) at 2 s.
CLIP_DESCRIPTION Catcher() {
  CLIP_DESCRIPTION d = clip_fixture::Plain(91);
  d.events.push_back({TEASER_EVENT_CATCH, 1.0f, {}});
  d.events.push_back({TEASER_EVENT_ARRIVE, 2.0f, {}});
  return d;
}

TEST_F(TEASER_DUNK_MATCH, ATossThrowsTheMatchBallFromAheadOfThePlayerToHisHandByTheCatch) {
  default_match::DEFAULT_MATCH match;
  default_match::DEFAULT_MATCH::Start(3);
  for (int32_t f = 0; f < 10; ++f) default_match::DEFAULT_MATCH::Step();
  GAME_ACTOR* actor = FirstOnCourtPlayer();
  ASSERT_NE(actor, nullptr);
  clip_fixture::WINDOW_CLIP clip(Catcher());
  TEASER_SINGLE_ANIM entry{};
  entry.animation = clip.Clip();
  entry.kind = TEASER_ANIM_BOUND;
  entry.flags = TEASER_FLAG_TOSS;
  entry.focus_row = -1;
  TEASER_ANIM_REQUEST q;
  Presentation_InitTeaserAnimRequest(&q);
  Presentation_BuildTeaserAnimRequest(&entry, &q);
  q.place = 0;
  ASSERT_EQ(Presentation_StartTeaserAnim(actor, &q), 1);
  TEASER_SINGLE_STATE_WORDS* w = Presentation_GetTeaserStateWords(actor);
  ASSERT_NE(w, nullptr);
  GAME_BALL* ball = w->toss_ball;
  ASSERT_EQ(ball, Ball_GetFirstBall());
  ASSERT_NE(ball->kinematic, nullptr);
  const float now = GameTimer_GetRootSeconds();
  EXPECT_FLOAT_EQ(w->catch_time - w->toss_time, TEASER_TOSS_LEAD);
  // Rather than run the clock to it: the toss time has just passed.
  w->toss_time = now - 0.01f;
  const float flight = w->catch_time - now;
  Presentation_UpdateTeaserAnimState(actor);
  ASSERT_EQ(w->tossed, 1);
  // Free, in the pass state to him, bit 12 cleared, 304.8 cm ahead of the
  // target along his facing at twice its height.
  EXPECT_EQ(ball->holder, nullptr);
  EXPECT_EQ(ball->state, 5);
  EXPECT_EQ(ball->flags & 0x1000u, 0u);
  EXPECT_EQ(ball->receiver, actor);
  EXPECT_NEAR(ball->catch_time, w->catch_time, 1e-4f);
  const float f = static_cast<float>(Anim_GetActorFacing(actor)) * 6.28318530718f / 65536.0f;
  const float* p = ball->kinematic->position;
  EXPECT_NEAR(p[0], w->target[0] + TEASER_TOSS_DISTANCE * std::sin(f), 0.01f);
  EXPECT_NEAR(p[1], 2.0f * w->target[1], 0.01f);
  EXPECT_NEAR(p[2], w->target[2] + TEASER_TOSS_DISTANCE * std::cos(f), 0.01f);
  // Its flight under gravity reaches the target at the catch.
  const float* v = ball->kinematic->velocity;
  for (int32_t k = 0; k < 3; ++k) {
    const float g = k == 1 ? -0.5f * 926.592f * flight * flight : 0.0f;
    EXPECT_NEAR(p[k] + v[k] * flight + g, w->target[k], 1.0f) << k;
  }
  ASSERT_GT(flight, 0.5f);
  // Nothing more on later frames.
  const float vy = v[1];
  Presentation_UpdateTeaserAnimState(actor);
  EXPECT_EQ(ball->kinematic->velocity[1], vy);
}

TEST_F(TEASER_DUNK_MATCH, ACourtRelativeStartReadsTheBasketEndObjectsOfTheCollisionWorld) {
  default_match::DEFAULT_MATCH match;
  default_match::DEFAULT_MATCH::Start(3);
  GAME_ACTOR* actor = FirstOnCourtPlayer();
  ASSERT_NE(actor, nullptr);
  clip_fixture::WINDOW_CLIP clip(Catcher());
  TEASER_ANIM_REQUEST q;
  Presentation_InitTeaserAnimRequest(&q);
  q.animation = clip.Clip();
  q.flags = TEASER_FLAG_COURT_RELATIVE;
  q.position[2] = 100.0f;
  actor->scale = 1.0f;
  float at[4];
  int32_t heading = -1;
  // No collision set ships with the default arena: no court object, the
  // origin.
  Presentation_GetCourtRelativeStart(&q, actor, at, &heading);
  EXPECT_EQ(at[2], 0.0f);
  EXPECT_EQ(heading, 0);
  // One kind-1 object at each basket end (a kind-2 one in between is not
  // walked): the actor's side end, the bound nearer the centre line.
  SHAPE_SET_DESCRIPTION d;
  d.shapes.push_back(ShapeSetWriter_Box(2, collision_fixture::P(-50, 0, -20), collision_fixture::P(50, 300, 20)));
  d.shapes.push_back(ShapeSetWriter_Box(1, collision_fixture::P(-90, 250, -1300), collision_fixture::P(90, 370, -1250)));
  d.shapes.push_back(ShapeSetWriter_Box(1, collision_fixture::P(-90, 250, 1250), collision_fixture::P(90, 370, 1300)));
  collision_fixture::WINDOW_SET set(d);
  KZMATRIX owner{};
  ASSERT_GE(Actor_RegisterShapeSet(set.Set(), &owner), 0);
  const float s = actor->team == Player_GetTeamGameRecord(0) ? -1.0f : 1.0f;
  const float mirrored = Presentation_GetTeaserAnimServices().GameMode_IsVenueMirrored() ? -1.0f : 1.0f;
  const float side = s * mirrored;
  Presentation_GetCourtRelativeStart(&q, actor, at, &heading);
  EXPECT_NEAR(at[2], side * 1250.0f - side * 100.0f, 0.01f);
  EXPECT_EQ(heading, side > 0.0f ? 32768 : 0);
  Actor_UnregisterShapeSet(set.Set(), &owner);
}

}  // namespace
}  // namespace teaser_dunk_match_test

/*
 * Checks the radius Actor_GetCollisionRadius gives, first on zeroed records and then on two
 * players of a started match. The bare records cover the kinds, the scale, a held ball and a null
 * actor. The match test varies game state and cached rating to widen a defender, then checks that
 * Actor_RefreshCollisionRadius stores the result in the body.
 */
#include <gtest/gtest.h>

#include "gameplay/actors/collision/collision_body.h"
#include "tests/support/match_fixture.h"

namespace collision_radius_test {

using match_fixture::MATCH_TEST;

struct CollisionRadius : MATCH_TEST {};

TEST(CollisionRadiusByKind, EachKindItsRadiusTimesScale) {
  // Bare records: the radius reads only the kind, its tail, scale and attachments.
  STAFF_ACTOR mascot_record{}, referee_record{};
  GAME_ACTOR kind11_record{}, spectator_record{};
  mascot_record.kind = ACTOR_KIND_MASCOT;
  referee_record.kind = ACTOR_KIND_REFEREE;
  kind11_record.kind = ACTOR_KIND_GAME_TYPE_A;
  spectator_record.kind = ACTOR_KIND_SPECTATOR;
  GAME_ACTOR *mascot = &mascot_record, *referee = &referee_record, *kind11 = &kind11_record,
             *spectator = &spectator_record;
  mascot->scale = 1.0f;
  Actor_AsStaff(mascot)->mascot_variant = 2;
  EXPECT_FLOAT_EQ(Actor_GetCollisionRadius(mascot), 45.72f);
  Actor_AsStaff(mascot)->mascot_variant = 1;
  mascot->scale = 1.1f;
  EXPECT_FLOAT_EQ(Actor_GetCollisionRadius(mascot), 30.48f * 1.1f);
  referee->scale = 0.95f;
  EXPECT_FLOAT_EQ(Actor_GetCollisionRadius(referee), 24.384f * 0.95f);
  kind11->scale = 1.0f;
  EXPECT_FLOAT_EQ(Actor_GetCollisionRadius(kind11), 45.72f);
  spectator->scale = 2.0f;
  EXPECT_FLOAT_EQ(Actor_GetCollisionRadius(spectator), 24.384f * 2.0f);

  // The ball sits second in the list, behind another attachment, so looking at the first entry
  // alone would give the referee's 24.384 instead of 39.624.
  ACTOR_ATTACHMENT ball{ACTOR_ATTACHMENT_BALL, nullptr, nullptr};
  ACTOR_ATTACHMENT other{3, &ball, nullptr};
  referee->attachments = &other;
  EXPECT_FLOAT_EQ(Actor_GetCollisionRadius(referee), 39.624f * 0.95f) << "holding the ball wins over the kind";
  referee->attachments = nullptr;
  EXPECT_EQ(Actor_GetCollisionRadius(nullptr), 0.0f);
}

TEST_F(CollisionRadius, ADefenderInLivePlayWidensWithHisRating) {
  Start();
  GAME_ACTOR* defender = Slot(Away(), 1);
  GAME_ACTOR* attacker = Slot(Home(), 1);
  ASSERT_TRUE(defender && attacker);
  ASSERT_EQ(Rules_GetState()->defence, Away());
  // The in-game rating 12, cached as the started game keeps it.
  Player_SetGameFlags(0, 1);
  for (GAME_ACTOR* a : {defender, attacker}) {
    a->scale = 0.9f;
    PLAYER_GAME_STATE* state = Player_GetActorGameState(a);
    ASSERT_NE(state, nullptr);
    state->rating_cache[12] = 99;
  }
  // These are full widths, halved and scaled in the check: rating 99 gives 82.296 * 0.5 * 0.9 =
  // 37.0332. Rating 62 adds half of what 99 adds, 20 adds nothing, and an attacker or a dead ball
  // stays at 60.96.
  struct CASE {
    int32_t state;
    GAME_ACTOR* actor;
    int32_t rating;
    float width;
  } cases[] = {
      {GAME_STATE_LIVE, defender, 99, 60.96f + 21.336f},
      {GAME_STATE_LIVE, defender, 62, 60.96f + 10.668f},
      {GAME_STATE_LIVE, defender, 20, 60.96f},
      {GAME_STATE_LIVE, attacker, 99, 60.96f},
      {GAME_STATE_DEAD_BALL, defender, 99, 60.96f},
  };
  for (const CASE& c : cases) {
    GameType_SetState(c.state);
    Player_GetActorGameState(c.actor)->rating_cache[12] = c.rating;
    EXPECT_NEAR(Actor_GetCollisionRadius(c.actor), c.width * 0.5f * 0.9f, 1e-4f)
        << "state " << c.state << " rating " << c.rating;
  }
  GameType_SetState(GAME_STATE_LIVE);
  Player_GetActorGameState(defender)->rating_cache[12] = 99;
  // This body is a local, so the actor's own one has to go back before the test returns, or the
  // actor would keep a dangling pointer.
  COLLISION_BODY body{};
  COLLISION_BODY* saved = defender->body;
  defender->body = &body;
  Actor_RefreshCollisionRadius(defender);
  EXPECT_NEAR(body.radius, (60.96f + 21.336f) * 0.5f * 0.9f, 1e-4f);
  // The capped radius leaves the rating out: 27.432 beside the 37.0332 above.
  EXPECT_FLOAT_EQ(body.capped_radius, 30.48f * 0.9f);
  defender->body = saved;
}

}  // namespace collision_radius_test

// A default match through the program's services: the animation layer's
// stick permission and rebound turn read the rules' last change of
// possession and the game type's time in state.
#include <gtest/gtest.h>

#include <cstdint>

#include "gameplay/actors/collision/collision_world.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/choice/situation_tests.h"
#include "gameplay/anim/pairs/pair_searches.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/possession_change.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/shell/match/default_match.h"

namespace anim_queries_match_test {

using default_match::DEFAULT_MATCH;

class ANIM_QUERIES_MATCH : public match_fixture::GAME_START_TEST {};

namespace {

// A computer player of the team whose stick the live game withholds once
// the last change of possession is old; null when none.
GAME_ACTOR* WithheldPlayer(TEAM_GAME_RECORD* team) {
  for (GAME_ACTOR* p = team ? team->first_player : nullptr; p; p = Actor_GetNextTeammate(p))
    if (p->anim_state && !(p->anim_state->flag_word1 & (1u << 12)) && Anim_MayUseStick(p) == 0) return p;
  return nullptr;
}

}  // namespace

// Within 2 s of a change of possession in live play a computer player may
// take the stick and a fresh rebound turns a quarter; after that neither.
TEST_F(ANIM_QUERIES_MATCH, AChangeOfPossessionIsFreshForTwoSecondsOfLivePlay) {
  DEFAULT_MATCH match;
  ASSERT_NE(DEFAULT_MATCH::ToLiveHolder(3), nullptr);
  // Well past the game's last change.
  GameTimer_SetRootSeconds(GameTimer_GetRootSeconds() + 10.0f);
  GAME_ACTOR* p = WithheldPlayer(Rules_GetState()->defence);
  ASSERT_NE(p, nullptr);
  p->anim_state->time_in_state = 0.5f;
  EXPECT_EQ(Anim_GetReboundTurnAngle(nullptr, p), 43691);

  Rules_ChangePossession();
  EXPECT_EQ(Rules_GetPossessionChangeTime(), GameTimer_GetRootSeconds());
  EXPECT_EQ(Anim_MayUseStick(p), 1);
  EXPECT_EQ(Anim_GetReboundTurnAngle(nullptr, p), 16384);

  GameTimer_SetRootSeconds(GameTimer_GetRootSeconds() + 2.1f);
  EXPECT_EQ(Anim_MayUseStick(p), 0);
  EXPECT_EQ(Anim_GetReboundTurnAngle(nullptr, p), 43691);
}

// A new game has had no change of possession until its first.
TEST_F(ANIM_QUERIES_MATCH, ANewGameStartsWithNoChangeOfPossession) {
  DEFAULT_MATCH match;
  DEFAULT_MATCH::Start(5);
  Rules_ChangePossession();
  Rules_ResetState();
  EXPECT_LT(Rules_GetPossessionChangeTime(), -1e30f);
  EXPECT_GT(Rules_GetSecondsSincePossessionChange(), 1e30f);
}

// Game state 18 withholds the stick for its first 2 s.
TEST_F(ANIM_QUERIES_MATCH, TheFoulStateWithholdsTheStickForTwoSeconds) {
  DEFAULT_MATCH match;
  ASSERT_NE(DEFAULT_MATCH::ToLiveHolder(3), nullptr);
  GameTimer_SetRootSeconds(GameTimer_GetRootSeconds() + 10.0f);
  GAME_ACTOR* p = WithheldPlayer(Rules_GetState()->defence);
  ASSERT_NE(p, nullptr);
  GameType_SetState(GAME_STATE_FOUL);
  GAMETYPE_BASE* type = GameType_GetCurrent();
  ASSERT_NE(type, nullptr);
  type->states[type->current].seconds = 1.5f;
  EXPECT_EQ(Anim_MayUseStick(p), 0);
  type->states[type->current].seconds = 2.5f;
  EXPECT_EQ(Anim_MayUseStick(p), 1);
}

// The pair searches' first obstacle of a class mask is the collision
// world's: its x edges, and the side of the court it stands on.
TEST_F(ANIM_QUERIES_MATCH, TheFirstObstacleIsTheCollisionWorldsOfTheMask) {
  DEFAULT_MATCH match;
  DEFAULT_MATCH::Start(5);
  const ANIM_PAIR_SEARCH_SERVICES& s = Anim_GetPairSearchServices();
  ASSERT_NE(s.Actor_FirstObstacle, nullptr);
  ANIM_OBSTACLE_BOX box{};
  EXPECT_EQ(s.Actor_FirstObstacle(COLLISION_MASK_CIRCLES, &box), 0) << "no circle in the world";
  const KZVECTOR4 centre = {-800.0f, 0.0f, 100.0f, 1.0f};
  const int32_t circle = Actor_AddCircleObstacle(&centre, 50.0f);
  ASSERT_GE(circle, 0);
  ASSERT_EQ(s.Actor_FirstObstacle(COLLISION_MASK_CIRCLES, &box), 1);
  EXPECT_FLOAT_EQ(box.x_values[0], -850.0f);
  EXPECT_FLOAT_EQ(box.x_values[1], -750.0f);
  EXPECT_LT(box.sign_value, 0.0f);
  EXPECT_EQ(s.Actor_FirstObstacle(0, &box), 0) << "an empty mask finds nothing";
  Actor_RemoveCircleObstacle(circle);
}

}  // namespace anim_queries_match_test

// A default match through the program's installers: the guard turn
// measures the defender off the player's way to the basket; a dead
// ball outside live play empties every player's dead-ball reaction slot.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/physics/ball_dead_step.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/multianim/services/reaction_slots.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/shell/match/default_match.h"

namespace multianim_seams_match_test {
namespace {

using default_match::DEFAULT_MATCH;

class MULTIANIM_SEAMS_MATCH : public match_fixture::GAME_START_TEST {};

constexpr int32_t kDeadBallSlot = 12;

TEST_F(MULTIANIM_SEAMS_MATCH, TheGuardTurnIsSmallBetweenThePlayerAndHisBasketAndLargeBehindHim) {
  DEFAULT_MATCH match;
  GAME_ACTOR* holder = DEFAULT_MATCH::ToLiveHolder(2);
  ASSERT_NE(holder, nullptr);
  GAME_ACTOR* defender = Rules_GetState()->defence->first_player;
  ASSERT_NE(defender, nullptr);
  float* at = holder->physics->position;
  at[0] = 200.0f;
  at[2] = 0.0f;
  const float basket_z = static_cast<float>(Actor_GetAttackDirection(Rules_GetState()->offence)) * 1274.445f;
  const float step = 150.0f / std::hypot(0.0f - at[0], basket_z - at[2]);
  struct CASE {
    float along;  // of the way to the basket; negative behind the player
    int32_t low, high;
  } cases[] = {{1.0f, 0, 0x100}, {-1.0f, 0x7f00, 0x8000}};
  for (const CASE& c : cases) {
    defender->physics->position[0] = at[0] + c.along * step * (0.0f - at[0]);
    defender->physics->position[2] = at[2] + c.along * step * (basket_z - at[2]);
    const int32_t turn = std::abs(MultiAnim_GetGuardTurn(defender, holder));
    EXPECT_GE(turn, c.low) << c.along;
    EXPECT_LE(turn, c.high) << c.along;
  }
}

TEST_F(MULTIANIM_SEAMS_MATCH, ADeadBallOutsideLivePlayEmptiesEveryPlayersDeadBallSlot) {
  DEFAULT_MATCH match;
  DEFAULT_MATCH::Start(4);
  ASSERT_NE(GameType_GetCurrentStateId(), GAME_STATE_LIVE);
  const int32_t in_use = MultiAnim_GetReactionRecordsInUse();
  HAPPENING_RECORD* record = MultiAnim_TakeReactionRecord();
  ASSERT_NE(record, nullptr);
  MultiAnim_PostToTeam(nullptr, kDeadBallSlot, record);
  int32_t posted = 0;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    posted += MultiAnim_GetReactionTable(a) && MultiAnim_GetReactionTable(a)->heads[kDeadBallSlot] ? 1 : 0;
  ASSERT_GT(posted, 0);
  GAME_BALL* ball = Ball_GetCurrentBall();
  ball->position[1] = 0.0f;
  float position[4] = {ball->position[0], 0.0f, ball->position[2], 1.0f};
  Ball_StepDead(ball, 0, position);
  EXPECT_EQ(ball->state, 8);
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    if (const REACTION_SLOT_TABLE* t = MultiAnim_GetReactionTable(a)) EXPECT_EQ(t->heads[kDeadBallSlot], nullptr);
  EXPECT_EQ(MultiAnim_GetReactionRecordsInUse(), in_use) << "the record goes with its last node";
}

}  // namespace
}  // namespace multianim_seams_match_test

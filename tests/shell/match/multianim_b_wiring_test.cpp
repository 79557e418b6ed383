// The multi-actor code in a default match reaches the ball, the rules, the
// players' energy and reactions, the user set-ups and the director-event
// history through the program's services: a pass in flight names its
// passer as the ball's shooter, the throw-in's locomotion reads the rules'
// inbound step and spot, and the ball path's hand and bone keys, a box-out's
// reaction and energy charge and a user's word 6 answer what those modules
// keep.
#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/stoppage/energy.h"
#include "gameplay/rules/state/last_passer.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "league/game_mode/settings/user_setup.h"
#include "presentation/events/play_events.h"
#include "tests/shell/match/default_match.h"

namespace multianim_b_wiring_test {
namespace {

using default_match::DEFAULT_MATCH;

float Length(const float v[4]) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

class MULTIANIM_B_WIRING : public match_fixture::GAME_START_TEST {};

// Every pass the match throws names its passer as the ball's shooter the
// frame it leaves his hands, for the rules too: their latest shooter, and
// the three-point mark is the passer's spot's, not the last shot's. The
// director's history then holds a pass for the cross-team pass test.
TEST_F(MULTIANIM_B_WIRING, APassInFlightNamesItsPasserAsTheBallsShooter) {
  DEFAULT_MATCH match;
  DEFAULT_MATCH::Start(7);
  int32_t passes = 0, previous_state = -1;
  for (int32_t f = 0; f < 60 * 240 && passes < 6; ++f) {
    DEFAULT_MATCH::Step();
    const GAME_BALL* ball = Ball_GetCurrentBall();
    if (ball->state == 5 && previous_state != 5 && ball->receiver && Rules_GetLastPasser()) {
      SCOPED_TRACE(f);
      GAME_ACTOR* passer = Rules_GetLastPasser();
      ASSERT_EQ(ball->shooter, passer);
      EXPECT_EQ(Rules_GetScoringState()->last_deflector, passer);
      const bool three = GameType_TestRuleBit(0, 22) && Rules_IsActorBeyondArc(passer);
      EXPECT_EQ((ball->flags & 0x400u) != 0, three);
      EXPECT_EQ(MultiAnim_HasDirectorEvent(DIRECTOR_EVENT_PASS), 1);
      ++passes;
    }
    previous_state = ball->state;
  }
  EXPECT_GE(passes, 3);
}

// Through a throw-in the locomotion's phase word is the rules' inbound
// step, which reaches the steps past the set-up, and its reference point
// is the throw-in spot.
TEST_F(MULTIANIM_B_WIRING, AThrowInsLocomotionReadsTheRulesInboundStepAndSpot) {
  DEFAULT_MATCH match;
  DEFAULT_MATCH::Start(7);
  int32_t stepped = 0, frames = 0;
  for (int32_t f = 0; f < 60 * 240 && frames < 600; ++f) {
    DEFAULT_MATCH::Step();
    if (GameType_GetCurrentStateId() != GAME_STATE_DEAD_BALL) continue;
    SCOPED_TRACE(f);
    const RULES_STATE* rules = Rules_GetState();
    ASSERT_EQ(MultiAnim_GetRulesPhaseWord(), rules->inbound_phase);
    float spot[4] = {};
    ASSERT_EQ(MultiAnim_GetReferencePoint(spot), 1);
    ASSERT_EQ(spot[0], rules->inbound_spot[0]);
    ASSERT_EQ(spot[2], rules->inbound_spot[2]);
    if (rules->inbound_phase > 0) ++stepped;
    ++frames;
  }
  EXPECT_GT(frames, 0);
  EXPECT_GT(stepped, 0);
}

// In a live frame the holder's ball path keys sit in the hand they name and
// at his bone (in his model frame, away from his root), a box-out's
// reaction reaches the reaction record, its energy charge the player's
// energy (with fatigue on) and a user's word 6 is his set-up's.
TEST_F(MULTIANIM_B_WIRING, TheBallPathBoxOutAndUserQueriesAnswerTheirModules) {
  DEFAULT_MATCH match;
  GAME_ACTOR* h = DEFAULT_MATCH::ToLiveHolder(3);
  ASSERT_NE(h, nullptr);
  ASSERT_TRUE(h->anim_player && h->anim_player->layer_a && h->anim_player->layer_a->clip);
  // Hand 1 is joint 20's, 2 joint 14's, 3 the two hands' mean.
  float at[4][4] = {}, turn[4] = {};
  for (int32_t hand : {1, 2, 3}) ASSERT_EQ(MultiAnim_GetHandTransform(h, hand, at[hand], turn), 1) << hand;
  EXPECT_GT(Length(at[1]), 10.0f);
  EXPECT_GT(Length(at[2]), 10.0f);
  for (int32_t i = 0; i < 3; ++i) EXPECT_NEAR(at[3][i], (at[1][i] + at[2][i]) * 0.5f, 0.01f) << i;
  float bone[4] = {};
  ASSERT_EQ(MultiAnim_AttachBallToBone(h->anim_player->layer_a->clip, 0.0f, bone, turn), 1);
  EXPECT_GT(Length(bone), 10.0f);

  GAME_ACTOR* mate = Actor_GetNextTeammate(h) ? Actor_GetNextTeammate(h) : h->team->first_player;
  MultiAnim_StartPlayerReaction(mate, 53);
  ASSERT_NE(Actor_GetReactionRecord(mate), nullptr);
  EXPECT_EQ(Actor_GetReactionRecord(mate)->reaction_id, 53);

  PLAYER_GAME_STATE* s = Player_GetActorGameState(mate);
  ASSERT_NE(s, nullptr);
  const uint32_t fatigue_word = GameType_GetRuleWord(PLAYER_FATIGUE_RULE_WORD);
  GameType_SetRuleWord(PLAYER_FATIGUE_RULE_WORD, fatigue_word | (1u << PLAYER_FATIGUE_RULE_BIT));
  s->energy = 0.9f;
  MultiAnim_ChargeActionEnergy(mate, 8);
  EXPECT_LT(s->energy, 0.9f);
  GameType_SetRuleWord(PLAYER_FATIGUE_RULE_WORD, fatigue_word);

  const int32_t role = GameMode_GetUserRole(1);
  GameMode_SetUserRole(1, 3);
  EXPECT_EQ(MultiAnim_GetUserSlotValue6(1), 3);
  GameMode_SetUserRole(1, role);
}

}  // namespace
}  // namespace multianim_b_wiring_test

// A called play of a default match: the team decision that hands it on
// spreads the offence over the court spots for the action it names and
// sets the action's principals going.
#include <gtest/gtest.h>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/defence/ball_chase.h"
#include "gameplay/behavior/options/behavior_decisions.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/rules/court/play_call_setups.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/offence/set_play_phase.h"
#include "tests/shell/match/default_match.h"

namespace called_action_match_test {

using default_match::DEFAULT_MATCH;

class CALLED_ACTION_MATCH : public match_fixture::GAME_START_TEST {
 protected:
  void TearDown() override {
    Rules_ClearPlayCall();
    match_fixture::GAME_START_TEST::TearDown();
  }
  // Plays the default match until the offence holds the ball in live play.
  static GAME_ACTOR* PlayToHeldBall() {
    for (int32_t f = 0; f < 60 * 120; ++f) {
      DEFAULT_MATCH::Step();
      const GAME_BALL* ball = Ball_GetCurrentBall();
      if (GameType_GetCurrentStateId() == GAME_STATE_LIVE && ball && ball->holder &&
          ball->holder->team == Rules_GetState()->offence)
        return ball->holder;
    }
    return nullptr;
  }
};

bool HasSpot(const GAME_ACTOR* a) {
  const int32_t slot = Actor_GetCourtSlot(a);
  return slot >= 1 && slot <= 5 && (Rules_GetPlayCallLayout()->occupied_slots & (1u << (slot - 1)));
}

uint32_t CallWord(int32_t action, int32_t k1, int32_t k2) {
  return static_cast<uint32_t>(k2 << 23 | k1 << 20 | action << 4 | 3);
}

TEST_F(CALLED_ACTION_MATCH, EachActionSetsUpItsPrincipals) {
  struct CASE {
    int32_t action;
    bool partner;  // a second principal
    bool pass;     // the handler feeds him, else he follows the first
  };
  const CASE cases[] = {
      {RULES_CALL_ISOLATION, false, false},
      {RULES_CALL_LOW_PARTNER, true, true},
      {RULES_CALL_CUTTER, false, false},  // no player named: the holder alone
      {RULES_CALL_SCREENER, true, false},
      {RULES_CALL_INNER_PARTNER, true, true},
  };
  DEFAULT_MATCH match(2);
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.action);
    DEFAULT_MATCH::Start(7);
    GAME_ACTOR* holder = PlayToHeldBall();
    ASSERT_NE(holder, nullptr);
    TEAM_GAME_RECORD* offence = holder->team;
    Rules_ClearPlayCall();
    Rules_GetState()->play_call_started = 0;
    offence->control->called_play = static_cast<int32_t>(CallWord(c.action, 0, 0));
    ASSERT_EQ(TeamAI_StartCalledAction(offence), 1);
    const RulesPlayCall* call = Rules_GetPlayCall();
    GAME_ACTOR* p = call->first;
    GAME_ACTOR* q = call->second;
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(call->kind, c.action);
    EXPECT_EQ(Rules_GetState()->play_call_started, 1);
    EXPECT_EQ(p->team, offence);
    EXPECT_TRUE(HasSpot(p));
    ASSERT_EQ(q != nullptr, c.partner);
    if (!q) continue;
    EXPECT_EQ(q->team, offence);
    EXPECT_TRUE(HasSpot(q));
    if (c.pass) {
      EXPECT_EQ(p, holder);
      EXPECT_NE(Behavior_FindEntry(p, &Behavior_PassBall), nullptr);
    } else {
      EXPECT_NE(Behavior_FindEntry(q, &Behavior_FollowActor), nullptr);
    }
  }
}

// The call word's two court slots name the action's players: a screen
// action with a team-mate's slot first and the holder's second has the
// holder as the first principal and that team-mate as his screener.
TEST_F(CALLED_ACTION_MATCH, TheCallsSlotsNameItsPlayers) {
  DEFAULT_MATCH match(2);
  DEFAULT_MATCH::Start(7);
  GAME_ACTOR* holder = PlayToHeldBall();
  ASSERT_NE(holder, nullptr);
  const int32_t k2 = Actor_GetCourtSlot(holder);
  const int32_t k1 = k2 == 5 ? 4 : 5;
  GAME_ACTOR* mate = nullptr;
  for (GAME_ACTOR* a = holder->team->first_player; a; a = Actor_GetNextTeammate(a))
    if (Actor_GetCourtSlot(a) == k1) mate = a;
  ASSERT_NE(mate, nullptr);
  Rules_ClearPlayCall();
  holder->team->control->called_play = static_cast<int32_t>(CallWord(RULES_CALL_SCREENER, k1, k2));
  ASSERT_EQ(TeamAI_StartCalledAction(holder->team), 1);
  EXPECT_EQ(Rules_GetPlayCall()->first, holder);
  EXPECT_EQ(Rules_GetPlayCall()->second, mate);
  EXPECT_NE(Behavior_FindEntry(mate, &Behavior_FollowActor), nullptr);
}

TEST_F(CALLED_ACTION_MATCH, ACallNamingNoActionSetsNothingUp) {
  DEFAULT_MATCH match(2);
  DEFAULT_MATCH::Start(7);
  GAME_ACTOR* holder = PlayToHeldBall();
  ASSERT_NE(holder, nullptr);
  TeamCoachRecord* control = holder->team->control;
  for (const uint32_t word : {CallWord(5, 0, 0), (CallWord(RULES_CALL_ISOLATION, 0, 0) & ~0xFu) | 1u, 0u}) {
    SCOPED_TRACE(word);
    Rules_ClearPlayCall();
    control->called_play = static_cast<int32_t>(word);
    EXPECT_EQ(TeamAI_StartCalledAction(holder->team), 0);
    EXPECT_EQ(Rules_GetPlayCall()->first, nullptr);
  }
  EXPECT_EQ(TeamAI_StartCalledAction(nullptr), 0);
}

}  // namespace called_action_match_test

// A default match's ball handler through the program's services: the
// options the rules start (the pass and the drive), the catch decision of
// a caught pass, the free offence that hands over to free play and the
// shot a holder is given.
#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/actors/actor_queries.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/actors/team_coach_record.h"
#include "gameplay/ball/game_ball.h"
#include "gameplay/behavior/behavior_rows.h"
#include "gameplay/behavior/behavior_stack.h"
#include "gameplay/behavior/handler_rows.h"
#include "gameplay/behavior/holder_decisions.h"
#include "gameplay/behavior/offball_rows.h"
#include "gameplay/behavior/restart_steps.h"
#include "gameplay/behavior/set_play_rows.h"
#include "gameplay/gametype/game_type_rules.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/rules/option_start.h"
#include "gameplay/rules/rules_state.h"
#include "gameplay/teamai/offence_actions.h"
#include "tests/shell/match/default_match.h"

namespace half_court_offence_test {

class HALF_COURT_OFFENCE : public match_fixture::GAME_START_TEST {
 protected:
  void TearDown() override {
    TeamAI_SetCatchSeams(nullptr);
    match_fixture::GAME_START_TEST::TearDown();
  }
};

using default_match::DEFAULT_MATCH;

// Seed 7's first possession, 40 frames into live play with the ball held.
GAME_ACTOR* FirstHolder() {
  DEFAULT_MATCH::Start(7);
  int32_t held = 0;
  for (int32_t f = 0; f < 60 * 60 && held < 40; ++f) {
    DEFAULT_MATCH::Step();
    const GAME_BALL* b = Ball_GetCurrentBall();
    held = GameType_GetCurrentStateId() == GAMETYPE_STATE_LIVE && b->holder ? held + 1 : 0;
  }
  return held >= 40 ? Ball_GetCurrentBall()->holder : nullptr;
}

// The holder's on-court team-mate nearest to him.
GAME_ACTOR* NearestMate(const GAME_ACTOR* h) {
  GAME_ACTOR* best = nullptr;
  float best_d = 1e30f;
  for (GAME_ACTOR* p = h->team->first_player; p; p = Actor_GetNextTeammate(p)) {
    if (p == h || Actor_GetCourtSlot(p) <= 0) continue;
    const float d = std::hypot(p->physics->position[0] - h->physics->position[0],
                               p->physics->position[2] - h->physics->position[2]);
    if (d < best_d) best_d = d, best = p;
  }
  return best;
}

float BasketDistance(const GAME_ACTOR* a) { return std::sqrt(Player_DistanceToBasketSquared(a)); }

// A chosen pass option turns the handler to its receiver and throws him the
// ball (before, the program's rules had no pass to start and the stack the
// decision cleared stayed empty); the receiver of option 3 takes the ball
// as the live-play ball handler, another option's keeps his own rows.
TEST_F(HALF_COURT_OFFENCE, AChosenPassIsThrownAndOptionThreesReceiverTakesOverAsHandler) {
  for (const int32_t option : {3, 7}) {
    SCOPED_TRACE(option);
    DEFAULT_MATCH match;
    GAME_ACTOR* h = FirstHolder();
    ASSERT_NE(h, nullptr);
    GAME_ACTOR* m = NearestMate(h);
    ASSERT_NE(m, nullptr);
    Behavior_ClearStack(h);
    ASSERT_EQ(Rules_StartOption(option, h, m), 1);
    EXPECT_TRUE(Behavior_IsTopRow(h, &Behavior_PassToReceiver));
    const GAME_BALL* b = Ball_GetCurrentBall();
    bool thrown = false, caught = false;
    for (int32_t f = 0; f < 4 * 60 && !caught; ++f) {
      DEFAULT_MATCH::Step();
      thrown = thrown || (b->state == 5 && b->last_holder == h);
      caught = thrown && b->holder == m;
    }
    ASSERT_TRUE(caught) << "thrown " << thrown;
    EXPECT_EQ(Behavior_IsTopRow(m, &BEHAVIOR_HANDLE_BALL), option == 3);
    EXPECT_EQ(Rules_GetPendingHandler(), nullptr);
  }
}

// Option 2 drives: the handler runs the drive behaviour and, taking no
// other option on the way, gets nearer the basket.
TEST_F(HALF_COURT_OFFENCE, TheDriveOptionTakesTheHandlerTowardTheBasket) {
  DEFAULT_MATCH match;
  GAME_ACTOR* h = FirstHolder();
  ASSERT_NE(h, nullptr);
  Behavior_ClearStack(h);
  ASSERT_EQ(Rules_StartOption(2, h, nullptr), 1);
  ASSERT_TRUE(Behavior_IsTopRow(h, &BEHAVIOR_HANDLER_SET_PLAY));
  const float from = BasketDistance(h);
  int32_t frames = 0;
  for (; frames < 60 && Behavior_FindEntry(h, &BEHAVIOR_HANDLER_SET_PLAY); ++frames) DEFAULT_MATCH::Step();
  EXPECT_LT(BasketDistance(h), from - 100.0f) << frames << " frames";
}

}  // namespace half_court_offence_test

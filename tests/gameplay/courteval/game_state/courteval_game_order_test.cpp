/*
 * Fills the control, defence and help records of two teams and one player with leftovers, runs the
 * module reset once, and checks that they are back at their empty values. The timer and the actor
 * list are global, so the test sets them up first and puts them back at the end.
 */
#include <gtest/gtest.h>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/courteval/game_state/courteval_game_order.h"
#include "gameplay/courteval/defence/help_entries.h"
#include "gameplay/courteval/offence/offence_roles.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/players/order/team_game_record.h"

namespace courteval_game_order_test {

TEST(CourtEvalGameOrder, TheModuleResetClearsWhatTheLastGameLeftInEveryPerGameRecord) {
  Actor_ClearActorList();
  Player_AllocatePlayerActors(2, 0);
  GAME_ACTOR* player = Actor_GetFirstPlayer();
  TEAM_GAME_RECORD home{}, away{};
  home.side_index = 0;
  away.side_index = 1;
  GameTimer_InitRoot();
  GameTimer_SetRootSeconds(30.0f);

  for (TEAM_GAME_RECORD* team : {&home, &away}) {
    TEAM_CONTROL_RECORD* c = CourtEval_GetTeamControl(team);
    // Each planted value differs from its expected cleared value, so a field the reset missed
    // would fail its check.
    c->current_scheme = 5;
    c->previous_scheme = 2;
    c->assigned_opponents[1] = player;
    c->claimer = player;
    CourtEval_SetUpOffenceRoles(team);
    CourtEval_GetDefenceRecord(team)->words[3] = 7;
  }
  // The pointer is kept across the reset, so the later checks read this same entry and not a newly
  // fetched one.
  COURTEVAL_HELP_ENTRY* help = CourtEval_GetHelpEntry(player);
  ASSERT_NE(help, nullptr);
  help->help_target = player;
  help->next_decision = 12.0f;

  CourtEval_ResetModuleState();
  for (TEAM_GAME_RECORD* team : {&home, &away}) {
    const TEAM_CONTROL_RECORD* c = CourtEval_GetTeamControl(team);
    EXPECT_EQ(c->current_scheme, 0);
    EXPECT_EQ(c->previous_scheme, 0);
    EXPECT_EQ(c->assigned_opponents[1], nullptr);
    EXPECT_EQ(c->claimer, nullptr);
    // This is the largest finite float, a start that no game time can pass.
    EXPECT_EQ(CourtEval_GetPlayClockStart(team), 3.4028235e38f) << "no play clock runs";
    EXPECT_EQ(CourtEval_GetDefenceRecord(team)->words[3], 0);
  }
  EXPECT_EQ(help->help_target, nullptr);
  EXPECT_FLOAT_EQ(help->next_decision, 0.0f);

  // Starts at 5 to show that a call returning 0 leaves the caller's count unwritten.
  int32_t count = 5;
  EXPECT_EQ(DrillOption_GetBallCount(&count), 0) << "no drill option names a ball count";
  EXPECT_EQ(count, 5);

  GameTimer_InitRoot();
  Actor_ReleasePlayerActors();
  Actor_ClearActorList();
}

}  // namespace courteval_game_order_test

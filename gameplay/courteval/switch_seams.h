// The seams of the control hand-over and the switch requests into the court
// evaluation's switch pickers, which are not written yet: the situation
// switch (moves 118 and 120) and the best-placed switch (move 119). The
// pickers choose a team-mate and hand control over with
// TeamAI_HandOverControl, setting button bit 0x100000 on the new player.
// Without an installed entry no switch happens. The passer's roll is
// passer_follow_up.h's. Main thread only.
#pragma once

struct GAME_ACTOR;

struct COURTEVAL_SWITCH_SEAMS {
  void (*switch_by_ball_kind)(GAME_ACTOR* player);
  void (*switch_to_best)(GAME_ACTOR* player);
};
// The table is copied; null restores the world without them.
void CourtEval_SetSwitchSeams(const COURTEVAL_SWITCH_SEAMS* seams);

void CourtEval_SwitchByBallKind(GAME_ACTOR* player);
void CourtEval_SwitchToBest(GAME_ACTOR* player);

// The switch pickers: a user's request to take over a team-mate. Moves 105
// to 109 name the team-mate in court slot move - 104; with a user's
// assisted-switch option moves 105 to 108 pick from a position table by the
// requester's court slot (his four team-mates in slot order; a slot
// outside 1..5 picks nobody). Move 119 takes the best-placed team-mate,
// moves 118 and 120 the one the ball's kind word suggests: the best-placed
// for kind 3, on the defence the defence's candidate, on the offence the
// nearest team-mate (for kinds other than 0, 2, 4, 7, 8; from the thrower-in
// again during an inbound) or the ball-side one; with free throws left a
// defender takes his nearest team-mate. The requester's button word gets
// CONTROL_BUTTON_SWITCHED, which the hand-over (TeamAI_HandOverControl)
// passes to the new player with the control state.
//
// The actor core's candidate searches, the shell's assisted-switch option
// and the animation layer's clear of a pending input are named entries
// (COURTEVAL_SWITCH_SERVICES); unset, no candidate is found, no user has
// the option and nothing is pending. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr int32_t COURTEVAL_SWITCH_REFUSED = 10;

struct COURTEVAL_SWITCH_SERVICES {
  // Each names a team-mate of the player, or none.
  GAME_ACTOR* (*best_candidate)(GAME_ACTOR* player);
  GAME_ACTOR* (*defence_candidate)(GAME_ACTOR* player);
  GAME_ACTOR* (*ball_side_teammate)(GAME_ACTOR* player);
  int32_t (*is_assisted_switch)(int32_t user_slot);
  void (*clear_pending_input)(GAME_ACTOR* player);
};
// The table is copied; null restores the world without them.
void CourtEval_SetSwitchServices(const COURTEVAL_SWITCH_SERVICES* services);

// The player's requested move: COURTEVAL_SWITCH_REFUSED when switching is
// off (rule word 2 bit 10, the drill's no-switch flag, play type 4 variant
// 1, the local variant), else 0; nothing while his controller has the
// assist flag 0x100000. A slot switch that cannot go clears the move.
int32_t CourtEval_HandleSwitchRequest(GAME_ACTOR* player);
// The court slot moves 105..108 name for a requester in the slot under the
// assisted-switch option; 0 for none.
int32_t CourtEval_GetAssistedSwitchSlot(int32_t court_slot, int32_t move);
void CourtEval_SwitchByBallKind(GAME_ACTOR* player);
void CourtEval_SwitchToBest(GAME_ACTOR* player);

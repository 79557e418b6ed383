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
// passes to the new player with the control state. After a best switch
// both players' assist blocks are reset (the new player's with the
// restart mark, as in a slot switch).
//
// The actor core's candidate searches, the shell's assisted-switch option
// the animation layer's clear of a pending input and the shell's local
// user's actor are named entries (COURTEVAL_SWITCH_SERVICES); unset, no
// candidate is found, no user has the option, nothing is pending and no
// actor is the local user's. Main thread only.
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
  // The shell's local user's actor; unset, none.
  GAME_ACTOR* (*local_user_actor)();
};
// The table is copied; null restores the world without them.
void CourtEval_SetSwitchServices(const COURTEVAL_SWITCH_SERVICES* services);
const COURTEVAL_SWITCH_SERVICES& CourtEval_GetSwitchServices();

// The player's requested move: COURTEVAL_SWITCH_REFUSED when switching is
// off (rule word 2 bit 10, the drill's no-switch flag, play type 4 variant
// 1, the local variant), else 0 for the switch moves 105..109 and 118..120
// and the move's answer (CourtEval_GetMoveAnswer) for any other; nothing
// (0) while his controller has the assist flag 0x100000. A slot switch
// that cannot go clears the move.
int32_t CourtEval_HandleSwitchRequest(GAME_ACTOR* player);
// A move that switches nobody answers its move-table value: the id of the
// state the move table gives it; 0 outside the table.
int32_t CourtEval_GetMoveAnswer(int32_t move);
// The court slot moves 105..108 name for a requester in the slot under the
// assisted-switch option; 0 for none.
int32_t CourtEval_GetAssistedSwitchSlot(int32_t court_slot, int32_t move);
void CourtEval_SwitchByBallKind(GAME_ACTOR* player);
// The control refresh: for every on-court player that a user holds and
// that is not the local user's actor, the users' players are refreshed
// (TeamAI_RefreshUserPlayers).
void CourtEval_RefreshControl();
void CourtEval_SwitchToBest(GAME_ACTOR* player);

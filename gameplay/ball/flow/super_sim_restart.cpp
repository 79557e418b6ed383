#include "gameplay/ball/flow/super_sim_restart.h"

#include "gameplay/ball/flow/play_practice.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"

void Ball_SetSuperSimLineup(int32_t) {}

void Rules_PickSuperSimRestartSpot(int32_t, const TEAM_GAME_RECORD* offence, float out[4]) {
  if (!out) return;
  const float d = offence && offence->court_side ? static_cast<float>(offence->court_side->attack_direction) : 1.0f;
  out[0] = 0.0f;
  out[1] = 0.0f;
  out[2] = -d * 1432.56f;
  out[3] = 1.0f;
}

// A substitution in the play practice starts the run again from a fresh
// half-court set-up: the possession, the ball to the handler, the players
// on the play's spots.
void Ball_StartPracticeHalfCourtPossession() { Ball_SetUpPlayPractice(); }

// The offence's roles and phase: once a possession the offence's players
// are ranked into scorers and shooters (the role set-up also starts the
// play clock: its roles time); every frame the ball holder's offence phase
// follows his distance to the basket and his break toward it (0 waiting,
// 1 far, 2 near, 3 breaking); the offence-ready test says when the offence
// may run its formation and off-ball options, and the holder's own slot
// action is closed before it does. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

struct COURTEVAL_OFFENCE_BLOCK {
  int32_t perimeter_count;  // 3
  int32_t phase;            // 0..3
  GAME_ACTOR* phase_holder;
  float holder_value;  // cleared with the roles
  int32_t target_spot;  // the perimeter spot nearest the holder when the phase became 1
  float break_stamp;    // when phase 3 began
  float roles_time;     // gameplay time - 0.5 s at the role set-up
  float all_ended_time;  // when no offence slot had an action left
  int32_t roles_marked;  // 0 after a possession change, 1 once the roles are set
  const TEAM_GAME_RECORD* roles_team;
};

COURTEVAL_OFFENCE_BLOCK* CourtEval_GetOffenceBlock();
// The roles time of the team's last role set-up; 3.4028235e38 for another
// team or before one.
float CourtEval_GetPlayClockStart(const TEAM_GAME_RECORD* team);

void CourtEval_SetUpOffenceRoles(TEAM_GAME_RECORD* offence);
void CourtEval_UpdateOffencePhase(GAME_ACTOR* holder);
int32_t CourtEval_IsOffenceReady(GAME_ACTOR* holder);
int32_t CourtEval_IsHolderSettled(int32_t patient, GAME_ACTOR* holder);
void CourtEval_EndHolderAction(GAME_ACTOR* holder);
// Game start: the block cleared, no roles.
void CourtEval_ResetOffenceBlock();

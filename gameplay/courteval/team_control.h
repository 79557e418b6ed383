// Each team's control record of court-position evaluation: the team's
// control state and its matchup table. The matchup table holds, by court
// slot 1..5, the opposing player assigned to that slot and a float beside
// it; the claim slot names the team's player nearest the ball holder. The
// control states themselves come with court evaluation; the records are
// kept for real and cleared at game start. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

constexpr int32_t COURTEVAL_MATCHUP_SLOTS = 6;  // index 0 unused

struct COURTEVAL_TEAM_CONTROL {
  int32_t state;
  int32_t previous_state;
  int32_t hold;
  GAME_ACTOR* matchups[COURTEVAL_MATCHUP_SLOTS];
  float matchup_values[COURTEVAL_MATCHUP_SLOTS];
  int32_t pending_switch[2];
  GAME_ACTOR* claimer;
  int32_t keep_flag;
};

// The record of the team's side; null for a null team.
COURTEVAL_TEAM_CONTROL* CourtEval_GetTeamControl(const TEAM_GAME_RECORD* team);
void CourtEval_ResetTeamControls();
// The opposing player whose entry in its team's table is the actor; null none.
GAME_ACTOR* Player_FindMatchedOpponent(const GAME_ACTOR* actor);

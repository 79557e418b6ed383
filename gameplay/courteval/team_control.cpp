#include "gameplay/courteval/team_control.h"

#include "gameplay/actors/game_actor.h"
#include "gameplay/players/team_game_record.h"

namespace team_control_local {
COURTEVAL_TEAM_CONTROL controls[2] = {};
}  // namespace team_control_local

COURTEVAL_TEAM_CONTROL* CourtEval_GetTeamControl(const TEAM_GAME_RECORD* team) {
  if (!team) return nullptr;
  return &team_control_local::controls[team->side_index & 1];
}

void CourtEval_ResetTeamControls() {
  for (COURTEVAL_TEAM_CONTROL& c : team_control_local::controls) c = COURTEVAL_TEAM_CONTROL{};
}

GAME_ACTOR* Player_FindMatchedOpponent(const GAME_ACTOR* actor) {
  if (!actor || !actor->team || !actor->team->opponent) return nullptr;
  const TEAM_GAME_RECORD* other = actor->team->opponent;
  const COURTEVAL_TEAM_CONTROL* control = CourtEval_GetTeamControl(other);
  for (GAME_ACTOR* p = other->first_player; p; p = Actor_GetNextTeammate(p)) {
    const int32_t slot = Actor_GetCourtSlot(p);
    if (slot >= 1 && slot < COURTEVAL_MATCHUP_SLOTS && control->matchups[slot] == actor) return p;
  }
  return nullptr;
}

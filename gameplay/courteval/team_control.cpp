#include "gameplay/courteval/team_control.h"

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

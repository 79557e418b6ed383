#include "gameplay/teamai/core/defence_marks.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/players/order/team_game_record.h"

namespace defence_marks_local {
TEAMAI_DEFENCE_MARKS marks[2] = {};
GAME_ACTOR* pairs[2][2] = {};
}  // namespace defence_marks_local

TEAMAI_DEFENCE_MARKS* TeamAI_GetDefenceMarks(const TEAM_GAME_RECORD* team) {
  if (!team || team->side_index < 0 || team->side_index > 1) return nullptr;
  return &defence_marks_local::marks[team->side_index];
}

GAME_ACTOR* (*TeamAI_GetDesignatedPairs())[2] { return defence_marks_local::pairs; }

GAME_ACTOR* TeamAI_GetPairedMember(const GAME_ACTOR* actor) {
  if (!actor) return nullptr;
  for (const auto& pair : defence_marks_local::pairs) {
    if (pair[0] == actor) return pair[1];
    if (pair[1] == actor) return pair[0];
  }
  return nullptr;
}

void TeamAI_ResetDefenceMarks() {
  for (TEAMAI_DEFENCE_MARKS& m : defence_marks_local::marks) m = TEAMAI_DEFENCE_MARKS{};
  for (auto& pair : defence_marks_local::pairs) pair[0] = pair[1] = nullptr;
}

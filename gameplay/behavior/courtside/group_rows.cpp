/*
 * Defines the rows for group walks, headings and cuts, and finds the offence player who is
 * currently on the cut row. The finder works from the stack alone and keeps no state of its own.
 */
#include "gameplay/behavior/courtside/group_rows.h"

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/players/sideline/sideline_behaviours.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"

namespace group_rows_local {
int32_t Stay(GAME_ACTOR*, void*) { return 0; }
}  // namespace group_rows_local

const BEHAVIOR_DESC Behavior_Group = {&Player_UpdateGroupWalk, nullptr, 0, &Behavior_Group};
const BEHAVIOR_DESC Behavior_GroupHeading = {group_rows_local::Stay, nullptr, 0, &Behavior_GroupHeading};
const BEHAVIOR_DESC Behavior_MarkCut = {group_rows_local::Stay, nullptr, 0, &Behavior_MarkCut};

GAME_ACTOR* Behavior_FindMarkCandidate() {
  const TEAM_GAME_RECORD* offence = Rules_GetState()->offence;
  if (!offence) return nullptr;
  for (GAME_ACTOR* a = offence->first_player; a; a = Actor_GetNextTeammate(a)) {
    // A missing controller or user slot -1 counts as computer-controlled.
    if (a->controller && a->controller->user_slot != -1) continue;
    const BEHAVIOR_ENTRY* top = Behavior_GetTop(a);
    // Only the top entry counts: a cut row covered by another row does not match.
    if (top && top->row == &Behavior_MarkCut) return a;
  }
  return nullptr;
}

/*
 * Holds the participants of a group moment for a shared stretch of time. The start works out one
 * end time and writes it into each row it manages to push, and the row's update then only compares
 * that time with the root game timer.
 */
#include "gameplay/behavior/courtside/group_moment_rows.h"

#include "gameplay/anim/state/game_timer.h"
#include "gameplay/teamai/sideline/group_moment_search.h"

namespace group_moment_rows_local {

int32_t UpdateGroupMoment(GAME_ACTOR*, void* params) {
  const auto* p = static_cast<const BEHAVIOR_GROUP_MOMENT_PARAMS*>(params);
  return GameTimer_GetRootSeconds() >= p->end_time ? 1 : 0;
}

}  // namespace group_moment_rows_local

const BEHAVIOR_DESC Behavior_GroupMoment = {group_moment_rows_local::UpdateGroupMoment, nullptr, 0,
                                            &Behavior_GroupMoment};

int32_t Behavior_StartGroupMoment(const TEAMAI_GROUP_CANDIDATE* participants, float duration) {
  if (!participants) return 0;
  // A negative duration means 2 s, but 0 is kept as given, so such a row finishes at its first
  // update.
  const float end = GameTimer_GetRootSeconds() + (duration < 0.0f ? 2.0f : duration);
  int32_t pushed = 0;
  const int32_t n = participants->group_size < TEAMAI_GROUP_MEMBERS ? participants->group_size : TEAMAI_GROUP_MEMBERS;
  for (int32_t i = 0; i < n; ++i) {
    BEHAVIOR_ENTRY* e = Behavior_Push(participants->members[i], &Behavior_GroupMoment);
    // A member whose push fails is skipped and the others still get the row.
    if (!e) continue;
    Behavior_GetParams<BEHAVIOR_GROUP_MOMENT_PARAMS>(e)->end_time = end;
    pushed = 1;
  }
  return pushed;
}

#include "gameplay/behavior/stack/leaders_meet_exit.h"

namespace leaders_meet_exit_local {
BEHAVIOR_LEADERS_MEET_EXIT_FN exit_fn = nullptr;
}  // namespace leaders_meet_exit_local

void Behavior_SetLeadersMeetExit(BEHAVIOR_LEADERS_MEET_EXIT_FN fn) { leaders_meet_exit_local::exit_fn = fn; }

void Behavior_ExitLeadersMeet(GAME_ACTOR* actor, void* params) {
  if (leaders_meet_exit_local::exit_fn) leaders_meet_exit_local::exit_fn(actor, params);
}

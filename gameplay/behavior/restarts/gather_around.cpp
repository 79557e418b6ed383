#include "gameplay/behavior/restarts/gather_around.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/courtside/courtside_behaviors.h"
#include "gameplay/behavior/modules/decision_rolls.h"
#include "gameplay/behavior/stack/small_behaviors.h"
#include "gameplay/gametype/normal/game_state_steps.h"
#include "gameplay/gametype/core/game_type_rules.h"

namespace gather_around_local {
// The state entry already gathered for; a new entry gathers again.
int32_t gathered_serial = -1;
}  // namespace gather_around_local

void Behavior_ResetGather() { gather_around_local::gathered_serial = -1; }

void Behavior_GatherAroundActor() {
  GAME_ACTOR* focus = GameType_GetStoppageFocus();
  const int32_t serial = GameType_GetStateSerial();
  if (!focus || serial == gather_around_local::gathered_serial) return;
  gather_around_local::gathered_serial = serial;
  const float now = GameTimer_GetRootSeconds();
  float point[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  if (focus->physics)
    for (int32_t i = 0; i < 4; ++i) point[i] = focus->physics->position[i];
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    if (a == focus) continue;
    auto* face = Behavior_GetParams<BEHAVIOR_FACE_POINT_PARAMS>(Behavior_Push(a, &Behavior_FacePoint));
    if (!face) continue;
    for (int32_t i = 0; i < 4; ++i) face->point[i] = point[i];
    face->purpose = 0;
    // The wait sits above the turn, so the turn starts when it pops.
    const float wake = now + Behavior_RandomIn(BEHAVIOR_GATHER_DELAY_MIN, BEHAVIOR_GATHER_DELAY_MAX);
    if (BEHAVIOR_ENTRY* wait = Behavior_Push(a, &Behavior_WaitUntil))
      if (wait != Behavior_GetScratchEntry()) Behavior_SetWordFloat(wait->params, BEHAVIOR_WAIT_END_WORD, wake);
  }
}

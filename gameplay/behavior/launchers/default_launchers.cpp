#include "gameplay/behavior/launchers/default_launchers.h"

#include <algorithm>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/launchers/spots_and_rolls.h"
#include "gameplay/courteval/defence/defender_slots.h"

namespace default_launchers_local {
constexpr float kFltMax = 3.4028235e38f;
constexpr float kSpotX = 716.28f;
constexpr float kSpotZ = 1386.84f;
constexpr int32_t kShotChoiceWord = 8;
}  // namespace default_launchers_local

namespace DLL = default_launchers_local;

BEHAVIOR_ENTRY* Behavior_PushOffenceDefault(GAME_ACTOR* actor) {
  if (!actor || !actor->behavior_stack) return nullptr;
  if (BEHAVIOR_ENTRY* e = Behavior_FindEntry(actor, &Behavior_SpotThenMove54)) return e;
  BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(actor, &Behavior_SpotThenMove54);
  Behavior_SetWord(e->params, 0, 0);
  Behavior_SetWordFloat(e->params, 1, GameTimer_GetRootSeconds());
  Behavior_SetWordFloat(e->params, 2, -DLL::kFltMax);
  Behavior_SetWord(e->params, 3, 1);
  Behavior_SetWord(e->params, 4, 0);
  Behavior_SetWord(e->params, 7, 0);
  Behavior_InitShotChoice(actor, reinterpret_cast<uint32_t*>(e->params) + DLL::kShotChoiceWord);
  return e;
}

int32_t Behavior_PushMarkOpponentMove115(GAME_ACTOR* actor) {
  if (!actor || !actor->behavior_stack) return 0;
  const BEHAVIOR_ENTRY* top = Behavior_GetTop(actor);
  if (top && top->row && (top->row->flags & BEHAVIOR_ROW_DEFENCE)) return 1;
  Behavior_ClearStack(actor);
  BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(actor, &BEHAVIOR_GUARD_MAN);
  Behavior_SetWordFloat(e->params, 0, DLL::kFltMax);
  for (int32_t w : {3, 5, 6, 7}) Behavior_SetWord(e->params, w, 0);
  Behavior_SetWord(e->params, 4, 1);
  const GAME_ACTOR* opponent = Actor_GetOpponent(actor);
  const GAME_ACTOR* from = opponent && opponent->physics ? opponent : actor;
  if (COURTEVAL_DEFENDER_SLOT* slot = CourtEval_GetDefenderSlot(Actor_GetCourtSlot(actor))) {
    const float* p = from->physics ? from->physics->position : nullptr;
    slot->spot[0] = p ? std::clamp(p[0], -DLL::kSpotX, DLL::kSpotX) : 0.0f;
    slot->spot[1] = p ? p[1] : 0.0f;
    slot->spot[2] = p ? std::clamp(p[2], -DLL::kSpotZ, DLL::kSpotZ) : 0.0f;
    slot->spot[3] = 1.0f;
    slot->spot_time = GameTimer_GetRootSeconds();
  }
  actor->behavior_stack->flags |= BEHAVIOR_STACK_FLAG0;
  return 1;
}

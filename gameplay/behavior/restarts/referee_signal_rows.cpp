#include "gameplay/behavior/restarts/referee_signal_rows.h"

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/anim_step.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/restarts/referee_rows.h"

const BEHAVIOR_DESC Behavior_RefereeSignal = {Behavior_StayUpdate, nullptr, 0, &Behavior_RefereeSignal};
const BEHAVIOR_DESC Behavior_RefereeHold = {Behavior_StayUpdate, nullptr, 0, &Behavior_RefereeHold};
const BEHAVIOR_DESC Behavior_RefereePointOut = {Behavior_StayUpdate, nullptr, 0, &Behavior_RefereePointOut};

namespace referee_signal_rows_local {
float focus[4] = {0.0f, 0.0f, 0.0f, 1.0f};
int32_t focus_flag = 0;
}  // namespace referee_signal_rows_local

namespace RSR = referee_signal_rows_local;

BEHAVIOR_ENTRY* Behavior_PushRefereeSignal(GAME_ACTOR* referee, int32_t signal, int32_t second) {
  BEHAVIOR_ENTRY* e = Behavior_Push(referee, &Behavior_RefereeSignal);
  if (!e || e == Behavior_GetScratchEntry()) return e;
  Behavior_SetWord(e->params, 0, signal);
  Behavior_SetWord(e->params, 1, second);
  return e;
}
BEHAVIOR_ENTRY* Behavior_PushRefereeHold(GAME_ACTOR* referee) { return Behavior_Push(referee, &Behavior_RefereeHold); }
BEHAVIOR_ENTRY* Behavior_PushRefereePointOut(GAME_ACTOR* referee) {
  return Behavior_Push(referee, &Behavior_RefereePointOut);
}

void Behavior_SetRefereeFocus(const float point[4], int32_t flag) {
  for (int32_t c = 0; c < 4; ++c) RSR::focus[c] = point[c];
  RSR::focus_flag = flag;
}
void Behavior_GetRefereeFocusPoint(float out[4]) {
  for (int32_t c = 0; c < 4; ++c) out[c] = RSR::focus[c];
}
int32_t Behavior_GetRefereeFocusFlag() { return RSR::focus_flag; }
void Behavior_ResetRefereeFocus() {
  const float centre[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  Behavior_SetRefereeFocus(centre, 0);
}

BEHAVIOR_ENTRY* Actor_PushRefereeGoToSpot(GAME_ACTOR* referee, int32_t teleport) {
  if (!referee || Behavior_IsTopRow(referee, &BEHAVIOR_REFEREE_POSITION)) return nullptr;
  BEHAVIOR_ENTRY* e = Behavior_Push(referee, &BEHAVIOR_REFEREE_POSITION);
  if (!e || e == Behavior_GetScratchEntry()) return e;
  for (int32_t w = 0; w < 3; ++w) Behavior_SetWord(e->params, w, 0);
  if (!teleport || !referee->physics) return e;
  Behavior_UpdateRefereePosition(referee, e->params);  // computes the spot (words 0-3)
  const float* spot = static_cast<const float*>(Behavior_EntryParams(e));
  Actor_MoveBy(referee, spot[0] - referee->physics->position[0], spot[2] - referee->physics->position[2]);
  referee->physics->teleport = 1;
  Anim_ResetMoveSpring(referee);
  if (referee->anim_player) Anim_SetHeading(referee->anim_player, Referee_GetWatchHeading(referee));
  Behavior_UpdateRefereePosition(referee, e->params);
  return e;
}

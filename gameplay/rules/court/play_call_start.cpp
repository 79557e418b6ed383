#include "gameplay/rules/court/play_call_start.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/behavior/stack/behavior_moves.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"

namespace play_call_start_local {
RULES_PLAY_CALL_SERVICES services{};

bool IsSituationHolder(const GAME_ACTOR* a) {
  return services.Ball_IsSituationHolder && services.Ball_IsSituationHolder(a);
}
bool IsCheckBallActorAtThrowIn(const GAME_ACTOR* a) {
  return GameType_GetCurrentStateId() == GAME_STATE_DEAD_BALL && a == Rules_GetState()->check_ball_actor;
}
}  // namespace play_call_start_local

namespace PCS = play_call_start_local;

void Rules_SetPlayCallServices(const RULES_PLAY_CALL_SERVICES* services) {
  PCS::services = services ? *services : RULES_PLAY_CALL_SERVICES{};
}
const RULES_PLAY_CALL_SERVICES& Rules_GetPlayCallServices() { return PCS::services; }

void Rules_MovePlayerToSpot(GAME_ACTOR* actor, const float spot[4]) {
  if (!actor || !actor->physics || !spot) return;
  if (PCS::IsSituationHolder(actor) || PCS::IsCheckBallActorAtThrowIn(actor)) return;
  const float dx = spot[0] - actor->physics->position[0], dz = spot[2] - actor->physics->position[2];
  const float d2 = dx * dx + dz * dz;
  if (d2 <= RULES_SPOT_REACHED * RULES_SPOT_REACHED) return;
  int32_t speed = d2 <= RULES_SPOT_NEAR * RULES_SPOT_NEAR ? 4 : (d2 <= RULES_SPOT_CLOSE * RULES_SPOT_CLOSE ? 2 : 1);
  const TEAM_GAME_RECORD* offence = Rules_GetState()->offence;
  if (PCS::services.Ball_IsPlayRecordActive && PCS::services.Ball_IsPlayRecordActive(offence)) speed = 1;
  Behavior_PushMoveTo(actor, spot, speed, 0, 0);
}

int32_t Rules_ReleaseForPlayCall(GAME_ACTOR* actor) {
  if (!actor) return 0;
  if (Behavior_IsComputerControlled(actor) && PCS::services.Ball_IsPlayCallBehaviourOnTop &&
      PCS::services.Ball_IsPlayCallBehaviourOnTop(actor))
    return 0;
  if (PCS::IsCheckBallActorAtThrowIn(actor)) return 0;
  if (!PCS::IsSituationHolder(actor)) Behavior_ClearStack(actor);
  return 1;
}

void Rules_StartPlayCall(const float (*positions)[4]) {
  RULES_STATE* r = Rules_GetState();
  if (positions && r->offence)
    for (GAME_ACTOR* a = r->offence->first_player; a; a = Actor_GetNextTeammate(a)) {
      const int32_t slot = Actor_GetCourtSlot(a);
      if (slot >= 1 && slot <= 5) Rules_MovePlayerToSpot(a, positions[slot - 1]);
    }
  r->play_call_started = 1;
}

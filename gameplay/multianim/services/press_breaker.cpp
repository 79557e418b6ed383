#include "gameplay/multianim/services/press_breaker.h"

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/user_setup.h"

namespace press_breaker_local {
int32_t hold = 0;
int32_t remembered_kind = 0;
int32_t steer_direction = 0;
float steer_amount = 0.0f;

int32_t FirstUserOfSide(int32_t side) {
  for (int32_t u = 0; u < 10; ++u)
    if (GameMode_GetUserSide(u) == side) return u;
  return -1;
}
}  // namespace press_breaker_local

namespace PBL = press_breaker_local;

int32_t MultiAnim_IsPressBreakHold() { return PBL::hold; }
void MultiAnim_SetPressBreakHold(int32_t on) { PBL::hold = on ? 1 : 0; }

void MultiAnim_SetPressBreakSteer(int32_t direction, float amount) {
  PBL::steer_direction = direction;
  PBL::steer_amount = amount;
}

int32_t MultiAnim_GetPressBreakSteer(int32_t* out_direction, float* out_amount) {
  if (PBL::steer_direction == 0) return 0;
  if (out_direction) *out_direction = PBL::steer_direction;
  if (out_amount) *out_amount = PBL::steer_amount;
  return 1;
}

GAME_ACTOR* MultiAnim_GetPressBreakPlayer() {
  const int32_t home = PBL::FirstUserOfSide(1);
  const int32_t away = PBL::FirstUserOfSide(2);
  const RULES_STATE* rules = Rules_GetState();
  const int32_t user = rules && rules->offence == Player_GetTeamGameRecord(0) ? home : away;
  if (user < 0) return nullptr;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    if (a->controller && a->controller->user_slot == user) return a;
  return nullptr;
}

void MultiAnim_UpdatePressBreakCamera() {
  const int32_t current = MultiAnim_GetCameraKind();
  if (PBL::hold) {
    if (current != PRESS_BREAK_CAMERA_KIND) {
      MultiAnim_RequestCameraKind(PRESS_BREAK_CAMERA_KIND, 1, __FILE__, __LINE__);
      PBL::remembered_kind = current;
    }
  } else if (current == PRESS_BREAK_CAMERA_KIND) {
    MultiAnim_RequestCameraKind(PBL::remembered_kind, 1, __FILE__, __LINE__);
    PBL::remembered_kind = PRESS_BREAK_CAMERA_KIND;
  }
  if (PBL::hold && GameType_GetCurrentStateId() != 8) {
    PBL::hold = 0;
    MultiAnim_RequestCameraCut();
  }
}

void MultiAnim_ResetPressBreakCamera() {
  PBL::hold = 0;
  PBL::remembered_kind = 0;
  PBL::steer_direction = 0;
  PBL::steer_amount = 0.0f;
}

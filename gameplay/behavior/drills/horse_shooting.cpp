#include "gameplay/behavior/drills/horse_shooting.h"

#include <algorithm>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/street/horse_game.h"
#include "gameplay/gametype/street/horse_shot.h"
#include "gameplay/gametype/street/horse_shot_state.h"
#include "gameplay/rules/court/rules_court.h"

namespace horse_shooting_local {
bool HoldsBall(const GAME_ACTOR* a) {
  for (const GAME_BALL* b = Ball_GetFirstBall(); b; b = b->next)
    if (b->holder == a) return true;
  return false;
}
bool IsUser(const GAME_ACTOR* a) { return a->controller && a->controller->user_slot >= 0; }
void Stand(GAME_ACTOR* a) {
  if (a->controller) a->controller->stick_magnitude = 0.0f;
}
}  // namespace horse_shooting_local

namespace HSHL = horse_shooting_local;

const BEHAVIOR_DESC BEHAVIOR_HORSE_SHOOTING = {&Behavior_UpdateHorseShooting, nullptr, BEHAVIOR_ROW_BUSY,
                                               &BEHAVIOR_HORSE_SHOOTING};

BEHAVIOR_ENTRY* Behavior_StartHorseShooting(GAME_ACTOR* actor) {
  if (!actor) return nullptr;
  Behavior_ClearStack(actor);
  return Behavior_Push(actor, &BEHAVIOR_HORSE_SHOOTING);
}

int32_t Behavior_UpdateHorseShooting(GAME_ACTOR* actor, void* params) {
  if (!actor) return BEHAVIOR_POP;
  auto* w = static_cast<BEHAVIOR_HORSE_SHOOTING_WORDS*>(params);
  GAMETYPE_HORSE* horse = HorseShot_GetHorseGame();
  if (!horse || horse->GetCurrentShooter() != actor) return BEHAVIOR_POP;
  switch (w->phase) {
    case 0:
      if (HSHL::IsUser(actor)) {
        const bool shoot = actor->controller->buttons & BEHAVIOR_HORSE_SHOOT_BUTTON;
        if (!HSHL::HoldsBall(actor) || !(shoot || horse->shot_set)) return BEHAVIOR_STAY;
        w->row = HorseShot_GetCalledShotIndex();
        HorseShot_ChooseTarget(actor, w->row, w->place);
        HorseShot_BeginApproach(actor, w->row, w->place);
        w->phase = 2;
        return BEHAVIOR_STAY;
      }
      HorseShot_ChooseCpuSpot(w->place);
      w->row = HorseShot_ChooseCpuCalledShot(actor, w->place);
      // A drawn special spot is shot from its stand position.
      if (HorseShot_IsInSpot(w->place) && HorseShot_GetSpotIndex() != HORSE_NO_SPOT)
        HorseShot_GetSpotPosition(HorseShot_GetSpotIndex(), 1, w->place);
      w->place[1] = 0.0f;
      w->since = GameTimer_GetRootSeconds();
      w->phase = 1;
      [[fallthrough]];
    case 1: {
      if (!HSHL::HoldsBall(actor)) {
        HSHL::Stand(actor);
        w->since = GameTimer_GetRootSeconds();
        return BEHAVIOR_STAY;
      }
      const bool arrived = Rules_SteerActorTo(actor, w->place, 1.0f, BEHAVIOR_HORSE_PLACE_TOLERANCE) != 0;
      if (!arrived && GameTimer_GetRootSeconds() - w->since < BEHAVIOR_HORSE_WALK_LIMIT) return BEHAVIOR_STAY;
      HSHL::Stand(actor);
      HorseShot_BeginApproach(actor, w->row, w->place);
      w->phase = 2;
      return BEHAVIOR_STAY;
    }
    default:
      HSHL::Stand(actor);
      return HorseShot_IsInShotState(actor) ? BEHAVIOR_STAY : BEHAVIOR_POP;
  }
}

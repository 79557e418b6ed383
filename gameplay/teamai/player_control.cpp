#include "gameplay/teamai/player_control.h"

#include "engine/input/user_input.h"
#include "gameplay/actors/actor_controller.h"
#include "gameplay/actors/game_actor.h"

void TeamAI_UpdatePlayerControl() {
  for (GAME_ACTOR* actor = Actor_GetFirstPlayer(); actor; actor = Actor_GetNextOfKind(actor)) {
    const ACTOR_CONTROLLER* controller = Actor_GetController(actor);
    if (controller && controller->user_slot >= 0 && controller->user_slot < USER_INPUT_USERS)
      Controller_ApplyUserToActor(controller->user_slot);
  }
}

#include "gameplay/teamai/player_control.h"

#include "engine/input/user_input.h"
#include "gameplay/actors/on_court.h"

void TeamAI_UpdatePlayerControl() {
  for (GAME_ACTOR* actor = Actor_GetFirstOnCourt(); actor; actor = Actor_GetNextOnCourt(actor)) {
    const ACTOR_CONTROLLER* controller = Actor_GetController(actor);
    if (controller && controller->user >= 0 && controller->user < USER_INPUT_USERS)
      Controller_ApplyUserToActor(controller->user);
  }
}

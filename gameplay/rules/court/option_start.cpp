#include "gameplay/rules/court/option_start.h"

#include "gameplay/behavior/offence/post_rows.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/options/handler_action.h"
#include "gameplay/gametype/drills/drill_roles.h"
#include "gameplay/rules/state/rules_state.h"

namespace option_start_local {
RULES_OPTION_STARTERS starters = {};
GAME_ACTOR* pending_handler = nullptr;
}  // namespace option_start_local

namespace OSTL = option_start_local;

void Rules_SetOptionStarters(const RULES_OPTION_STARTERS* starters) {
  OSTL::starters = starters ? *starters : RULES_OPTION_STARTERS{};
  OSTL::pending_handler = nullptr;
}
const RULES_OPTION_STARTERS& Rules_GetOptionStarters() { return OSTL::starters; }

int32_t Rules_StartOption(int32_t option, GAME_ACTOR* handler, GAME_ACTOR* actor) {
  if (!handler || GameType_GetDrillActor(handler->team)) return 0;
  const RULES_OPTION_STARTERS& s = OSTL::starters;
  switch (option) {
    case 1:
    case 8: return Behavior_StartHandlerAction(handler, 0, 0);
    case 2:
      if (!s.start_drive) return 0;
      s.start_drive(handler);
      return 1;
    case 3:
    case 4:
    case 5:
    case 7:
    case 9:
    case 11:
      if (!s.start_pass || !actor) return 0;
      s.start_pass(option, handler, actor);
      if (option == 3) OSTL::pending_handler = actor;
      return 1;
    case 6:
      if (!s.start_post_up) return Behavior_PushPostUpPlan(handler, 0) ? 1 : 0;
      s.start_post_up(handler);
      return 1;
    case 10:
      if (!s.start_option10) return 0;
      s.start_option10(handler);
      return 1;
    default: return 0;
  }
}

int32_t Rules_StartOffBallOption(int32_t option, GAME_ACTOR* player) {
  if (option < 1 || option > 5 || !player || !OSTL::starters.start_off_ball) return 0;
  OSTL::starters.start_off_ball(option, player);
  return 1;
}

GAME_ACTOR* Rules_GetPendingHandler() { return OSTL::pending_handler; }

void Rules_TakeOverPendingHandler(GAME_ACTOR* holder) {
  GAME_ACTOR* receiver = OSTL::pending_handler;
  if (!receiver) return;
  OSTL::pending_handler = nullptr;
  if (holder != receiver) return;
  Behavior_ClearStack(receiver);
  if (OSTL::starters.handle_ball_row) Behavior_Push(receiver, OSTL::starters.handle_ball_row);
}

void Rules_ResetPendingHandler() { OSTL::pending_handler = nullptr; }
float Rules_GetBackcourtCount() { return Rules_GetState()->backcourt_clock.value; }
int32_t Rules_CourtSlotAllowsPost(const GAME_ACTOR*) { return 0; }

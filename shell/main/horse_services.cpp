// HORSE's outside: the game's reactions, waiting spots, AI resets and the
// fetch of a ball; the shot module's input and ball code; the aim records'
// input from the online input layer; the ball code's release of a HORSE
// shot. The arena has no raised areas.
#include <cstdint>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/ball/ball_action_seams.h"
#include "gameplay/ball/ball_actions.h"
#include "gameplay/ball/ball_game_order.h"
#include "gameplay/ball/ball_handlers.h"
#include "gameplay/ball/ball_queries.h"
#include "gameplay/ball/game_ball.h"
#include "gameplay/behavior/behavior_stack.h"
#include "gameplay/behavior/horse_shooting.h"
#include "gameplay/behavior/play_reaction.h"
#include "gameplay/gametype/game_type_current.h"
#include "gameplay/gametype/horse_aim.h"
#include "gameplay/gametype/horse_game.h"
#include "gameplay/gametype/horse_shot.h"
#include "gameplay/gametype/horse_shot_state.h"
#include "gameplay/players/scripts/script_records.h"
#include "gameplay/rules/rules_catch.h"
#include "online/input/controller_slots.h"
#include "shell/main/gameplay_services.h"

namespace horse_services_local {
constexpr uint32_t kShootButton = 0x10u;
// The waiting shooters stand along the left sideline of the half court,
// the next one nearest the basket.
constexpr float kWaitX = -700.0f;
constexpr float kWaitFirstZ = 950.0f;
constexpr float kWaitStep = 120.0f;

void StartShooting(GAME_ACTOR* shooter) {
  if (!shooter) return;
  Player_StopNamedScript(shooter);
  Behavior_StartHorseShooting(shooter);
}
// A shot of his still in the air: he waits for it before fetching another.
bool ShotInFlight(const GAME_ACTOR* shooter) {
  for (const GAME_BALL* b = Ball_GetFirstBall(); b; b = b->next)
    if (!b->holder && b->state == 3 && b->shooter == shooter) return true;
  return false;
}
void FetchBall(GAME_ACTOR* shooter) {
  if (!shooter || ShotInFlight(shooter)) return;
  GAME_BALL* from_player = nullptr;
  for (GAME_BALL* b = Ball_GetFirstBall(); b; b = b->next) {
    if (!b->holder && b->state != 3) {
      Rules_GiveBallToActor(b, shooter);
      return;
    }
    if (b->holder && b->holder != shooter && !from_player) from_player = b;
  }
  if (from_player) Rules_GiveBallToActor(from_player, shooter);
}
void PlaceAtWaitingSpot(GAME_ACTOR* player, int32_t order) {
  float rim[4];
  HorseShot_GetRimPoint(rim);
  const float side = rim[2] < 0.0f ? -1.0f : 1.0f;
  Ball_PlaceActorAt(player, kWaitX, side * (kWaitFirstZ - kWaitStep * static_cast<float>(order)));
}
void ReleaseStep(GAME_ACTOR* actor, GAME_BALL* ball) {
  ball->shooter = actor;
  ball->basket_shooter = actor;
  ball->flags |= BALL_FLAG_RISING;
  if (GAMETYPE_BASE* type = GameType_GetCurrent()) type->OnShotReleased(actor, ball);
}
}  // namespace horse_services_local

namespace HSVL = horse_services_local;

void Main_InstallHorseServices() {
  HORSE_GAME_SERVICES game{};
  game.play_reaction = [](GAME_ACTOR* player, int32_t reaction, int32_t chosen) {
    Behavior_PlayReaction(player, reaction, 0.0f, chosen);
  };
  game.place_at_waiting_spot = &HSVL::PlaceAtWaitingSpot;
  game.reset_ai = &Behavior_ClearStack;
  game.start_shooting = &HSVL::StartShooting;
  game.fetch_ball = &HSVL::FetchBall;
  game.shoot_pressed = [](GAME_ACTOR* shooter) {
    return shooter && shooter->controller && (shooter->controller->buttons & HSVL::kShootButton) ? 1 : 0;
  };
  game.hand_back_stuck_ball = [](GAME_BALL* ball) { Ball_SetState(ball, 3); };
  GameType_SetHorseServices(&game);

  HORSE_SHOT_SERVICES shot{};
  shot.pressed_buttons = [](int32_t slot) { return Online_GetInputPressed(slot, 0); };
  shot.raised_area = [](int32_t, float (*)[2], int32_t) { return 0; };
  shot.ordinary_launch = [](GAME_ACTOR* actor, GAME_BALL* ball) {
    Ball_LaunchShotByRole(0x0au | 1u, 0, actor, ball, Ball_GetAttackSide(actor), 1.0f, 1);
  };
  shot.shot_release_step = &HSVL::ReleaseStep;
  shot.restart_shooting = &HSVL::StartShooting;
  HorseShot_SetServices(&shot);

  HORSE_AIM_SERVICES aim{};
  aim.analog = [](int32_t slot, int32_t control) { return Online_GetInputAxis(slot, 0, control); };
  aim.held_buttons = [](int32_t slot) { return Online_GetInputWord7(slot, 0); };
  aim.pressed_buttons = [](int32_t slot) { return Online_GetInputPressed(slot, 0); };
  HorseAim_SetServices(&aim);

  BALL_ACTION_SEAMS actions = *Ball_GetActionSeams();
  actions.GameType_IsInHorseShotState = &HorseShot_IsInShotState;
  actions.GameType_ReleaseHorseShot = [](GAME_ACTOR* actor) {
    HorseShot_ReleaseBall(actor);
    HorseShot_MarkUsed(actor, 1);
  };
  Ball_SetActionSeams(&actions);
}

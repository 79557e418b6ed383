// HORSE's outside: the game's reactions, waiting spots, AI resets and the
// fetch of a ball; the shot module's input and ball code; the aim records'
// input from the online input layer; the ball code's release of a HORSE
// shot. The arena has no raised areas.
#include <cmath>
#include <cstdint>

#include "engine/input/actor_controller.h"
#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_registry.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/ball/actions/ball_action_seams.h"
#include "gameplay/ball/actions/ball_actions.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/physics/ball_handlers.h"
#include "gameplay/ball/core/ball_queries.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/drills/horse_shooting.h"
#include "gameplay/behavior/courtside/play_reaction.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/street/horse_aim.h"
#include "gameplay/gametype/street/horse_game.h"
#include "gameplay/gametype/street/horse_shot.h"
#include "gameplay/gametype/street/horse_shot_state.h"
#include "gameplay/players/scripts/script_records.h"
#include "gameplay/rules/state/rules_catch.h"
#include "online/input/controller_slots.h"
#include "presentation/overlay/scorebug/horse_twenty_one_scorebugs.h"
#include "render/scene/scene_handlers.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_part.h"
#include "render/view/orbit_camera.h"
#include "render/view/view.h"
#include "shell/main/wiring/gameplay_services.h"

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

GFX_VIEW* ViewOr(const void* view) {
  return view ? static_cast<GFX_VIEW*>(const_cast<void*>(view)) : Gfx_GetCurrentView();
}

int32_t Project(const void* view, const float world[4], float screen[2]) {
  GFX_VIEW* v = ViewOr(view);
  if (!v) return 0;
  const KZVECTOR4 p{world[0], world[1], world[2], 1.0f};
  KZVECTOR4 out{};
  v->Project(&p, &out);
  const GFX_VIEW_BOX& box = v->viewport_box;
  const float w = box.second[0] - box.first[0], h = box.second[1] - box.first[1];
  if (out.w <= 0.0f || w <= 0.0f || h <= 0.0f) return 0;
  screen[0] = (out.x - box.first[0]) / w;
  screen[1] = (out.y - box.first[1]) / h;
  return 1;
}

int32_t CameraPosition(const void* view, float out[4]) {
  GFX_VIEW* v = ViewOr(view);
  if (!v) return 0;
  KZVECTOR4 eye{};
  v->GetOrientation(&eye, nullptr, nullptr, nullptr);
  out[0] = eye.x, out[1] = eye.y, out[2] = eye.z, out[3] = 1.0f;
  return 1;
}

// Each bone's world matrix: its turn in the screen plane, its scale and
// its point, in a screen view over the same target.
void DrawOverlay(const HORSE_AIM_OVERLAY_POSE* pose, const void* view) {
  const GFX_SCENE_INSTANCE* scene = static_cast<const GFX_SCENE_INSTANCE*>(
      Util_FindResource(KZRESOURCE_DATA_KIND, 0, HORSE_AIM_OVERLAY_SCENE, GFX_SCENE_RESOURCE_TYPE, 0, nullptr, 0));
  GFX_SCENE_PART* part = Gfx_FindScenePart(scene, HORSE_AIM_OVERLAY_PART);
  KZMATRIX* m = part ? part->world_matrices.get() : nullptr;
  GFX_VIEW* through = ViewOr(view);
  if (!m || !through) return;
  // The writer holds the current view by value: kept here to be set again.
  static GFX_VIEW screen, previous;
  const GFX_VIEW* current = Gfx_GetCurrentView();
  if (current) previous = *current;
  Gfx_InitScreenView(&screen, through->target);
  const float sx = screen.viewport_box.second[0] / HORSE_AIM_OVERLAY_WIDTH;
  const float sy = screen.viewport_box.second[1] / HORSE_AIM_OVERLAY_HEIGHT;
  auto set = [&](int32_t joint, const HORSE_AIM_OVERLAY_BONE& b, float shown) {
    const float a = static_cast<float>(b.turn) * 6.28318530717958647692f / 65536.0f;
    const float c = std::cos(a) * b.scale * shown, s = std::sin(a) * b.scale * shown;
    m[joint] = KZMATRIX{{{c * sx, s * sy, 0, 0}, {-s * sx, c * sy, 0, 0}, {0, 0, 1, 0}, {b.x * sx, b.y * sy, 0, 1}}};
  };
  m[0] = KZMATRIX{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  int32_t j = 1;
  for (const auto& b : pose->path) set(j++, b, 1.0f);
  for (const auto& strip : pose->windows)
    for (const auto& b : strip) set(j++, b, pose->windows_shown ? 1.0f : 0.0f);
  set(j++, pose->result, 1.0f);
  set(j++, pose->target, 1.0f);
  Gfx_SetView(&screen);
  Gfx_DrawScenePart(part);
  Gfx_SetView(current ? &previous : nullptr);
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
  // A letter goes to the scorebug's popup ring (a make earns none).
  game.scorebug_row = [](int32_t index, int32_t letters, int32_t letter_added, int32_t out) {
    if (HORSE_SCOREBUG* bug = Overlay_GetHorse(); bug && letter_added) bug->QueueLetterEvent(index, letters, out);
  };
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
  aim.project = &HSVL::Project;
  aim.camera_position = &HSVL::CameraPosition;
  aim.draw_overlay = &HSVL::DrawOverlay;
  HorseAim_SetServices(&aim);

  BALL_ACTION_SEAMS actions = *Ball_GetActionSeams();
  actions.GameType_IsInHorseShotState = &HorseShot_IsInShotState;
  actions.GameType_ReleaseHorseShot = [](GAME_ACTOR* actor) {
    HorseShot_ReleaseBall(actor);
    HorseShot_MarkUsed(actor, 1);
  };
  Ball_SetActionSeams(&actions);
}

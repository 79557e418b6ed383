#include "camera/gameplay/gameplay_camera.h"

#include <cmath>

#include "camera/core/camera_module.h"
#include "camera/core/camera_services.h"
#include "camera/core/subject_points.h"
#include "camera/gameplay/gameplay_focus.h"
#include "camera/gameplay/gameplay_presets.h"
#include "camera/gameplay/gameplay_selection.h"
#include "camera/gameplay/gameplay_solvers.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/core/game_ball_types.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/stoppage/game_mode_predicates.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_ball.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "render/effects/effect_slots.h"

namespace gameplay_camera_local {

constexpr float kCourtHalfWidth = 762.0f;
constexpr float kCourtHalfLength = 1432.56f;

int32_t IsPresentation() { return GameType_GetRuleWord(5) & (1u << 3) ? 1 : 0; }
int32_t IsDunkContest() { return GameMode_IsLocalVariant2(); }
int32_t GameState() { return GameType_GetCurrentStateId(); }

int32_t IsReelMakerBusy() {
  const auto busy = Camera_GetServices().Replay_IsReelMakerBusy;
  return busy && busy();
}

int32_t InsideCourt(const float p[4]) {
  return std::fabs(p[0]) <= kCourtHalfWidth && std::fabs(p[2]) <= kCourtHalfLength;
}

int32_t InLane(const float p[4]) { return Rules_IsPointInLane(p, 25.0f) && InsideCourt(p); }

// The holder the lane flag counts: a held ball outside a dunk contest.
GAME_ACTOR* LaneHolder() {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (!ball || !ball->holder || ball->state != 1 || IsDunkContest()) return nullptr;
  return ball->holder;
}

const GameplayCameraSolver* SolverOf(const CAMERA_GAMEPLAY_BASE* g) { return Camera_GetGameplaySolver(g->kind); }

}  // namespace gameplay_camera_local

namespace GCL = gameplay_camera_local;

int32_t Camera_IsActorInLane(const GAME_ACTOR* actor, int32_t staying) {
  if (!actor) return 0;
  // The actor's body points are its root while no model pose is kept for
  // gameplay: every test reads the root position.
  float p[4];
  Player_GetPosition(actor, p);
  (void)staying;
  return GCL::InLane(p);
}

GAME_ACTOR* Camera_GetFollowedPlayer() {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* holder = nullptr;
  if (ball) holder = ball->holder ? ball->holder : (GCL::IsDunkContest() ? nullptr : ball->last_holder);
  GAME_ACTOR* f = Camera_GetLoneUserPlayer();
  if (!f) f = Camera_GetRememberedPlayer();
  if (!f) f = holder;
  if (GCL::IsPresentation()) {
    // The presentation follows the last user's player on court.
    const auto free_slot = Camera_GetServices().Online_IsControllerSlotFree;
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
      if (Actor_GetCourtSlot(a) == 0 || !a->controller || a->controller->user_slot < 0) continue;
      if (free_slot && free_slot(a->controller->user_slot)) f = a;
    }
  }
  return f;
}

int32_t Camera_GetGameplayFocusTarget(CAMERA_GAMEPLAY_BASE* g, KZVECTOR4* p, KZVECTOR4* v) {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* f = Camera_GetFollowedPlayer();
  const int32_t situation = g ? g->situation : 0;
  if (situation == 5 && !GCL::IsPresentation() && !Camera_GetLoneUserPlayer()) {
    if (!(ball && ball->holder && ball->state == 1 && GCL::GameState() == GAME_STATE_LIVE)) f = nullptr;
  }
  if ((situation != 0 && situation != 5) || !f) {
    if (GCL::GameState() == 7) {
      *p = Camera_GetFreeThrowPoint();
      *v = {};
    } else if (GCL::IsDunkContest() || !ball) {
      *p = {0.0f, 0.0f, 0.0f, 1.0f};
      *v = {};
    } else {
      *p = {ball->position[0], ball->position[1], ball->position[2], 1.0f};
      *v = {ball->velocity[0], ball->velocity[1], ball->velocity[2], 0.0f};
    }
  } else {
    float at[4];
    Player_GetPosition(f, at);
    *p = {at[0], std::fmin(at[1], 213.36f), at[2], 1.0f};
    float root[4];
    Anim_GetRootVelocity(f, root);
    const float length = std::hypot(root[0], root[2]);
    float physics[4];
    Ball_GetActorPhysicsTarget(physics, f);
    const float along = length < 0.5f ? 0.0f : (physics[0] * root[0] + physics[2] * root[2]) / length;
    *v = along >= 0.5f ? KZVECTOR4{root[0], root[1], root[2], 0.0f} : KZVECTOR4{};
  }
  return Camera_ValidateFocusTarget(p, v);
}

void CAMERA_GAMEPLAY_BASE::AdvanceTime(float dt) { elapsed += dt; }

void CAMERA_GAMEPLAY_BASE::UpdateSituation(float dt) {
  situation_time += dt;
  if (situation_time >= hold_time && situation != 0) {
    situation = 0;
    situation_time = hold_time = direction_delay = direction_time = 0.0f;
  }
}

void CAMERA_GAMEPLAY_BASE::Reset() {
  look_at = {0.0f, 0.0f, 0.0f, 1.0f};
  look_at_velocity = {};
  eye = {0.0f, 0.0f, 1.0f, 1.0f};
  up = {0.0f, 1.0f, 0.0f, 0.0f};
  focal_length = 30.0f;
  snap = 0;
  attack_direction = 0;
  accepted_direction = 1;
  lane = 0;
  elapsed = situation_time = hold_time = direction_delay = direction_time = 0.0f;
  situation = 0;
  look_spring.Init(&look_at, 0.0f, 0.0f);
  eye_spring.Init(&look_at, 0.0f, 0.0f);
  focal_spring.Init(30.0f, 0.0f, 0.0f);
  SetPreset(Camera_GetSelectedPreset());
}

void CAMERA_GAMEPLAY_BASE::SetPreset(int32_t index) {
  GameplayCameraPreset* row = Camera_GetPresetRow(index);
  if (!row) {
    index = 0;
    row = Camera_GetPresetRow(0);
  }
  preset = index;
  kind = row->kind;
  const auto wide = Camera_GetServices().VelkoMenu_IsWidescreen;
  record = wide && wide() ? row->wide_record : row->standard_record;
  ranges = row->ranges;
  defaults = row->defaults;
  live = &row->live;
  const GameplayCameraSolver* solver = GCL::SolverOf(this);
  if (solver && solver->enter) solver->enter(this);
  MarkSnap();
}

void CAMERA_GAMEPLAY_BASE::SetSituation(int32_t s) {
  if (s == situation) return;
  situation = s;
  situation_time = hold_time = direction_delay = direction_time = 0.0f;
}

void CAMERA_GAMEPLAY_BASE::Snap() {
  for (SPRING_VECTOR* s : {&look_spring, &eye_spring, &scratch.centre}) {
    s->position = s->target;
    s->velocity = {};
  }
  for (SPRING_SCALAR* s : {&focal_spring, &scratch.distance, &scratch.lateral}) {
    s->position = s->target;
    s->velocity = 0.0f;
  }
  for (SPRING_ANGLE* s : {&scratch.pitch, &scratch.heading}) {
    s->position = s->target;
    s->velocity = 0;
  }
  look_at = look_spring.target;
  look_at_velocity = {};
  eye = eye_spring.target;
  focal_length = focal_spring.target;
  snap = 0;
  hold_time = direction_delay = direction_time = 0.0f;
}

void CAMERA_GAMEPLAY_BASE::GetFocusTarget(KZVECTOR4* position, KZVECTOR4* velocity) {
  const GameplayCameraSolver* solver = GCL::SolverOf(this);
  if (solver && solver->focus_target)
    solver->focus_target(this, position, velocity);
  else
    Camera_GetGameplayFocusTarget(this, position, velocity);
}

void CAMERA_GAMEPLAY_BASE::Solve(const CAMERA_STATE* in, CAMERA_STATE* out, float dt) {
  AdvanceTime(dt);
  UpdateSituation(dt);
  const GameplayCameraSolver* solver = GCL::SolverOf(this);
  if (solver && solver->solve) solver->solve(this, in, dt);
  if (snap) Snap();
  out->eye = eye;
  out->focus = look_at;
  out->focus_velocity = look_at_velocity;
}

void CAMERA_GAMEPLAY::AdvanceTime(float dt) {
  elapsed += dt;
  GAME_ACTOR* holder = GCL::LaneHolder();
  int32_t next = lane;
  if (!lane) {
    if (holder && Camera_IsActorInLane(holder, 0)) next = 1;
  } else {
    const GAME_BALL* ball = Ball_GetCurrentBall();
    const float* at = ball ? ball->position : nullptr;
    if (!live || !live->lane || GCL::GameState() != GAME_STATE_LIVE)
      next = 0;
    else if (!holder && (!ball || ball->state == 8 || !GCL::InLane(at)))
      next = 0;
    else if (holder && !Camera_IsActorInLane(holder, 1))
      next = 0;
  }
  if (next != lane) {
    lane = next;
    elapsed = 0.0f;
  }
}

void CAMERA_GAMEPLAY::UpdateSituation(float dt) {
  if (GCL::IsReelMakerBusy()) {
    situation = 0;
    accepted_direction = attack_direction = 0;
    return;
  }
  situation_time += dt;
  if (hold_time > situation_time) return;
  const int32_t state = GCL::GameState();
  const int32_t ball_state = Rules_GetBallState();
  const int32_t offence = Rules_GetOffenceDirection() < 0 ? -1 : 1;
  if (!GCL::IsDunkContest()) {
    if (offence == -accepted_direction && ball_state != 7) {
      direction_time += dt;
      if (!(direction_time < direction_delay && state == GAME_STATE_LIVE)) {
        accepted_direction = attack_direction = offence;
        if (state == 8 || state == GAME_STATE_LIVE) {
          SetSituation(5);
          return;
        }
      } else {
        return;
      }
    }
  }
  direction_time = 0.0f;
  attack_direction = offence;
  if (GCL::IsPresentation() || Camera_GetLoneUserPlayer() ||
      (GameMode_GetLeagueMode() == 3 && CourtEval_GetDrillOptionWord() == 2)) {
    SetSituation(0);
    return;
  }
  switch (state) {
    case 8:
      SetSituation(4);
      return;
    case 7:
    case 11:
    case 13:
    case 17:
      SetSituation(4);
      attack_direction = 0;
      return;
    default:
      break;
  }
  if (GCL::IsDunkContest()) {
    SetSituation(0);
    return;
  }
  switch (ball_state) {
    case 3:
    case 4:
    case 9:
      SetSituation(2);
      break;
    case 5:
      SetSituation(1);
      break;
    case 7:
      SetSituation(3);
      attack_direction = 0;
      break;
    case 0:
    case 2:
    case 6:
    case 8:
      SetSituation(4);
      attack_direction = 0;
      break;
    default:
      SetSituation(0);
      break;
  }
}

void CAMERA_GAMEPLAY::Solve(const CAMERA_STATE* in, CAMERA_STATE* out, float dt) {
  CAMERA_GAMEPLAY_BASE::Solve(in, out, dt);
  if (Camera_IsGameplayCameraActive() && ranges) Gfx_SetEffectSlot(2, ranges->effect_level, 0);
}

#include "gameplay/behavior/offball_rows.h"

#include <cfloat>
#include <cmath>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "gameplay/actors/actor_queries.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/game_ball.h"
#include "gameplay/behavior/launch_support.h"
#include "gameplay/behavior/offence_launchers.h"
#include "gameplay/gametype/game_type_rules.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/rules/rules_basket.h"
#include "gameplay/rules/rules_court.h"
#include "gameplay/rules/rules_state.h"
#include "gameplay/teamai/gaze_requests.h"

namespace offball_rows_local {

constexpr float kNearSpot = 457.2f;
constexpr int32_t kGazeHolderMode = 3;
constexpr float kAssistReach = 304.8f;
constexpr int32_t kPostCategory = 0x24;
constexpr int32_t kMovePostOut = 54;
constexpr float kArrive = 76.2f;
constexpr float kSlowReach = 243.84f;
constexpr float kSlowSpeed = 0.5f;
constexpr float kCrossWidth = 518.16f;
constexpr int32_t kSprintTurn = 10923;  // 60 degrees
constexpr uint32_t kRunClearedButtons = (1u << 3) | (1u << 5) | (1u << 9);
constexpr uint32_t kSprint = 1u << 0;
constexpr float kFlankStep = 182.88f;
constexpr float kFlankMaxX = 708.66f;
constexpr float kFlankMaxZ = 1379.22f;
constexpr float kFlankFront = 53.34f;
constexpr float kFlankNoCross = 106.68f;
constexpr int32_t kFlankCentre = 12;

float Now() { return GameTimer_GetRootSeconds(); }
const float* Pos(const GAME_ACTOR* a) { return a->physics->position; }
float Dist(const float* a, const float* b) {
  const float dx = a[0] - b[0], dz = a[2] - b[2];
  return std::sqrt(dx * dx + dz * dz);
}
bool Live() { return GameType_GetCurrentStateId() == GAMETYPE_STATE_LIVE; }

}  // namespace offball_rows_local

namespace OBR = offball_rows_local;

const float BEHAVIOR_RUN_SPEEDS[5] = {1.0f, 1.0f, 0.751f, 0.65f, 0.41f};

BEHAVIOR_ENTRY* Behavior_PushRunToSpot(GAME_ACTOR* actor, const float spot[4], int32_t speed_index, int32_t lane_check,
                                       int32_t look, int32_t look_argument) {
  if (!actor || !actor->physics || !spot) return nullptr;
  BEHAVIOR_ENTRY* e = Behavior_Push(actor, &BEHAVIOR_RUN_TO_SPOT);
  BEHAVIOR_RUN_TO_SPOT_PARAMS* p = Behavior_GetParams<BEHAVIOR_RUN_TO_SPOT_PARAMS>(e);
  if (!p || e == Behavior_GetScratchEntry()) return nullptr;
  const float* pos = OBR::Pos(actor);
  for (int32_t i = 0; i < 4; ++i) p->spot[i] = spot[i];
  const float dx = spot[0] - pos[0], dz = spot[2] - pos[2];
  const float l = std::sqrt(dx * dx + dz * dz);
  p->direction[0] = l > 0.0f ? dx / l : 0.0f;
  p->direction[1] = 0.0f;
  p->direction[2] = l > 0.0f ? dz / l : 0.0f;
  p->direction[3] = 0.0f;
  p->speed_index = speed_index >= 0 && speed_index <= 4 ? speed_index : 0;
  p->sprint_until = 0.0f;
  const int32_t state = GameType_GetCurrentStateId();
  p->idle_allowed = state != GAMETYPE_STATE_LIVE ? 1 : 0;
  if (state == GAMETYPE_STATE_THROW_IN && Rules_GetState()->inbound_phase == 2) p->idle_allowed = 0;
  p->cross_court = static_cast<float>(Behavior_GetTeamDirection(actor)) * pos[2] < 0.0f ? 1 : 0;
  p->lane_check = lane_check;
  p->look = look;
  p->look_argument = look_argument;
  p->near = l <= OBR::kNearSpot ? 1 : 0;
  if (state == GAMETYPE_STATE_THROW_IN) Behavior_SetAssistMark(actor, 1);
  if (actor->controller) actor->controller->buttons &= ~(1u << 5);
  Behavior_SaveControl(actor);
  return e;
}

int32_t Behavior_UpdateRunToSpot(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_RUN_TO_SPOT_PARAMS* p = static_cast<BEHAVIOR_RUN_TO_SPOT_PARAMS*>(params);
  if (!actor || !actor->physics) return BEHAVIOR_POP;
  ACTOR_CONTROLLER* c = actor->controller;
  const float* pos = OBR::Pos(actor);
  const float d = OBR::Dist(pos, p->spot);
  TeamAI_SetGazeMode(actor, p->near ? 0 : OBR::kGazeHolderMode, 0);
  const int32_t state = GameType_GetCurrentStateId();
  if (c) {
    if (state != GAMETYPE_STATE_THROW_IN || d <= OBR::kAssistReach) c->assist_flags &= ~(1u << 1);
  }
  const bool holding = Actor_IsHoldingBall(actor) != 0;
  if (OBR::Live() && holding && actor->anim_state && !Anim_IsStateFlag40Clear(actor->anim_state)) return BEHAVIOR_POP;
  if (c && c->requested_move == 0 && Anim_GetStateCategory(actor) == OBR::kPostCategory)
    Behavior_WriteRequestedMove(c, OBR::kMovePostOut);
  float s = BEHAVIOR_RUN_SPEEDS[p->speed_index >= 0 && p->speed_index <= 4 ? p->speed_index : 0];
  if (d < OBR::kArrive) {
    if (c) c->stick_magnitude = 0.0f;
    return BEHAVIOR_POP_AND_RUN;
  }
  bool may_sprint = true;
  if (d < OBR::kSlowReach && (p->cross_court || holding)) {
    s = s < OBR::kSlowSpeed ? s : OBR::kSlowSpeed;
    may_sprint = false;
  }
  bool sprint = false;
  if (p->sprint_until > OBR::Now()) sprint = true;
  else sprint = may_sprint && p->speed_index == 0 && s >= 1.0f;
  int32_t mode = 1;
  if (p->cross_court) {
    if (std::fabs(pos[0]) <= OBR::kCrossWidth) mode = 3;
    else p->cross_court = 0;
  }
  int32_t heading = 0;
  float magnitude = 0.0f;
  Rules_SteerWithAvoidance(&heading, &magnitude, actor, p->spot, s, mode, RULES_STEER_ALL_PLAYERS);
  if (!c) return BEHAVIOR_STAY;
  if (sprint && p->sprint_until > OBR::Now()) magnitude = 1.0f;
  c->buttons &= ~OBR::kRunClearedButtons;
  c->stick_angle = heading & 0xFFFF;
  c->stick_magnitude = magnitude;
  if (sprint && holding &&
      std::abs(static_cast<int16_t>(static_cast<uint16_t>(Anim_GetActorFacing(actor) - heading))) > OBR::kSprintTurn)
    sprint = false;
  if (sprint) c->buttons |= OBR::kSprint;
  else c->buttons &= ~OBR::kSprint;
  return BEHAVIOR_STAY;
}

int32_t Behavior_PushGoToSpot(GAME_ACTOR* actor, const float spot[4], int32_t speed_word, int32_t a, int32_t b) {
  if (!actor || !actor->physics || !spot) return 0;
  const float z = OBR::Pos(actor)[2];
  const GAME_BALL* ball = Ball_GetCurrentBall();
  const float bz = ball ? ball->position[2] : 0.0f;
  if ((spot[2] < 0.0f) == (z < 0.0f) && (bz < 0.0f) == (z < 0.0f))
    return Behavior_PushHoldUntilStateAllows(actor, spot, speed_word, a, b);
  return Behavior_PushRunToSpot(actor, spot, a, b, 1, 0) ? 1 : 0;
}

const BEHAVIOR_DESC BEHAVIOR_RUN_TO_SPOT = {Behavior_UpdateRunToSpot, nullptr, 0, &BEHAVIOR_RUN_TO_SPOT};

// ------------------------------------------------- flank spots

void Behavior_GetFlankCandidate(const GAME_ACTOR* holder, int32_t index, float out[4]) {
  const float* h = holder && holder->physics ? OBR::Pos(holder) : nullptr;
  const float gx = static_cast<float>(index % 5 - 2), gz = static_cast<float>(index / 5 - 2);
  out[0] = (h ? h[0] : 0.0f) + gx * OBR::kFlankStep;
  out[1] = 0.0f;
  out[2] = (h ? h[2] : 0.0f) + gz * OBR::kFlankStep;
  out[3] = 1.0f;
}

float Behavior_ScoreFlankSpot(const GAME_ACTOR* player, const float spot[4]) {
  if (!player || !player->physics) return -FLT_MAX;
  float room = FLT_MAX;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    if (a == player || !a->physics) continue;
    const float d = OBR::Dist(OBR::Pos(a), spot);
    if (d < room) room = d;
  }
  return room - 0.25f * OBR::Dist(OBR::Pos(player), spot);
}

int32_t Behavior_MayCrossHalf(const GAME_ACTOR*) { return 0; }

int32_t Behavior_PickFlankSpot(float out[4], const GAME_ACTOR* holder, const GAME_ACTOR* player, int32_t front_half) {
  if (!out || !holder || !player) return 0;
  const float dir = static_cast<float>(Behavior_GetTeamDirection(player));
  const bool may_cross = Behavior_MayCrossHalf(player) != 0;
  float best = -FLT_MAX;
  int32_t found = 0;
  for (int32_t i = 0; i < BEHAVIOR_FLANK_CANDIDATES; ++i) {
    if (i == OBR::kFlankCentre) continue;
    float spot[4];
    Behavior_GetFlankCandidate(holder, i, spot);
    if (std::fabs(spot[0]) > OBR::kFlankMaxX || std::fabs(spot[2]) > OBR::kFlankMaxZ) continue;
    const float depth = dir * spot[2];
    if (front_half && depth < OBR::kFlankFront) continue;
    if (!may_cross && depth < OBR::kFlankNoCross) continue;
    const float score = Behavior_ScoreFlankSpot(player, spot);
    if (found && !(score > best)) continue;
    best = score;
    found = 1;
    for (int32_t k = 0; k < 4; ++k) out[k] = spot[k];
  }
  return found;
}

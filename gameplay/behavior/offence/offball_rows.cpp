#include "gameplay/behavior/offence/offball_rows.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/defence/actor_marks.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/services/idle_actions.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "engine/memory/window.h"
#include "gameplay/ball/physics/ball_prediction.h"
#include "gameplay/ball/reactions/ball_reactions.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/plays/play_table.h"
#include "gameplay/behavior/options/option_context.h"
#include "gameplay/behavior/offence/handler_rows.h"
#include "gameplay/behavior/offence/screen_rows.h"
#include "gameplay/behavior/offence/set_play_spot_rows.h"
#include "gameplay/behavior/defence/guard_movement.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/offence/set_play.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/teamai/offence/slot_states.h"
#include "gameplay/behavior/launchers/launch_support.h"
#include "gameplay/behavior/launchers/offence_launchers.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/court/rules_basket.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "gameplay/teamai/gaze/gaze_requests.h"

namespace offball_rows_local {

constexpr float kNearSpot = 457.2f;
constexpr int32_t kGazeHolderMode = 3;
constexpr float kAssistReach = 304.8f;
constexpr int32_t kPostCategory = 0x24;
constexpr int32_t kMovePostOut = 54;
constexpr float kArrive = 76.2f;
constexpr float kCrowdReach = 182.88f;
constexpr int32_t kCrowdMasks = 8;  // every one of the eight marking masks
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

constexpr float kLaneCheckReach = 914.4f;
constexpr int32_t kFastBreakKind = 3;

float Now() { return GameTimer_GetRootSeconds(); }
const float* Pos(const GAME_ACTOR* a) { return a->physics->position; }
float Dist(const float* a, const float* b) {
  const float dx = a[0] - b[0], dz = a[2] - b[2];
  return std::sqrt(dx * dx + dz * dz);
}
bool Live() { return GameType_GetCurrentStateId() == GAME_STATE_LIVE; }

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
  p->idle_allowed = state != GAME_STATE_LIVE ? 1 : 0;
  if (state == GAME_STATE_DEAD_BALL && Rules_GetState()->inbound_phase == 2) p->idle_allowed = 0;
  p->cross_court = static_cast<float>(Behavior_GetTeamDirection(actor)) * pos[2] < 0.0f ? 1 : 0;
  p->lane_check = lane_check;
  p->look = look;
  p->look_argument = look_argument;
  p->near = l <= OBR::kNearSpot ? 1 : 0;
  if (state == GAME_STATE_DEAD_BALL) Behavior_SetAssistMark(actor, 1);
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
    if (state != GAME_STATE_DEAD_BALL || d <= OBR::kAssistReach) c->assist_flags &= ~(1u << 1);
  }
  const bool holding = Actor_IsHoldingBall(actor) != 0;
  if (OBR::Live() && holding && actor->anim_state && !Anim_IsStateFlag40Clear(actor->anim_state)) return BEHAVIOR_POP;
  if (c && c->requested_move == 0 && Anim_GetStateCategory(actor) == OBR::kPostCategory)
    Behavior_WriteRequestedMove(c, OBR::kMovePostOut);
  // Waiting outside live play the player may look around; one look is enough.
  if (state != GAME_STATE_LIVE && p->idle_allowed && Anim_TryIdleAction(actor, p->spot, 0, 0)) p->idle_allowed = 0;
  // Near a spot whose every marking mask holds a player, he stops short.
  const bool crowded = d < OBR::kCrowdReach && Actor_CountMarkMasks(actor, ACTOR_ALL_PLAYER_BITS, 0) >= OBR::kCrowdMasks;
  // In a fast break a far runner without the ball asks whether he is the
  // side's player farthest from his lane.
  if (p->lane_check && OBR::Live() && !holding && d > OBR::kLaneCheckReach && actor->team &&
      TeamAI_GetRecordKind(actor->team->side_index) == OBR::kFastBreakKind) {
    const ActorAiRecord* ai = Actor_GetAiRecord(actor);
    if (ai && ai->run_value > 1.0f) p->lane_check = Behavior_IsFarthestFromLane(actor);
  }
  float s = BEHAVIOR_RUN_SPEEDS[p->speed_index >= 0 && p->speed_index <= 4 ? p->speed_index : 0];
  if (crowded || d < OBR::kArrive) {
    if (c) c->stick_magnitude = 0.0f;
    return BEHAVIOR_POP_AND_RUN;
  }
  bool may_sprint = true;
  if (d < OBR::kSlowReach && (p->cross_court || holding)) {
    s = s < OBR::kSlowSpeed ? s : OBR::kSlowSpeed;
    may_sprint = false;
  }
  // Just after a restart the side sets up at a jog.
  if (Behavior_IsTempoLimited()) s = std::min(s, BEHAVIOR_RESTART_SPEED_CAP);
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
  Rules_ComputeSteerControl(&heading, &magnitude, actor, p->spot, s, mode, RULES_STEER_ALL_PLAYERS);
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

namespace offball_rows_local {
constexpr uint32_t kSpotFlag = 0x40u;
constexpr float kSwapDelay = 1.5f;
constexpr int32_t kSwapPlayKind = 3;
constexpr int32_t kSwapOption = 2;
constexpr float kWalkSlow = 304.8f;
constexpr float kWalkSlowSpeed = 0.725f;
constexpr float kWalkTolerance = 76.2f;
constexpr float kFlagReach = 457.2f;
constexpr float kBallSideArrive = 152.4f;
constexpr float kHoldTolerance = 60.96f;
constexpr uint32_t kSpotButton = 1u << 3;
constexpr int32_t kNoAvoidCategory = 72;
constexpr int32_t kStillCategory = 75;
constexpr int32_t kCatchCategory = 17;
constexpr uint32_t kDriveFlag = 0x40000000u;
constexpr int32_t kFacingCone = 5461;  // 30 degrees
constexpr float kOffLine = 53.34f;
constexpr int32_t kSideways = 14564;
constexpr float kSidewaysSpeed = 0.5f;
bool SameSide(float a, float b) { return (a < 0.0f) == (b < 0.0f); }
}  // namespace offball_rows_local

int32_t Behavior_FaceFacingOpponent(const GAME_ACTOR* player, const GAME_ACTOR* o, int32_t* angle, float* magnitude) {
  if (!player || !player->physics || !o || !o->physics || !angle || !magnitude) return 0;
  const float* p = OBR::Pos(player);
  const float* q = OBR::Pos(o);
  const int32_t to_player = static_cast<int32_t>(Util_Atan2Angle16(p[0] - q[0], p[2] - q[2]));
  if (std::abs(static_cast<int16_t>(static_cast<uint16_t>(o->physics->facing - to_player))) > OBR::kFacingCone)
    return 0;
  const int32_t at = static_cast<int32_t>(Util_Atan2Angle16(q[0] - p[0], q[2] - p[2])) & 0xFFFF;
  // The player's offset from the opponent's facing line.
  const float fa = static_cast<float>(o->physics->facing & 0xFFFF) * (6.2831853f / 65536.0f);
  const float fx = std::sin(fa), fz = std::cos(fa);
  const float rx = p[0] - q[0], rz = p[2] - q[2];
  const float along = rx * fx + rz * fz;
  const float ox = rx - along * fx, oz = rz - along * fz;
  if (ox * ox + oz * oz <= OBR::kOffLine * OBR::kOffLine) {
    *angle = at;
    *magnitude = 1.0f;
    return 1;
  }
  // Of the two sideways headings, the one that leads back toward his line.
  const int32_t left = (at + OBR::kSideways) & 0xFFFF;
  const float la = static_cast<float>(left) * (6.2831853f / 65536.0f);
  const bool toward = std::sin(la) * ox + std::cos(la) * oz < 0.0f;
  *angle = toward ? left : (at - OBR::kSideways) & 0xFFFF;
  *magnitude = OBR::kSidewaysSpeed;
  return 1;
}

int32_t Behavior_UpdateGoToSpot(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_GO_TO_SPOT_PARAMS* p = static_cast<BEHAVIOR_GO_TO_SPOT_PARAMS*>(params);
  if (!actor || !actor->physics) return BEHAVIOR_POP;
  const int32_t cat = Anim_GetStateCategory(actor);
  if (Actor_IsHoldingBall(actor)) {
    if (cat == OBR::kCatchCategory && actor->anim_state && (actor->anim_state->flag_word1 & OBR::kDriveFlag)) {
      Behavior_ClearStack(actor);
      Behavior_PushDrive(actor, 0);
      return BEHAVIOR_STAY;
    }
    return BEHAVIOR_POP;
  }
  if (actor->body) actor->body->flags &= ~OBR::kSpotFlag;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  const float now = OBR::Now();
  // In the swapping play the spot follows the ball across after 1.5 s.
  const TEAM_GAME_RECORD* team = actor->team;
  if (ball && Actor_GetTeamPlayKind(team) == OBR::kSwapPlayKind &&
      Actor_GetTeamPlayRecordWord(team) == OBR::kSwapOption && !OBR::SameSide(ball->position[0], p->spot[0])) {
    if (!p->other_side) {
      p->other_side = 1;
      p->other_since = now;
    } else if (now - p->other_since > OBR::kSwapDelay) {
      p->spot[0] = -p->spot[0];
      p->other_side = 0;
    }
  } else {
    p->other_side = 0;
  }
  ACTOR_CONTROLLER* c = actor->controller;
  const float d = OBR::Dist(OBR::Pos(actor), p->spot);
  const int32_t mode = cat == OBR::kNoAvoidCategory ? 0 : 1;
  if (p->at_spot && d > OBR::kWalkSlow) p->at_spot = 0;
  if (!p->at_spot) {
    const float speed = d <= OBR::kWalkSlow ? OBR::kWalkSlowSpeed : 1.0f;
    const int32_t arrived = Rules_SteerActorTo(actor, p->spot, speed, OBR::kWalkTolerance, mode) & 1;
    if (d <= OBR::kFlagReach && actor->body) actor->body->flags |= OBR::kSpotFlag;
    const bool ball_side = ball && OBR::SameSide(ball->position[0], p->spot[0]);
    if (arrived || (d <= OBR::kBallSideArrive && ball_side)) {
      if (c) c->buttons |= OBR::kSpotButton;
      Behavior_SaveControl(actor);
      p->at_spot = 1;
    }
  } else {
    if (c) c->buttons |= OBR::kSpotButton;
    int32_t angle = 0;
    float magnitude = 0.0f;
    if (c && Behavior_FaceFacingOpponent(actor, Player_FindMatchedOpponent(actor), &angle, &magnitude)) {
      c->stick_angle = angle;
      c->stick_magnitude = magnitude;
    } else {
      Rules_SteerActorTo(actor, p->spot, OBR::kWalkSlowSpeed, OBR::kHoldTolerance, mode);
    }
  }
  if (cat == OBR::kStillCategory && c) c->stick_magnitude = 0.0f;
  return BEHAVIOR_STAY;
}

const BEHAVIOR_DESC BEHAVIOR_GO_TO_SPOT = {Behavior_UpdateGoToSpot, nullptr, 0, &BEHAVIOR_GO_TO_SPOT};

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

// ------------------------------------------------- the set-play screen

namespace offball_rows_local {
constexpr float kScreenNear2 = 209031.84f;  // 457.2 squared
constexpr float kWaitForUser = 8.0f;
constexpr float kSetTime = 2.0f;
constexpr float kSetTimeKind1 = 4.0f;
constexpr float kKindSpeeds[4] = {0.41f, 0.91f, 1.0f, 1.0f};
constexpr float kContact = 60.96f;
constexpr float kFacingReach = 152.4f;
constexpr int32_t kGazeTarget = 13;
constexpr int32_t kGazeNoTarget = 14;
constexpr uint32_t kScreenHeld = 1u << 9;
constexpr uint32_t kScreenLeft = 1u << 10;
constexpr uint32_t kScreenRight = 1u << 11;
constexpr float kHoldTime = 2.0f;
constexpr uint32_t kHolderOk = 1u << 17;
constexpr int32_t kOffBallKind = -9;

// The heading from one point to another.
constexpr auto Heading = player_geometry_inline::AngleTo;
void SetPhase(BEHAVIOR_SET_SCREEN_PARAMS* p, int32_t phase) {
  p->phase = phase;
  p->phase_time = Now();
}
GAME_BALL* HeldBall() {
  GAME_BALL* b = Ball_GetCurrentBall();
  return b && b->holder ? b : nullptr;
}
}  // namespace offball_rows_local

void Behavior_DecodePlayWordSpot(uint32_t word, float scale_x, float scale_z, float out[4]) {
  const int32_t x = static_cast<int32_t>(word << 12) >> 20;  // bits 8-19, signed
  const int32_t z = static_cast<int32_t>(word) >> 20;        // bits 20-31, signed
  out[0] = static_cast<float>(x) * scale_x;
  out[1] = 0.0f;
  out[2] = static_cast<float>(z) * scale_z;
  out[3] = 1.0f;
}

int32_t Behavior_UpdateSetScreen(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_SET_SCREEN_PARAMS* p = static_cast<BEHAVIOR_SET_SCREEN_PARAMS*>(params);
  if (!actor || !actor->physics) return BEHAVIOR_POP;
  if (Actor_IsHoldingBall(actor) && !(actor->anim_state && (actor->anim_state->flag_word1 & OBR::kHolderOk)))
    return BEHAVIOR_POP;
  if (Behavior_TryOffBallOption(actor, static_cast<uint32_t>(OBR::kOffBallKind))) return BEHAVIOR_RUN_AGAIN;
  GAME_ACTOR* mate = p->mate;
  if (!mate || !mate->physics) return BEHAVIOR_POP;
  // The packed words live in the play table; nothing outside it is read.
  if (p->count <= 0 || p->count > 0x00FFFFFF) return BEHAVIOR_POP;
  const uint32_t bytes = static_cast<uint32_t>(p->count) * 4u;
  if (!Ball_IsInPlayTable(p->list, bytes)) return BEHAVIOR_POP;
  const uint32_t* words = static_cast<const uint32_t*>(Window_FromOffset(p->list));
  Behavior_DecodePlayWordSpot(words[p->count - 1], p->scale_x, p->scale_z, p->spot);
  ACTOR_CONTROLLER* c = actor->controller;
  const float* pos = OBR::Pos(actor);
  const float now = OBR::Now();
  const float dx = p->spot[0] - pos[0], dz = p->spot[2] - pos[2];
  switch (p->phase) {
    case 0:
      if (Rules_SteerActorTo(actor, p->spot, 1.0f, 0.0f) || dx * dx + dz * dz <= OBR::kScreenNear2)
        OBR::SetPhase(p, 1);
      return BEHAVIOR_STAY;
    case 1: {
      // The screen is due once the player screened for comes near the spot.
      const float mx = p->spot[0] - OBR::Pos(mate)[0], mz = p->spot[2] - OBR::Pos(mate)[2];
      if (now - p->phase_time > OBR::kWaitForUser || mx * mx + mz * mz <= OBR::kScreenNear2) OBR::SetPhase(p, 2);
      if (c) c->stick_magnitude = 0.0f;
      return BEHAVIOR_STAY;
    }
    case 2: {
      const float limit = p->kind == 1 ? OBR::kSetTimeKind1 : OBR::kSetTime;
      if (now - p->phase_time > limit) return BEHAVIOR_POP;
      GAME_ACTOR* t = Player_FindMatchedOpponent(mate);
      p->target = t;
      if (t && t->physics) TeamAI_SetGazeMode(actor, OBR::kGazeTarget, OBR::Heading(pos, OBR::Pos(t)));
      else TeamAI_SetGazeMode(actor, OBR::kGazeNoTarget, 0);
      const int32_t k = p->kind >= 0 && p->kind < 4 ? p->kind : 0;
      Rules_SteerActorTo(actor, p->spot, OBR::kKindSpeeds[k], 0.0f);
      if (dx * dx + dz * dz <= OBR::kContact * OBR::kContact) OBR::SetPhase(p, 3);
      return BEHAVIOR_STAY;
    }
    default: {
      if (c) {
        c->buttons |= OBR::kScreenHeld;
        c->buttons &= ~(OBR::kScreenLeft | OBR::kScreenRight);
        if (p->variant == 2 || p->variant == 4) c->buttons |= OBR::kScreenLeft;
        else if (p->variant == 3) c->buttons |= OBR::kScreenRight;
        c->stick_magnitude = 0.0f;
      }
      GAME_ACTOR* t = p->target;
      if (t && t->physics && dx * dx + dz * dz > OBR::kFacingReach * OBR::kFacingReach && c)
        c->stick_angle = OBR::Heading(pos, OBR::Pos(t)) & 0xFFFF;
      if (now - p->phase_time <= OBR::kHoldTime) return BEHAVIOR_STAY;
      if (c) c->buttons &= ~OBR::kScreenHeld;
      if (p->variant == 2 || p->variant == 3 || p->variant == 5) {
        const float out[4] = {p->roll_out[0], p->roll_out[1], p->roll_out[2], 1.0f};
        Behavior_PopOne(actor);
        if (BEHAVIOR_RUN_TO_SPOT_PARAMS* r =
                Behavior_GetParams<BEHAVIOR_RUN_TO_SPOT_PARAMS>(Behavior_PushRunToSpot(actor, out, 1, 0, 0, 0))) {
          r->sprint_until = now + 1.0f;
          r->near = 1;
        }
        return BEHAVIOR_RUN_AGAIN;
      }
      if (p->variant == 4) {
        // The pop-out: a run 182.88 back out from the screen spot, away from
        // the basket.
        const float away[4] = {p->spot[0], 0.0f,
                               p->spot[2] - static_cast<float>(Behavior_GetTeamDirection(actor)) * 182.88f, 1.0f};
        Behavior_PopOne(actor);
        Behavior_PushRunToSpot(actor, away, 1, 0, 0, 0);
        return BEHAVIOR_RUN_AGAIN;
      }
      return BEHAVIOR_POP;
    }
  }
}

// ------------------------------------------------- the other movers

int32_t Behavior_UpdateTrailHolder(GAME_ACTOR* actor, void*) {
  const GAME_BALL* b = OBR::HeldBall();
  if (!actor || !actor->physics || !b || b->holder == actor) return BEHAVIOR_POP;
  const float* pos = OBR::Pos(actor);
  const float dir = static_cast<float>(Behavior_GetTeamDirection(actor));
  float goal[4] = {pos[0], 0.0f, pos[2], 1.0f};
  if (dir * pos[2] < 0.0f) goal[2] += dir * 152.4f;
  Rules_SteerActorTo(actor, goal, 1.0f, 91.44f);
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateFlankHandler(GAME_ACTOR* actor, void* params) {
  float* spot = static_cast<float*>(params);  // words 0-3 the spot, word 4 picked
  int32_t* picked = reinterpret_cast<int32_t*>(spot + 4);
  const GAME_BALL* b = OBR::HeldBall();
  const int32_t side = actor && actor->team ? actor->team->side_index : -1;
  // Only an on-court player counts as the holder (a referee's dead ball does not).
  if (!actor || !actor->physics || !b || b->holder == actor || b->holder->kind != ACTOR_KIND_PLAYER ||
      Actor_IsHoldingBall(actor) || TeamAI_GetRecordKind(side) != 3)
    return BEHAVIOR_POP;
  const GAME_ACTOR* h = b->holder;
  if (!*picked) {
    if (!Behavior_PickFlankSpot(spot, h, actor, 1)) {
      const float* hp = OBR::Pos(h);
      const float vx = OBR::Pos(actor)[0] - hp[0], vz = OBR::Pos(actor)[2] - hp[2];
      const float l = std::sqrt(vx * vx + vz * vz);
      spot[0] = hp[0] + (l > 0.0f ? 182.88f * vx / l : 0.0f);
      spot[1] = 0.0f;
      spot[2] = hp[2] + (l > 0.0f ? 182.88f * vz / l : 0.0f);
      spot[3] = 1.0f;
      Rules_KeepInsideCourt(spot, 60.96f);
    }
    *picked = 1;
  }
  TeamAI_SetGazeMode(actor, 1, 0);
  if (Rules_SteerActorTo(actor, spot, 1.0f, 0.0f)) *picked = 0;
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateLooseBallBox(GAME_ACTOR* actor, void* params) {
  const BEHAVIOR_LOOSE_BALL_BOX_PARAMS* p = static_cast<const BEHAVIOR_LOOSE_BALL_BOX_PARAMS*>(params);
  const GAME_BALL* b = Ball_GetCurrentBall();
  if (!actor || !actor->physics || !b || b->holder) return BEHAVIOR_POP;
  const float* pos = OBR::Pos(actor);
  float goal[4] = {pos[0], 0.0f, pos[2], 1.0f};
  goal[0] = std::fmin(std::fmax(goal[0], b->position[0] - p->half_x), b->position[0] + p->half_x);
  goal[2] = std::fmin(std::fmax(goal[2], b->position[2] - p->half_z), b->position[2] + p->half_z);
  // The side's deepest player (farthest toward the attacked basket) comes
  // no farther than the ball.
  const float dir = static_cast<float>(Behavior_GetTeamDirection(actor));
  bool deepest = true;
  for (GAME_ACTOR* m = actor->team ? actor->team->first_player : nullptr; m && deepest; m = Actor_GetNextTeammate(m))
    if (m != actor && m->physics && dir * OBR::Pos(m)[2] > dir * pos[2]) deepest = false;
  if (deepest && dir * goal[2] > dir * b->position[2]) goal[2] = b->position[2];
  const float speed = std::fabs(b->position[2] - pos[2]) > 609.6f ? 0.725f : 0.5f;
  Rules_SteerActorTo(actor, goal, speed, 0.0f);
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateLooseBallSlot(GAME_ACTOR* actor, void*) {
  GAME_BALL* b = Ball_GetCurrentBall();
  if (!actor || !actor->physics || !b || b->holder) return BEHAVIOR_POP;
  ACTOR_CONTROLLER* c = actor->controller;
  const float dir = static_cast<float>(Behavior_GetTeamDirection(actor));
  float ahead[4];
  Ball_PredictState(b, ahead, 0.5f);
  switch (Actor_GetCourtSlot(actor)) {
    case 1: Rules_SteerActorTo(actor, ahead, 0.5f, 0.0f); break;
    case 2:
    case 3: {
      const float goal[4] = {OBR::Pos(actor)[0], 0.0f, dir * 457.2f, 1.0f};
      Rules_SteerActorTo(actor, goal, 0.5f, 0.0f);
      break;
    }
    case 4:
      if (c) {
        c->stick_angle = OBR::Heading(OBR::Pos(actor), ahead) & 0xFFFF;
        c->stick_magnitude = 1.0f;
        c->buttons |= 1u << 5;
      }
      break;
    default:
      if (c) c->stick_magnitude = 0.0f;
      break;
  }
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateOffBallChoice(GAME_ACTOR* actor, void* params) {
  const float* spot = static_cast<const float*>(params);
  if (!actor || !actor->physics || Actor_IsHoldingBall(actor)) return BEHAVIOR_POP;
  int32_t option = 0;
  Behavior_ChooseOffBallOption(&option, actor, 0);
  if (option == 4) Rules_SteerActorTo(actor, spot, 1.0f, 0.0f);
  return BEHAVIOR_STAY;
}

namespace offball_rows_local {
constexpr float kNearHolder = 243.84f;
constexpr float kInside = 60.96f;
constexpr float kRechoose = 4.0f;
constexpr float kCrowd = 60.96f;
constexpr float kEaseReach = 152.4f;
constexpr float kEased = 0.41f;
constexpr float kCourtHalfX = 762.0f;
constexpr float kCourtHalfZ = 1432.56f;
bool Crowded(const GAME_ACTOR* a, const float* spot) {
  for (GAME_ACTOR* m = a->team ? a->team->first_player : nullptr; m; m = Actor_GetNextTeammate(m))
    if (m != a && m->physics && Dist(Pos(m), spot) < kCrowd) return true;
  return false;
}
}  // namespace offball_rows_local

int32_t Behavior_UpdateSpotNearHolder(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_SPOT_NEAR_HOLDER_PARAMS* p = static_cast<BEHAVIOR_SPOT_NEAR_HOLDER_PARAMS*>(params);
  const GAME_BALL* b = Ball_GetCurrentBall();
  const GAME_ACTOR* h = b ? b->holder : nullptr;
  const int32_t hc = h ? Anim_GetStateCategory(h) : -1;
  if (!actor || !actor->physics || !OBR::Live() || !h || !h->physics || h == actor || (hc != 20 && hc != 21))
    return BEHAVIOR_POP;
  const float now = OBR::Now();
  if (!p->has_spot || (now - p->chosen_at > OBR::kRechoose && OBR::Crowded(actor, p->spot))) {
    const float dir = static_cast<float>(Behavior_GetTeamDirection(actor));
    float best = 0.0f;
    int32_t pick = -1;
    for (int32_t i = 0; i < 8; ++i) {
      if (p->has_spot && i == p->direction) continue;
      const float rad = static_cast<float>(i) * 0.785398163f;
      const float s[4] = {OBR::Pos(h)[0] + OBR::kNearHolder * std::sin(rad), 0.0f,
                          OBR::Pos(h)[2] + OBR::kNearHolder * std::cos(rad), 1.0f};
      if (std::fabs(s[0]) > OBR::kCourtHalfX - OBR::kInside || std::fabs(s[2]) > OBR::kCourtHalfZ - OBR::kInside) continue;
      if (dir * s[2] < OBR::kInside) continue;
      const float d = OBR::Dist(OBR::Pos(actor), s);
      if (pick >= 0 && !(d < best)) continue;
      best = d;
      pick = i;
      for (int32_t k = 0; k < 4; ++k) p->spot[k] = s[k];
    }
    if (pick < 0) return BEHAVIOR_STAY;  // no spot fits: he stands
    p->direction = pick;
    p->has_spot = 1;
    p->chosen_at = now;
    if (actor->controller) actor->controller->buttons &= ~(1u << 5);
  }
  const float d = OBR::Dist(OBR::Pos(actor), p->spot);
  Rules_SteerActorTo(actor, p->spot, d <= OBR::kEaseReach ? OBR::kEased : 1.0f, 0.0f);
  return BEHAVIOR_STAY;
}

const BEHAVIOR_DESC BEHAVIOR_SPOT_NEAR_HOLDER = {Behavior_UpdateSpotNearHolder, nullptr, 0, &BEHAVIOR_SPOT_NEAR_HOLDER};
const BEHAVIOR_DESC BEHAVIOR_SET_SCREEN = {Behavior_UpdateSetScreen, nullptr, 0, &BEHAVIOR_SET_SCREEN};
const BEHAVIOR_DESC BEHAVIOR_TRAIL_HOLDER = {Behavior_UpdateTrailHolder, nullptr, 0, &BEHAVIOR_TRAIL_HOLDER};
const BEHAVIOR_DESC BEHAVIOR_FLANK_HANDLER = {Behavior_UpdateFlankHandler, nullptr, 0, &BEHAVIOR_FLANK_HANDLER};
const BEHAVIOR_DESC BEHAVIOR_LOOSE_BALL_BOX = {Behavior_UpdateLooseBallBox, nullptr, 0, &BEHAVIOR_LOOSE_BALL_BOX};
const BEHAVIOR_DESC BEHAVIOR_LOOSE_BALL_SLOT = {Behavior_UpdateLooseBallSlot, nullptr, 0, &BEHAVIOR_LOOSE_BALL_SLOT};
const BEHAVIOR_DESC BEHAVIOR_OFF_BALL_CHOICE = {Behavior_UpdateOffBallChoice, nullptr, 0, &BEHAVIOR_OFF_BALL_CHOICE};

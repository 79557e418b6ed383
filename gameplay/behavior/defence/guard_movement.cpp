#include "gameplay/behavior/defence/guard_movement.h"

#include <algorithm>
#include <cmath>

#include "engine/math/angle.h"
#include "engine/math/point_table.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/defence/actor_marks.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/services/behavior_services.h"
#include "gameplay/anim/services/idle_actions.h"
#include "gameplay/anim/services/stance_queries.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/decisions/defence_decisions.h"
#include "gameplay/behavior/decisions/mark_routines.h"
#include "gameplay/behavior/decisions/team_decisions.h"
#include "gameplay/courteval/defence/defender_slots.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/hooks/actor_idle.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/services/chase_services.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/court/rules_steering.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "league/game_mode/settings/game_settings.h"

namespace guard_movement_local {

constexpr float kCushion = 10.0f;
constexpr float kLooseCushion = 91.44f;
constexpr float kThreatRange = 243.84f;
constexpr uint32_t kSprint = 0x1u;
constexpr uint32_t kSprintOr4 = 0x5u;
constexpr uint32_t kSteerClearedButtons = 0x228u;
constexpr uint32_t kAssistLockBit = 1u << 20;
constexpr uint32_t kAssistSlotBit = 1u << 1;
constexpr float kStillStart = 0.1f;
constexpr float kFullStick = 0.9f;
constexpr float kReactionTime = 1.2f;
constexpr float kFloorTime = 1.3f;
constexpr float kPressure = 0.5f;
constexpr int32_t kPressurePlayType = 3;
constexpr float kPlantedSlack = 3.0f;
constexpr float kFarSpot = 304.8f;
constexpr float kFarGuarded = 457.2f;
constexpr float kBlendRange = 243.84f;
constexpr float kBlendNear[] = {457.2f, 0.0f, 762.0f, 1.0f};
constexpr float kFadeZ = 1097.28f;
constexpr float kFadeSpan = 91.44f;
constexpr float kSlotRelease = 152.4f;
constexpr float kFloorBand = 0.4f;
constexpr float kWrongSideSpeed = 0.3f;
constexpr float kWrongSideTime = 0.3f;
constexpr float kWrongSideSlack = 15.24f;
constexpr int32_t kBackAwayCategory = 3;
constexpr int32_t kMostMarked = 4;
constexpr uint32_t kMarkedHeadingBit = 1u << 4;
constexpr float kTempoLive = 2.0f;
constexpr float kTempoOther = 5.0f;

float Now() { return GameTimer_GetRootSeconds(); }
const float* Pos(const GAME_ACTOR* a) { return a->physics->position; }
float BasketZ() { return static_cast<float>(Actor_GetAttackDirection(Rules_GetState()->offence)) * ACTOR_BASKET_Z; }
float Dir() { return static_cast<float>(Actor_GetAttackDirection(Rules_GetState()->offence)); }
float Planar(const float* a, const float* b) {
  const float dx = a[0] - b[0], dz = a[2] - b[2];
  return std::sqrt(dx * dx + dz * dz);
}
float StillTime(const GAME_ACTOR* a) { return a->anim_state ? a->anim_state->stand_still_time : 0.0f; }
int32_t Heading(float dx, float dz) { return static_cast<int32_t>(Util_Atan2Angle16(dx, dz)) & 0xFFFF; }
bool Holds(const GAME_ACTOR* a) { return a && Ball_GetCurrentBall()->holder == a; }

// The sprinting guarded player running at the basket he attacks.
bool Threat(const GAME_ACTOR* d, const GAME_ACTOR* g) {
  if (!g || !g->controller || !(g->controller->buttons & kSprint) || Planar(Pos(d), Pos(g)) >= kThreatRange)
    return false;
  const float* v = g->physics->velocity;
  if (v[2] * Dir() > 0.0f) return true;
  return v[0] * -Pos(g)[0] + v[2] * (BasketZ() - Pos(g)[2]) > 0.0f;
}

// The reaction boost of a standing defender against a pressed man.
void BoostStopRadius(const GAME_ACTOR* d, const GAME_ACTOR* g, int32_t slot, bool tight, bool guarded_still,
                     float D[6]) {
  const TEAM_CONTROL_RECORD* c = CourtEval_GetTeamControl(d->team);
  const COURTEVAL_DEFENDER_SLOT* rec = CourtEval_GetDefenderSlot(slot);
  const bool pressed = Actor_GetSlotPressure(d) >= kPressure || GameMode_GetPlayType() == kPressurePlayType;
  const bool special = c && slot >= 1 && slot <= 5 && c->special_assignments[slot];
  if (!pressed || special || CourtEval_GetSlotReactionTime(slot) < kReactionTime || !rec || rec->near_basket) return;
  const float s = StillTime(d);
  // The defender's distance from the line through his man and the basket
  // the man's team attacks.
  const float bz = static_cast<float>(Actor_GetAttackDirection(g->team)) * ACTOR_BASKET_Z;
  const float lx = -Pos(g)[0], lz = bz - Pos(g)[2];
  const float len = std::sqrt(lx * lx + lz * lz);
  const float ox = Pos(d)[0] - Pos(g)[0], oz = Pos(d)[2] - Pos(g)[2];
  const float x = len > 0.0f ? std::fabs(lx * oz - lz * ox) / len : std::sqrt(ox * ox + oz * oz);
  float h;
  if (tight) {
    if (s < 0.2f) D[2] *= std::clamp(1.1f - 0.5f * s, 1.0f, 1.1f);
    if (x < 30.48f) D[2] *= std::clamp(1.15f - 0.15f * x / 30.48f, 1.0f, 1.15f);
    h = 1.1f;
  } else {
    if (s < 1.0f) D[2] *= std::clamp(1.4f - 0.4f * s, 1.0f, 1.4f);
    if (x < 45.72f) D[2] *= std::clamp(1.33f - 0.33f * x / 45.72f, 1.0f, 1.33f);
    h = 1.4f;
  }
  if (guarded_still) D[2] *= h;
}

// The guarded player's motion blended into the stick while far from him.
void Anticipate(GAME_ACTOR* d, const GAME_ACTOR* g, const float* spot, float dist, bool threat) {
  ACTOR_CONTROLLER* c = d->controller;
  float sx, sz;
  Util_AngleSinCos(c->stick_angle, &sx, &sz);
  sx *= c->stick_magnitude;
  sz *= c->stick_magnitude;
  const float run = MultiAnim_GetRunSpeed(d, 1.0f);
  float vx = g->physics->velocity[0] / run, vz = g->physics->velocity[2] / run;
  const float zref = std::fabs(spot[2]) > std::fabs(Pos(d)[2]) ? spot[2] : Pos(d)[2];
  if (std::fabs(zref) > kFadeZ && vz * zref > 0.0f) {
    const float faded = vz - vz * (std::fabs(zref) - kFadeZ) / kFadeSpan;
    vz = vz > 0.0f ? std::clamp(faded, 0.0f, vz) : std::clamp(faded, vz, 0.0f);
  }
  const float w = std::clamp(dist / kBlendRange, 0.0f, 1.0f);
  const float u = std::max(w, Util_EvalPointTable(kBlendNear, 2, Planar(Pos(d), Pos(g))));
  const float bx = u * sx + (1.0f - u) * vx, bz = u * sz + (1.0f - u) * vz;
  float m = std::clamp(std::sqrt(bx * bx + bz * bz), 0.0f, 1.0f);
  if (threat && m > 0.9f) m = 1.0f;
  c->stick_magnitude = m;
  c->stick_angle = Heading(bx, bz);
}

}  // namespace guard_movement_local

namespace GML = guard_movement_local;

int32_t Behavior_IsTempoLimited() {
  const float limit = GameType_GetCurrentStateId() == GAME_STATE_LIVE ? GML::kTempoLive : GML::kTempoOther;
  return GML::Now() - GameType_GetLiveStartTime() < limit ? 1 : 0;
}

void Behavior_TrackGuardSpot(GAME_ACTOR* defender, GAME_ACTOR* guarded, COURTEVAL_GUARD_SPOT* spot,
                             float* out_distance, int32_t hurry) {
  if (!defender || !spot || !defender->controller || !defender->physics || !defender->anim_state) return;
  if (guarded && !guarded->physics) guarded = nullptr;
  ACTOR_CONTROLLER* c = defender->controller;
  const int32_t slot = Actor_GetCourtSlot(defender);
  // 1. The clamp comes before any distance.
  spot->point[0] = std::clamp(spot->point[0], -BEHAVIOR_GUARD_SPOT_X, BEHAVIOR_GUARD_SPOT_X);
  spot->point[2] = std::clamp(spot->point[2], -BEHAVIOR_GUARD_SPOT_Z, BEHAVIOR_GUARD_SPOT_Z);
  if (COURTEVAL_DEFENDER_SLOT* rec = CourtEval_GetDefenderSlot(slot)) {
    std::copy(spot->point, spot->point + 4, rec->spot);
    rec->spot_time = GML::Now();
  }
  // 2, 3.
  float D[6];
  Behavior_FillMarkDistances(spot, defender, hurry, D);
  bool tight = hurry != 0;
  if (spot->flags & GUARD_SPOT_TIGHT) {
    defender->anim_state->flag_word1 |= BEHAVIOR_TIGHT_GUARD_MARK;
    tight = true;
    const float widen = (spot->flags & GUARD_SPOT_EXTRA_CUSHION) ? GML::kCushion
                        : (spot->flags & GUARD_SPOT_LOOSE)       ? GML::kLooseCushion
                                                                 : 0.0f;
    for (int32_t i = 2; i < 6; ++i) D[i] += widen;
  }
  const bool threat = GML::Threat(defender, guarded);
  // 4.
  const bool defender_still = GML::StillTime(defender) > 0.0f;
  const bool guarded_still = !guarded || GML::StillTime(guarded) > 0.0f;
  // 5-9: the stop radius.
  float stop;
  if (defender->anim_state->speed < GML::kStillStart || (defender_still && guarded_still)) {
    if (guarded) GML::BoostStopRadius(defender, guarded, slot, tight, guarded_still, D);
    if (CourtEval_GetSlotReactionTime(slot) < GML::kReactionTime) D[2] = D[0];
    if ((c->assist_flags & GML::kAssistLockBit) && defender->anim_state->assist_lock.active) D[2] = D[0];
    stop = D[2];
  } else {
    int32_t marks = 0;
    const GAME_ACTOR* most = Actor_FindMostMarkedPlayer(defender, &marks);
    stop = marks >= GML::kMostMarked && most && most->anim_player &&
                   (most->anim_player->clip_word & GML::kMarkedHeadingBit)
               ? D[1]
               : D[0];
    if (guarded && (spot->flags & GUARD_SPOT_TIGHT) && !guarded_still) {
      if (guarded->controller && (guarded->controller->buttons & GML::kSprintOr4)) D[5] *= 0.6f;
      if (c->buttons & GML::kSprintOr4) D[5] *= 0.8f;
    }
  }
  // 10, 11.
  Behavior_StandGroundAgainstHolder(guarded, spot->point, defender, out_distance ? *out_distance : 0.0f);
  const float dist = GML::Planar(GML::Pos(defender), spot->point);
  if (out_distance) *out_distance = dist;
  float eff = dist;
  if (guarded)
    eff = dist * Behavior_GetMarkDistanceScale(defender, spot->point, tight) *
          Behavior_GetLaneMarkFactor(defender, guarded, tight);
  // 12, 13. The stop test is strict.
  if (stop > std::max(dist, eff)) {
    c->buttons &= ~GML::kSprint;
    c->stick_magnitude = 0.0f;
  } else {
    if (Anim_IsPlanted(defender)) eff -= GML::kPlantedSlack;
    float speed;
    if (eff < D[3]) {
      D[2] = std::min(D[2], D[3] - 10.0f);
      speed = std::clamp(0.4f + 0.225f * (eff - D[2]) / (D[3] - D[2]), 0.4f, 0.625f);
      if (tight && guarded_still) speed = std::min(speed, 0.2f);
    } else {
      speed = std::clamp(0.625f + 0.375f * (eff - D[3]) / (D[4] - D[3]), 0.625f, 1.0f);
    }
    if (hurry || threat) speed = 1.0f;
    // A beaten spot in live play turns a full stick into full speed, the
    // restart cap notwithstanding; a stick the bands slowed near the spot
    // stays slow, or a beaten defender would run through his spot.
    const bool full_stick = speed > GML::kFullStick;
    if (Behavior_IsTempoLimited()) speed = std::min(speed, BEHAVIOR_RESTART_SPEED_CAP);
    Behavior_SteerToGuardSpot(guarded, defender, spot->point, speed, stop);
    if (c->stick_magnitude > GML::kFullStick && (spot->flags & GUARD_SPOT_BEATEN) &&
        (dist > Behavior_GetFarMarkDistance(defender, D) || hurry)) {
      c->buttons |= GML::kSprint;
    } else {
      c->buttons &= ~GML::kSprint;
      if (full_stick && (spot->flags & GUARD_SPOT_BEATEN) && GameType_GetCurrentStateId() == GAME_STATE_LIVE)
        c->stick_magnitude = 1.0f;
    }
  }
  // 14. The anticipation blend.
  const bool blend = CourtEval_GetSlotReactionTime(slot) >= GML::kReactionTime &&
                     !(spot->flags & GUARD_SPOT_MIDPOINT) && !(guarded && guarded_still);
  if (blend && guarded && !Behavior_IsTempoLimited() && c->user_slot < 0)
    GML::Anticipate(defender, guarded, spot->point, dist, threat);
  // 15. An idle action after a shot, or for the drill's actor.
  if ((GameType_GetCurrentStateId() == GAME_STATE_DEAD_BALL && GameType_TestIdleAfterEvent(defender, 1)) ||
      GameType_TestIdleAfterEvent(defender, 0) || GameType_TestActorIdle(defender))
    Anim_TryIdleAction(defender, spot->point, 0, 0);
  // 16.
  if (GameType_GetCurrentStateId() != GAME_STATE_DEAD_BALL || dist < GML::kSlotRelease)
    c->assist_flags &= ~GML::kAssistSlotBit;
  // 17. The speed-band floor.
  if (CourtEval_GetSlotReactionTime(slot) < GML::kFloorTime && c->stick_magnitude > 0.0f) {
    const float floor = Anim_GetLocomotionSpeed(defender, GML::kFloorBand);
    if (c->stick_magnitude < floor) c->stick_magnitude = floor;
  }
  // 18. A tight defender behind his spot walks back toward the basket.
  const ANIM_STATE* s = defender->anim_state;
  if ((spot->flags & (GUARD_SPOT_NO_WRONG_SIDE | GUARD_SPOT_TIGHT)) == GUARD_SPOT_TIGHT &&
      c->stick_magnitude < GML::kWrongSideSpeed &&
      ((Anim_IsInLocomotion(defender) && s->speed > GML::kWrongSideSpeed) || s->time_in_state < GML::kWrongSideTime)) {
    const float nx = -spot->point[0], nz = GML::BasketZ() - spot->point[2];
    const float n = std::sqrt(nx * nx + nz * nz);
    const float* p = GML::Pos(defender);
    if (n > 0.0f && -((p[0] - spot->point[0]) * nx + (p[2] - spot->point[2]) * nz) / n > GML::kWrongSideSlack) {
      c->stick_magnitude = GML::kWrongSideSpeed;
      c->stick_angle = GML::Heading(-p[0], GML::BasketZ() - p[2]);
    }
  }
  // 19. Backing away from a marked actor.
  const ActorAiRecord* ai = Actor_GetAiRecord(defender);
  if (Anim_GetStateCategory(defender) == GML::kBackAwayCategory && ai && ai->back_away_target &&
      ai->back_away_target != guarded && ai->back_away_target->physics) {
    const float* q = ai->back_away_target->physics->position;
    c->stick_angle = (GML::Heading(q[0] - GML::Pos(defender)[0], q[2] - GML::Pos(defender)[2]) + 0x8000) & 0xFFFF;
    c->stick_magnitude = 1.0f;
  }
}

void Behavior_SteerToGuardSpot(GAME_ACTOR* guarded, GAME_ACTOR* defender, const float point[4],
                               float max_magnitude, float stop_radius) {
  if (!defender || !point || !defender->controller || !defender->physics) return;
  ACTOR_CONTROLLER* c = defender->controller;
  const float* p = GML::Pos(defender);
  const float dx = point[0] - p[0], dz = point[2] - p[2];
  const float d2 = dx * dx + dz * dz;
  if (d2 < stop_radius * stop_radius) {
    c->stick_magnitude = 0.0f;
    return;
  }
  int32_t mode = 1;
  const TEAM_CONTROL_RECORD* control = CourtEval_GetTeamControl(defender->team);
  const float dir = GML::Dir();
  bool plain = false;
  if (guarded && guarded->physics) {
    if (GML::Holds(guarded)) {
      plain = true;
    } else {
      const float bz = GML::BasketZ();
      const float dd = Util_Hypot(p[0], bz - p[2]);
      const float dg = Util_Hypot(GML::Pos(guarded)[0], bz - GML::Pos(guarded)[2]);
      plain = dd >= dg && control && control->current_scheme == CONTROL_STATE_DOUBLE_TEAM;
    }
  }
  const CONTROL_STATE_DESC* row = control ? CourtEval_GetControlStateRow(control->current_scheme) : nullptr;
  const bool full_court = row && (row->flags & CONTROL_STATE_FLAG_FULL_COURT);
  if (!plain && d2 > GML::kFarSpot * GML::kFarSpot && !full_court) {
    const bool deep = guarded && guarded->physics ? GML::Pos(guarded)[2] * dir < GML::kFarGuarded
                                                  : p[2] * dir < GML::kFarSpot;
    if (deep) mode = 3;
  }
  int32_t heading = 0;
  float magnitude = 0.0f;
  Rules_ComputeSteerControl(&heading, &magnitude, defender, point, max_magnitude, mode, RULES_STEER_ALL_PLAYERS);
  c->buttons &= ~GML::kSteerClearedButtons;
  c->stick_angle = heading;
  c->stick_magnitude = magnitude;
}

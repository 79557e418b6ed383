#include "gameplay/behavior/decisions/direction_choice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/math/angle.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/options/option_context.h"
#include "gameplay/behavior/modules/placement_routines.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_geometry.h"
#include "league/records/ratings/rating_scheme.h"

namespace direction_choice_local {

constexpr int32_t kStep = 1092;  // 6 degrees
constexpr int32_t kHalfSpan = 16380;
constexpr float kCoincident2 = 15.24f;
constexpr float kHoldWeight = 0.5f;
constexpr float kPlainWeight = 0.9f;
constexpr float kHandWeight = 0.3f;
constexpr int32_t kHandAttribute = 6;
constexpr int32_t kModeWord = 7;
constexpr float kWalkStep = 45.72f;
constexpr int32_t kWalkSteps = 50;
constexpr int32_t kKeepAfter = 5;

int32_t Heading(float dx, float dz) { return static_cast<int32_t>(Util_Atan2Angle16(dx, dz)); }

// The fan's directions: the heading's own and the turns of k steps to
// either side from one table of sines and cosines, so that the two sides
// are exact mirrors of each other.
struct TURNS {
  float sin[BEHAVIOR_FAN_CENTRE + 1];
  float cos[BEHAVIOR_FAN_CENTRE + 1];
};
const TURNS& Turns() {
  static const TURNS turns = [] {
    TURNS t{};
    for (int32_t k = 0; k <= BEHAVIOR_FAN_CENTRE; ++k) Util_AngleSinCos(k * kStep, &t.sin[k], &t.cos[k]);
    return t;
  }();
  return turns;
}

void FillDirections(BEHAVIOR_DIRECTION_FAN* fan, int32_t h0) {
  const TURNS& t = Turns();
  float s, c;
  Util_AngleSinCos(h0, &s, &c);
  for (int32_t k = 0; k <= BEHAVIOR_FAN_CENTRE; ++k) {
    float* right = fan->entries[BEHAVIOR_FAN_CENTRE + k].direction;
    float* left = fan->entries[BEHAVIOR_FAN_CENTRE - k].direction;
    right[0] = s * t.cos[k] + c * t.sin[k];
    right[2] = c * t.cos[k] - s * t.sin[k];
    left[0] = s * t.cos[k] - c * t.sin[k];
    left[2] = c * t.cos[k] + s * t.sin[k];
    right[1] = right[3] = left[1] = left[3] = 0.0f;
  }
}

bool OnCourtPlayer(const GAME_ACTOR* a) { return a && a->kind == ACTOR_KIND_PLAYER && a->team && a->physics; }

float Dist(const float a[4], const float b[4]) {
  const float dx = b[0] - a[0], dz = b[2] - a[2];
  return std::sqrt(dx * dx + dz * dz);
}

}  // namespace direction_choice_local

namespace DCL = direction_choice_local;

void Behavior_InitDirectionFan(int32_t mode, const GAME_ACTOR* actor, const float start[4], const float target[4],
                               BEHAVIOR_DIRECTION_FAN* fan) {
  if (!fan || !start || !target) return;
  std::memset(fan, 0, sizeof *fan);
  std::copy(start, start + 4, fan->start);
  std::copy(target, target + 4, fan->target);
  const float dx = target[0] - start[0], dz = target[2] - start[2];
  fan->distance = std::sqrt(dx * dx + dz * dz);
  if (fan->distance > 0.0f) {
    fan->unit[0] = dx / fan->distance;
    fan->unit[2] = dz / fan->distance;
  }
  DCL::FillDirections(fan, DCL::Heading(dx, dz));
  fan->first = mode >= 1 ? BEHAVIOR_FAN_CENTRE : 0;
  fan->last = mode < 0 ? BEHAVIOR_FAN_CENTRE : BEHAVIOR_FAN_ENTRIES - 1;
  const bool holds = actor && Actor_IsHoldingBall(actor);
  fan->toward_weight = GameType_GetCurrentStateId() == GAME_STATE_LIVE && holds ? DCL::kHoldWeight : DCL::kPlainWeight;
}

void Behavior_ChooseDirection(const BEHAVIOR_FAN_CHOICE* choice, const float target[4], BEHAVIOR_FAN_RESULT* out,
                              const GAME_ACTOR* actor) {
  if (!choice || !target || !out) return;
  const float* s = choice->start;
  const float dx = target[0] - s[0], dz = target[2] - s[2];
  const int32_t h0 = DCL::Heading(dx, dz);
  if (dx * dx + dz * dz < DCL::kCoincident2) {
    *out = BEHAVIOR_FAN_RESULT{h0, 1.0f, 0};
    return;
  }
  BEHAVIOR_DIRECTION_FAN fan;
  Behavior_InitDirectionFan(choice->mode, actor, s, target, &fan);
  fan.class_word = choice->class_word;
  fan.player_mask = choice->player_mask;
  Behavior_AddRepulsion(&fan, actor);
  if (DCL::OnCourtPlayer(actor) && GameType_GetCurrentStateId() == GAME_STATE_LIVE)
    Behavior_AddWallRepulsion(actor, &fan);
  for (int32_t i = fan.first; i <= fan.last; ++i) {
    const float* u = fan.entries[i].direction;
    fan.entries[i].score += (u[0] * fan.unit[0] + u[2] * fan.unit[2]) * fan.toward_weight;
  }
  if (choice->handedness) Behavior_AddHandednessBias(&fan, actor);
  int32_t best = fan.first;
  for (int32_t i = fan.first + 1; i <= fan.last; ++i)
    if (fan.entries[i].score > fan.entries[best].score) best = i;
  const int32_t side = best < BEHAVIOR_FAN_CENTRE ? -1 : (best > BEHAVIOR_FAN_CENTRE ? 1 : 0);
  *out = BEHAVIOR_FAN_RESULT{h0 + best * DCL::kStep - DCL::kHalfSpan, fan.entries[best].value, side};
}

void Behavior_AddHandednessBias(BEHAVIOR_DIRECTION_FAN* fan, const GAME_ACTOR* actor) {
  if (!fan || !DCL::OnCourtPlayer(actor)) return;
  const PLAYERDATA* p = Actor_GetPlayerRow(actor);
  if (!p) return;
  const float b = static_cast<float>(std::min(RosterRecord_GetAttribute(p, DCL::kHandAttribute), 100));
  float f = 0.0f, g = 0.0f;
  if (b > 50.0f) g = std::clamp(-(b - 50.0f) / 49.0f, -1.0f, 0.0f);
  else f = std::clamp(b / 50.0f - 1.0f, -1.0f, 0.0f);
  float basket[4];
  Player_GetTeamAttackBasket(basket, actor);
  const float bx = basket[0] - fan->start[0], bz = basket[2] - fan->start[2];
  for (int32_t i = fan->first; i <= fan->last; ++i) {
    const float* u = fan->entries[i].direction;
    const float cross = u[0] * bz - u[2] * bx;
    fan->entries[i].score += DCL::kHandWeight * (cross > 0.0f ? f : g);
  }
}

int32_t Behavior_ChooseDriveDirection(const GAME_ACTOR* actor, const float target[4], uint32_t class_word,
                                      uint32_t player_mask) {
  if (!actor || !actor->physics || !target) return 0;
  BEHAVIOR_FAN_CHOICE c{};
  std::copy(actor->physics->position, actor->physics->position + 4, c.start);
  c.class_word = class_word;
  c.player_mask = player_mask;
  const BEHAVIOR_ENTRY* mark = Behavior_FindEntry(const_cast<GAME_ACTOR*>(actor), &BEHAVIOR_GUARD_MAN);
  c.mode = mark ? Behavior_GetWord(mark->params, DCL::kModeWord) : 0;
  BEHAVIOR_FAN_RESULT r{};
  Behavior_ChooseDirection(&c, target, &r, actor);
  return r.heading;
}

int32_t Behavior_WalkDriveDirection(BEHAVIOR_LANE_RECORD* out, const GAME_ACTOR* actor,
                                    const GAME_ACTOR* const* defenders, int32_t count, const float target[4],
                                    float stop_radius, float floor, uint32_t word) {
  if (!out || !actor || !actor->physics || !target) return 0;
  *out = BEHAVIOR_LANE_RECORD{};
  const float* start = actor->physics->position;
  BEHAVIOR_FAN_CHOICE c{};
  std::copy(start, start + 4, c.start);
  c.class_word = word;
  c.player_mask = ~0u;
  float lowest = 1.0f, sum = 0.0f;
  int32_t steps = 0;
  for (; steps < DCL::kWalkSteps; ++steps) {
    BEHAVIOR_FAN_RESULT r{};
    Behavior_ChooseDirection(&c, target, &r, actor);
    lowest = std::min(lowest, r.value);
    if (steps == 0) {
      out->first_heading = r.heading;
      out->first_clearance = r.value;
      out->first_side = r.side;
      out->kept_heading = r.heading;
    }
    if (r.value < floor) break;
    float s, cs;
    Util_AngleSinCos(r.heading, &s, &cs);
    c.start[0] += DCL::kWalkStep * s;
    c.start[2] += DCL::kWalkStep * cs;
    const float pass = Behavior_GetPassValue(defenders, count, c.start, target);
    sum += pass;
    if (steps == 0) out->first_openness = pass;
    if (steps + 1 >= DCL::kKeepAfter)
      out->kept_heading = DCL::Heading(c.start[0] - start[0], c.start[2] - start[2]);
    if (DCL::Dist(c.start, target) < stop_radius) {
      ++steps;
      break;
    }
  }
  out->remaining = DCL::Dist(c.start, target);
  out->min_clearance = lowest;
  const float mean = steps > 0 ? sum / static_cast<float>(steps) : out->first_openness;
  out->blend_openness = 0.2f * out->first_openness + 0.8f * mean;
  return out->kept_heading;
}

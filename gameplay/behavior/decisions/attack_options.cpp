#include "gameplay/behavior/decisions/attack_options.h"

#include <cmath>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/choice/decision_reads.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/modules/decision_rolls.h"
#include "gameplay/gametype/drills/drill_course.h"
#include "gameplay/gametype/drills/drill_roles.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/offence/slot_states.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/teamai/core/team_ai_records.h"
#include "league/records/ratings/rating_scheme.h"

namespace attack_options_local {

int32_t play_call_settings[2] = {};

constexpr int32_t kRuleWord = 2;
constexpr int32_t kRuleBit = 18;
constexpr uint32_t kStanceDribble = 1u << 6;
constexpr uint32_t kStanceJab = 1u << 0;
constexpr int32_t kTries = 100;
constexpr int32_t kPlainZone = 19;
constexpr float kSidestepLane = 137.16f;
constexpr float kSidestep = 243.84f;

float Attribute(const GAME_ACTOR* a, int32_t n) {
  const PLAYERDATA* p = Actor_GetPlayerRow(a);
  return p ? static_cast<float>(RosterRecord_GetAttribute(p, n)) : 0.0f;
}
bool Rule18() { return GameType_TestRuleBit(kRuleWord, kRuleBit) != 0; }
bool HasDrillActor(const GAME_ACTOR* a) { return a && a->team && GameType_GetDrillActor(a->team); }
float BasketDistance(const GAME_ACTOR* a) {
  if (!a->physics) return 0.0f;
  float basket[4];
  Player_GetTeamAttackBasket(basket, a);
  const float dx = basket[0] - a->physics->position[0], dz = basket[2] - a->physics->position[2];
  return std::sqrt(dx * dx + dz * dz);
}
bool IsHuman(const GAME_ACTOR* a) { return a->controller && a->controller->user_slot != -1; }

}  // namespace attack_options_local

namespace AOL = attack_options_local;

int32_t Behavior_PickWeightedOption(const BEHAVIOR_OPTION_PAIR* pairs, int32_t count) {
  if (!pairs || count <= 0) return -1;
  float total = 0.0f;
  for (int32_t i = 0; i < count; ++i) total += pairs[i].weight;
  float q = Behavior_Roll() * total;
  for (int32_t i = 0; i + 1 < count; ++i) {
    if (pairs[i].weight > q) return pairs[i].code;
    q -= pairs[i].weight;
  }
  return pairs[count - 1].code;
}

int32_t Behavior_PickHandlerAttackOption(const GAME_ACTOR* actor, int32_t current, int32_t chain) {
  if (!actor) return 0;
  const bool r = AOL::Rule18();
  const float s = chain < 3 ? 1.0f : 0.0f;
  BEHAVIOR_OPTION_PAIR pairs[6];
  int32_t n = 0;
  if (current != 1) pairs[n++] = {1, AOL::Attribute(actor, 8) * s};
  pairs[n++] = {2, AOL::Attribute(actor, 9) * s * (current == 1 ? 0.2f : 1.0f)};
  pairs[n++] = {3, r ? 0.0f : AOL::Attribute(actor, 12)};
  pairs[n++] = {4, r ? 0.0f : AOL::Attribute(actor, 13)};
  const float d = AOL::BasketDistance(actor);
  if (!AOL::HasDrillActor(actor) && d > 304.8f && d < 762.0f) pairs[n++] = {5, AOL::Attribute(actor, 7)};
  pairs[n++] = {0, AOL::Attribute(actor, 10) * (r ? 0.5f : 1.0f)};
  return Behavior_PickWeightedOption(pairs, n);
}

int32_t Behavior_PickHandlerFollowUpOption(const GAME_ACTOR* actor, int32_t current, int32_t chain) {
  if (!actor || !actor->physics) return 0;
  const bool r = AOL::Rule18();
  const float boost = r ? 3.0f : 1.0f;
  const float d = AOL::BasketDistance(actor);
  BEHAVIOR_OPTION_PAIR pairs[4];
  int32_t n = 0;
  if (chain < 5) {
    if (d > 548.64f && d < 914.4f && actor->physics->position[0] < 457.2f)
      pairs[n++] = {3, AOL::Attribute(actor, 12) * boost};
    if (current != 4) pairs[n++] = {4, AOL::Attribute(actor, 13) * boost};
  }
  if (!AOL::HasDrillActor(actor)) {
    if (d > 304.8f && d < 762.0f) pairs[n++] = {5, AOL::Attribute(actor, 7)};
    pairs[n++] = {0, AOL::Attribute(actor, 14) * (r ? 0.5f : 1.0f)};
  }
  // A drill handler deep in his chain has no option left: the chain ends.
  return n > 0 ? Behavior_PickWeightedOption(pairs, n) : 0;
}

int32_t Behavior_IsInAttackOptionState(const GAME_ACTOR* actor, int32_t option) {
  if (!actor) return 0;
  switch (option) {
    case 1: {
      const int32_t c = Anim_GetStateCategory(actor);
      return c == 0x27 || c == 0x30 ? 1 : 0;
    }
    case 2: return (Anim_GetStanceKindFlags(actor) & AOL::kStanceDribble) ? 1 : 0;
    case 3:
    case 4: return (Anim_GetStanceKindFlags(actor) & AOL::kStanceJab) ? 1 : 0;
    default: return 0;
  }
}

int32_t Behavior_IsAttackOptionRunning(const GAME_ACTOR* actor, int32_t option, int32_t next) {
  return next == 0 ? 0 : Behavior_IsInAttackOptionState(actor, option);
}

int32_t Behavior_IsReadyForOffensiveDecision(GAME_ACTOR* actor) {
  if (!actor || !actor->behavior_stack || !actor->anim_state) return 0;
  if (actor->behavior_stack->reaction_time > GameTimer_GetRootSeconds()) return 0;
  if (AOL::HasDrillActor(actor)) return 0;
  if (!(actor->anim_state->state_flags & ANIM_STATE_MOVE_LOCK)) return 1;
  switch (Anim_GetStateCategory(actor)) {
    case 2:
    case 3: return 1;
    case 0x11: return Anim_HasNoPendingCatch(actor) || Anim_CanStartCatch(actor) ? 1 : 0;
    default: return 0;
  }
}

void Behavior_SetPlayCallSetting(int32_t side, int32_t value) {
  if (side == 0 || side == 1) AOL::play_call_settings[side] = value;
}

int32_t Behavior_HolderFollowsTeamCall(const GAME_ACTOR* holder) {
  if (!holder || !holder->team || AOL::IsHuman(holder)) return 0;
  const int32_t side = holder->team->side_index;
  const int32_t kind = TeamAI_GetRecordKind(side);
  if (kind < 3 || kind > 5) return 0;
  const int32_t setting = side == 0 || side == 1 ? AOL::play_call_settings[side] : 0;
  if (setting == 0) return 1;
  if (setting != 1) return 0;
  const TeamCoachRecord* r = Player_GetTeamCoachRecord(side);
  return r && r->call_flag != 0 ? 1 : 0;
}

void Behavior_PickDrillZoneSpot(float out[4], const GAME_ACTOR* actor, int32_t* flags) {
  if (!out || !actor) return;
  const int32_t side = AOL::IsHuman(actor) ? 1 : -1;
  const GAMETYPE_ZONE_COURSE* course = GameType_GetZoneCourse();
  const int32_t zones = GameType_GetZoneCount(course);
  bool all_own = true;
  for (int32_t i = 0; i < zones; ++i)
    if (GameType_GetZone(course, i)->owner != side) all_own = false;
  const float dir = static_cast<float>(Actor_GetAttackDirection(Rules_GetState()->offence));
  int32_t bits = 0;
  float x = 0.0f, z = 0.0f;
  for (int32_t t = 0; t < AOL::kTries; ++t) {
    x = Behavior_Roll() * 1463.04f - 731.52f;
    z = Behavior_Roll() * 975.36f + 426.72f;
    const float dz = dir * z - 1274.445f;
    const int32_t beyond = dir * z > 1005.84f ? std::fabs(x) > 670.56f : x * x + dz * dz > 524031.0f;
    const int32_t index = GameType_FindZoneAt(course, x, z, beyond);
    if (index < 0) continue;
    if (index != AOL::kPlainZone) bits |= 1 << 1;
    if (GameType_GetZone(course, index)->owner != side || all_own) break;
  }
  out[0] = x;
  out[1] = 0.0f;
  out[2] = z;
  out[3] = 1.0f;
  if (flags) *flags = bits;
}

int32_t Behavior_FindPassLaneSidestep(const GAME_ACTOR* actor, const GAME_ACTOR* receiver, float out[4]) {
  if (!actor || !receiver || !out || !actor->physics || !receiver->physics || !actor->team) return 0;
  const float* a = actor->physics->position;
  const float* r = receiver->physics->position;
  const float dx = r[0] - a[0], dz = r[2] - a[2];
  const float len = std::sqrt(dx * dx + dz * dz);
  if (len <= 0.0f) return 0;
  const float nx = dz / len, nz = -dx / len;
  const GAME_ACTOR* best = nullptr;
  float best_s = 0.0f;
  for (const GAME_ACTOR* m = actor->team->first_player; m; m = Actor_GetNextTeammate(m)) {
    if (m == actor || m == receiver || !m->physics) continue;
    const float* p = m->physics->position;
    // The court position itself, not taken relative to the passer.
    if (p[0] * dx + p[2] * dz <= 0.0f) continue;
    const float s = nx * (p[0] - a[0]) + nz * (p[2] - a[2]);
    if (!best || std::fabs(s) < std::fabs(best_s)) {
      best = m;
      best_s = s;
    }
  }
  if (!best || std::fabs(best_s) >= AOL::kSidestepLane) return 0;
  const float k = AOL::kSidestep * (best_s > 0.0f ? -1.0f : 1.0f);
  out[0] = a[0] + k * nx;
  out[1] = 0.0f;
  out[2] = a[2] + k * nz;
  out[3] = 1.0f;
  return 1;
}

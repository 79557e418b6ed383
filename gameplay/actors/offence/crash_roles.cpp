#include "gameplay/actors/offence/crash_roles.h"

#include <algorithm>
#include <cmath>

#include "engine/math/point_table.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/offence/fast_break.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/offence/spacing_kinds.h"
#include "gameplay/actors/offence/inbound_setup.h"
#include "gameplay/actors/offence/transition.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/defence/rebound_rows.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/courteval/defence/help_entries.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/drills/drill_roles.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/court/attack_phase.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"

const CRASH_TABLE_ROW Actor_CrashTable[CRASH_TABLE_ROWS] = {
    {0.75f, 4, 1}, {0.333f, 3, 1}, {0.167f, 3, 2}, {0.0f, 2, 3}};
const int32_t Actor_FormationSpotIndex[5] = {0, 2, 3, 4, 1};
const int32_t Actor_FormationSpotNumber[6] = {4, 1, 0, 2, 3, 3};

namespace crash_roles_local {

constexpr float kFlaggedDistance2 = 2.322576e8f;  // 15240 squared
constexpr float kFlaggedDistance = 15240.0f;
constexpr float kHalfCourtReach = 1036.32f;
constexpr float kLateInbounderClock = 180.0f;
constexpr int32_t kLateInbounderMargin = 5;
constexpr float kLeadTime = 0.3f;
constexpr int32_t kReboundRating = 22;
constexpr int32_t kTendencyByte100 = 8;  // byte 100 of the tendency record: the head coach's ninth
constexpr uint32_t kDrillNoCrash = 1u << 15;

// The shipped reach: by rebounding rating, the distance (cm) from the
// attacked basket within which a player surely crashes, and the one within
// which he may, over the ball's distance from that basket at the shot (a
// long shot's rebound comes off longer and leaves more time to get in).
constexpr UTIL_TABLE_POINT kSureLow[] = {{0.0f, 91.44f}, {731.52f, 152.4f}};
constexpr UTIL_TABLE_POINT kSureMid[] = {{0.0f, 152.4f}, {731.52f, 228.6f}};
constexpr UTIL_TABLE_POINT kSureHigh[] = {{0.0f, 228.6f}, {731.52f, 320.04f}};
constexpr UTIL_TABLE_POINT kMaybeLow[] = {{0.0f, 243.84f}, {731.52f, 335.28f}};
constexpr UTIL_TABLE_POINT kMaybeMid[] = {{0.0f, 335.28f}, {731.52f, 457.2f}};
constexpr UTIL_TABLE_POINT kMaybeHigh[] = {{0.0f, 426.72f}, {731.52f, 579.12f}};
constexpr const UTIL_TABLE_POINT* kSureLowPoints[] = {&kSureLow[0], &kSureLow[1], nullptr};
constexpr const UTIL_TABLE_POINT* kSureMidPoints[] = {&kSureMid[0], &kSureMid[1], nullptr};
constexpr const UTIL_TABLE_POINT* kSureHighPoints[] = {&kSureHigh[0], &kSureHigh[1], nullptr};
constexpr const UTIL_TABLE_POINT* kMaybeLowPoints[] = {&kMaybeLow[0], &kMaybeLow[1], nullptr};
constexpr const UTIL_TABLE_POINT* kMaybeMidPoints[] = {&kMaybeMid[0], &kMaybeMid[1], nullptr};
constexpr const UTIL_TABLE_POINT* kMaybeHighPoints[] = {&kMaybeHigh[0], &kMaybeHigh[1], nullptr};
constexpr UTIL_TABLE_ROW kSureRows[] = {{25.0f, kSureLowPoints}, {60.0f, kSureMidPoints}, {99.0f, kSureHighPoints}};
constexpr UTIL_TABLE_ROW kMaybeRows[] = {{25.0f, kMaybeLowPoints}, {60.0f, kMaybeMidPoints}, {99.0f, kMaybeHighPoints}};
constexpr const UTIL_TABLE_ROW* kSure[] = {&kSureRows[0], &kSureRows[1], &kSureRows[2], nullptr};
constexpr const UTIL_TABLE_ROW* kMaybe[] = {&kMaybeRows[0], &kMaybeRows[1], &kMaybeRows[2], nullptr};
// A harder shot situation takes a little off the rating.
constexpr UTIL_TABLE_POINT kRatingOffset[3] = {{0.0f, 0.0f}, {1.0f, -5.0f}, {2.0f, -10.0f}};
constexpr ACTOR_CRASH_REACH kShippedReach = {kSure, kMaybe, kRatingOffset};

int32_t codes[5] = {};
int32_t counters[4] = {};
ACTOR_CRASH_REACH reach = kShippedReach;
ACTOR_OFFENCE_SERVICES services = {};
void (*trace)(const char*) = nullptr;

void Trace(const char* name) {
  if (trace) trace(name);
}

int32_t* CodeOf(const GAME_ACTOR* a) {
  const int32_t s = Actor_GetCourtSlot(a);
  return s >= 1 && s <= 5 ? &codes[s - 1] : nullptr;
}
void SetCode(const GAME_ACTOR* a, int32_t code) {
  if (int32_t* c = CodeOf(a)) *c = code;
}
int32_t Code(const GAME_ACTOR* a) {
  const int32_t* c = CodeOf(a);
  return c ? *c : CRASH_NONE;
}

float Distance2To(const GAME_ACTOR* a, float z) {
  if (!a->physics) return kFlaggedDistance2;
  const float dx = a->physics->position[0];
  const float dz = a->physics->position[2] - z;
  return dx * dx + dz * dz;
}

struct RANKED {
  GAME_ACTOR* actor;
  float key;
};
// The side's players ascending by key (stable); at most five.
int32_t Rank(RANKED out[5], const TEAM_GAME_RECORD* team, float z, bool squared) {
  int32_t n = 0;
  for (GAME_ACTOR* p = team->first_player; p && n < 5; p = Actor_GetNextTeammate(p)) {
    float key;
    if (p->flags & 3u) key = squared ? kFlaggedDistance2 : kFlaggedDistance;
    else key = squared ? Distance2To(p, z) : std::sqrt(Distance2To(p, z));
    out[n++] = {p, key};
  }
  std::stable_sort(out, out + n, [](const RANKED& a, const RANKED& b) { return a.key < b.key; });
  return n;
}

float TendencySetting(const TEAM_GAME_RECORD* team) {
  const PLAYERDATA* row = team->first_player ? Actor_GetPlayerRow(team->first_player) : nullptr;
  const TEAMDATA* data = row ? row->team.get() : nullptr;
  const COACHDATA* coach = data ? data->staff[0].get() : nullptr;
  return coach ? static_cast<float>(coach->tendencies[kTendencyByte100]) * 0.01f : 0.0f;
}

const CRASH_TABLE_ROW& RowFor(float a) {
  for (const CRASH_TABLE_ROW& r : Actor_CrashTable)
    if (r.threshold < a) return r;
  return Actor_CrashTable[CRASH_TABLE_ROWS - 1];
}

void AssignSafeties(const TEAM_GAME_RECORD* team, float dir, int32_t places) {
  RANKED ranked[5];
  const int32_t n = Rank(ranked, team, -dir * ACTOR_BASKET_Z, true);
  const int32_t s = std::min(places, n);
  if (s <= 0) return;
  GAME_ACTOR* chosen[5];
  for (int32_t i = 0; i < s; ++i) chosen[i] = ranked[i].actor;
  const auto abs_x = [](const GAME_ACTOR* a) { return a->physics ? std::fabs(a->physics->position[0]) : 0.0f; };
  std::stable_sort(chosen, chosen + s, [&](const GAME_ACTOR* a, const GAME_ACTOR* b) { return abs_x(a) < abs_x(b); });
  if (s == 1) {
    SetCode(chosen[0], CRASH_SAFETY_1);
  } else if (s == 2) {
    SetCode(chosen[0], CRASH_SAFETY_2);
    SetCode(chosen[1], CRASH_SAFETY_0);
  } else if (s == 3) {
    SetCode(chosen[0], CRASH_SAFETY_2);
    SetCode(chosen[1], CRASH_SAFETY_1);
    SetCode(chosen[2], CRASH_SAFETY_0);
  } else {
    SetCode(chosen[0], CRASH_SAFETY_1);
  }
}

void AssignCrashers(const TEAM_GAME_RECORD* team, float dir, int32_t places) {
  const float basket_z = dir * ACTOR_BASKET_Z;
  RANKED ranked[5];
  const int32_t n = Rank(ranked, team, basket_z, false);
  int32_t left = std::min(places, n);
  const GAME_BALL* ball = Ball_GetCurrentBall();
  const float bx = ball->position[0];
  const float bz = ball->position[2] - basket_z;
  const float ball_distance = std::sqrt(bx * bx + bz * bz);
  const float situation = Rules_GetState()->shot_situation;
  const float offset = reach.rating_offset
                           ? Util_EvalPointTable(reinterpret_cast<const float*>(reach.rating_offset), 3, situation)
                           : 0.0f;
  for (int32_t i = 0; i < n && left > 0; ++i) {
    GAME_ACTOR* p = ranked[i].actor;
    if (Code(p) != CRASH_UNDECIDED) continue;
    const float r = static_cast<float>(Player_GetRating(Player_GetActorGameState(p), kReboundRating)) + offset;
    const float sure = Util_EvalTable2D(reach.sure, r, ball_distance);
    const float maybe = Util_EvalTable2D(reach.maybe, r, ball_distance);
    float b = ranked[i].key;
    if (p->physics) {
      const float ax = p->physics->position[0] + kLeadTime * p->physics->velocity[0];
      const float az = p->physics->position[2] + kLeadTime * p->physics->velocity[2] - basket_z;
      b = std::min(b, std::sqrt(ax * ax + az * az));
    }
    if (b < sure) {
      SetCode(p, CRASH_BOARDS);
      --left;
    } else if (b < maybe) {
      const float chance = std::clamp(1.0f - (b - sure) / (maybe - sure), 0.0f, 1.0f);
      if (Util_RandomChance(chance)) {
        SetCode(p, CRASH_BOARDS);
        --left;
      } else {
        SetCode(p, CRASH_GET_BACK);
      }
    }
  }
}

}  // namespace crash_roles_local

namespace CRL = crash_roles_local;

void Actor_SetCrashReach(const ACTOR_CRASH_REACH* reach) { CRL::reach = reach ? *reach : CRL::kShippedReach; }

int32_t* Actor_GetCrashCodes() { return CRL::codes; }
int32_t Actor_GetCrashCode(const GAME_ACTOR* actor) { return CRL::Code(actor); }

void Actor_AssignCrashRoles(TEAM_GAME_RECORD* team) {
  for (int32_t& c : CRL::codes) c = CRASH_NONE;
  if (!team) return;
  if (GameType_TestRuleBit(2, 10)) {
    for (GAME_ACTOR* p = team->first_player; p; p = Actor_GetNextTeammate(p)) CRL::SetCode(p, CRASH_BOARDS);
    return;
  }
  const RULES_STATE* rules = Rules_GetState();
  const int32_t m = Rules_GetScoreMargin(team);
  const bool no_safeties = GameType_TestRuleBit(2, 5) != 0;
  const int32_t e = no_safeties ? CRASH_GET_BACK : CRASH_UNDECIDED;
  const float dir = static_cast<float>(Actor_GetAttackDirection(team));
  if (Rules_IsHalfCourtGame()) {
    const GAME_ACTOR* inbounder = Actor_GetInbounder();
    const bool late = rules->period >= 4 && std::abs(m) <= CRL::kLateInbounderMargin &&
                      Rules_GetGameClock() < CRL::kLateInbounderClock;
    for (GAME_ACTOR* p = team->first_player; p; p = Actor_GetNextTeammate(p)) {
      if (p == inbounder) CRL::SetCode(p, late ? CRASH_BOARDS : CRASH_NONE);
      else if (std::sqrt(CRL::Distance2To(p, dir * ACTOR_BASKET_Z)) > CRL::kHalfCourtReach) CRL::SetCode(p, CRASH_BOARDS);
      else CRL::SetCode(p, e);
    }
    return;
  }
  const bool late_game = m >= -6 && m <= -1 && rules->period >= 4 && GameType_TestRuleBit(0, 0) &&
                         Rules_GetGameClock() <= rules->shot_clock_length;
  const float a = late_game ? 1.0f : CRL::TendencySetting(team);
  const CRASH_TABLE_ROW& row = CRL::RowFor(a);
  for (GAME_ACTOR* p = team->first_player; p; p = Actor_GetNextTeammate(p)) CRL::SetCode(p, e);
  if (!no_safeties) CRL::AssignSafeties(team, dir, row.safeties);
  const bool drill_off = CourtEval_IsDrillFlagSet(CRL::kDrillNoCrash);
  if (!drill_off) CRL::AssignCrashers(team, dir, row.crashers);
  if (late_game)
    for (int32_t& c : CRL::codes)
      if (c == CRASH_UNDECIDED) c = CRASH_GET_BACK;
}

void Actor_PushCrashBehaviour(GAME_ACTOR* actor) {
  if (!actor || (actor->flags & 3u)) return;
  const int32_t code = CRL::Code(actor);
  if (code == CRASH_NONE) return;
  const BEHAVIOR_ENTRY* top = Behavior_GetTop(actor);
  if (top && top->row == &Behavior_ReboundWait) return;
  Behavior_ClearStack(actor);
  switch (code) {
    case CRASH_BOARDS:
    case CRASH_GET_BACK:
      Behavior_PushReboundRun(actor, code == CRASH_BOARDS ? 1 : 0);
      break;
    case CRASH_UNDECIDED:
      Behavior_PushDefaultRebound(actor);
      break;
    default:
      if (auto* p = Behavior_GetParams<BEHAVIOR_SAFETY_PARAMS>(Behavior_Push(actor, &Behavior_Safety)))
        p->position = code - CRASH_SAFETY_0;
      break;
  }
}

void Actor_PushSpotBehaviours(TEAM_GAME_RECORD* team, const float* spots, int32_t swap) {
  if (!team) return;
  const float side = spots && spots[1] > 0.0f ? 1.0f : -1.0f;
  GAME_ACTOR** holders = Actor_GetAdvanceSpotHolders();
  int32_t k = 0;
  for (GAME_ACTOR* p = team->first_player; p && k < 5; p = Actor_GetNextTeammate(p), ++k) {
    const int32_t index = Actor_FormationSpotIndex[k];
    int32_t spot = Actor_FormationSpotNumber[index];
    if (swap && index == 1) spot = 3;
    else if (swap && index == 2) spot = 2;
    if (spot == 0) {
      if (BEHAVIOR_ENTRY* e = Behavior_FindEntry(p, &Behavior_FreeRoam)) {
        Behavior_GetParams<BEHAVIOR_FREE_ROAM_PARAMS>(e)->index = index;
      } else if (auto* f = Behavior_GetParams<BEHAVIOR_FREE_ROAM_PARAMS>(Behavior_PushUnderPinned(p, &Behavior_FreeRoam))) {
        f->side = side;
        f->rest[0] = f->rest[1] = f->rest[2] = 0.0f;
        f->rest[3] = 1.0f;
        f->index = index;
        f->timers[0] = f->timers[1] = 0.0f;
      }
    } else {
      if (auto* g = Behavior_GetParams<BEHAVIOR_SPOT_PARAMS>(Behavior_Push(p, &Behavior_GoToSpot))) {
        g->index = index;
        g->spot = spot;
        g->side = side;
      }
      if (spot == 1 || spot == 3) Behavior_Push(p, &Behavior_HoldSpot);
    }
    holders[index] = p;
  }
}

void Actor_PushStandingBehaviour() {
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
    if (!(a->flags & ACTOR_FLAG_SKIP)) Behavior_Push(a, &Behavior_GameTypeIdle);
}

void Actor_SetOffenceServices(const ACTOR_OFFENCE_SERVICES* services) {
  CRL::services = services ? *services : ACTOR_OFFENCE_SERVICES{};
}
const ACTOR_OFFENCE_SERVICES& Actor_GetOffenceServices() { return CRL::services; }
void Actor_SetOffenceResetTrace(void (*trace)(const char* name)) { CRL::trace = trace; }
int32_t* Actor_GetOffenceCounters() { return CRL::counters; }

void Actor_ResetOffenceModule() {
  for (int32_t& c : CRL::counters) c = 0;
  Actor_ResetSpacingKinds();
  for (int32_t& c : CRL::codes) c = CRASH_NONE;
  CRL::Trace("Actor_ResetPauseIndex");
  Actor_ResetPauseIndex();
  CRL::Trace("CourtEval_ResetHelpEntries");
  CourtEval_ResetHelpEntries();
  CRL::Trace("Overlay_Reset");
  if (CRL::services.reset_overlay) CRL::services.reset_overlay(0);
  int32_t values[5];
  CRL::Trace("GameType_QueryValue");
  const int32_t value = GameType_QueryValue(0, 0, values) ? values[4] : 0;
  for (int32_t side = 0; side < 2; ++side) {
    TEAM_CONTROL_RECORD* control = CourtEval_GetTeamControl(Player_GetTeamGameRecord(side));
    if (!control) continue;
    control->keep_flag = value;
    control->claimer = nullptr;
  }
}

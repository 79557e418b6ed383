#include "gameplay/courteval/help_coordinator.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "gameplay/actors/actor_queries.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/game_ball.h"
#include "gameplay/courteval/defender_slots.h"
#include "gameplay/courteval/team_control.h"
#include "gameplay/gametype/game_type_rules.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/rules_state.h"
#include "gameplay/teamai/slot_states.h"
#include "gameplay/teamai/team_ai_geometry.h"

const HELP_REGION_ROW HELP_REGION_TABLE[HELP_REGIONS] = {
    {0.0f, 335.28f, 1021.08f, 731.52f, 1082.04f},    {0.0f, 381.0f, 1021.08f, 777.24f, 1082.04f},
    {-45.72f, 289.56f, 1021.08f, 731.52f, 1127.76f}, {-45.72f, 289.56f, 1021.08f, 731.52f, 1036.32f},
    {-45.72f, 457.2f, 1066.8f, 685.8f, 1082.04f},    {-45.72f, 457.2f, 975.36f, 731.52f, 1082.04f},
    {45.72f, 457.2f, 975.36f, 731.52f, 1082.04f},    {45.72f, 457.2f, 1066.8f, 685.8f, 1082.04f},
    {45.72f, 289.56f, 1021.08f, 731.52f, 1036.32f},  {45.72f, 289.56f, 1021.08f, 731.52f, 1127.76f},
};

const HELP_PATTERN HELP_PATTERN_TABLE[HELP_PATTERNS] = {
    // list A
    // ball region 1
    {1, 4, 0, 0, 0}, {1, 7, 0, 0, 0}, {1, 2, 0, 0, 0}, {1, 9, 0, 0, 0},
    {1, 5, 0, 0, 0}, {1, 6, 0, 0, 0}, {1, 3, 0, 0, 0}, {1, 8, 0, 0, 0},
    // ball region 2
    {2, 4, 0, 0, 0}, {2, 5, 0, 0, 0}, {2, 3, 0, 0, 0}, {2, 1, 0, 0, 0},
    {2, 6, 0, 0, 0}, {2, 8, 0, 0, 0}, {2, 7, 0, 0, 0}, {2, 9, 0, 0, 0},
    // ball region 3
    {3, 5, 0, 0, 0}, {3, 2, 0, 0, 0}, {3, 4, 0, 0, 0}, {3, 6, 0, 0, 0},
    {3, 7, 0, 0, 0}, {3, 1, 0, 0, 0},
    // ball region 5
    {5, 4, 0, 0, 0}, {5, 7, 0, 0, 0}, {5, 6, 0, 0, 0}, {5, 1, 0, 0, 0},
    {5, 8, 0, 0, 0}, {5, 9, 0, 0, 0},
    // ball region 4
    {4, 1, 0, 0, 0}, {4, 5, 0, 0, 0}, {4, 3, 0, 0, 0}, {4, 2, 0, 0, 0},
    {4, 7, 0, 0, 0}, {4, 6, 0, 0, 0}, {4, 8, 0, 0, 0}, {4, 9, 0, 0, 0},
    {0, 0, 0, 0, 0},
    // list B
    // ball region 1
    {1, 5, 0, 0, 0}, {1, 6, 0, 0, 0}, {1, 3, 0, 0, 0}, {1, 8, 0, 0, 0},
    {1, 4, 0, 0, 0}, {1, 7, 0, 0, 0}, {1, 2, 0, 0, 0}, {1, 9, 0, 0, 0},
    // ball region 2
    {2, 5, 0, 0, 0}, {2, 6, 0, 0, 0}, {2, 8, 0, 0, 0}, {2, 4, 0, 0, 0},
    {2, 7, 0, 0, 0}, {2, 3, 0, 0, 0}, {2, 1, 0, 0, 0}, {2, 9, 0, 0, 0},
    // ball region 3
    {3, 5, 0, 0, 0}, {3, 2, 0, 0, 0}, {3, 4, 0, 0, 0}, {3, 6, 0, 0, 0},
    {3, 7, 0, 0, 0}, {3, 1, 0, 0, 0},
    // ball region 5
    {5, 6, 0, 0, 0}, {5, 4, 0, 0, 0}, {5, 7, 0, 0, 0}, {5, 1, 0, 0, 0},
    {5, 8, 0, 0, 0}, {5, 9, 0, 0, 0},
    // ball region 4
    {4, 5, 0, 0, 0}, {4, 3, 0, 0, 0}, {4, 6, 0, 0, 0}, {4, 8, 0, 0, 0},
    {4, 1, 0, 0, 0}, {4, 2, 0, 0, 0}, {4, 7, 0, 0, 0}, {4, 9, 0, 0, 0},
    {0, 0, 0, 0, 0},
    // list C
    {0, 6, 7, 9, 0}, {0, 6, 7, 1, 0}, {0, 6, 7, 8, 0}, {0, 6, 7, 0, 0},
    {0, 6, 8, 9, 0}, {0, 6, 8, 0, 0},
    {0, 6, 9, 8, 0}, {0, 6, 9, 0, 0}, {0, 6, 1, 0, 16}, {0, 4, 2, 3, 0},
    {0, 4, 2, 0, 0}, {0, 4, 5, 3, 0},
    {0, 4, 5, 0, 0}, {0, 4, 3, 2, 2}, {0, 4, 3, 0, 0}, {0, 4, 8, 9, 0},
    {0, 4, 8, 0, 0}, {0, 4, 1, 7, 0},
    {0, 4, 1, 0, 0}, {0, 4, 7, 9, 2}, {0, 5, 6, 7, 0}, {0, 5, 6, 0, 0},
    {0, 5, 6, 8, 0}, {0, 5, 6, 9, 0},
    {0, 5, 8, 9, 0}, {0, 5, 8, 0, 0}, {0, 5, 9, 0, 0}, {0, 5, 4, 7, 0},
    {0, 5, 4, 0, 0}, {0, 5, 4, 1, 0},
    {0, 5, 4, 2, 0}, {0, 5, 2, 0, 0}, {0, 5, 3, 0, 60}, {0, 7, 9, 8, 0},
    {0, 7, 9, 0, 0}, {0, 7, 8, 0, 0},
    {0, 7, 6, 8, 0}, {0, 7, 1, 0, 0}, {0, 7, 4, 0, 0}, {0, 9, 1, 0, 0},
    {0, 9, 8, 0, 0}, {0, 9, 1, 2, 0},
    {0, 2, 3, 5, 0}, {0, 2, 1, 9, 0}, {0, 1, 7, 0, 0}, {0, 1, 7, 9, 0},
    {0, 1, 7, 8, 0}, {0, 1, 9, 8, 0},
    {0, 1, 2, 3, 0}, {0, 1, 9, 0, 0}, {0, 1, 2, 0, 0}, {0, 8, 9, 1, 0},
    {0, 8, 9, 0, 0}, {0, 8, 5, 4, 0},
    {0, 3, 2, 1, 0}, {0, 3, 2, 0, 0}, {0, 3, 1, 0, 4}, {0, 3, 4, 9, 0},
    {0, 3, 4, 1, 0},
};

const HELP_NEIGHBOURS HELP_NEIGHBOUR_TABLE[HELP_REGIONS] = {
    {{0, 0, 0, 0}, {0, 0, 0, 0}}, {{0, 4, 9, 2}, {0, 7, 0, 0}}, {{0, 3, 1, 0}, {0, 4, 1, 0}},
    {{2, 0, 5, 0}, {4, 0, 4, 0}}, {{1, 5, 7, 2}, {0, 3, 0, 3}}, {{4, 0, 6, 3}, {0, 0, 0, 0}},
    {{7, 0, 8, 5}, {0, 0, 0, 0}}, {{1, 6, 9, 4}, {0, 8, 8, 0}}, {{9, 0, 0, 6}, {4, 0, 0, 7}},
    {{0, 8, 0, 1}, {0, 7, 0, 1}},
};

namespace help_coordinator_local {
HELP_POOL pool = {};
HELP_VALUES values = {};

constexpr float kBackCourtDepth = -152.4f;  // deeper into the back court: no region
constexpr float kCrowdLine = 91.44f;
constexpr float kBasketZ = 1274.445f;
constexpr float kDriveStop = 152.4f;        // the drive ends this short of the basket
constexpr float kMeetSpeed = 213.36f;       // the defender's meeting speed, cm/s
constexpr float kBusyPenalty = 152.4f;      // a defender in category 0x4b starts late
constexpr float kUnreachedCost = 304.8f;
constexpr int32_t kBusyCategory = 0x4b;
constexpr TUNING_CURVE3 kDriveSpeed = {0.4f, 0.6f, 0.8f, 0.5f, 0.8f, 1.0f};

float Planar(const float a[4], const float b[4]) { return std::hypot(a[0] - b[0], a[2] - b[2]); }

bool IsSeparator(const HELP_PATTERN& p) {
  return p.ball_region == 0 && p.help1 == 0 && p.help2 == 0 && p.help3 == 0 && p.extra == 0;
}

float AttackDirection() {
  const TEAM_GAME_RECORD* offence = Rules_GetState()->offence;
  return offence ? static_cast<float>(Actor_GetAttackDirection(offence)) : 1.0f;
}

// The neighbour of the region in that direction that is free in the mask:
// the first choice, else the second; 0 none.
int32_t FreeNeighbour(int32_t region, int32_t direction, uint32_t free_mask) {
  const HELP_NEIGHBOURS& n = HELP_NEIGHBOUR_TABLE[region];
  for (int32_t r : {n.first[direction], n.second[direction]})
    if (r != 0 && (free_mask & (1u << r))) return r;
  return 0;
}

constexpr float kHelpLookAhead = 0.05f;
constexpr TUNING_CURVE2 kTowardMan = {731.52f, 914.4f, 1.0f, 0.0f};
constexpr int32_t kPlayStatePhased = 2;
}  // namespace help_coordinator_local

namespace HCL = help_coordinator_local;

void CourtEval_ResetHelpPool() {
  HCL::pool = HELP_POOL{};
  HCL::values.help_side = -1;
  int32_t list = 0;
  int32_t begin = 0;
  for (int32_t i = 0; i <= HELP_PATTERNS && list < 3; ++i) {
    if (i < HELP_PATTERNS && !HCL::IsSeparator(HELP_PATTERN_TABLE[i])) continue;
    HCL::pool.lists[list++] = {begin, i};
    begin = i + 1;
  }
}

const HELP_POOL* CourtEval_GetHelpPool() { return &HCL::pool; }
HELP_VALUES* CourtEval_GetHelpValues() { return &HCL::values; }

void CourtEval_ResetHelpValues() {
  HCL::values = HELP_VALUES{};
  CourtEval_ResetHelpPool();
}

int32_t CourtEval_GetHelpRegion(const float spot[4], int32_t current_region) {
  if (!spot || GameType_GetCurrentStateId() != GAMETYPE_STATE_LIVE) return 0;
  const float depth = spot[2] * HCL::AttackDirection();
  if (depth < HCL::kBackCourtDepth) return 0;
  const HELP_REGION_ROW& row = HELP_REGION_TABLE[current_region >= 0 && current_region < HELP_REGIONS ? current_region : 0];
  const bool strong = spot[0] * static_cast<float>(HCL::values.help_side) > row.split;
  if (std::fabs(spot[0]) < row.inner_half_width) {
    if (depth > row.depth1) return strong ? 5 : 6;
    if (depth > row.depth2) return strong ? 4 : 7;
    return 1;
  }
  if (depth > row.depth3) return strong ? 3 : 8;
  return strong ? 2 : 9;
}

uint32_t CourtEval_ResolveRegionClash(const float earlier[4], const float later[4], int32_t earlier_is_first,
                                      uint32_t free_mask, int32_t regions[2]) {
  if (!earlier || !later || !regions) return free_mask;
  const int32_t region = regions[0];
  if (region <= 0 || region >= HELP_REGIONS) return free_mask;
  const float dx = (earlier[0] - later[0]) * static_cast<float>(HCL::values.help_side);
  const float dz = (earlier[2] - later[2]) * HCL::AttackDirection();
  // One axis: the earlier takes the choice toward its side of the later,
  // else the later (when the earlier was not first) the opposite one.
  const auto try_axis = [&](int32_t toward, int32_t away) {
    if (const int32_t r = HCL::FreeNeighbour(region, toward, free_mask)) {
      regions[0] = r;
      free_mask &= ~(1u << r);
      return true;
    }
    if (earlier_is_first) return false;
    if (const int32_t r = HCL::FreeNeighbour(region, away, free_mask)) {
      regions[1] = r;
      free_mask &= ~(1u << r);
      return true;
    }
    return false;
  };
  const auto depth = [&] { return try_axis(dz > 0.0f ? 1 : 0, dz > 0.0f ? 0 : 1); };
  const auto lateral = [&] { return try_axis(dx > 0.0f ? 3 : 2, dx > 0.0f ? 2 : 3); };
  if (std::fabs(dz) > std::fabs(dx)) {
    if (!depth()) lateral();
  } else if (!lateral()) {
    depth();
  }
  return free_mask;
}

void CourtEval_GetDriveCosts(const GAME_ACTOR* handler, float u, float spots[5][4], float costs[5]) {
  if (!handler || !handler->team || !handler->team->opponent || !spots || !costs) return;
  const float* b = Actor_GetPositionOrOrigin(handler);
  const float basket[4] = {0.0f, 0.0f, static_cast<float>(Actor_GetAttackDirection(handler->team)) * HCL::kBasketZ,
                           1.0f};
  const float v = HCL::Planar(b, basket);
  const float ux = v > 0.0f ? (basket[0] - b[0]) / v : 0.0f;
  const float uz = v > 0.0f ? (basket[2] - b[2]) / v : 0.0f;
  const float speed = TeamAI_EvalCurve3(&HCL::kDriveSpeed, u);
  // The drive's end: 152.4 short of the basket on the line.
  const float end[4] = {basket[0] - ux * HCL::kDriveStop, 0.0f, basket[2] - uz * HCL::kDriveStop, 1.0f};
  const auto put = [](float* out, const float* p) {
    out[0] = p[0], out[1] = 0.0f, out[2] = p[2], out[3] = 1.0f;
  };
  for (GAME_ACTOR* d = handler->team->opponent->first_player; d; d = Actor_GetNextTeammate(d)) {
    const int32_t slot = Actor_GetCourtSlot(d);
    if (slot < 1 || slot > 5) continue;
    float* spot = spots[slot - 1];
    float& cost = costs[slot - 1];
    const float* q = Actor_GetPositionOrOrigin(d);
    const float penalty = Anim_GetStateCategory(d) == HCL::kBusyCategory ? HCL::kBusyPenalty : 0.0f;
    if (v < HCL::kDriveStop) {
      put(spot, b);
      cost = HCL::Planar(q, b) + penalty;
      continue;
    }
    const KZVECTOR4 from = {b[0], 0.0f, b[2], 1.0f};
    const KZVECTOR4 velocity = {ux * speed, 0.0f, uz * speed, 0.0f};
    const KZVECTOR4 mover = {q[0], 0.0f, q[2], 1.0f};
    int32_t angle = 0;
    float t = 0.0f;
    if (Util_SolveIntercept(&from, &velocity, &mover, HCL::kMeetSpeed, &angle, &t)) {
      cost = penalty + t * HCL::kMeetSpeed;
      if (v - t * speed > HCL::kDriveStop) {
        const float meet[4] = {b[0] + velocity.x * t, 0.0f, b[2] + velocity.z * t, 1.0f};
        put(spot, meet);
      } else {
        put(spot, end);
      }
    } else {
      put(spot, end);
      cost = penalty + HCL::Planar(q, end) + HCL::kUnreachedCost;
    }
  }
}

int32_t CourtEval_GetCrowdSide(const GAME_ACTOR* excluded) {
  const TEAM_GAME_RECORD* offence = Rules_GetState()->offence;
  if (!offence) return 0;
  const float dir = HCL::AttackDirection();
  int32_t sum = 0;
  for (GAME_ACTOR* p = offence->first_player; p; p = Actor_GetNextTeammate(p)) {
    if (p == excluded) continue;
    const float z = Actor_GetPositionOrOrigin(p)[2];
    if (z > HCL::kCrowdLine || z < -HCL::kCrowdLine) sum += (z > 0.0f) == (dir > 0.0f) ? 1 : -1;
  }
  return sum > 0 ? 1 : (sum < 0 ? -1 : 0);
}

void CourtEval_ClearHelpRecords(TEAM_GAME_RECORD* team) {
  TEAM_CONTROL_RECORD* c = CourtEval_GetTeamControl(team);
  if (!c) return;
  for (int32_t slot = 1; slot <= 5; ++slot) {
    COURTEVAL_DEFENDER_SLOT* rec = CourtEval_GetDefenderSlot(slot);
    rec->help_weight = 0.0f;
    rec->help_weight_valid = 0;
    rec->help_on_drive = 0;
  }
  c->primary_help = c->secondary_help = nullptr;
  c->primary_help_time = c->secondary_help_time = 0.0f;
  c->help_active = 0;
}

int32_t CourtEval_GetHelpSpot(GAME_ACTOR* defender, GAME_ACTOR* handler, int32_t changed, float spot[4]) {
  if (!defender || !spot) return 0;
  float h[4];
  Ball_PredictActorPoint(h, defender, HCL::kHelpLookAhead);
  std::copy(h, h + 4, spot);
  GAME_ACTOR* man = Actor_GetOpponent(defender);
  const TEAM_GAME_RECORD* offence = Rules_GetState()->offence;
  if (man && TeamAI_GetRecordKind(offence ? offence->side_index : -1) != HCL::kPlayStatePhased) {
    float m[4];
    Ball_PredictActorPoint(m, man, HCL::kHelpLookAhead);
    const float f = TeamAI_EvalCurve2(&HCL::kTowardMan, Player_GetDistanceToAttackBasket(man));
    spot[0] = h[0] + f * (m[0] - h[0]);
    spot[2] = h[2] + f * (m[2] - h[2]);
  }
  spot[1] = 0.0f;
  spot[3] = 1.0f;
  if (man && man == handler) return HCL::values.ball_region;
  const TEAM_CONTROL_RECORD* c = CourtEval_GetTeamControl(defender->team);
  const int32_t slot = Actor_GetCourtSlot(defender);
  const int32_t current = c && slot >= 1 && slot <= 5 && !changed ? c->help[slot - 1].region : 0;
  return CourtEval_GetHelpRegion(spot, current);
}

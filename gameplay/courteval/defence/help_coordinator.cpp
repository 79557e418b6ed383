#include "gameplay/courteval/defence/help_coordinator.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/pairs/pair_starters.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/stack/court_queries.h"
#include "gameplay/behavior/launchers/defence_launchers.h"
#include "gameplay/behavior/defence/press_rows.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/courteval/defence/guard_spot_steps.h"
#include "gameplay/courteval/defence/guard_spots.h"
#include "gameplay/courteval/defence/matchup_pairs.h"
#include "gameplay/courteval/defence/trap_machine.h"
#include "gameplay/multianim/services/chase_services.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/court/rules_court.h"
#include "engine/math/point_table.h"
#include "engine/math/hypot.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/game_sliders.h"
#include "league/schedule/schedule.h"
#include "gameplay/courteval/defence/defender_slots.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/offence/slot_states.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"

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

float Planar(const float a[4], const float b[4]) { return Util_Hypot(a[0] - b[0], a[2] - b[2]); }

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
GAME_ACTOR* CourtEval_LastBallHandler() { return HCL::values.last_ball_handler; }
int32_t CourtEval_HelpSide() { return HCL::values.help_side; }
int32_t CourtEval_BallRegion() { return HCL::values.ball_region; }
GAME_ACTOR* CourtEval_HelpTarget() { return HCL::values.help_target; }
uint32_t CourtEval_RegionMask() { return HCL::values.region_mask; }
float CourtEval_NextHelpRefresh() { return HCL::values.next_help_refresh; }

void CourtEval_ResetHelpValues() {
  HCL::values = HELP_VALUES{};
  CourtEval_ResetHelpPool();
}

int32_t CourtEval_GetHelpRegion(const float spot[4], int32_t current_region) {
  if (!spot || GameType_GetCurrentStateId() != GAME_STATE_LIVE) return 0;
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
  Ball_PredictGroundPosition(h, defender, HCL::kHelpLookAhead);
  std::copy(h, h + 4, spot);
  GAME_ACTOR* man = Actor_GetOpponent(defender);
  const TEAM_GAME_RECORD* offence = Rules_GetState()->offence;
  if (man && TeamAI_GetRecordKind(offence ? offence->side_index : -1) != HCL::kPlayStatePhased) {
    float m[4];
    Ball_PredictGroundPosition(m, man, HCL::kHelpLookAhead);
    const float f = TeamAI_EvalCurve2(&HCL::kTowardMan, Player_GetDistanceToAttackBasket(man));
    spot[0] = h[0] + f * (m[0] - h[0]);
    spot[2] = h[2] + f * (m[2] - h[2]);
  }
  spot[1] = 0.0f;
  spot[3] = 1.0f;
  if (man && man == handler) return CourtEval_BallRegion();
  const TEAM_CONTROL_RECORD* c = CourtEval_GetTeamControl(defender->team);
  const int32_t slot = Actor_GetCourtSlot(defender);
  const int32_t current = c && slot >= 1 && slot <= 5 && !changed ? c->help[slot - 1].region : 0;
  return CourtEval_GetHelpRegion(spot, current);
}

namespace help_coordinator_local {
COURTEVAL_HELP_SERVICES services = {};

constexpr float kPrimaryKeep = 0.3f, kSecondaryKeep = 0.5f;
constexpr float kFarHandler = 914.4f, kNearHandler = 304.8f;
constexpr float kNoCost = 1219.2f;
constexpr float kLevelSet = -213.36f, kLevelClear = -121.92f;
constexpr float kWeightNear = 121.92f, kWeightFar = 304.8f, kWeightSpan = 914.4f;
constexpr float kRankShare[5] = {0.6f, 0.3f, 0.15f, 0.1f, 0.05f};
constexpr float kOrderBonus[9] = {-152.4f, 0.0f, 91.44f, 152.4f, 228.6f, 304.8f, 457.2f, 609.6f, 914.4f};
constexpr float kOverloadX = 289.56f;
constexpr float kBeatenRangeSq = 92903.03f;
constexpr float kReadyGap = 121.92f;
constexpr float kKeepCloser = 91.44f;
constexpr float kCentreMove = 91.44f, kCrowdMove = 121.92f, kMiddle = 243.84f, kSideBand = 45.72f;
constexpr float kDeepBackCourt = -152.4f;
constexpr float kShortGuardDelay = 0.5f;
constexpr int32_t kNoHelpSetting = 4;
constexpr int32_t kPostCategory = 0x11;
constexpr TUNING_CURVE2 kThreatByDistance = {457.2f, 1066.8f, 1.0f, 0.0f};
constexpr TUNING_CURVE3 kHelpThreshold = {0.0f, 0.5f, 1.0f, 0.7f, 0.51f, 0.425f};
constexpr float kStarRating[] = {0.4f, 0.15f, 0.6f, 0.35f, 0.8f, 0.75f, 1.0f, 1.0f};
constexpr float kStarCounter[] = {0.0f, 0.0f, 5.0f, 0.1f, 10.0f, 0.5f, 15.0f, 0.75f, 20.0f, 1.0f};
constexpr float kStarDefender[] = {0.35f, 0.35f, 0.5f, 0.2f, 0.7f, 0.0f, 0.85f, 0.0f, 0.99f, -0.1f};

float Now() { return GameTimer_GetRootSeconds(); }
bool Player(const GAME_ACTOR* a) { return a && a->kind == ACTOR_KIND_PLAYER; }
int32_t Rating(const GAME_ACTOR* a, int32_t i) {
  PLAYER_GAME_STATE* s = Player(a) ? Player_GetActorGameState(a) : nullptr;
  return s ? Player_GetRating(s, i) : 25;
}
int32_t Slot(const GAME_ACTOR* a) {
  const int32_t s = Actor_GetCourtSlot(a);
  return s >= 1 && s <= 5 ? s : 0;
}
int32_t Count(const TEAM_GAME_RECORD* t) {
  int32_t n = 0;
  for (GAME_ACTOR* p = t ? t->first_player : nullptr; p; p = Actor_GetNextTeammate(p)) ++n;
  return n;
}
bool Top(GAME_ACTOR* a, const BEHAVIOR_DESC* row) { return a && Behavior_IsTopRow(a, row) != 0; }
// The entry just below the top has that row.
bool Below(GAME_ACTOR* a, const BEHAVIOR_DESC* row) {
  const BEHAVIOR_STACK* s = a ? a->behavior_stack : nullptr;
  return s && s->count >= 2 && s->entries[s->count - 2].row == row;
}
void PopBelow(GAME_ACTOR* a, const BEHAVIOR_DESC* row) {
  if (Below(a, row)) Behavior_PopToLevel(a, a->behavior_stack->count - 1);
}
bool HasBall(const GAME_ACTOR* a) {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  return a && ball && ball->holder == a;
}

// The help kinds as the help rows on the defenders' stacks say: on the
// ball 1, covering behind 2, rotating 3.
void RefreshKinds(TEAM_CONTROL_RECORD* c, TEAM_GAME_RECORD* t, GAME_ACTOR* b) {
  for (GAME_ACTOR* h = t->first_player; h; h = Actor_GetNextTeammate(h)) {
    const int32_t slot = Slot(h);
    if (!slot) continue;
    COURTEVAL_HELP_RECORD& r = c->help[slot - 1];
    r.kind = Top(h, &BEHAVIOR_HELP_ON_BALL) ? 1 : Top(h, &BEHAVIOR_HELP_BEHIND) ? 2 : Top(h, &BEHAVIOR_HELP_ROTATE) ? 3 : 0;
    r.target = r.kind ? b : nullptr;
  }
}

// The help defender kept while his row stays on top; past the keep time a
// valid one is stamped anew, within it an invalid one goes only when
// beaten.
void Upkeep(GAME_ACTOR** who, float* stamp, const BEHAVIOR_DESC* row, float keep) {
  if (!*who) return;
  const bool valid = Top(*who, row);
  if (Now() - *stamp > keep) {
    if (valid) *stamp = Now();
    else *who = nullptr, *stamp = 0.0f;
  } else if (!valid && CourtEval_IsHelpBeaten(*who)) {
    *who = nullptr, *stamp = 0.0f;
  }
}

float OrderBonus(const HELP_PATTERN_LIST& list, int32_t ball_region, int32_t region) {
  int32_t k = 0;
  for (int32_t i = list.begin; i < list.end; ++i) {
    const HELP_PATTERN& p = HELP_PATTERN_TABLE[i];
    if (p.ball_region != ball_region) continue;
    if (p.help1 == region) return kOrderBonus[std::min(k, 8)];
    ++k;
  }
  return kOrderBonus[8];
}
}  // namespace help_coordinator_local

void CourtEval_SetHelpServices(const COURTEVAL_HELP_SERVICES* s) { HCL::services = s ? *s : COURTEVAL_HELP_SERVICES{}; }
const COURTEVAL_HELP_SERVICES& CourtEval_GetHelpServices() { return HCL::services; }

float CourtEval_GetStarFactor(GAME_ACTOR* p, GAME_ACTOR* d) {
  if (!p) return 0.0f;
  const float a = Util_EvalPointTable(HCL::kStarRating, 4, HCL::Rating(p, 65) / 100.0f);
  const int32_t n = HCL::services.Player_GetGameCounter ? HCL::services.Player_GetGameCounter(p) : 0;
  const float b = Util_EvalPointTable(HCL::kStarCounter, 5, static_cast<float>(n));
  const float c = d ? Util_EvalPointTable(HCL::kStarDefender, 5, HCL::Rating(d, 66) / 100.0f) : 0.0f;
  return std::clamp(a + b + c, 0.0f, 1.0f);
}

void CourtEval_UpdateHelpSide() {
  HELP_VALUES& v = HCL::values;
  if (GameType_GetCurrentStateId() != GAME_STATE_LIVE) {
    v.help_target = nullptr;
    v.help_side = -1;
    v.ball_region = 0;
    return;
  }
  GAME_ACTOR* b = Actor_GetBallHandler();
  const GAME_BALL* ball = Ball_GetCurrentBall();
  float x = 0.0f;
  bool deep = false;
  if (b) {
    const float* p = Actor_GetPositionOrOrigin(b);
    x = p[0];
    const float sign = Anim_GetHandednessMirror(b) ? -1.0f : 1.0f;
    if (std::fabs(x) < HCL::kMiddle) {
      const int32_t crowd = CourtEval_GetCrowdSide(b);
      x += crowd ? HCL::kCrowdMove * static_cast<float>(crowd) : HCL::kCentreMove * sign;
    }
    deep = p[2] * HCL::AttackDirection() < HCL::kDeepBackCourt;
  } else if (ball) {
    x = ball->position[0];
  }
  const float old = static_cast<float>(v.help_side);
  if (!deep && 0.0f > (old * HCL::kSideBand + x) * old) v.help_side = -v.help_side;
  float spot[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  if (b) std::copy(Actor_GetPositionOrOrigin(b), Actor_GetPositionOrOrigin(b) + 4, spot);
  else if (ball) std::copy(ball->position, ball->position + 4, spot);
  v.ball_region = CourtEval_GetHelpRegion(spot, v.ball_region);
}

int32_t CourtEval_CanHelp(GAME_ACTOR* h) {
  if (!h) return 0;
  const TEAM_CONTROL_RECORD* c = CourtEval_GetTeamControl(h->team);
  if (c && h == c->secondary_help) return 0;
  GAME_ACTOR* man = Actor_GetOpponent(h);
  if (!man) return 1;
  return CourtEval_GetCoachMatchupWord(h->team, man, HCL::HasBall(man) ? 0 : 1) < HCL::kNoHelpSetting ? 1 : 0;
}

int32_t CourtEval_ChooseHelpRotation(TEAM_GAME_RECORD* t, uint32_t mask, const float costs[5], HELP_CANDIDATES* out,
                                     int32_t secondary) {
  TEAM_CONTROL_RECORD* c = CourtEval_GetTeamControl(t);
  if (!c || !costs || !out) return 0;
  *out = HELP_CANDIDATES{};
  // Each held region's lowest-cost holder.
  GAME_ACTOR* holder[HELP_REGIONS] = {};
  float cost[HELP_REGIONS] = {};
  GAME_ACTOR* ball_defender = nullptr;
  const GAME_ACTOR* b = Actor_GetBallHandler();
  for (GAME_ACTOR* h = t->first_player; h; h = Actor_GetNextTeammate(h)) {
    const int32_t slot = HCL::Slot(h);
    if (!slot) continue;
    if (b && Actor_GetOpponent(h) == b) {
      ball_defender = h;
      continue;
    }
    const int32_t r = c->help[slot - 1].region;
    if (r <= 0 || r >= HELP_REGIONS || !(mask & (1u << r))) continue;
    if (!holder[r] || costs[slot - 1] < cost[r]) holder[r] = h, cost[r] = costs[slot - 1];
  }
  out->ball_defender = ball_defender;
  const int32_t ball = HCL::values.ball_region;
  const HELP_PATTERN_LIST& list = HCL::pool.lists[secondary ? 1 : 0];
  float best = std::numeric_limits<float>::infinity();
  if (secondary) {
    for (int32_t i = list.begin; i < list.end; ++i) {
      const HELP_PATTERN& p = HELP_PATTERN_TABLE[i];
      if (p.ball_region != ball || !holder[p.help1]) continue;
      const float score = cost[p.help1] + HCL::OrderBonus(list, ball, p.help1);
      if (score < best) best = score, out->candidates[0] = holder[p.help1];
    }
    HCL::pool.secondary = *out;
    return out->candidates[0] ? 1 : 0;
  }
  // A chain from the ball region: its later regions' holders rotate.
  const HELP_PATTERN_LIST& chains = HCL::pool.lists[2];
  for (int32_t i = chains.begin; i < chains.end; ++i) {
    const HELP_PATTERN& p = HELP_PATTERN_TABLE[i];
    if (p.help1 != ball) continue;
    float score = 0.0f;
    GAME_ACTOR* picked[2] = {};
    int32_t n = 0;
    bool held = true;
    for (int32_t r : {p.help2, p.help3}) {
      if (!r) continue;
      if (!holder[r]) held = false;
      else score += cost[r] + HCL::OrderBonus(list, ball, r), picked[n++] = holder[r];
    }
    if (!held || !n || score >= best) continue;
    best = score;
    out->candidates[0] = picked[0];
    out->candidates[1] = picked[1];
  }
  HCL::pool.primary = *out;
  std::copy(out->candidates, out->candidates + 3, HCL::pool.last_choice);
  return out->candidates[0] ? 1 : 0;
}

int32_t CourtEval_IsOverloadSide(GAME_ACTOR* cand, GAME_ACTOR* o) {
  GAME_ACTOR* b = Actor_GetBallHandler();
  if (!cand || !o || !b || !b->team) return 0;
  if (HCL::pool.primary.candidates[1] != cand || cand->team == b->team) return 0;
  const int32_t setting = CourtEval_GetCoachMatchupWord(cand->team, b, 2);
  if (setting != 3 && setting != 4) return 0;
  const float bx = Actor_GetPositionOrOrigin(b)[0], ox = Actor_GetPositionOrOrigin(o)[0];
  const float cx = Actor_GetPositionOrOrigin(cand)[0];
  if ((bx < 0.0f) != (ox < 0.0f) || std::fabs(bx) < HCL::kOverloadX) return 0;
  if ((HCL::services.Rules_GetOverlap ? HCL::services.Rules_GetOverlap(cand, o) : 0.0f) > 0.6f) return 0;
  float lateral = 0.0f;
  CourtEval_GetSpeedToBasket(b, &lateral);
  const float run = MultiAnim_GetRunSpeed(b, 1.0f);
  const float measure = run > 0.0f ? lateral / run : 0.0f;
  return measure > ((cx < 0.0f) != (ox < 0.0f) ? 0.5f : 0.4f) ? 1 : 0;
}

int32_t CourtEval_IsHelpReady(GAME_ACTOR* s, GAME_ACTOR* o) {
  if (!s) return 0;
  if (HCL::Top(s, &BEHAVIOR_HELP_ROTATE)) return 1;
  if (o && Rules_IsPointInLane(Actor_GetPositionOrOrigin(o), 0.0f)) return 1;
  return CourtEval_GetGuardGap(s, o, 0.0f, 0.0f) > HCL::kReadyGap ? 1 : 0;
}

int32_t CourtEval_IsHelpBeaten(GAME_ACTOR* x) {
  if (!HCL::Player(x) || !HCL::Slot(x)) return 1;
  GAME_ACTOR* o = Actor_GetOpponent(x);
  if (!o || Rules_IsPointInLane(Actor_GetPositionOrOrigin(o), 0.0f)) return 0;
  const float* a = Actor_GetPositionOrOrigin(x);
  const float* b = Actor_GetPositionOrOrigin(o);
  const float dx = a[0] - b[0], dz = a[2] - b[2];
  if (dx * dx + dz * dz > HCL::kBeatenRangeSq) return 0;
  return Player_GetDistanceToAttackBasket(o) < Player_GetDistanceToAttackBasket(x) ? 1 : 0;
}

void CourtEval_UpdateHelpDefence(TEAM_GAME_RECORD* t) {
  TEAM_CONTROL_RECORD* c = CourtEval_GetTeamControl(t);
  if (!c) return;
  HELP_VALUES& v = HCL::values;
  GAME_ACTOR* b = Actor_GetBallHandler();
  const bool changed = b != v.last_ball_handler;
  v.last_ball_handler = b;
  const uint32_t flags = CourtEval_CurrentFlags();
  if ((GameType_IsDrillRunning() && CourtEval_IsDrillFlagSet(DRILL_FLAG_NO_HELP)) || !b || b->team == t ||
      GameType_GetCurrentStateId() != GAME_STATE_LIVE || HCL::Count(t) < 3 || HCL::Count(t->opponent) < 3 ||
      !(flags & CONTROL_STATE_FLAG_HELP) || (flags & (CONTROL_STATE_FLAG_DOUBLE_TEAM | CONTROL_STATE_FLAG_ZONE)) ||
      (GameMode_GetPlayType() == 3 && GameMode_GetPlayTypeOption() == 2)) {
    CourtEval_ClearHelpRecords(t);
    v.help_target = nullptr;
    return;
  }
  HCL::Upkeep(&c->primary_help, &c->primary_help_time, &BEHAVIOR_HELP_ON_BALL, HCL::kPrimaryKeep);
  HCL::Upkeep(&c->secondary_help, &c->secondary_help_time, &BEHAVIOR_HELP_BEHIND, HCL::kSecondaryKeep);
  if (changed) v.help_side = -1, v.ball_region = 0;
  GAME_ACTOR* d = Player_FindMatchedOpponent(b);
  if (!d) return;

  const float threat = CourtEval_GetStarFactor(b, nullptr) *
                       TeamAI_EvalCurve2(&HCL::kThreatByDistance, Player_GetDistanceToAttackBasket(b));
  const float u = CourtEval_GetBallHandlerThreat(b);
  const float s = GameMode_BlendTeamSetting(t->side_index & 1, t->side_index & 1);
  float limit = s <= 0.0f ? std::numeric_limits<float>::infinity() : TeamAI_EvalCurve3(&HCL::kHelpThreshold, s);
  float extra = 0.0f;
  if (c->primary_help) {
    limit -= 0.2f;
    if (CourtEval_IsOverloadSide(c->primary_help, Actor_GetOpponent(c->primary_help))) extra = -0.11f;
  }
  if (u > limit - 0.1f && c->secondary_help && !HCL::Top(c->secondary_help, &BEHAVIOR_HELP_BEHIND))
    c->secondary_help = nullptr, c->secondary_help_time = 0.0f;

  const float db = Player_GetDistanceToAttackBasket(b);
  if ((limit + extra > u && db > HCL::kNearHandler) || (v.help_target && v.help_target != b) ||
      (db > HCL::kFarHandler && u < 0.4f)) {
    const bool drop = v.help_target != nullptr;
    if (c->primary_help) HCL::PopBelow(c->primary_help, &BEHAVIOR_HELP_ON_BALL);
    c->help_active = 0;
    v.help_target = nullptr;
    if (drop) return;
  } else if (v.help_target == b) {
    HCL::RefreshKinds(c, t, b);
    return;
  }

  float spots[5][4] = {};
  float costs[5];
  std::fill(costs, costs + 5, HCL::kNoCost);
  CourtEval_GetDriveCosts(b, u, spots, costs);
  v.region_mask = 0;
  CourtEval_UpdateHelpSide();

  // The defenders nearest the handler first; his own defender leads.
  GAME_ACTOR* order[5] = {};
  float key[5] = {};
  int32_t n = 0;
  for (GAME_ACTOR* h = t->first_player; h && n < 5; h = Actor_GetNextTeammate(h)) {
    if (!HCL::Slot(h)) continue;
    const float k = h == d ? -1.0f : HCL::Planar(Actor_GetPositionOrOrigin(h), Actor_GetPositionOrOrigin(b));
    int32_t i = n++;
    for (; i > 0 && key[i - 1] > k; --i) order[i] = order[i - 1], key[i] = key[i - 1];
    order[i] = h, key[i] = k;
  }
  uint32_t free_mask = ~0u & ~1u;
  for (int32_t i = 0; i < n; ++i) {
    GAME_ACTOR* h = order[i];
    COURTEVAL_HELP_RECORD& r = c->help[HCL::Slot(h) - 1];
    if (!CourtEval_CanHelp(h)) {
      Ball_PredictGroundPosition(r.spot, h, HCL::kHelpLookAhead);
      r.region = 0;
      continue;
    }
    r.region = CourtEval_GetHelpSpot(h, b, changed, r.spot);
    if (h == d) r.region = v.ball_region;
    free_mask &= ~(1u << r.region);
    for (int32_t j = 0; j < i; ++j) {
      COURTEVAL_HELP_RECORD& e = c->help[HCL::Slot(order[j]) - 1];
      if (!r.region || e.region != r.region) continue;
      int32_t regions[2] = {e.region, r.region};
      free_mask = CourtEval_ResolveRegionClash(Actor_GetPositionOrOrigin(order[j]), Actor_GetPositionOrOrigin(h),
                                               j == 0, free_mask, regions);
      e.region = regions[0];
      r.region = regions[1];
      break;
    }
  }
  v.region_mask = 0;
  for (int32_t i = 0; i < n; ++i) {
    GAME_ACTOR* h = order[i];
    const int32_t slot = HCL::Slot(h);
    v.region_mask |= 1u << c->help[slot - 1].region;
    COURTEVAL_DEFENDER_SLOT* w = CourtEval_GetDefenderSlot(slot);
    const float gap = Player_GetDistanceToAttackBasket(h) - db;
    w->level_with_ball = gap > (w->level_with_ball ? HCL::kLevelSet : HCL::kLevelClear) ? 1 : 0;
  }

  HELP_CANDIDATES second = {}, first = {};
  CourtEval_ChooseHelpRotation(t, v.region_mask, costs, &second, 1);
  const bool found = CourtEval_ChooseHelpRotation(t, v.region_mask, costs, &first, 0) != 0;
  if (!found) std::fill(HCL::pool.last_choice, HCL::pool.last_choice + 3, nullptr);
  if (HCL::Now() >= v.next_help_refresh) {
    v.next_help_refresh = HCL::Now() + 1.0f + v.next_help_refresh;
    HCL::pool.remembered = first.candidates[0];
  }

  // The help kinds, the help defenders they name and the drive weights.
  HCL::RefreshKinds(c, t, b);
  int32_t ones = 0, threes = 0;
  GAME_ACTOR* last_secondary = nullptr;
  struct LISTED {
    GAME_ACTOR* h;
    float weight;
  } listed[5];
  int32_t listed_n = 0;
  for (GAME_ACTOR* h = t->first_player; h; h = Actor_GetNextTeammate(h)) {
    const int32_t slot = HCL::Slot(h);
    if (!slot) continue;
    const COURTEVAL_HELP_RECORD& r = c->help[slot - 1];
    if (r.kind == 1 && r.target == b) {
      if (!c->primary_help || c->primary_help == h || !HCL::Top(c->primary_help, &BEHAVIOR_HELP_ON_BALL))
        c->primary_help = h, c->primary_help_time = HCL::Now();
      ++ones;
    } else if (r.kind == 2 && r.target == b) {
      if (!c->secondary_help || c->secondary_help == h || !HCL::Top(c->secondary_help, &BEHAVIOR_HELP_BEHIND))
        c->secondary_help = h, c->secondary_help_time = HCL::Now();
      last_secondary = h;
    } else if (r.kind == 3) {
      ++threes;
    }
    if (Actor_GetOpponent(h) == b) continue;
    const float k = costs[slot - 1];
    float weight = k + HCL::kWeightFar;
    if (!found) weight = k;
    else if (h == HCL::pool.last_choice[0]) weight = k * HCL::kWeightNear / HCL::kWeightSpan;
    else if (h == HCL::pool.last_choice[1])
      weight = HCL::kWeightNear + k / HCL::kWeightSpan * (HCL::kWeightFar - HCL::kWeightNear);
    else if (h == HCL::pool.last_choice[2]) weight = k / HCL::kWeightSpan * HCL::kWeightFar;
    listed[listed_n++] = {h, weight};
    COURTEVAL_DEFENDER_SLOT* w = CourtEval_GetDefenderSlot(slot);
    if (w->ball_target && w->ball_target == Actor_GetOpponent(h)) {
      w->help_weight = 0.0f;
      w->help_weight_valid = 0;
      w->help_on_drive = 0;
    } else if (w->ball_target == b) {
      std::copy(spots[slot - 1], spots[slot - 1] + 4, w->help_spot);
      w->help_weight_valid = 1;
      w->help_weight = threat;
      w->help_on_drive = w->level_with_ball ? 0 : (u > 0.15f ? 1 : 0);
    }
  }
  if (listed_n > 1) {
    std::stable_sort(listed, listed + listed_n, [](const LISTED& a, const LISTED& z) { return a.weight < z.weight; });
    int32_t k = 0;
    for (int32_t i = 0; i < listed_n; ++i) {
      COURTEVAL_DEFENDER_SLOT* w = CourtEval_GetDefenderSlot(HCL::Slot(listed[i].h));
      if (w->ball_target == b) w->help_weight *= HCL::kRankShare[std::min(k++, 4)];
    }
  }
  if (changed || s <= 0.005f) return;

  // The help decision.
  if (!threes && last_secondary && last_secondary == c->secondary_help) {
    if (CourtEval_IsHelpReady(last_secondary, Actor_GetOpponent(last_secondary)) && found) {
      const COURTEVAL_ROTATION rotation = {b, d, first.candidates[0], {first.candidates[1], first.candidates[2]}};
      if (rotation.candidate) CourtEval_StartRotation(&rotation, 1);
    }
    return;
  }
  if (!found) return;
  first.ball_defender = d;
  HCL::pool.primary.ball_defender = d;
  GAME_ACTOR* cand = first.candidates[0];
  const float extra2 =
      !c->primary_help && CourtEval_IsOverloadSide(cand, Actor_GetOpponent(cand)) ? -0.11f : 0.0f;
  if (!(u > limit + 0.1f + extra2)) return;
  if (c->primary_help && ones > 0 &&
      !(CourtEval_GetGuardGap(cand, d, 0.0f, 0.0f) <
        CourtEval_GetGuardGap(c->primary_help, d, 0.0f, 0.0f) - HCL::kKeepCloser))
    return;
  const int32_t cslot = HCL::Slot(cand);
  const bool idle = cslot && c->help[cslot - 1].kind == 0;
  const COURTEVAL_TRAP_RECORD* trap = CourtEval_GetTrapRecord();
  if ((!trap || trap->state != 3) && cand != CourtEval_GetDoubleTeamTarget() && ones < 2 &&
      (ones == 0 || !threes) && idle) {
    c->primary_help = cand;
    c->primary_help_time = HCL::Now();
    c->help_active = 1;
    v.help_target = b;
    COURTEVAL_ROTATION rotation = {b, d, cand, {first.candidates[1], first.candidates[2]}};
    CourtEval_SetUpHelp(cand, &rotation);
    if (HCL::HasBall(b) && Anim_GetStateCategory(d) != HCL::kPostCategory)
      CourtEval_StartRotationChain(&rotation, b);
    else
      Behavior_PushTimedBallCheck(cand, d, Actor_GetOpponent(d), HCL::kShortGuardDelay);
    if (c->secondary_help) HCL::PopBelow(c->secondary_help, &BEHAVIOR_HELP_BEHIND);
    return;
  }
  if (!ones && !threes) {
    c->primary_help = cand;
    c->help_active = 1;
  }
}

// ------------------------------------------------- tightness and spot lag

namespace help_coordinator_local {
constexpr int32_t kTightDrill = 11;
constexpr uint32_t kBusyFlag = 0x40u;
constexpr float kByShooter[] = {25.0f, -0.4f, 50.0f, 0.0f, 75.0f, 0.5f, 95.0f, 1.0f};
constexpr TUNING_CURVE3 kByRange = {50.0f, 75.0f, 90.0f, 0.0f, 0.2f, 0.5f};
constexpr float kByRating12[] = {50.0f, -0.15f, 75.0f, 0.0f, 95.0f, 0.15f};
constexpr float kByRating42[] = {50.0f, -0.1f, 75.0f, 0.0f, 95.0f, 0.1f};
constexpr float kByRating27[] = {50.0f, -0.1f, 75.0f, 0.0f, 95.0f, 0.1f};
constexpr float kByPressure[] = {0.0f, -1.0f, 0.2f, -0.5f, 0.5f, 0.0f, 0.9f, 0.5f, 1.0f, 1.0f};
constexpr TUNING_CURVE2 kHolderLow = {50.0f, 70.0f, 0.0f, 15.0f};
constexpr TUNING_CURVE2 kHolderHigh = {50.0f, 70.0f, 10.0f, 30.0f};
constexpr float kLagByRating[] = {35.0f, 0.35f, 50.0f, 0.7f, 70.0f, 0.85f, 90.0f, 1.0f};

bool Hot(const GAME_ACTOR* a) { return a && services.Player_IsHotScorer && services.Player_IsHotScorer(a); }
bool FrozenOrBusy(const GAME_ACTOR* o) {
  return (o->anim_state && (o->anim_state->flag_word1 & kBusyFlag)) || CourtEval_IsFrozenReaction(o);
}
// v held between a and b, whichever is lower.
float Between(float v, float a, float b) { return std::clamp(v, std::min(a, b), std::max(a, b)); }
}  // namespace help_coordinator_local

float CourtEval_GetAutoTightness(GAME_ACTOR* d, GAME_ACTOR* o) {
  if (!d || !o) return 0.0f;
  const RULES_STATE* rules = Rules_GetState();
  const float b = static_cast<float>(HCL::Rating(o, 3));
  float sum = Util_EvalPointTable(HCL::kByShooter, 4, b);
  if (rules->period >= 4 && Rules_GetGameClock() <= 180.0f && std::abs(Rules_GetScoreMargin(o->team)) <= 7 &&
      HCL::Rating(o, 2) > 80 && HCL::Rating(o, 3) > 80)
    sum += 0.25f;
  if (HCL::Hot(o))
    sum += 1.0f;
  else if (HCL::services.GameType_UsesRangeTightness && HCL::services.GameType_UsesRangeTightness())
    sum += TeamAI_EvalCurve3(&HCL::kByRange, TeamAI_InterpolateRating(o, 1, Player_GetDistanceToAttackBasket(o)));
  float clock = Rules_GetShotClock();
  if (GameType_TestRuleBit(0, 0)) clock = std::min(clock, Rules_GetGameClock());
  sum += std::clamp(1.0f - 0.2f * clock, 0.0f, 1.0f);
  sum += Util_EvalPointTable(HCL::kByRating12, 3, static_cast<float>(HCL::Rating(d, 12)));
  sum += Util_EvalPointTable(HCL::kByRating42, 3, static_cast<float>(HCL::Rating(d, 42)));
  sum += Util_EvalPointTable(HCL::kByRating27, 3, static_cast<float>(HCL::Rating(d, 27)));
  // The pressure setting leans the man's shooting share: toward loose on a
  // poor shooter, toward tight on a good one.
  const float pressure = HCL::services.GameMode_GetDefensivePressure && d->team
                             ? HCL::services.GameMode_GetDefensivePressure(d->team->side_index & 1)
                             : 0.0f;
  const float t = Util_EvalPointTable(HCL::kByPressure, 5, pressure / 100.0f);
  const float share = b / 100.0f;
  sum += std::clamp(t * (t < 0.0f ? share : 1.0f - share), -0.5f, 0.5f);
  return std::clamp(sum, 0.0f, 1.0f);
}

float CourtEval_GetBaseTightness(GAME_ACTOR* d, GAME_ACTOR* o) {
  if (!d || !o) return 0.0f;
  if (GameType_IsDrillRunning() && GameType_GetDrillKind() == HCL::kTightDrill) return 1.0f;
  const SCHEDULE_GAME* game = RosterData_GetCurrentScheduledGame();
  const int32_t kind = game ? RosterData_GetGameKind(game) : 0;
  const float a = kind == 1 || kind == 2 ? 0.5f : 1.0f;
  if (HCL::FrozenOrBusy(o)) return a;
  switch (CourtEval_GetCoachMatchupWord(d->team, o, HCL::HasBall(o) ? 0 : 1)) {
    case 1:
      return 0.0f;
    case 2:
      return (CourtEval_GetAutoTightness(d, o) * 0.2f + 0.4f) * a;
    case 3:
    case 4:
      return a;
    default:
      return CourtEval_GetAutoTightness(d, o) * a;
  }
}

float CourtEval_GetGuardTightness(GAME_ACTOR* d, GAME_ACTOR* o) {
  if (const auto entry = CourtEval_GetSpotServices()->CourtEval_GetGuardTightness) return entry(d, o);
  if (!d || !o) return 0.0f;
  const float c = CourtEval_GetBaseTightness(d, o);
  const float dist = Player_GetDistanceToAttackBasket(o);
  // 1, 2. Nothing far out, everything near the basket.
  float v = dist > 853.44f ? HCL::Between(c + (dist - 853.44f) * -c / 152.4f, c, 0.0f)
                           : HCL::Between(1.0f + (dist - 457.2f) * (c - 1.0f) / 213.36f, c, 1.0f);
  // 3. Against the ball holder.
  if (!HCL::HasBall(o)) return v;
  if (HCL::FrozenOrBusy(o)) return 1.0f;
  const COURTEVAL_TRAP_RECORD* trap = CourtEval_GetTrapRecord();
  if (trap && trap->state == 3 && HCL::Top(d, &Behavior_PressOpponent)) return 1.0f;
  const float r = static_cast<float>(HCL::Rating(o, 8));
  const float e = TeamAI_EvalCurve2(&HCL::kHolderLow, r), f = TeamAI_EvalCurve2(&HCL::kHolderHigh, r);
  const float g = 0.5f * static_cast<float>(HCL::Rating(d, 14) + HCL::Rating(d, 25));
  return HCL::Between((g - r - e) * (1.0f - v) / (f - e) + v, v, 1.0f);
}

float CourtEval_GetSpotLag(GAME_ACTOR* d, const float q[4]) {
  const COURTEVAL_DEFENDER_SLOT* r = CourtEval_GetDefenderSlot(HCL::Slot(d));
  if (!r || !q) return 0.0f;
  // 1, 2.
  float w = Util_EvalPointTable(HCL::kLagByRating, 4, static_cast<float>(HCL::Rating(d, 25))) * r->help_weight;
  if (HCL::Hot(Actor_GetOpponent(d))) w -= 0.25f;
  if (w <= 0.0f || !r->help_weight_valid) return 0.0f;
  // 3.
  const float L = Util_Hypot(r->help_spot[0] - q[0], r->help_spot[2] - q[2]);
  if (L < 30.48f) return 0.0f;
  // 4, 5.
  const HELP_POOL* pool = CourtEval_GetHelpPool();
  const bool candidate = std::find(std::begin(pool->primary.candidates), std::end(pool->primary.candidates), d) !=
                         std::end(pool->primary.candidates);
  const float cap = !r->level_with_ball && candidate ? 213.36f : 60.96f;
  const float m = std::min(cap, L - 30.48f);
  return L > m ? m / L * w : w;
}

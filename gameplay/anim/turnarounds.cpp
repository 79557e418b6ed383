#include "gameplay/anim/turnarounds.h"

#include <cfloat>
#include <cmath>

#include "engine/math/angle.h"
#include "gameplay/actors/actor_queries.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/anim_clip.h"
#include "gameplay/anim/anim_root.h"
#include "gameplay/anim/anim_state.h"
#include "gameplay/anim/anim_tables.h"
#include "gameplay/anim/game_timer.h"
#include "gameplay/players/game_state.h"
#include "gameplay/players/player_rating.h"
#include "gameplay/rules/rules_court.h"
#include "gameplay/rules/rules_state.h"

ANIM_TURNAROUND_ROW ANIM_MOVING_TURN_ROWS[ANIM_TURNAROUND_ROWS] = {
    {{0x52fd5551u, {}}, {0xa8f26832u, {}}, -24576, -1.0f, -1.0f, 1.0f, 1},
    {{0xffabcc03u, {}}, {0x05a4f160u, {}}, -10923, -1.0f, -1.0f, 1.0f, 1},
    {{0x135e11fbu, {}}, {0x135e11fbu, {}}, 10923, -1.0f, -1.0f, 1.0f, 1},
    {{0x05a4f160u, {}}, {0xffabcc03u, {}}, 24576, -1.0f, -1.0f, 1.0f, 1},
    {{0xa8f26832u, {}}, {0x52fd5551u, {}}, 32768, -1.0f, -1.0f, 1.0f, 1},
};
ANIM_TURNAROUND_ROW ANIM_STANDING_TURN_ROWS[ANIM_TURNAROUND_ROWS] = {
    {{0x80d1e64fu, {}}, {0x4d3f3cbfu, {}}, -20025, 0.0f, -1.0f, 1.0f, 0},
    {{0x135e11fbu, {}}, {0x135e11fbu, {}}, -14564, 0.0f, -1.0f, 1.0f, 0},
    {{0x135e11fbu, {}}, {0x135e11fbu, {}}, 14564, 0.0f, -1.0f, 1.0f, 0},
    {{0x135e11fbu, {}}, {0x135e11fbu, {}}, 20025, 0.0f, -1.0f, 1.0f, 0},
    {{0x7adedb2cu, {}}, {0xb73001dcu, {}}, 32768, 0.0f, -1.0f, 1.0f, 0},
};

namespace turnarounds_local {
constexpr int32_t kTurnBalanceRating = 12;
constexpr float kBasketZ = 1274.445f;
constexpr float kArcOffset = -121.92f;
constexpr float kReachToleranceA = 25.4f;
constexpr float kReachToleranceB = 17.78f;
constexpr float kWindowTail = 1.0f / 6.0f;
constexpr float kWindowGap = 0.05f;
constexpr float kTravelScale = 0.010936133f;  // per yard

ANIM_TURNAROUND_SERVICES services = {};

int32_t Short(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v)); }
int32_t Abs(int32_t v) { return v < 0 ? -v : v; }

int32_t OffenceDirection() {
  const RULES_STATE* rs = Rules_GetState();
  return Actor_GetAttackDirection(rs ? rs->offence : nullptr) < 0 ? -1 : 1;
}
}  // namespace turnarounds_local
namespace TAL = turnarounds_local;

void Anim_SetTurnaroundServices(const ANIM_TURNAROUND_SERVICES* services) {
  TAL::services = services ? *services : ANIM_TURNAROUND_SERVICES{};
}

int32_t Anim_MeetsLandingWindow(GAME_ACTOR* actor, int32_t heading, const ANIM_CLIP* clip, float from, float to,
                                float out[5]) {
  for (int32_t i = 0; i < 5; ++i) out[i] = 0.0f;
  if (!actor || !actor->physics || !clip) return 0;
  const float b = std::fmin(to, clip->duration - TAL::kWindowTail);
  const float g = b - TAL::kWindowGap;
  if (g <= from) return 0;
  const float* p = actor->physics->position;
  const float start[4] = {p[0], 0.0f, p[2], 1.0f};
  float e[4];
  Anim_ApplyRootMotion(clip, start, from, b, heading, actor->scale, e, nullptr, 1);
  const float dir = static_cast<float>(TAL::OffenceDirection());
  if (e[2] * dir > ANIM_LANDING_DEEP_Z) {
    if (e[0] - ANIM_LANDING_SIDE_MARGIN > ANIM_LANDING_SIDE_LIMIT ||
        e[0] + ANIM_LANDING_SIDE_MARGIN < -ANIM_LANDING_SIDE_LIMIT)
      return 0;
  } else {
    const float dz = e[2] - dir * TAL::kBasketZ;
    if (e[0] * e[0] + dz * dz > ANIM_LANDING_BASKET_RANGE_SQ) return 0;
  }
  if (!Rules_IsPointBeyondArc(e, TAL::kArcOffset)) return 0;
  float first = 0.0f, second = 0.0f;
  if (!TAL::services.reach_correction ||
      !TAL::services.reach_correction(actor, clip, b, TAL::kReachToleranceA, TAL::kReachToleranceB, &first, &second))
    return 0;
  const float length = std::sqrt(first * first + second * second);
  const float ex = e[0] - p[0], ez = e[2] - p[2];
  const float cap = std::fmin(std::sqrt(ex * ex + ez * ez), ANIM_LANDING_OFFSET_CAP);
  if (length > cap && length > 0.0f) {
    first *= cap / length;
    second *= cap / length;
  }
  out[0] = second;
  out[1] = first;
  out[2] = 0.0f;
  out[3] = from;
  out[4] = g;
  return 1;
}

uint32_t Anim_PlacementSpotBit(int32_t spot_index, int32_t side) {
  uint32_t m = 1u << (static_cast<uint32_t>(spot_index) % 32u);
  if (side == -1) m = (m & 0xffe0100fu) | ((m >> 1) & 0xaa550u) | ((m & 0xaa550u) << 1);
  return m;
}

int32_t Anim_FindNearestPlacement(int32_t spot_index, const float target[4], int32_t heading, int32_t kind,
                                  int32_t side, float point[4], float out[4], const ANIM_EVENT_ROW** row) {
  if (row) *row = nullptr;
  float spot[4];
  if (!TAL::services.get_court_spot || !TAL::services.get_court_spot(spot_index, spot)) return 0;
  const float dir = static_cast<float>(TAL::OffenceDirection());
  spot[0] *= dir;
  spot[2] *= dir;
  const uint32_t m = Anim_PlacementSpotBit(spot_index, side);
  const float px = point[0] - spot[0], pz = point[2] - spot[2];
  const float d = std::sqrt(px * px + pz * pz);
  const int32_t q = static_cast<int32_t>(Util_Atan2Angle16(target[0] - spot[0], target[2] - spot[2]));
  const ANIM_REF_TABLES* tables = Anim_GetRefTables();
  const ANIM_EVENT_ROW* best = nullptr;
  float best_cost = FLT_MAX;
  for (int32_t i = 0; tables && i < tables->event_rows.count; ++i) {
    const ANIM_EVENT_ROW& r = tables->event_rows.rows[i];
    if (r.kind != kind || (r.flags & m)) continue;
    const int32_t end = side == -1 ? -r.end_heading : r.end_heading;
    const float travel = (d - r.travel) * TAL::kTravelScale;
    const float turn = static_cast<float>(TAL::Short(end + heading - q)) / 8192.0f;
    const float cost = travel * travel + turn * turn;
    if (cost < best_cost) {
      best_cost = cost;
      best = &r;
    }
  }
  if (!best) return 0;
  float sa, ca;
  Util_AngleSinCos(heading, &sa, &ca);
  point[0] = spot[0] - best->travel * sa;
  point[1] = spot[1];
  point[2] = spot[2] - best->travel * ca;
  const float x = side == -1 ? -best->mark_x : best->mark_x;
  const float y = best->mark_z;
  out[0] = point[0] + ca * x + sa * y;
  out[1] = point[1];
  out[2] = point[2] + ca * y - sa * x;
  out[3] = 1.0f;
  if (row) *row = best;
  return 1;
}

float Anim_GetTurnBalanceRate(int32_t rating, int32_t a, int32_t b, int32_t c) {
  float f = (static_cast<float>(rating) / 99.0f - 0.5f) * 2.0f;
  f = f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
  const int32_t m = static_cast<int32_t>(f * 4551.0f) + 910;
  const int32_t d1 = TAL::Abs(TAL::Short(a - b)), d2 = TAL::Abs(TAL::Short(a - c));
  const float d = static_cast<float>(d1 < d2 ? d1 : d2);
  const float mf = static_cast<float>(m);
  if (d < mf) return std::fmin(std::fmax(d * -35.0f / mf + 35.0f, 0.0f), 35.0f);
  return std::fmin(std::fmax((d - mf) * -200.0f / (32768.0f - mf), -200.0f), 0.0f);
}

void Anim_AccrueTurnBalance(GAME_ACTOR* player, int32_t a, int32_t b, int32_t c) {
  if (!player || !player->anim_state) return;
  PLAYER_GAME_STATE* ps = Player_GetActorGameState(player);
  const int32_t rating = ps ? Player_GetRating(ps, TAL::kTurnBalanceRating) : 0;
  player->anim_state->turn_balance += Anim_GetTurnBalanceRate(rating, a, b, c) * GameTimer_GetLastStep();
}

#include "gameplay/gametype/street/horse_shot.h"

#include <algorithm>
#include <cmath>

#include "engine/input/actor_controller.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/core/ball_queries.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/ball_physics_types.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/street/horse_aim.h"
#include "gameplay/gametype/street/horse_game.h"
#include "gameplay/gametype/street/horse_shot_state.h"
#include "gameplay/multianim/core/multi_anim_strategy.h"
#include "gameplay/players/clips/ball_points.h"
#include "gameplay/reactions/greetings_poses.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "league/records/field_access.h"
#include "league/records/ratings/overall_rating.h"

namespace horse_shot_local {
constexpr int32_t kEnd = -1;
// Lists name table rows; a list ends with kEnd.
const int32_t kNear[] = {7,  3,  4,  30, 6,  5,  21, 2,  17, 8,  11, 12, 16, 10, 13, 14, 15, 18, 19, 25, 1,  23,
                         26, 37, 29, 20, 31, 32, 38, 34, 35, 22, 36, 33, 39, 28, 40, 27, 55, 56, 57, 9,  0,  kEnd};
const int32_t kMid[] = {26, 36, 33, 27, 32, 33, 46, 47, kEnd};
const int32_t kFar[] = {47, 48, kEnd};
const int32_t kBehind[] = {54, kEnd};
const int32_t kA[] = {33, 36, 15, 32, 48, kEnd};
const int32_t kB[] = {44, 34, 15, 36, 32, 19, 33, 35, 10, kEnd};
const int32_t kC[] = {24, kEnd};
const int32_t kD[] = {41, kEnd};
const int32_t kE[] = {53, kEnd};
const int32_t kF[] = {52, kEnd};
const int32_t kG[] = {48, 34, 33, 36, 32, 15, kEnd};
const int32_t kH[] = {36, 48, kEnd};
const int32_t* const kSpotLists[8] = {kA, kB, kC, kD, kE, kF, kG, kH};

constexpr int32_t k60 = 10923, k70 = 12743, k78 = 14199, k80 = 14564;
#define SPOT(adj, angle, cx, cy, cz, sx, sy, sz, radius, list) \
  {adj, {}, {}, {}, angle, {cx, cy, cz, 1.0f}, {sx, sy, sz, 1.0f}, radius, list}
const HORSE_SPOT kSpots[HORSE_SPOT_COUNT] = {
    SPOT(20, k60, 1525, 255, -1600, 1350, 255, -1500, 60.96f, kA),
    SPOT(50, k60, 1000, 2400, -2000, 1000, 2370, -2500, 60.96f, kB),
    SPOT(20, k70, -1300, 400, -2100, -1100, 400, -2100, 121.92f, kA),
    SPOT(20, k60, 2200, 485, 0, 2050, 485, -100, 60.96f, kA),
    SPOT(30, k60, -1650, 230, 1600, -1745, 230, 1590, 60.96f, kC),
    SPOT(50, k60, 2000, 1680, -2000, 805, 1600, -2265, 60.96f, kD),
    SPOT(0, k78, -100, 300, -1800, 0, 300, -1590, 60.96f, kE),
    SPOT(0, k78, 100, 200, -1800, 0, 200, -1500, 60.96f, kF),
    SPOT(20, k60, 1900, 275, 1650, 1700, 275, 1650, 60.96f, kC),
    SPOT(10, k60, -2450, 0, 260, -1425, 0, -500, 60.96f, kG),
    SPOT(10, k60, 1007, 0, 42, 1600, 100, 42, 60.96f, kA),
    SPOT(10, k60, 2700, 0, -1150, 2550, 220, -1124, 60.96f, kH),
    SPOT(0, k80, -2500, 0, 1240, -2500, 0, 1240, 304.8f, kA),
    SPOT(0, k80, -1293, 0, -1694, -1293, 0, -1694, 304.8f, kA),
    SPOT(0, k80, 3264, 0, -850, 3264, 0, -850, 304.8f, kA),
    SPOT(0, k80, 0, 0, 1000, 0, 0, 1000, 304.8f, kA),
    SPOT(0, k80, -3200, 0, 10, -3200, 0, 10, 304.8f, kA),
};
#undef SPOT

#define SHOT(diff, kind, balls, d1, d2, maxa, hadj, turn, off, dx, dy, dz) \
  {0, diff, kind, {}, {}, {}, turn, off, {dx, dy, dz}, balls, d1, d2, maxa, hadj, 0}
constexpr float kY = 208.13f, kZ = 464.92f;
const HORSE_CALLED_SHOT kShots[HORSE_CALLED_SHOT_COUNT] = {
    SHOT(10, 0, 1, 152.4f, 33832.8f, 32768, 0, 0, 32768, 0, kY, kZ),
    SHOT(60, 1, 1, 457.2f, 3017.52f, 32768, 0, 0, 32768, -66, 209.2f, 462.76f),
    SHOT(60, 3, 1, 365.76f, 3017.52f, 32768, 0, 0, 32768, 0, kY, kZ),
    SHOT(75, 1, 1, 365.76f, 304.8f, 14564, 0, 0, 32768, 0, kY, kZ),
    SHOT(40, 3, 1, 914.4f, 3017.52f, 32768, 0, 0, 32768, 0, kY, kZ),
    SHOT(60, 1, 1, 914.4f, 3017.52f, 32768, 0, 0, 32768, 0, kY, kZ),
    SHOT(60, 2, 1, 365.76f, 182.88f, 8192, 0, 0, 32768, 0, kY, kZ),
    SHOT(75, 2, 1, 365.76f, 304.8f, 32768, 0, 0, 32768, 0, kY, kZ),
    SHOT(20, 0, 1, 365.76f, 304.8f, 32768, 0, 0, 32768, 0, kY, kZ),
    SHOT(65, 1, 1, 365.76f, 3017.52f, 32768, 0, 388, 32555, -4.66f, 208.07f, 313.58f),
    SHOT(70, 1, 2, 365.76f, 3017.52f, 32768, 0, 391, 31719, -38.65f, 207.97f, 391.71f),
    SHOT(80, 1, 1, 365.76f, 152.4f, 14564, 0, 0, 32768, 0, kY, 355.92f),
    SHOT(75, 3, 1, 365.76f, 152.4f, 14564, 0, 0, 32768, -55, kY, 607.71f),
    SHOT(75, 1, 1, 365.76f, 3017.52f, 32768, 0, 0, 32768, 0, kY, kZ),
    SHOT(25, 2, 1, 365.76f, 914.4f, 32768, 0, 0, 32768, 0, kY, kZ),
    SHOT(20, 2, 1, 365.76f, 3017.52f, 32768, 0, 0, 32768, 0, kY, kZ),
    SHOT(40, 2, 1, 365.76f, 152.4f, 32768, 0, 0, 32768, 0, kY, 630.92f),
    SHOT(50, 2, 1, 365.76f, 3017.52f, 32768, 0, 0, 32768, 0, kY, kZ),
    SHOT(75, 1, 1, 365.76f, 914.4f, 14564, 0, 0, 32768, 0, kY, kZ),
    SHOT(40, 3, 1, 365.76f, 3017.52f, 32768, 0, 0, 32768, 0, kY, kZ),
    SHOT(70, 1, 1, 365.76f, 3017.52f, 32768, 0, 0, 32768, 0, kY, kZ),
    SHOT(70, 2, 1, 365.76f, 3017.52f, 32768, 0, 0, 32768, 0, kY, kZ),
    SHOT(50, 3, 1, 365.76f, 3017.52f, 32768, 0, 0, 32768, 0, kY, kZ),
    SHOT(50, 1, 1, 365.76f, 3017.52f, 32768, 0, 0, 32768, 0, kY, kZ),
    SHOT(99, 0, 1, 365.76f, 3017.52f, 32768, 0, 0, 32768, 0, kY, kZ),
    SHOT(35, 2, 1, 365.76f, 152.4f, 32768, 0, 0, 32768, 0, kY, 654.92f),
    SHOT(60, 1, 1, 365.76f, 30480, 32768, 0, -395, 32495, -13.16f, kY, kZ),
    SHOT(20, 0, 1, 304.8f, 914.4f, 14564, 0, -435, 32249, -50.8f, 207.95f, 775.46f),
    SHOT(65, 1, 2, 365.76f, 3017.52f, 32768, 0, 386, 31681, -28.33f, 208.17f, 287.02f),
    SHOT(40, 0, 1, 304.8f, 30.48f, 0, 0, 1285, 31672, 9.43f, 208.76f, 784.93f),
    SHOT(30, 0, 1, 365.76f, 3017.52f, 32768, 0, 0, 32768, 0, kY, kZ),
    SHOT(30, 3, 1, 609.6f, 3017.52f, 32768, 0, -395, 32495, -13.16f, kY, kZ),
    SHOT(50, 1, 1, 365.76f, 3017.52f, 32768, 0, -395, 32495, -13.16f, kY, kZ),
    SHOT(60, 2, 1, 365.76f, 30480, 32768, 0, 393, -18, 0.11f, 207.78f, -448.2f),
    SHOT(55, 2, 1, 365.76f, 3017.52f, 32768, 0, -395, 32495, -13.16f, kY, kZ),
    SHOT(70, 1, 1, 365.76f, 3017.52f, 32768, 0, -395, 32495, -13.16f, kY, kZ),
    SHOT(20, 0, 1, 365.76f, 30480, 32768, 0, -415, 32495, -20.96f, 207.87f, 679.18f),
    SHOT(75, 1, 2, 365.76f, 3017.52f, 32768, 0, 386, 31681, -28.33f, 208.17f, 287.02f),
    SHOT(80, 1, 1, 365.76f, 152.4f, 32768, 0, -446, 32286, -20.36f, 208.05f, 296.5f),
    SHOT(65, 1, 1, 365.76f, 3017.52f, 32768, 0, -448, 32107, -38.12f, 208.29f, 453.94f),
    SHOT(75, 3, 1, 365.76f, 457.2f, 32768, 0, 7116, 28583, 52.65f, 207.85f, 181.82f),
    SHOT(95, 0, 1, 0, 33832.8f, 32768, 0, 0, 32768, 0, kY, kZ),
    SHOT(95, 0, 1, 0, 33832.8f, 32768, -80, 0, 32768, 0, kY, kZ),
    SHOT(95, 0, 1, 0, 33832.8f, 32768, -80, 0, 32768, 0, kY, kZ),
    SHOT(49, 3, 1, 0, 33528, 32768, 0, 0, 32768, 0, kY, kZ),
    SHOT(99, 0, 1, 0, 33528, 32768, 0, 0, 32768, 0, kY, kZ),
    SHOT(90, 0, 1, 365.76f, 30480, 32768, 0, 0, 32768, 0, kY, kZ),
    SHOT(90, 0, 1, 365.76f, 30480, 32768, 0, 0, 32768, 0, kY, kZ),
    SHOT(90, 0, 1, 365.76f, 30480, 32768, 0, 0, 32768, 0, kY, kZ),
    SHOT(99, 0, 1, 0, 33528, 32768, 0, 0, 32768, 0, kY, kZ),
    SHOT(99, 0, 1, 0, 33528, 32768, 0, 0, 32768, 0, kY, kZ),
    SHOT(99, 0, 1, 0, 33528, 32768, 0, 0, 32768, 0, kY, kZ),
    SHOT(40, 0, 1, 0, 33832.8f, 32768, 0, 0, 32768, 0, kY, kZ),
    SHOT(60, 3, 1, 0, 33832.8f, 32768, 0, 0, 32768, 0, kY, kZ),
    SHOT(10, 3, 1, 0, 0, 0, 0, 32031, -368, -12.41f, 208.14f, 140.64f),
    SHOT(80, 3, 1, 457.2f, 152.4f, 14564, 0, 0, 32768, -115.1f, 211.8f, 517.32f),
    SHOT(75, 2, 1, 304.8f, 152.4f, 32768, 0, 0, 32768, -79.35f, 208.85f, 460.68f),
    SHOT(55, 0, 1, 304.8f, 152.4f, 32768, 0, 0, 32768, -48.24f, 204.44f, 559.56f),
};
#undef SHOT

// The working copies: reset fills them from the constant tables.
HORSE_SPOT spots[HORSE_SPOT_COUNT];
HORSE_CALLED_SHOT shots[HORSE_CALLED_SHOT_COUNT];
ANIM_REF generic_made[6], generic_missed[3];
HORSE_SHOT_MODULE module{};
HORSE_SHOT_SERVICES services{};
bool filled = false;

void Fill() {
  std::copy(std::begin(kSpots), std::end(kSpots), spots);
  std::copy(std::begin(kShots), std::end(kShots), shots);
  // Rows 41 and 52 turn to the rim with the stances of spots 5 and 7, row 53 with spot 6's.
  shots[41].approach = spots[5].stance;
  shots[52].approach = spots[7].stance;
  shots[53].approach = spots[6].stance;
  filled = true;
}
void EnsureFilled() {
  if (!filled) Fill();
}

float Distance(const float a[4], const float b[4]) { return Util_Sqrt(Util_PlanarDistanceSq(a, b)); }
int32_t ListLength(const int32_t* list) {
  int32_t n = 0;
  while (list[n] != kEnd) ++n;
  return n;
}
int32_t Available(const int32_t* list, int32_t i) { return shots[list[i]].used == 0; }
int32_t FirstAvailable(const int32_t* list) {
  for (int32_t i = 0; list[i] != kEnd; ++i)
    if (Available(list, i)) return i;
  return 0;
}
// The k-th available entry kept with probability 1/k; none: entry 0.
int32_t RandomAvailable(const int32_t* list) {
  int32_t chosen = 0, k = 0;
  for (int32_t i = 0; list[i] != kEnd; ++i)
    if (Available(list, i) && Util_RandomChance(1.0f / static_cast<float>(++k))) chosen = i;
  return chosen;
}
float RandomUnit() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }
int32_t UserSlot(const GAME_ACTOR* a) { return a && a->controller ? a->controller->user_slot : -1; }
void ResolveAll() {
  for (HORSE_SPOT& s : spots) {
    Anim_ResolveNameHash(&s.stance);
    Anim_ResolveNameHash(&s.made_reaction);
    Anim_ResolveNameHash(&s.missed_reaction);
  }
  for (HORSE_CALLED_SHOT& s : shots) {
    Anim_ResolveNameHash(&s.approach);
    Anim_ResolveNameHash(&s.shot);
    Anim_ResolveNameHash(&s.alternative);
  }
  for (ANIM_REF& r : generic_made) Anim_ResolveNameHash(&r);
  for (ANIM_REF& r : generic_missed) Anim_ResolveNameHash(&r);
}
int32_t AngleOf(float dx, float dz) {
  return static_cast<int32_t>(std::lround(std::atan2(dx, dz) * (32768.0 / 3.14159265358979323846))) & 0xFFFF;
}
int32_t Wrap(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a & 0xFFFF)); }
// Arena polygons of fewer than 3 or more than 20 vertices, or with a
// vertex that is not finite, stay unused.
void CopyRaisedAreas() {
  for (int32_t i = 0; i < HORSE_RAISED_AREA_COUNT; ++i) {
    module.raised_area_vertices[i] = 0;
    if (!services.raised_area) continue;
    float v[HORSE_RAISED_AREA_MAX_VERTICES + 1][2] = {};
    const int32_t n = services.raised_area(i, v, HORSE_RAISED_AREA_MAX_VERTICES + 1);
    if (n < 3 || n > HORSE_RAISED_AREA_MAX_VERTICES) continue;
    bool finite = true;
    for (int32_t k = 0; k < n; ++k) finite &= std::isfinite(v[k][0]) && std::isfinite(v[k][1]);
    if (!finite) continue;
    std::copy(&v[0][0], &v[0][0] + 2 * n, &module.raised_areas[i][0][0]);
    module.raised_area_vertices[i] = n;
  }
}
int32_t InsidePolygon(const float (*v)[2], int32_t n, float x, float z) {
  int32_t inside = 0;
  for (int32_t i = 0, j = n - 1; i < n; j = i++) {
    const float xi = v[i][0], zi = v[i][1], xj = v[j][0], zj = v[j][1];
    if ((zi > z) != (zj > z) && x < (xj - xi) * (z - zi) / (zj - zi) + xi) inside ^= 1;
  }
  return inside;
}
void SetHeight(GAME_ACTOR* actor, float height) {
  module.height_offset = height;
  if (services.set_height_offset) services.set_height_offset(actor, height);
}
}  // namespace horse_shot_local

namespace HSL = horse_shot_local;

void HorseShot_SetServices(const HORSE_SHOT_SERVICES* s) { HSL::services = s ? *s : HORSE_SHOT_SERVICES{}; }
const HORSE_SHOT_SERVICES* HorseShot_GetServices() { return &HSL::services; }
void HorseShot_SetHeightOffset(GAME_ACTOR* actor, float height) { HSL::SetHeight(actor, height); }

HORSE_SPOT* HorseShot_GetSpot(int32_t spot) {
  HSL::EnsureFilled();
  return spot >= 0 && spot < HORSE_SPOT_COUNT ? &HSL::spots[spot] : nullptr;
}
HORSE_CALLED_SHOT* HorseShot_GetCalledShot(int32_t row) {
  HSL::EnsureFilled();
  return &HSL::shots[row >= 0 && row < HORSE_CALLED_SHOT_COUNT ? row : 0];
}
HORSE_SHOT_MODULE* HorseShot_GetModule() { return &HSL::module; }
const int32_t* HorseShot_NearList() { return HSL::kNear; }
const int32_t* HorseShot_MidList() { return HSL::kMid; }
const int32_t* HorseShot_FarList() { return HSL::kFar; }
const int32_t* HorseShot_BehindList() { return HSL::kBehind; }
const int32_t* HorseShot_SpotList(int32_t letter) {
  return letter >= 0 && letter < 8 ? HSL::kSpotLists[letter] : nullptr;
}

void HorseShot_Reset() {
  HSL::Fill();
  HSL::module = HORSE_SHOT_MODULE{};
  HSL::module.second_ball_hand = -1;
  HSL::module.current_list = HSL::kNear;
  HSL::module.spot_index = HORSE_NO_SPOT;
  HSL::module.stand_position[3] = 1.0f;
  HSL::module.shot_target[3] = 1.0f;
  HSL::ResolveAll();
  HSL::CopyRaisedAreas();
}

void HorseShot_GetRimPoint(float out[4]) {
  out[0] = 0.0f;
  out[1] = 288.957f;
  out[2] = static_cast<float>(Rules_GetOffenceDirection()) * 1274.445f;
  out[3] = 1.0f;
}

const int32_t* HorseShot_ListForPosition(const float p[4]) {
  HSL::EnsureFilled();
  float rim[4];
  HorseShot_GetRimPoint(rim);
  const float r = HSL::Distance(p, rim);
  const int32_t* list = r < HORSE_NEAR_LIMIT ? HSL::kNear : r > HORSE_FAR_LIMIT ? HSL::kFar : HSL::kMid;
  const float behind[4] = {0.0f, 0.0f, HORSE_BEHIND_Z, 1.0f};
  if (HSL::Distance(p, behind) < HORSE_BEHIND_RADIUS) list = HSL::kBehind;
  if (HSL::module.spot_index != HORSE_NO_SPOT) {
    float best = 3.4e38f;
    for (int32_t i = 0; i < HORSE_WARP_SPOT_COUNT; ++i) {
      const HORSE_SPOT& s = HSL::spots[i];
      const float t = std::min(HSL::Distance(p, s.stand), HSL::Distance(p, s.centre));
      if (t < s.radius * 0.5f && t < best) {
        best = t;
        list = s.shot_list;
      }
    }
  }
  return list;
}

void HorseShot_UpdateList(GAME_ACTOR* actor) {
  const int32_t* list = HorseShot_ListForPosition(Actor_GetPositionOrOrigin(actor));
  int32_t all_used = 1;
  for (int32_t i = 0; list[i] != HSL::kEnd; ++i) all_used &= HSL::shots[list[i]].used != 0;
  if (all_used)
    for (int32_t i = 0; list[i] != HSL::kEnd; ++i) HSL::shots[list[i]].used = 0;
  if (list != HSL::module.current_list) {
    HSL::module.current_list = list;
    HSL::module.list_index = HSL::FirstAvailable(list);
    HSL::module.called_shot_index = list[HSL::module.list_index];
  }
}

void HorseShot_SelectCalledShot(GAME_ACTOR* actor) {
  HorseShot_UpdateList(actor);
  HORSE_SHOT_MODULE& m = HSL::module;
  const int32_t slot = HSL::UserSlot(actor);
  if (slot < 0) {
    m.called_shot_index = Util_RandomIntInRange(0, HORSE_CALLED_SHOT_COUNT - 1);
    return;
  }
  const int32_t* list = m.current_list;
  const int32_t n = HSL::ListLength(list);
  const uint32_t pressed = HSL::services.pressed_buttons ? HSL::services.pressed_buttons(slot) : 0u;
  const int32_t step = pressed & HORSE_BUTTON_PREVIOUS ? -1 : pressed & HORSE_BUTTON_NEXT ? 1 : 0;
  if (step != 0) {
    if (HSL::services.menu_sound) HSL::services.menu_sound();
    int32_t i = m.list_index, wrapped = 0;
    for (;;) {
      i += step;
      if (i < 0 || i >= n) {
        if (wrapped) {
          i = 0;
          break;
        }
        wrapped = 1;
        i = i < 0 ? n - 1 : 0;
      }
      if (HSL::Available(list, i) || i == m.list_index) break;
    }
    m.list_index = i;
  }
  if (pressed & HORSE_BUTTON_RANDOM) m.list_index = HSL::RandomAvailable(list);
  m.called_shot_index = list[std::clamp(m.list_index, 0, n - 1)];
}

float HorseShot_SpotSizeAdjustment(int32_t spot, float s) {
  if (spot != 5 && spot != 7) return 0.0f;
  if (s < 1.0f) return std::clamp((s - 0.85f) * -12.0f * 6.6667f + 12.0f, 0.0f, 12.0f);
  return std::clamp((s - 1.0f) * -10.0f * 8.3333f, -10.0f, 0.0f);
}

int32_t HorseShot_TryWarp(GAME_ACTOR* actor) {
  HORSE_SHOT_MODULE& m = HSL::module;
  if (HSL::UserSlot(actor) < 0 || m.warped || GameType_IsInAimPose(actor)) return 0;
  HSL::EnsureFilled();
  m.spot_index = HORSE_NO_SPOT;
  const float* p = Actor_GetPositionOrOrigin(actor);
  int32_t spot = HORSE_NO_SPOT;
  for (int32_t i = 0; i < HORSE_WARP_SPOT_COUNT && spot < 0; ++i)
    if (HSL::Distance(p, HSL::spots[i].centre) < HSL::spots[i].radius) spot = i;
  if (spot < 0) return 0;
  const HORSE_SPOT& s = HSL::spots[spot];
  if (HSL::services.clear_ai_flag) HSL::services.clear_ai_flag(actor);
  m.spot_index = spot;
  HorseShot_SelectCalledShot(actor);
  GameType_PlayAimPose(actor, Anim_GetRefAnimation(&HSL::spots[spot].stance));
  const float height = s.stand[1] + HorseShot_SpotSizeAdjustment(spot, actor->scale);
  HSL::SetHeight(actor, height);
  std::copy(s.stand, s.stand + 4, m.stand_position);
  m.stand_position[1] = height;
  Ball_PlaceActorAt(actor, s.stand[0], s.stand[2]);
  float rim[4];
  HorseShot_GetRimPoint(rim);
  if (actor->anim_player) Anim_SetHeading(actor->anim_player, HSL::AngleOf(rim[0] - s.stand[0], rim[2] - s.stand[2]));
  m.warped = 1;
  if (HSL::services.raise_warp_event) HSL::services.raise_warp_event();
  if (HSL::services.start_play_transition) HSL::services.start_play_transition();
  return 1;
}

void HorseShot_ChooseCpuSpot(float out[4]) {
  HSL::EnsureFilled();
  HSL::module.spot_index = HORSE_NO_SPOT;
  if (Util_RandomIntInRange(0, 14) == 0) {
    HorseShot_GetSpotPosition(12 + Util_RandomIntInRange(0, 4), 0, out);
    return;
  }
  if (Util_RandomIntInRange(0, 19) == 0) {
    const int32_t spot = Util_RandomIntInRange(0, HORSE_WARP_SPOT_COUNT - 1);
    HorseShot_GetSpotPosition(spot, 0, out);
    HSL::module.spot_index = spot;
    return;
  }
  float rim[4];
  HorseShot_GetRimPoint(rim);
  const bool wide = Util_RandomIntInRange(0, 4) != 0;
  const float limit = wide ? 70.0f : 25.0f;
  const float degrees = (HSL::RandomUnit() * 2.0f - 1.0f) * limit;
  float distance;
  if (!wide) {
    distance = 853.44f + 670.56f * HSL::RandomUnit();
  } else if (Util_RandomIntInRange(0, 3) != 0) {
    distance = 548.64f + 213.36f * HSL::RandomUnit();
  } else {
    static const float kBands[4][2] = {{243.84f, 365.76f}, {792.48f, 883.92f}, {365.76f, 457.2f}, {304.8f, 609.6f}};
    const float* band = kBands[Util_RandomIntInRange(0, 3)];
    distance = band[0] + (band[1] - band[0]) * HSL::RandomUnit();
  }
  // Toward the court centre from the rim is -z times the offence direction.
  const float toward = rim[2] > 0.0f ? -1.0f : 1.0f;
  const float a = degrees * 3.14159265f / 180.0f;
  out[0] = rim[0] + std::sin(a) * distance;
  out[1] = 0.0f;
  out[2] = rim[2] + toward * std::cos(a) * distance;
  out[3] = 1.0f;
}

int32_t HorseShot_ConstrainToShot(float c[4], const GAME_ACTOR*, int32_t row, const float a[4], const float b[4]) {
  const HORSE_CALLED_SHOT* shot = HorseShot_GetCalledShot(row);
  const float v = HSL::Distance(c, a), ref = HSL::Distance(b, a), g_cb = HSL::Distance(c, b);
  int32_t within = 1;
  if (ref > 0.0f && v > 0.0f && shot->max_angle < 32768) {
    const int32_t f = HSL::AngleOf(a[0] - c[0], a[2] - c[2]);
    const int32_t g = HSL::AngleOf(a[0] - b[0], a[2] - b[2]);
    within = std::abs(HSL::Wrap(g - f)) <= shot->max_angle;
  }
  float B;
  if (v <= shot->distance1) {
    B = shot->distance1;
  } else if (shot->distance2 <= g_cb) {
    B = std::max(shot->distance1, shot->distance2 + ref);
  } else if (within) {
    return within;
  } else {
    B = v;
  }
  if (v > 0.0f) {
    c[0] = a[0] + (c[0] - a[0]) / v * B;
    c[2] = a[2] + (c[2] - a[2]) / v * B;
  } else {
    c[2] = a[2] + (a[2] > 0.0f ? -B : B);
  }
  return within;
}

int32_t HorseShot_ChooseCpuCalledShot(GAME_ACTOR* actor, float position[4]) {
  const int32_t* list = HorseShot_ListForPosition(position);
  int32_t all_used = 1;
  for (int32_t i = 0; list[i] != HSL::kEnd; ++i) all_used &= HSL::shots[list[i]].used != 0;
  if (all_used)
    for (int32_t i = 0; list[i] != HSL::kEnd; ++i) HSL::shots[list[i]].used = 0;
  HSL::module.current_list = list;
  HSL::module.list_index = HSL::RandomAvailable(list);
  const int32_t row = list[HSL::module.list_index];
  HSL::module.called_shot_index = row;
  float rim[4];
  HorseShot_GetRimPoint(rim);
  HorseShot_ConstrainToShot(position, actor, row, rim, rim);
  return row;
}

void HorseShot_ChooseTarget(GAME_ACTOR* actor, int32_t row, float out[4]) {
  float rim[4];
  HorseShot_GetRimPoint(rim);
  if (HSL::UserSlot(actor) < 0) {
    HorseShot_ChooseCpuSpot(out);
    HorseShot_ConstrainToShot(out, actor, row, rim, rim);
    return;
  }
  const float* p = Actor_GetPositionOrOrigin(actor);
  std::copy(p, p + 4, out);
  if (HSL::module.spot_index == HORSE_NO_SPOT) HorseShot_ConstrainToShot(out, actor, row, rim, p);
}

void HorseShot_MarkUsed(GAME_ACTOR* actor, int32_t value) {
  HORSE_SHOT_MODULE& m = HSL::module;
  if (m.spot_index == 1 && HSL::services.court_shot_event) HSL::services.court_shot_event(actor);
  if (m.current_called_shot) m.current_called_shot->used = 1;
  if (m.two_releases && HSL::services.second_release) HSL::services.second_release(actor, value);
}

namespace horse_shot_local {
ANIM_REF* Reaction(const GAME_ACTOR* actor, int32_t spot, bool made) {
  EnsureFilled();
  if (spot >= 0 && spot < HORSE_SPOT_COUNT) return made ? &spots[spot].made_reaction : &spots[spot].missed_reaction;
  const float* p = Actor_GetPositionOrOrigin(actor);
  if (std::fabs(p[0]) <= HORSE_COURT_HALF_X && std::fabs(p[2]) <= HORSE_COURT_HALF_Z) return nullptr;
  return made ? &generic_made[Util_RandomIntInRange(0, 5)] : &generic_missed[Util_RandomIntInRange(0, 2)];
}
}  // namespace horse_shot_local

ANIM_REF* HorseShot_MadeReaction(const GAME_ACTOR* actor, int32_t spot) { return HSL::Reaction(actor, spot, true); }
ANIM_REF* HorseShot_MissedReaction(const GAME_ACTOR* actor, int32_t spot) {
  return HSL::Reaction(actor, spot, false);
}

int32_t HorseShot_IsInSpot(const float p[4]) {
  HSL::EnsureFilled();
  for (int32_t i = 0; i < HORSE_WARP_SPOT_COUNT; ++i)
    if (HSL::Distance(p, HSL::spots[i].centre) < HSL::spots[i].radius) return 1;
  return 0;
}

void HorseShot_GetSpotPosition(int32_t spot, int32_t flag, float out[4]) {
  HSL::EnsureFilled();
  static const float kNone[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  const float* from = kNone;
  if (spot >= 0 && spot < HORSE_WARP_SPOT_COUNT) from = flag ? HSL::spots[spot].stand : HSL::spots[spot].centre;
  else if (spot >= HORSE_WARP_SPOT_COUNT && spot < HORSE_SPOT_COUNT) from = HSL::spots[spot].stand;
  std::copy(from, from + 4, out);
}

HORSE_CALLED_SHOT* HorseShot_GetCurrentCalledShot() {
  const HORSE_SHOT_MODULE& m = HSL::module;
  if (m.current_called_shot) return m.current_called_shot;
  if (m.current_list) return HorseShot_GetCalledShot(HorseShot_GetShownRow());
  return HorseShot_GetCalledShot(0);
}

int32_t HorseShot_GetCalledShotIndex() { return HSL::module.called_shot_index; }
int32_t HorseShot_GetSpotIndex() { return HSL::module.spot_index; }
uint32_t HorseShot_GetCalledShotId() { return HorseShot_GetCurrentCalledShot()->id; }
float HorseShot_GetCalledShotDifficulty() { return HorseShot_GetCurrentCalledShot()->difficulty; }
int32_t HorseShot_GetShownRow() {
  const HORSE_SHOT_MODULE& m = HSL::module;
  if (!m.current_list) return 0;
  return m.current_list[std::clamp(m.list_index, 0, HSL::ListLength(m.current_list) - 1)];
}
GAMETYPE_HORSE* HorseShot_GetHorseGame() {
  return GameType_GetCurrentKind() == GAMETYPE_HORSE_KIND ? static_cast<GAMETYPE_HORSE*>(GameType_GetCurrent())
                                                          : nullptr;
}

void HorseShot_ClearAimRecords() {
  for (int32_t n = 1; n <= 2; ++n) {
    HORSE_AIM* aim = HorseAim_GetRecord(n);
    aim->state = aim->bank_call = aim->swish_call = aim->released = 0;
  }
}

void HorseShot_ResetForShooter(GAME_ACTOR* actor) {
  HorseShot_ClearAimRecords();
  HORSE_SHOT_MODULE& m = HSL::module;
  m.shot_actor = nullptr;
  m.current_called_shot = nullptr;
  m.current_list = nullptr;
  m.warped = 0;
  m.spot_index = HORSE_NO_SPOT;
  m.rise_timer = 0.0f;
  if (actor) HorseShot_UpdateList(actor);
  if (HSL::services.raise_shooter_change) HSL::services.raise_shooter_change();
}

int32_t HorseShot_GetAttemptsPerShot() { return HSL::module.two_releases ? 2 : 1; }

int32_t HorseShot_IsInRaisedArea(const float p[4]) {
  for (int32_t i = 0; i < HORSE_RAISED_AREA_COUNT; ++i) {
    const int32_t n = HSL::module.raised_area_vertices[i];
    if (n >= 3 && HSL::InsidePolygon(HSL::module.raised_areas[i], n, p[0], p[2])) return 1;
  }
  return 0;
}

namespace horse_shot_local {
GAME_BALL* HeldBall(const GAME_ACTOR* a) {
  for (GAME_BALL* b = Ball_GetFirstBall(); b; b = b->next)
    if (b->holder == a) return b;
  return nullptr;
}
int32_t Running(const HORSE_AIM* aim) { return aim->state != 0 && aim->state != 6; }
void Disarm() {
  if (GAMETYPE_HORSE* horse = HorseShot_GetHorseGame()) horse->DisarmShot();
}
// The active record (2 once 1 is done); both done: the trigger.
void RunRecords(GAME_ACTOR* actor, float dt) {
  HORSE_AIM* one = HorseAim_GetRecord(1);
  HORSE_AIM* two = HorseAim_GetRecord(2);
  if (!Running(one) && !Running(two)) return;
  if (HorseShot_Abort(actor)) return;
  HorseAim_Update(one->state != 6 ? one : two, dt);
  if (one->state == 6 && two->state == 6) {
    if (services.raise_shot_trigger) services.raise_shot_trigger();
    Disarm();
    if (HorseShot_IsInShotState(actor) && actor->anim_player && actor->anim_player->layer_a)
      actor->anim_player->layer_a->rate = 1.0f;
  }
}
// A two-ball shot's other ball rides in the second-ball hand as the clip
// carries it; while an aim runs it sits at 11.811 cm times the ball scale.
void CarrySecondBall(GAME_ACTOR* actor) {
  const HORSE_SHOT_MODULE& m = module;
  if (!m.first_ball || m.first_ball->holder != actor || m.second_ball_hand < 0) return;
  GAME_BALL* other = nullptr;
  for (GAME_BALL* b = Ball_GetFirstBall(); b; b = b->next)
    if (b->holder == actor && b != m.first_ball) other = b;
  const ANIM_LAYER* layer = actor->anim_player ? actor->anim_player->layer_a : nullptr;
  if (!other || !layer || !layer->clip) return;
  KZVECTOR4 local{0.0f, 0.0f, 0.0f, 1.0f};
  Anim_GetBallPoint(layer->clip, &local, actor->scale, layer->time, m.second_ball_hand, 1);
  float x = 0.0f, z = 0.0f;
  MultiAnim_TurnPlanar(local.x, local.z, actor->anim_player->heading, &x, &z);
  const float* p = Actor_GetPositionOrOrigin(actor);
  const bool aiming = Running(HorseAim_GetRecord(1)) || Running(HorseAim_GetRecord(2));
  const float at[4] = {p[0] + x, aiming ? 11.811f * Ball_GetScale() : p[1] + local.y, p[2] + z, 1.0f};
  std::copy(at, at + 4, other->position);
  if (BALL_KINEMATIC_STATE* k = other->kinematic) {
    std::copy(at, at + 4, k->position);
    for (int32_t i = 0; i < 3; ++i) k->position_m[i] = at[i] * 0.01f;
    k->position_m[3] = 1.0f;
  }
}
}  // namespace horse_shot_local

void HorseShot_UpdateAim(GAME_ACTOR* actor, float dt) {
  if (!actor) return;
  HORSE_SHOT_MODULE& m = HSL::module;
  m.aimed_actor = actor;
  if (HSL::services.clear_carry_flag) HSL::services.clear_carry_flag(actor);
  if (HSL::UserSlot(actor) >= 0 && !m.shot_actor && HorseShot_TryWarp(actor)) return;
  if (m.spot_index != HORSE_NO_SPOT) return;
  const int32_t inside = HorseShot_IsInRaisedArea(Actor_GetPositionOrOrigin(actor));
  m.rise_timer = inside ? std::min(m.rise_timer + dt, HORSE_RISE_TIME) : std::max(m.rise_timer - dt, 0.0f);
  HSL::SetHeight(actor, std::clamp(m.rise_timer * HORSE_RISE_RATE, 0.0f, HORSE_RISE_HEIGHT));
  if (HSL::services.set_raised_flag) HSL::services.set_raised_flag(actor, inside);
  HSL::CarrySecondBall(actor);
  HSL::RunRecords(actor, dt);
}

float HorseShot_GetKindRating(const GAME_ACTOR* actor, int32_t kind) {
  float rim[4];
  HorseShot_GetRimPoint(rim);
  const float b = TeamAI_InterpolateRating(actor, 1, HSL::Distance(Actor_GetPositionOrOrigin(actor), rim));
  const PLAYERDATA* row = actor ? Actor_GetPlayerRow(actor) : nullptr;
  auto r = [row](int32_t n) { return row ? static_cast<float>(RosterRecord_GetFieldByIndex(row, n)) : 0.0f; };
  switch (kind) {
    case 1: return 0.5f * b + 0.1f * r(24) + 0.1f * r(34) + 0.1f * r(15) + 0.2f * r(149);
    case 2: return 0.5f * b + 0.5f * r(30);
    case 3: return 0.5f * b + 0.5f * r(19);
    case 4: return row ? RosterRecord_GetOverallFraction(row) * 100.0f : 0.0f;
    default: return b;
  }
}

float HorseShot_GetDifficultyX(const GAME_ACTOR* actor, int32_t row, int32_t spot) {
  const HORSE_CALLED_SHOT* shot = HorseShot_GetCalledShot(row);
  const float k = HorseShot_GetKindRating(actor, shot->rating_kind);
  // (30, 80, 100) -> (20, 0, -20), clamped at its ends.
  const float curve = k <= 30.0f ? 20.0f : k <= 80.0f ? 20.0f - 20.0f * (k - 30.0f) / 50.0f
                                 : k <= 100.0f ? -20.0f * (k - 80.0f) / 20.0f : -20.0f;
  const HORSE_SPOT* s = spot >= 0 && spot < HORSE_WARP_SPOT_COUNT ? HorseShot_GetSpot(spot) : nullptr;
  return std::clamp(curve + shot->difficulty + (s ? static_cast<float>(s->rating_adjustment) : 0.0f), 0.0f, 130.0f);
}

void HorseShot_StartAim(GAME_ACTOR* actor, const float release[4], const float second_release[4]) {
  HORSE_SHOT_MODULE& m = HSL::module;
  if (!actor || actor != m.shot_actor) return;
  const int32_t slot = HSL::UserSlot(actor);
  const GAMETYPE_HORSE* horse = HorseShot_GetHorseGame();
  const int32_t set = horse && horse->shot_set;
  int32_t bank = 0, swish = 0;
  if (slot >= 0) {
    bank = set && horse->bank_required;
  } else {
    if (set && horse->bank_required) bank = 1;
    else bank = release[2] >= -HORSE_AIM_BACKBOARD_Z && Util_RandomChance(0.15f);
    if (set && horse->swish_required) swish = 1;
    else if (!bank) swish = Util_RandomChance(0.15f);
  }
  const int32_t row = m.current_called_shot ? static_cast<int32_t>(m.current_called_shot - HSL::shots) : 0;
  const float x = HorseShot_GetDifficultyX(actor, row, m.at_spot ? m.spot_index : HORSE_NO_SPOT);
  float rim[4];
  HorseShot_GetRimPoint(rim);
  HorseAim_Begin(HorseAim_GetRecord(1), actor, release, rim, bank, swish, x, slot, 4, 16, 32);
  if (m.two_releases && m.first_ball && second_release)
    HorseAim_Begin(HorseAim_GetRecord(2), actor, second_release, rim, bank, swish, x, slot, 4, 16, 32);
  else
    HorseAim_GetRecord(2)->state = 6;
}

int32_t HorseShot_Abort(GAME_ACTOR* actor) {
  if (!HorseShot_GetHorseGame()) return 0;
  if (actor && actor == HSL::module.shot_actor && HSL::HeldBall(actor)) return 0;
  HorseShot_ClearAimRecords();
  HSL::Disarm();
  if (HSL::services.restart_shooting) HSL::services.restart_shooting(actor);
  return 1;
}

void HorseShot_ReleaseBall(GAME_ACTOR* actor) {
  HORSE_SHOT_MODULE& m = HSL::module;
  constexpr uint32_t kBit28 = 1u << 28;
  // Bit 28 marks the first ball of a two-ball shot, carried in the other
  // hand until the second release: the shooting hand's ball goes first.
  GAME_BALL* ball = nullptr;
  for (GAME_BALL* b = Ball_GetFirstBall(); b; b = b->next)
    if (b->holder == actor && (!ball || ((ball->flags & kBit28) && !(b->flags & kBit28)))) ball = b;
  if (!ball) {
    HorseShot_Abort(actor);
    return;
  }
  ball->flags &= ~kBit28;
  HORSE_AIM* aim;
  if (m.two_releases) {
    const bool first_release = m.first_ball && m.first_ball != ball;
    aim = HorseAim_GetRecord(first_release ? 1 : 2);
    if (first_release) m.first_ball = nullptr;
  } else {
    aim = HorseAim_GetRecord(1);
    m.first_ball = nullptr;
  }
  const float s = std::max(aim->quality, 0.75f);
  Ball_ReleaseFromHolder(ball, 3);
  ball->state = 3;
  ball->flags |= HORSE_BALL_COUNTING;
  // The shot counts from its release: the aim's end disarmed it before.
  if (GAMETYPE_HORSE* horse = HorseShot_GetHorseGame()) {
    const float* p = Actor_GetPositionOrOrigin(actor);
    horse->ArmShot(m.called_shot_index, p, HorseShot_GetCalledShotDifficulty());
  }
  std::copy(aim->release_point, aim->release_point + 4, ball->position);
  if (aim->state != 0 && aim->bank_call && std::fabs(aim->quality - 1.0f) < 0.01f && HSL::services.ordinary_launch) {
    HSL::services.ordinary_launch(actor, ball);
  } else {
    for (int32_t k = 0; k < 3; ++k) ball->velocity[k] = aim->launch_velocity[k] * s;
    ball->velocity[3] = 0.0f;
    if (BALL_KINEMATIC_STATE* k = ball->kinematic) {
      for (int32_t i = 0; i < 4; ++i) {
        k->position[i] = ball->position[i];
        k->velocity[i] = ball->velocity[i];
        k->position_m[i] = ball->position[i] * 0.01f;
        k->velocity_m[i] = ball->velocity[i] * 0.01f;
      }
      k->position_m[3] = 1.0f;
    }
  }
  if (HSL::services.shot_release_step) HSL::services.shot_release_step(actor, ball);
}

#include "gameplay/players/court/court_areas.h"

#include <cmath>

#include "gameplay/anim/state/game_timer.h"
#include "gameplay/players/court/court_zones.h"

namespace court_areas_local {

// Centre x, centre z, half-width, half-depth and the area number; the
// outer half-axes are computed at start-up by the zones' rule.
struct AREA_ROW {
  float centre_x, centre_z, half_width, half_depth;
  int32_t area;
};
constexpr AREA_ROW kHalfCourt[PLAYER_HALF_COURT_AREAS] = {
    {563.88f, 525.78f, 198.12f, 525.78f, 0},   {563.88f, 1242.06f, 198.12f, 190.50f, 1},
    {182.88f, 411.48f, 182.88f, 411.48f, 2},   {182.88f, 937.26f, 182.88f, 114.30f, 3},
    {182.88f, 1242.06f, 182.88f, 190.50f, 4},  {-182.88f, 411.48f, 182.88f, 411.48f, 5},
    {-182.88f, 937.26f, 182.88f, 114.30f, 6},  {-182.88f, 1242.06f, 182.88f, 190.50f, 7},
};
constexpr AREA_ROW kFullCourt[PLAYER_FULL_COURT_AREAS] = {
    {579.12f, -762.00f, 182.88f, 670.56f, 0},  {579.12f, 335.28f, 182.88f, 1097.28f, 1},
    {198.12f, -762.00f, 198.12f, 670.56f, 2},  {198.12f, 335.28f, 198.12f, 1097.28f, 3},
    {-198.12f, -762.00f, 198.12f, 670.56f, 5}, {-198.12f, 335.28f, 198.12f, 1097.28f, 6},
};

PLAYER_AREA_RECORD half_court[PLAYER_HALF_COURT_AREAS] = {};
PLAYER_AREA_RECORD full_court[PLAYER_FULL_COURT_AREAS] = {};

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace court_areas_local

namespace CAL = court_areas_local;

namespace court_areas_local {
PLAYER_AREA_RECORD Fill(const AREA_ROW& r) {
  PLAYER_COURT_ZONE z{};
  Player_FillCourtZone(&z, r.centre_x, r.centre_z, r.half_width, r.half_depth);
  return {z.centre_x, z.centre_z, z.half_width, z.half_depth, z.outer_half_width, z.outer_half_depth, r.area};
}
}  // namespace court_areas_local

void Player_InitCourtAreas() {
  for (int32_t i = 0; i < PLAYER_HALF_COURT_AREAS; ++i) CAL::half_court[i] = CAL::Fill(CAL::kHalfCourt[i]);
  for (int32_t i = 0; i < PLAYER_FULL_COURT_AREAS; ++i) CAL::full_court[i] = CAL::Fill(CAL::kFullCourt[i]);
}

const PLAYER_AREA_RECORD* Player_GetCourtAreaTable(int32_t full_court, int32_t* count) {
  if (count) *count = full_court ? PLAYER_FULL_COURT_AREAS : PLAYER_HALF_COURT_AREAS;
  return full_court ? CAL::full_court : CAL::half_court;
}

int32_t Player_PickCourtAreaCandidate(const float weights[PLAYER_COURT_AREA_WEIGHTS], float* strength) {
  const float* w = weights;
  int32_t candidate = 2;
  float best = 0.0f;
  if (w[0] > 0.0f) {
    candidate = 0;
    best = w[0];
  }
  // Areas 1..4; the mirrored numbers 5..7 add to 2..4.
  const float strengths[4] = {w[1], w[2] + w[5], w[3] + w[6], w[4] + w[7]};
  for (int32_t k = 0; k < 4; ++k) {
    if (strengths[k] > best) {
      candidate = k + 1;
      best = strengths[k];
    }
  }
  if (strength) *strength = best;
  return candidate;
}

void Player_ClassifyCourtArea(PLAYER_COURT_AREA* state, const float point[4], float direction, int32_t full_court) {
  if (!state || !point) return;
  state->reversed = direction < 0.0f ? 1 : 0;
  const float x = point[0] * direction;
  float z = point[2] * direction;
  // The side moves only once the point is 68.58 past the centre line.
  state->side = state->side ? (x > -68.58f ? 1 : 0) : (x > 68.58f ? 1 : 0);
  const float a = CAL::Clamp(std::fabs(x), 0.0f, 762.0f);
  z = full_court ? CAL::Clamp(z, -1432.56f, 1432.56f) : CAL::Clamp(z, 0.0f, 1432.56f);
  int32_t n = 0;
  const PLAYER_AREA_RECORD* table = Player_GetCourtAreaTable(full_court, &n);
  for (float& w : state->weights) w = 0.0f;
  float sum = 0.0f;
  for (int32_t i = 0; i < n; ++i) {
    const PLAYER_AREA_RECORD& r = table[i];
    if (r.outer_half_width == 0.0f || r.outer_half_depth == 0.0f) continue;  // not filled yet
    const float ex = (r.centre_x - a) / r.outer_half_width;
    const float ez = (r.centre_z - z) / r.outer_half_depth;
    const float e = std::sqrt(ex * ex + ez * ez);
    // Written so that a NaN point (e NaN) weighs nothing.
    const float w = e <= 1.0f ? 1.0f - e : 0.0f;
    if (r.area >= 0 && r.area < PLAYER_COURT_AREA_WEIGHTS) state->weights[r.area] += w;
    sum += w;
  }
  if (sum > 0.01f)
    for (float& w : state->weights) w /= sum;
  float strength = 0.0f;
  const int32_t candidate = Player_PickCourtAreaCandidate(state->weights, &strength);
  const float now = GameTimer_GetRootSeconds();
  const int32_t cur = state->current >= 0 && state->current < PLAYER_COURT_AREA_WEIGHTS ? state->current : 0;
  if (candidate != state->current && state->weights[cur] + 0.1f < strength && now > state->change_time + 0.6f) {
    state->current = candidate;
    state->change_time = now;
  }
}

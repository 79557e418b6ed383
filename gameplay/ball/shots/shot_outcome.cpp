#include "gameplay/ball/shots/shot_outcome.h"

#include <cmath>

#include "engine/math/angle.h"
#include "engine/math/point_table.h"
#include "engine/math/random.h"
#include "gameplay/ball/physics/ball_physics.h"
#include "gameplay/ball/shots/shot_record.h"

const BALL_CHANCE_SURFACE BALL_MAKE_OFF_RIM_SURFACE = {{
    {121.92f, {0.0f, 0.5f, 1.0f}, {0.1f, 0.6f, 0.95f}},
    {426.72f, {0.0f, 0.5f, 0.7f}, {0.1f, 0.4f, 0.8f}},
    {731.52f, {0.0f, 0.33f, 0.6f}, {0.0f, 0.3f, 0.7f}},
    {1219.2f, {0.0f, 0.1f, 1.0f}, {0.0f, 0.05f, 0.1f}},
    {2438.4f, {0.0f, 0.1f, 1.0f}, {0.0f, 0.02f, 0.05f}},
}};
const BALL_CHANCE_SURFACE BALL_CLEAN_MAKE_SURFACE = {{
    {121.92f, {0.0f, 0.2f, 0.45f}, {0.0f, 0.0f, 0.0f}},
    {426.72f, {0.0f, 0.1f, 0.2f}, {0.25f, 0.15f, 0.0f}},
    {731.52f, {0.0f, 0.1f, 0.2f}, {0.3f, 0.2f, 0.0f}},
    {1219.2f, {0.0f, 0.1f, 1.0f}, {0.45f, 0.35f, 0.0f}},
    {2438.4f, {0.0f, 0.1f, 1.0f}, {0.9f, 0.6f, 0.4f}},
}};

namespace shot_outcome_local {

constexpr float kRimEdge = 21.717001f;
constexpr int32_t kTries = 100;

float Random() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }
int32_t Chance(float p) { return Random() < p ? 1 : 0; }

float Clamp(float v, float lo, float hi) { return v < lo ? lo : v > hi ? hi : v; }

float RowValue(const BALL_CHANCE_ROW& row, float v) {
  const float pts[6] = {row.x[0], row.y[0], row.x[1], row.y[1], row.x[2], row.y[2]};
  float lo = row.y[0], hi = row.y[0];
  for (int32_t i = 1; i < 3; ++i) lo = std::fmin(lo, row.y[i]), hi = std::fmax(hi, row.y[i]);
  return Clamp(Util_EvalPointTable(pts, 3, v), lo, hi);
}

// (rho sin a, 0, rho cos a) for a 16-bit angle a.
void Polar(float out[4], float rho, float angle) {
  float s = 0.0f, c = 0.0f;
  Util_AngleSinCos(static_cast<int32_t>(angle), &s, &c);
  out[0] = rho * s;
  out[1] = 0.0f;
  out[2] = rho * c;
  out[3] = 0.0f;
}

// The point turned by the shot direction: its angle grows by the direction.
void Turn(float p[4], int32_t direction) {
  float s = 0.0f, c = 0.0f;
  Util_AngleSinCos(direction, &s, &c);
  const float x = p[0], z = p[2];
  p[0] = x * c + z * s;
  p[2] = z * c - x * s;
}

// The frame of the rim ring and the scatter: angle 0 points from the hoop
// back toward the shooter, so that the ring's half is the far half and the
// scatter's front is the rim's front, its back behind the basket. Turned by
// the shot's own direction the ring would lie on the near half, where at
// its radius the ball clears the front of the rim and flies on under the
// basket touching nothing, and the scatter's short misses would go long.
int32_t FromHoop(const BALL_SHOT_RECORD* r) { return r->direction + 0x8000; }

int32_t Signed16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a & 0xffff)); }

float Table(const float* pts, int32_t n, float x) { return Util_EvalPointTable(pts, n, x); }

}  // namespace shot_outcome_local

namespace SOL = shot_outcome_local;

float Ball_EvalChanceSurface(const BALL_CHANCE_SURFACE* surface, float distance, float v) {
  if (!surface) return 0.0f;
  const BALL_CHANCE_ROW* rows = surface->rows;
  int32_t i = 0;
  while (i < BALL_CHANCE_ROWS && rows[i].distance < distance) ++i;
  float value;
  if (i == 0) {
    value = SOL::RowValue(rows[0], v);
  } else if (i == BALL_CHANCE_ROWS) {
    value = SOL::RowValue(rows[BALL_CHANCE_ROWS - 1], v);
  } else {
    const float a = SOL::RowValue(rows[i - 1], v), b = SOL::RowValue(rows[i], v);
    const float f = (distance - rows[i - 1].distance) / (rows[i].distance - rows[i - 1].distance);
    value = SOL::Clamp(a + (b - a) * f, std::fmin(a, b), std::fmax(a, b));
  }
  return value < 0.0f ? 0.0f : value;
}

int32_t Ball_ChooseShotOutcome(const BALL_SHOT_RECORD* r) {
  if (!r) return 1;
  if (r->blocked) return 3;
  const float d = r->distance, v = r->second_parameter;
  switch (r->forced_outcome) {
    case 0:
      break;
    case 1:
      return SOL::Chance(0.01f) ? 3 : 6;
    case 2:
      return 7;
    case 3:
      if (!r->forced_make) return 8;
      return r->must_hit_rim || SOL::Chance(Ball_EvalChanceSurface(&BALL_MAKE_OFF_RIM_SURFACE, d, v)) ? 2 : 1;
    case 4:
      return 5;
    default:
      if (r->must_hit_rim) return 4;
      return SOL::Chance(Ball_EvalChanceSurface(&BALL_CLEAN_MAKE_SURFACE, d, v)) ? 0 : 4;
  }
  if (r->quality * r->release_factor < 731.52f) {
    if (d >= 609.6f && d <= 853.44f) {
      const float curve[4] = {0.0f, 0.1f, 0.1f, 0.0f};
      if (SOL::Chance(SOL::Table(curve, 2, v))) return 3;
    } else if (d > 1066.8f && SOL::Chance(0.33f)) {
      return 3;
    }
  }
  if (r->forced_make) return SOL::Chance(Ball_EvalChanceSurface(&BALL_MAKE_OFF_RIM_SURFACE, d, v)) ? 2 : 1;
  return SOL::Chance(Ball_EvalChanceSurface(&BALL_CLEAN_MAKE_SURFACE, d, v)) ? 0 : 1;
}

void Ball_TargetSwish(float out[4], const BALL_SHOT_RECORD*) {
  const float rho = SOL::Random() * (SOL::kRimEdge - Ball_GetRadius() - 1.9f);
  SOL::Polar(out, rho, SOL::Random() * 65536.0f - 32768.0f);
}

void Ball_TargetRimRing(float out[4], const BALL_SHOT_RECORD* r) {
  static const float kSpread[8] = {182.88f, 2.54f, 731.52f, 7.62f, 1219.2f, 45.72f, 2438.4f, 182.88f};
  const float e = SOL::Table(kSpread, 4, r->distance) * 0.95f;
  const float rho = (Ball_GetRadius() + 22.9235f + 1.9f) + SOL::Random() * e;
  const int32_t angle = SOL::FromHoop(r) + static_cast<int32_t>(SOL::Random() * 32768.0f) + 0x4000;
  SOL::Polar(out, rho, static_cast<float>(angle));
}

void Ball_TargetRimBand(float out[4], const BALL_SHOT_RECORD* r) {
  const float r1 = r->distance > 1066.8f ? 43.434f : 22.32025f;
  const float r0 = r->forced_make ? 0.0f : 22.32025f - Ball_GetRadius();
  const float rho = r0 + SOL::Random() * (r1 - r0);
  const int32_t angle =
      static_cast<int32_t>(SOL::Random() * 32768.0f) + (r->sign_value > 0.0f ? 0x8000 : 0) - 0x4000;
  SOL::Polar(out, rho, static_cast<float>(angle));
}

void Ball_TargetScatter(float out[4], const BALL_SHOT_RECORD* r) {
  const bool free_angle = r->forced_make != 0;
  float front = 28.5f, back = -28.5f, side = SOL::kRimEdge;
  if (!free_angle) {
    static const float kFront[6] = {121.92f, 32.5f, 426.72f, 37.5f, 731.52f, 41.0f};
    static const float kBack[6] = {121.92f, 0.0f, 426.72f, -28.0f, 731.52f, -30.0f};
    static const float kSide[4] = {121.92f, 27.5f, 548.64f, 30.0f};
    front = SOL::Table(kFront, 3, r->distance) * 0.95f;
    back = SOL::Table(kBack, 3, r->distance) * 0.95f;
    side = SOL::Table(kSide, 2, r->distance) * 0.95f;
  }
  const float g = SOL::kRimEdge - Ball_GetRadius();
  for (int32_t n = 0; n < SOL::kTries; ++n) {
    int32_t h;
    if (free_angle) {
      h = static_cast<int32_t>(SOL::Random() * 65536.0f) - 32768;
    } else {
      static const float kSpread[6] = {121.92f, 100.0f, 304.8f, 10.0f, 548.64f, 2.0f};
      const float o = SOL::Table(kSpread, 3, r->distance);
      const int32_t t = static_cast<int32_t>(o * 9466.0f);
      h = static_cast<int32_t>(SOL::Random() * static_cast<float>(2 * t + 46604)) - t - 23302;
      if (std::abs(h) > t) {
        const int32_t away = static_cast<int32_t>((1.0f - o) * 9466.0f);
        h += h > 0 ? away : -away;
      } else {
        h = static_cast<int32_t>(static_cast<float>(h) / o);
      }
    }
    float p[4];
    bool accepted;
    if (std::abs(h) > 0x3fff) {
      SOL::Polar(p, g + SOL::Random() * (-g - back), static_cast<float>(h));
      accepted = back != 0.0f && p[2] * p[2] / (back * back) + p[0] * p[0] / (side * side) < 1.01f;
    } else {
      SOL::Polar(p, g + SOL::Random() * (front - g), static_cast<float>(h));
      accepted = p[2] * p[2] / (front * front) + p[0] * p[0] / (side * side) < 1.01f;
    }
    if (accepted) {
      SOL::Turn(p, SOL::FromHoop(r));
      for (int32_t i = 0; i < 4; ++i) out[i] = p[i];
      return;
    }
  }
  const float rho = g + SOL::Random() * (side - g);
  SOL::Polar(out, rho, SOL::Random() * 65536.0f - 32768.0f);
}

float Ball_SectorFactor(int32_t forced_make, float quality) {
  if (forced_make) return 1.0f - quality;
  if (quality >= 1.0f) return 15.0f;
  return 1.0f / (1.0f - quality);
}

int32_t Ball_TargetSector(float out[4], const BALL_SHOT_RECORD* r, int32_t shot_class, float quality) {
  struct SECTOR {
    int32_t a, f;
    float b, c, d;
  };
  static const SECTOR kSectors[5] = {
      {0x6000, 0xa000, -21.375f, -38.95f, 26.125f}, {0x4000, 0xc000, -7.125f, -28.5f, 26.125f},
      {-0x2000, 0x2000, 38.95f, 21.375f, 26.125f},  {-0x4000, 0x4000, 28.5f, 7.125f, 26.125f},
      {-0x4000, 0x4000, 21.375f, -21.375f, 20.30625f},
  };
  const int32_t k = shot_class < 4 ? 0 : shot_class > 8 ? 4 : shot_class - 4;
  const SECTOR& s = kSectors[k];
  const float c = Ball_SectorFactor(r->forced_make, quality);
  const float B = s.b * c, C = s.c * c, D = s.d * c;
  bool placed = false;
  for (int32_t n = 0; n < SOL::kTries && !placed; ++n) {
    const int32_t t = SOL::Signed16(s.a + static_cast<int32_t>(SOL::Random() * static_cast<float>(s.f - s.a)));
    float p[4];
    bool accepted;
    if (std::abs(t) >= 0x4000) {
      SOL::Polar(p, -B + SOL::Random() * (B - C), static_cast<float>(t));
      accepted = D != 0.0f && C != 0.0f && p[0] * p[0] / (D * D) + p[2] * p[2] / (C * C) < 1.01f;
    } else {
      SOL::Polar(p, C + SOL::Random() * (B - C), static_cast<float>(t));
      accepted = D != 0.0f && B != 0.0f && p[0] * p[0] / (D * D) + p[2] * p[2] / (B * B) < 1.01f;
    }
    if (accepted) {
      SOL::Turn(p, r->direction);
      for (int32_t i = 0; i < 4; ++i) out[i] = p[i];
      placed = true;
    }
  }
  if (!placed) {
    const float rho = SOL::Random() * D;
    SOL::Polar(out, rho, SOL::Random() * 65536.0f - 32768.0f);
  }
  return shot_class == 8 && quality < 0.33f ? 2 : -1;
}

void Ball_PickShotTarget(float out_target[4], const BALL_SHOT_RECORD* r, int32_t forced, float quality,
                         int32_t* out_extra) {
  float offset[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  int32_t extra = -1;
  if (r) {
    const int32_t shot_class = forced ? (r->forced_make ? 2 : 1) : Ball_ChooseShotOutcome(r);
    switch (shot_class) {
      case 0: Ball_TargetRimRing(offset, r); break;
      case 1: Ball_TargetScatter(offset, r); break;
      case 2: Ball_TargetSwish(offset, r); break;
      case 3: Ball_TargetRimBand(offset, r); break;
      default: extra = Ball_TargetSector(offset, r, shot_class, quality); break;
    }
  }
  for (int32_t i = 0; i < 3; ++i) out_target[i] = offset[i] * 0.01f;
  out_target[1] = 0.0f;
  out_target[3] = 0.0f;
  if (out_extra) *out_extra = extra;
}

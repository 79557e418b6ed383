#include "gameplay/gametype/street/horse_aim.h"

#include <algorithm>
#include <cmath>

#include "engine/math/random.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/gametype/street/horse_game.h"
#include "gameplay/gametype/street/horse_shot.h"
#include "gameplay/gametype/normal/rule_presets.h"
#include "league/records/ratings/overall_rating.h"

namespace horse_aim_local {
constexpr float kHalfGravity = 463.296f;
constexpr float kTurn = 65536.0f;
constexpr float kPi = 3.14159265358979f;
HORSE_AIM records[2] = {};
HORSE_AIM_SERVICES services{};
constexpr float kWindowSizes[5] = {30.0f, 25.0f, 22.0f, 20.0f, 15.0f};
constexpr float kErrorScale = 12.0f;

float Radians(int32_t angle) { return static_cast<float>(angle) * 2.0f * kPi / kTurn; }
int32_t Binary(float radians) { return static_cast<int32_t>(radians * kTurn / (2.0f * kPi)); }
// The elevation of the target, 2 degrees up, at most 55 degrees.
int32_t Elevation(float dy, float dz) { return std::min(Binary(std::atan2(dy, std::fabs(dz))) + 364, 10012); }
// The angle of the slope floor 2 dy / D + 0.62.
int32_t SlopeFloor(float dy, float d) { return Binary(std::atan(d > 0.0f ? 2.0f * dy / d + 0.62f : 0.62f)); }

// Piecewise linear through three knots, clamped at the ends.
float Curve(float x, const float (&k)[3], const float (&v)[3]) {
  if (x <= k[0]) return v[0];
  if (x >= k[2]) return v[2];
  const int i = x <= k[1] ? 0 : 1;
  return v[i] + (v[i + 1] - v[i]) * (x - k[i]) / (k[i + 1] - k[i]);
}
float Clamp(float x, float lo, float hi) { return std::min(std::max(x, lo), hi); }
int32_t Level() { return std::clamp(GameType_GetStreetOptions()->difficulty_level, 0, 4); }

// One run of the search: from vy, stepping by delta after each failure.
bool Search(float vy, float delta, float h, int32_t descending, HORSE_LAUNCH* out) {
  for (int32_t retry = 0; retry <= 100; ++retry, vy += delta) {
    if (vy < 0.0f) return false;
    float best_t = -1.0f, best_err = 40.0f, prev = 0.0f;
    bool falling = false;
    for (int32_t step = 1; step <= 4000; ++step) {
      const float t = static_cast<float>(step) / 240.0f;
      const float y = -kHalfGravity * t * t + vy * t;
      falling = falling || y < prev;
      prev = y;
      const float err = std::fabs(y - h);
      if ((descending ? falling : !falling) && err < best_err) {
        best_err = err;
        best_t = t;
      }
      if ((h > 0.0f && y < -10.0f) || (h <= 0.0f && falling && y < h)) break;
    }
    if (best_t >= 0.0f && best_err <= 7.62f) {
      *out = HORSE_LAUNCH{vy, best_t};
      return true;
    }
  }
  return false;
}
}  // namespace horse_aim_local

namespace HAL = horse_aim_local;

HORSE_AIM* HorseAim_GetRecord(int32_t n) { return n == 1 || n == 2 ? &HAL::records[n - 1] : nullptr; }

int32_t HorseAim_IsBankCalled(const HORSE_AIM* aim) { return aim && aim->state != 0 && aim->bank_call ? 1 : 0; }
int32_t HorseAim_IsSwishCalled(const HORSE_AIM* aim) { return aim && aim->state != 0 && aim->swish_call ? 1 : 0; }

HORSE_LAUNCH HorseAim_SolveLaunch(int32_t angle, float d, float h, int32_t descending) {
  const float theta = HAL::Radians(angle);
  // The closed form divides by (tan theta D - h) 2, which can be 0: a
  // speed that is not finite starts the search from 400 cm/s.
  const float s = std::sqrt(std::fabs(HORSE_AIM_GRAVITY / ((std::tan(theta) * d - h) * 2.0f)));
  float vy = std::sin(theta) * s * d / std::cos(theta);
  if (!std::isfinite(vy)) vy = 400.0f;
  HORSE_LAUNCH down{}, up{};
  const bool found_down = HAL::Search(vy, -7.62f, h, descending, &down);
  const bool found_up = HAL::Search(vy, 7.62f, h, descending, &up);
  if (found_down && (!found_up || down.vertical_speed <= up.vertical_speed)) return down;
  if (found_up) return up;
  return HORSE_LAUNCH{400.0f, 1.0f};
}

void HorseAim_ComputePath(HORSE_AIM* aim, float (*path)[4], int32_t a) {
  if (!aim || !path) return;
  const float* r = aim->release_point;
  const float dx = aim->target[0] - r[0], dy = aim->target[1] - r[1], dz = aim->target[2] - r[2];
  const float d = Util_Hypot(dx, dz);
  if (dy > 0.0f) a = std::max(a, HAL::Elevation(dy, dz));
  const int32_t f = HAL::SlopeFloor(dy, d);
  const int32_t raised = std::max(a, f);
  aim->angle_raised = raised != a;
  HORSE_LAUNCH launch;
  if (!aim->angle_raised) {
    launch = HorseAim_SolveLaunch(a, d, dy, 1);
  } else {
    const int32_t e = dy > 0.0f ? std::max(HAL::Elevation(dy, dz), 0) : 0;
    const float t1 = HorseAim_SolveLaunch(e + 91, d, dy, 0).time;
    const float t2 = HorseAim_SolveLaunch(f + 91, d, dy, 1).time;
    // f = e leaves nothing to interpolate between: t2.
    float t = f == e ? t2 : t1 + static_cast<float>(a - e) * (t2 - t1) / static_cast<float>(f - e);
    t = HAL::Clamp(t, std::min(t1, t2), std::max(t1, t2));
    const float ra = HAL::Radians(a);
    float vy = d / (std::cos(ra) * t) * std::sin(ra);
    auto height = [&](float v) { return -463.296f * t * t + v * t; };
    for (int32_t i = 0; i < 100000 && height(vy) < dy; ++i) vy += 1.0f;
    for (int32_t i = 0; i < 100000 && height(vy) > dy; ++i) vy -= 1.0f;
    launch = HORSE_LAUNCH{vy, t};
  }
  const float time = launch.time > 0.0f ? launch.time : 1.0f;
  aim->launch_velocity[0] = dx / time;
  aim->launch_velocity[1] = launch.vertical_speed;
  aim->launch_velocity[2] = dz / time;
  for (int32_t i = 0; i < HORSE_AIM_PATH_POINTS; ++i) {
    const float t = static_cast<float>(i) * time / static_cast<float>(HORSE_AIM_PATH_POINTS);
    path[i][0] = r[0] + aim->launch_velocity[0] * t;
    path[i][1] = r[1] + aim->launch_velocity[1] * t - 463.296f * t * t;
    path[i][2] = r[2] + aim->launch_velocity[2] * t;
    path[i][3] = 1.0f;
  }
  // The apex: farthest from the chord to the stored target in the y-z plane.
  const float cy = aim->stored_target[1] - r[1], cz = aim->stored_target[2] - r[2];
  const float chord = Util_Hypot(cy, cz);
  float far = -1.0f;
  for (int32_t i = 0; i < HORSE_AIM_PATH_POINTS; ++i) {
    const float py = path[i][1] - r[1], pz = path[i][2] - r[2];
    const float dist = chord > 0.0f ? std::fabs(py * cz - pz * cy) / chord : Util_Hypot(py, pz);
    if (dist > far) {
      far = dist;
      aim->apex_index = i;
    }
  }
  std::copy(path[aim->apex_index], path[aim->apex_index] + 4, aim->apex);
  float length = 0.0f;
  for (int32_t i = 0; i < 348; ++i)
    length += std::sqrt((path[i + 1][0] - path[i][0]) * (path[i + 1][0] - path[i][0]) +
                        (path[i + 1][1] - path[i][1]) * (path[i + 1][1] - path[i][1]) +
                        (path[i + 1][2] - path[i][2]) * (path[i + 1][2] - path[i][2]));
  aim->arc_length = length;
  const float u = length / 348.0f;
  aim->path_distance = u;
  const float k = u < 4.0f   ? HAL::Clamp(1.1f - 0.8f * (u - 1.0f) / 3.0f, 0.3f, 1.1f)
                  : u < 6.0f ? HAL::Clamp(0.3f - 0.025f * (u - 4.0f), 0.25f, 0.3f)
                             : HAL::Clamp(0.25f + 0.05f * (u - 6.0f) / 3.0f, 0.25f, 0.3f);
  aim->window_half_width = k * aim->window_sizes[HAL::Level()] * (aim->bank_call ? 2.0f / 3.0f : 1.0f);
  aim->meter_period = HAL::Clamp(time, 0.25f, 2.5f);
}

void HorseAim_AdvanceMeter(HORSE_AIM* aim) {
  if (!aim) return;
  aim->previous_fill = aim->meter_fill;
  const float x = aim->difficulty_x;
  const float s = x <= 80.0f   ? HAL::Curve(x, {0.0f, 40.0f, 80.0f}, {1.0f, 2.0f, 3.025f})
                  : x <= 99.0f ? HAL::Curve(x, {80.0f, 90.0f, 99.0f}, {3.025f, 3.14f, 3.78f})
                               : HAL::Curve(x, {99.0f, 110.0f, 130.0f}, {3.78f, 3.94f, 4.195f});
  const float g = HAL::Curve(aim->path_distance, {1.0f, 3.0f, 6.0f}, {0.8f, 1.0f, 1.2f});
  aim->meter_fill += aim->meter_direction * s * g / 60.0f;
  if (aim->meter_fill >= aim->meter_period) {
    aim->meter_fill = aim->meter_period;
    aim->meter_direction = -1.0f;
  } else if (aim->meter_fill <= 0.0f) {
    aim->meter_fill = 0.0f;
    aim->meter_direction = 1.0f;
    aim->difficulty_x = std::min(aim->difficulty_x + 8.0f, 130.0f);  // each swing is faster
  }
}

void HorseAim_TakeMeterResult(HORSE_AIM* aim) {
  if (!aim) return;
  const float period = aim->meter_period > 0.0f ? aim->meter_period : 1.0f;
  aim->meter_result = HAL::Clamp(aim->meter_fill * HORSE_AIM_METER_UNITS / period, 0.0f, HORSE_AIM_METER_UNITS);
  aim->quality = HorseAim_MeterQuality(aim, aim->meter_result);
}

float HorseAim_MeterQuality(const HORSE_AIM* aim, float p) {
  const float lo = std::trunc(aim->centre - aim->window_half_width);
  const float hi = std::trunc(aim->centre + aim->window_half_width);
  if (p >= lo && p <= hi) return 1.0f;
  if (p < lo) return std::max(0.85f + 0.15f * p / lo, 0.85f);
  return std::min(1.0f + 0.15f * (p - hi) / (HORSE_AIM_METER_UNITS - hi), 1.15f);
}

float HorseAim_GetAccuracy(const HORSE_AIM* aim) {
  if (!aim) return 0.0f;
  if (aim->controller_slot < 0) {
    if (Util_RandomIntInRange(0, 3) == 3) return 0.0f;
    const float r = Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()));
    return std::fabs(1.0f - aim->quality) > 0.1f ? 0.9f + 0.433f * r : r;
  }
  const float p = aim->meter_result, c = aim->centre, w = aim->window_half_width;
  const float lo = std::trunc(c - w), hi = std::trunc(c + w);
  if (p < lo || p > hi) return 1.0f;
  if (std::fabs(p - c) < w / 3.0f) return 0.0f;
  if (p >= c) return hi > c ? HAL::Clamp((p - c) / (hi - c), 0.0f, 1.0f) : 1.0f;
  return c > lo ? HAL::Clamp(1.0f - (p - lo) / (c - lo), 0.0f, 1.0f) : 1.0f;
}

void HorseAim_UpdateCentre(HORSE_AIM* aim) {
  if (!aim) return;
  const float* v = aim->launch_velocity;
  const float speed = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  aim->centre = HAL::Clamp((speed - 575.0f) * 0.8f * 0.00155521f + 0.1f, 0.1f, 0.9f) * HORSE_AIM_METER_UNITS;
}

float HorseAim_GetComputerChance(int32_t level, float m, float x) {
  static constexpr float kRatings[4] = {30.0f, 85.0f, 95.0f, 99.0f};
  static constexpr float kChances[5][4] = {
      {0.1f, 0.3f, 0.4f, 0.5f}, {0.3f, 0.4f, 0.5f, 0.6f}, {0.4f, 0.5f, 0.6f, 0.7f},
      {0.4f, 0.5f, 0.6f, 0.7f}, {0.4f, 0.5f, 0.6f, 0.7f},
  };
  const float* row = kChances[std::clamp(level, 0, 4)];
  float p = row[0];
  if (m >= kRatings[3]) {
    p = row[3];
  } else if (m > kRatings[0]) {
    int i = 0;
    while (m > kRatings[i + 1]) ++i;
    p = row[i] + (row[i + 1] - row[i]) * (m - kRatings[i]) / (kRatings[i + 1] - kRatings[i]);
  }
  // The factor rule as written: at x = 30 it is 1.25 (0.875 for p = 0.7).
  const float factor = x <= 40.0f    ? HAL::Clamp(2.0f - 0.025f * x, 1.0f, 2.0f)
                       : x <= 80.0f  ? HAL::Clamp(1.0f - 0.005f * (x - 40.0f), 0.8f, 1.0f)
                       : x <= 100.0f ? HAL::Clamp(0.8f - 0.0275f * (x - 80.0f), 0.25f, 0.8f)
                                     : HAL::Clamp(0.25f - 0.005f * (x - 100.0f), 0.1f, 0.25f);
  return HAL::Clamp(p * factor, 0.1f, 0.98f);
}

void HorseAim_ChooseComputerTarget(HORSE_AIM* aim, float rating, int32_t level) {
  if (!aim) return;
  const float w = aim->window_half_width;
  float target;
  if (Util_RandomChance(HorseAim_GetComputerChance(level, rating, aim->difficulty_x))) {
    const int32_t h = static_cast<int32_t>(std::lround(w / 2.0f));
    target = Util_RandomIntInRange(0, 2) == 0 ? aim->centre : aim->centre + static_cast<float>(Util_RandomIntInRange(-h, h));
  } else {
    const int32_t lo = static_cast<int32_t>(std::lround(2.0f * w)), hi = static_cast<int32_t>(std::lround(6.0f * w));
    const float side = Util_RandomChance(0.5f) ? 1.0f : -1.0f;
    target = aim->centre + side * static_cast<float>(Util_RandomIntInRange(lo, hi));
  }
  aim->computer_target = HAL::Clamp(target, 0.0f, HORSE_AIM_METER_UNITS);
}

void HorseAim_SetServices(const HORSE_AIM_SERVICES* s) { HAL::services = s ? *s : HORSE_AIM_SERVICES{}; }
const HORSE_AIM_SERVICES& HorseAim_GetServices() { return HAL::services; }

void HorseAim_GetAngleLimits(const HORSE_AIM* aim, int32_t* minimum, int32_t* maximum) {
  const float* r = aim->release_point;
  const float dx = aim->target[0] - r[0], dy = aim->target[1] - r[1], dz = aim->target[2] - r[2];
  const float e = std::sqrt(dx * dx + dy * dy + dz * dz);
  int32_t lo = 4733;
  if (dy > 0.0f) lo = std::clamp(HAL::Binary(std::atan2(dy, std::fabs(dz))) + 364, 4733, 10012);
  int32_t hi;
  if (e > 457.2f && r[2] >= -HORSE_AIM_BACKBOARD_Z) hi = e > 762.0f ? 10923 : 12743;
  else hi = e < 457.2f ? 15474 : 14564;
  if (lo >= hi) hi = 15474;
  if (HorseShot_GetCurrentCalledShot() == HorseShot_GetCalledShot(54) && HorseShot_GetCalledShotIndex() == 54) hi = 15656;
  if (const HORSE_SPOT* spot = HorseShot_GetSpot(HorseShot_GetSpotIndex())) {
    lo = 182;
    hi = spot->max_launch_angle;
  }
  *minimum = lo;
  *maximum = hi;
}

void HorseAim_ReadInput(HORSE_AIM* aim, int32_t flag) {
  int32_t lo, hi;
  HorseAim_GetAngleLimits(aim, &lo, &hi);
  const float* r = aim->release_point;
  if (aim->controller_slot >= 0) {
    const int32_t slot = aim->controller_slot;
    if (flag) {
      float power = HAL::services.analog ? HAL::services.analog(slot, aim->power_control) : 0.0f;
      aim->power = power < 0.1f ? 0.0f : std::min(power, 1.0f);
      const float angle = static_cast<float>(lo) + static_cast<float>(hi - lo) * (aim->power - 0.1f) * 1.1111f;
      aim->launch_angle = std::clamp(static_cast<int32_t>(angle), lo, hi);
    }
    aim->held_buttons = HAL::services.held_buttons ? static_cast<int32_t>(HAL::services.held_buttons(slot)) : 0;
    const uint32_t pressed = HAL::services.pressed_buttons ? HAL::services.pressed_buttons(slot) : 0u;
    if (pressed & static_cast<uint32_t>(aim->call_button)) {
      // (0, 0) -> (1, 0) -> (1, 1) -> (0, 1) -> (0, 0)
      const int32_t b = aim->bank_call, w = aim->swish_call;
      aim->bank_call = (!b && !w) || (b && !w);
      aim->swish_call = (b && !w) || (b && w);
      if (HAL::services.click_sound) HAL::services.click_sound();
    }
    return;
  }
  if (!flag) return;
  aim->power = 1.0f;
  int32_t angle = aim->target[2] > r[2] ? hi : hi - 5461;
  const float dx = aim->target[0] - r[0], dy = aim->target[1] - r[1], dz = aim->target[2] - r[2];
  int32_t g = HAL::SlopeFloor(dy, Util_Hypot(dx, dz));
  if (g < 1) g = 0;
  if (angle < g) angle = g + 3641;
  aim->launch_angle = angle;
}

void HorseAim_UpdatePath(HORSE_AIM* aim, int32_t angle) {
  int32_t lo, hi;
  HorseAim_GetAngleLimits(aim, &lo, &hi);
  aim->launch_angle = std::clamp(std::abs(static_cast<int32_t>(static_cast<int16_t>(angle & 0xFFFF))), lo, hi);
  HorseAim_ComputePath(aim, aim->path, aim->launch_angle);
}

void HorseAim_Begin(HORSE_AIM* aim, GAME_ACTOR* actor, const float release[4], const float target[4], int32_t bank,
                    int32_t swish, float x, int32_t slot, int32_t power_control, int32_t shoot_mask,
                    int32_t call_mask) {
  if (!aim) return;
  std::copy(HAL::kWindowSizes, HAL::kWindowSizes + 5, aim->window_sizes);
  aim->error_scale = HAL::kErrorScale;
  std::copy(release, release + 4, aim->release_point);
  std::copy(target, target + 4, aim->target);
  aim->shooter = actor;
  aim->controller_slot = slot;
  aim->power_control = power_control;
  aim->shoot_buttons = shoot_mask;
  aim->call_button = call_mask;
  aim->state = 1;
  aim->released = 0;
  aim->phase_timer = 0.0f;
  aim->sample_count = 0;
  aim->difficulty_x = x;
  aim->bank_call = bank;
  aim->swish_call = swish;
  aim->meter_result = aim->quality = aim->meter_fill = aim->previous_fill = aim->centre = 0.0f;
  aim->meter_period = 0.75f;
  aim->meter_direction = 1.0f;
  aim->computer_target = -1.0f;
  aim->countdown = 0.0f;
  std::copy(target, target + 4, aim->stored_target);
  std::copy(target, target + 4, aim->bank_target);
  HorseAim_ReadInput(aim, 1);
  HorseAim_UpdatePath(aim, aim->launch_angle);
}

void HorseAim_ApplyError(HORSE_AIM* aim) {
  const float dx = aim->release_point[0] - aim->stored_target[0], dz = aim->release_point[2] - aim->stored_target[2];
  const float len = Util_Hypot(dx, dz);
  const float accuracy = HorseAim_GetAccuracy(aim);
  const float side = Util_RandomChance(0.5f) ? 1.0f : -1.0f;
  if (len <= 0.0f) return;
  const float shift = aim->error_scale * accuracy * side;
  aim->target[0] += -dz / len * shift;
  aim->target[2] += dx / len * shift;
}

namespace horse_aim_local {
float VelocityAngle(const float v[3]) { return std::atan2(v[1], v[2]); }
}  // namespace horse_aim_local

void HorseAim_RecordSample(HORSE_AIM* aim) {
  if (aim->sample_count < 6) {
    HORSE_AIM_SAMPLE& s = aim->samples[aim->sample_count++];
    const float* at = aim->target;
    if (std::fabs(aim->release_point[2]) < HORSE_AIM_BACKBOARD_Z) {
      // Searched back from the path's end for the backboard plane.
      for (int32_t i = HORSE_AIM_PATH_POINTS - 1; i >= 0; --i)
        if (std::fabs(std::fabs(aim->path[i][2]) - HORSE_AIM_BACKBOARD_Z) <= 3.048f) {
          at = aim->path[i];
          break;
        }
    }
    std::copy(at, at + 4, s.point);
    std::copy(aim->launch_velocity, aim->launch_velocity + 3, s.velocity);
    s.velocity[3] = 0.0f;
    return;
  }
  std::sort(aim->samples, aim->samples + 6, [](const HORSE_AIM_SAMPLE& a, const HORSE_AIM_SAMPLE& b) {
    return HAL::VelocityAngle(a.velocity) < HAL::VelocityAngle(b.velocity);
  });
  const float angle = HAL::VelocityAngle(aim->launch_velocity);
  const float* point = aim->samples[0].point;
  float mixed[4];
  if (angle >= HAL::VelocityAngle(aim->samples[5].velocity)) {
    point = aim->samples[5].point;
  } else {
    for (int32_t i = 0; i < 5; ++i) {
      const float a0 = HAL::VelocityAngle(aim->samples[i].velocity), a1 = HAL::VelocityAngle(aim->samples[i + 1].velocity);
      if (angle >= a0 && angle <= a1) {
        const float f = a1 > a0 ? (angle - a0) / (a1 - a0) : 0.0f;
        for (int32_t k = 0; k < 4; ++k)
          mixed[k] = aim->samples[i].point[k] + (aim->samples[i + 1].point[k] - aim->samples[i].point[k]) * f;
        point = mixed;
        break;
      }
    }
  }
  std::copy(point, point + 4, aim->bank_target);
  const float* t = aim->bank_call ? aim->bank_target : aim->stored_target;
  std::copy(t, t + 4, aim->target);
}

namespace horse_aim_local {
float OverallRating(const GAME_ACTOR* a) {
  const PLAYERDATA* row = a ? Actor_GetPlayerRow(a) : nullptr;
  return row ? RosterRecord_GetOverallFraction(row) * 100.0f : 0.0f;
}
}  // namespace horse_aim_local

void HorseAim_Update(HORSE_AIM* aim, float dt) {
  if (!aim || aim->state <= 0 || aim->state >= 6) return;
  aim->phase_timer += dt;
  const bool computer = aim->controller_slot < 0;
  auto enter = [aim](int32_t state) {
    aim->state = state;
    aim->phase_timer = 0.0f;
  };
  if (aim->state == 1) {
    HorseAim_ReadInput(aim, 1);
    HorseAim_RecordSample(aim);
    HorseAim_UpdatePath(aim, aim->launch_angle);
    if (!(aim->power > 0.0f && aim->sample_count >= 6)) return;
    enter(2);
  }
  if (aim->state == 2) {
    HorseAim_ReadInput(aim, 1);
    HorseAim_RecordSample(aim);
    HorseAim_UpdatePath(aim, aim->launch_angle);
    HorseAim_UpdateCentre(aim);
    if (aim->computer_target < 0.0f)
      HorseAim_ChooseComputerTarget(aim, HAL::OverallRating(aim->shooter), HAL::Level());
    const uint32_t shoot = static_cast<uint32_t>(aim->shoot_buttons);
    const bool held = shoot != 0 && (static_cast<uint32_t>(aim->held_buttons) & shoot) == shoot;
    if (!held && !computer) return;
    aim->countdown = aim->path_distance > 7.0f ? 1.0f : 0.75f;
    if (aim->bank_call) std::copy(aim->target, aim->target + 4, aim->stored_target);
    enter(3);
  }
  if (aim->state == 3) {
    aim->countdown -= dt;
    if (aim->countdown <= 0.0f || computer) enter(4);
    return;
  }
  if (aim->state == 4) {
    HorseAim_ReadInput(aim, 0);
    aim->released = 1;
    if (computer) {
      aim->meter_result = aim->computer_target;
      aim->quality = HorseAim_MeterQuality(aim, aim->meter_result);
    } else if ((static_cast<uint32_t>(aim->held_buttons) & static_cast<uint32_t>(aim->shoot_buttons)) != 0 &&
               aim->phase_timer <= HORSE_AIM_METER_HOLD_LIMIT) {
      HorseAim_UpdatePath(aim, aim->launch_angle);
      HorseAim_AdvanceMeter(aim);
      HorseAim_TakeMeterResult(aim);
      return;
    }
    enter(5);
    aim->countdown = 0.5f;
    std::copy(aim->stored_target, aim->stored_target + 4, aim->target);
    HorseAim_ApplyError(aim);
    HorseAim_UpdatePath(aim, aim->launch_angle);
    return;
  }
  if (aim->state == 5) {
    aim->countdown -= dt;
    if (aim->countdown <= 0.0f) aim->state = 6;
  }
}

namespace horse_aim_local {
// A world point in the overlay's screen rectangle; the rectangle's centre
// when nothing projects it.
void Place(const void* view, const float world[4], HORSE_AIM_OVERLAY_BONE* bone) {
  float s[2] = {0.5f, 0.5f};
  if (services.project) services.project(view, world, s);
  bone->x = s[0] * HORSE_AIM_OVERLAY_WIDTH;
  bone->y = s[1] * HORSE_AIM_OVERLAY_HEIGHT;
  bone->turn = 0;
  bone->scale = 1.0f;
}
const float* PathPoint(const HORSE_AIM* aim, float unit) {
  return aim->path[std::clamp(static_cast<int32_t>(std::lround(unit)), 0, HORSE_AIM_PATH_POINTS - 1)];
}
// A strip's bones over the meter range [lo, hi], evenly spaced, each
// turned toward the next (the last keeps the turn before it).
template <int32_t N>
void PoseStrip(const HORSE_AIM* aim, const void* view, float lo, float hi, HORSE_AIM_OVERLAY_BONE (&bones)[N]) {
  for (int32_t i = 0; i < N; ++i) Place(view, PathPoint(aim, lo + (hi - lo) * i / (N - 1)), &bones[i]);
  for (int32_t i = 0; i + 1 < N; ++i)
    bones[i].turn = Binary(std::atan2(bones[i + 1].y - bones[i].y, bones[i + 1].x - bones[i].x)) & 0xffff;
  bones[N - 1].turn = bones[N - 2].turn;
}
}  // namespace horse_aim_local

void HorseAim_DrawArc(const HORSE_AIM* aim, const void* view) {
  if (!aim || aim->state < 1 || aim->state > 5 || aim->controller_slot < 0 || !HAL::services.draw_overlay) return;
  HORSE_AIM_OVERLAY_POSE pose{};
  HAL::PoseStrip(aim, view, 0.0f, HORSE_AIM_METER_UNITS, pose.path);
  pose.windows_shown = aim->state == 3 || aim->state == 5;
  if (pose.windows_shown) {
    const float lo = std::max(aim->centre - aim->window_half_width, 0.0f);
    const float hi = std::min(aim->centre + aim->window_half_width, HORSE_AIM_METER_UNITS);
    for (auto& strip : pose.windows) HAL::PoseStrip(aim, view, lo, hi, strip);
  }
  HAL::Place(view, HAL::PathPoint(aim, aim->meter_result), &pose.result);
  float eye[4] = {};
  const float* at = aim->shooter && aim->shooter->physics ? aim->shooter->physics->position : aim->release_point;
  if (HAL::services.camera_position && HAL::services.camera_position(view, eye)) {
    const float d = std::sqrt((eye[0] - at[0]) * (eye[0] - at[0]) + (eye[1] - at[1]) * (eye[1] - at[1]) +
                              (eye[2] - at[2]) * (eye[2] - at[2]));
    pose.result.scale = HAL::Clamp(0.8f - 0.3f * (d - 304.8f) / 2743.2f, 0.5f, 0.8f);
  } else {
    pose.result.scale = 0.8f;
  }
  HAL::Place(view, aim->bank_target, &pose.target);
  HAL::services.draw_overlay(&pose, view);
}

void HorseAim_DrawCurrent() {
  const GAMETYPE_HORSE* game = HorseShot_GetHorseGame();
  if (!game) return;
  const HORSE_AIM* aim = HorseAim_GetRecord(1);
  if (aim->state == 6) aim = HorseAim_GetRecord(2);
  if (aim->shooter && aim->shooter == game->GetCurrentShooter()) HorseAim_DrawArc(aim, nullptr);
}

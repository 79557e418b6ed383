#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/angle.h"
#include "engine/math/point_table.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/services/small_math.h"

namespace small_math_test {

constexpr float kInf = std::numeric_limits<float>::infinity();

// Calls that report through out parameters, flattened into values.
struct SOLVED {
  float result;  // return value
  float first;   // first output (root, time)
  float second;  // second output (root, angle)
};

SOLVED Quadratic(float a, float b, float c) {
  float roots[2] = {-1.0f, -1.0f};
  const int32_t n = Util_SolveQuadratic(roots, a, b, c);
  return {static_cast<float>(n), roots[0], roots[1]};
}

SOLVED Intercept(KZVECTOR4 p, KZVECTOR4 v, KZVECTOR4 q, float s) {
  int32_t angle = 12345;
  float time = -7.0f;
  const int32_t ok = Util_SolveIntercept(&p, &v, &q, s, &angle, &time);
  return {static_cast<float>(ok), time, static_cast<float>(angle)};
}

SOLVED InterceptWithDelay(KZVECTOR4 p, KZVECTOR4 v, KZVECTOR4 q, float s, float delay) {
  int32_t angle = 12345;
  float time = -7.0f;
  const int32_t ok = Util_SolveInterceptWithDelay(&p, &v, &q, s, delay, &angle, &time);
  return {static_cast<float>(ok), time, static_cast<float>(angle)};
}

SOLVED Ballistic(float a, float b, float c) {
  float t = -7.0f;
  const int32_t ok = Util_SolveBallisticTime(&t, a, b, c);
  return {static_cast<float>(ok), t, 0.0f};
}

float Component(KZVECTOR4 v, int32_t i) { return i == 0 ? v.x : i == 1 ? v.y : i == 2 ? v.z : v.w; }

TEST(SmallMath, EdgeCasesAsOneTable) {
  const KZVECTOR4 origin = {0, 0, 0, 1};
  const KZVECTOR4 still = {0, 0, 0, 0};
  const KZVECTOR4 zero = {0, 0, 0, 0};
  const KZVECTOR4 three_four = {3, 0, 4, 0};
  const KZVECTOR4 unit_x = {1, 0, 0, 0};
  const KZVECTOR4 unit_z = {0, 0, 1, 0};
  const KZVECTOR4 turned_x = Util_RotateVec4ByAngle16(0x4000, &unit_x);
  KZVECTOR4 turned_z;
  Util_RotateVecByAngle16(&turned_z, &unit_z, 0x4000);

  const KZMATRIX m = {{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {100, 200, 300, 400}}};
  const KZVECTOR4 p = {1, 2, 3, 7};  // w is not read
  KZVECTOR4 point, direction;
  Util_TransformPoint(&m, &p, &point);
  Util_TransformDirection(&m, &p, &direction);

  const float points[] = {0.0f, 10.0f, 1.0f, 20.0f, 3.0f, 0.0f};
  const float one_point[] = {5.0f, 42.0f};

  const UTIL_TABLE_POINT r0p0 = {0, 1}, r0p1 = {10, 11}, r1p0 = {0, 100}, r1p1 = {10, 200};
  const UTIL_TABLE_POINT* row0_points[] = {&r0p0, &r0p1, nullptr};
  const UTIL_TABLE_POINT* row1_points[] = {&r1p0, &r1p1, nullptr};
  const UTIL_TABLE_POINT* no_points[] = {nullptr};
  const UTIL_TABLE_ROW row0 = {0.0f, row0_points}, row1 = {10.0f, row1_points}, empty_row = {20.0f, no_points};
  const UTIL_TABLE_ROW* table[] = {&row0, &row1, nullptr};
  const UTIL_TABLE_ROW* with_empty[] = {&row0, &empty_row, nullptr};
  const UTIL_TABLE_ROW* no_rows[] = {nullptr};

  // A target moving along x at 300 met by a mover from (0, 400) at speed 500.
  const KZVECTOR4 along_x = {300, 0, 0, 0};
  const KZVECTOR4 from_400 = {0, 0, 400, 1};
  const SOLVED resting = Intercept(origin, still, KZVECTOR4{400, 0, 0, 1}, 200.0f);
  const SOLVED moving = Intercept(origin, along_x, from_400, 500.0f);
  const SOLVED escaping = Intercept(origin, KZVECTOR4{0, 0, 300, 0}, KZVECTOR4{0, 0, -100, 1}, 200.0f);
  const SOLVED delay_exact = InterceptWithDelay(origin, along_x, from_400, 200.0f, 2.0f);
  const SOLVED delay_still = InterceptWithDelay(origin, still, from_400, 200.0f, 1.0f);
  const SOLVED delay_moving = InterceptWithDelay(origin, along_x, from_400, 500.0f, 0.5f);
  const float delay_moving_t = (-25.0f + std::sqrt(625.0f + 624.0f)) / 32.0f;  // 16t² + 25t - 9.75 = 0
  const SOLVED two = Quadratic(1.0f, -3.0f, 2.0f);
  const SOLVED linear = Quadratic(0.0f, 2.0f, -4.0f);
  const SOLVED double_root = Quadratic(1.0f, -4.0f, 4.0f);
  const SOLVED degenerate = Quadratic(0.0f, 0.0f, 0.0f);
  const SOLVED none = Quadratic(1.0f, 0.0f, 1.0f);
  const SOLVED back_down = Ballistic(10.0f, 0.0f, -20.0f);
  const SOLVED never_reached = Ballistic(1.0f, -10.0f, -2.0f);
  const SOLVED linear_fall = Ballistic(10.0f, -20.0f, 0.0f);

  ANIM_PLAYER heading = {};
  Anim_SetHeading(&heading, 0x14000);  // reduced to a quarter turn
  ACTOR_MATRIX pose[ACTOR_SPECTATOR_POSE_JOINTS] = {};
  pose[20].m[3][0] = 110.0f;
  pose[20].m[3][1] = 95.0f;
  pose[20].m[3][2] = -40.0f;
  pose[20].m[3][3] = 1.0f;
  pose[23].m[3][0] = 7.0f;
  ACTOR_PHYSICS physics = {};
  physics.position[0] = 100.0f;
  physics.position[2] = -50.0f;
  physics.position[3] = 1.0f;
  physics.velocity[0] = 3.0f;
  physics.velocity[1] = 9.0f;
  physics.velocity[2] = -4.0f;
  physics.velocity[3] = 5.0f;
  GAME_ACTOR actor = {};
  actor.kind = ACTOR_KIND_PLAYER;
  actor.pose = pose;
  actor.physics = &physics;
  KZVECTOR4 joint, beyond, spectator_joint, velocity;
  Actor_GetJointOffset(&actor, 20, &joint);
  Actor_GetJointOffset(&actor, 21, &beyond);  // players have 21 joints
  actor.kind = ACTOR_KIND_SPECTATOR;
  Actor_GetJointOffset(&actor, 23, &spectator_joint);
  const float speed_word = Anim_GetPhysicsVelocity(&actor, &velocity);

  struct CASE {
    const char* what;
    float got;
    float want;
    float tolerance;
  };
  const CASE cases[] = {
      {"sqrt 2.25", Util_Sqrt(2.25f), 1.5f, 0},
      {"inverse sqrt 4", Util_InvSqrt(4.0f), 0.5f, 0},
      {"inverse sqrt 0", Util_InvSqrt(0.0f), 0.0f, 0},
      {"length", Util_Vec4Length(&three_four), 5.0f, 0},
      {"normalise zero x", Util_NormalizeVec4(&zero).x, 0.0f, 0},
      {"normalise zero w", Util_NormalizeVec4(&zero).w, 0.0f, 0},
      {"normalise 3,4 x", Util_NormalizeVec4(&three_four).x, 0.6f, 0},
      {"normalise 3,4 y", Util_NormalizeVec4(&three_four).y, 0.0f, 0},
      {"normalise 3,4 z", Util_NormalizeVec4(&three_four).z, 0.8f, 0},
      {"quarter turn of x: x", turned_x.x, 0.0f, 1e-6f},
      {"quarter turn of x: z", turned_x.z, -1.0f, 1e-6f},
      {"quarter turn of z: x", turned_z.x, 1.0f, 1e-6f},
      {"quarter turn of z: z", turned_z.z, 0.0f, 1e-6f},
      {"point x", point.x, 1 + 10 + 27 + 100.0f, 0},
      {"point w", point.w, 4 + 16 + 36 + 400.0f, 0},
      {"direction y", direction.y, 2 + 12 + 30.0f, 0},
      {"direction w", direction.w, 4 + 16 + 36.0f, 0},
      {"heading", static_cast<float>(heading.heading), 16384.0f, 0},
      {"heading sine", heading.sin_heading, 1.0f, 0},
      {"heading cosine", heading.cos_heading, 0.0f, 1e-7f},
      {"joint offset x", joint.x, 10.0f, 0},
      {"joint offset y", joint.y, 95.0f, 0},
      {"joint offset z", joint.z, 10.0f, 0},
      {"joint offset w", joint.w, 0.0f, 0},
      {"joint beyond the block", beyond.x, 0.0f, 0},
      {"a spectator's joint 23", spectator_joint.x, -93.0f, 0},
      {"velocity x", velocity.x, 3.0f, 0},
      {"velocity y is not copied", velocity.y, 0.0f, 0},
      {"velocity z", velocity.z, -4.0f, 0},
      {"velocity w", velocity.w, 0.0f, 0},
      {"the word after the velocity", speed_word, 5.0f, 0},
      {"point table at first x", Util_EvalPointTable(points, 3, 0.0f), 10.0f, 0},
      {"point table at last x", Util_EvalPointTable(points, 3, 3.0f), 0.0f, 0},
      {"point table inside", Util_EvalPointTable(points, 3, 2.0f), 10.0f, 0},
      {"point table of one point, below", Util_EvalPointTable(one_point, 1, -100.0f), 42.0f, 0},
      {"point table of one point, above", Util_EvalPointTable(one_point, 1, 100.0f), 42.0f, 0},
      {"table 2D below the first key", Util_EvalTable2D(table, -5.0f, 5.0f), 6.0f, 0},
      {"table 2D between rows", Util_EvalTable2D(table, 2.5f, 5.0f), 6.0f + 0.25f * (150.0f - 6.0f), 1e-4f},
      {"table 2D beyond the last key", Util_EvalTable2D(table, 50.0f, 20.0f), 200.0f, 0},
      {"table 2D before the first point", Util_EvalTable2D(table, 10.0f, -3.0f), 100.0f, 0},
      {"table 2D towards an empty row", Util_EvalTable2D(with_empty, 10.0f, 10.0f), 11.0f * 0.5f, 0},
      {"table 2D without rows", Util_EvalTable2D(no_rows, 1.0f, 1.0f), 0.0f, 0},
      {"smooth bump rising half", Util_DivideBySmoothBump(5, 1, 0, 10, 20), 2.0f, 0},
      {"smooth bump falling half", Util_DivideBySmoothBump(15, 1, 0, 10, 20), 2.0f, 0},
      {"smooth bump at the top", Util_DivideBySmoothBump(10, 3, 0, 10, 20), 3.0f, 0},
      {"quadratic two: count", two.result, 2, 0},
      {"quadratic two: first", two.first, 2.0f, 0},
      {"quadratic two: second", two.second, 1.0f, 0},
      {"quadratic a = 0: count", linear.result, 2, 0},
      {"quadratic a = 0: infinite first", linear.first, -kInf, 0},
      {"quadratic a = 0: -c / b", linear.second, 2.0f, 0},
      {"quadratic double: count", double_root.result, 1, 0},
      {"quadratic double: root", double_root.first, 2.0f, 0},
      {"quadratic all zero: root 0", degenerate.first, 0.0f, 0},
      {"quadratic none", none.result, 0, 0},
      {"round 2.5", static_cast<float>(Util_RoundToInt(2.5f)), 3, 0},
      {"round -2.5", static_cast<float>(Util_RoundToInt(-2.5f)), -3, 0},
      {"round 2.49", static_cast<float>(Util_RoundToInt(2.49f)), 2, 0},
      {"round NaN", static_cast<float>(Util_RoundToInt(std::nanf(""))), 0, 0},
      {"round 1e10 is cut", static_cast<float>(Util_RoundToInt(1e10f)), 2147483647.0f, 0},
      {"intercept resting: ok", resting.result, 1, 0},
      {"intercept resting: |d| / s", resting.first, 2.0f, 0},
      {"intercept resting: towards P", resting.second, -16384.0f, 0},
      {"intercept moving: time", moving.first, 1.0f, 1e-6f},
      {"intercept moving: towards (300, 0)", moving.second,
       static_cast<float>(static_cast<int32_t>(Util_Atan2Angle16(300.0f, -400.0f))), 0},
      {"intercept escaping: fails", escaping.result, 0, 0},
      {"intercept escaping: time untouched", escaping.first, -7.0f, 0},
      {"intercept escaping: angle untouched", escaping.second, 12345.0f, 0},
      {"delay = |d| / s: there first", delay_exact.first, 2.0f, 0},
      {"delay = |d| / s: towards P", delay_exact.second, 32768.0f, 0},
      {"delay, resting target: time from the delay's start", delay_still.first, 2.0f, 1e-6f},
      {"delay, moving target", delay_moving.first, delay_moving_t + 0.5f, 1e-4f},
      {"ballistic back down: ok", back_down.result, 1, 0},
      {"ballistic back down: t = 1, not 0", back_down.first, 1.0f, 0},
      {"ballistic never reached", never_reached.result, 0, 0},
      {"ballistic without acceleration", linear_fall.first, 2.0f, 0},
  };
  for (const CASE& c : cases) {
    if (c.tolerance == 0)
      EXPECT_EQ(c.got, c.want) << c.what;
    else
      EXPECT_NEAR(c.got, c.want, c.tolerance) << c.what;
  }
  EXPECT_FALSE(std::signbit(Component(Util_NormalizeVec4(&three_four), 1))) << "an exact 0 stays +0";
}

}  // namespace small_math_test

#include "gameplay/ball/physics/ball_prediction.h"

#include <cmath>
#include <cstring>

#include "gameplay/anim/services/small_math.h"
#include "gameplay/ball/physics/ball_contacts.h"
#include "gameplay/ball/physics/ball_handlers.h"
#include "gameplay/ball/physics/ball_physics.h"
#include "gameplay/ball/core/game_ball.h"

namespace ball_prediction_local {
constexpr float kInverseGravity = 0.10792237f;
constexpr float kUp[4] = {0.0f, 1.0f, 0.0f, 0.0f};
// A flight that keeps finding zero-time bounces would never end the loop.
constexpr int32_t kMaxIterations = 64;

enum CLASS : uint8_t { kStays = 0, kRolls = 1, kFlies = 2 };
constexpr uint8_t kClassByState[10] = {kStays, kStays, kRolls, kFlies, kFlies,
                                       kFlies, kFlies, kFlies, kFlies, kFlies};

// The roots of -g/2 t² + vy t + (y - h) = 0 (metres), ascending.
int32_t Roots(const BALL_KINEMATIC_STATE* s, float h, float out[2]) {
  const int32_t n = Util_SolveQuadratic(out, -BALL_HALF_GRAVITY_SI, s->velocity_m[1], s->position_m[1] - h);
  if (n == 2 && out[1] < out[0]) {
    const float t = out[0];
    out[0] = out[1];
    out[1] = t;
  }
  if (n == 1) out[1] = out[0];
  return n;
}

void FlightPosition(const BALL_KINEMATIC_STATE* s, float t, float out[4]) {
  const float* p = s->position_m;
  const float* v = s->velocity_m;
  out[0] = (p[0] + v[0] * t) * 100.0f;
  out[1] = (p[1] + v[1] * t - BALL_HALF_GRAVITY_SI * t * t) * 100.0f;
  out[2] = (p[2] + v[2] * t) * 100.0f;
  out[3] = 1.0f;
}
}  // namespace ball_prediction_local

namespace BPRL = ball_prediction_local;

int32_t Ball_SolveFloorBounce(BALL_KINEMATIC_STATE* next, const BALL_KINEMATIC_STATE* state, float* time) {
  if (!next || !state) return 0;
  float roots[2];
  const int32_t n = BPRL::Roots(state, Ball_GetRadius() * 0.01f, roots);
  float tau;
  if (n >= 2 && roots[0] != roots[1]) {
    if (roots[0] > 0.0f) {
      tau = roots[0];
    } else if (roots[1] > 0.0f) {
      tau = roots[1];
    } else {
      return 0;
    }
  } else if (n >= 1 && roots[0] > 0.0f) {
    tau = roots[0];
  } else {
    return 0;
  }
  // The bounce happens where and with the velocity the ball lands.
  BALL_KINEMATIC_STATE landed;
  Ball_Integrate(&landed, state, tau, 0, 1);
  Ball_RespondToContact(next, &landed, 0.0f, 0.0f, 0.0f, BPRL::kUp, &BALL_SURFACE_FLOOR, 0);
  if (time) *time = tau;
  return 1;
}

int32_t Ball_PredictPosition(float out_position[4], float t) {
  out_position[0] = out_position[1] = out_position[2] = 0.0f;
  out_position[3] = 1.0f;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (!ball) return 0;
  if (!ball->kinematic) {
    std::memcpy(out_position, ball->position, 4 * sizeof(float));
    return 1;
  }
  BALL_KINEMATIC_STATE s;
  std::memcpy(&s, ball->kinematic, sizeof s);
  constexpr float kStep = 1.0f / 128.0f;
  for (float left = t; left > 0.0f; left -= kStep) Ball_Integrate(&s, &s, left < kStep ? left : kStep, 1, 1);
  std::memcpy(out_position, s.position, 4 * sizeof(float));
  return 1;
}

int32_t Ball_PredictState(const GAME_BALL* ball, float out_position[4], float t, float out_velocity[4]) {
  if (out_position) out_position[0] = out_position[1] = out_position[2] = 0.0f, out_position[3] = 1.0f;
  if (out_velocity) out_velocity[0] = out_velocity[1] = out_velocity[2] = out_velocity[3] = 0.0f;
  if (!ball) return 0;
  if (!ball->kinematic) {
    if (out_position) std::memcpy(out_position, ball->position, 4 * sizeof(float));
    return 1;
  }
  BALL_KINEMATIC_STATE copy, next;
  std::memcpy(&copy, ball->kinematic, sizeof copy);
  uint8_t cls = BPRL::kStays;
  if (ball->state >= 0 && ball->state < 10) cls = BPRL::kClassByState[ball->state];
  const float r = Ball_GetRadius();
  for (int32_t it = 0; t > 0.0f && it < BPRL::kMaxIterations; ++it) {
    if (cls == BPRL::kRolls) {
      float step = BALL_PREDICT_ROLL_STEP;
      if (Ball_RollOnFloor(&next, &copy, &step)) cls = BPRL::kStays;
      t -= BALL_PREDICT_ROLL_STEP;
    } else if (cls == BPRL::kFlies) {
      Ball_Integrate(&next, &copy, t, 1, 1);
      if (next.position[1] < r && next.velocity[1] < 0.0f) {
        float tc = 0.0f;
        if (Ball_SolveFloorBounce(&next, &copy, &tc)) {
          t -= tc;
          if (next.velocity[1] < BALL_ROLL_SPEED) cls = BPRL::kRolls;
        } else {
          next.position[1] = r;
          next.position_m[1] = r * 0.01f;
          cls = BPRL::kRolls;
        }
      } else {
        t = 0.0f;
      }
    } else {
      break;
    }
    std::memcpy(&copy, &next, sizeof copy);
  }
  if (out_position) std::memcpy(out_position, copy.position, 4 * sizeof(float));
  if (out_velocity) std::memcpy(out_velocity, copy.velocity, 4 * sizeof(float));
  return 1;
}

int32_t Ball_PredictPositionWithBounce(float out_position[4], const BALL_KINEMATIC_STATE* state, float t) {
  if (!out_position || !state) return 0;
  BPRL::FlightPosition(state, t, out_position);
  if (out_position[1] > Ball_GetRadius()) return 0;
  BALL_KINEMATIC_STATE bounced;
  float tc = 0.0f;
  if (!Ball_SolveFloorBounce(&bounced, state, &tc)) return 0;
  BPRL::FlightPosition(&bounced, std::fmax(t - tc, 0.0f), out_position);
  return 1;
}

float Ball_TimeToHeight(const BALL_KINEMATIC_STATE* state, int32_t descending_only, float height,
                        float expected_time) {
  if (!state) return 0.0f;
  const float h = std::fmax(height, Ball_GetRadius()) * 0.01f;
  float roots[2];
  const int32_t n = BPRL::Roots(state, h, roots);
  if (n <= 0) return state->velocity_m[1] * BPRL::kInverseGravity;
  if (n == 1 || roots[0] == roots[1]) return roots[0];
  if (descending_only) return roots[1];
  return std::fabs(roots[1] - expected_time) < std::fabs(roots[0] - expected_time) ? roots[1] : roots[0];
}

float Ball_PredictTimeToHeight(const BALL_KINEMATIC_STATE* state, float height, float expected_time) {
  if (!state) return 0.0f;
  const float h = std::fmax(height, Ball_GetRadius()) * 0.01f;
  float roots[2];
  const int32_t n = BPRL::Roots(state, h, roots);
  const float first = n <= 0 ? state->velocity_m[1] * BPRL::kInverseGravity : roots[1];
  BALL_KINEMATIC_STATE bounced;
  float tc = 0.0f;
  if (!Ball_SolveFloorBounce(&bounced, state, &tc)) return first;
  const float second = tc + Ball_TimeToHeight(&bounced, 0, height, std::fmax(expected_time - tc, 0.0f));
  return std::fabs(second - expected_time) <= std::fabs(first - expected_time) ? second : first;
}

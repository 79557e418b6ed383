#include "gameplay/ball/physics/ball_physics.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "engine/hash/name_hash.h"
#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "engine/memory/main_heap.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/core/ball_utilities.h"
#include "gameplay/ball/core/driven_objects.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/core/hand_records.h"
#include "gameplay/ball/shots/jump_shot.h"
#include "gameplay/ball/shots/shot_attempts.h"
#include "gameplay/ball/shots/shot_support.h"
#include "gameplay/ball/shots/shot_record.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/passes/guard_stance.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/settings/game_settings.h"

namespace ball_physics_local {
constexpr uint32_t kFileHash = "ball_physics.cpp"_kzhash;
// rad/s into angle units per second, and back.
constexpr float kDegreesPerRadian = 57.2957763671875f;
constexpr float kAngleUnitToRadians = 9.58738e-5f;

BALL_KINEMATIC_STATE statics[BALL_STATIC_RECORDS] = {};
BALL_KINEMATIC_STATE* heap_block = nullptr;
int32_t physics_mode = 0;
const char* error = "";

float Dot4(const float a[4], const float b[4]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3]; }
float Length4(const float a[4]) { return std::sqrt(Dot4(a, a)); }

void Set4(float out[4], float x, float y, float z, float w) {
  out[0] = x;
  out[1] = y;
  out[2] = z;
  out[3] = w;
}

void ToAngleUnits(BALL_KINEMATIC_STATE* s) {
  for (int32_t i = 0; i < 3; ++i)
    s->spin[i] = static_cast<float>(Util_RoundToInt(s->angular_velocity[i] * kDegreesPerRadian * 65536.0f / 360.0f));
  s->spin[3] = 0.0f;
}

// The SI velocity, momentum, rad/s spin and angular momentum from the
// centimetre velocity and the angle-unit spin (whole units only).
void RebuildSI(BALL_KINEMATIC_STATE* s) {
  for (int32_t i = 0; i < 4; ++i) {
    s->velocity_m[i] = s->velocity[i] * 0.01f;
    s->momentum[i] = s->mass * s->velocity_m[i];
    s->angular_velocity[i] = std::trunc(s->spin[i]) * kAngleUnitToRadians;
    s->angular_momentum[i] = s->inertia * s->angular_velocity[i];
  }
}

void SetPositionCm(BALL_KINEMATIC_STATE* s, const float p[4]) {
  for (int32_t i = 0; i < 3; ++i) {
    s->position[i] = p[i];
    s->position_m[i] = p[i] * 0.01f;
  }
  s->position[3] = s->position_m[3] = 1.0f;
}

void SetUpRecord(BALL_KINEMATIC_STATE* s) {
  *s = BALL_KINEMATIC_STATE{};
  Set4(s->orientation, 1.0f, 0.0f, 0.0f, 0.0f);
  Set4(s->position, 0.0f, BALL_REST_HEIGHT, 0.0f, 1.0f);
  s->mass = BALL_MASS;
  s->inverse_mass = BALL_INVERSE_MASS;
  s->inertia = BALL_INERTIA;
  s->inverse_inertia = BALL_INVERSE_INERTIA;
  Set4(s->position_m, 0.0f, BALL_REST_HEIGHT * 0.01f, 0.0f, 1.0f);
  std::memcpy(s->integrated_orientation, s->orientation, sizeof s->orientation);
  Set4(s->step_quaternion, 1.0f, 0.0f, 0.0f, 0.0f);
}

int32_t PhysicsMode() {
  const int32_t play_type = GameMode_GetPlayType();
  if (GameMode_IsLocalVariant2() || GameMode_IsOverrideEnabled()) return 1;
  if ((play_type == 4 || play_type == 5) && !GameMode_IsCareerOptionSet()) return 1;
  if (GameType_IsStarted() && GameType_TestRuleBit(2, 1)) return 1;
  return play_type == 3 ? 1 : 0;
}

struct CONTACT_TERMS {
  float c, k, f;
};
// Normal term, push factor and friction of each contact kind.
constexpr CONTACT_TERMS kContactTerms[21] = {
    {0.05f, 0.75f, 0.18f}, {0.05f, 0.75f, 0.18f}, {0.05f, 0.75f, 0.18f}, {0.05f, 0.75f, 0.18f},
    {0.05f, 0.75f, 0.18f}, {0.05f, 0.75f, 0.18f}, {0.05f, 0.75f, 0.18f}, {0.05f, 0.75f, 0.18f},
    {0.05f, 0.75f, 0.18f}, {0.15f, 0.75f, 0.25f}, {0.25f, 0.7f, 0.25f},  {0.25f, 0.7f, 0.2f},
    {0.15f, 0.7f, 0.2f},   {0.15f, 0.7f, 0.25f},  {0.2f, 0.7f, 0.2f},    {0.1f, 0.75f, 0.2f},
    {0.25f, 0.7f, 0.18f},  {0.25f, 0.7f, 0.18f},  {0.15f, 0.7f, 0.2f},   {0.15f, 0.7f, 0.25f},
    {0.2f, 0.7f, 0.2f}};

float Random() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }
}  // namespace ball_physics_local

namespace BPL = ball_physics_local;

float Ball_GetRadius() { return BALL_RADIUS_UNSCALED * Ball_GetScale(); }
int32_t Ball_GetPhysicsMode() { return BPL::physics_mode; }
const char* Ball_GetPhysicsError() { return BPL::error; }

BALL_KINEMATIC_STATE* Ball_GetKinematicState(const GAME_BALL* ball) { return ball ? ball->kinematic : nullptr; }

void Ball_SetUpPhysics() {
  for (BALL_KINEMATIC_STATE& s : BPL::statics) s = BALL_KINEMATIC_STATE{};
  KZHEAPINTERFACE* heap = Main_GetMainHeap();
  if (BPL::heap_block && heap) heap->Free(BPL::heap_block, BPL::kFileHash, __LINE__);
  BPL::heap_block = nullptr;
  BPL::error = "";
  const int32_t count = Ball_GetBallCount();
  if (count > BALL_STATIC_RECORDS) {
    const uint32_t bytes = static_cast<uint32_t>((count - BALL_STATIC_RECORDS) * sizeof(BALL_KINEMATIC_STATE));
    void* block = heap ? heap->Alloc(bytes, alignof(BALL_KINEMATIC_STATE), 0, BPL::kFileHash, __LINE__) : nullptr;
    if (block) {
      std::memset(block, 0, bytes);
      BPL::heap_block = static_cast<BALL_KINEMATIC_STATE*>(block);
    } else {
      BPL::error = "ball physics: no heap block for the states past the tenth";
    }
  }
  int32_t n = 0;
  for (GAME_BALL* b = Ball_GetFirstBall(); b; b = b->next, ++n) {
    BALL_KINEMATIC_STATE* s = n < BALL_STATIC_RECORDS ? &BPL::statics[n]
                              : BPL::heap_block        ? &BPL::heap_block[n - BALL_STATIC_RECORDS]
                                                       : nullptr;
    b->kinematic = s;
    if (s) BPL::SetUpRecord(s);
    Ball_MirrorIntoRecord(b);
  }
  MultiAnim_SetBallRimConstants(Ball_GetScale());
  for (GAME_BALL* b = Ball_GetFirstBall(); b; b = b->next)
    if (BALL_KINEMATIC_STATE* s = b->kinematic) {
      s->inertia = BALL_INERTIA;
      s->inverse_inertia = BALL_INVERSE_INERTIA;
    }
  Ball_SetUpHandRecordsForGame();
  BPL::physics_mode = BPL::PhysicsMode();
}

void Ball_ResetPhysics() {
  Ball_ClearDrivenObjects();
  Ball_SetUpDrivenObjects(0);
  Ball_ClearBallDrivers();
  Ball_SetUpPhysics();
  Ball_ResetForecast();
  Ball_ResetShotRecord();
  Ball_ResetShotPresses();
  Ball_ResetShotLayers();
  Ball_ResetTrackedAttempt();
  Ball_BuildBodyTriangleNormals();
  Ball_InstallFreeStates();
}

void Ball_FreePhysicsBlocks() {
  if (BPL::heap_block) {
    for (GAME_BALL* b = Ball_GetFirstBall(); b; b = b->next)
      if (b->kinematic >= BPL::heap_block && b->kinematic < BPL::heap_block + (Ball_GetBallCount() - BALL_STATIC_RECORDS))
        b->kinematic = nullptr;
    if (KZHEAPINTERFACE* heap = Main_GetMainHeap()) heap->Free(BPL::heap_block, BPL::kFileHash, __LINE__);
    BPL::heap_block = nullptr;
  }
  Ball_FreeHandRecordBlock();
}

void Ball_FreePhysicsBlocksAndRecorder() {
  Ball_FreePhysicsBlocks();
  Ball_ResetForecast();
}

void Ball_Integrate(BALL_KINEMATIC_STATE* out, const BALL_KINEMATIC_STATE* in, float dt, int32_t spin_frozen,
                    int32_t gravity) {
  if (!out || !in) return;
  if (out != in) std::memcpy(out, in, BALL_STEPPED_BYTES);
  if (dt == 0.0f) {
    for (int32_t i = 0; i < 4; ++i) {
      out->velocity_m[i] = out->inverse_mass * out->momentum[i];
      out->angular_velocity[i] = out->inverse_inertia * out->angular_momentum[i];
    }
  } else {
    if (!spin_frozen)
      for (int32_t i = 0; i < 4; ++i) out->angular_velocity[i] = out->inverse_inertia * out->angular_momentum[i];
    for (int32_t i = 0; i < 3; ++i) out->position_m[i] += out->velocity_m[i] * dt;
    if (gravity) out->position_m[1] -= 0.5f * dt * dt * BALL_GRAVITY_SI;
    out->position_m[3] = 1.0f;
    out->momentum[3] = 0.0f;
    if (gravity) out->momentum[1] -= dt * BALL_GRAVITY_SI * out->mass;
    for (int32_t i = 0; i < 4; ++i) out->velocity_m[i] = out->inverse_mass * out->momentum[i];
    if (!spin_frozen) {
      float* q = out->integrated_orientation;
      const float* w = out->angular_velocity;
      // (0, w) (x) q, scalar first.
      const float d[4] = {-(w[0] * q[1] + w[1] * q[2] + w[2] * q[3]), w[0] * q[0] + w[1] * q[3] - w[2] * q[2],
                          w[1] * q[0] + w[2] * q[1] - w[0] * q[3], w[2] * q[0] + w[0] * q[2] - w[1] * q[1]};
      for (int32_t i = 0; i < 4; ++i) q[i] += 0.5f * dt * d[i];
      const float len = BPL::Length4(q);
      if (len > 0.0f)
        for (int32_t i = 0; i < 4; ++i) q[i] /= len;
    }
  }
  if (dt == 0.0f || !spin_frozen) {
    BPL::ToAngleUnits(out);
    std::memcpy(out->orientation, out->integrated_orientation, sizeof out->orientation);
  }
  for (int32_t i = 0; i < 3; ++i) {
    out->velocity[i] = out->velocity_m[i] * 100.0f;
    out->position[i] = out->position_m[i] * 100.0f;
  }
  out->velocity[3] = 0.0f;
  out->position[3] = 1.0f;
}

int32_t Ball_TimeToHeight(const BALL_KINEMATIC_STATE* state, float* out_time, float height) {
  if (!state || !out_time) return 0;
  float roots[2] = {0.0f, 0.0f};
  const int32_t n =
      Util_SolveQuadratic(roots, -BALL_HALF_GRAVITY_SI, state->velocity_m[1], state->position_m[1] - height);
  if (n <= 0) return 0;
  float first = roots[0], second = n > 1 ? roots[1] : roots[0];
  if (second < first) {
    const float t = first;
    first = second;
    second = t;
  }
  if (second > first && first > 0.0f) {
    *out_time = first;
    return 1;
  }
  if (second > 0.0f) {
    *out_time = second;
    return 1;
  }
  return 0;
}

void Ball_SolveLaunchVelocity(int32_t angle, const float from[4], const float to[4], float out_velocity[4],
                              float* out_time) {
  if (!from || !to) return;
  // The division by the tangent needs a positive angle.
  if (angle <= 0) angle = 1;
  float tangent = FLT_MAX;
  if (angle != 0x4000) {
    float s = 0.0f, c = 0.0f;
    Util_AngleSinCos(angle, &s, &c);
    tangent = c != 0.0f ? s / c : FLT_MAX;
  }
  const float dx = to[0] - from[0], dz = to[2] - from[2], dy = to[1] - from[1];
  const float d = std::sqrt(dx * dx + dz * dz);
  const float t = std::sqrt(std::fmax(0.001f, (dy + d / tangent) * 2.0f / BALL_GRAVITY_SI));
  float vy = BALL_HALF_GRAVITY_SI * t + dy / t;
  if (vy * vy / (2.0f * BALL_GRAVITY_SI) > 5.0f * d && d > 0.5f) vy = std::sqrt(2.0f * BALL_GRAVITY_SI * 5.0f * d);
  if (out_velocity) BPL::Set4(out_velocity, dx / t, vy, dz / t, 0.0f);
  if (out_time) *out_time = t;
}

void Ball_LaunchToPoint(BALL_KINEMATIC_STATE* state, const float target[4], float time, float spin,
                        int32_t with_spin) {
  if (!state || !target || !(time > 0.0f)) return;
  const float* p = state->position_m;
  const float dx = target[0] * 0.01f - p[0], dz = target[2] * 0.01f - p[2];
  BPL::Set4(state->velocity_m, dx / time, (target[1] * 0.01f - p[1]) / time + BALL_HALF_GRAVITY_SI * time, dz / time,
            0.0f);
  for (int32_t i = 0; i < 4; ++i) state->momentum[i] = state->mass * state->velocity_m[i];
  if (with_spin) {
    const float len = std::sqrt(dx * dx + dz * dz);
    const float f = len > 0.0f ? spin * 0.017453292f / len : 0.0f;
    BPL::Set4(state->angular_velocity, -dz * f, 0.0f, dx * f, 0.0f);
    for (int32_t i = 0; i < 4; ++i) state->angular_momentum[i] = state->inertia * state->angular_velocity[i];
  }
  Ball_Integrate(state, state, 0.0f, 0, 1);
}

void Ball_SetState(BALL_KINEMATIC_STATE* state, const BALL_KINEMATIC_STATE* source, const float velocity[4],
                   const float spin[4], const BALL_CONTACT_SAMPLE* sample) {
  if (!state || !source || !velocity || !spin || !sample) return;
  Ball_Integrate(state, source, sample->time, 0, 1);
  BPL::SetPositionCm(state, sample->position);
  std::memcpy(state->velocity, velocity, sizeof state->velocity);
  std::memcpy(state->spin, spin, sizeof state->spin);
  BPL::RebuildSI(state);
  Ball_Integrate(state, state, 0.0f, 0, 1);
}

void Ball_SyncFromCentimetres(BALL_KINEMATIC_STATE* state) {
  if (!state) return;
  for (int32_t i = 0; i < 4; ++i) {
    state->velocity_m[i] = state->velocity[i] * 0.01f;
    state->momentum[i] = state->mass * state->velocity_m[i];
    state->angular_velocity[i] = state->spin[i] * BPL::kAngleUnitToRadians;
    state->angular_momentum[i] = state->inertia * state->angular_velocity[i];
  }
}

void Ball_SyncPositionFromCentimetres(BALL_KINEMATIC_STATE* state) {
  if (!state) return;
  for (int32_t i = 0; i < 3; ++i) state->position_m[i] = state->position[i] * 0.01f;
  state->position_m[3] = 1.0f;
  std::memcpy(state->integrated_orientation, state->orientation, sizeof state->orientation);
}

int32_t Ball_StepPlaced(GAME_BALL* ball, BALL_KINEMATIC_STATE* state) {
  if (ball) ball->handler_word = 0;
  if (!state) return 0;
  for (int32_t i = 0; i < 4; ++i) state->velocity[i] = state->spin[i] = 0.0f;
  BPL::RebuildSI(state);
  return 0;
}

void Ball_DeflectOffPlayer(BALL_KINEMATIC_STATE* state, const float n[4], const float m[4], const float u[4],
                           float k, float f, float c) {
  if (!state || !n || !m || !u) return;
  float* v = state->velocity;
  float before[4];
  std::memcpy(before, v, sizeof before);
  const float s0 = BPL::Length4(v);
  if (s0 > 0.0f) {
    float b = -BPL::Dot4(n, v);
    if (b < 0.0f) b = -BPL::Dot4(m, v);
    if (b > 0.0f) {
      const float dm = -BPL::Dot4(m, v);
      for (int32_t i = 0; i < 4; ++i) v[i] += (2.0f - c) * b * n[i];
      float s = 0.0f;
      Util_AngleSinCos(static_cast<int32_t>(dm * 16384.0f / s0), &s, nullptr);
      const float cut = (1.0f - f) * s;
      for (int32_t i = 0; i < 4; ++i) v[i] -= v[i] * cut;
    } else {
      const float len = BPL::Length4(v);
      for (int32_t i = 0; i < 4; ++i) v[i] = v[i] * (1.0f - f) * (1.0f - f) + n[i] * (len * f);
    }
  }
  const float ul = BPL::Length4(u);
  const float um = BPL::Dot4(u, m);
  if (ul > 0.0f && um > 0.0f) {
    for (int32_t i = 0; i < 4; ++i) v[i] += k * um / ul * u[i];
    const float cap = std::fmax(ul, s0), len = BPL::Length4(v);
    if (len > cap)
      for (int32_t i = 0; i < 4; ++i) v[i] *= cap / len;
  }
  const float r1 = BPL::Random(), r2 = BPL::Random(), r3 = BPL::Random();
  float spin[4] = {0.5f - r3, 0.5f - r2, 0.5f - r1, 0.0f};
  const float sl = BPL::Length4(spin);
  const float rate = std::fmax(131072.0f, sl * 131072.0f);
  for (int32_t i = 0; i < 4; ++i) state->spin[i] = sl > 0.0f ? spin[i] / sl * rate : 0.0f;
  const float len = BPL::Length4(v);
  if ((len > 1219.2f && len >= 2.0f * s0) || std::isnan(len)) std::memcpy(v, before, sizeof before);
  if (v[1] - before[1] > 400.0f) v[1] = before[1] + 400.0f;
  if (v[1] > 500.0f) v[1] = 500.0f;
  BPL::RebuildSI(state);
}

void Ball_DeflectFromSample(BALL_KINEMATIC_STATE* state, const BALL_KINEMATIC_STATE* source,
                            const BALL_CONTACT_SAMPLE* sample) {
  if (!state || !source || !sample) return;
  Ball_Integrate(state, source, sample->time, 0, 1);
  BPL::SetPositionCm(state, sample->position);
  const int32_t kind = sample->kind < 0 ? 0 : sample->kind > 20 ? 20 : sample->kind;
  const BPL::CONTACT_TERMS& t = BPL::kContactTerms[kind];
  Ball_DeflectOffPlayer(state, sample->normal, sample->second, sample->player_velocity, t.k, t.f, t.c);
  Ball_Integrate(state, state, 0.0f, 0, 1);
}

// Ten players standing in the collision world for the ball benchmarks, five
// about each basket (a shape set of six boxes, kinds 2..7: legs, torso,
// head, two raised arms and the hands above the head), off the benchmarks'
// release spots; and the ball's player test and rolling stop written
// naively: every player's shapes swept, each set in its own frame, without
// the world sweep's near-region pre-test, with the responses of
// Ball_TestPlayerContact and Ball_RollOnFloor.
#pragma once
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/memory/window.h"
#include "gameplay/actors/collision/collision_shape.h"
#include "gameplay/actors/collision/collision_sweep.h"
#include "gameplay/actors/collision/collision_world.h"
#include "gameplay/ball/physics/ball_contacts.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/ball/physics/ball_physics.h"
#include "gameplay/ball/physics/rim_geometry.h"
#include "gameplay/players/clips/resource_fixups.h"
#include "tools/collision/shape_set_writer.h"

namespace bench_court_players {

constexpr int kPlayers = 10;

struct COURT_PLAYERS {
  COLLISION_SHAPE_SET* set = nullptr;
  KZMATRIX owners[kPlayers] = {};

  COURT_PLAYERS() {
    struct BOX {
      uint32_t kind;
      float lo[3], hi[3];
    };
    const BOX boxes[6] = {{3, {-20, 0, -12}, {20, 90, 12}},    {2, {-25, 90, -15}, {25, 160, 15}},
                          {5, {-12, 160, -12}, {12, 190, 12}}, {6, {-40, 100, -10}, {-25, 220, 10}},
                          {7, {25, 100, -10}, {40, 220, 10}},  {4, {-15, 220, -10}, {15, 240, 10}}};
    SHAPE_SET_DESCRIPTION d;
    for (const BOX& b : boxes)
      d.shapes.push_back(
          ShapeSetWriter_Box(b.kind, {b.lo[0], b.lo[1], b.lo[2], 1.0f}, {b.hi[0], b.hi[1], b.hi[2], 1.0f}));
    std::vector<uint8_t> bytes;
    if (!ShapeSetWriter_Build(d, &bytes)) std::abort();
    void* page = Window_AllocPages(bytes.size(), 1);
    std::memcpy(page, bytes.data(), bytes.size());
    if (!Actor_CheckShapeSet(page, bytes.size())) std::abort();
    set = static_cast<COLLISION_SHAPE_SET*>(page);
    Player_FixUpCollisionShapes(set);
    // Both sides of the lane under the basket, the elbows and the top of
    // the key: {x, distance in front of the rim's centre}.
    const float spots[5][2] = {{-140.0f, 120.0f}, {40.0f, 90.0f}, {-230.0f, 420.0f}, {230.0f, 450.0f},
                               {60.0f, 640.0f}};
    Actor_StartCollisionWorld();
    for (int i = 0; i < kPlayers; ++i) {
      const float side = i < 5 ? 1.0f : -1.0f;
      for (int k = 0; k < 4; ++k) owners[i].m[k][k] = 1.0f;
      owners[i].m[3][0] = spots[i % 5][0];
      owners[i].m[3][2] = side * (RIM_CENTRE_Z - spots[i % 5][1]);
    }
    Stand(true);
  }
  // The players in the world, or an empty court.
  void Stand(bool on) {
    if (on == standing) return;
    for (int i = 0; i < kPlayers; ++i) {
      if (!on) {
        Actor_UnregisterShapeSet(set, &owners[i]);
      } else if (Actor_RegisterShapeSet(set, &owners[i]) < 0) {
        std::abort();
      }
    }
    standing = on;
  }

 private:
  bool standing = false;
};

// Every player's shapes swept, each set in its own frame, without the
// world's near-region pre-test: the nearest shape hit, or no hit.
inline COLLISION_SWEEP_RESULT NaiveSweep(const COLLISION_SWEEP_QUERY& q) {
  COLLISION_SWEEP_RESULT r{};
  r.t = 1.0f;
  r.hit_kind = COLLISION_HIT_NONE;
  if (q.motion.x == 0.0f && q.motion.y == 0.0f && q.motion.z == 0.0f) return r;  // as the world sweep
  COLLISION_SET_CURSOR cursor;
  for (int more = Actor_FirstShapeSet(&cursor); more; more = Actor_NextShapeSet(&cursor)) {
    COLLISION_SWEEP_QUERY local;
    Actor_QueryToLocal(cursor.owner, &local, &q);
    const COLLISION_SHAPE* shapes = cursor.set->shapes.get();
    COLLISION_SWEEP_RESULT lr = r;
    for (uint32_t i = 0; i < cursor.set->count; ++i) {
      const COLLISION_SHAPE* shape = &shapes[i];
      if (!((q.kind_mask >> (shape->kind_word & 31u)) & 1u)) continue;
      lr.t = r.t;
      lr.primitive_count = r.primitive_count;
      if (!Actor_SweepShape(&local, shape, &lr)) continue;
      lr.hit_kind = COLLISION_HIT_SHAPE;
      lr.hit.shape.shape = shape;
      Actor_ResultToWorld(&r, &lr, cursor.owner);
    }
  }
  return r;
}

// The ball's player test over the naive sweep, with the response of
// Ball_TestPlayerContact.
inline int32_t NaivePlayerContact(float* dt, BALL_KINEMATIC_STATE* next, const BALL_KINEMATIC_STATE* previous) {
  const COLLISION_SWEEP_QUERY q = Ball_MakeSweepQuery(previous, next, Ball_GetArenaClamp() ? 0xEE : 0xFE);
  const COLLISION_SWEEP_RESULT r = NaiveSweep(q);
  if (r.hit_kind != COLLISION_HIT_SHAPE) return 0;
  *dt *= r.t;
  float n[4] = {r.normal.x, r.normal.y, r.normal.z, 0.0f};
  const float l = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  if (l > 0.0f)
    for (int i = 0; i < 3; ++i) n[i] /= l;
  Ball_RespondToContact(next, previous, r.t, *dt, BALL_MIN_SPEED_PLAYER, n, &BALL_SURFACE_PLAYER, 0);
  return 1;
}

// Ball_RollOnFloor with its stop at a player over the naive sweep: 1 when
// the ball has come to rest.
inline int32_t NaiveRollOnFloor(BALL_KINEMATIC_STATE* next, const BALL_KINEMATIC_STATE* previous, float* dt) {
  constexpr float kUp[4] = {0.0f, 1.0f, 0.0f, 0.0f};
  std::memcpy(next, previous, BALL_STEPPED_BYTES);
  const float r = Ball_GetRadius() * 0.01f;
  auto dot = [](const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
  const bool still = dot(next->velocity_m, next->velocity_m) == 0.0f &&
                     dot(next->angular_velocity, next->angular_velocity) == 0.0f;
  if (!still)
    for (int i = 0; i < 3; ++i) next->momentum[i] += -0.4f * *dt * next->velocity_m[i];
  next->momentum[1] = 0.0f;
  next->position_m[1] = r;
  next->position[1] = r * 100.0f;
  for (int i = 0; i < 4; ++i) next->velocity_m[i] = next->momentum[i] * next->inverse_mass;
  Ball_ApplyFrictionImpulse(kUp, next, *dt * next->mass * BALL_GRAVITY_SI, &BALL_SURFACE_FLOOR.friction);
  Ball_Integrate(next, next, *dt, 0, 0);
  const COLLISION_SWEEP_QUERY q = Ball_MakeSweepQuery(previous, next, 0xFE);
  const COLLISION_SWEEP_RESULT hit = NaiveSweep(q);
  if (hit.hit_kind != COLLISION_HIT_NONE) {
    const float at[3] = {previous->position[0] + q.motion.x * hit.t, previous->position[1] + q.motion.y * hit.t,
                         previous->position[2] + q.motion.z * hit.t};
    for (int i = 0; i < 3; ++i) {
      next->position[i] = at[i];
      next->position_m[i] = at[i] * 0.01f;
      next->velocity[i] = next->velocity_m[i] = next->momentum[i] = 0.0f;
      next->spin[i] = next->angular_velocity[i] = next->angular_momentum[i] = 0.0f;
    }
  }
  const float v = std::sqrt(dot(next->velocity_m, next->velocity_m));
  const float w = std::sqrt(dot(next->angular_velocity, next->angular_velocity));
  return v < 0.05f && w < 0.2f ? 1 : 0;
}

}  // namespace bench_court_players

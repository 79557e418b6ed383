/*
 * Planar maths for the team AI, plus a list sort that copies its items into the caller's array
 * before ordering them. The two actor functions check their actors and physics and give zeros when
 * either is absent. The point functions read their arrays unchecked. The basket distance and the
 * sort build on the shared geometry's basket vector and record sort.
 */
#include "gameplay/teamai/geometry/list_geometry.h"

#include <algorithm>
#include <cmath>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"

float TeamAI_SquaredDistanceToPoint(const GAME_ACTOR* actor, const float point[4]) {
  // A missing actor reads as distance 0, the same as standing on the point, so a nearness test
  // needs a valid actor first.
  if (!actor || !actor->physics || !point) return 0.0f;
  const float dz = point[2] - actor->physics->position[2], dx = point[0] - actor->physics->position[0];
  return dz * dz + dx * dx;
}

void TeamAI_ActorOffset(const GAME_ACTOR* a, const GAME_ACTOR* b, float out[4]) {
  if (!out) return;
  if (!a || !b || !a->physics || !b->physics) {
    out[0] = out[1] = out[2] = out[3] = 0.0f;
    return;
  }
  out[0] = b->physics->position[0] - a->physics->position[0];
  out[1] = 0.0f;
  out[2] = b->physics->position[2] - a->physics->position[2];
  out[3] = 0.0f;
}

float TeamAI_SquaredDistanceToBasket(const float point[4]) {
  float v[4] = {};
  TeamAI_VectorToOffenceBasket(point, v);
  // Only x and z count here; the w difference that TeamAI_VectorToOffenceBasket also returns is
  // left out.
  return v[0] * v[0] + v[2] * v[2];
}

void TeamAI_RotatePlanarVector(int32_t heading, const float v[4], float out[4]) {
  // The input is copied and the result held apart, so out may be the same array as v.
  const KZVECTOR4 in = {v[0], v[1], v[2], 0.0f};
  KZVECTOR4 r;
  Util_RotateVecByAngle16(&r, &in, heading);
  out[0] = r.x;
  out[1] = r.y;
  out[2] = r.z;
  out[3] = 0.0f;
}

void TeamAI_LerpPoint(const float a[4], const float b[4], float t, float out[4]) {
  // t is not clamped: 1.5 lands half a segment beyond B.
  for (int32_t i = 0; i < 4; ++i) out[i] = a[i] + (b[i] - a[i]) * t;
}

int32_t TeamAI_IntersectLinePlane(const float a[4], const float b[4], const float c[4], const float n[4],
                                  float out[4]) {
  float u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const float length = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
  // Coinciding A and B leave u zero, which makes along zero below and returns A.
  if (length > 0.0f)
    for (float& x : u) x /= length;
  const float across = n[0] * (c[0] - a[0]) + n[1] * (c[1] - a[1]) + n[2] * (c[2] - a[2]);
  const float along = n[0] * u[0] + n[1] * u[1] + n[2] * u[2];
  if (along == 0.0f) {
    for (int32_t i = 0; i < 4; ++i) out[i] = a[i];
    return across != 0.0f ? 1 : 0;
  }
  // u has unit length, so t is a signed distance from A, not bounded by B; the length of N cancels
  // out. With A at height 10, B at 8 and a level plane at 0, across is -10, along -1 and t 10,
  // which passes B and lands on 0.
  const float t = across / along;
  for (int32_t i = 0; i < 3; ++i) out[i] = a[i] + t * u[i];
  out[3] = a[3];
  return 1;
}

void TeamAI_BuildCorridorQuad(float out[4][4], const float p[4], const float q[4], float a, float b, float c,
                              float d) {
  float ux = q[0] - p[0], uz = q[2] - p[2];
  const float length = std::sqrt(ux * ux + uz * uz);
  if (length > 0.0f) {
    ux /= length;
    uz /= length;
  }
  // The corners run round the outline in order. P (0, 0), Q (0, 100) in x and z, with a = b = 10
  // and c = d = 5, give (-10, -5), (-10, 105), (10, 105), (10, -5).
  const float nx = -uz, nz = ux;
  const auto corner = [&](float* o, const float* base, float along, float side) {
    o[0] = base[0] + along * ux + side * nx;
    o[1] = base[1];
    o[2] = base[2] + along * uz + side * nz;
    o[3] = base[3];
  };
  corner(out[0], p, -c, a);
  corner(out[1], q, d, b);
  corner(out[2], q, d, -b);
  corner(out[3], p, -c, -a);
}

int32_t TeamAI_SortListByValue(void* first, void* (*next)(void* item), TEAMAI_ITEM_VALUE* out, int32_t capacity,
                               float (*value)(void* item),
                               int32_t (*swap_test)(const TEAMAI_ITEM_VALUE* later, const TEAMAI_ITEM_VALUE* earlier)) {
  if (!out || !next || !value) return 0;
  int32_t n = 0;
  // Items past the capacity are dropped in list order before sorting, whatever their values.
  for (void* item = first; item && n < capacity; item = next(item)) out[n++] = {item, value(item)};
  if (!swap_test) return n;
  // The record sort's test sees bytes; the pair test rides beside it.
  static int32_t (*pair_test)(const TEAMAI_ITEM_VALUE*, const TEAMAI_ITEM_VALUE*) = nullptr;
  // The static lets the lambda reach the caller's test without capturing it. A swap test must not
  // call this function itself, as that would replace the pointer in mid-sort.
  pair_test = swap_test;
  TeamAI_SortRecords(out, n, static_cast<int32_t>(sizeof(TEAMAI_ITEM_VALUE)), [](const void* later, const void* earlier) {
    return pair_test(static_cast<const TEAMAI_ITEM_VALUE*>(later), static_cast<const TEAMAI_ITEM_VALUE*>(earlier));
  });
  return n;
}

float TeamAI_ScaleFrameTime(const ANIM_LAYER* layer, const uint32_t timing[2], int32_t n) {
  if (!layer || !timing) return 0.0f;
  // Bits of 1 give 30 here, so n = 15 makes 0.5; a low byte of 30 adds 0.5, and a rate of 2 halves
  // the sum to 0.5.
  const float frames_per_step = 60.0f / static_cast<float>(((timing[0] >> 23) & 7u) + 1u);
  const float t = static_cast<float>(n) / frames_per_step + static_cast<float>(timing[1] & 0xFFu) / 60.0f;
  if (layer->rate == 0.0f) return layer->end_time;
  return std::min(t / layer->rate, layer->end_time);
}

// Small geometry and list helpers of the team AI beside the shared planar
// geometry (team_ai_geometry.h): squared planar distances, the offset
// between two actors, a planar turn, a point blend, a line's crossing of
// a plane, the corridor quad around a segment, a linked list sorted by a
// value, and a clip time scaled from frame counts. Points are four floats
// (x, height, z, w); headings are 16-bit angles (0 along +z, 0x4000 along
// +x). Pure computation apart from the basket query.
#pragma once
#include <cstdint>

struct ANIM_LAYER;
struct GAME_ACTOR;

// (P.z - A.z)^2 + (P.x - A.x)^2.
float TeamAI_SquaredDistanceToPoint(const GAME_ACTOR* actor, const float point[4]);
// (B.x - A.x, 0, B.z - A.z, 0).
void TeamAI_ActorOffset(const GAME_ACTOR* a, const GAME_ACTOR* b, float out[4]);
// Squared planar distance from P to the basket the offence attacks.
float TeamAI_SquaredDistanceToBasket(const float point[4]);
// (V.x cos h + V.z sin h, V.y, V.z cos h - V.x sin h, 0).
void TeamAI_RotatePlanarVector(int32_t heading, const float v[4], float out[4]);
// A + (B - A) t on all four components.
void TeamAI_LerpPoint(const float a[4], const float b[4], float t, float out[4]);
// Where the line from A toward B meets the plane through C with normal N
// (out := A + t u, u the unit vector of B - A): 1. A line parallel to the
// plane gives A, with 1 when A lies off the plane and 0 when in it.
int32_t TeamAI_IntersectLinePlane(const float a[4], const float b[4], const float c[4], const float n[4],
                                  float out[4]);
// The quad around P..Q: with u the planar unit vector from P to Q and
// n = (-u.z, 0, u.x), the corners P - c u + a n, Q + d u + b n,
// Q + d u - b n, P - c u - a n.
void TeamAI_BuildCorridorQuad(float out[4][4], const float p[4], const float q[4], float a, float b, float c,
                              float d);

// {item, value} pairs of a linked list in list order, then sorted by
// adjacent-swap passes (a pair moves before the one ahead of it when the
// test says so). Returns the count (at most capacity).
struct TEAMAI_ITEM_VALUE {
  void* item;
  float value;
};
int32_t TeamAI_SortListByValue(void* first, void* (*next)(void* item), TEAMAI_ITEM_VALUE* out, int32_t capacity,
                               float (*value)(void* item),
                               int32_t (*swap_test)(const TEAMAI_ITEM_VALUE* later, const TEAMAI_ITEM_VALUE* earlier));

// A clip time from n frames of a timing pair: (n / (60 / (bits 23..25 of
// word 0 + 1)) + (the low byte of word 1) / 60) / the layer's rate, at most
// the layer's end time. A layer at rate 0 gives its end time.
float TeamAI_ScaleFrameTime(const ANIM_LAYER* layer, const uint32_t timing[2], int32_t n);

// Collision shape operations: sets of spheres that ride on joints and boxes
// that stand for court objects, with the small geometric tests the contact,
// collision and avoidance code builds on. Pure functions over the records
// below; nothing allocates or keeps state.
//
// Spheres carry an id; a contact bit matrix is one 32-bit word per id, bit j
// of word i meaning sphere i touches sphere j (ids taken mod 32 for the bit).
// Boxes are axis-aligned in their own frame; the orientation and its
// transpose carry points between the frames.
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"

struct COLLISION_SPHERE {
  KZVECTOR4 centre;
  float radius;
  int32_t id;  // joint index, or the sphere id of a contact bit matrix
  uint32_t words[2];
};
static_assert(sizeof(COLLISION_SPHERE) == 32, "sphere record");

struct COLLISION_SPHERE_SET {
  int32_t count;
  COLLISION_SPHERE* spheres;
};

struct COLLISION_BOX {
  KZVECTOR4 min;  // w 1
  KZVECTOR4 max;  // w 1
  KZMATRIX orientation;
  KZMATRIX transposed;
};
static_assert(sizeof(COLLISION_BOX) == 160, "two corners and two matrices");

// {min x, min z, max x, max z}
struct COLLISION_PLANAR_BOUNDS {
  float min_x, min_z, max_x, max_z;
};

// 1 when any sphere of a overlaps any sphere of b (touching counts); every
// overlapping pair sets its bits in both matrices.
int Util_SphereSetsOverlap(const COLLISION_SPHERE_SET* a, const COLLISION_SPHERE_SET* b, uint32_t* matrix_ab,
                           uint32_t* matrix_ba);
// out (with room for set's count spheres) gets every centre moved by its
// joint's matrix, radii times scale; bounds, when asked, the planar box of
// the moved spheres grown by their radii (an empty set: +inf .. -inf).
void Anim_TransformSphereSet(const COLLISION_SPHERE_SET* set, const KZMATRIX* joints, float scale,
                             COLLISION_SPHERE_SET* out, COLLISION_PLANAR_BOUNDS* bounds);
// Smallest gap from the point to a sphere's surface (0 inside one);
// 3.4028235e38 for an empty set.
float Util_DistanceToSphereSet(const COLLISION_SPHERE_SET* set, const KZVECTOR4* point);

// flat: y is not tested.
int Util_PointInGrownBox(const COLLISION_BOX* box, const KZVECTOR4* point, float margin, int flat);
int Util_PointInShrunkBox(const COLLISION_BOX* box, const KZVECTOR4* point, float margin, int flat);
// 0 when the point lies outside the box grown by margin; else moves it out
// through the nearest grown face, clearance beyond it, and returns 1.
int Util_PushPointOutOfBox(const COLLISION_BOX* box, KZVECTOR4* point, float margin, float clearance, int flat);
void Util_BoxFromPoints(COLLISION_BOX* box, const KZVECTOR4* p, const KZVECTOR4* q);
// Number of face crossings of the segment; with exactly one it goes to
// first, with exactly two the nearer to first and the other to second.
int Util_SegmentBoxIntersections(const COLLISION_BOX* box, const KZVECTOR4* start, const KZVECTOR4* end, int flat,
                                 KZVECTOR4* first, KZVECTOR4* second);
int Util_PointInOrientedBox(const COLLISION_BOX* box, const KZVECTOR4* point, float margin, int flat);

// Solving three-joint limb chains (shoulder or hip, elbow or knee, hand or
// foot) so that the chain's end reaches a target point, within joint limits.
//
// The limb pass of the post-animation step fills one root, middle and end
// record per chain from the pose (world positions and orientations) and
// writes the three resulting rotations back: the root's new orientation
// relative to its reference orientation, the middle's relative to the
// root's new one and the end's relative to the middle's new one (the end
// keeps its world orientation). Each result carries a limit error so that
// the caller can tell how far a limit cut the request short: 0 when no
// limit was hit, sin² of half the angle beyond a bend limit, 1 - cos of the
// correction of a cone limit.
//
// A bend limit is the range of the interior angle at a hinge (180 degrees
// is a straight limb); a cone limit bounds the direction of a ball joint's
// bone by a spherical polygon around a centre direction, with a twist range
// interpolated over the polygon. Quaternions are (w, x, y, z); products are
// Hamilton products, the right-hand factor applied first. The hinge axis
// must be a unit vector along (b - a) x (c - b): a positive turn about it
// folds the joint.
//
// Plain functions; nothing allocates or keeps state. Deterministic.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/math/matrix.h"
#include "engine/math/quaternion.h"

struct LIMB_ROTATION {
  KZQUATERNION rotation;
  float limitError;
};
static_assert(sizeof(LIMB_ROTATION) == 20, "a rotation and its limit error");

// Cosine and sine of the smallest and the largest interior angle. A missing
// limit counts as {1, 0, -1, 0}, the full range 0 to 180 degrees.
struct BEND_LIMIT {
  float cosMin;
  float sinMin;
  float cosMax;
  float sinMax;
};
static_assert(sizeof(BEND_LIMIT) == 16, "four floats");

struct CONE_LIMIT_VERTEX {
  KZVECTOR4 direction;  // unit
  int32_t twistMin;     // 16-bit angles
  int32_t twistMax;
  int32_t words[2];
};
static_assert(sizeof(CONE_LIMIT_VERTEX) == 32, "a direction, two twists and two words");

// The vertices, in order, run counter-clockwise about the centre (seen from
// outside the sphere) and close into a polygon; sector i is the spherical
// triangle (centre, vertex i, vertex i + 1). Fewer than three vertices
// limit nothing.
struct CONE_LIMIT {
  KZVECTOR4 centre;  // unit
  int32_t centreTwistMin;
  int32_t centreTwistMax;
  int32_t vertexCount;
  const CONE_LIMIT_VERTEX* vertices;
};

// One row per skeleton joint: the cone limit of the joint as a chain root or
// end, the bend limit of the joint as a chain middle; null for none.
struct LIMB_LIMIT_ROW {
  const CONE_LIMIT* cone;
  const BEND_LIMIT* bend;
};
constexpr int32_t LIMB_LIMIT_JOINTS = 21;
// The elbows of the hand chains (joints 13 and 19) bend from 21 to 170
// degrees; no other joint is limited.
extern const BEND_LIMIT LIMB_ELBOW_BEND_LIMIT;
extern const LIMB_LIMIT_ROW LIMB_LIMIT_TABLE[LIMB_LIMIT_JOINTS];

// The clamped direction of Anim_ClampToCone with the twist range there.
struct LIMB_CONE_CLAMP {
  KZVECTOR4 direction;
  int32_t twistMin;
  int32_t twistMax;
};

// A chain joint from the pose, in world space. The root also carries its
// second rotation, its orientation relative to its reference orientation
// (the reference being rotation x conj(second)).
struct LIMB_CHAIN_JOINT {
  KZVECTOR4 position;
  KZQUATERNION rotation;
};
struct LIMB_CHAIN_ROOT {
  KZVECTOR4 position;
  KZQUATERNION rotation;
  KZQUATERNION second;
};

// Bends root a, middle b and end c about the hinge n so that the end comes
// to target t: out_root turns the whole chain about a, out_middle the lower
// bone about b (both world-space deltas; the middle's applied before the
// root's). 1 when the target distance lies inside the bend range, else 0
// with the chain stopped at the nearer end of the range (a beyond-limit
// error only when the range is narrower than 0 to 180 degrees). A target at
// the root keeps the chain's current direction.
int32_t Anim_SolveTwoBone(const KZVECTOR4* a, const KZVECTOR4* b, const KZVECTOR4* c, const KZVECTOR4* t,
                          const KZVECTOR4* n, const BEND_LIMIT* limit, LIMB_ROTATION* out_root,
                          LIMB_ROTATION* out_middle);

// 1 when the unit direction lies inside the cone's polygon (on an edge
// counts as inside) with out = {direction, the twist range there}; else 0
// with the direction moved along the arc from the centre onto the polygon.
int32_t Anim_ClampToCone(const CONE_LIMIT* cone, const KZVECTOR4* direction, LIMB_CONE_CLAMP* out);

// Limits rotation q whose rotated bone direction is `bone`: outside the
// cone q is turned by the arc back onto it, then its twist about the
// clamped direction is cut to the range there. limitError = 1 - cos of the
// arc. 1 when the bone was inside the cone.
int32_t Anim_ApplyConeLimit(LIMB_ROTATION* q, const CONE_LIMIT* cone, const KZVECTOR4* bone);

// The whole chain: the two-bone solve about the hinge (given in the root
// joint's frame), the root's cone limit, the outputs as relative rotations,
// then the end's cone limit. Any limit may be null. 1 only when the target
// was reached within every limit; the outputs always hold the (limited)
// solution.
int32_t Anim_SolveLimbChain(const LIMB_CHAIN_ROOT* root, const LIMB_CHAIN_JOINT* middle, const LIMB_CHAIN_JOINT* end,
                            const KZVECTOR4* target, const KZVECTOR4* hinge, const CONE_LIMIT* root_cone,
                            const BEND_LIMIT* middle_bend, const CONE_LIMIT* end_cone, LIMB_ROTATION* out_root,
                            LIMB_ROTATION* out_middle, LIMB_ROTATION* out_end);

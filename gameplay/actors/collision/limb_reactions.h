// Limb reactions: a limb chain pushed in contact bends its joints by a
// limited rotation toward the push, which then springs back over the next
// 1.2 s; and the filter that decides which touches of a contested ball
// count, with the contact of a moving ball and one limb segment.
//
// A bend turns the direction from a bend joint to the chain's end joint
// toward that direction plus the push, at most half a turn per second and
// at least a tenth of the rotation per frame. A joint already bent this
// frame takes only 0.2 of its bend; a chain touching a joint that is still
// reacting bends with half the push. Without skeletons the bent rotations
// live only in the reaction records and the caller's pose copy: there is no
// pose to rebuild from them until the rendering engine's player models bring
// skeletons. Main thread only.
#pragma once
#include <cstdint>

#include "engine/math/quaternion.h"
#include "gameplay/actors/collision/collision_body.h"

struct GAME_ACTOR;

constexpr float LIMB_RECOVERY_RATE = 0.8333333f;  // strength per second
constexpr float LIMB_BLEND_RATE = 0.5f * 3.3333333f;
constexpr float LIMB_REPEAT_FACTOR = 0.2f;
constexpr float LIMB_CONTACT_SKIN = 0.254f;

// The pushes each chain received this frame (x, y, z, 0).
struct LIMB_CHAIN_PUSHES {
  float push[11][4];
};

// The contest contact record that the multi-actor animations' ball contest
// and tip-off fill; cleared until they exist.
struct CONTEST_CONTACT_RECORD {
  float time_limit;  // after it every contact counts
  GAME_ACTOR* owner;
  int32_t owner_only;
  GAME_ACTOR* first_toucher;  // the first opponent whose touch was held back
  int32_t block;
  float point[4];
  int32_t contact_id;  // compared with a toucher's linked contact id
};
CONTEST_CONTACT_RECORD* Actor_GetContestContact();

// Bends chains 0..10 in order and records the joints bent this frame in
// the body's reaction block; returns that mask.
uint32_t Actor_BendLimbsByPush(GAME_ACTOR* actor, const LIMB_CHAIN_PUSHES* pushes);
// pose: the 21 joint rotations being bent. Returns the joints it bent.
uint32_t Actor_BendLimbChain(int32_t chain, GAME_ACTOR* actor, const float push[4], uint32_t already_bent,
                             KZQUATERNION* pose);
// 1 while the joint's reaction is active; strength and blend move on by the
// frame time.
int32_t Actor_RecoverLimbBend(int32_t joint, GAME_ACTOR* actor);

// The ball (centre c) against the segment a..b, r the sum of the two radii:
// 1 on contact,
// with the contact point (r + 0.254 from the segment toward c) in out, the
// parameter along the segment (clamped to [0, limit]) and the unit normal.
struct LIMB_CONTACT {
  float point[4];
  float normal[4];
  float parameter;
  float radius;  // r with the skin
};
int32_t Actor_SphereLimbContact(const float a[4], LIMB_CONTACT* out, const float c[4], float ball_radius,
                                const float b[4], float segment_radius, float limit);

int32_t Actor_AcceptContestContact(GAME_ACTOR* actor, uint32_t bits);

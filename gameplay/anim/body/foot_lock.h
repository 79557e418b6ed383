// The corrections that keep an actor's feet on the floor after its pose
// has been evaluated for the frame, and the limb-target slots through
// which they hand their results to the limb pass:
//
// - foot locking: while a clip that was started on a planted foot blends
//   in, the root moves so that the planted foot nearly stays where it was;
//   a share of the drift is claimed by the foot's slot as an offset;
// - turning in place: a small turn about a pivot foot moves the root so
//   that the pivot keeps its place;
// - size correction: an actor drawn at a size factor other than 1 takes
//   longer or shorter steps, its whole pose moves with the root, and its
//   feet (and, in contact with a partner, its hands) get point targets
//   that ramp in over 0.2 s.
//
// The slots (LIMB_TARGET in anim_state.h) live for one frame: the
// corrections write them, the limb pass reads every slot whose weight is
// above 0 and clears the weight. A point written into a slot that holds a
// height-only target first takes that target's y, so the stride's height
// offset and the new point add up.
//
// Foot points are the local point (0, -6, 14) carried through the matrix
// of joint 8 (foot A) or joint 4 (foot B) of the actor's pose block.
// Main thread only; deterministic.
#pragma once
#include <cstdint>

struct ACTOR_PHYSICS;
struct COLLISION_SPHERE_SET;
struct GAME_ACTOR;
struct LIMB_TARGET;

constexpr int32_t FOOT_JOINT_A = 8;
constexpr int32_t FOOT_JOINT_B = 4;
constexpr int32_t HAND_JOINT_A = 14;
constexpr int32_t HAND_JOINT_B = 20;
constexpr float FOOT_LOCK_CLAIM_SHARE = 0.3f;
constexpr float FOOT_LOCK_ROOT_SHARE = 0.75f;
constexpr float SIZE_RAMP_SECONDS = 0.2f;
constexpr float SIZE_HAND_REACH = 30.48f;  // cm from the partner's spheres

// ------------------------------------------------------------------ slots

// Writes the slot's three fields; nothing for a slot outside 0..5.
void Anim_SetLimbTarget(ACTOR_PHYSICS* physics, int32_t slot, const float target[4], float weight,
                        int32_t use_limits);
// 1 when any slot has a weight above 0.
int32_t Anim_HasLimbTarget(const ACTOR_PHYSICS* physics);
// Weight 0 and limits off in all six slots.
void Anim_ClearLimbTargets(ACTOR_PHYSICS* physics);
// The slot (null outside 0..5), and whether it is height-only.
LIMB_TARGET* Anim_GetLimbTarget(ACTOR_PHYSICS* physics, int32_t slot);
int32_t Anim_IsHeightOnlyTarget(const LIMB_TARGET* target);
// The reach channels' slot write: a point target (w not 0) first takes the
// y of a height-only slot, and the caller keeps the point so adjusted;
// then the slot is written with the weight and the limits flag.
void Anim_SetRigChannel(ACTOR_PHYSICS* physics, int32_t slot, float target[4], float weight, int32_t use_limits);
// Weight 0 and limits off in one slot.
void Anim_ClearRigChannel(ACTOR_PHYSICS* physics, int32_t slot);

// The foot point of a foot joint in the actor's pose block; (0, 0, 0, 0)
// without a pose.
void Anim_GetFootPoint(const GAME_ACTOR* actor, int32_t joint, float out[4]);

// ------------------------------------------------------------ corrections

// Lock mode 2 (foot A) or 3 (foot B) while the player's blend-in runs: the
// drift d of the locked foot since the stored point goes to
// Anim_ApplyFootLock with the shares 0.3 and 0.75, and the result is 1.
// Otherwise the mode falls back to 1, the pivots are cleared and the
// result is 0. Both foot points are stored anew in either case.
int32_t Anim_StepFootLock(GAME_ACTOR* actor);
// The shared step: a free slot (weight 0) becomes an offset target of
// weight 1 claiming claim x d in x and z, as does a height-only slot of
// weight exactly 1 (its y kept); the lock point moves by what was claimed.
// Any other slot is left alone. Then the root, the lock point and the
// other point all move by root x d (the root in x and z only).
void Anim_ApplyFootLock(int32_t slot, const float d[4], float lock_point[4], float other_point[4],
                        ACTOR_PHYSICS* physics, float claim, float root);
// Moves the root so that the pivot foot keeps its place through a turn of
// `turn` angle units; nothing unless a pivot word is above 0. With both
// pivots, foot B pivots a turn whose direction, flipped while the actor
// moves backwards, is negative; foot A otherwise.
void Anim_CorrectPivotTurn(GAME_ACTOR* actor, int32_t turn);
// (The turn towards the stick that uses it: turn_towards_input.h.)
// position = (x, root height x scale, z, 1).
void Anim_PlaceRoot(GAME_ACTOR* actor, float x, float z);
// Size factor 1.0 exactly does nothing. Otherwise the step since the
// previous position is scaled, the pose follows the root, and the feet
// (and with a partner the hands) get targets weighted by the ramp.
void Anim_StepSizeCorrection(GAME_ACTOR* actor);
// point += (point - anchor) x (factor - 1), projected on the size direction
// when along is set; the slot becomes {weight, point, limits on}.
LIMB_TARGET* Anim_SetScaledFootTarget(const float anchor[4], float point[4], int32_t slot, ACTOR_PHYSICS* physics,
                                      float factor, int32_t along, float weight);
// The hand point scaled about the anchor in the plane and about the floor
// in height, then about the partner by the partner factor; a point nearer
// than 30.48 cm to the partner's spheres gets the slot with the weight
// ramped down by the distance. Without a partner the slot is not touched.
void Anim_SetScaledHandTarget(const float anchor[4], float point[4], const GAME_ACTOR* partner, int32_t slot,
                              ACTOR_PHYSICS* physics, float factor, float partner_factor,
                              const COLLISION_SPHERE_SET* shapes, float weight);

// The limb work of the pose pass: the limb blending that bends the six
// limb chains of an actor's pose toward their limb-target slots, the hand
// channels held while the hands are locked, and the step detection.
//
// Limb blending goes over the six slots (LIMB_TARGET_CHAINS: three joints
// a limb, root, middle and end). A slot whose weight is above 0 moves its
// chain end to end + (target - end) x weight for a point target (w not 0),
// or from the animated end by weight x target for an offset target (w 0);
// the chain is solved to that point (Anim_SolveLimbChain, the joint limits
// from LIMB_LIMIT_TABLE only when the slot asks for them) and written into
// the pose block with every joint below it. The end joint keeps its world
// orientation, slerped in from the one it would have following its bone
// by the weight, for the feet and arms always and for the hands only while
// the hands are locked (ANIM_HANDS_LOCKED); an unlocked hand follows its
// forearm. The weight is then cleared and the slot's bit set in the result.
//
// Step detection: the stride s is the distance between the two ankles
// along the actor's motion (along his facing while he moves slower than
// 45.72 cm/s in the plane). Each frame the pass keeps s and its change;
// the step flag is set when the change keeps the sign of the previous
// frame's change with a smaller magnitude (the feet come to the end of a
// stride), |s| exceeds 70 x the model scale and the change is below the
// planar speed x 0.0018226887 x 30 x the model scale.
// Main thread only; deterministic.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// Bit 19 of the state's flag word A: the hands are locked to what they hold.
constexpr uint32_t ANIM_HANDS_LOCKED = 0x80000u;

// The slot bits (bit i for slot i) of the limbs blended; 0 without a pose
// block of the standard skeleton (the weights are cleared all the same). A
// slot whose target or solve is not finite bends nothing.
uint32_t Ball_BlendLimbs(GAME_ACTOR* actor);

// While the hands are locked, each hand channel that is on and was not set
// this frame is set again at once at its target and weight, so the hands
// stay where they hold instead of fading. 1 when a channel was set.
int32_t Ball_RefreshLockedHands(GAME_ACTOR* actor);

// The signed distance from ankle B to ankle A along the motion direction (the
// planar velocity's, or the facing's below 45.72 cm/s), which goes to
// direction when given (zero with the answer 0 without a pose block or
// physics record).
float Ball_GetMoveDirection(const GAME_ACTOR* actor, float* direction = nullptr);
// One frame of step detection for the actor (ids 0..127; others are not
// kept): the flag is cleared, then set by the rule above.
void Ball_DetectStep(GAME_ACTOR* actor);
// The game start: stride and change taken as they stand, flags cleared.
void Ball_ResetStepDetection(GAME_ACTOR* actor);
// 1 when this frame's step detection found a step for the actor.
int32_t Ball_IsStepFlagSet(const GAME_ACTOR* actor);

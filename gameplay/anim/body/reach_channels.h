// Reach channels and the turn lean of an actor.
//
// An actor can point up to six body channels (ANIM_REACH_CHANNEL in its
// ANIM_STATE; 0 and 1 the hands) at world targets while its animation
// plays. Gameplay code sets a channel every frame it wants it; the set
// blends the channel's weight in and out at 10 per second (a full fade takes
// 0.1 s), restarts it cleanly when the target jumps (fading out at the old
// target, then in at the new one, never a snap), and hands the result to
// the rig's limb slot of the same number through the runtime's channel
// setter. Channels that nobody refreshed fade out once the rig has used
// their weight; a ball holder's hand channels are cut at once. Bit 6 of the
// state's second flag word turns every set into a fade-out.
//
// The turn lean is a spring-damped sideways lean, driven by the frame's
// turn while an on-court player performs a timed action, that the rig
// applies to two of its joints.
//
// The rig's channel setter, clear and applied-weight read live with the
// limb slots of the physics record and are reached through the services
// table below; unset, nothing reaches the rig and its weights read 0.
// Frames are counted by the gameplay timer root's steps. Main thread only.
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"
#include "engine/math/quaternion.h"

struct ACTOR_PHYSICS;
struct GAME_ACTOR;

// Squared distance (all four components) beyond which a request is a jump.
constexpr float ANIM_REACH_JUMP_DISTANCE_SQ = 232.2576f;  // 15.24²
// Bit of flag_word2 that disables every channel.
constexpr uint32_t ANIM_REACH_DISABLED = 1u << 6;

struct ANIM_REACH_SERVICES {
  // (physics, limb, in/out target, weight, argument) -> the setter's result;
  // the target it leaves is the one the channel keeps.
  int32_t (*Anim_SetRigChannel)(ACTOR_PHYSICS* physics, int32_t limb, KZVECTOR4* target, float weight,
                                int32_t argument);
  void (*Anim_ClearRigChannel)(ACTOR_PHYSICS* physics, int32_t limb);
  // The weight the rig holds for the limb, 0 once its limb pass used it.
  float (*Anim_GetRigChannelWeight)(const ACTOR_PHYSICS* physics, int32_t limb);
};
// Copied; null restores the limb-target slots of foot_lock.h.
void Anim_SetReachServices(const ANIM_REACH_SERVICES* services);
const ANIM_REACH_SERVICES& Anim_GetReachServices();

// Blends channel 0..5 toward the weight (0..1) and target, or, immediate,
// takes them at once; the applied target and weight become the channel's.
// Returns the setter's result (0 without an actor state, outside 0..5 or
// without a setter).
int32_t Anim_SetReachTarget(GAME_ACTOR* actor, int32_t channel, const KZVECTOR4* target, float weight,
                            int32_t argument, int32_t immediate);
// Clears every channel whose bit is not in keep_mask at once (targets
// zeroed, off, weight 0, stamped) with its rig channel; returns the mask of
// the channels that were on before.
uint32_t Anim_ClearReachChannels(GAME_ACTOR* actor, uint32_t keep_mask);
// Writes channel 0..5 as it is, without a blend: state = mode (0 off, 2
// partial, 3 full), target and last request = the point, the weight, the
// stamp = frame and the argument = flags. The multi-actor hand reaches and
// the dunk's hands set their channels so, having solved the target
// themselves. Nothing for a channel outside 0..5 or without a state record.
void Anim_WriteReachChannel(GAME_ACTOR* actor, int32_t channel, const float point[4], float weight, int32_t frame,
                            int32_t mode, uint32_t flags);
// The hand-reach step: hand channel 0 or 1 driven to the point with a
// weight its caller has already eased (the hand goal of a shared animation
// or a catch): the channel written as it is (mode 0 for a weight of 0 or
// less, 3 from 1, 2 between; stamped this frame; weight 0 while bit 6 of
// the second flag word is set), then the rig's limb of that hand pointed at
// the point with that weight. Nothing for another channel or without a state.
void Anim_StepHandReach(GAME_ACTOR* actor, int32_t hand, const float point[4], float weight);
// The rig's limb solver on one reach channel: points the channel's limb at
// the target with the weight (the solver may move the target it is given).
void Anim_SolveHandReach(GAME_ACTOR* actor, int32_t channel, KZVECTOR4* target, float weight, int32_t flag);
// For each channel of the mask that is on, was not set this frame and whose
// rig weight reads 0: a weight-0 set at its last request (immediate for the
// hand channels of a ball holder).
void Anim_FadeStaleReachChannels(GAME_ACTOR* actor, uint32_t mask);

// The turn lean of an on-court player in the action state with action kind
// 2: the lean spring follows the frame's turn and, once the lean is large
// enough, the two rig joints are turned about the vertical by 0.3 and 0.7
// of it (either may be null). Any other actor or state resets the spring.
// Returns 1 when the joints were turned.
int32_t Anim_UpdateTurnLean(GAME_ACTOR* actor, KZQUATERNION* joint_a, KZQUATERNION* joint_b);

// The hold an animation puts on an actor and its release, the attention
// acknowledgement, the hold marking and the action-entry test, with the
// blend-channel and root-motion resets they use. Main thread only.
#pragma once
#include <cstdint>

struct ACTOR_BLEND_CHANNEL;
struct GAME_ACTOR;

// Base scale back into the model scale, radii refreshed, the blend channel
// reset unless idle, partner links cut, hold flag and priority cleared.
void Anim_ReleaseActorHold(GAME_ACTOR* actor);
// With the attention bit (5) of the first flag word: bits 5, 7 and 8
// cleared, bit 6 set, the attention time stamped.
void Anim_AcknowledgeAttention(GAME_ACTOR* actor);
// Bit 3 of the second flag word and the hold mark (flag 1, now).
void Anim_MarkHeld(GAME_ACTOR* actor);
// 1 for non-players and players without the ball; with the ball only in
// game states 8 and 14.
int32_t Anim_MayEnterAction(const GAME_ACTOR* actor);
// Weights 1, bounds +infinity and -infinity.
void Anim_ResetBlendChannel(ACTOR_BLEND_CHANNEL* channel);
// Clears the two root-motion adjustment bits of the actor's state.
void Anim_ClearRootMotionAdjust(GAME_ACTOR* actor);

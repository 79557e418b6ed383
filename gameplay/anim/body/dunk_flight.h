// The dunk: the approach-and-jump state runs the actor along a straight
// path to the take-off spot while the dunk clip plays; in the air the
// hands reach for the rim (and may hang on it), pulling the body with them.
// Here are that state's update, the hand reach and hang, the flight plan
// the dunk starters build from a dunk row, the joint point of a clip that
// they share, and the nearest-ball queries.
//
// Hands: hand 1 is joint 20 on reach channel 1, hand 0 joint 14 on channel
// 0 (the variant: joints 19 and 13, channels 3 and 2). The per-hand pose
// words of the state hold 1 or 6 while the hand reaches, 5 while it hangs.
// A clip without the hang event 34 never reaches. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/body/jump_flight.h"

struct ACTOR_PHYSICS;
struct ANIM_STATE;
struct GAME_BALL;

// The calls into the reach channels, their solver and the path step; null
// restores this layer's own (Anim_WriteReachChannel, Anim_SetRigChannel,
// Anim_AdvanceAlongPath). Tests set fakes.
struct ANIM_DUNK_SERVICES {
  // Writes channel's target, weight, frame counter, mode (3 at weight 1, 2
  // between, 0 at 0) and flag word.
  void (*Anim_SetReachChannel)(GAME_ACTOR* actor, int32_t channel, const float point[4], float weight,
                               int32_t frame, int32_t mode, uint32_t flags);
  // Adjusts the limb's target for the weight in place.
  void (*Anim_SetRigChannel)(ACTOR_PHYSICS* physics, int32_t limb, float point[4], float weight, int32_t argument);
  // Moves the body along the path by the eased progress; the increment.
  float (*Anim_AdvanceAlongPath)(GAME_ACTOR* actor, int32_t ease, float elapsed, float duration, float dx, float dz,
                                 float* progress);
};
void Anim_SetDunkServices(const ANIM_DUNK_SERVICES* services);  // copied; null: the defaults
const ANIM_DUNK_SERVICES& Anim_GetDunkServices();

// Writes a hand's reach channel: the target through the limb solver, then
// the solved point with the weight, this frame's counter, the mode of the
// weight and the flag word.
void Anim_WriteHandReach(GAME_ACTOR* actor, int32_t channel, const float point[4], float weight, uint32_t flags);

// The update of the approach-and-jump state; always 0.
int32_t Anim_UpdateApproachJump(GAME_ACTOR* actor);
// Pulls the reaching hands and the body onto the rim; 1 when both hands
// reach and both are done.
int32_t Anim_PullHandsToRim(int32_t variant, GAME_ACTOR* actor);
// The displacement that would put the hand on its rim point (zero when the
// clip has no hang); 1 when the hand is outside its rim window.
int32_t Anim_ReachHandToRim(ANIM_STATE* state, GAME_ACTOR* actor, int32_t hand, float out[4], int32_t variant);
void Anim_HoldHangingHands(GAME_ACTOR* actor);
// base + scale x the joint's model-space position in the clip's pose at
// time, turned by facing (w 1); base itself for a joint outside 0..20.
void Anim_GetJointPointInClip(int32_t joint, const ANIM_CLIP* clip, float scale, int32_t facing, float time,
                              const float base[4], float out[4]);

// A dunk row: plain and mirrored clips (the sub-animation for rows of kind
// 2 or more), two angles, the take-off offset and a height offset.
struct ANIM_DUNK_ROW {
  const ANIM_CLIP* clip;
  const ANIM_CLIP* mirrored_clip;
  const ANIM_CLIP* sub_clip;
  const ANIM_CLIP* mirrored_sub_clip;
  int32_t kind;
  int32_t alpha;
  int32_t beta;
  float offset_x;
  float offset_z;
  float height_offset;
};
struct ANIM_DUNK_PLAN_RESULT {
  float take_off[4];
  float apex[4];
  int32_t start_facing;
  float hand_point[4];
  int32_t has_hang;
};
void Anim_BuildDunkFlightPlan(ANIM_FLIGHT_PLAN* plan, float scale, const ANIM_DUNK_ROW* row, int32_t facing_offset,
                              int32_t mirrored, const float rim_point[4]);
void Anim_BuildDunkFlightPlanEx(ANIM_FLIGHT_PLAN* plan, float scale, const ANIM_DUNK_ROW* row,
                                int32_t facing_offset, int32_t mirrored, const float rim_point[4],
                                ANIM_DUNK_PLAN_RESULT* out);

// The ball nearest the actor in the plane among the held (held 1) or the
// free (held 0) balls of the ball list; null when none.
GAME_BALL* Anim_FindNearestBall(const GAME_ACTOR* actor, int32_t held);
GAME_BALL* Anim_FindNearestOtherHeldBall(const GAME_ACTOR* actor);

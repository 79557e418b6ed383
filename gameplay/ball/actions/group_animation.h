// Putting actors into a scripted animation: one actor alone (the scripted
// single-animation state) or a fitted group of actors bound to one
// multi-actor animation (the group state). Both lock the actor's state and
// drop a ball he holds unless the animation keeps it (a ball-hand event for
// the single animation; never for a group). The group is a team AI fit
// (teamai/states/group_fitting.h): its resource, participants, start and blend
// times; the entry of its lead slot carries the contact event. Main thread
// only.
#pragma once
#include <cstdint>

struct ANIM_CLIP;
struct ANIM_MULTI_CLIP;
struct ANIM_STATE_DESC;
struct GAME_ACTOR;
struct MULTI_ANIM_MATCH;

extern const ANIM_STATE_DESC BALL_SCRIPTED_ANIM_STATE;  // 0x4e000004
extern const ANIM_STATE_DESC BALL_GROUP_ANIM_STATE;     // 0x01000000

constexpr uint32_t BALL_GROUP_COMMON_FACING = 1u << 2;  // resource flag: one facing for all
constexpr uint32_t BALL_GROUP_NO_RUN = 1u << 21;        // resource flag: do not run
constexpr int32_t BALL_GROUP_CONTACT_EVENT = 95;
constexpr float BALL_GROUP_NO_CONTACT_DELAY = 2.0f;
constexpr float BALL_GROUP_MIN_CONTACT_DELAY = 0.1f;
constexpr float BALL_GROUP_BLEND = 0.3f;
constexpr float BALL_SCRIPTED_BLEND = 0.25f;
constexpr int32_t BALL_SCRIPTED_ACTION_TIMER = 300;
constexpr uint32_t BALL_AI_SCRIPTED = 0x20u;  // AI flag word

// The scripted state's words in its parameter block.
struct BALL_SCRIPTED_ANIM_WORDS {
  int32_t mirror;
  int32_t value;
};

// A group member's words in the group state's parameter block.
struct BALL_GROUP_MEMBER_WORDS {
  const ANIM_MULTI_CLIP* resource;
  const ANIM_CLIP* animation;
  int32_t value;
  float start_point[4];
  int32_t start_facing;  // 16-bit angle
  float blend;
  int32_t run;  // 1 unless the group has no resource or the resource says not to run
  int32_t role;
  float offset[2];  // start point minus position, x and z
  int32_t zero;
  float start_time;    // gameplay time
  float contact_time;  // gameplay time
  GAME_ACTOR* next;    // the group's ring
  const ANIM_MULTI_CLIP* table;
  int32_t common_facing;  // 16-bit angle; with the common-facing flag
};

// The scripted state's words, or the group member's; null unless the actor
// is in that state.
BALL_SCRIPTED_ANIM_WORDS* Ball_GetScriptedAnimWords(GAME_ACTOR* actor);
BALL_GROUP_MEMBER_WORDS* Ball_GetGroupMemberWords(GAME_ACTOR* actor);

// Plays the animation alone from 0 in the scripted state (locked), the
// named script stopped, the blend dropped and the AI marked for 300
// frames; a held ball without a ball-hand event in the animation goes into
// state 8.
void Ball_PlayScriptedAnimation(GAME_ACTOR* actor, const ANIM_CLIP* animation, int32_t mirror, int32_t value);

// The seconds from the group's start time to event 95 of the contact
// entry's animation (at least 0.1 s); 2.0 without that event.
float Ball_GetGroupContactDelay(const ANIM_CLIP* contact_animation, float start_time);
// Starts the group's animation on every participant (state: the group
// state by default) and links them. 1 when started; 0, nothing changed,
// without a resource or a participant animation (no clip would ever end the
// state and release the lock).
int32_t Ball_StartGroupAnimation(const MULTI_ANIM_MATCH* group, const ANIM_STATE_DESC* state);

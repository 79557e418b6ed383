// The ball module's fixed animations on a player: the reference tables
// resolved at start-up with the root's end distance and turns, the ball
// animation toward the attacked basket (one of two by the player's
// handedness flag), the fixed ball animation and the tap, each from time
// 0 at speed 1. Main thread only.
//
// The module's references ship unnamed (what they name is the game's
// animation data); tests name them through Ball_SetEventAnimNames.
#pragma once
#include <cstdint>

#include "gameplay/anim/clip/anim_ref.h"

struct ANIM_CLIP;
struct GAME_ACTOR;
struct GAME_BALL;

struct BALL_ANIM_REF_ENTRY {
  uint32_t name_hash;
  const ANIM_CLIP* resource;
  float distance;    // of the root at the end, planar
  int32_t turn;      // 16-bit heading of that root displacement
  int32_t end_turn;  // the end facing relative to that turn
  uint32_t flags;
};

// Each entry's hash resolved (the animation group first, then any; 0 and
// the no-animation hash stay empty, their measures 0).
void Ball_ResolveAnimRefs(BALL_ANIM_REF_ENTRY* table, int32_t count);

// The module's references by name: the two toward-basket animations
// (handed, other), the fixed ball animation and the tap.
struct BALL_EVENT_ANIM_NAMES {
  uint32_t toward_basket[2];
  uint32_t fixed;
  uint32_t tap;
};
void Ball_SetEventAnimNames(const BALL_EVENT_ANIM_NAMES* names);  // null: unnamed

// The first toward-basket reference for a player flagged by the handedness
// bit, else the second, resolved on each use (the module keeps no clip
// across packages). Null unnamed or unloaded.
const ANIM_CLIP* Ball_PickAttributeAnimation(GAME_ACTOR* actor);
// Plays the clip from 0 with blend 0.25 at speed 1 turned toward the
// attacked basket; the state is not locked.
void Ball_PlayRefTowardBasket(GAME_ACTOR* actor, const ANIM_CLIP* clip);
// The same with the attribute animation, the state locked.
void Ball_PlayTowardBasket(GAME_ACTOR* actor);
// Locks the state and plays the fixed animation (blend 0, no turn).
void Ball_PlayFixedBallAnimation(GAME_ACTOR* actor);
// Stamps the game clock into the state and plays the tap the same way.
void Ball_PlayTapAnimation(GAME_ACTOR* actor);
// A tap of a ball in state 6: when the actor's ball hand (as posed this
// frame) is within 36.576 cm of the ball, out := (speed x sin a, 213.36,
// speed x cos a, 0) from the speed and move angle of his animation state,
// and 1; else 0 and out untouched.
int32_t Ball_TapVelocity(const GAME_ACTOR* actor, const GAME_BALL* ball, float out_velocity[4]);

// Whether a reaching arm touches the ball holder: the reacher's arm is
// joints 19 and 20 (0x180000) or 13 and 14 (0x6000), the holder's body
// all joints but 3, 4, 7 and 8 less the hands that hold the ball (both:
// 0xfbe67; bit 0 alone: 0x1fbe67; else 0xffe67). The contact record, the
// 0x29/0x2a states' side word and the body-sphere overlap are the actor
// core's: null seams answer free, 0 and no touch.
struct BALL_REACH_SEAMS {
  int32_t (*Actor_IsContactRecordInUse)(const GAME_ACTOR* actor);
  int32_t (*Anim_GetStateSideWord)(const GAME_ACTOR* actor);
  int32_t (*Actor_BodySpheresTouch)(const GAME_ACTOR* a, uint32_t mask_a, const GAME_ACTOR* b, uint32_t mask_b);
};
void Ball_SetReachSeams(const BALL_REACH_SEAMS* seams);
const BALL_REACH_SEAMS& Ball_GetReachSeams();
uint32_t Ball_GetReachArmJoints(const GAME_ACTOR* reacher);
uint32_t Ball_GetHolderBodyJoints(const GAME_ACTOR* holder);
int32_t Ball_ReachTouchesHolder(const GAME_ACTOR* holder, const GAME_ACTOR* reacher);

// The reaction to the ball: the actor's reaction class picks a list of
// rows {first clip, second clip, side bits}; with bit 0 of the state's
// first flag word the rows whose side bits lack the ball's side compete
// and give their first clip, else the same test on swapped side bits gives
// the second; one is drawn uniformly. The actor moves into the fade state
// (category 0x28), locked, the named script stops and the clip starts
// with blend 0.2 at the speed factor (0.9 + 0.2 x random, or, with the
// heading record's bits 7-9, the actor's speed over the clip's first
// third of a second, limited to 0.75..1.5, with a slide window). The
// class, the heading flags and the replay capture are other modules':
// null seams answer class 0, no bits, no capture. 1 when a clip started.
struct BALL_REACTION_ROW {
  ANIM_REF first;
  ANIM_REF second;
  uint32_t sides;  // bits 0 and 1
};
struct BALL_REACTION_SEAMS {
  int32_t (*Ball_GetReactionClass)(GAME_ACTOR* actor, int32_t flag);
  uint32_t (*Anim_GetHeadingFlags)(const GAME_ACTOR* actor);
  void (*Replay_CaptureClip)(GAME_ACTOR* actor, const ANIM_CLIP* clip, int32_t channel, int32_t value);
};
void Ball_SetReactionSeams(const BALL_REACTION_SEAMS* seams);
const BALL_REACTION_SEAMS& Ball_GetReactionSeams();
constexpr int32_t BALL_REACTION_CLASSES = 8;
void Ball_SetReactionRows(int32_t reaction_class, const BALL_REACTION_ROW* rows, int32_t count);  // copied
// The fade state's words of a reaction: the slide record after the fade.
struct BALL_REACTION_WORDS {
  float start_weight, weight, fade_time;  // as BALL_FADE_WORDS
  const ANIM_CLIP* slide_clip;
  float slide_window;
  int32_t slide_flag;
  float slide_clock;
  float speed_factor;
  float reaction_time;
};
int32_t Ball_PlayReactionAnimation(GAME_ACTOR* actor, int32_t flag, const float ball_point[4]);

// The catch chooser. A catch row: its flags (one class bit 1, 2 or 0x20,
// extra bits 4, 8, 0x10, 0x40), the hand offset and angle offset (16-bit)
// the start-up measures from its animation, and the animation. The table
// (50 rows) ships one row per class naming the default set's catch with
// zero offsets (the start-up measure is not given). Against the ball point
// P (in the holder's hands 0.35 s ahead, else the ball 0.35 s on) the
// winning side (1 plain, 0 mirrored) is the one whose hand point lies
// nearest (ties keep the earlier row and the plain side).
struct BALL_CATCH_ANIM_ROW {
  uint32_t flags;
  float hand_offset[4];
  int32_t angle_offset;
  ANIM_REF animation;
};
constexpr int32_t BALL_CATCH_ANIM_ROWS = 50;
void Ball_SetCatchAnimRows(const BALL_CATCH_ANIM_ROW* rows, int32_t count);  // null: the shipped rows
struct BALL_CATCH_SEAMS {
  // The holder's ball point at the time ahead (his ball hand); 0 without one.
  int32_t (*Player_GetBallPointAhead)(const GAME_ACTOR* holder, float seconds, float out[4]);
  int32_t (*Anim_HasMovingCatchSwitch)(const GAME_ACTOR* actor);
  int32_t (*GameMode_IsLocalVariant2)();
};
void Ball_SetCatchSeams(const BALL_CATCH_SEAMS* seams);
const BALL_CATCH_SEAMS& Ball_GetCatchSeams();
const BALL_CATCH_ANIM_ROW* Ball_ChooseCatchAnimation(GAME_ACTOR* actor, int32_t* out_facing, int32_t* out_side,
                                                     float* out_distance_sq);

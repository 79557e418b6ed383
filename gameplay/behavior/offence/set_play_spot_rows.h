// The set-play positioning rows of players without a fixed route: the run
// to the play's point (BEHAVIOR_SET_PLAY_POSITION and its twin for a side
// that holds the ball) and the phased spots of a set play
// (BEHAVIOR_SET_PLAY_SPOT), and the set-play handler's hand-off to a
// team-mate (BEHAVIOR_HANDOFF) with the drive push that follows it.
//
// The play's point is the last of a list of packed play words in the play
// table (words 0 and 1: the list's window offset and count), decoded like
// the screen spot with the scales of words 2 and 3; word 4 is the set-play
// mode. A count of 0 or a list outside the play table ends the row (1)
// without reading it, as does a spot index outside the set-play spot rows
// of the behaviour tables.
//
// What no module keeps yet takes its simplest reading: the play's post
// hand-off step never acts (no hand-off animation starts), the placement
// request of the last phase is not kept by the locomotion layer, and the
// game's set-play kind is the one the play record holds. For the hand-off:
// the team-mate's receive test is the pass check (MultiAnim_CanPassTo), his
// locomotion hand-off flags are the node flags of the locomotion state, the
// ready animation is category 0x2d, the approach steers to him (1.0, run
// mode), the release requests the hand-off move (19, argument 20) and the
// hand-off start is the installed starter's (without one none starts).
//
// BEHAVIOR_SET_PLAY_CUT, a player's cut along a play step, reads: the set
// play is over when no play is in progress; the side's play time is the time
// since the running play started; the option checks are the decision step
// (excluded none, flags 0 out of the deny state and 14 in it) popping the
// cut; the screener whose screen target is the cutter is a team-mate whose
// BEHAVIOR_SCREEN_FOR_MATE entry names him; "within 335.28 of the long
// axis" is |x| <= 335.28; "in the lane shrunk by m" is Rules_IsPointInLane
// on the actor's position with margin -m, except the deny-turn set, whose
// 91.44 lies inside the 30.48 that clears it and so is read as the lane
// grown by 91.44; a cancelled deny returns 0 without the upkeep; no local
// override forbids the spot test. What belongs to other modules is the
// cut's service table below: without an entry the holder has no floor spot,
// no look-for-pass row is pushed, no side runs the special play, no
// screener stands set (the cutter runs to the cut point), the deny is
// neither cancelled nor kept up and no deny partner is found.
// Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/behavior/stack/behavior_stack.h"

struct GAME_ACTOR;

struct BEHAVIOR_SET_PLAY_POINT_WORDS {
  uint32_t list;   // 0: window offset of the packed words
  int32_t count;   // 1
  float scale_x;   // 2
  float scale_z;   // 3
  int32_t mode;    // 4: the set-play mode
};

struct BEHAVIOR_SET_PLAY_POSITION_PARAMS {
  BEHAVIOR_SET_PLAY_POINT_WORDS point;  // 0-4
};

struct BEHAVIOR_SET_PLAY_SPOT_PARAMS {
  BEHAVIOR_SET_PLAY_POINT_WORDS point;  // 0-4
  int32_t w5_11[7];
  float spot[4];       // 12-15: the spot row (x, 0, z, 1) in the attack frame
  int32_t w16_17[2];
  int32_t phase;       // 18: 0, 1, 2
  int32_t spot_index;  // 19
  int32_t w20_21[2];
  float hold_time;     // 22: handed to the post hand-off step
  int32_t w23;
  int32_t w24;         // 24: cleared with the phase change
};

extern const BEHAVIOR_DESC BEHAVIOR_SET_PLAY_POSITION;
extern const BEHAVIOR_DESC BEHAVIOR_SET_PLAY_POSITION_OWN_BALL;
extern const BEHAVIOR_DESC BEHAVIOR_SET_PLAY_SPOT;
int32_t Behavior_UpdateSetPlayPosition(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateSetPlayPositionOwnBall(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateSetPlaySpot(GAME_ACTOR* actor, void* params);

// The play's point in the court frame of the actor's side: x times the
// attack direction except in set-play modes 1 and 3, z times it always.
// 0 (nothing written) for a count of 0 or a list outside the play table.
int32_t Behavior_GetSetPlayPoint(const GAME_ACTOR* actor, const BEHAVIOR_SET_PLAY_POINT_WORDS* words, float out[4]);
// The post hand-off step of a holder in a set play: 1 when it acted. No
// hand-off animation starts yet, so it never acts.
int32_t Behavior_TryPlayPostHandOff(GAME_ACTOR* holder, float hold_time);

struct BEHAVIOR_HANDOFF_PARAMS {
  float point[4];       // 0-3
  int32_t w4_7[4];
  float direction[4];   // 8-11
  BEHAVIOR_ACTOR_REF mate;  // 12: the team-mate who takes the hand-off
  int32_t phase;        // 13
};
extern const BEHAVIOR_DESC BEHAVIOR_HANDOFF;
int32_t Behavior_UpdateHandoff(GAME_ACTOR* actor, void* params);

// The drive push: the set-play handler with the actor's position as the
// play point and the value as the option request's first word (word 4).
// Null when the push fails.
BEHAVIOR_ENTRY* Behavior_PushDrive(GAME_ACTOR* actor, uint32_t value);

using BALL_HAND_OFF_STARTER = int32_t (*)(GAME_ACTOR* receiver, GAME_ACTOR* giver);
void Ball_SetHandOffStarter(BALL_HAND_OFF_STARTER starter);
// 1 when the hand-off animation started on the receiver; 0 without a
// starter.
int32_t Ball_StartHandOff(GAME_ACTOR* receiver, GAME_ACTOR* giver);

struct BEHAVIOR_SET_PLAY_CUT_PARAMS {
  float point[4];         // 0-3: the cut point
  int32_t w4;
  float check_time;       // 5: the last option check
  float start_time;       // 6
  int32_t w7;
  int32_t holder_passed;  // 8
  int32_t deny_turn;      // 9
};
extern const BEHAVIOR_DESC BEHAVIOR_SET_PLAY_CUT;
int32_t Behavior_UpdateSetPlayCut(GAME_ACTOR* actor, void* params);

// The services of the cut that other modules keep; tests install them.
struct BEHAVIOR_SET_PLAY_CUT_SERVICES {
  // The holder's floor spot as a bit mask (0 none) and a spot's mirror
  // partner.
  uint32_t (*TeamAI_GetHolderSpotMask)(GAME_ACTOR* holder);
  uint32_t (*TeamAI_GetMirrorSpotMask)(uint32_t mask);
  // Pushes the look-for-pass row on a player who caught the ball.
  void (*Behavior_PushLookForPass)(GAME_ACTOR* actor);
  // 1 when the actor's side runs the special play.
  int32_t (*Actor_IsSpecialPlay)(const GAME_ACTOR* actor);
  // 1 when the screener stands still enough to screen; the shoulder point
  // the cutter comes off.
  int32_t (*MultiAnim_IsScreenSet)(GAME_ACTOR* screener);
  int32_t (*MultiAnim_GetShoulderPoint)(GAME_ACTOR* screener, GAME_ACTOR* cutter, float out[4]);
  void (*Anim_CancelDeny)(GAME_ACTOR* actor);
  // The actor in category 0x4b bound to the actor's court slot; null none.
  GAME_ACTOR* (*MultiAnim_FindDenyPartner)(GAME_ACTOR* actor);
  void (*Behavior_RunDenyUpkeep)(GAME_ACTOR* actor);
};
// The table is copied; null restores the empty world.
void Behavior_SetSetPlayCutServices(const BEHAVIOR_SET_PLAY_CUT_SERVICES* services);
const BEHAVIOR_SET_PLAY_CUT_SERVICES* Behavior_GetSetPlayCutServices();

// The ball module's small states and queries around players: the fade,
// hold and timed states, the foot marks of a clip's events 15 and 16, the
// basket geometry gameplay code asks (distances, vectors and angles to the
// attacked basket), the running play's slot test, the best team-mate by a
// kind of score, a random spot near the attacked basket and a computer
// shooter's facing. Main thread only; draws from the game's generator.
//
// What other modules answer goes through BALL_SIDE_QUERY_SEAMS. Null: no
// queued entry of the leaving kind, no pending count, the user's input
// channel not deflected nor held, drill hold word 0.
#pragma once
#include <cstdint>

#include "gameplay/multianim/tendencies/gameplay_utilities.h"

struct ANIM_CLIP;
struct ANIM_STATE;
struct ANIM_STATE_DESC;
struct GAME_ACTOR;
struct SetPlayState;
struct TEAM_GAME_RECORD;

struct BALL_SIDE_QUERY_SEAMS {
  // The actor's queued entries of kind 0x10000000.
  int32_t (*Actor_CountQueuedLeaves)(const GAME_ACTOR* actor);
  int32_t (*Rules_GetPendingCount)();
  // The user's input channel: its deflection and angle (base angle added).
  int32_t (*Input_GetUserChannel)(int32_t user_slot, int32_t channel, float* deflection, int32_t* angle);
  int32_t (*GameMode_IsLocalVariant2)();
  // The end of a hold the stick breaks (the behaviours').
  void (*Behavior_EndHold)(GAME_ACTOR* actor);
  // The court placement of a spot (mode 5 on the baseline, else 1); null
  // takes the spot as it is.
  void (*Rules_PlaceCourtSpot)(const float spot[4], int32_t mode, float out[4]);
  // The defending team's AI mode word.
  int32_t (*TeamAI_GetDefenceMode)();
  int32_t (*GameMode_GetPlayType)();
  // The recorder: whether the ball is its recorded ball with the recording
  // at the dead state, and the rim contacts counted at the recording's end.
  int32_t (*Ball_IsRecordingDead)(const struct GAME_BALL* ball);
  int32_t (*Ball_GetRecordedRimContacts)(const struct GAME_BALL* ball, float t);
  // The actor's drill hold word (0 outside drills) and whether the user's
  // input channel is held.
  int32_t (*GameType_GetDrillHoldWord)(const GAME_ACTOR* actor);
  int32_t (*Input_IsUserChannelHeld)(int32_t user_slot, int32_t channel);
};
void Ball_SetSideQuerySeams(const BALL_SIDE_QUERY_SEAMS* seams);
const BALL_SIDE_QUERY_SEAMS& Ball_GetSideQuerySeams();

// ----------------------------------------------------------------- states

extern const ANIM_STATE_DESC BALL_STATE_FADE;   // 0x28000000
extern const ANIM_STATE_DESC BALL_STATE_HOLD;   // 0x51000000
extern const ANIM_STATE_DESC BALL_STATE_TIMED;  // 0x00000000
extern const ANIM_STATE_DESC BALL_STATE_FIXED;  // 0x2a000000

// The fade state's words: the blend weight fading from the start weight
// to 1 over the fade time (tuning, 0.25 s unless the starter sets one).
struct BALL_FADE_WORDS {
  float start_weight;
  float weight;
  float fade_time;
};
constexpr float BALL_FADE_TIME = 0.25f;
BALL_FADE_WORDS* Ball_GetFadeWords(GAME_ACTOR* actor);
// Leaves for the default state (lock cleared) on a queued leave, in game
// state 8 with a pending count or in game state 10; else fades: 1 stays.
int32_t Ball_UpdateFadeState(GAME_ACTOR* actor);
// The hold block (six words) and the state's flag word cleared.
struct BALL_HOLD_WORDS {
  int32_t words[6];
  uint32_t flags;
};
void Ball_ResetHoldState(ANIM_STATE* state);

// The timed state: its deadline (-1 none) in game seconds.
struct BALL_TIMED_WORDS {
  float deadline;
};
BALL_TIMED_WORDS* Ball_GetTimedWords(GAME_ACTOR* actor);
// A requested shot move (17, 20..41) or a passed deadline switches the
// actor in place into the shooting state (the old exit, the previous state
// kept, move index -1, the scratch filled with 0x4e, the new enter): 0;
// else 1.
int32_t Ball_UpdateTimedState(GAME_ACTOR* actor, float dt);

// The in-place switch of the ball's states: the old exit, the previous
// state and its time kept, time 0, the scratch filled with 0x4e, the new
// enter.
void Ball_SwitchStateInPlace(GAME_ACTOR* actor, const ANIM_STATE_DESC* state);
// The lock cleared and the animation step run, so that the requested move
// takes over; a step that comes back into the same state's update runs
// nothing more.
void Ball_UnlockAndStep(GAME_ACTOR* actor);

// The playback states: the first three of the defender's four contact
// states of category 0x35 (defender_contact.h, whose update is this
// playback and whose finish plays the tap), and the second slide of
// module 10's category-8 record.
extern const ANIM_STATE_DESC* const BALL_STATE_PLAYBACK;
struct BALL_PLAYBACK_WORDS {
  MULTIANIM_SLIDE_RECORD slide;
  MULTIANIM_SLIDE_RECORD second;
};
BALL_PLAYBACK_WORDS* Ball_GetPlaybackWords(GAME_ACTOR* actor);
// The end limits after the state's stamp (tuning): a computer player's and
// a user's (or a held drill's).
constexpr float BALL_PLAYBACK_COMPUTER_LIMIT = 0.3f;
constexpr float BALL_PLAYBACK_USER_LIMIT = 0.2f;
// Slides; outside live play leaves for the default state (0). From the
// stamp on, a requested move 110 or 112 takes over through the step (0).
// Else a computer player without a drill hold ends past the computer
// limit; a user (or a held drill) only without the hold, past the user
// limit, once his input channel 22 is let go (the first record) or his
// channel 1 is below 0.625 (the others). The end clears the lock and,
// outside the first record, the move index (-1). 1 while it stays.
int32_t Ball_UpdatePlaybackState(GAME_ACTOR* actor);
void Ball_AdvancePlayback(GAME_ACTOR* actor);
// Module 10's category-8 record (move 121): its update advances the
// playback's second slide; the shared finish.
extern const ANIM_STATE_DESC BALL_STATE_ADVANCE_PLAYBACK;  // 0x08000000
// Hands the ball module's states of moves 94 (the turn to the basket), 99
// and 114 (the slide while playing), 110 (the on-ball decision) and 121
// to the move table (the game start does it).
void Ball_InstallMoveStates();

// Flag 0x400000 (event 15) or 0x800000 (event 16) of the state's first
// flag word when layer A's time is that event's time.
void Ball_MarkFootEvent(GAME_ACTOR* actor);

// ----------------------------------------------------------------- queries

int32_t Ball_GetVelocityHeading(const GAME_ACTOR* actor);
// Outside the dunk-contest mode, the player stands within 304.8 of his
// mark (his assignment's first target) and faces him within 20026.
int32_t Ball_IsWithinPushRange(const GAME_ACTOR* player);
// The side of the offence's team (the home team without an offence).
float Ball_DistanceToAttackBasket(const float point[4]);
// The side of the actor's own team.
float Ball_DistanceFromActorToBasket(const GAME_ACTOR* actor);
// (-x, 0, side x 1274.445 - z, 0): the offence's side, or without one the
// actor's team for an on-court player, else the home team's.
void Ball_VectorToBasket(const GAME_ACTOR* actor, float out[4]);
int32_t Ball_AngleToBasket(const float point[4]);
// |heading(point -> basket) - heading(point -> other)|, 16-bit magnitude.
int32_t Ball_AngleBetweenBasketAndPoint(const float point[4], const float other[4]);
void Ball_BasketPoint(const TEAM_GAME_RECORD* team, float out[4]);

// 1 when no play runs; else bit i of the play record's slot mask for the
// actor's slot i among the play's five players; 0 for an actor not among
// them.
int32_t Ball_IsSlotInPlay(const SetPlayState* play, const GAME_ACTOR* actor);
// The team-mate (not the actor) with the highest score of the kind: 0
// rating 3; 2 the post score (0.3 height + 0.15 weight + 0.1 ratings 41 and
// 27 + 0.35 rating 15); 3 ratings 26 + 36 + 6; 5 the overall rating; else
// ratings 3 + 2. Ties keep the earlier one; null without team-mates.
GAME_ACTOR* Ball_BestTeammateBy(const GAME_ACTOR* actor, int32_t kind);
// 91.44 up to 213.36 cm from the attacked basket, turned 20..50 degrees
// either way from the direction to the actor; height 0.
void Ball_RandomSpotNearBasket(const GAME_ACTOR* actor, float out[4]);
// A user's stick (his input channel 1 above 0.9, else the controller's own
// stick above 0.9); otherwise (random mod 41 - 10) degrees, plus a half
// turn when the team attacks +z.
int32_t Ball_PickShotFacing(const GAME_ACTOR* actor);

// 16-bit heading of the third axis of joint 15 in the actor's pose.
int32_t Ball_GetJointFacing(const GAME_ACTOR* actor);
// Outside the local variant 2 a loose current ball unlocks the state;
// else a holder whose state lacks flag 0x40 and whose stick is past 0.9
// is unlocked and his hold ends.
void Ball_UpdateHoldRelease(GAME_ACTOR* actor);
// The court overlay's frame, then the rumble reset while its switch is on.
void Ball_SetRumbleResetSwitch(int32_t on);
void Ball_UpdateOverlayAndRumble();

// A random spot of the team's case: x in [-762, 762), z on the baseline
// behind its own basket (cases 0, 5), in its own half (1), in the attacked
// half (2, 4) or anywhere (3); placed on the court.
void Ball_RandomCourtSpot(const TEAM_GAME_RECORD* team, float out[4], int32_t which);

// How long the reference point (the actor, else the ball) has been in the
// attacked half and in the other, moving toward the attacked basket (at
// least 91.44 cm/s) and not; while the actor is in a shooting category
// (0x0a, 0x16, 0x17, 0x26, 0x27, 0x30) the deadline is the clock + 3 s and
// the counter grows once per entry; else it drops to 0 past the deadline.
struct BALL_SIDE_TIMERS {
  GAME_ACTOR* actor;
  struct GAME_BALL* ball;
  float in_attack, in_other;
  float toward, not_toward;
  float deadline;
  int32_t counter;
  int32_t entry_mark;
};
void Ball_UpdateSideTimers(BALL_SIDE_TIMERS* block, float dt);

// While the defence's AI mode word is 1: the player of the team whose
// difference to his matched opponent (the opponent matched to him) is the
// largest above 20, accepted with the chance of their primary positions'
// gap (0.1, 0.15, then 1); post: 0.3 h + 0.15 w + 0.1 ratings 41 and 27 +
// 0.35 rating 15 (19 for the opponent); strength: 0.5 ratings 8 and 26
// against 0.65 rating 12 + 0.35 rating 26.
GAME_ACTOR* Ball_FindPostMismatch(const TEAM_GAME_RECORD* team);
GAME_ACTOR* Ball_FindStrengthMismatch(const TEAM_GAME_RECORD* team);

// 0 for positions 10 and above; else the module's position curve
// (BALL_POSITION_CURVE, tuning: one curve for every game mode) at the
// player's rating 58 (positions 0-2), 60 (3-5), 61 (6), 62 (7), 57 (8) or
// 56 (9).
extern const float BALL_POSITION_CURVE[6];  // three (rating, value) points
float Ball_PositionRatingValue(const GAME_ACTOR* actor, int32_t position);

// The pass lane of a multi-actor animation's part toward another actor:
// the vector from him to the part's point, two clocks and a duration.
struct BALL_PASS_LANE {
  float vector[4];
  float clock[2];
  float duration;
};
// While the actor plays one of the resource's parts: the part's point at
// his clip time (held to the part's length), placed from his position,
// facing and scale; d the other actor's horizontal distance to it in feet
// (0..6). A lane whose clock reached its duration (or is 0), or a forced
// one, takes the vector, zero clocks and 0.17 + 0.23 d / 6 s. 1 when the
// actor plays the resource.
int32_t Ball_MeasurePassLane(const struct ANIM_MULTI_CLIP* resource, GAME_ACTOR* actor, const GAME_ACTOR* other,
                             BALL_PASS_LANE* lane, int32_t part, int32_t force);
// The part's point and heading for the actor at the time: the other
// actor's horizontal distance to it and |heading - his root-motion
// facing| (16-bit); each out only when given. 0 without the part.
int32_t Ball_GetPassLaneInfo(GAME_ACTOR* actor, const GAME_ACTOR* other, float time, int32_t part,
                             const struct ANIM_MULTI_CLIP* resource, float* out_distance, int32_t* out_turn);

// Whether a ball near the rim may be played now (by the actor, or by
// anyone): trusted flights (a counted shot, a dead ball, a dead recording)
// and the flags of the scripted rim bounces (0x1), the board contacts
// (0x20, 0x100000) and 0x2 decide by height; an actor's nearer hand
// (joints 20 and 14) must reach the hoop horizontally; else the recorder's
// rim contacts to come.
int32_t Ball_IsCatchableNearRim(const struct GAME_BALL* ball, const GAME_ACTOR* actor);

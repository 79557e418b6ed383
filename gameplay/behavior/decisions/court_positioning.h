// The court positioning routines the behaviours and team AI ask: where to
// step on the way to a target, the screen points and spots of a screener,
// whether the defence has got back after a turnover, how many attackers and
// defenders a break counts, how a runner stands to a point of his route,
// the side point around a team-mate, the ten free-throw line-up spots, the
// facing a game state wants, the steer toward a post partner, the opponent
// in the lane ahead, whether a step is free, the bump reaction and the
// set-play option tests.
//
// Positions are planar (x, z) in centimetres from centre court; dir is the
// offence's attack direction and its basket (0, 0, dir x 1274.445) unless a
// routine says otherwise. The routines read actors, the current ball, the
// rules and the running set play, and write only their outputs (and, where
// said, an actor's controller). A missing actor, ball or record gives the
// neutral answer (0, none, an unchanged output). Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/behavior/stack/behavior_stack.h"

struct GAME_ACTOR;

// The behaviour module's flag word: bit 4 holds the defence as engaged.
// Nothing in the program sets it yet; it is 0 after the game start.
constexpr uint32_t BEHAVIOR_MODULE_DEFENCE_ENGAGED = 1u << 4;
uint32_t Behavior_GetModuleFlags();
void Behavior_SetModuleFlags(uint32_t flags);

// The current ball's holder when an on-court player holds it; none in the
// local variant 2.
GAME_ACTOR* Behavior_GetOnCourtHolder();

// ------------------------------------------------------------ steps

// S + min(|T - S| - 152.4, limit) toward T, or S when T is closer than
// 152.4: T the other actor (limit 304.8), or with the around-basket flag a
// point 40 degrees around the basket from the actor at his distance (at
// least 815.34, x within +-716.28; limit 243.84).
void Behavior_StepTowardTarget(GAME_ACTOR* actor, const GAME_ACTOR* other, float out[4], int32_t around_basket);
// The same from the actor's planned set-play spot (his position at height 0
// outside a play) toward the point.
void Behavior_StepTowardTargetFromPlan(const float point[4], GAME_ACTOR* actor, float out[4], int32_t around_basket);
// 1 when the actor is within 152.4 of the point or beyond it seen from the
// from point.
int32_t Behavior_IsAtOrPastPoint(const float point[4], const GAME_ACTOR* actor, const float from[4]);

// ---------------------------------------------------------- screens

// The screen behaviour's record: words 12..14 are the words the screen
// launchers write (the screener, the use mark, the side mark).
struct BEHAVIOR_SCREEN_RECORD {
  float points[2][4];  // 152.4 from the screener
  float unit[4];       // points[0] - points[1], planar unit
  BEHAVIOR_ACTOR_REF screener;
  int32_t mark;
  int32_t side;
  int32_t mode;  // 2 once the points are computed
  float target[4];
  float direction[4];  // unit, to the target
  float value;
};
static_assert(sizeof(BEHAVIOR_SCREEN_RECORD) == 25 * 4, "words 0..24");
void Behavior_ComputeScreenPoints(BEHAVIOR_SCREEN_RECORD* record, const GAME_ACTOR* screener);
// The holder's Behavior_UseScreen entry that names this actor with its use
// mark set gets the points around the actor again.
void Behavior_UpdateScreenPointsForHolder(GAME_ACTOR* actor);
void Behavior_SetScreenTarget(const float point[4], const GAME_ACTOR* actor, BEHAVIOR_SCREEN_RECORD* record,
                              float value);
// The spot beside the screener (mode 1: behind him at most 304.8 from the
// point; otherwise on the line through the point across the heading).
void Behavior_ComputeScreenSpot(const GAME_ACTOR* screener, int32_t heading, const float point[4], float out[4],
                                int32_t mode);
int32_t Behavior_IsBehindPoint(const GAME_ACTOR* actor, const float point[4], int32_t heading);

// ------------------------------------------------------------ breaks

int32_t Behavior_IsDefenceEngaged();
int32_t Behavior_IsBreakOver();
// 1 when every computer defender marking with Behavior_MarkOpponentMove115
// stands within the allowed distance of his spot.
int32_t Behavior_AreMarkersInPlace();
void Behavior_CountBreakNumbers(int32_t* attackers, int32_t* defenders);

// 1 within 107 cm of the point; 2 when the heading to it is 8193 or more
// off the direction; 0 from 300 cm; 3 when an on-court player stands within
// 100 cm of it; else 0. The route step asks it as its passed-point test.
int32_t Behavior_ClassifyApproach(const GAME_ACTOR* actor, const float point[4], const float direction[4]);

// ------------------------------------------------------------- spots

// A spread spot on a break: up to 20 degrees of jitter around the way the
// ball and the actor's end ask, 6 to 20 feet from him (6 to 12 when his
// team AI record has kind 1), kept inside the court and, near the front
// court or in a kind-4 end-game plan, moved out of the arc. Draws two words.
void Behavior_ComputeTransitionSpot(const GAME_ACTOR* actor, float out[4]);
// By the court slot: slot 2 near the basket, slot 1 a trailer behind the
// ball, any other the transition spot; x within 609.6 and z within 1280.16.
void Behavior_ComputeSlotTransitionSpot(const GAME_ACTOR* actor, float out[4]);

// The opponents whose position 0.2 s ahead lies within 487.68 of the
// actor, in team order, at most five, with their heading relative to the
// actor's heading to his basket (mirrored on side 1) and their distance.
constexpr int32_t BEHAVIOR_NEARBY_MAX = 5;
struct BEHAVIOR_NEARBY_OPPONENTS {
  int32_t count;
  struct {
    GAME_ACTOR* player;
    int32_t heading;
    float distance;
  } entries[BEHAVIOR_NEARBY_MAX];
};
void Behavior_CollectNearbyOpponents(const GAME_ACTOR* actor, const GAME_ACTOR* excluded,
                                     BEHAVIOR_NEARBY_OPPONENTS* out);

// The point beside the other point, on its side of the line from the actor
// through the point and 500 on: 1 and the point moved; 0 (the point kept)
// for an actor off the court's surround, a point on the actor, or one
// nearer than the other point whose line passes within 60.96 of it.
int32_t Behavior_ComputeSidePoint(const GAME_ACTOR* actor, float point[4], const float other[4]);

// The ten free-throw line-up spots before the attack-direction multiply:
// x, z and the facing rule (0 none, 1 toward the long axis, 2 toward the
// basket).
constexpr int32_t BEHAVIOR_FREE_THROW_SPOTS = 10;
struct BEHAVIOR_FREE_THROW_SPOT {
  float x, z;
  int32_t facing_rule;
};
extern const BEHAVIOR_FREE_THROW_SPOT BEHAVIOR_FREE_THROW_SPOT_TABLE[BEHAVIOR_FREE_THROW_SPOTS];
// Minus the z of the hand offset of the actor's current pose.
float Behavior_GetHandDepth(const GAME_ACTOR* actor);
// Spot index 0..9 turned to the shooter's attack direction d (the rules'
// free-throw shooter's team; +1 without one), its facing turned by 0x8000
// for d < 0; returns d (0 and nothing written for an index outside 0..9).
int32_t Behavior_GetFreeThrowSpot(const GAME_ACTOR* actor, int32_t index, float out[4], int32_t* facing);
void Behavior_GetFreeThrowShooterSpot(float out[4], const GAME_ACTOR* actor);
// Whether the actor stands near his planned set-play spot (his position
// outside a play): 185 near the basket, else 125 for computer control (or
// his only-spot move), 150 for a user.
int32_t Behavior_IsNearPlannedSpot(GAME_ACTOR* actor);

// ----------------------------------------------------------- facings

int32_t Behavior_GetStateFacing(const GAME_ACTOR* actor);
void Behavior_SteerTowardPartner(GAME_ACTOR* actor);
// The nearest opponent in the corridor toward the basket ahead of the actor.
GAME_ACTOR* Behavior_FindOpponentInLane(const GAME_ACTOR* actor);
int32_t Behavior_MayStepToPoint(GAME_ACTOR* actor, const float point[4]);
// The action state's bump reaction of a kind-1 bump from the heading; with
// the flag the heavier set, only while the player's bit 4 is set. Draws
// one word.
void Behavior_StartBumpReaction(int32_t heading, int32_t kind, GAME_ACTOR* actor, int32_t flag);

// 5 in a shooting category; else by the kind of his team's end-game plan
// and the two target words of his slot record: 0..4.
int32_t Behavior_GetEndGameShotMode(const GAME_ACTOR* actor);

// ------------------------------------------------------ set-play options

// An entry of a set-play step table as the entry test reads it.
struct BEHAVIOR_PLAY_ENTRY {
  float point[4];
  GAME_ACTOR* player;
  int32_t flag;
};
int32_t Behavior_IsPlayEntryDone(const BEHAVIOR_PLAY_ENTRY* table, int32_t index, const GAME_ACTOR* actor);

// The set-play option behaviour's block as the option tests read it.
struct BEHAVIOR_PLAY_OPTION_BLOCK {
  float point[4];        // words 0-3
  int32_t words4_7[4];
  float second_point[3];  // words 8-10
  int32_t words11_20[10];
  BEHAVIOR_ACTOR_REF target;  // 21
  BEHAVIOR_ACTOR_REF second;  // 22
  int32_t word23;
  int32_t ready_mark;  // 24
  int32_t kind;        // 25
  int32_t heading;     // 26
  float start_time;    // 27
  int32_t order[2];    // 28, 29
  int32_t word30;
  int32_t expired_mark;  // 31
};
static_assert(sizeof(BEHAVIOR_PLAY_OPTION_BLOCK) == 32 * 4, "words 0..31");
int32_t Behavior_PlayOptionExpired(const BEHAVIOR_PLAY_OPTION_BLOCK* block, const GAME_ACTOR* actor);
int32_t Behavior_PlayOptionReady(const BEHAVIOR_PLAY_OPTION_BLOCK* block);
int32_t Behavior_PlayOptionInPlace(const BEHAVIOR_PLAY_OPTION_BLOCK* block, const GAME_ACTOR* actor);

// The launchers of stoppages and special situations on the floor: the
// referees' signals, their positioning for a restart, the inbound set-up
// with its role slots, the substitution walks, ball returns after a dead
// ball, post-game jogs and the use of a team-mate's screen. Each follows
// launch_support.h; those that find nothing to do push nothing, or pop
// what they pushed, and answer 0 or null. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/behavior/stack/behavior_stack.h"

struct GAME_ACTOR;

// ------------------------------------------------- table A

BEHAVIOR_ENTRY* Behavior_PushWhistleReaction(GAME_ACTOR* actor, int32_t value);
BEHAVIOR_ENTRY* Behavior_PushWhistleReactionEx(GAME_ACTOR* actor, int32_t value, int32_t second);
BEHAVIOR_ENTRY* Behavior_PushStandStillUntil(GAME_ACTOR* actor, float duration);
void Behavior_PushHolderRimAction(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushWalkToInboundSpot(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushDelayedSteer(GAME_ACTOR* actor, const float point[4], int32_t value);
BEHAVIOR_ENTRY* Behavior_PushAssignmentPositioning(GAME_ACTOR* actor, int32_t role, const float point[4],
                                                   int32_t value);
BEHAVIOR_ENTRY* Behavior_PushPassToNearestReferee(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushSupportTeamHolder(GAME_ACTOR* actor);
void Behavior_PushStepToFrontcourt(GAME_ACTOR* actor);
// record: 24 words, or null for the default pair record.
BEHAVIOR_ENTRY* Behavior_PushDeadBallPairAnim(GAME_ACTOR* actor, const uint32_t* record, int32_t a, int32_t b,
                                              int32_t c);
BEHAVIOR_ENTRY* Behavior_PushReleaseAndWalk(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushContestPosition(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushWaitOnlineInput(GAME_ACTOR* actor);

// The spot and heading a restart referee takes beside the tip or throw-in
// spot t.
void Behavior_GetContestSpot(const float t[4], const float actor_position[4], float out[4], int32_t* heading);

// The inbound role slots (roles 1, 2, 5 and 6): the actor recorded for the
// role, null for any other role.
GAME_ACTOR* Behavior_GetInboundRoleActor(int32_t role);
void Behavior_ResetInboundRoles();

// The reference actor of the ball return after a dead ball: the ball
// carriers of his team walk back one way, the others another. Kept for the
// ball-return flow that names him; null none.
void Behavior_SetBallReturnActor(GAME_ACTOR* actor);
GAME_ACTOR* Behavior_GetBallReturnActor();

// The constant pair record used when a dead-ball pair names none.
constexpr int32_t BEHAVIOR_PAIR_RECORD_WORDS = 24;
extern const uint32_t BEHAVIOR_DEFAULT_PAIR_RECORD[BEHAVIOR_PAIR_RECORD_WORDS];

// ------------------------------------------------- table B

// point: w36-w39 and w40 = 1 when given.
BEHAVIOR_ENTRY* Behavior_PushWalkToStandAndSit(GAME_ACTOR* actor, int32_t seat_kind, const float* point);
int32_t Behavior_PushWalkInAndSit(GAME_ACTOR* actor, const float point[4]);
BEHAVIOR_ENTRY* Behavior_PushStickRamp(GAME_ACTOR* actor, float shortest, float longest);
BEHAVIOR_ENTRY* Behavior_PushHoldBallCountdown(GAME_ACTOR* actor, int32_t value);
BEHAVIOR_ENTRY* Behavior_PushCarryAndRelease(GAME_ACTOR* actor, int32_t a, const float point[4], int32_t value, float v,
                                             int32_t value2, int32_t with_hold, int32_t c);
// 1 when pushed or already on top.
int32_t Behavior_PushReleaseTowardPoint(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushTimedMoveAway(GAME_ACTOR* actor, float delay);
BEHAVIOR_ENTRY* Behavior_PushJogNearTeammate(GAME_ACTOR* actor);
int32_t Behavior_TryUseScreen(GAME_ACTOR* actor);

// The launchers of the offensive, set-play and ball behaviours of the
// on-court players, as team AI, the set plays, the ball code, the
// multi-actor animations and the behaviours themselves call them. Each
// follows launch_support.h: actor first, a push under a pinned top unless
// it says otherwise, its presence rule, its words into the zeroed block.
// Launchers with an int result answer 1 when they pushed or found what
// they were asked for and 0 when they declined.
//
// Set-play data (route records, option records, screen records) comes
// from the loaded play table: a route record is nine words (word 0 the
// window offset of its packed point words, word 1 their count, words 4 and
// 5 the x and z scales as floats); a packed point word holds x and z as
// signed 12-bit fields at bits 8-19 and 20-31. A record whose points or
// screens are not wholly inside the play table, or whose count is 0, is
// refused: nothing is pushed and the launcher answers 0. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/behavior/stack/behavior_stack.h"

struct GAME_ACTOR;
struct GAME_BALL;

constexpr int32_t BEHAVIOR_ROUTE_WORDS = 9;
constexpr int32_t BEHAVIOR_OPTION_WORDS = 22;
constexpr int32_t BEHAVIOR_SCREEN_WORDS = 14;
constexpr int32_t BEHAVIOR_DRIVE_POINT_WORDS = 12;
constexpr int32_t BEHAVIOR_DRIVE_POINTS = 4;

// The last packed point of the route as (x, 0, z, 1): 1, or 0 for a route
// the play table does not hold.
int32_t Behavior_GetRouteLastPoint(const uint32_t route[BEHAVIOR_ROUTE_WORDS], float out[4]);
// The point of one packed word at the scales.
void Behavior_UnpackRoutePoint(uint32_t packed, float x_scale, float z_scale, float out[4]);

BEHAVIOR_ENTRY* Behavior_PushPassToReceiverWith(GAME_ACTOR* actor, GAME_ACTOR* receiver, const GAME_BALL* ball,
                                                int32_t a, int32_t b, int32_t c);
BEHAVIOR_ENTRY* Behavior_PushPassToReceiver(GAME_ACTOR* actor, GAME_ACTOR* receiver, int32_t a, int32_t c);
BEHAVIOR_ENTRY* Behavior_PushSteerToFloorBall(GAME_ACTOR* actor, const float point[4], int32_t a, int32_t b, int32_t c,
                                              int32_t d, float speed, int32_t e);
BEHAVIOR_ENTRY* Behavior_PushOpenSpotMove54(GAME_ACTOR* actor);
void Behavior_PushOpenSpotForMate(GAME_ACTOR* actor);
int32_t Behavior_PushRequestMoveOnce(GAME_ACTOR* actor, int32_t move, int32_t argument);
BEHAVIOR_ENTRY* Behavior_PushPlayOptionPositioning(GAME_ACTOR* actor, const float* point);
int32_t Behavior_PushSteerMove54(GAME_ACTOR* actor, const float point[4], int32_t a, int32_t b, int32_t c, int32_t d);
int32_t Behavior_PushTurnToward(GAME_ACTOR* actor, GAME_ACTOR* target, int32_t value);
int32_t Behavior_PushTurnTowardHeld(GAME_ACTOR* actor, GAME_ACTOR* target);
int32_t Behavior_PushTurnTowardAndLane(GAME_ACTOR* actor, GAME_ACTOR* target);
BEHAVIOR_ENTRY* Behavior_PushWaitNoExit(GAME_ACTOR* actor, int32_t value);
int32_t Behavior_PushLooseBallChase(GAME_ACTOR* actor, int32_t value);
int32_t Behavior_PushHoldBallIdle(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushHandlerOptions(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushLeaveLane(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushWaitParamTime(GAME_ACTOR* actor, float time);
BEHAVIOR_ENTRY* Behavior_PushFourSecondWindows(GAME_ACTOR* actor);
// v(0) the spacing spot, w6 its kind.
BEHAVIOR_ENTRY* Behavior_PushOffBallSpacing(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushSpotNextToMate(GAME_ACTOR* actor, const GAME_ACTOR* mate);
BEHAVIOR_ENTRY* Behavior_PushSupportHolder(GAME_ACTOR* actor, const GAME_ACTOR* holder);
int32_t Behavior_PushHoldUntilStateAllows(GAME_ACTOR* actor, const float point[4], int32_t value, int32_t a, int32_t b);
BEHAVIOR_ENTRY* Behavior_PushBallPredictOrRebound(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushRunMove114Lane(GAME_ACTOR* actor, int32_t value, int32_t flag, int32_t mode);
int32_t Behavior_PushMultiAnimWait(GAME_ACTOR* actor, int32_t callback, int32_t value);
int32_t Behavior_PushCourtEvalDecision(GAME_ACTOR* actor, const uint32_t route[BEHAVIOR_ROUTE_WORDS]);
// points: count records of BEHAVIOR_DRIVE_POINT_WORDS words (vector A,
// vector B, the reference actor's handle, the kind); at most four are read.
int32_t Behavior_PushDriveThenMove54(GAME_ACTOR* actor, const uint32_t* points, int32_t count, int32_t value);
int32_t Behavior_PushStopThenMove54(GAME_ACTOR* actor, int32_t value, const float point[4], const uint32_t words[9]);
int32_t Behavior_PushPlayOption(GAME_ACTOR* actor, int32_t value, const uint32_t option[BEHAVIOR_OPTION_WORDS]);
int32_t Behavior_PushClockEnd(GAME_ACTOR* actor, int32_t value);
BEHAVIOR_ENTRY* Behavior_PushRatingDrive(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushSteerNoFlag(GAME_ACTOR* actor, int32_t value, const float* point, float x);
BEHAVIOR_ENTRY* Behavior_PushHolderRoutine(GAME_ACTOR* actor, const float point[4]);
int32_t Behavior_PushBallHandlerAttack(GAME_ACTOR* actor);
int32_t Behavior_PushTurnOffBasketAngle(GAME_ACTOR* actor);
int32_t Behavior_PushClockCurveApproach(GAME_ACTOR* actor, int32_t value);
int32_t Behavior_PushHandlerBackOff(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushMeetPredictedBall(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushMoveByNearestMateRating(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushWaitForBallHandler(GAME_ACTOR* actor, int32_t a);
BEHAVIOR_ENTRY* Behavior_PushSteerNearBasket(GAME_ACTOR* actor, int32_t a);
BEHAVIOR_ENTRY* Behavior_PushSteerBySlotSpot(GAME_ACTOR* actor, int32_t index);
BEHAVIOR_ENTRY* Behavior_PushSteerToGivenSpot(GAME_ACTOR* actor, const float point[4], int32_t value);
int32_t Behavior_PushLaneApproachPopSelf(GAME_ACTOR* actor, GAME_ACTOR* target, int32_t value);
BEHAVIOR_ENTRY* Behavior_PushMultiStepPinnedPush(GAME_ACTOR* actor, const float point[4], int32_t value, float val);
BEHAVIOR_ENTRY* Behavior_PushMatchupDrive(GAME_ACTOR* actor, GAME_ACTOR* other, int32_t value);
BEHAVIOR_ENTRY* Behavior_PushShotAttempt(GAME_ACTOR* actor);
int32_t Behavior_PushShotFollowUp(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushSituationSpot(GAME_ACTOR* actor, const float point[4]);
BEHAVIOR_ENTRY* Behavior_PushSteerWithin6096(GAME_ACTOR* actor, const float* point);
void Behavior_PushPostUpSet(GAME_ACTOR* actor, const float point[4]);
void Behavior_PushPostUpSetAt(GAME_ACTOR* actor, const float* point);
// screens: count records of BEHAVIOR_SCREEN_WORDS words in the play table.
int32_t Behavior_PushSetScreen(GAME_ACTOR* actor, const uint32_t* screens, int32_t count);
void Behavior_ReleaseHolderScreen(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushInboundChase(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushWalkToSetSpot(GAME_ACTOR* actor, float delay);
// The set spot a candidate gave a court slot (1..5 home, 6..10 away): 1
// and the spot once marked. The offset point is the module's, added to a
// team's lead spot when no candidate is found; both cleared at game start.
int32_t Behavior_GetSetSpot(int32_t index, float out[4]);
void Behavior_SetSetSpotOffset(const float offset[4]);
void Behavior_ResetSetSpots();
void Behavior_PushWaitButtonForAll();

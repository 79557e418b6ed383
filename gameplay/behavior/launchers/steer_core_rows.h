// The steering rows of the behaviour modules: walks and steers to a point
// their launcher wrote (an approach, a closing step, a spot near the
// basket along a route, a spot on the ball's side, a box-out side spot,
// beside the ball handler, a floor ball, the inbound cut and the inbound
// receiver's spot, the inbound spot, a set spot), the waits around a shot
// and near the assignment, the lane drive, the multi-step screen and the
// referees' restart and whistle holds. Each update reads the words its
// launcher writes (launch_support.h, offence_launchers.h,
// situation_launchers.h, scene_launchers.h), steers through
// Rules_SteerActorTo and returns the stack result: 0 stay, 1 pop, 3 pop
// and run the new top. A row whose aim is a point pops on arrival unless
// it holds the spot for its caller. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// Arrivals (cm) the rows' words name.
constexpr float BEHAVIOR_APPROACH_ARRIVAL = 304.8f;
constexpr float BEHAVIOR_NEAR_SPOT_ARRIVAL = 60.96f;
constexpr float BEHAVIOR_INBOUND_SPOT_ARRIVAL = 45.72f;
constexpr float BEHAVIOR_ASSIGNMENT_REACH = 914.4f;
// The inbound cut's delay (s) and the slow steer's stick.
constexpr float BEHAVIOR_INBOUND_CUT_DELAY = 1.5f;
constexpr float BEHAVIOR_SLOW_STEER_STICK = 0.8f;
// The stick of a walk (the stroll's).
constexpr float BEHAVIOR_WALK_STICK = 0.6f;

int32_t Behavior_UpdateApproachPoint(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateApproachThenStep(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateSteerWithin6096(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateSteerNearBasket(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateSteerToGivenSpot(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateSteerByBallHandler(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateSteerToFloorBall(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateSteerBySlotSpot(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateSteerNoFlag(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateSteerAt08(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateDelayedSteer(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateAssignmentPositioning(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateSlowWalkTwoSeconds(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateWalkToPoint4572(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateWalkToSetSpot(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateWaitNoExit(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateStayNearAssignment(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateLaneApproachPopSelf(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateMultiStepPinnedPush(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateTimedMove123(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateContestWithEvent(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateWhistleReaction(GAME_ACTOR* actor, void* params);

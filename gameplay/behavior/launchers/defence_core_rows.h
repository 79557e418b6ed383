// The loose-ball, rebound and dead-ball rows of the behaviour modules and
// the actor core: the chases of a free ball (the inbound follow, the
// drill's, the slot chase, the referee's race, the loose-ball chase that
// keeps out of the lane, the run after a loose ball), the meeting of a
// predicted pass, the rebound spread and the positioning on the ball's
// predicted landing, and the dead-ball stands, marks, walks, steers and
// the ball drop. Each update reads the words its launcher writes
// (defence_launchers.h, offence_launchers.h, scene_launchers.h; the
// dead-ball rows the dead-ball block of small_behaviors.h) and returns the
// stack result: 0 stay, 1 pop, 3 pop and run the new top. A chaser runs to
// the point where he first reaches the ball (Behavior_ComputeBallIntercept)
// and gathers it when it is in reach (MultiAnim_StartBallGather); a chase
// ends once anybody holds the ball. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// The inbound follow chases a free ball within this reach (cm).
constexpr float BEHAVIOR_INBOUND_CHASE_REACH = 182.88f;
// The run after a loose ball requests this move.
constexpr int32_t BEHAVIOR_RUN_FLOOR_MOVE = 114;
// The sticks of a dead-ball walk and of a slow dead-ball steer.
constexpr float BEHAVIOR_DEAD_BALL_WALK_STICK = 0.6f;
constexpr float BEHAVIOR_DEAD_BALL_SLOW_STICK = 0.41f;

int32_t Behavior_UpdateInboundChase(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateFreeBallChase(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateLooseBallChase(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateRaceForBall(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateRunMove114Chase(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateMeetPredictedBall(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateBallPredictPositioning(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateReboundSpread(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateDeadBallFaceOpponent(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateDeadBallFaceBasket(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateDeadBallMark(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateDeadBallWander(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateDeadBallWalkToHandler(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateDeadBallSteer(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateDeadBallDropBall(GAME_ACTOR* actor, void* params);

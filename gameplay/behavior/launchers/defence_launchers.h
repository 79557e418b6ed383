// The launchers of the defensive behaviours (rows with flag bit 1) and
// their companions, the dead-ball launchers the rules' dead-ball scene
// uses, the two pop-if-top ends of the mark behaviours and the timed scene
// move. Each follows the conventions of launch_support.h: it takes the
// actor first, pushes under a pinned top, applies its presence rule and
// writes the words its row names into the zeroed block. Launchers that
// give up change nothing. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/behavior/stack/behavior_stack.h"

struct GAME_ACTOR;

// ------------------------------------------------- defence

// The drills' second name of the default defence (default_launchers.h).
int32_t Behavior_PushMarkOpponentMove115Again(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushDefenderHoldStick(GAME_ACTOR* actor, float duration);
BEHAVIOR_ENTRY* Behavior_PushBallTakeApproach(GAME_ACTOR* actor, GAME_ACTOR* target, int32_t b, float score, int32_t c);
BEHAVIOR_ENTRY* Behavior_PushHelpNearBallHandler(GAME_ACTOR* actor, GAME_ACTOR* other, int32_t mark);
BEHAVIOR_ENTRY* Behavior_PushMarkOpponentCurve(GAME_ACTOR* actor, GAME_ACTOR* target);
BEHAVIOR_ENTRY* Behavior_PushMarkOpponentBySlotTiming(GAME_ACTOR* actor, GAME_ACTOR* target, int32_t value, int32_t c);
BEHAVIOR_ENTRY* Behavior_PushMarkMatchedOpponent(GAME_ACTOR* actor, GAME_ACTOR* target, int32_t value, int32_t flag);
BEHAVIOR_ENTRY* Behavior_PushTimedBallCheck(GAME_ACTOR* actor, GAME_ACTOR* a, GAME_ACTOR* b, float delay);
BEHAVIOR_ENTRY* Behavior_PushFollowNearestMate(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushRunMove114Predict(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushCloseDistanceRepush(GAME_ACTOR* actor, GAME_ACTOR* target, int32_t value);
BEHAVIOR_ENTRY* Behavior_PushKeepDistanceToOpponent(GAME_ACTOR* actor, int32_t value, const float point[4], int32_t val);
BEHAVIOR_ENTRY* Behavior_PushTimedParamMove(GAME_ACTOR* actor, int32_t value);
BEHAVIOR_ENTRY* Behavior_PushSteerByBallHandler(GAME_ACTOR* actor, int32_t index);
BEHAVIOR_ENTRY* Behavior_PushJogBackUntilTeamBall(GAME_ACTOR* actor);

// The run-the-floor behaviour's module flag, cleared before its first push.
int32_t Behavior_GetReboundPhaseFlag();
void Behavior_SetReboundPhaseFlag(int32_t on);

// Pop the top when it is that mark (the slot-timing one only with its
// word 10 set) and the top is not pinned.
void Behavior_PopMarkOpponentCurve(GAME_ACTOR* actor);
void Behavior_PopMarkBySlotTiming(GAME_ACTOR* actor);

// The scene move of the actor's scene table (the table index its
// animation state keeps): an unpinned top of the row is replaced; an index
// that selects no table does nothing (null).
BEHAVIOR_ENTRY* Behavior_PushTimedSceneMove(GAME_ACTOR* actor, int32_t row, float delay, int32_t column);

// ------------------------------------------------- dead ball

// Each writes the dead-ball block: w0 no end time, w1 the mode, w2 0,
// v(4) the origin point, w8 -1, w9 0, w10 the argument; null without an
// actor.
BEHAVIOR_ENTRY* Behavior_PushDeadBallFaceOpponent(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushDeadBallFaceBasket(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushDeadBallStand(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushDeadBallWatchBall(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushDeadBallMark(GAME_ACTOR* actor, int32_t argument);
BEHAVIOR_ENTRY* Behavior_PushDeadBallWander(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushDeadBallPause(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushDeadBallWalkToHandler(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushDeadBallWaitForBall(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushDeadBallHoldThenMove(GAME_ACTOR* actor, int32_t move);
BEHAVIOR_ENTRY* Behavior_PushDeadBallWalkToBasket(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushDeadBallPoseA(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushDeadBallSteer(GAME_ACTOR* actor, const float point[4]);
BEHAVIOR_ENTRY* Behavior_PushDeadBallPoseB(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushDeadBallDropBall(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushDeadBallLook(GAME_ACTOR* actor);

// The launchers through which the game types, the drills, the contests,
// the court crew and the presentation scenes start their actors'
// behaviours. Each follows launch_support.h (actor first, a push under a
// pinned top, its presence rule, its words into the zeroed block).
// A game type's play data is named by its index in the game type's data
// (0 none). Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/behavior/stack/behavior_stack.h"

struct GAME_ACTOR;

BEHAVIOR_ENTRY* Behavior_PushApproachPoint(GAME_ACTOR* actor, int32_t index, int32_t data);
BEHAVIOR_ENTRY* Behavior_PushTurnAndStartPlay(GAME_ACTOR* actor, int32_t data);
BEHAVIOR_ENTRY* Behavior_PushStartPlayTransition(GAME_ACTOR* actor, int32_t data);
BEHAVIOR_ENTRY* Behavior_PushPlayGameTypeAnim(GAME_ACTOR* actor, int32_t kind, int32_t record);
BEHAVIOR_ENTRY* Behavior_PushLineSetup(GAME_ACTOR* actor);
// w8: 1 within the recent dead-ball window.
int32_t Behavior_PushWalkAndRaiseEvent(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushTeammateConePass(GAME_ACTOR* actor, int32_t value);
BEHAVIOR_ENTRY* Behavior_PushStayNearAssignment(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushTimedMove121(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushCrewStep(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushMoveToPointThenAct(GAME_ACTOR* actor, const float point[4], float speed, int32_t a,
                                                int32_t b, int32_t c);
int32_t Behavior_PushNearestMateCut(GAME_ACTOR* actor);
int32_t Behavior_PushNearestMateHold(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushDrillHold(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushDrillStepToPoint(GAME_ACTOR* actor, const float point[4]);
BEHAVIOR_ENTRY* Behavior_PushDrillRecordMove(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushDrillTimedMoveTo(GAME_ACTOR* actor, const float point[4], int32_t a, int32_t b, int32_t c,
                                              float t);
BEHAVIOR_ENTRY* Behavior_PushDrillRoutine(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushDrillLeadIn(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushDrillSpotCheck(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushDrillDefend(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushDrillDefendQuiet(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushDrillDefendOpponent(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushDrillMixedStart(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushDrillAttackAfter(GAME_ACTOR* actor, float delay);
BEHAVIOR_ENTRY* Behavior_PushDrillDefendB(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushDrillTimedValue(GAME_ACTOR* actor, int32_t value, float speed);
BEHAVIOR_ENTRY* Behavior_PushDrillDefendC(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushDrillDelayedLane(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushDrillConePass(GAME_ACTOR* actor, int32_t value);
BEHAVIOR_ENTRY* Behavior_PushDrillChaseOrRun(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushDrillGroupA(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushDrillGroupB(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushDrillGroupC(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushRunMove114Chase(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushDrillSequence(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushGameTypeRoamA(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushGameTypeRoamB(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushGameTypeGuard(GAME_ACTOR* actor, int32_t flag, int32_t value);
BEHAVIOR_ENTRY* Behavior_PushGameTypeWaitPush(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushGameTypeDefend(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushTimedHolderMove17(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushGameTypeChase(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushGameTypeSteerTo(GAME_ACTOR* actor, const float point[4]);
BEHAVIOR_ENTRY* Behavior_PushChaseBall2(GAME_ACTOR* actor, GAME_ACTOR* other, int32_t slot, int32_t c);
BEHAVIOR_ENTRY* Behavior_PushGameTypeMark(GAME_ACTOR* actor, int32_t data);
BEHAVIOR_ENTRY* Behavior_PushWalkOffAt0635(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushRatingApproach(GAME_ACTOR* actor, int32_t slot, int32_t a, int32_t b);
BEHAVIOR_ENTRY* Behavior_PushGameTypeAttackMid(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushApproachThenStep(GAME_ACTOR* actor, const float point[4], int32_t facing, float near,
                                              float far);
BEHAVIOR_ENTRY* Behavior_PushIdleSetStackBit0(GAME_ACTOR* actor);
// 1 when pushed, found, or the top is a defensive row (left alone).
int32_t Behavior_PushIdleClearStackBit0(GAME_ACTOR* actor);

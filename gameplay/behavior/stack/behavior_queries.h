// What other gameplay code asks of an actor's behaviour stack: whether a
// given row is on top ("top is"), whether it is anywhere on the stack ("has",
// searched from the top down, the topmost match used), and what one of its
// parameter words holds; a few also change a word of the found entry. Every
// query answers 0 (null for the finders) for an actor without a stack or
// with an empty one, except Behavior_TopAllowsFlag40, which answers 1 then.
// "Computer or assisted": user slot -1 or any assist flag; "computer":
// user slot -1. On-court players are walked in the kind list's order, a
// team's players in its record's order. Main thread only.
#pragma once
#include <cstdint>

struct BEHAVIOR_DESC;
struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

// The player's AI target (his AI record's; nothing for an actor without
// one) and the value it was set with; null none.
void Behavior_SetAiTarget(GAME_ACTOR* player, GAME_ACTOR* subject, int32_t value);
GAME_ACTOR* Behavior_GetAiTarget(const GAME_ACTOR* player);

// The 18 dead-ball rows, in the order the top test scans them.
constexpr int32_t BEHAVIOR_DEAD_BALL_ROWS = 18;
extern const BEHAVIOR_DESC* const BEHAVIOR_DEAD_BALL_ROW_TABLE[BEHAVIOR_DEAD_BALL_ROWS];

int32_t Behavior_HasFlag10Entry(GAME_ACTOR* actor);
int32_t Behavior_IsTopBallPredictPositioning(GAME_ACTOR* actor);
int32_t Behavior_HasPassToReceiver(GAME_ACTOR* actor);
int32_t Behavior_IsTopOpenSpotMove54(GAME_ACTOR* actor);
int32_t Behavior_IsTopTurnAndStartPlay(GAME_ACTOR* actor);
int32_t Behavior_HasWaitButton1State8(GAME_ACTOR* actor);
int32_t Behavior_HasLineSetup(GAME_ACTOR* actor);
int32_t Behavior_HasTeammateConePass(GAME_ACTOR* actor);
int32_t Behavior_IsTopStayNearAssignment(GAME_ACTOR* actor);
// The two behaviours that go to a ball nobody holds (the loose-ball chase
// and the dead-ball fetch): a gather is admitted to them within reach.
int32_t Behavior_IsTopBallChase(GAME_ACTOR* actor);
int32_t Behavior_HasWalkAndRaiseEvent(GAME_ACTOR* actor);
int32_t Behavior_HasWalkOrRelease(GAME_ACTOR* actor);
int32_t Behavior_IsTopSteerMove54(GAME_ACTOR* actor);
int32_t Behavior_IsTopDrillActorIdle(GAME_ACTOR* actor);
int32_t Behavior_IsTopDrillActorStep(GAME_ACTOR* actor);
int32_t Behavior_IsTopLaneApproachPopSelf(GAME_ACTOR* actor);
int32_t Behavior_IsOnlySpotThenMove54(GAME_ACTOR* actor);
int32_t Behavior_AiHasLeaveLane(GAME_ACTOR* actor);
int32_t Behavior_HasDrillActorIdle(GAME_ACTOR* actor);
int32_t Behavior_IsTopShootWaitOrSpot(GAME_ACTOR* actor);
int32_t Behavior_IsTopTurnToward(GAME_ACTOR* actor);
int32_t Behavior_IsTopClockCurveApproach(GAME_ACTOR* actor);
int32_t Behavior_TopAllowsFlag40(GAME_ACTOR* actor);
int32_t Behavior_IsTopMultiAnimWait(GAME_ACTOR* actor);
int32_t Behavior_IsTopDriveOrStopMove54(GAME_ACTOR* actor);
int32_t Behavior_IsTopPlayOption(GAME_ACTOR* actor);
int32_t Behavior_IsTopPinnedEntry(GAME_ACTOR* actor);
int32_t Behavior_IsTopPlayOptionShort(GAME_ACTOR* actor);
int32_t Behavior_IsTopOptionFor(GAME_ACTOR* actor, int32_t value);
int32_t Behavior_HasClockEnd(GAME_ACTOR* actor);
int32_t Behavior_IsTopDeadBallRow(GAME_ACTOR* actor);
int32_t Behavior_IsTopDeadBallPose(GAME_ACTOR* actor);
GAME_ACTOR* Behavior_FindWaitOnlineInput();
int32_t Behavior_HasContestOrReadFlag(GAME_ACTOR* actor);
int32_t Behavior_HasRaceForBall(GAME_ACTOR* actor);
GAME_ACTOR* Behavior_FindRaceForBall();
int32_t Behavior_HasWalkInAndSit(GAME_ACTOR* actor);
int32_t Behavior_GetCarryTarget(GAME_ACTOR* actor, float out[4]);
int32_t Behavior_TeamSitFlagsSet(const TEAM_GAME_RECORD* team);
int32_t Behavior_HasWalkAndSit(GAME_ACTOR* actor);
GAME_ACTOR* Behavior_FindChaseBall2ForKey(int32_t key);
int32_t Behavior_IsTopWalkOffAt0635(GAME_ACTOR* actor);
int32_t Behavior_GetRatingApproachTargets(GAME_ACTOR* actor, int32_t* out_word1, int32_t* out_word0);
int32_t Behavior_IsTopWaitLike(GAME_ACTOR* actor);
int32_t Behavior_IsTopMultiAnimPair(GAME_ACTOR* actor);
int32_t Behavior_GetMarkTarget(GAME_ACTOR* actor);
void Behavior_ClearTimedMove123Mark(GAME_ACTOR* actor);
int32_t Behavior_AnyTimedMove121();
int32_t Behavior_HasSlowWalkTwoSeconds(GAME_ACTOR* actor);
int32_t Behavior_GetPlayOptionSpot(GAME_ACTOR* actor, float out[4]);
int32_t Behavior_GetPlayOptionWord32(GAME_ACTOR* actor);
// 1 without the read entry; else 1 when the actor is within the distance of
// the entry's spot along the axis its side code picks.
int32_t Behavior_IsNearReadSpot(GAME_ACTOR* actor, float distance);
int32_t Behavior_TeamSitBalance(GAME_ACTOR* actor);
int32_t Behavior_IsBenchIdleMode3(const GAME_ACTOR* actor);
// The first entry below the waits on top is the stand-spot walk of mode 21.
int32_t Behavior_IsStandSpotMode21(GAME_ACTOR* actor);
int32_t Behavior_IsTopStandSpotMode23(GAME_ACTOR* actor);
int32_t Behavior_IsTopStandSpotMode22(GAME_ACTOR* actor);
int32_t Behavior_IsTopBenchIdle(GAME_ACTOR* actor);
int32_t Behavior_TopHasFlag2(GAME_ACTOR* actor);
int32_t Behavior_IsMarkMove115OnTop(GAME_ACTOR* actor);
int32_t Behavior_IsTopDefenderHoldStick(GAME_ACTOR* actor);
void Behavior_ResetMarkMove115(GAME_ACTOR* actor);
void Behavior_ArmBallTakeDelay(GAME_ACTOR* actor);
int32_t Behavior_HasBallTakeApproach(GAME_ACTOR* actor);
int32_t Behavior_HasHelpNearBallHandler(GAME_ACTOR* actor, int32_t top_only);
int32_t Behavior_IsTopSlotTimingArmed(GAME_ACTOR* actor);
void Behavior_ReplaceMarkTarget(GAME_ACTOR* actor, int32_t old_value, int32_t new_value);
int32_t Behavior_IsTopMarkOpponentCurve(GAME_ACTOR* actor);
int32_t Behavior_IsTopMarkBySlotTiming(GAME_ACTOR* actor);
int32_t Behavior_IsTopMarkMatchedOpponent(GAME_ACTOR* actor);
int32_t Behavior_GetRunLaneFlag(GAME_ACTOR* actor);
// Over the actor's running team-mates flagged for a lane: 0 when at least
// count of them run and one is no farther from the point than the actor;
// otherwise 1, and with count reached the farthest one's flag cleared.
int32_t Behavior_ThinRunLanes(GAME_ACTOR* actor, int32_t count, const float point[4]);
int32_t Behavior_HasCloseDistanceRepush(GAME_ACTOR* actor);
int32_t Behavior_IsTopKeepDistance(GAME_ACTOR* actor);
int32_t Behavior_HasTimedParamMove(GAME_ACTOR* actor);
int32_t Behavior_IsTopBallHandlerSteer(GAME_ACTOR* actor);
int32_t Behavior_IsTopStandStillUntil(GAME_ACTOR* actor);
int32_t Behavior_AiHasClockCurveApproach(GAME_ACTOR* actor);
int32_t Behavior_IsTopSteerAfterEvent(GAME_ACTOR* actor);
int32_t Behavior_HasMeetPredictedBall(GAME_ACTOR* actor);
int32_t Behavior_IsSteerNearBasketMode2(GAME_ACTOR* actor);
int32_t Behavior_HasReceiveGroup(GAME_ACTOR* actor);
int32_t Behavior_AnyAiPinnedEntry();
GAME_ACTOR* Behavior_FindAiPinnedEntry();
int32_t Behavior_IsTopMultiStepPinnedPush(GAME_ACTOR* actor);
int32_t Behavior_IsTopMatchedOpponentWindows(GAME_ACTOR* actor);
int32_t Behavior_IsTopPinnedHoldOrLane(GAME_ACTOR* actor);
int32_t Behavior_GetTimedMove123Mark(GAME_ACTOR* actor);
void Behavior_SetTimedMove123Mark(GAME_ACTOR* actor);
int32_t Behavior_HasChaseWithFacing(GAME_ACTOR* actor);
int32_t Behavior_HasTimedMove123(GAME_ACTOR* actor);
int32_t Behavior_IsWalkToPointIdle(GAME_ACTOR* actor);
int32_t Behavior_HasAssignmentPositioning(GAME_ACTOR* actor);
int32_t Behavior_HasDelayedSteer(GAME_ACTOR* actor);
int32_t Behavior_GetAssignmentWord8(GAME_ACTOR* actor);
int32_t Behavior_GetSetPlaySpot(GAME_ACTOR* actor, float out[4]);
int32_t Behavior_HasSituationSpotFor(GAME_ACTOR* actor, int32_t any);
// (0, 0, 0, 1) and 0 without the entry.
int32_t Behavior_GetLineSpot(GAME_ACTOR* actor, float out[4]);
int32_t Behavior_TeamHasSlowWalk(GAME_ACTOR* actor);
void Behavior_SwapSteerSlot(GAME_ACTOR* actor, int32_t slot, const GAME_ACTOR* reference);
int32_t Behavior_IsFreeForStateMove(GAME_ACTOR* actor);
// The pass lock of a receiver: 1 while his controller's move-lock group 1
// (the group that cancels the passes, requested moves 1..16) is set; 0 for
// an actor without a controller.
int32_t Behavior_IsPassLocked(const GAME_ACTOR* actor);

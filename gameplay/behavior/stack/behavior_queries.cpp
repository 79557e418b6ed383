#include "gameplay/behavior/stack/behavior_queries.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "engine/input/actor_controller.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/defence/ball_chase.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/offence/offence_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/restarts/restart_behaviors.h"
#include "gameplay/behavior/courtside/sideline_rows.h"
#include "gameplay/behavior/restarts/staging_rows.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "gameplay/teamai/offence/slot_states.h"

const BEHAVIOR_DESC* const BEHAVIOR_DEAD_BALL_ROW_TABLE[BEHAVIOR_DEAD_BALL_ROWS] = {
    &Behavior_DeadBallIdle,       &Behavior_DeadBallFaceOpponent, &Behavior_DeadBallFaceBasket,
    &Behavior_DeadBallStand,      &Behavior_DeadBallWatchBall,    &Behavior_DeadBallMark,
    &Behavior_DeadBallWander,     &Behavior_DeadBallPause,        &Behavior_DeadBallWalkToHandler,
    &Behavior_DeadBallNothing,    &Behavior_DeadBallWaitForBall,  &Behavior_DeadBallHoldThenMove,
    &Behavior_DeadBallWalkToBasket, &Behavior_DeadBallPoseA,      &Behavior_DeadBallSteer,
    &Behavior_DeadBallPoseB,      &Behavior_DeadBallDropBall,     &Behavior_DeadBallLook,
};

namespace behavior_queries_local {

GAME_ACTOR* Mutable(const GAME_ACTOR* a) { return const_cast<GAME_ACTOR*>(a); }
const BEHAVIOR_DESC* TopRow(GAME_ACTOR* a) {
  const BEHAVIOR_ENTRY* top = Behavior_GetTop(a);
  return top ? top->row : nullptr;
}
int32_t Top(GAME_ACTOR* a, const BEHAVIOR_DESC& row) { return Behavior_IsTopRow(a, &row); }
int32_t TopAny(GAME_ACTOR* a, std::initializer_list<const BEHAVIOR_DESC*> rows) {
  const BEHAVIOR_DESC* top = TopRow(a);
  if (!top) return 0;
  for (const BEHAVIOR_DESC* r : rows)
    if (top == r) return 1;
  return 0;
}
int32_t Has(GAME_ACTOR* a, const BEHAVIOR_DESC& row) { return Behavior_FindEntry(a, &row) ? 1 : 0; }
// The topmost entry of the first of the rows that the stack holds.
BEHAVIOR_ENTRY* FindFirst(GAME_ACTOR* a, std::initializer_list<const BEHAVIOR_DESC*> rows) {
  for (const BEHAVIOR_DESC* r : rows)
    if (BEHAVIOR_ENTRY* e = Behavior_FindEntry(a, r)) return e;
  return nullptr;
}
int32_t HasAny(GAME_ACTOR* a, std::initializer_list<const BEHAVIOR_DESC*> rows) { return FindFirst(a, rows) ? 1 : 0; }
int32_t Word(const BEHAVIOR_ENTRY* e, int32_t w) { return e ? Behavior_GetWord(e->params, w) : 0; }
bool TopWith(GAME_ACTOR* a, const BEHAVIOR_DESC& row, int32_t w, int32_t value) {
  const BEHAVIOR_ENTRY* top = Behavior_GetTop(a);
  return top && top->row == &row && Word(top, w) == value;
}
void CopyPoint(const BEHAVIOR_ENTRY* e, float out[4]) { std::memcpy(out, e->params, 4 * sizeof(float)); }

GAME_ACTOR* FirstRefereeWith(const BEHAVIOR_DESC& row) {
  for (GAME_ACTOR* r = Actor_GetKindHead(ACTOR_KIND_REFEREE); r; r = Actor_GetNextOfKind(r))
    if (Has(r, row)) return r;
  return nullptr;
}

// The players of the actor's team with a walk-and-sit entry: those whose
// word 25 is set and those whose word 25 is clear.
void CountSits(const TEAM_GAME_RECORD* team, int32_t* set, int32_t* clear) {
  *set = *clear = 0;
  for (GAME_ACTOR* p = team ? team->first_player : nullptr; p; p = Actor_GetNextTeammate(p)) {
    const BEHAVIOR_ENTRY* e = Behavior_FindEntry(p, &Behavior_WalkAndSit);
    if (!e) continue;
    if (Word(e, 25)) ++*set;
    else ++*clear;
  }
}

GAME_ACTOR* AiPinnedEntry() {
  const TEAM_GAME_RECORD* offence = Rules_GetState()->offence;
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p))
    if (offence && p->team == offence && Behavior_IsComputerControlled(p) && Top(p, Behavior_PinnedEntry)) return p;
  return nullptr;
}

}  // namespace behavior_queries_local

namespace BQL = behavior_queries_local;

int32_t Behavior_HasFlag10Entry(GAME_ACTOR* actor) {
  const BEHAVIOR_STACK* s = actor ? actor->behavior_stack : nullptr;
  for (int32_t i = s ? s->count - 1 : -1; i >= 0; --i)
    if (s->entries[i].row && (s->entries[i].row->flags & BEHAVIOR_ROW_BUSY)) return 1;
  return 0;
}

int32_t Behavior_IsTopBallPredictPositioning(GAME_ACTOR* a) { return BQL::Top(a, Behavior_BallPredictPositioning); }
int32_t Behavior_HasPassToReceiver(GAME_ACTOR* a) { return BQL::Has(a, Behavior_PassToReceiver); }
int32_t Behavior_IsTopOpenSpotMove54(GAME_ACTOR* a) { return BQL::Top(a, Behavior_OpenSpotMove54); }
int32_t Behavior_IsTopTurnAndStartPlay(GAME_ACTOR* a) { return BQL::Top(a, Behavior_TurnAndStartPlay); }
int32_t Behavior_HasWaitButton1State8(GAME_ACTOR* a) { return BQL::Has(a, Behavior_WaitButton1State8); }
int32_t Behavior_HasLineSetup(GAME_ACTOR* a) { return BQL::Has(a, Behavior_LineSetup); }
int32_t Behavior_HasTeammateConePass(GAME_ACTOR* a) { return BQL::Has(a, Behavior_TeammateConePass); }
int32_t Behavior_IsTopStayNearAssignment(GAME_ACTOR* a) { return BQL::Top(a, Behavior_StayNearAssignment); }
int32_t Behavior_IsTopBallChase(GAME_ACTOR* a) {
  return BQL::TopAny(a, {&BEHAVIOR_CHASE_LOOSE_BALL, &BEHAVIOR_FETCH_BALL});
}
int32_t Behavior_HasWalkAndRaiseEvent(GAME_ACTOR* a) { return BQL::Has(a, Behavior_WalkAndRaiseEvent); }
int32_t Behavior_HasWalkOrRelease(GAME_ACTOR* a) {
  return BQL::HasAny(a, {&Behavior_WalkToArenaRow, &Behavior_ReleaseAndWalkA, &Behavior_ReleaseAndWalkB,
                         &Behavior_ReleaseAndWalkD});
}
int32_t Behavior_IsTopSteerMove54(GAME_ACTOR* a) { return BQL::Top(a, Behavior_SteerMove54); }
int32_t Behavior_IsTopDrillActorIdle(GAME_ACTOR* a) { return BQL::Top(a, Behavior_DrillActorIdle); }
int32_t Behavior_IsTopDrillActorStep(GAME_ACTOR* a) { return BQL::Top(a, Behavior_DrillActorStep); }
int32_t Behavior_IsTopLaneApproachPopSelf(GAME_ACTOR* a) { return BQL::Top(a, Behavior_LaneApproachPopSelf); }
int32_t Behavior_IsOnlySpotThenMove54(GAME_ACTOR* a) {
  const BEHAVIOR_STACK* s = a ? a->behavior_stack : nullptr;
  return s && s->count == 1 && s->entries[0].row == &Behavior_SpotThenMove54 ? 1 : 0;
}
int32_t Behavior_AiHasLeaveLane(GAME_ACTOR* a) {
  return Behavior_IsComputerControlled(a) && BQL::Has(a, Behavior_LeaveLane) ? 1 : 0;
}
int32_t Behavior_HasDrillActorIdle(GAME_ACTOR* a) { return BQL::Has(a, Behavior_DrillActorIdle); }
int32_t Behavior_IsTopShootWaitOrSpot(GAME_ACTOR* a) {
  return BQL::TopAny(a, {&Behavior_WaitParamTime, &Behavior_SpotThenMove54});
}
int32_t Behavior_IsTopTurnToward(GAME_ACTOR* a) { return BQL::Top(a, Behavior_TurnToward); }
int32_t Behavior_IsTopClockCurveApproach(GAME_ACTOR* a) { return BQL::Top(a, Behavior_ClockCurveApproach); }
int32_t Behavior_TopAllowsFlag40(GAME_ACTOR* a) {
  const BEHAVIOR_DESC* top = BQL::TopRow(a);
  return top && (top->flags & BEHAVIOR_ROW_NO_INTERRUPT) ? 0 : 1;
}
int32_t Behavior_IsTopMultiAnimWait(GAME_ACTOR* a) { return BQL::Top(a, Behavior_MultiAnimWait); }
int32_t Behavior_IsTopDriveOrStopMove54(GAME_ACTOR* a) {
  return BQL::TopAny(a, {&Behavior_DriveThenMove54, &Behavior_StopThenMove54});
}
int32_t Behavior_IsTopPlayOption(GAME_ACTOR* a) { return BQL::Top(a, Behavior_PlayOption); }
int32_t Behavior_IsTopPinnedEntry(GAME_ACTOR* a) { return BQL::Top(a, Behavior_PinnedEntry); }
int32_t Behavior_IsTopPlayOptionShort(GAME_ACTOR* a) { return BQL::Top(a, Behavior_PlayOptionShort); }
int32_t Behavior_IsTopOptionFor(GAME_ACTOR* a, int32_t value) {
  if (!Behavior_IsComputerOrAssisted(a)) return 0;
  return BQL::TopWith(a, Behavior_PlayOption, 21, value) || BQL::TopWith(a, Behavior_PinnedEntry, 12, value) ? 1 : 0;
}
int32_t Behavior_HasClockEnd(GAME_ACTOR* a) { return BQL::Has(a, Behavior_ClockEnd); }
int32_t Behavior_IsTopDeadBallRow(GAME_ACTOR* a) {
  const BEHAVIOR_DESC* top = BQL::TopRow(a);
  if (!top) return 0;
  for (const BEHAVIOR_DESC* r : BEHAVIOR_DEAD_BALL_ROW_TABLE)
    if (top == r) return 1;
  return 0;
}
int32_t Behavior_IsTopDeadBallPose(GAME_ACTOR* a) {
  return BQL::TopAny(a, {&Behavior_DeadBallPoseA, &Behavior_DeadBallSteer, &Behavior_DeadBallPoseB,
                         &Behavior_DeadBallDropBall});
}
GAME_ACTOR* Behavior_FindWaitOnlineInput() { return BQL::FirstRefereeWith(Behavior_WaitOnlineInput); }
int32_t Behavior_HasContestOrReadFlag(GAME_ACTOR* a) {
  if (BQL::Has(a, Behavior_ContestWithEvent)) return 1;
  return BQL::Word(Behavior_FindEntry(a, &Behavior_ReadBallHolder), 6) != 0 ? 1 : 0;
}
int32_t Behavior_HasRaceForBall(GAME_ACTOR* a) { return BQL::Has(a, Behavior_RaceForBall); }
GAME_ACTOR* Behavior_FindRaceForBall() { return BQL::FirstRefereeWith(Behavior_RaceForBall); }
int32_t Behavior_HasWalkInAndSit(GAME_ACTOR* a) { return BQL::Has(a, Behavior_WalkInAndSit); }
int32_t Behavior_GetCarryTarget(GAME_ACTOR* a, float out[4]) {
  const BEHAVIOR_ENTRY* e = Behavior_FindEntry(a, &Behavior_CarryAndRelease);
  if (!e || !out) return 0;
  BQL::CopyPoint(e, out);
  return 1;
}
int32_t Behavior_TeamSitFlagsSet(const TEAM_GAME_RECORD* team) {
  int32_t set = 0, clear = 0;
  BQL::CountSits(team, &set, &clear);
  return clear == 0 ? 1 : 0;
}
int32_t Behavior_HasWalkAndSit(GAME_ACTOR* a) { return BQL::Has(a, Behavior_WalkAndSit); }
GAME_ACTOR* Behavior_FindChaseBall2ForKey(int32_t key) {
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    const BEHAVIOR_ENTRY* e = Behavior_FindEntry(p, &Behavior_ChaseBall2);
    if (e && BQL::Word(e, 0) == key) return p;
  }
  return nullptr;
}
int32_t Behavior_IsTopWalkOffAt0635(GAME_ACTOR* a) { return BQL::Top(a, Behavior_WalkOffAt0635); }
int32_t Behavior_GetRatingApproachTargets(GAME_ACTOR* a, int32_t* out_word1, int32_t* out_word0) {
  const BEHAVIOR_ENTRY* e = Behavior_FindEntry(a, &Behavior_RatingApproach);
  if (!e) return 0;
  if (out_word1) *out_word1 = BQL::Word(e, 1);
  if (out_word0) *out_word0 = BQL::Word(e, 0);
  return 1;
}
int32_t Behavior_IsTopWaitLike(GAME_ACTOR* a) {
  return BQL::TopAny(a, {&Behavior_MultiAnimWait, &Behavior_DrillActorIdle, &Behavior_MultiAnimPairRowA,
                         &Behavior_MultiAnimPairRowB, &Behavior_ClockCurveApproach});
}
int32_t Behavior_IsTopMultiAnimPair(GAME_ACTOR* a) {
  return BQL::TopAny(a, {&Behavior_MultiAnimPairRowA, &Behavior_MultiAnimPairRowB, &Behavior_MultiAnimWait});
}
int32_t Behavior_GetMarkTarget(GAME_ACTOR* a) { return BQL::Word(Behavior_FindEntry(a, &BEHAVIOR_HELP_ROTATE), 8); }
void Behavior_ClearTimedMove123Mark(GAME_ACTOR* a) {
  if (BEHAVIOR_ENTRY* e = Behavior_FindEntry(a, &Behavior_TimedMove123)) Behavior_SetWord(e->params, 7, 0);
}
int32_t Behavior_AnyTimedMove121() {
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p))
    if (BQL::Has(p, Behavior_TimedMove121)) return 1;
  return 0;
}
int32_t Behavior_HasSlowWalkTwoSeconds(GAME_ACTOR* a) { return BQL::Has(a, Behavior_SlowWalkTwoSeconds); }
int32_t Behavior_GetPlayOptionSpot(GAME_ACTOR* a, float out[4]) {
  if (!BQL::Top(a, Behavior_PlayOption) || !out) return 0;
  BQL::CopyPoint(Behavior_GetTop(a), out);
  return 1;
}
int32_t Behavior_GetPlayOptionWord32(GAME_ACTOR* a) {
  return BQL::Top(a, Behavior_PlayOption) ? BQL::Word(Behavior_GetTop(a), 32) : 0;
}

int32_t Behavior_IsNearReadSpot(GAME_ACTOR* a, float distance) {
  const BEHAVIOR_ENTRY* e = Behavior_FindEntry(a, &Behavior_ReadBallHolder);
  if (!e) return 1;
  const int32_t code = a->side_index;
  const int32_t side = code == 2 ? -1 : code == 3 ? 1 : 0;
  const TEAM_GAME_RECORD* offence = Rules_GetState()->offence;
  const int32_t dir = offence && offence->court_side ? offence->court_side->attack_direction : 1;
  const float* p = a->physics ? a->physics->position : nullptr;
  const float x = p ? p[0] : 0.0f;
  const float z = p ? p[2] : 0.0f;
  const float gap = side * dir < 1 ? std::fabs(Behavior_GetWordFloat(e->params, 0) - x)
                                   : std::fabs(Behavior_GetWordFloat(e->params, 2) - z);
  return gap < distance ? 1 : 0;
}

int32_t Behavior_TeamSitBalance(GAME_ACTOR* a) {
  if (!a || !a->team) return 1;
  int32_t set = 0, clear = 0;
  BQL::CountSits(a->team, &set, &clear);
  return set > 3 || set > clear ? 1 : 0;
}

int32_t Behavior_IsBenchIdleMode3(const GAME_ACTOR* a) {
  return BQL::Word(Behavior_FindEntry(BQL::Mutable(a), &Behavior_SidelineStand), 3) == 3 ? 1 : 0;
}

int32_t Behavior_IsStandSpotMode21(GAME_ACTOR* a) {
  const BEHAVIOR_STACK* s = a ? a->behavior_stack : nullptr;
  int32_t i = s ? s->count - 1 : -1;
  while (i >= 0 && s->entries[i].row == &Behavior_Wait) --i;
  return i >= 0 && s->entries[i].row == &Behavior_SidelineWalk && BQL::Word(&s->entries[i], 4) == 21 ? 1 : 0;
}
int32_t Behavior_IsTopStandSpotMode23(GAME_ACTOR* a) { return BQL::TopWith(a, Behavior_SidelineWalk, 4, 23) ? 1 : 0; }
int32_t Behavior_IsTopStandSpotMode22(GAME_ACTOR* a) { return BQL::TopWith(a, Behavior_SidelineWalk, 4, 22) ? 1 : 0; }
int32_t Behavior_IsTopBenchIdle(GAME_ACTOR* a) { return BQL::Top(a, Behavior_SidelineStand); }
int32_t Behavior_TopHasFlag2(GAME_ACTOR* a) {
  const BEHAVIOR_DESC* top = BQL::TopRow(a);
  return top && (top->flags & BEHAVIOR_ROW_DEFENCE) ? 1 : 0;
}
int32_t Behavior_IsMarkMove115OnTop(GAME_ACTOR* a) {
  const BEHAVIOR_ENTRY* e = Behavior_FindEntry(a, &BEHAVIOR_GUARD_MAN);
  return e && e == Behavior_GetTop(a) ? 1 : 0;
}
int32_t Behavior_IsTopDefenderHoldStick(GAME_ACTOR* a) { return BQL::Top(a, Behavior_DefenderHoldStick); }
void Behavior_ResetMarkMove115(GAME_ACTOR* a) {
  if (BEHAVIOR_ENTRY* e = Behavior_FindEntry(a, &BEHAVIOR_GUARD_MAN)) {
    Behavior_SetWord(e->params, 4, 1);
    Behavior_SetWord(e->params, 5, 0);
  }
}
void Behavior_ArmBallTakeDelay(GAME_ACTOR* a) {
  BEHAVIOR_ENTRY* e = Behavior_FindEntry(a, &BEHAVIOR_SHADOW_PLAYER);
  if (!e || Behavior_GetWordFloat(e->params, 3) > 0.0f) return;
  const float draw = Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()));
  Behavior_SetWordFloat(e->params, 3, Behavior_GetWordFloat(e->params, 2) + draw * 0.1f);
}
int32_t Behavior_HasBallTakeApproach(GAME_ACTOR* a) { return BQL::Has(a, BEHAVIOR_SHADOW_PLAYER); }
int32_t Behavior_HasHelpNearBallHandler(GAME_ACTOR* a, int32_t top_only) {
  return top_only ? BQL::Top(a, BEHAVIOR_STEP_OUT) : BQL::Has(a, BEHAVIOR_STEP_OUT);
}
int32_t Behavior_IsTopSlotTimingArmed(GAME_ACTOR* a) {
  return BQL::Top(a, BEHAVIOR_HELP_BEHIND) && BQL::Word(Behavior_GetTop(a), 10) != 0 ? 1 : 0;
}
void Behavior_ReplaceMarkTarget(GAME_ACTOR* a, int32_t old_value, int32_t new_value) {
  BEHAVIOR_ENTRY* e = Behavior_FindEntry(a, &BEHAVIOR_HELP_ROTATE);
  if (e && BQL::Word(e, 1) == old_value) Behavior_SetWord(e->params, 1, new_value);
}
int32_t Behavior_IsTopMarkOpponentCurve(GAME_ACTOR* a) { return BQL::Top(a, BEHAVIOR_HELP_ON_BALL); }
int32_t Behavior_IsTopMarkBySlotTiming(GAME_ACTOR* a) { return BQL::Top(a, BEHAVIOR_HELP_BEHIND); }
int32_t Behavior_IsTopMarkMatchedOpponent(GAME_ACTOR* a) { return BQL::Top(a, BEHAVIOR_HELP_ROTATE); }
int32_t Behavior_GetRunLaneFlag(GAME_ACTOR* a) {
  if (BQL::Top(a, Behavior_RunMove114Predict)) return BQL::Word(Behavior_GetTop(a), 2);
  if (BQL::Top(a, Behavior_RunMove114Lane)) return BQL::Word(Behavior_GetTop(a), 4);
  return 0;
}

int32_t Behavior_ThinRunLanes(GAME_ACTOR* a, int32_t count, const float point[4]) {
  if (!a || !a->team || !point) return 1;
  int32_t n = 0;
  float nearest = 0.0f, farthest = 0.0f;
  BEHAVIOR_ENTRY* far_entry = nullptr;
  int32_t far_word = 0;
  for (GAME_ACTOR* m = a->team->first_player; m; m = Actor_GetNextTeammate(m)) {
    if (m == a) continue;
    BEHAVIOR_ENTRY* top = Behavior_GetTop(m);
    const int32_t w = top && top->row == &Behavior_RunMove114Predict ? 2 : top && top->row == &Behavior_RunMove114Lane ? 4 : -1;
    if (w < 0 || BQL::Word(top, w) == 0) continue;
    const float d = Player_GetDistanceSqToPoint(m, point);
    if (n == 0 || d < nearest) nearest = d;
    if (n == 0 || d > farthest) {
      farthest = d;
      far_entry = top;
      far_word = w;
    }
    ++n;
  }
  if (n >= count) {
    if (nearest <= Player_GetDistanceSqToPoint(a, point)) return 0;
    if (far_entry) Behavior_SetWord(far_entry->params, far_word, 0);
  }
  return 1;
}

int32_t Behavior_HasCloseDistanceRepush(GAME_ACTOR* a) { return BQL::Has(a, BEHAVIOR_CLOSE_ON_BALL_HOLDER); }
int32_t Behavior_IsTopKeepDistance(GAME_ACTOR* a) { return BQL::Top(a, BEHAVIOR_CLOSE_ON_DRIVER); }
int32_t Behavior_HasTimedParamMove(GAME_ACTOR* a) { return BQL::Has(a, BEHAVIOR_STAND_IN_DRIVE_PATH); }
int32_t Behavior_IsTopBallHandlerSteer(GAME_ACTOR* a) {
  return BQL::TopAny(a, {&Behavior_SteerByBallHandler, &Behavior_JogBackUntilTeamBall});
}
int32_t Behavior_IsTopStandStillUntil(GAME_ACTOR* a) { return BQL::Top(a, Behavior_StandStillUntil); }
int32_t Behavior_AiHasClockCurveApproach(GAME_ACTOR* a) {
  return Behavior_IsComputerOrAssisted(a) && BQL::Has(a, Behavior_ClockCurveApproach) ? 1 : 0;
}
int32_t Behavior_IsTopSteerAfterEvent(GAME_ACTOR* a) { return BQL::Top(a, Behavior_SteerAfterEvent); }
int32_t Behavior_HasMeetPredictedBall(GAME_ACTOR* a) { return BQL::Has(a, Behavior_MeetPredictedBall); }
int32_t Behavior_IsSteerNearBasketMode2(GAME_ACTOR* a) {
  return BQL::Word(Behavior_FindEntry(a, &Behavior_SteerNearBasket), 18) == 2 ? 1 : 0;
}
int32_t Behavior_HasReceiveGroup(GAME_ACTOR* a) {
  return BQL::HasAny(a, {&Behavior_MeetPredictedBall, &Behavior_WaitForBallHandler, &Behavior_MoveByNearestMateRating,
                         &Behavior_SteerNearBasket, &Behavior_SteerBySlotSpot});
}
int32_t Behavior_AnyAiPinnedEntry() { return BQL::AiPinnedEntry() ? 1 : 0; }
GAME_ACTOR* Behavior_FindAiPinnedEntry() { return BQL::AiPinnedEntry(); }
int32_t Behavior_IsTopMultiStepPinnedPush(GAME_ACTOR* a) { return BQL::Top(a, Behavior_MultiStepPinnedPush); }
int32_t Behavior_IsTopMatchedOpponentWindows(GAME_ACTOR* a) { return BQL::Top(a, Behavior_MatchedOpponentWindows); }
int32_t Behavior_IsTopPinnedHoldOrLane(GAME_ACTOR* a) {
  return BQL::TopAny(a, {&Behavior_ShortPinnedHold, &Behavior_LaneApproachPopSelf});
}
int32_t Behavior_GetTimedMove123Mark(GAME_ACTOR* a) { return BQL::Word(Behavior_FindEntry(a, &Behavior_TimedMove123), 7); }
void Behavior_SetTimedMove123Mark(GAME_ACTOR* a) {
  if (BEHAVIOR_ENTRY* e = Behavior_FindEntry(a, &Behavior_TimedMove123)) Behavior_SetWord(e->params, 7, 1);
}
int32_t Behavior_HasChaseWithFacing(GAME_ACTOR* a) { return BQL::Has(a, Behavior_ChaseWithFacing); }
int32_t Behavior_HasTimedMove123(GAME_ACTOR* a) { return BQL::Has(a, Behavior_TimedMove123); }
int32_t Behavior_IsWalkToPointIdle(GAME_ACTOR* a) {
  const BEHAVIOR_ENTRY* e = Behavior_FindEntry(a, &Behavior_WalkToPoint4572);
  return e && BQL::Word(e, 5) == 0 ? 1 : 0;
}
int32_t Behavior_HasAssignmentPositioning(GAME_ACTOR* a) { return BQL::Has(a, Behavior_AssignmentPositioning); }
int32_t Behavior_HasDelayedSteer(GAME_ACTOR* a) { return BQL::Has(a, Behavior_DelayedSteer); }
int32_t Behavior_GetAssignmentWord8(GAME_ACTOR* a) {
  return BQL::Word(Behavior_FindEntry(a, &Behavior_AssignmentPositioning), 8);
}
int32_t Behavior_GetSetPlaySpot(GAME_ACTOR* a, float out[4]) {
  const BEHAVIOR_ENTRY* e =
      BQL::FindFirst(a, {&Behavior_TimedMove123, &Behavior_AssignmentPositioning, &Behavior_DelayedSteer});
  if (!e || !out) return 0;
  BQL::CopyPoint(e, out);
  return 1;
}
int32_t Behavior_HasSituationSpotFor(GAME_ACTOR* a, int32_t any) {
  if (!BQL::Has(a, Behavior_SituationSpot)) return 0;
  return any || a == GameType_GetSituationSpotActor(0) || a == GameType_GetSituationSpotActor(1) ? 1 : 0;
}
int32_t Behavior_GetLineSpot(GAME_ACTOR* a, float out[4]) {
  const BEHAVIOR_ENTRY* e = BQL::FindFirst(a, {&Behavior_SteerWithin6096, &Behavior_LineSetup});
  if (!out) return e ? 1 : 0;
  if (e) {
    BQL::CopyPoint(e, out);
    return 1;
  }
  out[0] = out[1] = out[2] = 0.0f;
  out[3] = 1.0f;
  return 0;
}
int32_t Behavior_TeamHasSlowWalk(GAME_ACTOR* a) {
  for (GAME_ACTOR* p = a && a->team ? a->team->first_player : nullptr; p; p = Actor_GetNextTeammate(p))
    if (BQL::Has(p, Behavior_SlowWalkTwoSeconds)) return 1;
  return 0;
}

void Behavior_SwapSteerSlot(GAME_ACTOR* a, int32_t slot, const GAME_ACTOR* reference) {
  BEHAVIOR_ENTRY* e = Behavior_FindEntry(a, &Behavior_SteerNoFlag);
  if (!e) return;
  if (slot != 3 && slot != 4) {
    const int32_t w5 = BQL::Word(e, 5);
    const int32_t swapped = w5 == slot ? 4 : w5 == 4 ? slot : w5;
    Behavior_SetWord(e->params, 5, swapped);
    if (swapped >= 0 && swapped < 6) Rules_GetState()->slot_actors[swapped] = a;
  }
  const float x = reference && reference->physics ? reference->physics->position[0] : 0.0f;
  Behavior_SetWordFloat(e->params, 6, x > 0.0f ? 1.0f : -1.0f);
}

int32_t Behavior_IsFreeForStateMove(GAME_ACTOR* a) {
  if (Behavior_IsTopDeadBallPose(a) || (Behavior_IsComputerControlled(a) && BQL::Has(a, Behavior_WaitButton1State8)) ||
      BQL::TopAny(a, {&Behavior_HolderRoutine, &Behavior_DefenderHoldStick}))
    return 1;
  switch (GameType_GetCurrentStateId()) {
    case 7:
    case 9:
    case GAME_STATE_LIVE:
    case 14:
      return 0;
    case GAME_STATE_DEAD_BALL: {
      const RULES_STATE* r = Rules_GetState();
      const int32_t side = r->offence ? r->offence->side_index : -1;
      const int32_t kind = TeamAI_GetRecordKind(side);
      if (kind == 3 || kind == 4) return 0;
      const GAME_BALL* ball = Ball_GetCurrentBall();
      const GAME_ACTOR* kept = GameType_GetSituationActor();
      if (r->inbound_count > 2 && kept && ball && ball->holder == kept) return 0;
      return 1;
    }
    default:
      return 1;
  }
}

int32_t Behavior_IsPassLocked(const GAME_ACTOR* actor) {
  constexpr uint32_t kPassLock = 1u << 1;
  return actor && actor->controller && (actor->controller->move_locks & kPassLock) ? 1 : 0;
}

void Behavior_SetAiTarget(GAME_ACTOR* player, GAME_ACTOR* subject, int32_t value) {
  ActorAiRecord* r = Actor_GetAiRecord(player);
  if (!r) return;
  r->ai_target = subject;
  r->ai_target_value = value;
}

GAME_ACTOR* Behavior_GetAiTarget(const GAME_ACTOR* player) {
  const ActorAiRecord* r = Actor_GetAiRecord(player);
  return r ? r->ai_target : nullptr;
}

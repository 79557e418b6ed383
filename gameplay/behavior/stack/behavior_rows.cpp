/*
 * Fills in the constant rows that describe behaviours and ties text names to them. A row pairs an
 * update function with an optional exit function, a word of flag bits and the row's own address,
 * and many rows here share one update that just answers BEHAVIOR_STAY. The catalogue lists these
 * rows beside rows defined in other behaviour modules, and the name lookup scans it from the front
 * for an exact match. A row is known by its address: the lookup hands out a pointer to the row
 * itself, and the guard test at the end passes such a pointer to the stack code. The tables are
 * const, so a lookup changes nothing and its result needs no release.
 */
#include "gameplay/behavior/stack/behavior_rows.h"

#include <cstring>

#include "gameplay/behavior/stack/behavior_exits.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/defence/close_defence.h"
#include "gameplay/behavior/defence/man_defence.h"
#include "gameplay/behavior/offence/handler_rows.h"
#include "gameplay/behavior/offence/move_scripts.h"
#include "gameplay/behavior/offence/offball_rows.h"
#include "gameplay/behavior/offence/post_rows.h"
#include "gameplay/behavior/offence/screen_rows.h"
#include "gameplay/behavior/offence/set_play_rows.h"
#include "gameplay/behavior/offence/set_play_spot_rows.h"
#include "gameplay/behavior/offence/offence_rows.h"
#include "gameplay/behavior/defence/rebound_positioning.h"
#include "gameplay/behavior/defence/rebound_pursuit.h"
#include "gameplay/behavior/restarts/referee_rows.h"
#include "gameplay/behavior/defence/help_defence.h"
#include "gameplay/behavior/restarts/stoppage_rows.h"
#include "gameplay/behavior/courtside/bench_reactions.h"
#include "gameplay/behavior/courtside/arena_scene_rows.h"
#include "gameplay/behavior/drills/contest_rows.h"
#include "gameplay/behavior/courtside/courtside_behaviors.h"
#include "gameplay/behavior/drills/drill_guard_rows.h"
#include "gameplay/behavior/drills/drill_rows.h"
#include "gameplay/behavior/drills/scene_drill_rows.h"
#include "gameplay/behavior/offence/set_play_moves.h"
#include "gameplay/behavior/courtside/sideline_rows.h"
#include "gameplay/behavior/stack/small_behaviors.h"
#include "gameplay/behavior/restarts/restart_steps.h"
#include "gameplay/behavior/decisions/route_wait_rows.h"
#include "gameplay/courteval/possession/event_glue.h"
#include "gameplay/teamai/passes/inbound_passer.h"
#include "gameplay/behavior/restarts/hold_input_row.h"
#include "gameplay/behavior/restarts/referee_signal_rows.h"
#include "gameplay/behavior/restarts/restart_hold_rows.h"
#include "gameplay/behavior/restarts/staging_rows.h"
#include "gameplay/behavior/restarts/throw_in_rows.h"

// Ignores both arguments and touches no state, so it gives the same answer on each call, and a row
// built on it is never ended by its own update. The unused parameters have to stay, because the
// function's address goes in the same field as the updates that do read them. Many rows share it,
// from the drill rows to the sideline ones, so an edit here changes all of them at once; a row
// that needs a step of its own should get its own function instead.
int32_t Behavior_StayUpdate(GAME_ACTOR*, void*) { return BEHAVIOR_STAY; }

// The small behaviours (small_behaviors.h).
const BEHAVIOR_DESC Behavior_DeadBallHoldThenMove = {Behavior_UpdateDeadBallHoldThenMove, Behavior_ExitDeadBall, BEHAVIOR_ROW_NO_REACTIONS, &Behavior_DeadBallHoldThenMove};
// The values are filled in by position: update, exit, flags, own address. When a row is copied to
// make a new one, the last value needs as much care as the first, since a stale &Other still
// compiles and leaves the new row carrying another row's identity.
const BEHAVIOR_DESC Behavior_DeadBallIdle = {Behavior_UpdateDeadBallIdle, Behavior_ExitDeadBall, BEHAVIOR_ROW_NO_REACTIONS, &Behavior_DeadBallIdle};
// A const object at namespace scope is private to its source file unless an extern declaration
// comes before it. The rows can be used from other files only because such a declaration is seen
// first, so a new row needs one in a header included above, not just its definition here.
const BEHAVIOR_DESC Behavior_DeadBallPause = {Behavior_UpdateDeadBallPause, Behavior_ExitDeadBall, BEHAVIOR_ROW_NO_REACTIONS, &Behavior_DeadBallPause};
const BEHAVIOR_DESC Behavior_DeadBallPoseA = {Behavior_UpdateDeadBallPoseA, Behavior_ExitDeadBall, BEHAVIOR_ROW_NO_REACTIONS, &Behavior_DeadBallPoseA};
// Poses A and B have the same exit and the same flag and differ in their update, so a change meant
// for both poses has to be made in two update functions.
const BEHAVIOR_DESC Behavior_DeadBallPoseB = {Behavior_UpdateDeadBallPoseB, Behavior_ExitDeadBall, BEHAVIOR_ROW_NO_REACTIONS, &Behavior_DeadBallPoseB};
// Behavior_ExitDeadBall closes nine rows in this file: the eight in this run and
// Behavior_DeadBallLook further down. A change to that cleanup must suit each of them, and all
// nine also carry BEHAVIOR_ROW_NO_REACTIONS.
const BEHAVIOR_DESC Behavior_DeadBallWaitForBall = {Behavior_UpdateDeadBallWaitForBall, Behavior_ExitDeadBall, BEHAVIOR_ROW_NO_REACTIONS, &Behavior_DeadBallWaitForBall};
const BEHAVIOR_DESC Behavior_DeadBallWalkToBasket = {Behavior_UpdateDeadBallWalkToBasket, Behavior_ExitDeadBall, BEHAVIOR_ROW_NO_REACTIONS, &Behavior_DeadBallWalkToBasket};
const BEHAVIOR_DESC Behavior_DeadBallWatchBall = {Behavior_UpdateDeadBallWatchBall, Behavior_ExitDeadBall, BEHAVIOR_ROW_NO_REACTIONS, &Behavior_DeadBallWatchBall};
// A null second value means the row has no exit function, so nothing in the row undoes what its
// update did to the actor. Code that runs exits must allow for null, as many rows here leave it
// so.
const BEHAVIOR_DESC Behavior_DefenderHoldStick = {Behavior_UpdateDefenderHoldStick, nullptr, BEHAVIOR_ROW_DEFENCE, &Behavior_DefenderHoldStick};
// A flag word of 0 means none of the BEHAVIOR_ROW bits is set. This row has a cleanup of its own
// in Behavior_ExitUnfreeze, so its exit can't be set to null like that of the plain idles below
// without losing that step.
const BEHAVIOR_DESC Behavior_FaceAwayFrozen = {Behavior_UpdateFaceAwayFrozen, Behavior_ExitUnfreeze, 0, &Behavior_FaceAwayFrozen};
// This row and the B row after it have the same update, the same null exit and the same flags.
// Their addresses are all that tells them apart.
const BEHAVIOR_DESC Behavior_GameTypeIdle = {Behavior_UpdateGameTypeIdle, nullptr, 0, &Behavior_GameTypeIdle};
// Has to remain an object of its own. If it were turned into a reference to the first idle, a test
// given one row's address would also match the other, and the two catalogue names would lead to
// the same row.
const BEHAVIOR_DESC Behavior_GameTypeIdleB = {Behavior_UpdateGameTypeIdle, nullptr, 0, &Behavior_GameTypeIdleB};
// Has an exit that no other row in this file uses, so that cleanup can be changed with this row
// alone in mind as far as the tables here go.
const BEHAVIOR_DESC Behavior_HintFiveUntilStateChange = {Behavior_UpdateHintFiveUntilStateChange, Behavior_ExitHintFive, 0, &Behavior_HintFiveUntilStateChange};
// The flags are separate bits joined with |, so one row can carry several. This is the only row
// here that pairs NO_REACTIONS with REPLACEABLE; the other two replaceable rows,
// Behavior_PlayGameTypeAnim and Behavior_StartPlayTransition, carry REPLACEABLE alone.
const BEHAVIOR_DESC Behavior_HoldBallIdle = {Behavior_UpdateHoldBallIdle, nullptr, BEHAVIOR_ROW_NO_REACTIONS | BEHAVIOR_ROW_REPLACEABLE, &Behavior_HoldBallIdle};
const BEHAVIOR_DESC Behavior_IdleClearStackBit0 = {Behavior_UpdateIdleClearStackBit0, nullptr, BEHAVIOR_ROW_NO_REACTIONS, &Behavior_IdleClearStackBit0};
// Runs the same update as the row above and differs by the added DEFENCE bit. Pick between the two
// by that bit: the step taken is the same, but code that reads the flags sees a defence row here
// and not there.
const BEHAVIOR_DESC Behavior_IdleClearStackBit0B = {Behavior_UpdateIdleClearStackBit0, nullptr, BEHAVIOR_ROW_NO_REACTIONS | BEHAVIOR_ROW_DEFENCE, &Behavior_IdleClearStackBit0B};
// Not an exact mirror of the two clearing rows: besides having another update it carries no flags,
// while both of those set NO_REACTIONS. Changing an actor from one to the other therefore changes
// its flags too.
const BEHAVIOR_DESC Behavior_IdleSetStackBit0 = {Behavior_UpdateIdleSetStackBit0, nullptr, 0, &Behavior_IdleSetStackBit0};
const BEHAVIOR_DESC Behavior_JogBackUntilTeamBall = {Behavior_UpdateJogBackUntilTeamBall, nullptr, 0, &Behavior_JogBackUntilTeamBall};
const BEHAVIOR_DESC Behavior_PinnedUntilBallFree = {Behavior_UpdatePinnedUntilBallFree, nullptr, 0, &Behavior_PinnedUntilBallFree};
// Shares both its exit and its REPLACEABLE flag with Behavior_StartPlayTransition further down.
// The updates differ, so a change to Behavior_ExitClearAssist18 has to be checked against the two
// of them.
const BEHAVIOR_DESC Behavior_PlayGameTypeAnim = {Behavior_UpdatePlayGameTypeAnim, Behavior_ExitClearAssist18, BEHAVIOR_ROW_REPLACEABLE, &Behavior_PlayGameTypeAnim};
const BEHAVIOR_DESC Behavior_ReactToScore = {Behavior_UpdateReactToScore, nullptr, 0, &Behavior_ReactToScore};
const BEHAVIOR_DESC Behavior_RequestMove167 = {Behavior_UpdateRequestMove167, nullptr, 0, &Behavior_RequestMove167};
const BEHAVIOR_DESC Behavior_RequestMoveAtTime = {Behavior_UpdateRequestMoveAtTime, nullptr, 0, &Behavior_RequestMoveAtTime};
const BEHAVIOR_DESC Behavior_RequestMoveOnGround = {Behavior_UpdateRequestMoveOnGround, nullptr, 0, &Behavior_RequestMoveOnGround};
// Of the rows whose names start with Behavior_RequestMove, this is the one that sets NO_REACTIONS;
// the 167, at-time and on-ground rows use 0. Putting one in place of another therefore changes
// more than when the move is asked for.
const BEHAVIOR_DESC Behavior_RequestMoveOnce = {Behavior_UpdateRequestMoveOnce, nullptr, BEHAVIOR_ROW_NO_REACTIONS, &Behavior_RequestMoveOnce};
const BEHAVIOR_DESC Behavior_RunCallbackOnce = {Behavior_UpdateRunCallbackOnce, nullptr, 0, &Behavior_RunCallbackOnce};
// The settling row has a cleanup on exit, while Behavior_TurnAwayFromStandSpot below has none, so
// the two can't be treated as a pair that tidy up alike.
const BEHAVIOR_DESC Behavior_SettleAtStandSpot = {Behavior_UpdateSettleAtStandSpot, Behavior_ExitSettle, 0, &Behavior_SettleAtStandSpot};
const BEHAVIOR_DESC Behavior_SlowThenStop = {Behavior_UpdateSlowThenStop, nullptr, BEHAVIOR_ROW_DEFENCE, &Behavior_SlowThenStop};
// Carries DEFENCE, as Behavior_SlowThenStop does, whereas Behavior_WaitUntil at the end of this
// group carries no flags. The two waits are thus not interchangeable: one counts as a defence row
// for code that reads the flags and the other doesn't.
const BEHAVIOR_DESC Behavior_StandStillUntil = {Behavior_UpdateStandStillUntil, nullptr, BEHAVIOR_ROW_DEFENCE, &Behavior_StandStillUntil};
// Behavior_ExitClearHint is also the exit of Behavior_SituationSpot, a row with a quite different
// update, so that function must not rely on anything that only the stick ramp sets up.
const BEHAVIOR_DESC Behavior_StickRamp = {Behavior_UpdateStickRamp, Behavior_ExitClearHint, 0, &Behavior_StickRamp};
const BEHAVIOR_DESC Behavior_TimedHolderMove17 = {Behavior_UpdateTimedHolderMove17, nullptr, 0, &Behavior_TimedHolderMove17};
const BEHAVIOR_DESC Behavior_TurnAwayFromStandSpot = {Behavior_UpdateTurnAwayFromStandSpot, nullptr, 0, &Behavior_TurnAwayFromStandSpot};
// Has neither an exit nor flags, so all that the row itself contributes is its update. Anything
// that must be put back afterwards has to be done there, before the wait ends.
const BEHAVIOR_DESC Behavior_WaitButton1State8 = {Behavior_UpdateWaitButton1State8, nullptr, 0, &Behavior_WaitButton1State8};
const BEHAVIOR_DESC Behavior_WaitUntil = {Behavior_UpdateWaitUntil, nullptr, 0, &Behavior_WaitUntil};

// Updates in the decision code of the behaviour modules.
const BEHAVIOR_DESC BEHAVIOR_SHADOW_PLAYER = {Behavior_UpdateShadowPlayer, Behavior_ExitRestoreControl, BEHAVIOR_ROW_DEFENCE, &BEHAVIOR_SHADOW_PLAYER};
// Shares Behavior_ExitRestoreControl with BEHAVIOR_SHADOW_PLAYER, BEHAVIOR_CLOSE_ON_DRIVER and
// BEHAVIOR_GUARD_MAN. The catalogue lists the row under another name,
// "Behavior_CloseDistanceRepush", so a text search for the constant's name won't lead to the
// string that finds it.
const BEHAVIOR_DESC BEHAVIOR_CLOSE_ON_BALL_HOLDER = {Behavior_UpdateCloseOnHolder, Behavior_ExitRestoreControl, BEHAVIOR_ROW_DEFENCE, &BEHAVIOR_CLOSE_ON_BALL_HOLDER};
// From here to Behavior_GameTypeWaitPush the sixteen rows hold the same update, no exit and no
// flags, and differ only in address. They still can't be merged: each has its own catalogue name,
// and a test for one of them has to fail for the other fifteen.
const BEHAVIOR_DESC Behavior_DrillActorIdle = {Behavior_StayUpdate, nullptr, 0, &Behavior_DrillActorIdle};
const BEHAVIOR_DESC Behavior_DrillActorStep = {Behavior_StayUpdate, nullptr, 0, &Behavior_DrillActorStep};
const BEHAVIOR_DESC Behavior_DrillDefend = {Behavior_StayUpdate, nullptr, 0, &Behavior_DrillDefend};
const BEHAVIOR_DESC Behavior_DrillDefendB = {Behavior_StayUpdate, nullptr, 0, &Behavior_DrillDefendB};
const BEHAVIOR_DESC Behavior_DrillDefendC = {Behavior_StayUpdate, nullptr, 0, &Behavior_DrillDefendC};
const BEHAVIOR_DESC Behavior_DrillDefendOpponent = {Behavior_StayUpdate, nullptr, 0, &Behavior_DrillDefendOpponent};
const BEHAVIOR_DESC Behavior_DrillHold = {Behavior_StayUpdate, nullptr, 0, &Behavior_DrillHold};
const BEHAVIOR_DESC Behavior_DrillLeadIn = {Behavior_StayUpdate, nullptr, 0, &Behavior_DrillLeadIn};
const BEHAVIOR_DESC Behavior_DrillRoutine = {Behavior_StayUpdate, nullptr, 0, &Behavior_DrillRoutine};
const BEHAVIOR_DESC Behavior_DrillSequence = {Behavior_StayUpdate, nullptr, 0, &Behavior_DrillSequence};
const BEHAVIOR_DESC Behavior_DrillTimedMoveTo = {Behavior_StayUpdate, nullptr, 0, &Behavior_DrillTimedMoveTo};
// The game-type rows are spread over several groups: the idles stand near the top, these five
// here, and the chase, defend and roam rows further down. A change meant for the whole family has
// to visit each place.
const BEHAVIOR_DESC Behavior_GameTypeAttackMid = {Behavior_StayUpdate, nullptr, 0, &Behavior_GameTypeAttackMid};
const BEHAVIOR_DESC Behavior_GameTypeGuard = {Behavior_StayUpdate, nullptr, 0, &Behavior_GameTypeGuard};
const BEHAVIOR_DESC Behavior_GameTypeMark = {Behavior_StayUpdate, nullptr, 0, &Behavior_GameTypeMark};
const BEHAVIOR_DESC Behavior_GameTypeSteerTo = {Behavior_StayUpdate, nullptr, 0, &Behavior_GameTypeSteerTo};
const BEHAVIOR_DESC Behavior_GameTypeWaitPush = {Behavior_StayUpdate, nullptr, 0, &Behavior_GameTypeWaitPush};
// Found by name as "Behavior_HelpNearBallHandler", which is also the name its exit function
// follows. The constant, the update and the exit belong to one behaviour although they don't share
// a name.
const BEHAVIOR_DESC BEHAVIOR_STEP_OUT = {Behavior_UpdateStepOut, Behavior_ExitHelpNearBallHandler, BEHAVIOR_ROW_DEFENCE, &BEHAVIOR_STEP_OUT};
// Sets NO_REACTIONS on top of DEFENCE, which BEHAVIOR_CLOSE_ON_BALL_HOLDER doesn't, though the two
// share an exit. The order of the bits around | has no effect. Its catalogue name is
// "Behavior_KeepDistanceToOpponent".
const BEHAVIOR_DESC BEHAVIOR_CLOSE_ON_DRIVER = {Behavior_UpdateCloseOnDriver, Behavior_ExitRestoreControl, BEHAVIOR_ROW_DEFENCE | BEHAVIOR_ROW_NO_REACTIONS, &BEHAVIOR_CLOSE_ON_DRIVER};
// Its update does nothing, but the row still names an exit. Taking such an entry off the stack can
// therefore change the actor even though running it doesn't, so a row on Behavior_StayUpdate must
// not be taken for one without side effects.
const BEHAVIOR_DESC Behavior_LeaveCourtAndSit = {Behavior_StayUpdate, Behavior_ExitClearButton1, 0, &Behavior_LeaveCourtAndSit};
const BEHAVIOR_DESC Behavior_LineSetup = {Behavior_StayUpdate, Behavior_ExitLineCleanup, 0, &Behavior_LineSetup};
// The exits of the help rows differ by the number at their end: 3 for this one, 2 for
// BEHAVIOR_HELP_BEHIND, 1 for BEHAVIOR_HELP_ON_BALL, and 3 again for BEHAVIOR_SHORT_GUARD. Check
// that number when copying one of these lines, since a wrong one compiles just as well.
const BEHAVIOR_DESC BEHAVIOR_HELP_ROTATE = {Behavior_UpdateHelpRotate, Behavior_ExitMarkSlotKind3, BEHAVIOR_ROW_DEFENCE, &BEHAVIOR_HELP_ROTATE};
// Listed in the catalogue as "Behavior_MarkOpponentBySlotTiming". The row above is
// "Behavior_MarkMatchedOpponent" and the row below "Behavior_MarkOpponentCurve", so the three
// names found by text share no word with the three constants.
const BEHAVIOR_DESC BEHAVIOR_HELP_BEHIND = {Behavior_UpdateHelpBehind, Behavior_ExitMarkSlotKind2, BEHAVIOR_ROW_DEFENCE, &BEHAVIOR_HELP_BEHIND};
const BEHAVIOR_DESC BEHAVIOR_HELP_ON_BALL = {Behavior_UpdateHelpOnBall, Behavior_ExitMarkSlotKind1, BEHAVIOR_ROW_DEFENCE, &BEHAVIOR_HELP_ON_BALL};
// The row that Behavior_IsGuardingMan tests for. Looking up "BEHAVIOR_GUARD_MAN" finds nothing,
// because the catalogue holds it as "Behavior_MarkOpponentMove115"; "BEHAVIOR_CONTEST_GUARD_MAN"
// is a different row.
const BEHAVIOR_DESC BEHAVIOR_GUARD_MAN = {Behavior_UpdateGuardMan, Behavior_ExitRestoreControl, BEHAVIOR_ROW_DEFENCE, &BEHAVIOR_GUARD_MAN};
const BEHAVIOR_DESC Behavior_RandomWander = {Behavior_StayUpdate, Behavior_ExitMaskAssist40000Hint, 0, &Behavior_RandomWander};
// The A, B and D rows are alike in everything but their address, and they share their exit with
// Behavior_WalkToArenaRow. With an update that does nothing, the exit is the only function of
// theirs that can act on an actor.
const BEHAVIOR_DESC Behavior_ReleaseAndWalkA = {Behavior_StayUpdate, Behavior_ExitSetStackBit0, 0, &Behavior_ReleaseAndWalkA};
const BEHAVIOR_DESC Behavior_ReleaseAndWalkB = {Behavior_StayUpdate, Behavior_ExitSetStackBit0, 0, &Behavior_ReleaseAndWalkB};
const BEHAVIOR_DESC Behavior_ReleaseAndWalkD = {Behavior_StayUpdate, Behavior_ExitSetStackBit0, 0, &Behavior_ReleaseAndWalkD};
// Its update is the rebound pursuit, not a function named after the row, and the Predict row below
// likewise runs Behavior_UpdateRebound. To follow either behaviour, start from the update named
// here and not from the row's name.
const BEHAVIOR_DESC Behavior_RunMove114Lane = {Behavior_UpdateReboundPursuit, Behavior_ExitSaveControlClear10, 0, &Behavior_RunMove114Lane};
// Has the same exit as the Lane row but is flagged DEFENCE, which that one isn't. Code that sorts
// rows by the flag will therefore treat the two differently although they end in the same way.
const BEHAVIOR_DESC Behavior_RunMove114Predict = {Behavior_UpdateRebound, Behavior_ExitSaveControlClear10, BEHAVIOR_ROW_DEFENCE, &Behavior_RunMove114Predict};
// The catalogue name for this row is "Behavior_RushCourt", while its update walks to the centre.
// Keep the string as it is when renaming the constant, or lookups by the old text will return
// null.
const BEHAVIOR_DESC BEHAVIOR_WALK_TO_CENTRE = {Behavior_UpdateWalkToCentre, nullptr, 0, &BEHAVIOR_WALK_TO_CENTRE};
// Runs Behavior_UpdateWalkToTaggedPoint, and the stroll row below runs Behavior_UpdateWalkToPoint.
// They are two separate functions with similar names, so make sure which one is meant before
// changing either.
const BEHAVIOR_DESC Behavior_SidelineWatchPossession = {Behavior_UpdateWalkToTaggedPoint, nullptr, 0, &Behavior_SidelineWatchPossession};
const BEHAVIOR_DESC Behavior_StrollToPoint = {Behavior_UpdateWalkToPoint, nullptr, 0, &Behavior_StrollToPoint};
// Known to the catalogue as "Behavior_TimedBallCheck". It shares Behavior_ExitMarkSlotKind3 with
// BEHAVIOR_HELP_ROTATE, so a change to that exit reaches both rows.
const BEHAVIOR_DESC BEHAVIOR_SHORT_GUARD = {Behavior_UpdateShortGuard, Behavior_ExitMarkSlotKind3, BEHAVIOR_ROW_DEFENCE, &BEHAVIOR_SHORT_GUARD};
// Uses its own variant of the restoring exit, Behavior_ExitRestoreControlButton20, and not the
// plain one of the other guarding rows. Replacing it with the plain exit for the sake of
// uniformity would drop whatever the variant adds. Its catalogue name is
// "Behavior_TimedParamMove".
const BEHAVIOR_DESC BEHAVIOR_STAND_IN_DRIVE_PATH = {Behavior_UpdateStandInDrivePath, Behavior_ExitRestoreControlButton20, BEHAVIOR_ROW_DEFENCE, &BEHAVIOR_STAND_IN_DRIVE_PATH};
const BEHAVIOR_DESC Behavior_TimedSceneMove = {Behavior_StayUpdate, nullptr, 0, &Behavior_TimedSceneMove};
const BEHAVIOR_DESC Behavior_WaitOnlineInput = {Behavior_StayUpdate, nullptr, 0, &Behavior_WaitOnlineInput};
const BEHAVIOR_DESC Behavior_WalkAndRaiseEvent = {Behavior_StayUpdate, Behavior_ExitClearAssist2, 0, &Behavior_WalkAndRaiseEvent};
const BEHAVIOR_DESC Behavior_WalkAndSit = {Behavior_StayUpdate, nullptr, 0, &Behavior_WalkAndSit};
// Its exit is the variant ending in Hint, while Behavior_WalkToStandAndSit below uses
// Behavior_ExitAiHalfBit4 without it. Behavior_WalkAndSit above has no exit at all, so the three
// sitting rows end in three different ways.
const BEHAVIOR_DESC Behavior_WalkInAndSit = {Behavior_StayUpdate, Behavior_ExitAiHalfBit4Hint, 0, &Behavior_WalkInAndSit};
const BEHAVIOR_DESC Behavior_WalkOffAt0635 = {Behavior_StayUpdate, Behavior_ExitDrillStateBit21, 0, &Behavior_WalkOffAt0635};
// Joins the three release-and-walk rows in using Behavior_ExitSetStackBit0, which makes four users
// of that exit in this file.
const BEHAVIOR_DESC Behavior_WalkToArenaRow = {Behavior_StayUpdate, Behavior_ExitSetStackBit0, 0, &Behavior_WalkToArenaRow};
const BEHAVIOR_DESC Behavior_WalkToStandAndSit = {Behavior_StayUpdate, Behavior_ExitAiHalfBit4, 0, &Behavior_WalkToStandAndSit};
const BEHAVIOR_DESC Behavior_WalkWaypoints = {Behavior_StayUpdate, Behavior_ExitFlagAi, 0, &Behavior_WalkWaypoints};

// Updates in the actor core's share of the behaviours.
const BEHAVIOR_DESC Behavior_GameTypeChase = {Behavior_StayUpdate, nullptr, 0, &Behavior_GameTypeChase};
const BEHAVIOR_DESC Behavior_GameTypeDefend = {Behavior_StayUpdate, nullptr, 0, &Behavior_GameTypeDefend};
const BEHAVIOR_DESC Behavior_GameTypeRoamA = {Behavior_StayUpdate, nullptr, 0, &Behavior_GameTypeRoamA};
// Same contents as Behavior_GameTypeRoamA, and as the chase and defend rows before it. A test for
// one roam row doesn't cover the other, so code interested in both has to ask for both addresses.
const BEHAVIOR_DESC Behavior_GameTypeRoamB = {Behavior_StayUpdate, nullptr, 0, &Behavior_GameTypeRoamB};
// Unlike the four game-type rows above it, this one has an exit, so putting Behavior_StayUpdate in
// the first field didn't make it a copy of them: its hint cleanup is still there to run when the
// entry goes.
const BEHAVIOR_DESC Behavior_SituationSpot = {Behavior_StayUpdate, Behavior_ExitClearHint, 0, &Behavior_SituationSpot};

// Updates in the per-game player code.

// Updates in court evaluation.

// Updates in the team AI.
const BEHAVIOR_DESC Behavior_GoToSidelineSeat = {Behavior_StayUpdate, nullptr, 0, &Behavior_GoToSidelineSeat};
const BEHAVIOR_DESC Behavior_SidelineIdle = {Behavior_StayUpdate, nullptr, 0, &Behavior_SidelineIdle};

// Updates in the ball and set-play code.

// Updates in the rules code.
const BEHAVIOR_DESC Behavior_DrillAttackAfter = {Behavior_StayUpdate, nullptr, 0, &Behavior_DrillAttackAfter};
// The ten drill rows of this group are equal in contents, like the earlier run of drill rows, and
// tell one drill role from another by address alone.
const BEHAVIOR_DESC Behavior_DrillChaseOrRun = {Behavior_StayUpdate, nullptr, 0, &Behavior_DrillChaseOrRun};
const BEHAVIOR_DESC Behavior_DrillDelayedLane = {Behavior_StayUpdate, nullptr, 0, &Behavior_DrillDelayedLane};
const BEHAVIOR_DESC Behavior_DrillGroupA = {Behavior_StayUpdate, nullptr, 0, &Behavior_DrillGroupA};
// Groups A, B and C are three rows, not one row with a parameter. Code that wants to know whether
// an actor is in any group has to test all three.
const BEHAVIOR_DESC Behavior_DrillGroupB = {Behavior_StayUpdate, nullptr, 0, &Behavior_DrillGroupB};
const BEHAVIOR_DESC Behavior_DrillGroupC = {Behavior_StayUpdate, nullptr, 0, &Behavior_DrillGroupC};
const BEHAVIOR_DESC Behavior_DrillMixedStart = {Behavior_StayUpdate, nullptr, 0, &Behavior_DrillMixedStart};
const BEHAVIOR_DESC Behavior_DrillRecordMove = {Behavior_StayUpdate, nullptr, 0, &Behavior_DrillRecordMove};
const BEHAVIOR_DESC Behavior_DrillSpotCheck = {Behavior_StayUpdate, nullptr, 0, &Behavior_DrillSpotCheck};
const BEHAVIOR_DESC Behavior_DrillStepToPoint = {Behavior_StayUpdate, nullptr, 0, &Behavior_DrillStepToPoint};

// Drill and set-play movement.
const BEHAVIOR_DESC Behavior_DrillConePass = {Behavior_UpdateDrillConePass, nullptr, 0, &Behavior_DrillConePass};
// The drill rows of this group have updates of their own, in contrast to the drill rows above that
// share Behavior_StayUpdate, so a change to the shared update doesn't reach them.
const BEHAVIOR_DESC Behavior_DrillTimedValue = {Behavior_UpdateDrillTimedValue, nullptr, 0, &Behavior_DrillTimedValue};
const BEHAVIOR_DESC Behavior_NearestMateCut = {Behavior_UpdateNearestMateCut, nullptr, 0, &Behavior_NearestMateCut};
// The cut and the hold are separate updates with no exit on either row, so moving from one to the
// other runs no cleanup that belongs to these rows.
const BEHAVIOR_DESC Behavior_NearestMateHold = {Behavior_UpdateNearestMateHold, nullptr, 0, &Behavior_NearestMateHold};
const BEHAVIOR_DESC Behavior_PostUpHold = {Behavior_UpdatePostUpHold, nullptr, 0, &Behavior_PostUpHold};
const BEHAVIOR_DESC Behavior_TurnOffBasketAngle = {Behavior_UpdateTurnOffBasketAngle, nullptr, 0, &Behavior_TurnOffBasketAngle};

// Stoppage, restart and presentation behaviours.
const BEHAVIOR_DESC Behavior_DeadBallLook = {Behavior_UpdateDeadBallLook, Behavior_ExitDeadBall, BEHAVIOR_ROW_NO_REACTIONS, &Behavior_DeadBallLook};
// Each of the five rows in this group names an exit, and no two of the five share one. The first
// and third of those exits are used by rows further up as well: Behavior_ExitDeadBall and
// Behavior_ExitClearAssist18.
const BEHAVIOR_DESC Behavior_HoldWithStateFlag = {Behavior_UpdateHoldWithStateFlag, Behavior_ExitClearAiBit40, 0, &Behavior_HoldWithStateFlag};
const BEHAVIOR_DESC Behavior_StartPlayTransition = {Behavior_UpdateStartPlayTransition, Behavior_ExitClearAssist18, BEHAVIOR_ROW_REPLACEABLE, &Behavior_StartPlayTransition};
// Its exit clears a slot record, so code that still needs that record must read it before this
// entry is taken off the stack.
const BEHAVIOR_DESC Behavior_TimedGroupMoment = {Behavior_UpdateTimedGroupMoment, Behavior_ExitClearSlotRecord, 0, &Behavior_TimedGroupMoment};
const BEHAVIOR_DESC Behavior_TimedMove121 = {Behavior_UpdateTimedMove121, Behavior_ExitReactionCleanup, 0, &Behavior_TimedMove121};

// Group moments.

// Court-side, crew and crowd behaviours and the multi-actor rows.
const BEHAVIOR_DESC Behavior_CrewFaceCourt = {Behavior_UpdateCrewFaceCourt, nullptr, 0, &Behavior_CrewFaceCourt};
const BEHAVIOR_DESC Behavior_CrewIdle = {Behavior_UpdateCrewIdle, nullptr, 0, &Behavior_CrewIdle};
const BEHAVIOR_DESC Behavior_CrowdIdle = {Behavior_UpdateCrowdIdle, nullptr, 0, &Behavior_CrowdIdle};
// The one row in this group that uses Behavior_StayUpdate; its neighbours all have updates of
// their own. None of the eight rows in the group has an exit or flags.
const BEHAVIOR_DESC Behavior_DrillPassWhenClear = {Behavior_StayUpdate, nullptr, 0, &Behavior_DrillPassWhenClear};
const BEHAVIOR_DESC Behavior_FaceCourtCentre = {Behavior_UpdateFaceCourtCentre, nullptr, 0, &Behavior_FaceCourtCentre};
const BEHAVIOR_DESC Behavior_FacePoint = {Behavior_UpdateFacePoint, nullptr, 0, &Behavior_FacePoint};
const BEHAVIOR_DESC Behavior_SeatedSpectatorIdle = {Behavior_UpdateSeatedSpectatorIdle, nullptr, 0, &Behavior_SeatedSpectatorIdle};
const BEHAVIOR_DESC Behavior_SidelineClipAtTime = {Behavior_UpdateSidelineClipAtTime, nullptr, 0, &Behavior_SidelineClipAtTime};

// The strings are keys, not a copy of the constants' names. Sixteen of them lead to a row with
// another name, for example "Behavior_BallTakeApproach" to BEHAVIOR_SHADOW_PLAYER and
// "Behavior_BenchIdle" to Behavior_SidelineStand. To add a row, define it, declare it in a header,
// list it here and raise BEHAVIOR_ROW_COUNT. Too many entries for the count won't compile; too few
// will, leaving zeroed entries at the end for the lookup to run into. Rows defined elsewhere
// appear by address only, so their contents aren't read here.
const BEHAVIOR_ROW_NAME BEHAVIOR_ROW_CATALOGUE[BEHAVIOR_ROW_COUNT] = {
    {"Behavior_DeadBallHoldThenMove", &Behavior_DeadBallHoldThenMove},
    {"Behavior_DeadBallIdle", &Behavior_DeadBallIdle},
    {"Behavior_DeadBallPause", &Behavior_DeadBallPause},
    {"Behavior_DeadBallPoseA", &Behavior_DeadBallPoseA},
    {"Behavior_DeadBallPoseB", &Behavior_DeadBallPoseB},
    {"Behavior_DeadBallWaitForBall", &Behavior_DeadBallWaitForBall},
    {"Behavior_DeadBallWalkToBasket", &Behavior_DeadBallWalkToBasket},
    {"Behavior_DeadBallWatchBall", &Behavior_DeadBallWatchBall},
    {"Behavior_DefenderHoldStick", &Behavior_DefenderHoldStick},
    {"Behavior_FaceAwayFrozen", &Behavior_FaceAwayFrozen},
    {"Behavior_GameTypeIdle", &Behavior_GameTypeIdle},
    {"Behavior_GameTypeIdleB", &Behavior_GameTypeIdleB},
    {"Behavior_HintFiveUntilStateChange", &Behavior_HintFiveUntilStateChange},
    {"Behavior_HoldBallIdle", &Behavior_HoldBallIdle},
    {"Behavior_IdleClearStackBit0", &Behavior_IdleClearStackBit0},
    {"Behavior_IdleClearStackBit0B", &Behavior_IdleClearStackBit0B},
    {"Behavior_IdleSetStackBit0", &Behavior_IdleSetStackBit0},
    {"Behavior_JogBackUntilTeamBall", &Behavior_JogBackUntilTeamBall},
    {"Behavior_PinnedUntilBallFree", &Behavior_PinnedUntilBallFree},
    {"Behavior_PlayGameTypeAnim", &Behavior_PlayGameTypeAnim},
    {"Behavior_ReactToScore", &Behavior_ReactToScore},
    {"Behavior_RequestMove167", &Behavior_RequestMove167},
    {"Behavior_RequestMoveAtTime", &Behavior_RequestMoveAtTime},
    {"Behavior_RequestMoveOnGround", &Behavior_RequestMoveOnGround},
    {"Behavior_RequestMoveOnce", &Behavior_RequestMoveOnce},
    {"Behavior_RunCallbackOnce", &Behavior_RunCallbackOnce},
    {"Behavior_SettleAtStandSpot", &Behavior_SettleAtStandSpot},
    {"Behavior_SlowThenStop", &Behavior_SlowThenStop},
    {"Behavior_StandStillUntil", &Behavior_StandStillUntil},
    {"Behavior_StickRamp", &Behavior_StickRamp},
    {"Behavior_TimedHolderMove17", &Behavior_TimedHolderMove17},
    {"Behavior_TurnAwayFromStandSpot", &Behavior_TurnAwayFromStandSpot},
    {"Behavior_WaitButton1State8", &Behavior_WaitButton1State8},
    {"Behavior_WaitUntil", &Behavior_WaitUntil},
    {"Behavior_ApproachPoint", &Behavior_ApproachPoint},
    {"Behavior_ApproachThenStep", &Behavior_ApproachThenStep},
    {"Behavior_AssignmentPositioning", &Behavior_AssignmentPositioning},
    {"Behavior_BallPredictPositioning", &Behavior_BallPredictPositioning},
    {"Behavior_BallTakeApproach", &BEHAVIOR_SHADOW_PLAYER},
    {"Behavior_CalledPlayHandler", &Behavior_CalledPlayHandler},
    {"Behavior_CarryAndRelease", &Behavior_CarryAndRelease},
    {"Behavior_ChaseBall2", &Behavior_ChaseBall2},
    {"Behavior_ClockCurveApproach", &Behavior_ClockCurveApproach},
    {"Behavior_ClockEnd", &Behavior_ClockEnd},
    {"Behavior_CloseDistanceRepush", &BEHAVIOR_CLOSE_ON_BALL_HOLDER},
    {"Behavior_ContestWithEvent", &Behavior_ContestWithEvent},
    {"Behavior_DeadBallDropBall", &Behavior_DeadBallDropBall},
    {"Behavior_DeadBallFaceBasket", &Behavior_DeadBallFaceBasket},
    {"Behavior_DeadBallFaceOpponent", &Behavior_DeadBallFaceOpponent},
    {"Behavior_DeadBallNothing", &Behavior_DeadBallNothing},
    {"Behavior_DeadBallPairAnim", &Behavior_DeadBallPairAnim},
    {"Behavior_DeadBallSteer", &Behavior_DeadBallSteer},
    {"Behavior_DeadBallWalkToHandler", &Behavior_DeadBallWalkToHandler},
    {"Behavior_DeadBallWander", &Behavior_DeadBallWander},
    {"Behavior_DelayedSteer", &Behavior_DelayedSteer},
    {"Behavior_DrillActorIdle", &Behavior_DrillActorIdle},
    {"Behavior_DrillActorStep", &Behavior_DrillActorStep},
    {"Behavior_DrillDefend", &Behavior_DrillDefend},
    {"Behavior_DrillDefendB", &Behavior_DrillDefendB},
    {"Behavior_DrillDefendC", &Behavior_DrillDefendC},
    {"Behavior_DrillDefendOpponent", &Behavior_DrillDefendOpponent},
    {"Behavior_DrillHold", &Behavior_DrillHold},
    {"Behavior_DrillLeadIn", &Behavior_DrillLeadIn},
    {"Behavior_DrillRoutine", &Behavior_DrillRoutine},
    {"Behavior_DrillSequence", &Behavior_DrillSequence},
    {"Behavior_DrillTimedMoveTo", &Behavior_DrillTimedMoveTo},
    {"Behavior_FollowNearestMate", &Behavior_FollowNearestMate},
    {"Behavior_FourSecondWindows", &Behavior_FourSecondWindows},
    {"Behavior_GameTypeAttackMid", &Behavior_GameTypeAttackMid},
    {"Behavior_GameTypeGuard", &Behavior_GameTypeGuard},
    {"Behavior_GameTypeMark", &Behavior_GameTypeMark},
    {"Behavior_GameTypeSteerTo", &Behavior_GameTypeSteerTo},
    {"Behavior_GameTypeWaitPush", &Behavior_GameTypeWaitPush},
    {"Behavior_GoToStandSpot", &Behavior_SidelineWalk},
    {"Behavior_HandlerBackOff", &Behavior_HandlerBackOff},
    {"Behavior_HandlerOptions", &Behavior_HandlerOptions},
    {"Behavior_HelpNearBallHandler", &BEHAVIOR_STEP_OUT},
    {"Behavior_HoldBallCountdown", &Behavior_HoldBallCountdown},
    {"Behavior_HolderRimAction", &Behavior_HolderRimAction},
    {"Behavior_HolderRoutine", &Behavior_HolderRoutine},
    {"Behavior_JogNearTeammate", &Behavior_JogNearTeammate},
    {"Behavior_KeepDistanceToOpponent", &BEHAVIOR_CLOSE_ON_DRIVER},
    {"Behavior_LaneApproachPopSelf", &Behavior_LaneApproachPopSelf},
    {"Behavior_LeaveCourtAndSit", &Behavior_LeaveCourtAndSit},
    {"Behavior_LineSetup", &Behavior_LineSetup},
    {"Behavior_MarkMatchedOpponent", &BEHAVIOR_HELP_ROTATE},
    {"Behavior_MarkOpponentBySlotTiming", &BEHAVIOR_HELP_BEHIND},
    {"Behavior_MarkOpponentCurve", &BEHAVIOR_HELP_ON_BALL},
    {"Behavior_MarkOpponentMove115", &BEHAVIOR_GUARD_MAN},
    {"Behavior_MatchedOpponentWindows", &Behavior_MatchedOpponentWindows},
    {"Behavior_MeetPredictedBall", &Behavior_MeetPredictedBall},
    {"Behavior_MoveByNearestMateRating", &Behavior_MoveByNearestMateRating},
    {"Behavior_MoveToPointThenAct", &Behavior_MoveToPointThenAct},
    {"Behavior_MultiAnimWait", &Behavior_MultiAnimWait},
    {"Behavior_MultiStepPinnedPush", &Behavior_MultiStepPinnedPush},
    {"Behavior_OffBallSpacing", &Behavior_OffBallSpacing},
    {"Behavior_OpenSpotMove54", &Behavior_OpenSpotMove54},
    {"Behavior_PassToReceiver", &Behavior_PassToReceiver},
    {"Behavior_PinnedEntry", &Behavior_PinnedEntry},
    {"Behavior_PlayOption", &Behavior_PlayOption},
    {"Behavior_PlayOptionPositioning", &Behavior_PlayOptionPositioning},
    {"Behavior_RaceForBall", &Behavior_RaceForBall},
    {"Behavior_RandomWander", &Behavior_RandomWander},
    {"Behavior_RatingApproach", &Behavior_RatingApproach},
    {"Behavior_RatingDrive", &Behavior_RatingDrive},
    {"Behavior_ReadBallHolder", &Behavior_ReadBallHolder},
    {"Behavior_ReboundSpread", &Behavior_ReboundSpread},
    {"Behavior_ReleaseAndWalkA", &Behavior_ReleaseAndWalkA},
    {"Behavior_ReleaseAndWalkB", &Behavior_ReleaseAndWalkB},
    {"Behavior_ReleaseAndWalkD", &Behavior_ReleaseAndWalkD},
    {"Behavior_ReleaseTowardPoint", &Behavior_ReleaseTowardPoint},
    {"Behavior_RunMove114Chase", &Behavior_RunMove114Chase},
    {"Behavior_RunMove114Lane", &Behavior_RunMove114Lane},
    {"Behavior_RunMove114Predict", &Behavior_RunMove114Predict},
    {"Behavior_RushCourt", &BEHAVIOR_WALK_TO_CENTRE},
    {"Behavior_ShortPinnedHold", &Behavior_ShortPinnedHold},
    {"Behavior_SidelineWatchPossession", &Behavior_SidelineWatchPossession},
    {"Behavior_SlowWalkTwoSeconds", &Behavior_SlowWalkTwoSeconds},
    {"Behavior_SpotNextToMate", &Behavior_SpotNextToMate},
    {"Behavior_StayNearAssignment", &Behavior_StayNearAssignment},
    {"Behavior_SteerAfterEvent", &Behavior_SteerAfterEvent},
    {"Behavior_SteerByBallHandler", &Behavior_SteerByBallHandler},
    {"Behavior_SteerMove54", &Behavior_SteerMove54},
    {"Behavior_SteerNearBasket", &Behavior_SteerNearBasket},
    {"Behavior_SteerToFloorBall", &Behavior_SteerToFloorBall},
    {"Behavior_SteerToGivenSpot", &Behavior_SteerToGivenSpot},
    {"Behavior_SteerWithin6096", &Behavior_SteerWithin6096},
    {"Behavior_StepToFrontcourt", &Behavior_StepToFrontcourt},
    {"Behavior_StrollToPoint", &Behavior_StrollToPoint},
    {"Behavior_SupportHolder", &Behavior_SupportHolder},
    {"Behavior_SupportTeamHolder", &Behavior_SupportTeamHolder},
    {"Behavior_TimedBallCheck", &BEHAVIOR_SHORT_GUARD},
    {"Behavior_TimedMove123", &Behavior_TimedMove123},
    {"Behavior_TimedMoveAway", &Behavior_TimedMoveAway},
    {"Behavior_TimedParamMove", &BEHAVIOR_STAND_IN_DRIVE_PATH},
    {"Behavior_TimedSceneMove", &Behavior_TimedSceneMove},
    {"Behavior_TurnAndStartPlay", &Behavior_TurnAndStartPlay},
    {"Behavior_UseScreen", &Behavior_UseScreen},
    {"Behavior_WaitForBallHandler", &Behavior_WaitForBallHandler},
    {"Behavior_WaitNoExit", &Behavior_WaitNoExit},
    {"Behavior_WaitOnlineInput", &Behavior_WaitOnlineInput},
    {"Behavior_WalkAndRaiseEvent", &Behavior_WalkAndRaiseEvent},
    {"Behavior_WalkAndSit", &Behavior_WalkAndSit},
    {"Behavior_WalkInAndSit", &Behavior_WalkInAndSit},
    {"Behavior_WalkOffAt0635", &Behavior_WalkOffAt0635},
    {"Behavior_WalkToArenaRow", &Behavior_WalkToArenaRow},
    {"Behavior_WalkToPoint4572", &Behavior_WalkToPoint4572},
    {"Behavior_WalkToSetSpot", &Behavior_WalkToSetSpot},
    {"Behavior_WalkToStandAndSit", &Behavior_WalkToStandAndSit},
    {"Behavior_WalkWaypoints", &Behavior_WalkWaypoints},
    {"Behavior_ChaseBall5", &Behavior_ChaseBall5},
    {"Behavior_ChaseWithFacing", &Behavior_ChaseWithFacing},
    {"Behavior_DeadBallMark", &Behavior_DeadBallMark},
    {"Behavior_DeadBallStand", &Behavior_DeadBallStand},
    {"Behavior_GameTypeChase", &Behavior_GameTypeChase},
    {"Behavior_GameTypeDefend", &Behavior_GameTypeDefend},
    {"Behavior_GameTypeRoamA", &Behavior_GameTypeRoamA},
    {"Behavior_GameTypeRoamB", &Behavior_GameTypeRoamB},
    {"Behavior_HoldUntilStateAllows", &Behavior_HoldUntilStateAllows},
    {"Behavior_InboundChase", &Behavior_InboundChase},
    {"Behavior_LeaveLane", &Behavior_LeaveLane},
    {"Behavior_LooseBallChase", &Behavior_LooseBallChase},
    {"Behavior_MatchupDrive", &Behavior_MatchupDrive},
    {"Behavior_ShotAttempt", &Behavior_ShotAttempt},
    {"Behavior_ShotFollowUp", &Behavior_ShotFollowUp},
    {"Behavior_SituationSpot", &Behavior_SituationSpot},
    {"Behavior_SpotThenMove54", &Behavior_SpotThenMove54},
    {"Behavior_SteerBySlotSpot", &Behavior_SteerBySlotSpot},
    {"Behavior_SteerNoFlag", &Behavior_SteerNoFlag},
    {"Behavior_TurnToward", &Behavior_TurnToward},
    {"Behavior_WaitParamTime", &Behavior_WaitParamTime},
    {"Behavior_BenchIdle", &Behavior_SidelineStand},
    {"Behavior_TeamSpotPose", &Behavior_ScorerTableMove},
    {"Behavior_TeamSpotStep", &Behavior_SidelineFace},
    {"Behavior_TimedReaction", &Behavior_TimedReaction},
    {"Behavior_WalkToBenchSeat", &Behavior_ReturnToSpot},
    {"Behavior_CourtEvalDecision", &Behavior_CourtEvalDecision},
    {"Behavior_DriveThenMove54", &Behavior_DriveThenMove54},
    {"Behavior_PlayOptionShort", &Behavior_PlayOptionShort},
    {"Behavior_StopThenMove54", &Behavior_StopThenMove54},
    {"Behavior_GoToSidelineSeat", &Behavior_GoToSidelineSeat},
    {"Behavior_MarginMove150", &Behavior_MarginMove150},
    {"Behavior_SidelineIdle", &Behavior_SidelineIdle},
    {"Behavior_TeammateConePass", &Behavior_TeammateConePass},
    {"Behavior_BallHandlerAttack", &Behavior_BallHandlerAttack},
    {"Behavior_DrillAttackAfter", &Behavior_DrillAttackAfter},
    {"Behavior_DrillChaseOrRun", &Behavior_DrillChaseOrRun},
    {"Behavior_DrillDelayedLane", &Behavior_DrillDelayedLane},
    {"Behavior_DrillGroupA", &Behavior_DrillGroupA},
    {"Behavior_DrillGroupB", &Behavior_DrillGroupB},
    {"Behavior_DrillGroupC", &Behavior_DrillGroupC},
    {"Behavior_DrillMixedStart", &Behavior_DrillMixedStart},
    {"Behavior_DrillRecordMove", &Behavior_DrillRecordMove},
    {"Behavior_DrillSpotCheck", &Behavior_DrillSpotCheck},
    {"Behavior_DrillStepToPoint", &Behavior_DrillStepToPoint},
    {"Behavior_SteerAt08", &Behavior_SteerAt08},
    {"Behavior_DrillConePass", &Behavior_DrillConePass},
    {"Behavior_DrillTimedValue", &Behavior_DrillTimedValue},
    {"Behavior_NearestMateCut", &Behavior_NearestMateCut},
    {"Behavior_NearestMateHold", &Behavior_NearestMateHold},
    {"Behavior_PostUpHold", &Behavior_PostUpHold},
    {"Behavior_TurnOffBasketAngle", &Behavior_TurnOffBasketAngle},
    {"Behavior_DeadBallLook", &Behavior_DeadBallLook},
    {"Behavior_HoldWithStateFlag", &Behavior_HoldWithStateFlag},
    {"Behavior_StartPlayTransition", &Behavior_StartPlayTransition},
    {"Behavior_TimedGroupMoment", &Behavior_TimedGroupMoment},
    {"Behavior_TimedMove121", &Behavior_TimedMove121},
    {"BEHAVIOR_WALK_AND_IDLE", &BEHAVIOR_WALK_AND_IDLE},
    {"BEHAVIOR_WALK_INTO_POSE", &BEHAVIOR_WALK_INTO_POSE},
    {"BEHAVIOR_FOLLOW_LEADER", &BEHAVIOR_FOLLOW_LEADER},
    {"BEHAVIOR_WALK_TO_LINE_SPOT", &BEHAVIOR_WALK_TO_LINE_SPOT},
    {"BEHAVIOR_WALK_TO_SIDELINE", &BEHAVIOR_WALK_TO_SIDELINE},
    {"BEHAVIOR_STAND_BESIDE_HANDLER", &BEHAVIOR_STAND_BESIDE_HANDLER},
    {"BEHAVIOR_SHADOW_LOOSE_BALL", &BEHAVIOR_SHADOW_LOOSE_BALL},
    {"BEHAVIOR_STOPPAGE_GATHER", &BEHAVIOR_STOPPAGE_GATHER},
    {"BEHAVIOR_STOPPAGE_KEEP_AWAY", &BEHAVIOR_STOPPAGE_KEEP_AWAY},
    {"BEHAVIOR_STOPPAGE_POSE", &BEHAVIOR_STOPPAGE_POSE},
    {"BEHAVIOR_STOPPAGE_RING", &BEHAVIOR_STOPPAGE_RING},
    {"BEHAVIOR_WALK_PATH", &BEHAVIOR_WALK_PATH},
    {"BEHAVIOR_TIMED_MOVE", &BEHAVIOR_TIMED_MOVE},
    {"BEHAVIOR_LEAVE_AND_WALK", &BEHAVIOR_LEAVE_AND_WALK},
    {"BEHAVIOR_HUDDLE_IDLE", &BEHAVIOR_HUDDLE_IDLE},
    {"BEHAVIOR_STAGED_WALK", &BEHAVIOR_STAGED_WALK},
    {"BEHAVIOR_WALK_WITH_PACE", &BEHAVIOR_WALK_WITH_PACE},
    {"BEHAVIOR_FETCH_BALL", &BEHAVIOR_FETCH_BALL},
    {"BEHAVIOR_THROW_IN_SPOT", &BEHAVIOR_THROW_IN_SPOT},
    {"BEHAVIOR_THROW_IN_HOLD", &BEHAVIOR_THROW_IN_HOLD},
    {"BEHAVIOR_THROW_IN_MARKER", &BEHAVIOR_THROW_IN_MARKER},
    {"BEHAVIOR_THROW_IN_PLACE", &BEHAVIOR_THROW_IN_PLACE},
    {"BEHAVIOR_TAKE_INBOUND_SPOT", &BEHAVIOR_TAKE_INBOUND_SPOT},
    {"BEHAVIOR_GO_TO_POINT_RESTRICTED", &BEHAVIOR_GO_TO_POINT_RESTRICTED},
    {"BEHAVIOR_CARRY_RESTRICTED_BALL", &BEHAVIOR_CARRY_RESTRICTED_BALL},
    {"BEHAVIOR_WAIT_FOR_RESTRICTED_MATE", &BEHAVIOR_WAIT_FOR_RESTRICTED_MATE},
    {"BEHAVIOR_WALK_TO_POINT_RELAXED", &BEHAVIOR_WALK_TO_POINT_RELAXED},
    {"BEHAVIOR_TIP_OFF_STAND", &BEHAVIOR_TIP_OFF_STAND},
    {"BEHAVIOR_REFEREE_BASELINE", &BEHAVIOR_REFEREE_BASELINE},
    {"Behavior_SlotFiveStep", &Behavior_SlotFiveStep},
    {"Behavior_CrewFaceCourt", &Behavior_CrewFaceCourt},
    {"Behavior_CrewIdle", &Behavior_CrewIdle},
    {"Behavior_CrowdIdle", &Behavior_CrowdIdle},
    {"Behavior_DrillPassWhenClear", &Behavior_DrillPassWhenClear},
    {"Behavior_FaceCourtCentre", &Behavior_FaceCourtCentre},
    {"Behavior_FacePoint", &Behavior_FacePoint},
    {"Behavior_MultiAnimPairRowA", &Behavior_MultiAnimPairRowA},
    {"Behavior_MultiAnimPairRowB", &Behavior_MultiAnimPairRowB},
    {"Behavior_SeatedSpectatorIdle", &Behavior_SeatedSpectatorIdle},
    {"Behavior_SidelineClipAtTime", &Behavior_SidelineClipAtTime},
    {"Behavior_WhistleReaction", &Behavior_WhistleReaction},
    {"BEHAVIOR_DRILL_PASS_TIMER", &BEHAVIOR_DRILL_PASS_TIMER},
    {"BEHAVIOR_STEER_TO_POINT", &BEHAVIOR_STEER_TO_POINT},
    {"BEHAVIOR_DRILL_BALL_PASS_ON", &BEHAVIOR_DRILL_BALL_PASS_ON},
    {"BEHAVIOR_FOLLOW_PATH", &BEHAVIOR_FOLLOW_PATH},
    {"BEHAVIOR_SCENE_SLOT", &BEHAVIOR_SCENE_SLOT},
    {"BEHAVIOR_GROUP_GATHER", &BEHAVIOR_GROUP_GATHER},
    {"BEHAVIOR_DRILL_GO_TO", &BEHAVIOR_DRILL_GO_TO},
    {"BEHAVIOR_DRILL_WAIT_FOR_BALL", &BEHAVIOR_DRILL_WAIT_FOR_BALL},
    {"BEHAVIOR_DRILL_TO_DRILL_SPOT", &BEHAVIOR_DRILL_TO_DRILL_SPOT},
    {"BEHAVIOR_DRILL_DRIVE_AND_FINISH", &BEHAVIOR_DRILL_DRIVE_AND_FINISH},
    {"BEHAVIOR_DRILL_IDLE", &BEHAVIOR_DRILL_IDLE},
    {"BEHAVIOR_DRILL_GUARD_LOW", &BEHAVIOR_DRILL_GUARD_LOW},
    {"BEHAVIOR_DRILL_GUARD_ANCHORED", &BEHAVIOR_DRILL_GUARD_ANCHORED},
    {"BEHAVIOR_DRILL_GUARD_BAND", &BEHAVIOR_DRILL_GUARD_BAND},
    {"BEHAVIOR_DRILL_GUARD_CONTEST", &BEHAVIOR_DRILL_GUARD_CONTEST},
    {"BEHAVIOR_DRILL_GUARD_BALL", &BEHAVIOR_DRILL_GUARD_BALL},
    {"BEHAVIOR_DRILL_DENY", &BEHAVIOR_DRILL_DENY},
    {"BEHAVIOR_DRILL_STATION", &BEHAVIOR_DRILL_STATION},
    {"BEHAVIOR_DRILL_COLLECT_BALL", &BEHAVIOR_DRILL_COLLECT_BALL},
    {"BEHAVIOR_DRILL_PASS_STATION", &BEHAVIOR_DRILL_PASS_STATION},
    {"BEHAVIOR_DRILL_ATTACK_BASKET", &BEHAVIOR_DRILL_ATTACK_BASKET},
    {"BEHAVIOR_CONTEST_GUARD_MAN", &BEHAVIOR_CONTEST_GUARD_MAN},
    {"BEHAVIOR_CONTEST_GUARD_HANDLER", &BEHAVIOR_CONTEST_GUARD_HANDLER},
    {"BEHAVIOR_CONTEST_ROAM", &BEHAVIOR_CONTEST_ROAM},
    {"BEHAVIOR_CONTEST_WALK_TO", &BEHAVIOR_CONTEST_WALK_TO},
    {"BEHAVIOR_CONTEST_HELP", &BEHAVIOR_CONTEST_HELP},
    {"BEHAVIOR_CONTEST_POSE", &BEHAVIOR_CONTEST_POSE},
    {"BEHAVIOR_DRILL_HANDLER_START", &BEHAVIOR_DRILL_HANDLER_START},
    {"BEHAVIOR_DRILL_HANDLER_WAIT", &BEHAVIOR_DRILL_HANDLER_WAIT},
    {"BEHAVIOR_DRILL_GO_TO_TABLE_SPOT", &BEHAVIOR_DRILL_GO_TO_TABLE_SPOT},
    {"BEHAVIOR_DRILL_REBOUND_SPOT", &BEHAVIOR_DRILL_REBOUND_SPOT},
    {"BEHAVIOR_ACTOR_GO_TO", &BEHAVIOR_ACTOR_GO_TO},
    {"BEHAVIOR_GO_TO_KIND_STAND", &BEHAVIOR_GO_TO_KIND_STAND},
    {"BEHAVIOR_ESCORT", &BEHAVIOR_ESCORT},
    {"BEHAVIOR_SCENE_WALK", &BEHAVIOR_SCENE_WALK},
    {"BEHAVIOR_WALK_EASED", &BEHAVIOR_WALK_EASED},
    {"BEHAVIOR_GO_TO_BENCH_SEAT", &BEHAVIOR_GO_TO_BENCH_SEAT},
    {"BEHAVIOR_HOLD_THEN_MOVE", &BEHAVIOR_HOLD_THEN_MOVE},
    {"BEHAVIOR_REFEREE_POSITION", &BEHAVIOR_REFEREE_POSITION},
    {"Behavior_HoldInput", &Behavior_HoldInput},
    {"Behavior_RefereeSignal", &Behavior_RefereeSignal},
    {"Behavior_RefereeHold", &Behavior_RefereeHold},
    {"Behavior_RefereePointOut", &Behavior_RefereePointOut},
    {"BEHAVIOR_OFF_COURT_WANDER", &BEHAVIOR_OFF_COURT_WANDER},
    {"BEHAVIOR_HOLD_BALL_TIMED", &BEHAVIOR_HOLD_BALL_TIMED},
    {"BEHAVIOR_PAIRED_MEETING", &BEHAVIOR_PAIRED_MEETING},
    {"BEHAVIOR_INBOUND_WAIT", &BEHAVIOR_INBOUND_WAIT},
    {"BEHAVIOR_REFEREE_BALL_DELIVERY", &BEHAVIOR_REFEREE_BALL_DELIVERY},
    {"BEHAVIOR_DRILL_REBOUND", &BEHAVIOR_DRILL_REBOUND},
    {"BEHAVIOR_RUN_MOVE_SCRIPT", &BEHAVIOR_RUN_MOVE_SCRIPT},
    {"BEHAVIOR_POST_UP_ENTRY", &BEHAVIOR_POST_UP_ENTRY},
    {"BEHAVIOR_POST_UP", &BEHAVIOR_POST_UP},
    {"BEHAVIOR_BACK_DOWN", &BEHAVIOR_BACK_DOWN},
    {"BEHAVIOR_HANDLER_ACTION", &BEHAVIOR_HANDLER_ACTION},
    {"BEHAVIOR_FINISH_ACTION", &BEHAVIOR_FINISH_ACTION},
    {"BEHAVIOR_HAND_OFF", &BEHAVIOR_HAND_OFF},
    {"BEHAVIOR_SCREEN_FOR_MATE", &BEHAVIOR_SCREEN_FOR_MATE},
    {"BEHAVIOR_SCREEN_BY_KIND", &BEHAVIOR_SCREEN_BY_KIND},
    {"BEHAVIOR_ROLL_TO_BASKET", &BEHAVIOR_ROLL_TO_BASKET},
    {"BEHAVIOR_RUN_TO_SPOT", &BEHAVIOR_RUN_TO_SPOT},
    {"BEHAVIOR_GO_TO_SPOT", &BEHAVIOR_GO_TO_SPOT},
    {"BEHAVIOR_SET_SCREEN", &BEHAVIOR_SET_SCREEN},
    {"BEHAVIOR_TRAIL_HOLDER", &BEHAVIOR_TRAIL_HOLDER},
    {"BEHAVIOR_FLANK_HANDLER", &BEHAVIOR_FLANK_HANDLER},
    {"BEHAVIOR_LOOSE_BALL_BOX", &BEHAVIOR_LOOSE_BALL_BOX},
    {"BEHAVIOR_LOOSE_BALL_SLOT", &BEHAVIOR_LOOSE_BALL_SLOT},
    {"BEHAVIOR_OFF_BALL_CHOICE", &BEHAVIOR_OFF_BALL_CHOICE},
    {"BEHAVIOR_FILL_BREAK_LANE", &BEHAVIOR_FILL_BREAK_LANE},
    {"BEHAVIOR_OUTLET_LANE", &BEHAVIOR_OUTLET_LANE},
    {"BEHAVIOR_WALK_FACING", &BEHAVIOR_WALK_FACING},
    {"BEHAVIOR_HOLD_FOR_PLAY", &BEHAVIOR_HOLD_FOR_PLAY},
    {"BEHAVIOR_SET_PLAY_POSITION", &BEHAVIOR_SET_PLAY_POSITION},
    {"BEHAVIOR_SET_PLAY_POSITION_OWN_BALL", &BEHAVIOR_SET_PLAY_POSITION_OWN_BALL},
    {"BEHAVIOR_SET_PLAY_SPOT", &BEHAVIOR_SET_PLAY_SPOT},
    {"BEHAVIOR_HANDOFF", &BEHAVIOR_HANDOFF},
    {"BEHAVIOR_SET_PLAY_CUT", &BEHAVIOR_SET_PLAY_CUT},
    {"BEHAVIOR_OPEN_SPOT_RUN", &BEHAVIOR_OPEN_SPOT_RUN},
    {"BEHAVIOR_OPEN_SPOT_DRIVE", &BEHAVIOR_OPEN_SPOT_DRIVE},
    {"BEHAVIOR_PLAY_SCREEN", &BEHAVIOR_PLAY_SCREEN},
    {"BEHAVIOR_HANDLE_BALL", &BEHAVIOR_HANDLE_BALL},
    {"BEHAVIOR_HAND_BALL_OVER", &BEHAVIOR_HAND_BALL_OVER},
    {"BEHAVIOR_CHASE_FROM_BEHIND", &BEHAVIOR_CHASE_FROM_BEHIND},
    {"BEHAVIOR_SPOT_NEAR_HOLDER", &BEHAVIOR_SPOT_NEAR_HOLDER},
    {"BEHAVIOR_FAST_BREAK_LEAD", &BEHAVIOR_FAST_BREAK_LEAD},
    {"BEHAVIOR_FAST_BREAK_LANE", &BEHAVIOR_FAST_BREAK_LANE},
    {"BEHAVIOR_HANDLER_SET_PLAY", &BEHAVIOR_HANDLER_SET_PLAY},
    {"BEHAVIOR_DEFENCE_RECOVERY", &BEHAVIOR_DEFENCE_RECOVERY},
    {"BEHAVIOR_RUN_ROUTE", &BEHAVIOR_RUN_ROUTE},
    {"BEHAVIOR_WAIT_PASS_OPTIONS", &BEHAVIOR_WAIT_PASS_OPTIONS},
    {"BEHAVIOR_WAIT_PASS_RECEIVER", &BEHAVIOR_WAIT_PASS_RECEIVER},
    {"BEHAVIOR_RUN_ROUTE_CHOICE", &BEHAVIOR_RUN_ROUTE_CHOICE},
    {"BEHAVIOR_INBOUND_PASSER", &BEHAVIOR_INBOUND_PASSER},
    {"BEHAVIOR_HOLD_FOR_DECISION", &BEHAVIOR_HOLD_FOR_DECISION},
};

// Returns the address of the row itself and not a copy, so the result can be compared with
// &Behavior_DeadBallIdle and the like, and stays valid for the whole run. Null comes back for a
// null name and for a name that isn't listed, so callers must test the result before they use it.
const BEHAVIOR_DESC* Behavior_FindRowByName(const char* name) {
  if (!name) return nullptr;
  // The match is exact and depends on case. For "Behavior_DeadBallIdle" the first entry,
  // "Behavior_DeadBallHoldThenMove", differs and the second matches, so two comparisons are
  // enough; an unknown or empty name is compared with the whole table. Should a name ever be
  // listed twice, the earlier entry wins and the later one can't be reached. Code that needs a row
  // often should keep the pointer and not search again.
  for (const BEHAVIOR_ROW_NAME& r : BEHAVIOR_ROW_CATALOGUE)
    if (std::strcmp(r.name, name) == 0) return r.row;
  // Reached when the scan ends without a match. The constant name of a row listed under another
  // key ends up here too: "BEHAVIOR_STEP_OUT" gives null, while "Behavior_HelpNearBallHandler"
  // gives that row.
  return nullptr;
}

// Passes the row's address straight to the stack test, with no lookup by name. It asks about the
// top entry, so a guard row covered by another behaviour doesn't count, and neither do the other
// guarding rows, such as BEHAVIOR_SHADOW_PLAYER or BEHAVIOR_CONTEST_GUARD_MAN, which have
// addresses of their own.
int32_t Behavior_IsGuardingMan(GAME_ACTOR* actor) { return Behavior_IsTopRow(actor, &BEHAVIOR_GUARD_MAN); }

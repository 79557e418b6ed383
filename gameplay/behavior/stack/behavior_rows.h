// The behaviour rows: one constant row {update, exit, flags, handle} per
// behaviour that the behaviour modules, the actor core, the player code,
// court evaluation, team AI, the multi-actor code and the rules push, with
// its flags and its exit (behavior_exits.h). Queries and launchers compare
// an entry with a row by identity.
//
// The small behaviours run their own updates (small_behaviors.h); the ball
// holder's decision rows and the offence's movement rows are defined with
// their updates (holder_decision_rows.h, offence_core_rows.h). A row
// whose update belongs to a module that is not written yet has the shared
// stay update, which writes nothing and keeps the entry on top until
// something pops it; its module puts its update into the row when it lands.
//
// The defence behaviours carry flag bit 1 (BEHAVIOR_ROW_DEFENCE); the close
// on a driver also bit 0. The ten defence rows and the walk to the court
// centre are named after their movement modules; the catalogue lists them
// under the names the launchers and queries give them (BEHAVIOR_GUARD_MAN is
// Behavior_MarkOpponentMove115, BEHAVIOR_SHADOW_PLAYER the ball-take
// approach, BEHAVIOR_STEP_OUT the help near the ball handler, the three help
// rows the curve, slot-timing and matched marks, BEHAVIOR_SHORT_GUARD the
// timed ball check, the two closes the close-distance re-push and the keep
// distance, BEHAVIOR_STAND_IN_DRIVE_PATH the timed parameter move,
// BEHAVIOR_WALK_TO_CENTRE the rush to the court). Rows that other modules
// already keep are listed
// in the catalogue under the name the behaviours give them: the lane
// leaving of the offence rows (Behavior_LeaveLane), the bench's timed
// reaction (Behavior_TimedReaction), the team-spot step and pose
// (Behavior_SidelineFace, Behavior_ScorerTableMove), the bench idle
// (Behavior_SidelineStand) and the walk to a stand spot
// (Behavior_SidelineWalk, which is BEHAVIOR_GO_TO_STAND_POSITION). The
// staging and throw-in rows keep their own names (staging_rows.h,
// throw_in_rows.h). Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/behavior/stack/behavior_stack.h"

struct GAME_ACTOR;

// Writes nothing and stays (0).
int32_t Behavior_StayUpdate(GAME_ACTOR* actor, void* params);

// The small behaviours (small_behaviors.h).
extern const BEHAVIOR_DESC Behavior_DeadBallHoldThenMove;
extern const BEHAVIOR_DESC Behavior_DeadBallIdle;
extern const BEHAVIOR_DESC Behavior_DeadBallPause;
extern const BEHAVIOR_DESC Behavior_DeadBallPoseA;
extern const BEHAVIOR_DESC Behavior_DeadBallPoseB;
extern const BEHAVIOR_DESC Behavior_DeadBallWaitForBall;
extern const BEHAVIOR_DESC Behavior_DeadBallWalkToBasket;
extern const BEHAVIOR_DESC Behavior_DeadBallWatchBall;
extern const BEHAVIOR_DESC Behavior_DefenderHoldStick;
extern const BEHAVIOR_DESC Behavior_FaceAwayFrozen;
extern const BEHAVIOR_DESC Behavior_GameTypeIdle;
extern const BEHAVIOR_DESC Behavior_GameTypeIdleB;
extern const BEHAVIOR_DESC Behavior_HintFiveUntilStateChange;
extern const BEHAVIOR_DESC Behavior_HoldBallIdle;
extern const BEHAVIOR_DESC Behavior_IdleClearStackBit0;
extern const BEHAVIOR_DESC Behavior_IdleClearStackBit0B;
extern const BEHAVIOR_DESC Behavior_IdleSetStackBit0;
extern const BEHAVIOR_DESC Behavior_JogBackUntilTeamBall;
extern const BEHAVIOR_DESC Behavior_PinnedUntilBallFree;
extern const BEHAVIOR_DESC Behavior_PlayGameTypeAnim;
extern const BEHAVIOR_DESC Behavior_ReactToScore;
extern const BEHAVIOR_DESC Behavior_RequestMove167;
extern const BEHAVIOR_DESC Behavior_RequestMoveAtTime;
extern const BEHAVIOR_DESC Behavior_RequestMoveOnGround;
extern const BEHAVIOR_DESC Behavior_RequestMoveOnce;
extern const BEHAVIOR_DESC Behavior_RunCallbackOnce;
extern const BEHAVIOR_DESC Behavior_SettleAtStandSpot;
extern const BEHAVIOR_DESC Behavior_SlowThenStop;
extern const BEHAVIOR_DESC Behavior_StandStillUntil;
extern const BEHAVIOR_DESC Behavior_StickRamp;
extern const BEHAVIOR_DESC Behavior_TimedHolderMove17;
extern const BEHAVIOR_DESC Behavior_TurnAwayFromStandSpot;
extern const BEHAVIOR_DESC Behavior_WaitButton1State8;
extern const BEHAVIOR_DESC Behavior_WaitUntil;

// Updates in the decision code of the behaviour modules.
extern const BEHAVIOR_DESC Behavior_ApproachPoint;
extern const BEHAVIOR_DESC Behavior_ApproachThenStep;
extern const BEHAVIOR_DESC Behavior_AssignmentPositioning;
extern const BEHAVIOR_DESC Behavior_BallPredictPositioning;
extern const BEHAVIOR_DESC BEHAVIOR_SHADOW_PLAYER;
extern const BEHAVIOR_DESC Behavior_CalledPlayHandler;
extern const BEHAVIOR_DESC Behavior_CarryAndRelease;
extern const BEHAVIOR_DESC Behavior_ChaseBall2;
extern const BEHAVIOR_DESC Behavior_ClockCurveApproach;
extern const BEHAVIOR_DESC Behavior_ClockEnd;
extern const BEHAVIOR_DESC BEHAVIOR_CLOSE_ON_BALL_HOLDER;
extern const BEHAVIOR_DESC Behavior_ContestWithEvent;
extern const BEHAVIOR_DESC Behavior_DeadBallDropBall;
extern const BEHAVIOR_DESC Behavior_DeadBallFaceBasket;
extern const BEHAVIOR_DESC Behavior_DeadBallFaceOpponent;
extern const BEHAVIOR_DESC Behavior_DeadBallNothing;
extern const BEHAVIOR_DESC Behavior_DeadBallPairAnim;
extern const BEHAVIOR_DESC Behavior_DeadBallSteer;
extern const BEHAVIOR_DESC Behavior_DeadBallWalkToHandler;
extern const BEHAVIOR_DESC Behavior_DeadBallWander;
extern const BEHAVIOR_DESC Behavior_DelayedSteer;
extern const BEHAVIOR_DESC Behavior_DrillActorIdle;
extern const BEHAVIOR_DESC Behavior_DrillActorStep;
extern const BEHAVIOR_DESC Behavior_DrillDefend;
extern const BEHAVIOR_DESC Behavior_DrillDefendB;
extern const BEHAVIOR_DESC Behavior_DrillDefendC;
extern const BEHAVIOR_DESC Behavior_DrillDefendOpponent;
extern const BEHAVIOR_DESC Behavior_DrillHold;
extern const BEHAVIOR_DESC Behavior_DrillLeadIn;
extern const BEHAVIOR_DESC Behavior_DrillRoutine;
extern const BEHAVIOR_DESC Behavior_DrillSequence;
extern const BEHAVIOR_DESC Behavior_DrillTimedMoveTo;
extern const BEHAVIOR_DESC Behavior_FollowNearestMate;
extern const BEHAVIOR_DESC Behavior_FourSecondWindows;
extern const BEHAVIOR_DESC Behavior_GameTypeAttackMid;
extern const BEHAVIOR_DESC Behavior_GameTypeGuard;
extern const BEHAVIOR_DESC Behavior_GameTypeMark;
extern const BEHAVIOR_DESC Behavior_GameTypeSteerTo;
extern const BEHAVIOR_DESC Behavior_GameTypeWaitPush;
extern const BEHAVIOR_DESC Behavior_HandlerBackOff;
extern const BEHAVIOR_DESC Behavior_HandlerOptions;
extern const BEHAVIOR_DESC BEHAVIOR_STEP_OUT;
extern const BEHAVIOR_DESC Behavior_HoldBallCountdown;
extern const BEHAVIOR_DESC Behavior_HolderRimAction;
extern const BEHAVIOR_DESC Behavior_HolderRoutine;
extern const BEHAVIOR_DESC Behavior_JogNearTeammate;
extern const BEHAVIOR_DESC BEHAVIOR_CLOSE_ON_DRIVER;
extern const BEHAVIOR_DESC Behavior_LaneApproachPopSelf;
extern const BEHAVIOR_DESC Behavior_LeaveCourtAndSit;
extern const BEHAVIOR_DESC Behavior_LineSetup;
extern const BEHAVIOR_DESC BEHAVIOR_HELP_ROTATE;
extern const BEHAVIOR_DESC BEHAVIOR_HELP_BEHIND;
extern const BEHAVIOR_DESC BEHAVIOR_HELP_ON_BALL;
extern const BEHAVIOR_DESC BEHAVIOR_GUARD_MAN;
extern const BEHAVIOR_DESC Behavior_MatchedOpponentWindows;
extern const BEHAVIOR_DESC Behavior_MeetPredictedBall;
extern const BEHAVIOR_DESC Behavior_MoveByNearestMateRating;
extern const BEHAVIOR_DESC Behavior_MoveToPointThenAct;
extern const BEHAVIOR_DESC Behavior_MultiAnimWait;
extern const BEHAVIOR_DESC Behavior_MultiStepPinnedPush;
extern const BEHAVIOR_DESC Behavior_OffBallSpacing;
extern const BEHAVIOR_DESC Behavior_OpenSpotMove54;
extern const BEHAVIOR_DESC Behavior_PassToReceiver;
extern const BEHAVIOR_DESC Behavior_PinnedEntry;
extern const BEHAVIOR_DESC Behavior_PlayOption;
extern const BEHAVIOR_DESC Behavior_PlayOptionPositioning;
extern const BEHAVIOR_DESC Behavior_RaceForBall;
extern const BEHAVIOR_DESC Behavior_RandomWander;
extern const BEHAVIOR_DESC Behavior_RatingApproach;
extern const BEHAVIOR_DESC Behavior_RatingDrive;
extern const BEHAVIOR_DESC Behavior_ReadBallHolder;
extern const BEHAVIOR_DESC Behavior_ReboundSpread;
extern const BEHAVIOR_DESC Behavior_ReleaseAndWalkA;
extern const BEHAVIOR_DESC Behavior_ReleaseAndWalkB;
extern const BEHAVIOR_DESC Behavior_ReleaseAndWalkD;
extern const BEHAVIOR_DESC Behavior_ReleaseTowardPoint;
extern const BEHAVIOR_DESC Behavior_RunMove114Chase;
extern const BEHAVIOR_DESC Behavior_RunMove114Lane;
extern const BEHAVIOR_DESC Behavior_RunMove114Predict;
extern const BEHAVIOR_DESC BEHAVIOR_WALK_TO_CENTRE;
extern const BEHAVIOR_DESC Behavior_ShortPinnedHold;
extern const BEHAVIOR_DESC Behavior_SidelineWatchPossession;
extern const BEHAVIOR_DESC Behavior_SlowWalkTwoSeconds;
extern const BEHAVIOR_DESC Behavior_SpotNextToMate;
extern const BEHAVIOR_DESC Behavior_StayNearAssignment;
extern const BEHAVIOR_DESC Behavior_SteerAfterEvent;
extern const BEHAVIOR_DESC Behavior_SteerByBallHandler;
extern const BEHAVIOR_DESC Behavior_SteerMove54;
extern const BEHAVIOR_DESC Behavior_SteerNearBasket;
extern const BEHAVIOR_DESC Behavior_SteerToFloorBall;
extern const BEHAVIOR_DESC Behavior_SteerToGivenSpot;
extern const BEHAVIOR_DESC Behavior_SteerWithin6096;
extern const BEHAVIOR_DESC Behavior_StepToFrontcourt;
extern const BEHAVIOR_DESC Behavior_StrollToPoint;
extern const BEHAVIOR_DESC Behavior_SupportHolder;
extern const BEHAVIOR_DESC Behavior_SupportTeamHolder;
extern const BEHAVIOR_DESC BEHAVIOR_SHORT_GUARD;
extern const BEHAVIOR_DESC Behavior_TimedMove123;
extern const BEHAVIOR_DESC Behavior_TimedMoveAway;
extern const BEHAVIOR_DESC BEHAVIOR_STAND_IN_DRIVE_PATH;
extern const BEHAVIOR_DESC Behavior_TimedSceneMove;
extern const BEHAVIOR_DESC Behavior_TurnAndStartPlay;
extern const BEHAVIOR_DESC Behavior_UseScreen;
extern const BEHAVIOR_DESC Behavior_WaitForBallHandler;
extern const BEHAVIOR_DESC Behavior_WaitNoExit;
extern const BEHAVIOR_DESC Behavior_WaitOnlineInput;
extern const BEHAVIOR_DESC Behavior_WalkAndRaiseEvent;
extern const BEHAVIOR_DESC Behavior_WalkAndSit;
extern const BEHAVIOR_DESC Behavior_WalkInAndSit;
extern const BEHAVIOR_DESC Behavior_WalkOffAt0635;
extern const BEHAVIOR_DESC Behavior_WalkToArenaRow;
extern const BEHAVIOR_DESC Behavior_WalkToPoint4572;
extern const BEHAVIOR_DESC Behavior_WalkToSetSpot;
extern const BEHAVIOR_DESC Behavior_WalkToStandAndSit;
extern const BEHAVIOR_DESC Behavior_WalkWaypoints;

// Updates in the actor core's share of the behaviours.
extern const BEHAVIOR_DESC Behavior_ChaseBall5;
extern const BEHAVIOR_DESC Behavior_ChaseWithFacing;
extern const BEHAVIOR_DESC Behavior_DeadBallMark;
extern const BEHAVIOR_DESC Behavior_DeadBallStand;
extern const BEHAVIOR_DESC Behavior_GameTypeChase;
extern const BEHAVIOR_DESC Behavior_GameTypeDefend;
extern const BEHAVIOR_DESC Behavior_GameTypeRoamA;
extern const BEHAVIOR_DESC Behavior_GameTypeRoamB;
extern const BEHAVIOR_DESC Behavior_HoldUntilStateAllows;
extern const BEHAVIOR_DESC Behavior_InboundChase;
extern const BEHAVIOR_DESC Behavior_LooseBallChase;
extern const BEHAVIOR_DESC Behavior_MatchupDrive;
extern const BEHAVIOR_DESC Behavior_ShotAttempt;
extern const BEHAVIOR_DESC Behavior_ShotFollowUp;
extern const BEHAVIOR_DESC Behavior_SituationSpot;
extern const BEHAVIOR_DESC Behavior_SpotThenMove54;
extern const BEHAVIOR_DESC Behavior_SteerBySlotSpot;
extern const BEHAVIOR_DESC Behavior_SteerNoFlag;
extern const BEHAVIOR_DESC Behavior_TurnToward;
extern const BEHAVIOR_DESC Behavior_WaitParamTime;

// Updates in the per-game player code.

// Updates in court evaluation.
extern const BEHAVIOR_DESC Behavior_CourtEvalDecision;
extern const BEHAVIOR_DESC Behavior_DriveThenMove54;
extern const BEHAVIOR_DESC Behavior_PlayOptionShort;
extern const BEHAVIOR_DESC Behavior_StopThenMove54;

// Updates in the team AI.
extern const BEHAVIOR_DESC Behavior_GoToSidelineSeat;
extern const BEHAVIOR_DESC Behavior_MarginMove150;
extern const BEHAVIOR_DESC Behavior_SidelineIdle;
extern const BEHAVIOR_DESC Behavior_TeammateConePass;

// Updates in the ball and set-play code.
extern const BEHAVIOR_DESC Behavior_BallHandlerAttack;

// Updates in the rules code.
extern const BEHAVIOR_DESC Behavior_DrillAttackAfter;
extern const BEHAVIOR_DESC Behavior_DrillChaseOrRun;
extern const BEHAVIOR_DESC Behavior_DrillDelayedLane;
extern const BEHAVIOR_DESC Behavior_DrillGroupA;
extern const BEHAVIOR_DESC Behavior_DrillGroupB;
extern const BEHAVIOR_DESC Behavior_DrillGroupC;
extern const BEHAVIOR_DESC Behavior_DrillMixedStart;
extern const BEHAVIOR_DESC Behavior_DrillRecordMove;
extern const BEHAVIOR_DESC Behavior_DrillSpotCheck;
extern const BEHAVIOR_DESC Behavior_DrillStepToPoint;
extern const BEHAVIOR_DESC Behavior_SteerAt08;

// Drill and set-play movement.
extern const BEHAVIOR_DESC Behavior_DrillConePass;
extern const BEHAVIOR_DESC Behavior_DrillTimedValue;
extern const BEHAVIOR_DESC Behavior_NearestMateCut;
extern const BEHAVIOR_DESC Behavior_NearestMateHold;
extern const BEHAVIOR_DESC Behavior_PostUpHold;
extern const BEHAVIOR_DESC Behavior_TurnOffBasketAngle;

// Stoppage, restart and presentation behaviours.
extern const BEHAVIOR_DESC Behavior_DeadBallLook;
extern const BEHAVIOR_DESC Behavior_HoldWithStateFlag;
extern const BEHAVIOR_DESC Behavior_StartPlayTransition;
extern const BEHAVIOR_DESC Behavior_TimedGroupMoment;
extern const BEHAVIOR_DESC Behavior_TimedMove121;

// Group moments.
extern const BEHAVIOR_DESC Behavior_SlotFiveStep;

// Court-side, crew and crowd behaviours and the multi-actor rows.
extern const BEHAVIOR_DESC Behavior_CrewFaceCourt;
extern const BEHAVIOR_DESC Behavior_CrewIdle;
extern const BEHAVIOR_DESC Behavior_CrowdIdle;
extern const BEHAVIOR_DESC Behavior_DrillPassWhenClear;
extern const BEHAVIOR_DESC Behavior_FaceCourtCentre;
extern const BEHAVIOR_DESC Behavior_FacePoint;
extern const BEHAVIOR_DESC Behavior_MultiAnimPairRowA;
extern const BEHAVIOR_DESC Behavior_MultiAnimPairRowB;
extern const BEHAVIOR_DESC Behavior_SeatedSpectatorIdle;
extern const BEHAVIOR_DESC Behavior_SidelineClipAtTime;
extern const BEHAVIOR_DESC Behavior_WhistleReaction;

// The catalogue: every row with the name the behaviours give it; the
// offence's post, handler, screen and run rows are declared with their
// modules (move_scripts.h, post_rows.h, handler_rows.h, screen_rows.h,
// offball_rows.h, set_play_rows.h, set_play_spot_rows.h), the route and
// pass-wait rows with theirs (route_wait_rows.h) and the team AI's
// inbound passer and court evaluation's hold for a decision with theirs
// (teamai/passes/inbound_passer.h, courteval/possession/event_glue.h).
struct BEHAVIOR_ROW_NAME {
  const char* name;
  const BEHAVIOR_DESC* row;
};
constexpr int32_t BEHAVIOR_ROW_COUNT = 341;
extern const BEHAVIOR_ROW_NAME BEHAVIOR_ROW_CATALOGUE[BEHAVIOR_ROW_COUNT];
// The row of that name; null when none.
const BEHAVIOR_DESC* Behavior_FindRowByName(const char* name);
// 1 when the actor's top behaviour is the man-to-man guard row.
int32_t Behavior_IsGuardingMan(GAME_ACTOR* actor);

// The team AI's frame and game-flow entry points: the per-frame situation
// pass, the defence frame step (the defending team's court-evaluation
// steps in their fixed order), the quick decision the behaviours call, the
// zone schemes' spot hook, the user-side swap with the users' player
// refresh, the out-of-bounds stoppage, the shot follow-up and foul tests
// and the change-shot event.
//
// Steps of code not written yet are named entries of TEAMAI_FRAME_SEAMS;
// a null entry does what that module's empty world does: no tracker runs,
// no zone spot is computed (0), the out-of-bounds handlers do nothing, no foul is pending,
// no player runs a named script and the change-shot event is not posted.
// Main thread only.
#pragma once
#include <cstdint>

struct COURTEVAL_GUARD_SPOT;
struct GAME_ACTOR;
struct GAME_BALL;
struct TEAM_GAME_RECORD;

struct TEAMAI_FRAME_SEAMS {
  // The rules' situation trackers, the offence's flag upkeep and the
  // defence's record reset, in that order.
  void (*Rules_StepSituationTrackers)();
  void (*Rules_UpkeepOffenceFlags)(TEAM_GAME_RECORD* offence);
  void (*Rules_ResetDefenceRecord)(TEAM_GAME_RECORD* defence);
  // The defence frame's steps owned by modules not written yet.
  void (*Behavior_RefreshGuardValue)(GAME_ACTOR* player);
  void (*Rules_StartOutOfBounds)(int32_t* params);
  void (*Rules_EndOutOfBounds)(int32_t* params);
  // The pending foul's actor (null none) and the shot-clock stop flag.
  GAME_ACTOR* (*Rules_GetPendingFoulActor)();
  int32_t (*Rules_IsShotClockStopped)();
  int32_t (*Ball_IsActorScriptActive)(const GAME_ACTOR* actor);
  int32_t (*Presentation_PostChangeShotEvent)(GAME_ACTOR* shooter);
  void (*Ball_ChangeShot)(int32_t event_result, int32_t zero, GAME_ACTOR* shooter);
  // The resume and pause hooks' calls above gameplay.
  void (*Audio_Step)(int32_t value);
  void (*Audio_Pause)();
  void (*Camera_ResetPipeline)();
  void (*Camera_ResetGameplayCamera)();
  void (*Camera_StartDirectorMode)();
  void (*Input_ResetUsers)();
  void (*Actor_UpdateUserTeamFlags)();
  // The foul code's tracker resets and the assist bookkeeping.
  void (*GameType_ResetTrackers)(int32_t c, int32_t a);
  void (*Rules_SetRestartMark)(int32_t mark, float time);
  void (*GameType_CreditAssist)(GAME_ACTOR* passer);
  void (*Ball_StepScoringPlay)(GAME_ACTOR* passer, GAME_BALL* ball);
};
// The table is copied; null restores the empty world.
void TeamAI_SetFrameSeams(const TEAMAI_FRAME_SEAMS* seams);
const TEAMAI_FRAME_SEAMS& TeamAI_GetFrameSeams();

// Hears the defence frame's entry (0), each of its steps by number 1..11
// and each guard refresh (12); null stops it.
void TeamAI_SetDefenceFrameTrace(void (*trace)(int32_t step, const GAME_ACTOR* actor));

void TeamAI_StepSituationPass();
void TeamAI_StepDefenceFrame(TEAM_GAME_RECORD* defence);
// Non-zero when an option was started.
int32_t TeamAI_TryQuickDecision(GAME_ACTOR* player, uint32_t option, uint32_t off_ball);
int32_t TeamAI_ZoneSpotHook(COURTEVAL_GUARD_SPOT* spot, GAME_ACTOR* defender, GAME_ACTOR* unused);
// Users of sides 1 and 2 trade sides (0 stays); then the users' players
// are refreshed.
void TeamAI_SwapUserSides();
// The users' players: a user whose player is not of his side (or not his
// focus) lets go of him; then the users of sides 1, 2 and 0 take their
// side's free player nearest the ball. Play types 4 and 5 and network
// games keep the assignments.
void TeamAI_RefreshUserPlayers();
void TeamAI_RequestOutOfBoundsStoppage(GAME_ACTOR* actor);
int32_t TeamAI_IsShotFollowUpOpen();
int32_t TeamAI_AllowsFoulOn(const GAME_ACTOR* actor);
void TeamAI_ChangeShot(GAME_ACTOR* shooter);
// The match screen's hooks: after a user change the audio step, the
// camera resets and the users' players refreshed, the user-change mark set;
// the pause puts the camera in director mode, stops the vibration and
// resets the users' input (the audio pause first with audio).
void TeamAI_ResumeAfterUserChange(int32_t value);
void TeamAI_PauseMatchPresentation();
void TeamAI_PauseMatchPresentationWithAudio();
// The match hold's two ends: the first hold suspends the gameplay (the
// pause with audio), the last release resumes it (the resume hook, with
// audio value 0).
void TeamAI_SuspendMatch();
void TeamAI_ResumeMatch();
// 1 once a user change was resumed; cleared by the reader.
int32_t TeamAI_TakeUserChangeMark();
// The foul code's reset: the trackers and their words, then the rules'
// restart mark 1 at time 0.
void TeamAI_ResetAfterFoul(int32_t c, int32_t a);
// The passer's assist: the game type's assist hook, the team's assist
// tally (event 8), then the scoring-play step.
void TeamAI_CreditAssist(GAME_ACTOR* passer, GAME_BALL* ball);

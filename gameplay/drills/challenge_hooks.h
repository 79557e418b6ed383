// The common part of every challenge kind's hooks: the installer's shared
// slots on the drill-option block, the input guard every event callback
// runs first, the role resolver, the challenge clock, the attempt start,
// the per-frame driver with its time-out and countdown, the shared event
// scorers, the end-of-challenge presentation and the participant relays.
// The hook state lives in the session (ChallengeHookState). Main thread
// only.
#pragma once
#include <cstdint>

#include "gameplay/drills/challenge_session.h"

struct GAME_ACTOR;
struct GAME_BALL;
struct TEAM_GAME_RECORD;

constexpr uint32_t CHALLENGE_OPTION_EVENT_ENDS_ATTEMPT = 0x1;
constexpr uint32_t CHALLENGE_SOUND_TICK = 0x3bd31aabu;
constexpr uint32_t CHALLENGE_SOUND_BUZZER = 0x8368deabu;
// The ball's spot flags the shooter set-up leaves for the made basket,
// and its three-point flag.
constexpr uint32_t CHALLENGE_BALL_MID_RANGE = 0x40000u;
constexpr uint32_t CHALLENGE_BALL_SHORT_RANGE = 0x80000u;
constexpr uint32_t CHALLENGE_BALL_THREE = 0x400u;
constexpr uint32_t CHALLENGE_BALL_BLOCKED = 0x800u;
// An actor's drill bits (its flag word): parked far off the court, and not
// counted among the team's active players.
constexpr uint32_t CHALLENGE_ACTOR_PARKED = 0x1u;
constexpr uint32_t CHALLENGE_ACTOR_INACTIVE = 0x2u;

// What the hooks ask of layers above and of other gameplay modules; a
// null entry answers as a world without them: no play stop is pending or
// requested, the scorebug is shown, no sound plays, the director history
// holds no shot, nothing keeps the challenge from going on.
struct CHALLENGE_HOOK_SERVICES {
  void (*Rules_RequestPlayStop)(float seconds);
  int32_t (*Rules_IsPlayStopPending)();
  void (*Rules_ClearPlayStop)();
  void (*Rules_AddTeamPoints)(TEAM_GAME_RECORD* team, int32_t points);
  void (*Rules_RestartPlay)();
  int32_t (*Overlay_IsScorebugVisible)();
  void (*Overlay_ShowScorebug)();
  void (*Audio_PlaySound)(uint32_t sound);
  // The shot type of the newest shot-initiated event of the shooter; -1 none.
  int32_t (*Replay_GetShotInitiatedType)(const GAME_ACTOR* shooter);
  void (*Presentation_FadeInFromBlack)(float seconds);
  void (*Camera_RequestDrillSetUp)(int32_t kind);
  int32_t (*Audio_IsStreamBusy)();
  int32_t (*Script_IsGameStateBusy)();
  int32_t (*Replay_IsReelPlaying)();
  int32_t (*Script_IsRulesHoldActive)();
  // The free-throw line-up with the shooter on the line.
  void (*Player_SetUpFreeThrow)(GAME_ACTOR* shooter);
};
const CHALLENGE_HOOK_SERVICES& GameType_GetChallengeHookServices();
void GameType_SetChallengeHookServices(const CHALLENGE_HOOK_SERVICES* services);

// The installer's common part: the hook state zeroed once, the common
// callbacks on their slots. Every kind installer calls it first.
void GameType_InstallChallengeHooks();
// The common installer steps in order for a kind: the common hooks, then
// the options word and the time-out callback.
void GameType_BeginChallengeInstall(uint32_t options, void (*timeout)());

int32_t GameType_IsChallengeInputBlocked();
GAME_ACTOR* GameType_GetChallengeRoleActor(int32_t kind, int32_t role);
void GameType_SetUpChallengeClock();
// Flag 2 counts up, flag 4 counts down; links and starts the clock once.
void GameType_StartChallengeClock(int32_t flags, float seconds);
float GameType_GetChallengeClockValue();
int32_t GameType_StartChallengeAttempt();
void GameType_UpdateChallengeFrame(float dt);
void GameType_CheckChallengeTimeout();
void GameType_GiveControlToTrainee();
void GameType_PutParticipantOnCourt(int32_t participant);
void GameType_ShowChallengeEnd();
// Whether the hooks may go on from the end stage.
int32_t GameType_CanChallengeContinue();
// Every on-court player back to a standing start for the next attempt.
void GameType_ResetChallengeActors();
// The current ball released (state 8) and given to the actor unless he
// holds it already; a holder counts as nobody in the local two-ball
// variant or while the ball is not held.
void GameType_GiveBallToActor(GAME_ACTOR* actor);
// The n-th actor (from 0) of the team's on-court list, counting only
// actors whose flag bit 1 is clear and skipping the excluded one; null when
// there are fewer.
GAME_ACTOR* GameType_GetNthTeamActor(const TEAM_GAME_RECORD* team, int32_t n, const GAME_ACTOR* excluded);
// The player of the actor's team roster, other than the actor's own and the
// excluded actor's, whose height and weight come nearest the actor's
// player's (relative differences, weight counting a quarter; the first
// nearest wins), goes to the n-th actor of the team (GameType_GetNthTeamActor
// with the excluded actor): an on-court player of the team exchanges
// players with that actor, any other is bound to it. Nothing without a
// candidate or an n-th actor.
void GameType_PlaceSimilarTeammate(GAME_ACTOR* actor, int32_t n, const GAME_ACTOR* excluded);
// A drill option started on the drill-option block (from the block's table
// when it holds the id, else from the descriptor) and its installer run; 0
// when nothing started.
int32_t GameType_StartDrillOption(int32_t option, const DrillOptionDescriptor* descriptor);
// The kind's drill option; 0 for a kind without an installer.
int32_t GameType_StartChallengeDrill(int32_t kind);

// A challenge event on the current record; the attempt ends when the
// options word says so (the kinds' own scorers use it after their guard).
void GameType_ScoreChallengeAttemptEvent(int32_t event, uint32_t flags);
// A play stop through the rules' service (nothing without one).
void GameType_RequestChallengePlayStop(float seconds);

// The shared event callbacks (each behind the guard).
void GameType_OnChallengeShotReleased(GAME_ACTOR* shooter, GAME_BALL* ball, float timing, float contest);
void GameType_OnChallengeMadeBasket(GAME_BALL* ball, GAME_ACTOR* shooter);
int32_t GameType_OnChallengeShotMissed(GAME_BALL* ball, GAME_ACTOR* shooter);
void GameType_OnChallengeShotBlocked(GAME_BALL* ball, GAME_ACTOR* blocker);
void GameType_OnChallengeSteal(GAME_ACTOR* stealer, GAME_ACTOR* other);
void GameType_OnChallengeFoul(GAME_ACTOR* fouler, GAME_ACTOR* other);
void GameType_OnChallengeBallCaught(GAME_BALL* ball, GAME_ACTOR* catcher);
void GameType_OnChallengeShooterSet(GAME_BALL* ball, GAME_ACTOR* shooter);
void GameType_OnChallengeRestart(int32_t phase);
int32_t GameType_GetChallengeFocusPoint(float out[4]);
// seconds in/out; 1 to request a hold of that length.
int32_t GameType_RequestChallengeHold(float* seconds);
int32_t GameType_IsChallengeGameOver();
void GameType_EndChallengeDrill();

// Heading providers: 16-bit headings for a placed position.
int32_t GameType_GetHeadingTowards(const float from[4], const float to[4]);
int32_t GameType_GetHeadingAway(const float from[4], const float focus[4]);

// Participant relays.
void GameType_RelayMoveGrade(GAME_ACTOR* player, int32_t grade);
void GameType_RelayInterception(GAME_ACTOR* player);
void GameType_RelayContactMove(GAME_ACTOR* player);

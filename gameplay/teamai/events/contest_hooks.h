// The team-side bookkeeping of a settled contest or a period start: a
// steal, the stoppage request, the jump ball's start and end, a save
// attempt, a period start and the ball holder's camera hint. The hooks
// move the coaches into their reaction states, tell the per-team event
// hooks, keep the turnover marker, the steal-start marker, the jump-ball
// history and each team's possession counts, and hand the defence to a
// user where the game type asks for it.
//
// What they ask of code not written yet (the director's events and the
// jump-ball outcome, the camera's focus hint, the script groups, the
// rules', box-score, performance and drill records, the steal hook of the
// actor core, the multi-actor link pools and period step, the behaviours'
// possession flags and jump-ball set-up, the game type's jump-ball reset)
// comes through TEAMAI_CONTEST_SERVICES; a null entry does nothing, as a
// world without that module. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/state/game_timer.h"

struct GAME_ACTOR;
struct GAME_BALL;
struct TEAM_GAME_RECORD;

// The events the hooks post through Presentation_PostEvent, in the team
// AI's own numbering (the director's ids are presentation/events/play_events.h's).
enum TEAMAI_DIRECTOR_EVENT : int32_t {
  TEAMAI_EVENT_STEAL = 1,
  TEAMAI_EVENT_JUMP_BALL_OVER = 2,
  TEAMAI_EVENT_BALL_SAVE_ATTEMPT = 3,
  TEAMAI_EVENT_QUARTER_START = 4,
};

// Calls less than 0.05 s apart merge: the player is replaced only when
// the marker is empty or 0.05 s have passed; the time is always now.
struct TEAMAI_TURNOVER_MARKER {
  GAME_ACTOR* player;
  float time;
};
struct TEAMAI_JUMP_BALL_HISTORY {
  int32_t previous_value, current_value;
  float previous_time, current_time;
};
// The turnover marker, the steal-start marker (set by a steal of the first
// team, read and cleared by the next change of possession) and the jump-ball
// history; cleared at game start.
extern TEAMAI_TURNOVER_MARKER TeamAI_TurnoverMarker;
extern int32_t TeamAI_StealStartMarker;
extern TEAMAI_JUMP_BALL_HISTORY TeamAI_JumpBallHistory;
// A team's possession timer and its possessions by period 1..5 (later
// periods count as 5) and in all.
struct TEAMAI_TEAM_STATS {
  GameTimer possession_timer;
  int32_t possessions[5];
  int32_t total;
};

struct TEAMAI_CONTEST_SERVICES {
  void (*Presentation_PostEvent)(int32_t event, GAME_ACTOR* actor);
  void (*Presentation_JumpBallOutcome)(TEAM_GAME_RECORD* winner, TEAM_GAME_RECORD* loser);
  void (*Camera_SetFocusHint)(int32_t attack_direction);
  void (*Script_ResetGlobalGroup)(int32_t group);
  // The actor core's steal hook (phase record, play reset).
  void (*Actor_RunStealHook)(GAME_ACTOR* stealer);
  // The box-score, performance, drill and rules steal records, in order.
  void (*Record_Steal)(GAME_ACTOR* stealer, GAME_BALL* ball);
  void (*Rules_RecordSave)(GAME_ACTOR* player);
  void (*Behavior_ResetPossessionFlags)(GAME_ACTOR* player, TEAM_GAME_RECORD* winner);
  void (*MultiAnim_ReleaseLinks)(GAME_ACTOR* player, int32_t list);
  void (*MultiAnim_StartPeriod)();
  void (*Actor_ResetPeriod)();
  void (*Behavior_SetUpJumpBall)();
  void (*GameType_ResetJumpBall)();
};
// The table is copied; null restores the world without them.
void TeamAI_SetContestServices(const TEAMAI_CONTEST_SERVICES* services);
const TEAMAI_CONTEST_SERVICES& TeamAI_GetContestServices();

// Game start: markers, history and both teams' counts cleared.
void TeamAI_ResetContestHooks();
const TEAMAI_TURNOVER_MARKER* TeamAI_GetTurnoverMarker();
void TeamAI_SetTurnoverMarker(GAME_ACTOR* player);
// Read and cleared by the next change of possession.
int32_t TeamAI_TakeStealStartMarker();
int32_t TeamAI_GetStealStartMarker();
const TEAMAI_JUMP_BALL_HISTORY* TeamAI_GetJumpBallHistory();
// Side 0 or 1; null otherwise.
TEAMAI_TEAM_STATS* TeamAI_GetTeamStats(int32_t side);

void TeamAI_OnSteal(GAME_ACTOR* stealer, GAME_BALL* ball);
// Registers the stoppage due in delay seconds (ignored while one is
// pending) and enters game state 18.
void TeamAI_RequestStoppage(float delay);
void TeamAI_OnJumpBallOver(TEAM_GAME_RECORD* winner, TEAM_GAME_RECORD* loser);
void TeamAI_OnJumpBallStart();
void TeamAI_OnBallSaveAttempt(GAME_ACTOR* player);
void TeamAI_OnPeriodStart(int32_t period);
void TeamAI_OnBallHolderFocus(GAME_ACTOR* player);

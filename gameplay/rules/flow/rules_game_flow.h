// Three game-flow operations of the rules: the game-start set-up of the
// ball holder's side, the end test of the score-target game types (run
// once a frame by the street-game frame step) and the back-down count of
// the ball holder (run by the historic-roster game type's frame step).
//
// The flow record keeps what these read and write: the game-over flag and
// the second end flag, the end delay, the last game-over result and the
// recorded winner, the override words they test, the court-settings byte,
// the back-down count timer with its length and the violations it called;
// and the words of the normal game's flow by the clock (the game-flow
// words below), which the period, dead-ball and timeout rules share.
// No period-end rule, game-type end callback, behaviour start or live
// counter exists yet, and the score and replay capture lie above
// gameplay: those come through the hooks (unset, the world has none of
// them: no rule holds, no callback ends the game, scores read 0). The
// services of other modules (team AI, the behaviours, court evaluation's
// period hooks, the presentation, overlays and replays) come through
// RULES_FLOW_SERVICES, which the shell fills where a routine exists; an
// empty entry does nothing. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/state/game_timer.h"

struct GAME_ACTOR;

struct RULES_GAME_FLOW_HOOKS {
  float (*team_score)(int32_t side);             // the team's score (team stat 55); side 0 home
  void (*hold_replay_capture)(int32_t reason);
  void (*start_game_type_behavior)(int32_t operation);
  int32_t (*game_type_operation)();               // the value the behaviour start is given
  int32_t (*game_type_ends_game)();               // non-zero: end the game now
  int32_t (*period_end_rule)(int32_t margin);     // the period-end rule holds for the margin
  void (*reset_live_counters)(GAME_ACTOR* player);
};
void Rules_SetGameFlowHooks(const RULES_GAME_FLOW_HOOKS* hooks);  // null: none
const RULES_GAME_FLOW_HOOKS& Rules_GetGameFlowHooks();

struct TEAM_GAME_RECORD;
// What the flow by the clock asks of modules above or beside the rules.
struct RULES_FLOW_SERVICES {
  void (*TeamAI_OnGameOver)();
  void (*TeamAI_OnQuarterStart)(int32_t period);
  void (*TeamAI_EndJumpBall)(TEAM_GAME_RECORD* offence, TEAM_GAME_RECORD* defence);
  void (*TeamAI_ResetForPeriod)(int32_t value);
  void (*CourtEval_OnPeriodStart)(TEAM_GAME_RECORD* team, int32_t period);
  void (*CourtEval_OnPeriodEnd)(int32_t period);
  void (*CourtEval_OnClockExpired)();
  void (*CourtEval_OnShotClockSecond)(int32_t seconds);
  void (*Player_OnPeriodEnd)(int32_t period, int32_t flag);
  // The overlay's and the audio's period end, and the career's record of
  // it (the period and the game-over flag). The overlay's also runs when
  // play resumes (game state 10 or 8 entered from any state but 8 and 14).
  void (*Overlay_OnPeriodEnd)();
  void (*Audio_OnPeriodEnd)();
  void (*Career_OnPeriodEnd)(int32_t period, int32_t game_over);
  // The presentation's note of a game moment (kind 7: a period's end, with
  // side and value) and the crowd and audio levels of a break.
  void (*Anim_NoteGameMoment)(int32_t kind, int32_t side, int32_t value);
  void (*Player_SetCrowdLevels)(float crowd, float audio, float third);
  // The scorebug's half marker, cleared (null) when the third period starts.
  void (*Overlay_SetHalfMarker)(const void* marker);
  void (*Behavior_SendPlayersToBench)(int32_t a, int32_t b);
  void (*Behavior_StartBreakScripts)();
  void (*Behavior_SendPlayersToRestart)(int32_t a);
  void (*Presentation_PostQuarterEndEvent)(int32_t period);
  void (*Presentation_PostGameclockExpiredEvent)();
  void (*Presentation_PostTimeoutEvent)(TEAM_GAME_RECORD* team, int32_t left);
  // The injured player's focus begins (game state 16 just set).
  void (*Presentation_PostInjuryFocusStartEvent)(GAME_ACTOR* injured);
  // A timeout is over (after the rules heard its end).
  void (*Presentation_PostTimeoutEndedEvent)();
  // A throw-in reached its receiver and live play begins.
  void (*Presentation_PostInboundEvent)(GAME_ACTOR* inbounder, GAME_ACTOR* receiver);
  // The start of a trip to the line, at its first throw's set-up (not the
  // single throw of kind 6).
  void (*Presentation_PostFreeThrowStartEvent)();
  void (*Presentation_OnHalfTime)();
  // The end-of-game (kind 2) and period-end (kind 1) presentation.
  void (*Presentation_StartPeriodEnd)(int32_t kind);
  // Non-zero while the presentation keeps game state 12 (the common tail
  // then waits) or drives the end of a timeout.
  int32_t (*Presentation_HoldsPeriodEnd)();
  // Non-zero while a presentation flow holds the start of play: the
  // opening and the period restarts wait.
  int32_t (*Presentation_HoldsStart)();
  // The pregame teaser's start, asked each frame of the start of play
  // before the opening waits (it starts the teaser once per match).
  void (*Presentation_StartTeaser)();
  // Play type 7: the game starts from the set situation of the settings
  // in place of the opening tip.
  void (*Arena_StartFromSituation)();
  int32_t (*Presentation_DrivesTimeoutEnd)();
  void (*GameType_OnEndGame)();
  void (*GameType_CountdownCue)(int32_t seconds);
  void (*Script_RaiseGameEvent)(int32_t id);
  // The rule scripts' numbered globals.
  void (*Script_SetGlobalNumber)(int32_t index, float value);
  float (*Script_GetGlobalNumber)(int32_t index);
  int32_t (*Overlay_IsTimeoutMenuGame)();
  int32_t (*Arena_IsStateRestored)();
  int32_t (*GameMode_IsClassicEraTimeout)();
  // The 7-bit stamina field of the player's in-match record.
  int32_t (*Player_GetStaminaField)(const struct PLAYER_GAME_STATE* state);
  // The game-end hold of the gameplay settings.
  int32_t (*GameSettings_HoldsGameEnd)();
  // The jump-ball set-up's calls: its director event, the multi-actor
  // preparation, the last-ball-event record moved on (previous := current,
  // restarted at the game time), script group
  // 25 reset and handed to the team decisions, the replay capture's
  // release and the team decisions' reset.
  void (*Presentation_PostJumpBallSetupEvent)();
  void (*Anim_PrepareJumpBall)();
  void (*CourtEval_RestartLastBallEvent)();
  void (*Script_HandJumpBallGroup)();
  void (*Replay_ReleaseCapture)();
  void (*TeamAI_ResetDecisions)();
  // The referees' free-throw step with a lead referee on the floor; null:
  // the rules hand the shooter the ball themselves, as without one.
  void (*MultiAnim_RefereesFreeThrowStep)();
  // 1 once the players other than the shooter stand on their free-throw
  // places; null: nobody is waited for.
  int32_t (*Behavior_IsFreeThrowLaneSet)(const GAME_ACTOR* shooter);
  // The end of a break in game state 12: the director script reset, every
  // overlay hidden and, outside a drill, one step of the rule databases.
  void (*Script_ResetDirectorScript)();
  void (*Overlay_HideAllOverlays)();
  void (*Script_Step)();
};
void Rules_SetFlowServices(const RULES_FLOW_SERVICES* services);  // null: none
const RULES_FLOW_SERVICES& Rules_GetFlowServices();

constexpr int32_t RULES_BACK_DOWN_LEVELS = 5;

struct RULES_GAME_FLOW {
  int32_t ending;        // the game is marked ending
  int32_t end_hold;      // the second end flag
  float end_delay;       // seconds before a score-target end may be taken
  int32_t over_calls;    // game-over operations run
  int32_t over_result;   // the last one's result (1 ends the game, 0 goes on)
  int32_t winner_side;   // 0 home, 1 away, -1 none recorded
  uint8_t court_settings;    // bits 1 and 2 draw the back-down line in
  GameTimer back_down_count;
  float back_down_length;
  const float* back_down_lengths;  // per level; null or short: the length stays
  int32_t back_down_level_count;
  int32_t back_down_violations;
  GAME_ACTOR* back_down_violator;

  // The game-flow words. `ending` above is the game-over flag.
  TEAM_GAME_RECORD* winning_team;
  int32_t previous_shot_seconds;  // the second ticks' last whole seconds
  int32_t previous_game_seconds;
  int32_t period_over;
  int32_t period_started;
  int32_t throw_in_ready;
  TEAM_GAME_RECORD* opening_team;  // took the opening possession; null none
  int32_t skip_walk_up_request;
  // Dead ball and possession.
  int32_t dead_ball_seen;
  int32_t skip_walk_up;
  int32_t after_basket_stop;  // a made basket asks the dead ball to stop the clock
  int32_t possession_start;
  int32_t frontcourt;
  GAME_ACTOR* last_deflector;
  float holding_count;
  // Timeouts.
  float timeout_length;  // seconds of the timeout in progress
  int32_t timeout_kind;  // 0 short, 1 full, 2 neither applied
  TEAM_GAME_RECORD* timeout_team;
  TEAM_GAME_RECORD* last_timeout_team;  // whose timeout ended last
  int32_t free_throw_timeout;
  int32_t timeout_benched;
  int32_t timeout_over;
  float last_timeout_time[2];
  int32_t timeouts_taken[2];
  int32_t advance_tried[2];
  int32_t half_period_timeout[2];
  // The jump ball.
  GAME_ACTOR* jump_ball_jumpers[2];
  float jump_ball_spot[4];
  int32_t jump_ball_resolved;
  float jump_ball_time;
  int32_t shot_clock_violations;
  // The stoppage resumption's three-step word (0 none).
  int32_t resume_step;  // a defender gained the ball with the shot clock out
  // The basket review's time in state 13.
  float review_time;
  float free_throw_hold_time;  // s the shooter at the line has held this ball
};

RULES_GAME_FLOW* Rules_GetGameFlow();
// Clears the record: no winner, the count detached, held and at 0.
void Rules_ResetGameFlow();

// The game-over flag: setting it first puts the game clock at 0; under the
// settings' game-end hold nothing more; otherwise it is stored (counted
// with its result) and a change to set runs the team AI's game-over.
void Rules_SetGameOver(int32_t flag);
int32_t Rules_IsGameOver();
// The team that won; null before the game is over.
TEAM_GAME_RECORD* Rules_GetWinningTeam();
// The count back at its length.
void Rules_ResetBackDownCount();

void Rules_PrepareGameStart();
void Rules_CheckScoreTargetEnd();
// The back-down (holding) count of the ball's holder, once a frame: it runs
// while he backs down deep in the front court with his back to the basket
// and is reset and held otherwise; run out, it is counted, starts afresh
// and the holding-count violation is called on him.
void Rules_UpdateBackDownCount(GAME_ACTOR* actor);

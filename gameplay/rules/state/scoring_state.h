// The rules' scoring and whistle words: the pending free-throw award and
// its saved copy, the made-basket and shot flags, the last whistle and the
// last change stamp, the one restart callback slot, the referee-call ring,
// the buzzer-shot watch (the stoppage's kind and value are the rules
// state's head words). Cleared with the rules state. What these rules tell
// modules above them goes through RULES_SCORING_SERVICES (a null entry:
// nothing is told, a query answers 0). Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/rules/flow/pending_hook.h"

struct DIRECTOR_EVENT;
struct GAME_ACTOR;
struct GAME_BALL;
struct TEAM_GAME_RECORD;

// The free-throw award: shooter, kind, shots awarded, shots left, shots
// made. The kind is the rules state's free_throw_kind (kept in step).
struct RULES_FREE_THROW_AWARD {
  GAME_ACTOR* shooter;
  int32_t kind;
  int32_t awarded;
  int32_t left;
  int32_t taken;
};

struct RULES_REFEREE_CALL {
  int32_t kind;  // 1..6, 0 none
  TEAM_GAME_RECORD* team;
  int32_t sequence;
  float probability;  // accumulated
  float time;
  int32_t result;  // 1 called
  int32_t call_class;  // 0, 1, 2
};
constexpr int32_t RULES_REFEREE_CALLS = 7;

struct RULES_SCORING_STATE {
  RULES_FREE_THROW_AWARD award;
  RULES_FREE_THROW_AWARD saved_award;
  int32_t shot_clock_buzzer;    // the shot clock ran out with a shot in the air
  int32_t possession_ends;      // every shot ends the possession
  int32_t rebound_pending;
  int32_t shot_clock_violation_pending;
  int32_t basket_scored;
  int32_t last_shot_tip;
  int32_t last_points;
  int32_t inbound_pending;
  int32_t possession_start_mark;
  int32_t scoring_play_ended;
  int32_t throw_in_ready;
  TEAM_GAME_RECORD* next_throw_in_team;
  GAME_ACTOR* last_scorer;
  GAME_ACTOR* last_assister;
  GAME_ACTOR* assister_candidate;
  int32_t last_possession_side;  // 2 home, 3 away
  // The last whistle: kind, previous kind, their times; the players.
  int32_t whistle_kind;
  int32_t whistle_previous_kind;
  float whistle_time;
  float whistle_previous_time;
  GAME_ACTOR* whistle_pair[2];  // the player whistled and his partner
  GAME_ACTOR* whistle_second_pair[2];
  GAME_ACTOR* change_player;  // the last change stamp
  float change_time;
  int32_t change_set;
  // Deflections and touches.
  GAME_ACTOR* last_deflector;
  float last_deflection_time;
  float last_touch_times[2];
  // Blocks.
  int32_t block_valid;
  GAME_ACTOR* block_shooter;
  GAME_ACTOR* blocker;
  float block_point[4];
  int32_t block_kind;
  float block_window_end;
  float last_block_times[2];
  int32_t block_flag;  // cleared by a change of possession
  GAME_ACTOR* last_blocker;
  // The referee-call ring.
  RULES_REFEREE_CALL calls[RULES_REFEREE_CALLS];
  int32_t call_position;
  int32_t call_counter;
  // The buzzer-shot watch: while pending, a basket is reviewed first.
  int32_t buzzer_shot_pending;
  float time_since_clock_expired;
  float clock_expired_at;  // the gameplay time of the frame the clock ran out
  // The team start marks (team index 0..2).
  int32_t side_marks[3];
  // The shot clock's expiry words.
  int32_t shot_clock_expired;
  int32_t shot_clock_judged;
  float shot_clock_expiry_timer;
  // The help sequence.
  int32_t help_mode;
  GAME_ACTOR* help_watched;
  GAME_ACTOR* help_handler;
  GAME_ACTOR* help_second;
  GAME_ACTOR* help_defender;
  int32_t help_words[3];
  // The free-throw trip's hand-over: set with its timer at 0 when a trip
  // is awarded; while it is set the shooter at the line waits (the rules'
  // readiness flag, Rules_IsFreeThrowHandOverPending). The timer counts
  // down while the ball is on its way to him.
  int32_t trip_started;
  float trip_timer;
  // The designated inbounder (rule word 2 bit 10).
  GAME_ACTOR* designated_inbounder;
  // The configured team-foul limit and the regulation penalty limit (5
  // each as shipped).
  int32_t team_foul_limit;
  int32_t penalty_foul_limit;
  // The technicals per team (home, away).
  int32_t technicals[2];
  // The steal tallies per team (a human's steal in tendency mode 1).
  float steal_tallies[2];
};

RULES_SCORING_STATE* Rules_GetScoringState();
void Rules_ResetScoringState();
// The kind of the pending award, kept in the rules state as well.
void Rules_SetFreeThrowKind(int32_t kind);

// The restart actions of the whistles (the slot is pending_hook.h): the
// free-throw due test (a confirm press, or the due time), the throw-in
// action and the free-throw start (game state 14, a check ball under rule
// word 2 bit 17); each empties the slot first.
int32_t Rules_IsFreeThrowRestartDue();
void Rules_RestartThrowIn();
void Player_StartFreeThrows();

// What the scoring and whistle rules tell code that is not in the program.
struct RULES_SCORING_SERVICES {
  // Presentation and the director (events into the history).
  void (*Presentation_PostFoulEvent)(int32_t kind, GAME_ACTOR* player, GAME_ACTOR* other, int32_t flag, int32_t value);
  void (*Presentation_PostTurnoverEvent)(GAME_ACTOR* player, int32_t kind);
  void (*Presentation_PostShotMadeEvents)(GAME_ACTOR* shooter, int32_t points);
  void (*Presentation_PostShotMissedEvents)(int32_t points, GAME_ACTOR* shooter);
  void (*Presentation_PostReboundEvent)(GAME_ACTOR* player, int32_t offensive);
  void (*Presentation_PostBlockEvent)(GAME_ACTOR* blocker, GAME_ACTOR* shooter, const float payload[4], int32_t value);
  void (*Presentation_PostBallDeflectedEvent)(GAME_ACTOR* player);
  void (*Presentation_PostDiveForBallEvent)(GAME_ACTOR* diver);
  void (*Presentation_OnScorer)(GAME_ACTOR* shooter);
  void (*Presentation_PostFreeThrowStartEvent)(int32_t made);
  // The scoring runs: every counted basket, and the period's end.
  void (*Presentation_UpdateScoringRun)(TEAM_GAME_RECORD* team, GAME_BALL* ball);
  // A highlight bit of the shot note the made- and missed-shot events carry.
  void (*Presentation_SetShotNoteBit)(int32_t bit);
  void (*Presentation_ResetRunTracker)();
  void (*Overlay_OnTeamScored)(TEAM_GAME_RECORD* team);
  void (*Overlay_OnScoreChanged)(int32_t points, int32_t side_flag);
  // The drill overlay's hook of a made free throw in play practice option 3.
  void (*Overlay_OnDrillScore)();
  void (*Overlay_OnGameClock)(float clock);
  // The sound of a whistle, the referees' signals and review.
  void (*GameType_PlayWhistle)();
  void (*Behavior_StartRefereeSignal)(GAME_ACTOR* referee, int32_t signal);
  void (*Behavior_StartRefereeReview)(GAME_ACTOR* referee);
  void (*MultiAnim_SignalReferees)(int32_t focus_reason);
  // The team AI's and the trackers' set-up for a shooting foul's trip of n.
  void (*TeamAI_PrepareFreeThrows)(int32_t n);
  // The play's focus point for the focus reason (null: the ball).
  void (*Behavior_GetPlayFocusPoint)(int32_t focus_reason, float out[4]);
  // Reactions and hooks of the players and the sideline.
  void (*Behavior_StartPositiveReaction)(GAME_ACTOR* actor);
  void (*Behavior_StartNegativeReaction)(GAME_ACTOR* actor);
  void (*Behavior_SetSidelineReaction)(TEAM_GAME_RECORD* team, int32_t state);
  void (*Behavior_StartBlockReaction)(GAME_ACTOR* blocker, int32_t kind);
  void (*Behavior_StartDiveReaction)(GAME_ACTOR* diver);
  void (*Actor_ClearPlayerReactions)(int32_t list);
  // The game type's sound cues (no audio path yet).
  void (*GameType_PlayBlockCue)(GAME_BALL* ball, GAME_ACTOR* blocker);
  void (*GameType_PlayShotClockHorn)();
  // The event channels (the awarded-event code).
  void (*Rules_AwardChannel)(int32_t channel, GAME_ACTOR* player, GAME_ACTOR* other, int32_t value);
  // The career's records of the user player's game (the made and missed
  // shots with the period and the game clock, whole seconds for a miss),
  // its shot record (made, free-throw and three-point flags) and its
  // in-game goals.
  void (*Career_OnFieldGoalMade)(GAME_ACTOR* shooter, int32_t period, float game_clock);
  void (*Career_OnThreePointerMade)(GAME_ACTOR* shooter, int32_t period, float game_clock);
  void (*Career_UpdateGameGoals)();
  void (*Career_OnShotMissed)(GAME_ACTOR* shooter, int32_t period, int32_t clock_seconds);
  void (*Career_RecordShot)(GAME_ACTOR* shooter, int32_t made, int32_t free_throw, int32_t three);
  void (*Career_OnBlock)(GAME_ACTOR* blocker);
  void (*Career_UpdateMissGoals)();
  void (*Career_OnRebound)(GAME_ACTOR* player);
  void (*Career_OnTurnover)(GAME_ACTOR* player, int32_t kind);
  void (*Career_OnBlockGoal)(GAME_ACTOR* blocker);
  // Box-score records of the shot, rebound and foul code.
  void (*Rules_RecordMadeBasket)(GAME_ACTOR* shooter, GAME_BALL* ball);
  void (*Rules_RecordMissedShot)(GAME_BALL* ball);
  void (*Rules_RecordTurnover)(GAME_ACTOR* player, int32_t kind);
  void (*Rules_RecordRebound)(GAME_ACTOR* player, int32_t offensive);
  void (*Rules_UndoRebound)(GAME_ACTOR* player, int32_t offensive);
  void (*Rules_RecordTeamRebound)(TEAM_GAME_RECORD* team);
  void (*Rules_RecordFoul)(GAME_ACTOR* fouler, GAME_ACTOR* fouled, int32_t kind);
  // The per-game event tallies (tally, amount; ball/core/event_tallies.h) and
  // their freeze.
  void (*Ball_AddEventTally)(GAME_ACTOR* player, int32_t tally, int32_t amount);
  int32_t (*Ball_AreTalliesFrozen)();
  // The league's records and the online report. The league keeps no
  // record of a single turnover (its box lines carry them to the post-game
  // recording), so nothing fills the first.
  void (*GameMode_RecordLeagueTurnover)(GAME_ACTOR* player, int32_t kind);
  void (*Online_ReportFranchiseScore)();
  // The kind of the replay reel playing (-1 or null: none), read by the
  // settled-court test; the confirm press (polled and consumed) for the
  // due tests.
  int32_t (*Replay_GetPlayingReelKind)();
  int32_t (*Rules_IsConfirmPressed)();
  // The goaltending geometry test of the ball code.
  int32_t (*Ball_IsGoaltendingTouch)(GAME_BALL* ball, GAME_ACTOR* player);
  // The review's arena flag and the replay cue.
  void (*Arena_SetReviewFlag)();
  void (*ScriptBind_RaiseGameEvent)(int32_t event);
  // The shot-release match (the rules' own by default; 1: released in time).
  int32_t (*Rules_GetShotReleaseMatch)(float seconds);
  // The arena's bounds switch (null: on).
  int32_t (*Arena_AreBoundsOn)();
  // Game-mode settings the rules read (null: off, none, 0).
  int32_t (*GameMode_IsWinnersBallOn)();
  int32_t (*GameMode_GetHistoricEraYear)();  // the historic roster's era year; 0 not historic
  int32_t (*GameMode_IsStoppageLeagueOption)();
  int32_t (*GameMode_IsCelebrationOn)();
  // The stoppage's camera shake and the arena's restored-snapshot test.
  void (*Camera_StartShake)(float strength, float duration);
  int32_t (*Arena_IsRestoredFromSnapshot)();
  // Whether fouls are called on the player (null: yes).
  int32_t (*TeamAI_AreFoulsCalledOn)(GAME_ACTOR* player);
  // How many of the five double-figure categories of the player's box line
  // for the scope stand at 10 or more (null: none kept), the ball-playable
  // test of the throw-in code.
  int32_t (*Player_CountDoubleFigureStats)(GAME_ACTOR* player, int32_t scope);
  int32_t (*Rules_IsBallPlayable)();
  // The made-basket path's further listeners: the game type's take-over of
  // a basket or a miss lives on GAMETYPE_BASE; these are the rest.
  void (*Actor_StartHomeBasketCheer)(GAME_BALL* ball);
  void (*MultiAnim_OnFieldGoalTallies)(GAME_ACTOR* shooter);  // a made two
  void (*MultiAnim_OnThreePointerTallies)(GAME_ACTOR* shooter);
  void (*Behavior_StartScorerBackpedal)(GAME_ACTOR* shooter);
  void (*Anim_StartFreeThrowResetMove)(GAME_ACTOR* shooter);
  void (*Arena_NotifyHomeBasket)(int32_t value);
  void (*Rules_OnAndOneAwarded)(GAME_ACTOR* shooter);
  // The director-event history's searches: the newest rebound event (1
  // with its rebounder and whether it was offensive) and the subject of the
  // newest ball-caught event of the possession (null none).
  int32_t (*Replay_FindReboundEvent)(GAME_ACTOR** rebounder, int32_t* offensive);
  GAME_ACTOR* (*Replay_FindLastCatcher)();
  // The miss and touch listeners outside the rules.
  void (*MultiAnim_OnShotMissedTallies)(GAME_BALL* ball);
  void (*MultiAnim_OnReboundTally)(GAME_ACTOR* player, int32_t defensive);
  void (*MultiAnim_OnBlockTally)(GAME_ACTOR* blocker);
  void (*MultiAnim_OnFreeThrowTally)(GAME_ACTOR* shooter, int32_t made);
  void (*CourtEval_OnBallDeflected)(GAME_BALL* ball);
  void (*CourtEval_ResumePlayAfterFreeThrow)();
  void (*Actor_OnDefensiveRebound)(GAME_ACTOR* player);
  void (*Presentation_PostFreeThrowEndEvent)();
  // A made throw of a trip to the line (not the single throw of kind 6).
  void (*Presentation_PostFreeThrowMadeEvent)(GAME_ACTOR* shooter);
  // The director-event history the possession queries walk, newest to
  // oldest: the newest node, a node's older neighbour, its id and
  // game-time stamp, whether a free-throw node records a made throw, and
  // the history's game-time clock. Without them no history is read.
  const DIRECTOR_EVENT* (*Replay_GetNewestEvent)();
  const DIRECTOR_EVENT* (*Replay_GetOlderEvent)(const DIRECTOR_EVENT* node);
  int32_t (*Replay_GetEventId)(const DIRECTOR_EVENT* node);
  float (*Replay_GetEventGameTime)(const DIRECTOR_EVENT* node);
  int32_t (*Replay_IsFreeThrowEventMade)(const DIRECTOR_EVENT* node);
  float (*Replay_GetEventClock)();
  // The history's searches from a node: the first newer event of an id,
  // the first older one of the node's possession; and the shot type word
  // of an audio shot-type event (-1 for none).
  const DIRECTOR_EVENT* (*Replay_FindEventAfter)(const DIRECTOR_EVENT* node, int32_t id);
  const DIRECTOR_EVENT* (*Replay_FindOlderEventInPossession)(const DIRECTOR_EVENT* node, int32_t id);
  int32_t (*Replay_GetShotTypeOfEvent)(const DIRECTOR_EVENT* node);
  // Ends the play practice's run, the next one due after the delay.
  void (*TeamAI_EndPlayPractice)(float delay);
  // The overlay's play-practice result counters (a miss in option 3).
  void (*Overlay_CountPlayPracticeResult)();
};
void Rules_SetScoringServices(const RULES_SCORING_SERVICES* services);  // copied; null: all empty
const RULES_SCORING_SERVICES* Rules_GetScoringServices();

// The referee nearest to the play's focus (planar) and the referee list.
GAME_ACTOR* Rules_FindNearestReferee(int32_t focus_reason);
void Rules_SignalNearestReferee(int32_t signal, int32_t focus_reason);
void Rules_SignalAllReferees(int32_t signal, int32_t focus_reason);

// Small shared queries: an on-court player; the gameplay time; the current
// game state; the team's first on-court player.
int32_t Rules_IsOnCourtPlayer(const GAME_ACTOR* actor);
float Rules_Now();
int32_t Rules_GetGameState();
GAME_ACTOR* Rules_FirstPlayer(const TEAM_GAME_RECORD* team);
// 1 for the first team record (home), the side the scorebug flag names.
int32_t Rules_IsHomeSide(const TEAM_GAME_RECORD* team);

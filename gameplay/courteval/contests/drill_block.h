// The drill-option block: the one process-wide record through which a
// tutorial drill or training challenge, running inside an ordinary match,
// switches pieces of game logic off or on and takes over chosen moments.
// It holds the drill index, two flag words copied from the drill's
// descriptor, four drill spots, the drill clock with its call-back, the
// team choice, the drill stage and the hook slots.
//
// Drill mode is the game mode's override word (GameMode_IsOverrideEnabled,
// 0 in a network game). With drill mode off every flag reads as clear and
// no hook is handed out, whatever the block still holds.
//
// The 26 descriptors carry their flag words; their set-up functions and
// tables are the game types' drills, not written yet, so they are empty.
// Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/state/game_timer.h"

struct GAME_ACTOR;
struct GAME_BALL;
struct TEAM_GAME_RECORD;

// Flag word 1.
constexpr uint32_t DRILL_FLAG_SPOT_0 = 0x1;
constexpr uint32_t DRILL_FLAG_SPOT_1 = 0x2;
constexpr uint32_t DRILL_FLAG_SPOT_2 = 0x4;
constexpr uint32_t DRILL_FLAG_FIXED_SHOT_RESULT = 0x8;  // also spot 3
constexpr uint32_t DRILL_FLAG_NO_LOOSE_BALL_CALL = 0x10;
constexpr uint32_t DRILL_FLAG_DRILL_TUNING = 0x20;
constexpr uint32_t DRILL_FLAG_HALF_COURT = 0x80;
constexpr uint32_t DRILL_FLAG_FULL_GAME = 0x100;
constexpr uint32_t DRILL_FLAG_NORMAL_OFFENCE_MODE = 0x400;
constexpr uint32_t DRILL_FLAG_PLAY_CALLS = 0x800;
constexpr uint32_t DRILL_FLAG_NO_PLAYER_SWITCH = 0x2000;
constexpr uint32_t DRILL_FLAG_GAME_CLOCK = 0x4000;
constexpr uint32_t DRILL_FLAG_NO_SPACING_LIST = 0x8000;
constexpr uint32_t DRILL_FLAG_PERIOD_END_SCORE = 0x10000;
constexpr uint32_t DRILL_FLAG_NO_MOVE_DECISION = 0x20000;
constexpr uint32_t DRILL_FLAG_KEEP_MATCHUPS = 0x40000;
constexpr uint32_t DRILL_FLAG_NO_PAIR_UPDATE = 0x80000;
constexpr uint32_t DRILL_FLAG_NO_BEHAVIOUR_TEST = 0x100000;
constexpr uint32_t DRILL_FLAG_NO_ANNOUNCER = 0x400000;
constexpr uint32_t DRILL_FLAG_MASCOT_DRILL_MOVE = 0x800000;
constexpr uint32_t DRILL_FLAG_FIXED_COURT_ENDS = 0x1000000;
constexpr uint32_t DRILL_FLAG_NO_HELP = 0x4000000;
constexpr uint32_t DRILL_FLAG_NO_ANIM_CHOICE = 0x8000000;
constexpr uint32_t DRILL_FLAG_NO_ANIM_SUBCHOICE = 0x10000000;
constexpr uint32_t DRILL_FLAG_NO_BALL_OP = 0x20000000;
constexpr uint32_t DRILL_FLAG_DEFAULT_SETTINGS = 0x40000000;
constexpr uint32_t DRILL_FLAG_NO_RANDOM_BOUNCE = 0x80000000u;

// Flag word 2.
constexpr uint32_t DRILL_FLAG2_NO_RULE_CHECK = 0x1;
constexpr uint32_t DRILL_FLAG2_NO_PERIOD_END = 0x4;
constexpr uint32_t DRILL_FLAG2_NO_CLOCK_EVENT = 0x8;
constexpr uint32_t DRILL_FLAG2_NO_PLAYER_ICONS = 0x10;
constexpr uint32_t DRILL_FLAG2_LONG_PERIOD = 0x40;
constexpr uint32_t DRILL_FLAG2_DRILL_BOUNDS = 0x80;
constexpr uint32_t DRILL_FLAG2_FORCED_POST_PLAY = 0x100;
constexpr uint32_t DRILL_FLAG2_NO_ANIM_LOOKUP = 0x200;
constexpr uint32_t DRILL_FLAG2_ALWAYS_PAIR = 0x400;
constexpr uint32_t DRILL_FLAG2_BEHAVIOUR_OPTION = 0x800;
constexpr uint32_t DRILL_FLAG2_SHOW_SCOREBUG = 0x1000;
constexpr uint32_t DRILL_FLAG2_NO_SHOT_METER = 0x2000;
constexpr uint32_t DRILL_FLAG2_NO_BACKCOURT = 0x4000;
constexpr uint32_t DRILL_FLAG2_NO_TEAM_REACTION = 0x8000;
constexpr uint32_t DRILL_FLAG2_BALL_HOLDER_OPPONENT = 0x10000;
constexpr uint32_t DRILL_FLAG2_NO_STATE_54 = 0x20000;
constexpr uint32_t DRILL_FLAG2_EXTRA_PATH_TEST = 0x80000;
constexpr uint32_t DRILL_FLAG2_SCENE_FLAG = 0x100000;
constexpr uint32_t DRILL_FLAG2_KEEP_BALL_FLAG = 0x200000;
constexpr uint32_t DRILL_FLAG2_OWN_SCHEMES = 0x400000;
constexpr uint32_t DRILL_FLAG2_KEEP_CLOCKS = 0x800000;
constexpr uint32_t DRILL_FLAG2_QUICK_END = 0x1000000;
constexpr uint32_t DRILL_FLAG2_NO_AUTO_ACTION = 0x2000000;
constexpr uint32_t DRILL_FLAG2_NO_SHOT_CLOCK = 0x4000000;

struct DRILL_DESCRIPTOR {
  int32_t kind;    // 2 or 4; 0..4 start
  int32_t invert;  // flips the team choice
  int32_t counts[3];
  void (*setup)();
  const void* tables[2];
  int32_t table_counts[2];
  uint32_t flags;
  uint32_t flags2;
  int32_t words[2];
};
constexpr int32_t DRILL_DESCRIPTORS = 26;
extern const DRILL_DESCRIPTOR* const DRILL_DESCRIPTOR_TABLE[DRILL_DESCRIPTORS];

// The hook slots in the block's order. A hook runs only in drill mode and
// only when set.
struct DRILL_HOOKS {
  int32_t (*loader_query)();
  void (*match_start)();
  int32_t (*focus_point)(float out[4]);
  void (*loader_item)(int32_t item, int32_t value);
  void (*end)();
  void (*matchup_reset)();
  void (*per_frame)(float dt);
  int64_t (*match_state_query)(int32_t value);
  void (*resume)();
  void (*release_values)(GAME_ACTOR* shooter, GAME_BALL* ball, float release, float arc);
  void (*animation_request)(GAME_ACTOR* actor, int32_t move);
  void (*through_hoop)(GAME_BALL* ball, GAME_ACTOR* shooter);
  int32_t (*shot_ended)(GAME_BALL* ball, GAME_ACTOR* shooter);
  void (*steal)(GAME_ACTOR* stealer, GAME_ACTOR* victim);
  void (*ball_event)(GAME_BALL* ball, GAME_ACTOR* actor);
  void (*foul)(GAME_ACTOR* fouler, GAME_ACTOR* fouled);
  void (*shot_outcome)(GAME_BALL* ball, GAME_ACTOR* shooter);
  void (*period)(int32_t at_end);
  void (*shot_release)(GAME_BALL* ball, GAME_ACTOR* shooter);
  void (*pass)(GAME_ACTOR* passer, GAME_ACTOR* receiver);
  void (*rebound)(GAME_ACTOR* rebounder);
  float (*clock_value)();
  void (*possession_change)(TEAM_GAME_RECORD* offence, TEAM_GAME_RECORD* old);
  GAME_ACTOR* (*animation_pair)(GAME_ACTOR* actor, GAME_ACTOR* partner);
  void (*pick_collision)(GAME_ACTOR* screener, GAME_ACTOR* screened, int32_t kind, int32_t flag);
  int32_t (*behaviour_choice)(GAME_ACTOR* actor, int32_t value);
  int32_t (*ball_dead)(void* out);
  int32_t (*period_end)();
  // Formation tables 1 to 4: the table to use for the descriptor.
  const void* (*formation[4])(const DRILL_DESCRIPTOR* descriptor, float (*out_spots)[4]);
  void (*behaviour_start)(GAME_ACTOR* actor, int32_t value);
  int32_t (*rebound_query)();  // no setter
  int32_t (*play_start)();
  void* never_called;
  void (*shooter)(GAME_BALL* ball, GAME_ACTOR* shooter);
  void (*contact)(GAME_ACTOR* actor, GAME_ACTOR* partner, int32_t value);     // no setter
  void (*pair_action)(GAME_ACTOR* actor, GAME_ACTOR* partner, int32_t kind);  // no setter
  void (*impact)(GAME_ACTOR* actor, int32_t kind, float strength);
};

struct DRILL_OPTION_BLOCK {
  int32_t index;
  uint32_t flags;   // DRILL_FLAG
  uint32_t flags2;  // DRILL_FLAG2
  float spots[4][4];
  int32_t clock_argument;
  GameTimer clock;  // counts down; held while no clock runs
  int32_t team_choice;
  int32_t stage;
  DRILL_HOOKS hooks;
  void (*clock_callback)(int32_t argument);
};

// The drill scratch block: words a running drill's hooks keep, reached
// only through each kind's typed view; zeroed when a drill starts.
constexpr int32_t DRILL_SCRATCH_WORDS = 372;
void* CourtEval_GetDrillScratch();

// The block itself (tests and the drill code that writes slots directly).
DRILL_OPTION_BLOCK* CourtEval_GetDrillBlock();
// The hooks while drill mode is on, else null: callers test their slot.
const DRILL_HOOKS* CourtEval_GetDrillHooks();

int32_t CourtEval_GetDrillOptionWord();
int32_t CourtEval_IsDrillMode();
int32_t CourtEval_IsDrillFlagSet(uint32_t mask);
int32_t CourtEval_IsDrillFlag2Set(uint32_t mask);
// Drill mode on without DRILL_FLAG_FULL_GAME: the drill replaces game logic.
int32_t CourtEval_IsDrillFlag100Clear();
// The drill court's focus point: in drill mode the drill's focus-point hook
// may fill the point (1); 0 leaves it as it is.
int32_t CourtEval_GetDrillFocusPoint(float point[4]);
void CourtEval_ClearDrillFlags(uint32_t mask);
void CourtEval_ClearDrillFlags2(uint32_t mask);
void CourtEval_SetDrillFlags(uint32_t mask);
void CourtEval_SetDrillFlags2(uint32_t mask);
// Index 0..3; others are ignored (the getter writes (0, 0, 0, 1)).
void CourtEval_SetDrillSpot(const float spot[4], int32_t index);
void CourtEval_GetDrillSpot(float out[4], int32_t index);
void CourtEval_SetDrillStage(int32_t stage);
void CourtEval_StartDrillClock(void (*callback)(int32_t argument), int32_t argument, float seconds);
TEAM_GAME_RECORD* CourtEval_GetDrillTeam();
// Null outside 0..25; the counts read 0 there.
const DRILL_DESCRIPTOR* CourtEval_GetDrillDescriptor(int32_t index);
int32_t CourtEval_GetDrillDescriptorCount1(int32_t index);
int32_t CourtEval_GetDrillDescriptorCount2(int32_t index);

// 3 with drill mode off or the spot's bit clear; else 0 within 60.96 cm (x
// and z), 1 within 121.92 cm, else 2.
int32_t CourtEval_GetDrillSpotRange(int32_t spot, const float point[4]);
// The same for the current ball holder (3 without one or in the local variant).
int32_t CourtEval_GetBallSpotRange(int32_t spot);

// Starts drill D with team choice C: 1, or 0 (nothing started) for an index
// outside 0..25 or a descriptor kind above 4. The descriptor's values
// (drill_setup.h) are applied before its flag words are copied.
int32_t CourtEval_StartDrill(int32_t drill, int32_t team_choice);
// The same for a drill option the table does not hold (ids 26..40), from
// the caller's descriptor (kept by the caller for the drill's life).
int32_t CourtEval_StartDrillFrom(const DRILL_DESCRIPTOR* descriptor, int32_t drill, int32_t team_choice);
void CourtEval_EndDrill();
void CourtEval_StopDrillClock();
// Game start: links the drill clock under the timer tree, counting down and held.
void CourtEval_InitDrillClock();
// Per frame in drill mode: the clock call-back once the clock runs out, then the per-frame hook.
void CourtEval_StepDrill(float dt);
void CourtEval_ResumeClocks();
// The match's preparation in drill mode: the drill's match-start hook.
void CourtEval_RunOverrideStart();
// A made and a missed shot handed to the drill: its through-the-hoop and
// its shot-ended hooks (drill mode, hook set). The miss answers the hook's
// result (non-zero: the drill handled it), 0 without one.
void CourtEval_OnMadeShotOverride(GAME_ACTOR* shooter, GAME_BALL* ball);
int32_t CourtEval_OnMissedShotOverride(GAME_ACTOR* shooter, GAME_BALL* ball);
void CourtEval_PrepareDrillTeam();
// The drill's time: the clock-value hook's, else the game clock.
float CourtEval_GetDrillTime();
// The clock that runs now: the clock-value hook's while one is registered,
// else the game clock while a game runs, else 0.
float CourtEval_GetActiveClock();
// The team record the drill's team choice selects: the second when the
// choice is set, else the first.
TEAM_GAME_RECORD* CourtEval_GetSelectedTeamRecord();

// One setter per hook slot that has one.
void CourtEval_SetDrillLoaderQueryHook(int32_t (*hook)());
void CourtEval_SetDrillMatchStartHook(void (*hook)());
void CourtEval_SetDrillFocusPointHook(int32_t (*hook)(float out[4]));
void CourtEval_SetDrillLoaderItemHook(void (*hook)(int32_t item, int32_t value));
void CourtEval_SetDrillEndHook(void (*hook)());
void CourtEval_SetDrillMatchupResetHook(void (*hook)());
void CourtEval_SetDrillPerFrameHook(void (*hook)(float dt));
void CourtEval_SetDrillMatchStateQueryHook(int64_t (*hook)(int32_t value));
void CourtEval_SetDrillResumeHook(void (*hook)());
void CourtEval_SetDrillReleaseValuesHook(void (*hook)(GAME_ACTOR*, GAME_BALL*, float, float));
void CourtEval_SetDrillAnimationRequestHook(void (*hook)(GAME_ACTOR*, int32_t));
void CourtEval_SetDrillThroughHoopHook(void (*hook)(GAME_BALL*, GAME_ACTOR*));
void CourtEval_SetDrillShotEndedHook(int32_t (*hook)(GAME_BALL*, GAME_ACTOR*));
void CourtEval_SetDrillStealHook(void (*hook)(GAME_ACTOR*, GAME_ACTOR*));
void CourtEval_SetDrillBallEventHook(void (*hook)(GAME_BALL*, GAME_ACTOR*));
void CourtEval_SetDrillFoulHook(void (*hook)(GAME_ACTOR*, GAME_ACTOR*));
void CourtEval_SetDrillShotOutcomeHook(void (*hook)(GAME_BALL*, GAME_ACTOR*));
void CourtEval_SetDrillPeriodHook(void (*hook)(int32_t));
void CourtEval_SetDrillShotReleaseHook(void (*hook)(GAME_BALL*, GAME_ACTOR*));
void CourtEval_SetDrillPassHook(void (*hook)(GAME_ACTOR*, GAME_ACTOR*));
void CourtEval_SetDrillReboundHook(void (*hook)(GAME_ACTOR*));
void CourtEval_SetDrillClockValueHook(float (*hook)());
void CourtEval_SetDrillPossessionChangeHook(void (*hook)(TEAM_GAME_RECORD*, TEAM_GAME_RECORD*));
void CourtEval_SetDrillAnimationPairHook(GAME_ACTOR* (*hook)(GAME_ACTOR*, GAME_ACTOR*));
void CourtEval_SetDrillPickCollisionHook(void (*hook)(GAME_ACTOR*, GAME_ACTOR*, int32_t, int32_t));
void CourtEval_SetDrillBehaviourChoiceHook(int32_t (*hook)(GAME_ACTOR*, int32_t));
void CourtEval_SetDrillBallDeadHook(int32_t (*hook)(void*));
void CourtEval_SetDrillPeriodEndHook(int32_t (*hook)());
// Table 1..4; others are ignored.
void CourtEval_SetDrillFormationHook(int32_t table, const void* (*hook)(const DRILL_DESCRIPTOR*, float (*)[4]));
void CourtEval_SetDrillBehaviourStartHook(void (*hook)(GAME_ACTOR*, int32_t));
void CourtEval_SetDrillPlayStartHook(int32_t (*hook)());
void CourtEval_SetDrillUnusedHook(void* hook);
void CourtEval_SetDrillShooterHook(void (*hook)(GAME_BALL*, GAME_ACTOR*));
void CourtEval_SetDrillImpactHook(void (*hook)(GAME_ACTOR*, int32_t, float));

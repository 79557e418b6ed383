// The two fixed orders of gameplay: the game start (Player_StartGame), which
// fills the actor pools by the play type's counts, binds both teams and
// resets every gameplay module in one order, and the per-frame step
// (Player_StepGameFrame), which holds for a dialog or the text entry,
// clamps the frame time to 0.05 s, stops it while gameplay is frozen,
// scales it by the game-speed curve, advances the timer tree and calls
// every gameplay module's update in one order. Each order is a constant
// table of named steps; one trace hook hears each step's name just before
// its call, so a recorded trace reads both orders back.
//
// The calls into the layers above gameplay (the menu's dialog object, the
// text entry, audio, script bindings, arena, overlay, presentation and
// replay) go through GAME_ORDER_SERVICES, which the shell fills at start-up;
// without it the world has none of them: no dialog, no text entry, no
// coaches in the arena, nothing to reset, capture or hand over.
//
// The game flags `gameStarting` and `gameStarted` are the ratings'
// (gameplay/players/ratings/player_rating.h); the other flags and the frame globals
// are kept here. Main thread only.
#pragma once
#include <cstdint>

// ------------------------------------------------- services above gameplay

struct GAME_ORDER_SERVICES {
  int32_t (*has_dialog_object)();   // the main menu process shows a dialog object
  int32_t (*is_text_entry_open)();  // the on-screen text-entry panel is open
  void (*clear_actor_marks)();       // the script bindings' actor marks
  int32_t (*teams_have_coaches)();   // the arena shows both teams' coaching staff
  void (*reset_director_events)();   // the current game's director-event history
  void (*update_overlay_timers)(float dt);
  void (*init_floor_indicators)();  // the court's painted marks, at the game's start
  void (*advance_replay_time)(int32_t clocks_running, float dt);
  void (*capture_ball_state)();      // the arena's capture of the ball
  void (*capture_light_values)() = nullptr;  // the arena's stanchion-light clip
  void (*set_free_user_slots)(int32_t first, int32_t second);
  void (*release_capture)(int32_t reason);  // removes one hold reason of replay capture
};
// The table is copied; null restores the world without those layers.
void Player_SetGameOrderServices(const GAME_ORDER_SERVICES* services);
const GAME_ORDER_SERVICES& Player_GetGameOrderServices();

// ------------------------------------------------- flags and frame globals

constexpr float GAME_FRAME_CLAMP = 0.05f;  // the most game time one frame plays
constexpr int32_t GAME_CAPTURE_HOLD = 7;   // the replay capture hold the rules ask to release
constexpr int32_t GAME_USER_SLOTS = 10;

struct GAME_ORDER_GLOBALS {
  int32_t tip_off_flag;             // read by rules, team-AI and drill code
  int32_t capture_release_pending;  // set by the rules; the frame releases capture hold 7
  int32_t gameplay_frozen;          // the frame time becomes 0
  int32_t game_counter;             // one per game start
  float elapsed_raw_time;           // raw frame times since the game start
  float last_raw_frame_time;        // this frame's, before clamp and speed
  int32_t free_user_slot1;          // the two lowest user slots without a side, else 0
  int32_t free_user_slot2;
};
GAME_ORDER_GLOBALS* Player_GetGameOrderGlobals();
// The frame step's freeze flag: while set the frame time is 0 (the timers,
// actors and balls stand) and only the every-frame steps run. Any non-zero
// value freezes; the game start clears it.
void Player_SetGameplayFrozen(int32_t value);
int32_t Player_IsGameplayFrozen();
// This frame's time as the frame was handed it, before the clamp and the
// game speed (the contests' prompts keep their pace with it).
float Player_GetLastFrameTime();

// ------------------------------------------------- actor counts

enum GAME_ACTOR_COLUMN : int32_t {
  GAME_COUNT_HOME_COURT = 0,
  GAME_COUNT_HOME_BENCH,
  GAME_COUNT_AWAY_COURT,
  GAME_COUNT_AWAY_BENCH,
  GAME_COUNT_COACHES,
  GAME_COUNT_SECOND_COACHES,
  GAME_COUNT_REFEREES,
  GAME_COUNT_BALLS,
  GAME_COUNT_CHEERLEADERS,
  GAME_COUNT_MASCOTS,
  GAME_COUNT_CAMERA_OPERATORS,
  GAME_COUNT_MOP_BOYS,
  GAME_COUNT_LOOSE_OBJECTS,
  GAME_COUNT_BALL_BOYS,
  GAME_COUNT_KIND11,
  GAME_COUNT_KIND12,
  GAME_COUNT_KIND13,
  GAME_COUNT_SPECTATORS,
  GAME_ACTOR_COLUMNS
};
constexpr int32_t GAME_PLAY_TYPES = 9;
constexpr int32_t GAME_COUNT_PER_SIDE = -1;  // on-court: the rules' players per side

struct GAME_ACTOR_COUNTS {
  int32_t count[GAME_ACTOR_COLUMNS];
};
// One row per play type 0..8.
extern const GAME_ACTOR_COUNTS GAME_ACTOR_COUNT_TABLE[GAME_PLAY_TYPES];

// The counts the game start allocates: the play type's row with the players
// per side, the game type's adjustment, the ball overrides, the bench
// limits by team size, then every column cut to its pool (a team row
// claiming more players than a side can have stops at the pools).
void Player_BuildActorCounts(GAME_ACTOR_COUNTS* out);
// The counts of the last game start (all 0 before the first).
const GAME_ACTOR_COUNTS& Player_GetGameActorCounts();

// ------------------------------------------------- the orders

template <class STATE>
struct GAME_ORDER_STEP {
  const char* name;
  int32_t (*when)(const STATE& state);  // null: always
  void (*run)(STATE& state);
};

struct GAME_START {
  int32_t allocate;  // 0 reuses the actors, the binding and the allocate-only steps
  GAME_ACTOR_COUNTS counts;
  int32_t next_id;      // the running actor id of the allocators
  int32_t has_coaches;  // both teams' coaching staff are in the arena
  int32_t anim_player_index;  // the running index of the default animation players
};
struct GAME_FRAME {
  float dt;       // the raw frame time, then clamped, frozen and scaled
  float speed;    // the game-speed setting, then its factor
  int32_t ended;  // a hold ends the frame there
};

constexpr int32_t GAME_START_STEP_COUNT = 116;
constexpr int32_t GAME_FRAME_STEP_COUNT = 77;
const GAME_ORDER_STEP<GAME_START>* Player_GetGameStartSteps();
const GAME_ORDER_STEP<GAME_FRAME>* Player_GetGameFrameSteps();

// The one trace of both orders (null: off); it hears each step's name.
void Player_SetGameOrderTrace(void (*trace)(const char* name));

// allocate: 1 from the match start.
void Player_StartGame(int32_t allocate);
// dt: seconds, 0 while the match is paused.
void Player_StepGameFrame(float dt);

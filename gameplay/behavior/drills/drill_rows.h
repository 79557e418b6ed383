// The drill behaviours that move a computer player through a drill: the
// walk to a drill point with its stuck check (BEHAVIOR_DRILL_GO_TO), which
// the other drill rows push as their route steps, the station (moves at a
// station, cone routes and obstacles), the ball collection, the pass
// station, the wait for the ball, the walk to the drill's spot, the drive
// and the attack on the basket. They read the current drill record
// (gameplay/gametype/drills/drill_record.h), the ball list and the current ball.
// The drill's pass-spot chooser is the drill record's current spot with
// its kind. Draws come from the game generator.
//
// What they ask of code not written yet comes through
// Behavior_SetDrillServices: the drive's finish range (the animation
// system's), the shooter's shot-start stamp and flag, the drill's one-shot
// moves, shot trigger, finish and contact tests and its restart (the
// rules'), and the drill's follow-up row and events (the game types').
// Without an entry the range is 0 (the drive never finishes), no shot has
// started, no drill move starts, no trigger fires, no test passes, nothing
// restarts, no follow-up is pushed, no event is raised, no holder counts
// as standing and no ball-holding row is pushed. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "gameplay/behavior/stack/behavior_stack.h"

struct GAME_ACTOR;

extern const BEHAVIOR_DESC BEHAVIOR_DRILL_GO_TO;
extern const BEHAVIOR_DESC BEHAVIOR_DRILL_WAIT_FOR_BALL;
extern const BEHAVIOR_DESC BEHAVIOR_DRILL_TO_DRILL_SPOT;
extern const BEHAVIOR_DESC BEHAVIOR_DRILL_DRIVE_AND_FINISH;
extern const BEHAVIOR_DESC BEHAVIOR_DRILL_IDLE;
extern const BEHAVIOR_DESC BEHAVIOR_DRILL_STATION;
extern const BEHAVIOR_DESC BEHAVIOR_DRILL_COLLECT_BALL;
extern const BEHAVIOR_DESC BEHAVIOR_DRILL_PASS_STATION;
extern const BEHAVIOR_DESC BEHAVIOR_DRILL_ATTACK_BASKET;

// The drive's basket point and how far inside the finish range it finishes.
constexpr float BEHAVIOR_DRILL_BASKET_Z = 1274.445f;
constexpr float BEHAVIOR_DRILL_FINISH_MARGIN = 121.92f;

struct BEHAVIOR_DRILL_SERVICES {
  // The reach (cm) of the actor's finishing moves.
  float (*Anim_GetFinishRange)(const GAME_ACTOR* actor);
  // The game time of the shooter's last shot start (0 none), its clearing
  // and the flag set while the shot starts.
  float (*Rules_GetShotStartStamp)(const GAME_ACTOR* shooter);
  void (*Rules_ClearShotStartStamp)(GAME_ACTOR* shooter);
  int32_t (*Rules_IsShotStarting)(const GAME_ACTOR* shooter);
  // The attack on the basket: one of the drill's three one-shot moves
  // (which 1..3) starting this frame (1; 2 when it also ends the second
  // move's count), the shot trigger, the finish test, a defender's contact
  // test, the drill's restart with its two values, the drill's follow-up
  // row and its events for a side.
  int32_t (*Rules_StartDrillMove)(GAME_ACTOR* actor, int32_t which);
  int32_t (*Rules_IsDrillShotTriggered)(GAME_ACTOR* actor);
  int32_t (*Rules_PassesDrillFinish)(GAME_ACTOR* actor);
  int32_t (*Rules_PassesDrillContact)(GAME_ACTOR* defender, GAME_ACTOR* actor);
  void (*Ball_RestartDrill)(int32_t value, float time);
  const BEHAVIOR_DESC* (*GameType_GetDrillFollowUp)(GAME_ACTOR* actor);
  void (*GameType_RaiseDrillEvent)(int32_t event, int32_t side);
  // The handler wait: the holder's stand test and the ball module's
  // ball-holding row.
  int32_t (*Behavior_IsDrillHolderStanding)(GAME_ACTOR* holder);
  const BEHAVIOR_DESC* (*Ball_GetHoldingRow)();
};
// The table is copied; null restores the empty one.
void Behavior_SetDrillServices(const BEHAVIOR_DRILL_SERVICES* services);
const BEHAVIOR_DRILL_SERVICES* Behavior_GetDrillServices();  // never null
// A stamp more than 10 s old is cleared first; 1 while the shooter's shot
// starts.
int32_t Behavior_IsDrillShotStarting(GAME_ACTOR* shooter);

// Flag bits of the walk: no slow-down near the target, give up after 3 s.
constexpr uint32_t BEHAVIOR_DRILL_NO_SLOWDOWN = 1u << 0;
constexpr uint32_t BEHAVIOR_DRILL_GIVE_UP = 1u << 1;
// The walk's stick once it follows a drill step.
constexpr float BEHAVIOR_DRILL_STEP_SPEED = 0.9f;
constexpr float BEHAVIOR_DRILL_STUCK_DISTANCE = 15.24f;
constexpr float BEHAVIOR_DRILL_SLOW_DISTANCE = 365.76f;

struct BEHAVIOR_DRILL_GO_TO_PARAMS {
  float target[4];     // words 0-3
  float sample[4];     // words 4-7: the actor's last sampled position
  uint32_t flags;      // word 8
  float tolerance;     // word 9: cm, negative the default
  int32_t step;        // word 10: the drill step to follow, -1 none
  float interval;      // word 11: the stuck check interval (s), 0 none
  float next_check;    // word 12
  float start_time;    // word 13
};
static_assert(offsetof(BEHAVIOR_DRILL_GO_TO_PARAMS, flags) == 32 &&
                  offsetof(BEHAVIOR_DRILL_GO_TO_PARAMS, start_time) == 52,
              "drill walk words 8 and 13");

// The station's words: 0 the last draw, 1 when the drawn move is asked
// for (the lowest float: none), 2 the move.
struct BEHAVIOR_DRILL_STATION_PARAMS {
  float draw_time;
  float request_time;
  int32_t move;
};
// The station's moves by draw mod 9, the obstacle moves by draw mod 4.
constexpr int32_t BEHAVIOR_STATION_MOVES[9] = {77, 73, 79, 80, 81, 74, 82, 75, 78};
constexpr int32_t BEHAVIOR_OBSTACLE_MOVES[4] = {73, 80, 81, 78};
constexpr float BEHAVIOR_STATION_DRAW_TIME = 3.0f;
constexpr float BEHAVIOR_STATION_REQUEST_DELAY = 0.2f;
constexpr float BEHAVIOR_ROUTE_TOLERANCE = 152.4f;
constexpr float BEHAVIOR_ROUTE_INTERVAL = 10.0f;
constexpr float BEHAVIOR_ROUTE_X = 106.68f;
constexpr float BEHAVIOR_ROUTE_NEAR_Z = 152.4f;
constexpr float BEHAVIOR_ROUTE_FAR_Z = 190.5f;
constexpr float BEHAVIOR_OBSTACLE_NEAR = 457.2f;
constexpr float BEHAVIOR_OBSTACLE_BEYOND = 228.6f;
constexpr float BEHAVIOR_OBSTACLE_SIDE = 152.4f;
constexpr float BEHAVIOR_STATION_RETURN = 365.76f;

// The pass station's words: 0 the slot (number) of the ball it could not
// pass.
struct BEHAVIOR_PASS_STATION_PARAMS {
  int32_t ball_slot;
};
constexpr uint32_t BEHAVIOR_BALL_RESERVED = 0x1000u;  // in GAME_BALL flags: no pass station takes it

// The attack on the basket (descriptor flag 0x4, its exit does nothing).
struct BEHAVIOR_ATTACK_BASKET_PARAMS {
  int32_t words0[3];
  float reset_distance;   // word 3: the reset spot's distance from the basket
  int32_t first_move;     // word 4
  int32_t finishes;       // word 5
  int32_t second_moves;   // word 6
  int32_t restart_value;  // word 7
  int32_t third_move;     // word 8
  float start_time;       // word 9
  float drill_time;       // word 10
};
static_assert(offsetof(BEHAVIOR_ATTACK_BASKET_PARAMS, drill_time) == 40, "attack words 3 and 10");
constexpr uint32_t BEHAVIOR_ROW_ATTACK_BASKET = 0x4u;
constexpr float BEHAVIOR_ATTACK_HANDLER_REACH = 243.84f;
constexpr float BEHAVIOR_ATTACK_LAST_SECONDS = 5.0f;
constexpr int32_t BEHAVIOR_ATTACK_MARKED = 7;  // mark masks holding bits 0-9
constexpr int32_t BEHAVIOR_DRILL_EVENT_TIME_UP = 7;

// The drill's pass-spot chooser: 1 with the drill record's current spot and
// its kind; 0 when the drill names none.
int32_t Behavior_ChooseDrillPassSpot(const GAME_ACTOR* actor, float out[4], int32_t* kind);

int32_t Behavior_UpdateDrillGoTo(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateDrillStation(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateDrillCollectBall(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateDrillPassStation(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateDrillAttackBasket(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateDrillWaitForBall(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateDrillToDrillSpot(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateDrillDriveAndFinish(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateDrillIdle(GAME_ACTOR* actor, void* params);

// The walk to the point: the sample is the actor's position, the first
// check one interval on (no check with an interval of 0 or less).
BEHAVIOR_ENTRY* Behavior_PushDrillGoTo(GAME_ACTOR* actor, const float point[4], uint32_t flags, float tolerance,
                                       int32_t step, float interval);
BEHAVIOR_ENTRY* Behavior_PushDrillWait(GAME_ACTOR* actor);
// Words 0 and 1 the lowest float, 2 = 0.
BEHAVIOR_ENTRY* Behavior_PushDrillStation(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushDrillCollect(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushDrillDrive(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushDrillIdle(GAME_ACTOR* actor);

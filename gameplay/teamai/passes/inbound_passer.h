// The thrower-in of a throw-in (game state 8): BEHAVIOR_INBOUND_PASSER keeps
// him on the line (running the baseline after a made basket where allowed),
// lets a human designated handler steer him along it, waits until the pass
// may be made, values every team-mate as a receiver and pushes the pass.
// The inbound count (the rules' throw-in clock, Rules_GetThrowInClock: 6 s,
// held until the ball is at the thrower-in) drives its urgency: below 1.5 s
// the best target takes the pass whatever its value; at 0 or below every
// team-mate counts as inside the court.
//
// What the row asks of code not written yet are named entries
// (TEAMAI_INBOUND_SERVICES). Unset, each answers as that code's empty world:
// the rules run no line control (no line-run request), the pass is the
// computer's to make for a computer-controlled thrower-in, the camera is
// ready, no set play names a receiver, the defence does not contest the
// throw-in, the designated handler's hold flag is clear, the receiver's
// value is the caller's pass quality under situation flags 0x20100
// (Behavior_GetCallerPassQuality) and no game event is raised. Draws come
// from the game generator: one for the end of a baseline run. Main thread
// only.
#pragma once
#include <cstdint>

#include "gameplay/players/order/behavior_stack_types.h"

struct GAME_ACTOR;

struct BEHAVIOR_INBOUND_PASSER_PARAMS {
  float run_speed;       // the stick magnitude while running the line
  float run_end;         // the court x at which the run stops
  float run_direction;   // +1 or -1 along x
  float decision_start;  // game seconds
  int32_t running;
  int32_t pass_argument;  // handed to the pass behaviour
  int32_t restart;        // set: the decision clock restarts
};
static_assert(sizeof(BEHAVIOR_INBOUND_PASSER_PARAMS) <= BEHAVIOR_PARAM_BYTES, "the inbound passer fits its block");

constexpr float TEAMAI_INBOUND_URGENT = 1.5f;
constexpr float TEAMAI_INBOUND_RUN_TRIGGER = 274.32f;
constexpr float TEAMAI_INBOUND_MIN_VALUE = 0.95f;
constexpr int32_t TEAMAI_INBOUND_PASS_EVENT = 198;

struct TEAMAI_INBOUND_SERVICES {
  // The rules' line-run control: 1 while it is active; a pending request
  // (direction word 1 runs toward -x) is taken and cleared.
  int32_t (*is_line_run_active)();
  int32_t (*take_line_run_request)(int32_t* direction, float* speed);
  int32_t (*is_computers_pass)(GAME_ACTOR* thrower_in);
  int32_t (*is_camera_ready)();
  GAME_ACTOR* (*set_play_receiver)(GAME_ACTOR* thrower_in);
  int32_t (*is_throw_in_contested)(GAME_ACTOR* thrower_in);
  int32_t (*designated_hold_flag)(GAME_ACTOR* designated);
  float (*receiver_value)(GAME_ACTOR* thrower_in, GAME_ACTOR* receiver);
  void (*raise_game_event)(int32_t event);
};
// The table is copied; any entry may be null; null restores the empty world.
void TeamAI_SetInboundServices(const TEAMAI_INBOUND_SERVICES* services);
const TEAMAI_INBOUND_SERVICES& TeamAI_GetInboundServices();

extern const BEHAVIOR_DESC BEHAVIOR_INBOUND_PASSER;
int32_t TeamAI_UpdateInboundPasser(GAME_ACTOR* thrower_in, void* params);
// Pushes the row with the given words (the inbound set-up's are {1.0, 0,
// 1.0, 0, 0, kind flag, 1}); a pinned top is kept above it.
BEHAVIOR_ENTRY* TeamAI_PushInboundPasser(GAME_ACTOR* thrower_in, const BEHAVIOR_INBOUND_PASSER_PARAMS& params);
// The best receiver by the row's rules at this moment (null none) and its
// value; it reads no draw and writes nothing.
GAME_ACTOR* TeamAI_ChooseInboundReceiver(GAME_ACTOR* thrower_in, float* value);

// The behaviour stack's records: the constant behaviour row, the entry
// with its 272-byte parameter block, the saved control words and the stack
// itself, with their sizes and flag bits. How a stack runs, and the
// operations on it, are the behaviour code's (gameplay/behavior/stack/behavior_stack.h).
// The records sit here, below the animation layer, because the player
// code, the animation states, the rules and the team AI hold and read them.
#pragma once
#include <cstddef>
#include <cstdint>

#include "gameplay/players/court/small_queries.h"

struct GAME_ACTOR;

constexpr int32_t BEHAVIOR_STACK_ENTRIES = 15;
constexpr int32_t BEHAVIOR_PARAM_BYTES = 272;
constexpr int32_t BEHAVIOR_PARAM_WORDS = BEHAVIOR_PARAM_BYTES / 4;
constexpr int32_t BEHAVIOR_STACK_POOL = 107;
constexpr int32_t BEHAVIOR_MAX_RUNS = 11;
constexpr int32_t BEHAVIOR_MOVE_LIMIT = 168;  // requested moves at or above it are cleared after the run
// Row flags: bit 0 no reactions while pushed, bit 1 read on the top (the
// defence behaviours carry it), bit 3 replaced by the next push, bit 4
// keeps the player out of team-AI choices, bit 6 read when the top lacks it.
constexpr uint32_t BEHAVIOR_ROW_NO_REACTIONS = 1u << 0;
constexpr uint32_t BEHAVIOR_ROW_DEFENCE = 1u << 1;
constexpr uint32_t BEHAVIOR_ROW_REPLACEABLE = 1u << 3;
constexpr uint32_t BEHAVIOR_ROW_BUSY = 1u << 4;
constexpr uint32_t BEHAVIOR_ROW_NO_INTERRUPT = 1u << 6;
// Stack flags: 3 for an on-court player, 1 for a bench player, 0 for the
// others at attach; bit 0 the AI mark (automatic ball gathering for a human),
// bit 5 the pinned top.
constexpr uint32_t BEHAVIOR_STACK_FLAG0 = 1u << 0;
constexpr uint32_t BEHAVIOR_STACK_PINNED = 1u << 5;
constexpr uint32_t BEHAVIOR_STACK_FLAGS_PLAYER = 3;
constexpr uint32_t BEHAVIOR_STACK_FLAGS_BENCH = 1;
// Control bits the stack operations touch.
constexpr uint32_t BEHAVIOR_PUSH_CLEARED_BUTTONS = 0x0Au;  // bits 1 and 3, at every push and pop
constexpr uint32_t BEHAVIOR_RELEASED_BUTTONS = 0x37u;      // bits 0, 1, 2, 4, 5
constexpr float BEHAVIOR_HOLD_VALUE = 109.728f;

// A result: 0 stay, 1 pop, 3 pop and run the new top; other bits ignored.
constexpr int32_t BEHAVIOR_STAY = 0;
constexpr int32_t BEHAVIOR_POP = 1;
constexpr int32_t BEHAVIOR_RUN_AGAIN = 2;
constexpr int32_t BEHAVIOR_POP_AND_RUN = 3;

// A constant row; a behaviour is identified by its row's address, which the
// handle word beside it (self) also holds.
struct BEHAVIOR_DESC {
  int32_t (*update)(GAME_ACTOR* actor, void* params);
  void (*exit)(GAME_ACTOR* actor, void* params);  // may be null
  uint32_t flags;
  const BEHAVIOR_DESC* self;
};

struct BEHAVIOR_ENTRY {
  const BEHAVIOR_DESC* row;  // null when free
  alignas(16) unsigned char params[BEHAVIOR_PARAM_BYTES];
};

// The six control words of an ACTOR_CONTROLLER in its order (stick
// magnitude, stick angle, buttons, requested move, move argument, force
// switch), saved and restored as the player code copies them.
using BEHAVIOR_SAVED_CONTROL = PLAYER_CONTROL_INPUT;
static_assert(sizeof(BEHAVIOR_SAVED_CONTROL) == 24, "six control words");

struct BEHAVIOR_STACK {
  BEHAVIOR_ENTRY entries[BEHAVIOR_STACK_ENTRIES];  // entry 0 the bottom
  int32_t count;                                  // 0..15
  uint32_t flags;
  // The five per-player AI floats, 0 at attach.
  float reaction_time;   // not before this game time does the player decide again with the ball
  float rebound_delay;   // recomputed for every player at each shot
  float event_time;      // the last triggering event (a group moment); -100 on a reset
  float event_value;     // its companion (the last point moment)
  float defence_push_time;  // when a defensive launcher last pushed its behaviour
  float idle_time;  // the game time of the last idle action a waiting behaviour asked for; 0 none
  GAME_ACTOR* matchup_actor;  // the opponent the player is matched with; team AI and drills set it
  BEHAVIOR_SAVED_CONTROL* saved_control;
};

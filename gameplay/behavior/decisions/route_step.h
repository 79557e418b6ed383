// The route step of set plays, drills and scripted scenes: a player runs a
// short list of packed route items toward a target point that moves along
// the route in tenths of an item, at the item's speed kind, looking by its
// gaze kind and turning where an item asks for it; and the route choice
// among several alternative routes, which waits until the chosen route may
// start, picks one at random for a court slot that has run routes before,
// and keeps each slot's progress in its side's route record.
//
// A route item word: bits 0-1 the speed kind, bits 2-3 the gaze kind, bits
// 4-7 a signed turn field (1: a turn move when the route leaves the item),
// bits 8 and up the packed point, which the multi-actor code decodes
// (Route_GetPoint). The items are a list of 32-bit words in the address
// window that the route record names by offset; a route whose items lie
// outside the window, or that has no items, or whose point the multi-actor
// code cannot give, counts as arrived. Draws come from the game generator.
// Main thread only.
#pragma once
#include <cstdint>

#include "engine/memory/window.h"

struct GAME_ACTOR;

// The 16-word route record of a route-choice block (words 2 and 3 are the
// point scales the multi-actor code reads).
struct BEHAVIOR_PACKED_ROUTE {
  KZPTR32<const uint32_t> items;  // word 0
  int32_t count;                   // 1
  float scale[2];                  // 2, 3
  int32_t words4_5[2];
  int32_t index;       // 6: the current item
  int32_t tenth;       // 7: 0..10 within it
  int32_t first_step;  // 8: handed to the start turn
  int32_t words9_15[7];
};
static_assert(sizeof(BEHAVIOR_PACKED_ROUTE) == 16 * 4, "16 words");
// A route of more items reads as one without items.
constexpr int32_t BEHAVIOR_ROUTE_MAX_ITEMS = 0x10000;

constexpr int32_t BEHAVIOR_ROUTE_SPEED_KINDS = 4;
struct BEHAVIOR_ROUTE_SPEED {
  float magnitude;
  float arrival;  // cm
  int32_t sprint;
};
extern const BEHAVIOR_ROUTE_SPEED BEHAVIOR_ROUTE_SPEED_TABLE[BEHAVIOR_ROUTE_SPEED_KINDS];
extern const int32_t BEHAVIOR_ROUTE_GAZE_MODES[4];
constexpr int32_t ROUTE_TURN_MOVE_ROWS = 4;
extern const int32_t ROUTE_TURN_MOVES[ROUTE_TURN_MOVE_ROWS][2];

// 1 when the actor arrived at the end of the route (or the play ended, or
// the route counts as arrived), else 0.
int32_t Behavior_StepRoute(GAME_ACTOR* actor, BEHAVIOR_PACKED_ROUTE* route);

// The route-choice block of the calling behaviour: route i at words
// 4 + 16 i, the number of routes at word 32 (1..4), the chosen route at 33
// (-1 none), the started mark at 34.
constexpr int32_t BEHAVIOR_ROUTE_CHOICE_MAX = 4;
constexpr int32_t BEHAVIOR_ROUTE_CHOICE_COUNT_WORD = 32;
constexpr int32_t BEHAVIOR_ROUTE_CHOICE_CHOSEN_WORD = 33;
constexpr int32_t BEHAVIOR_ROUTE_CHOICE_STARTED_WORD = 34;
BEHAVIOR_PACKED_ROUTE* Behavior_GetChoiceRoute(void* block, int32_t index);  // null outside 0..3
// The route step of the chosen route; 0 while waiting; 1 for a block with
// no route to run (a count outside 1..4).
int32_t Behavior_StepRouteChoice(void* block, GAME_ACTOR* actor);

// The route choice's tests and records.
// 1 when route i may start now: the actor is in a category-0x2D or screen
// state, or his animation lock is clear.
int32_t Behavior_CanStartRoute(int32_t index, void* block, GAME_ACTOR* actor);
// With value 1, a turn move toward the heading: a random row of the turn
// table, its first move and mode 2 for a turn to the right, else its second
// move and mode 4. Draws one word.
void Behavior_StartRouteTurn(int32_t heading, int32_t value, GAME_ACTOR* actor, int32_t flag);
// Each side's route record per court slot: how many routes the slot chose,
// the last choice and the progress of the running route.
struct BEHAVIOR_ROUTE_SLOT {
  int32_t counter;
  int32_t chosen;
  int32_t index;
  int32_t tenth;
};
BEHAVIOR_ROUTE_SLOT* Behavior_GetRouteSlot(const GAME_ACTOR* actor);  // null without a team and court slot
void Behavior_RecordRouteChoice(void* block, GAME_ACTOR* actor, int32_t index);
// Game start: every slot record zeroed.
void Behavior_ResetRouteSlots();

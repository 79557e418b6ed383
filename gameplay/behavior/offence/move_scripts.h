// The post player's move scripts: 33 constant records, each a decision
// kind, an end action and a run of items that the script runner plays one
// after another (the stick, the buttons and a requested move per item), the
// lists the post move kinds draw them from, the mirror table that turns a
// script to the other side, and the runner behaviour with its step.
//
// An item word: bits 0-6 the wait before it in 1/20 s (0x7f the end mark;
// 0 after the first item: until the animation is free), bits 7-11 the stick
// magnitude in 31sts, bits 12-17 a signed offset in units of 1092 added to
// the heading toward the offence's basket (negated when mirrored), bits
// 18-19 0 nothing, 1 requested move 53, 2 button bit 2, 3 button bits 1 and
// 2, bits 20-29 the requested move (written only when at most 167, mirrored
// through the table). Main thread only.
#pragma once
#include <array>
#include <cstdint>

#include "gameplay/behavior/stack/behavior_stack.h"

struct GAME_ACTOR;

constexpr int32_t BEHAVIOR_MOVE_SCRIPT_COUNT = 33;
constexpr int32_t BEHAVIOR_MOVE_SCRIPT_ITEMS = 4;  // the longest run: three items and the end mark
constexpr uint32_t BEHAVIOR_MOVE_SCRIPT_END = 0x7fu;
constexpr int32_t BEHAVIOR_MOVE_ANGLE_UNIT = 1092;  // 6 degrees
constexpr int32_t BEHAVIOR_MIRROR_MOVES = 168;

// End actions.
constexpr int32_t BEHAVIOR_SCRIPT_END_PLAY_DONE = 0;
constexpr int32_t BEHAVIOR_SCRIPT_END_DRIVE = 1;
constexpr int32_t BEHAVIOR_SCRIPT_END_HANDLER_ACTION = 2;
constexpr int32_t BEHAVIOR_SCRIPT_END_HOLD = 3;

struct BEHAVIOR_MOVE_SCRIPT {
  int32_t decision_kind;  // 0..5
  int32_t end_action;     // 0..3
  uint32_t items[BEHAVIOR_MOVE_SCRIPT_ITEMS];
};

// One item's fields.
struct BEHAVIOR_MOVE_ITEM {
  int32_t wait;       // 1/20 s
  float magnitude;    // 0..1
  int32_t angle;      // signed offset in 1092 units
  int32_t buttons;    // 0..3
  int32_t move;       // 0..1023
  int32_t end;        // 1 for the end mark
};
constexpr uint32_t Behavior_PackMoveItem(int32_t move, int32_t wait, int32_t angle = 0, int32_t magnitude = 0,
                                         int32_t buttons = 0) {
  return (static_cast<uint32_t>(wait) & 0x7fu) | ((static_cast<uint32_t>(magnitude) & 0x1fu) << 7) |
         ((static_cast<uint32_t>(angle) & 0x3fu) << 12) | ((static_cast<uint32_t>(buttons) & 0x3u) << 18) |
         ((static_cast<uint32_t>(move) & 0x3ffu) << 20);
}
BEHAVIOR_MOVE_ITEM Behavior_DecodeMoveItem(uint32_t item);

// S1..S33 at indexes 0..32.
extern const BEHAVIOR_MOVE_SCRIPT POST_MOVE_SCRIPT_LISTS[BEHAVIOR_MOVE_SCRIPT_COUNT];
// The script of a runner's word (1..33); null for any other word.
const BEHAVIOR_MOVE_SCRIPT* Behavior_GetMoveScript(int32_t word);

// The mirrored move of each of the 168 moves: the identity but for the
// swapped pairs 22/23, 31/32, 42/43, 55/56, 71/72, 83/84, 128/129, 131/133.
extern const std::array<int32_t, BEHAVIOR_MIRROR_MOVES> MOVE_MIRROR_TABLE;
int32_t Behavior_MirrorMove(int32_t move);  // moves outside the table unchanged

// The lists a post move kind draws its script from (script words 1..33).
struct BEHAVIOR_SCRIPT_LIST {
  const int32_t* scripts;
  int32_t count;
};
// Kinds 1, 2, 3, 6, 7 and 9; lists A and B of kinds 4 and 8; kind 5's
// scored list.
BEHAVIOR_SCRIPT_LIST Behavior_GetPostKindList(int32_t kind);
extern const BEHAVIOR_SCRIPT_LIST BEHAVIOR_POST_LIST_A;
extern const BEHAVIOR_SCRIPT_LIST BEHAVIOR_POST_LIST_B;
extern const BEHAVIOR_SCRIPT_LIST BEHAVIOR_POST_KIND5_SCORED;
// One uniform draw over the list (the draw modulo its size); 0 for an
// empty list, with no draw.
int32_t Behavior_PickFromList(const BEHAVIOR_SCRIPT_LIST& list);

// The decision request of a script kind (Part of the option step): the
// excluded options, the flags and the bias; kind 3 excludes 1 to 6 and 8
// while the player is in a synchronised state. Option 3 is also excluded
// in the categories 10, 22, 23, 38, 39 and 48; otherwise the bias is 0.2
// when the player is closely guarded.
struct BEHAVIOR_SCRIPT_REQUEST {
  uint32_t excluded;
  uint32_t flags;
  float bias;
};
BEHAVIOR_SCRIPT_REQUEST Behavior_GetScriptRequest(int32_t decision_kind, GAME_ACTOR* player);

// The runner's words.
struct BEHAVIOR_RUN_MOVE_SCRIPT_PARAMS {
  int32_t script;       // word 0: 1..33
  float item_start;     // word 1
  int32_t item;         // word 2
  int32_t unused3;
  int32_t mirrored;     // word 4
};
extern const BEHAVIOR_DESC BEHAVIOR_RUN_MOVE_SCRIPT;
int32_t Behavior_UpdateRunMoveScript(GAME_ACTOR* actor, void* params);
// Pushes the runner with its script and mirror flag; null when the push
// fails.
BEHAVIOR_ENTRY* Behavior_PushMoveScript(GAME_ACTOR* actor, int32_t script, int32_t mirrored);
// Applies the current item and moves on; 0, or 2 or 3 after the end action.
// A script word outside the lists or an item past the record without its
// end mark gives 3 at once.
int32_t Behavior_StepMoveScript(GAME_ACTOR* actor, void* params);


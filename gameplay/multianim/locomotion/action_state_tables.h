// The locomotion state's constant tables: the facing-mode table (17 modes,
// each answering the wanted 16-bit facing), the four kind tables (update,
// start and leave handlers, admission tests; ten each), the dwell matrix,
// the kind-change and set-class masks, the blank entry, the two entry tag
// tables and the leave-move table. The permission matrix is the animation
// layer's next-kind table (ANIM_NEXT_KIND_TABLE, action_step.h).
//
// Filled today: facing modes 1-14 and 16 (4, 5, 8, 9, 10 and 12 the animation share's),
// the kind 0 update handler (the animation share's), both leave handlers and
// every admission test. Update handlers of kinds 1-9 and every start handler
// are named entries of the multi-actor seams (multianim_seams.h): empty,
// an update keeps the kind (result 0) and a start plays nothing and agrees.
// Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/actors/core/stick_gestures.h"
#include "gameplay/multianim/locomotion/action_block.h"

struct GAME_ACTOR;

constexpr int32_t MULTIANIM_FACING_MODES = 17;
constexpr int32_t MULTIANIM_ACTION_KINDS = LOCOMOTION_KINDS;

using MULTIANIM_FACING_FN = int32_t (*)(GAME_ACTOR* actor);
using MULTIANIM_ACTION_STEP_FN = uint32_t (*)(GAME_ACTOR* actor, uint32_t request_bits);
using MULTIANIM_KIND_LEAVE_FN = uint32_t (*)(GAME_ACTOR* actor, uint32_t flags);
// (actor, change flags, active kind, candidate kind, speed mask) -> 0 no.
using MULTIANIM_KIND_ADMIT_FN = int32_t (*)(GAME_ACTOR* actor, uint32_t flags, int32_t active_kind, int32_t kind,
                                            uint32_t speed_mask);

extern const MULTIANIM_FACING_FN MULTIANIM_FACING_MODE_TABLE[MULTIANIM_FACING_MODES];
// The kind update handlers (kind 0 the animation share's).
extern const MULTIANIM_ACTION_STEP_FN MULTIANIM_ACTION_STEP_TABLE[MULTIANIM_ACTION_KINDS];
extern const MULTIANIM_KIND_LEAVE_FN MULTIANIM_KIND_LEAVE_TABLE[MULTIANIM_ACTION_KINDS];
extern const MULTIANIM_KIND_ADMIT_FN MULTIANIM_KIND_ADMIT_TABLE[MULTIANIM_ACTION_KINDS];

// Row = active kind, column = kind to enter: the time in kind that must pass.
extern const float LOCOMOTION_DWELL[LOCOMOTION_KINDS][LOCOMOTION_KINDS];
// Bit k: a change from kind k into the row's kind may restart the time in kind.
extern const uint32_t LOCOMOTION_KIND_CHANGE_MASKS[LOCOMOTION_KINDS];
// Bit k: kind k may not be entered by a first step into a set of the class.
extern const uint32_t LOCOMOTION_SET_CLASS_MASKS[4];
extern const LOCOMOTION_ENTRY LOCOMOTION_BLANK_ENTRY;

// The entry tag tables: [0] entries without flag-B bit 30, [1] with it;
// {flag word A, flag word B} per tag bit.
struct LOCOMOTION_TAG_ROW {
  uint32_t a, b;
};
extern const LOCOMOTION_TAG_ROW LOCOMOTION_TAG_TABLES[2][16];

struct LOCOMOTION_LEAVE_MOVE {
  uint32_t kinds;  // bit k: locomotion kind k
  uint32_t tags;   // bits 5-13 required, 14-15 exact, 1-4 direction
};
constexpr int32_t LOCOMOTION_LEAVE_MOVES = 21;
extern const LOCOMOTION_LEAVE_MOVE LOCOMOTION_LEAVE_MOVE_TABLE[LOCOMOTION_LEAVE_MOVES];
// Rows 11, 13, 14, 16, 18 and 19.
int32_t MultiAnim_IsMirroredLeaveRow(int32_t row);

// The wanted facing of the mode; records it as the state's last chosen
// mode. A mode outside 0..16 or without a function: the actor's facing.
int32_t MultiAnim_GetModeFacing(GAME_ACTOR* actor, int32_t mode);
// The step handler of the kind; 0 for a kind without one.
uint32_t MultiAnim_RunActionStep(GAME_ACTOR* actor, int32_t kind, uint32_t request_bits);

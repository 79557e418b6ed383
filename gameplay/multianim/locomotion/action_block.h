// The locomotion state's records: the constant set, group and entry rows
// it chooses from, a selection of them, and the locomotion block that the
// state keeps in the ANIM_STATE parameter block while an actor is in it
// (ANIM_STATE_ACTION). The block is one record: the active selection
// first, then the other five selections, the four measurements and the
// state's timers, in that order. It also carries the two reset entries the
// dispatcher and the state-scratch reset call. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/state/anim_state.h"

struct ANIM_CLIP;
struct ANIM_STATE;
struct GAME_ACTOR;

constexpr uint32_t MULTIANIM_RESET_HISTORY = 1u << 10;

constexpr int32_t LOCOMOTION_KINDS = 10;
constexpr int32_t LOCOMOTION_ENTRY_LISTS = 6;  // resting, transition, turn, plant, request, overlay

// Flag-word bits of a LOCOMOTION_ENTRY that the state tests by name.
constexpr uint32_t LOCOMOTION_ENTRY_SPECIAL = 0x40000000u;  // flag word B
constexpr uint32_t LOCOMOTION_ENTRY_SERVED = 0x00fff000u;   // flag word B, the served-move tags

// One animation of a group. Variant n of an entry whose flag word B bits
// 8-9 hold n > 0 plays variants[n - 1].clip instead of clip.
struct LOCOMOTION_VARIANT {
  uint32_t words[3];
  const ANIM_CLIP* clip;
};
struct LOCOMOTION_ENTRY {
  uint32_t name_hash;
  const ANIM_CLIP* clip;                 // resolved at game start; null none
  const LOCOMOTION_VARIANT* variants;    // null none
  uint32_t flags_a;
  uint32_t flags_b;
  float speed;           // 0 or a speed class
  uint32_t turn_word;    // bits 17-31: signed turn in tenths of a degree
  uint32_t times;        // low 16 bits lead-in, high 16 bits exit time, 1/60 s
  uint32_t class_word;   // bits 0-4 height class, 5-7 overlay weight in sevenths
};
// A list entry whose two flag words are all ones links to the sub-list.
struct LOCOMOTION_ENTRY_LINK {
  const LOCOMOTION_ENTRY* list;
};

struct LOCOMOTION_GROUP {
  float speed_low;   // speed fraction
  float speed_high;  // 0.9 or more: a fast group; 1.0 or more: a sprint group
  float rate_scale;
  uint32_t flags;    // bits 0-2 resting kind source, speed classes, 0x7000 idle class, 0x10000 << k overlay in kind k
  const LOCOMOTION_ENTRY* lists[LOCOMOTION_ENTRY_LISTS];
};

struct LOCOMOTION_SET {
  const LOCOMOTION_GROUP* const* groups;  // null-terminated
  uint32_t zero;
  uint32_t mask_low;
  uint32_t mask_high;
};

struct LOCOMOTION_SELECTION {
  int32_t kind;  // 0..9
  const LOCOMOTION_SET* set;
  const LOCOMOTION_GROUP* group;
  const LOCOMOTION_ENTRY* entry;
  float time;  // seconds unchanged
  uint32_t flags;
};

// {speed fraction 0..1, move direction, facing}, angles 16-bit in 32-bit words.
struct LOCOMOTION_MEASUREMENT {
  float speed;
  int32_t direction;
  int32_t facing;
};

// Selection flag bits named by the state.
constexpr uint32_t LOCOMOTION_SEL_CATCH_UP = 0x1u;
constexpr uint32_t LOCOMOTION_SEL_GLIDE = 0x2u;
constexpr uint32_t LOCOMOTION_SEL_TURN_LOCK = 0x10u | 0x1000u;
constexpr uint32_t LOCOMOTION_SEL_PICK_FAILED = 0x200u;
constexpr uint32_t LOCOMOTION_SEL_HOLD = 0x400u;
constexpr uint32_t LOCOMOTION_SEL_KIND_CHANGED = 0x1000000u;
constexpr uint32_t LOCOMOTION_SEL_BALL_CARRY = 0x10000000u;

// Pending-move word bits above the requested move's 16 bits.
constexpr uint32_t LOCOMOTION_MOVE_SKIP_EVALUATION = 0x20000u;
constexpr uint32_t LOCOMOTION_MOVE_IDLE = 0x40000u;
constexpr uint32_t LOCOMOTION_MOVE_KEEP_KIND = 0x80000u;
constexpr uint32_t LOCOMOTION_MOVE_BLANK_OVERLAY = 0x100000u;
constexpr uint32_t LOCOMOTION_MOVE_DEFENSIVE_START = 0x800000u;

struct LOCOMOTION_BLOCK {
  LOCOMOTION_SELECTION active;    // what plays
  LOCOMOTION_SELECTION assisted;  // AI and assisted players
  LOCOMOTION_SELECTION desired;   // recomputed every step
  LOCOMOTION_SELECTION pending;   // what a kind handler asks for
  LOCOMOTION_SELECTION settled;   // the last active selection that lasted 0.4 s
  LOCOMOTION_SELECTION spare;     // a copy of desired
  LOCOMOTION_MEASUREMENT measure[4];  // desired, assisted, reference, applied
  float glide[4];  // vx, vy, vz, t
  float aim[2];    // x, z
  uint32_t pending_move;  // low 16 bits the requested move to serve; LOCOMOTION_MOVE_*
  int32_t desired_kind;   // of the last step
  float stored_rate;
  float idle_deadline;       // game time
  float idle_variant_timer;  // s
  float time_since_enter;
  float time_in_kind;
  float correction_stamp;  // game time before which the facing is not corrected
  float unsettled_time;
  const LOCOMOTION_ENTRY* overlay;  // upper layer; null none
  float overlay_weight;             // -1..1
  int32_t facing_mode;              // the forced facing mode; 0 none
  int32_t facing_angle;
  int32_t report_pending;
  int32_t assisted_facing;  // the stored assisted facing
  // The kind-0 step's and the action input's words (anim/action/).
  int32_t target_value;
  int32_t target_argument;
  int32_t slot_kinds[3];   // the kinds of action slots 1 and 2 (slot 0's is active.kind, slot 3's the phase)
  int32_t action_phase;    // 0..2
  uint32_t option_bits;    // bit 18: a defender's options were written
  int32_t settled_turn;    // the turn value a settled change stores
  float step_wait;         // s
  float option_count;      // raised each time a defender's options are written
  float phase_time;        // s since the phase changed
  float hold_release_time; // game time; -1 none
  float hold_stamp;        // game time until which a human's zero hold mode reads 1
  // The catch-up start's target point and the facing mode (with its angle)
  // the glide after it takes; written by whoever asks for the catch-up
  // (active flag 0x1).
  float catch_up_point[4];
  int32_t catch_up_mode;
  int32_t catch_up_angle;
};
static_assert(sizeof(LOCOMOTION_BLOCK) <= 496, "the locomotion block fits the parameter block");

// The snapshot of the last exit, kept in the ANIM_STATE history block (its
// exit time and requested move are the state's history time and move).
struct LOCOMOTION_SNAPSHOT {
  LOCOMOTION_SELECTION active;
  uint32_t pending_move;
  const LOCOMOTION_ENTRY* overlay;
};
static_assert(sizeof(LOCOMOTION_SNAPSHOT) <= 160, "the snapshot fits the history block");

LOCOMOTION_BLOCK* MultiAnim_LocomotionBlock(ANIM_STATE* state);
const LOCOMOTION_BLOCK* MultiAnim_LocomotionBlock(const ANIM_STATE* state);
LOCOMOTION_SNAPSHOT* MultiAnim_LocomotionSnapshot(ANIM_STATE* state);
// The active selection, pending move and overlay of the state's locomotion
// block copied into its snapshot (nothing outside the locomotion state).
void Anim_SaveLocomotionSnapshot(ANIM_STATE* state);
// The block of an actor whose state is the locomotion state; null otherwise.
// Inline: the step asks it of each of its parts, dozens of times a frame.
inline LOCOMOTION_BLOCK* MultiAnim_GetActionBlock(const GAME_ACTOR* actor) {
  ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  return s && s->desc == &ANIM_STATE_ACTION ? Anim_StateParams<LOCOMOTION_BLOCK>(s) : nullptr;
}

void MultiAnim_EndActionStep(GAME_ACTOR* actor, int32_t next_step);
void MultiAnim_ResetActionBlock(ANIM_STATE* state, uint32_t options);

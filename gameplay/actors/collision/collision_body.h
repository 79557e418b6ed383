// An actor's collision body: what the contact passes read and move every
// frame (flags, priority, radius and capped radius that follow the actor's
// scale, the eight-frame contact history, the push carried between frames,
// the chain of linked actors that move with it) and references to its work
// records, which hold the joint positions the limb contact predicts from and
// the per-joint reactions of bent limbs. Bodies and work records come from
// static pools, one entry of each per actor, attached at match start.
//
// A history entry is the body's contact mask of one frame: bit n of the
// 64-bit value (word low, flags high) means it touched the actor whose id is
// n. Bits 28, 29 and 31 of the flags word also record what moved the body
// that frame (clamped into a rectangle, pushed back inside the court,
// blocked and moved to the contact point).
#pragma once
#include <cstdint>

#include "engine/math/quaternion.h"

struct GAME_ACTOR;

constexpr int32_t BODY_POOL = 107;
constexpr int32_t BODY_HISTORY = 8;
constexpr int32_t BODY_JOINTS = 25;          // joints the limb contact predicts
constexpr int32_t BODY_REACTION_JOINTS = 21;  // joints a push can bend

// Body flags.
constexpr uint32_t COLLISION_BODY_CONTACTS = 1u << 0;      // takes part in contacts
constexpr uint32_t COLLISION_BODY_HOLD_CHECK = 1u << 1;    // the contact step runs the hold
constexpr uint32_t COLLISION_BODY_COURT_PUSH = 1u << 2;    // the contact step runs the court push
constexpr uint32_t COLLISION_BODY_PRIORITY_BITS = 3u << 5;  // moves by priority
constexpr uint32_t COLLISION_BODY_HOLD_ACTIVE = 1u << 7;   // the blocked-movement hold is on
constexpr uint32_t COLLISION_BODY_BLOCKED = 1u << 8;
constexpr uint32_t COLLISION_BODY_FIXED = 1u << 9;         // never moved by a push
constexpr uint32_t COLLISION_BODY_POSITION_SET = 1u << 10;  // moved directly

// History flag bits (the entry's flags word).
constexpr uint32_t BODY_HISTORY_CLAMPED = 1u << 28;
constexpr uint32_t BODY_HISTORY_PUSHED_IN = 1u << 29;
constexpr uint32_t BODY_HISTORY_BLOCKED = 1u << 31;

struct BODY_HISTORY_ENTRY {
  uint32_t word;   // contact bits of actor ids 0..31
  uint32_t flags;  // contact bits of ids 32..63, and the history bits
};
static_assert(sizeof(BODY_HISTORY_ENTRY) == 8, "two words");

// The 400-byte work record: the joint positions of the last pose.
struct BODY_LIMB_RECORD {
  float joints[BODY_JOINTS][4];
};
static_assert(sizeof(BODY_LIMB_RECORD) == 400, "25 points");

// The 800-byte contact work record: the joint positions the pose moves to,
// the per-frame values of the contact step and the prediction terms.
struct BODY_CONTACT_RECORD {
  float target_joints[BODY_JOINTS][4];
  float court_allowance[2];  // x, then z: the feet's reach beyond the body
  int32_t frame_words[2];
  float offset[4];    // added to every predicted point
  float step[4];      // this frame's root step
  float velocity[4];  // per-joint drift per sub-step
  float unused[BODY_JOINTS - 4][4];
};
static_assert(sizeof(BODY_CONTACT_RECORD) == 800, "contact work record");

// The link record: its second word names the contact work record.
struct BODY_LINK_RECORD {
  int32_t word;
  BODY_CONTACT_RECORD* contact;
};

// One bendable joint's reaction.
struct LIMB_REACTION {
  float strength;
  float blend;
  int32_t words[2];
  KZQUATERNION offset;  // the bend, applied over the pose
};
static_assert(sizeof(LIMB_REACTION) == 32, "reaction record");

struct LIMB_PART_ROW;

// The limb work record: the limb state of the body, the reactions of its
// bendable joints (672 bytes of them) and the mask of joints bent this
// frame.
struct BODY_REACTION_RECORD {
  int32_t kind_word;                 // 141
  const LIMB_PART_ROW* part_table;   // the module's constant part table
  int32_t state[16];
  float limits[4];  // -1: none
  int32_t words[7];
  LIMB_REACTION reactions[BODY_REACTION_JOINTS];
  uint32_t bent_mask;  // joints bent this frame
  int32_t last_word;   // -1
};

struct COLLISION_BODY;
// A handler between actors of one kind; nonzero cancels the push.
using BODY_CONTACT_HANDLER = int32_t (*)(GAME_ACTOR* self, GAME_ACTOR* other, float self_push[4],
                                         float other_push[4]);

struct COLLISION_BODY {
  BODY_LINK_RECORD* link;
  BODY_LIMB_RECORD* limb;
  int32_t priority;  // -100 for actors that are neither players nor bench players
  uint32_t flags;    // COLLISION_BODY_*
  uint16_t kind_mask;  // shape kinds this body collides with
  BODY_HISTORY_ENTRY history[BODY_HISTORY];
  float radius;
  float capped_radius;  // min(radius, scale x 30.48)
  // -1 none: as handler against an opponent, as non-handler, as opponent
  // of a handler, as non-handler against a handler.
  float push_overrides[4];
  float cleared;
  float blocked_since;
  float last_unblocked;
  GAME_ACTOR* linked_actor;  // next of the ring moved with it, null none
  float next_check_time;     // the hold waits until then
  BODY_REACTION_RECORD* reactions;
  // What the contact passes carry from frame to frame.
  int32_t countdown;
  float accumulated_push[4];
  float pending[4];  // displacement carried into the next frame
  float carry_timer;
  BODY_CONTACT_HANDLER handler;  // null none
  uint32_t joint_exclusion;       // joints no limb part may use this frame
  uint32_t joint_exclusion_copy;
  // Points that follow the actor when it is moved directly.
  int32_t point_count;
  float (*points)[4];
  float protected_until;  // game time; a body that just came on the floor
};

// The actor's collision radius in centimetres, a multiple of its scale.
float Actor_GetCollisionRadius(const GAME_ACTOR* actor);
// Radius and capped radius (at most scale x 30.48) into the actor's body;
// nothing without a body.
void Actor_RefreshCollisionRadius(GAME_ACTOR* actor);

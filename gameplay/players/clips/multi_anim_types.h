// The records of a multi-actor animation search: the constant candidate
// rows of a table, the request a caller builds on its stack, the match the
// search fills and the caller starts, and the participant record a running
// multi-actor state keeps at the start of its parameter block. All of them
// live only in memory and hold native pointers. The records sit here,
// below the animation layer, because the animation states, the ball and the
// team AI hold and pass them; the search is the multi-actor code's.
#pragma once
#include <cstddef>
#include <cstdint>

#include "gameplay/actors/core/anim_ref_types.h"

struct GAME_ACTOR;
struct ANIM_CLIP;
struct ANIM_MULTI_CLIP;

constexpr int32_t MULTI_ANIM_PARTICIPANTS = 12;
constexpr float MULTI_ANIM_NO_SCORE = 3.4028235e38f;

// Candidate flag word bits the search reads by name.
constexpr uint32_t MULTI_ANIM_BY_NAME = 1u << 0;           // look the animations up at search time
constexpr uint32_t MULTI_ANIM_SKIP_PATH_TEST = 1u << 1;    // ValidateAgainstActors passes
constexpr uint32_t MULTI_ANIM_SKIP_INTERRUPT = 1u << 3;    // no interruption-point test
constexpr uint32_t MULTI_ANIM_FACE_EXACTLY = 1u << 4;      // constraint kind 1 may turn the alignment
constexpr uint32_t MULTI_ANIM_DIRECTION_BITS = 0xFFu << 5;  // bits 5..12: ahead, +45, -45, +90, -90, +135, -135, 180
constexpr uint32_t MULTI_ANIM_OFFBALL_BITS = 0xFu << 13;    // bits 13..16: the off-ball placement tests
// Participant flag word bits.
constexpr uint32_t MULTI_ANIM_PART_SAME_HEIGHT = 1u << 0;
constexpr uint32_t MULTI_ANIM_PART_HAND_CLEAR = 1u << 1;
constexpr uint32_t MULTI_ANIM_PART_HAND_SET = 1u << 2;
constexpr uint32_t MULTI_ANIM_PART_CPU_RELEASE = 1u << 3;  // the opponent relation binds only computer actors; released at start
constexpr uint32_t MULTI_ANIM_PART_CPU_ONLY = 1u << 4;
constexpr uint32_t MULTI_ANIM_PART_OPPONENT_BITS = 0xFu << 5;  // bits 5..8: opponent of request word 1..4

// A slot's required name meaning any player; 0 means the same, so slots
// left zero constrain nobody.
constexpr uint32_t MULTI_ANIM_ANY_PLAYER = 0xf11c4437u;

// One participant slot of a candidate. The search reads the first four
// words; group fitting (teamai/states/group_fitting.h) also reads the flag word's
// higher bits, the exemption word and the required name, and the
// expression layer the tracker clip.
struct MULTI_ANIM_SLOT {
  int32_t role;    // 0 ends the slots
  uint32_t flags;  // participant flag word; the search uses the low 16 bits
  float position_weight;
  float angle_weight;
  uint32_t height_exempt_high = 0;  // bits 32..63 of the height-exemption mask, the flag word its low half
  uint32_t required_name = 0;       // player name hash; 0 or MULTI_ANIM_ANY_PLAYER: any
  int32_t tracker_clip = 0;         // a situation-tracker clip played at the group start; 0 none
};

struct MULTI_ANIM_CANDIDATE {
  // The animation and its mirror image (name hash, resolved multi-actor
  // resource); a hash of 0 or ANIM_NO_ANIMATION_HASH means none.
  ANIM_REF animations[2];
  MULTI_ANIM_SLOT participants[MULTI_ANIM_PARTICIPANTS];
  uint32_t flags_a;  // the candidate flag word
  float weight;      // preference weight
  float distance_weight;
  float angle_weight;
  float start_time;     // seconds into the animation; 0 or negative reads 0
  float facing_offset;  // degrees, for the direction constraints
  uint32_t flags_b;     // a second filter word the weighted picks compare
};

struct MULTI_ANIM_CONSTRAINT {
  int32_t kind;  // 0 none, 1 face the point exactly, 2 turn toward it within the allowed directions
  float point[4];
};

struct MULTI_ANIM_REQUEST {
  GAME_ACTOR* actors[MULTI_ANIM_PARTICIPANTS];  // word k: the actor of role k + 1; word 0 the requester
  MULTI_ANIM_CONSTRAINT constraints[2];
  uint32_t mask;
  uint32_t value;
};

struct MULTI_ANIM_WEIGHTS {
  float position;
  float angle;
};

// The participant list of a match: the resource, the actors in slot
// order, their weights and the playback parameters.
struct MULTI_ANIM_PARTICIPANT_LIST {
  const ANIM_MULTI_CLIP* resource;
  GAME_ACTOR* actors[MULTI_ANIM_PARTICIPANTS];
  MULTI_ANIM_WEIGHTS weights[MULTI_ANIM_PARTICIPANTS];
  int32_t count;  // 1..12
  float start_time;
  float blend_time;
  float correction_window;
  float rate;
  int32_t ball_hand;     // the ball-hand switch
  int32_t turn_by_root;  // the turn-by-root switch
};

struct MULTI_ANIM_TARGET {
  float position[4];  // x, 0, z, 1
  int32_t heading;    // 16-bit angle, 0..65535
  int32_t zero[2];
};

struct MULTI_ANIM_ALIGNMENT {
  float scale;      // the participants' mean model scale
  float anchor[4];  // x, 0, z, 1
  MULTI_ANIM_TARGET targets[MULTI_ANIM_PARTICIPANTS];
};

struct MULTI_ANIM_MATCH {
  const MULTI_ANIM_CANDIDATE* candidate;
  int32_t mirrored;  // 0 the animation, 1 its mirror image
  int32_t lead;      // the slot the requesting actor takes
  MULTI_ANIM_PARTICIPANT_LIST list;
  MULTI_ANIM_ALIGNMENT alignment;
  // The collision strategies' words: each participant's vertical launch
  // (cm/s, cm/s^2), the time left to the contact (s) and the time scale.
  float launch_speed[2];
  float launch_accel[2];
  float available_time;
  float time_scale;
};

// The participant record of a running multi-actor state, at the start of
// its parameter block (MultiAnim_GetParticipantBlock).
struct MULTI_ANIM_PARTICIPANT {
  const ANIM_MULTI_CLIP* resource;  // also the identity of the group
  float target[4];
  int32_t target_heading;
  int32_t slot;
  GAME_ACTOR* next;  // the ring
  uint32_t candidate_flags;    // mirrored when the match is
  uint32_t participant_flags;  // mirrored when the match is
  const ANIM_CLIP* animation;  // this participant's part
  float scale;
  int32_t ball_hand;  // 0 none, 1 or 2
  float ball_hand_target[4];
  float error[2];  // target minus position at the start, x and z
  float progress;  // the correction fraction applied so far
  float correction_start;
  float correction_end;
  // State-specific words: the off-ball state's lead mark and caller values,
  // the arena introduction's arrival point and time, the synchronised
  // state's (teamai/states/synced_multi.h) instance key, accumulated pair turn,
  // hand-contact flag and free-turn latch and time, the body contact's kind
  // and end times.
  int32_t lead_mark;
  int32_t value_b;
  int32_t value_a;
  float arrival[4];
  float arrival_time;
  int32_t instance_key;
  int32_t pair_turn;
  int32_t hand_contact;
  int32_t free_turn_latch;
  float free_turn_time;
  // The body contact's kind (0..4) and the two times past the later of
  // which its shared clip ends.
  int32_t contact_kind;
  float contact_end_times[2];
};

// 1 when the candidate's flag words pass the situation masks of the
// weighted picks: (flags_a & mask_a) == value_a and (flags_b & mask_b) == value_b.
struct MULTI_ANIM_SITUATION_MASKS {
  uint32_t mask_a, mask_b;
  uint32_t value_a, value_b;
};
inline int32_t MultiAnim_PassesMasks(const MULTI_ANIM_CANDIDATE& c, const MULTI_ANIM_SITUATION_MASKS& m) {
  return (c.flags_a & m.mask_a) == m.value_a && (c.flags_b & m.mask_b) == m.value_b ? 1 : 0;
}

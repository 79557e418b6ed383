// The candidates of a multi-actor animation (a pass and catch, a collision,
// a reaction of several players) as the constant tables hold them, and the
// match record a search fills for the candidate it keeps. Both live only in
// memory; the match holds native pointers.
#pragma once
#include <cstddef>
#include <cstdint>

#include "gameplay/anim/clip/anim_ref.h"

struct GAME_ACTOR;

constexpr int32_t MULTI_ANIM_PARTICIPANTS = 4;
constexpr uint32_t MULTI_ANIM_BY_NAME = 1u << 26;  // flag word A: the animations are looked up by name hash
constexpr float MULTI_ANIM_NO_SCORE = 3.4028235e38f;

// Roles of a participant entry: the searching actor, then the second, third
// and fourth actor given to a role search; any other value counts as the
// searching actor, and 0 ends the entries.
enum MULTI_ANIM_ROLE : int32_t {
  MULTI_ANIM_ROLE_END = 0,
  MULTI_ANIM_ROLE_SEARCHER = 2,
  MULTI_ANIM_ROLE_SECOND = 3,
  MULTI_ANIM_ROLE_THIRD = 4,
  MULTI_ANIM_ROLE_FOURTH = 5,
};

struct MULTI_ANIM_PARTICIPANT {
  int32_t role;       // MULTI_ANIM_ROLE
  uint32_t words[7];  // the placement code's
};

struct MULTI_ANIM_CANDIDATE {
  // With MULTI_ANIM_BY_NAME the name hashes are looked up at search time;
  // otherwise the references resolved at game start are used.
  ANIM_REF animations[2];
  MULTI_ANIM_PARTICIPANT participants[MULTI_ANIM_PARTICIPANTS];
  uint32_t flags_a;  // filter; MULTI_ANIM_BY_NAME
  uint32_t flags_b;  // filter
  float weight;
  float placement[2];  // the two placement parameters
  float start_time;    // seconds into the animation; negative reads 0
  uint32_t words_168[2];
};
static_assert(sizeof(MULTI_ANIM_CANDIDATE) == 176, "candidate row");
static_assert(offsetof(MULTI_ANIM_CANDIDATE, participants) == 16 && offsetof(MULTI_ANIM_CANDIDATE, flags_a) == 144 &&
                  offsetof(MULTI_ANIM_CANDIDATE, weight) == 152 && offsetof(MULTI_ANIM_CANDIDATE, start_time) == 164,
              "candidate words");

// The masks a candidate's flag words are filtered with: it takes part when
// (flags_a & mask_a) == value_a and (flags_b & mask_b) == value_b.
struct MULTI_ANIM_SITUATION_MASKS {
  uint32_t mask_a, mask_b;
  uint32_t value_a, value_b;
};

struct MULTI_ANIM_MATCH {
  const MULTI_ANIM_CANDIDATE* candidate;
  int32_t which;  // role searches: 0 the first animation, 1 the second
  GAME_ACTOR* actors[MULTI_ANIM_PARTICIPANTS];  // role searches: by entry
  int32_t participant_count;                    // 1..4
  ANIM_CLIP* animation;                         // role searches
  int32_t searcher_entry;                       // role searches: the entry of the searching actor
  // The placement code's (teamai/group_fitting.h): the group origin and
  // 16-bit heading, the participants' mean model scale, the channel table.
  float origin[4];
  int32_t heading;
  float scale;
  const struct ANIM_MULTI_CLIP* channels;
  float start_time;                             // role searches
  float rate;                                   // role searches: 1.0
};

// 1 when the candidate passes the masks.
inline int32_t MultiAnim_PassesMasks(const MULTI_ANIM_CANDIDATE& c, const MULTI_ANIM_SITUATION_MASKS& m) {
  return (c.flags_a & m.mask_a) == m.value_a && (c.flags_b & m.mask_b) == m.value_b ? 1 : 0;
}

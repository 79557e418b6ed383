// The contact-animation reference tables: the compiled records the pair
// animations (bumps, reactions, hand checks, box-outs) are chosen from.
// Every record opens with two animation references (one side and its
// mirror) and a multi-actor word (bit 0: both name multi-actor resources,
// whose first participant's animation stands for the record); the fields
// after the head belong to the modules that play the records. The name
// hashes are compiled in; the resolution pass at each game start turns them
// into resources (first in the gameplay animation group, then anywhere)
// and derives the timed rows' headings. The default clip set's only
// contact motions are the back-down's post step and shove pairs
// (post_tables.h); every other row names no animation. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/clip/anim_ref.h"

struct ANIM_CLIP;

struct MULTIANIM_REF_HEAD {
  ANIM_REF refs[2];
  uint32_t multi_word;
};
static_assert(sizeof(MULTIANIM_REF_HEAD) == 20, "the common head");

struct MULTIANIM_PAIR_RECORD {
  MULTIANIM_REF_HEAD head;
  int32_t angles[2];  // degrees
  float times[2];     // seconds
  int32_t value;
};
static_assert(sizeof(MULTIANIM_PAIR_RECORD) == 40, "pair record");

struct MULTIANIM_REACTION_ROW {
  MULTIANIM_REF_HEAD head;
  int32_t angles[2];  // degrees, side 0 and side 1
  float partner_blend;
  float gap_time;
  int32_t side_rule;  // 0 the state's side, 1 handedness, 2 the state's other side
  int32_t looping;
  float start_time;
  float blend_time;
  float layer_rate;
  uint32_t behaviour_flags;
  float layer_time;
  int32_t word;
};
static_assert(sizeof(MULTIANIM_REACTION_ROW) == 68, "reaction row");

struct MULTIANIM_TIMED_ROW {
  MULTIANIM_REF_HEAD head;
  int32_t words[5];
  int32_t headings[2];  // derived by the resolution pass, one per reference
};
static_assert(sizeof(MULTIANIM_TIMED_ROW) == 48, "timed row");

// The blend row's head and its one float (24 bytes: the head alone fills
// the 20 a row was once given).
struct MULTIANIM_BLEND_ROW {
  MULTIANIM_REF_HEAD head;
  float value;
};

template <class ROW>
struct MULTIANIM_ROW_LIST {
  ROW* rows;  // null for an empty list
  int32_t count;
};
// Seven reaction levels without a partner, then seven with one.
struct MULTIANIM_LEVEL_SET {
  MULTIANIM_ROW_LIST<MULTIANIM_REACTION_ROW> alone[7];
  MULTIANIM_ROW_LIST<MULTIANIM_REACTION_ROW> partnered[7];
};

constexpr int32_t MULTIANIM_PAIR_GRID = 7 * 2 * 7;
constexpr int32_t MULTIANIM_SHORT_PAIR_TABLES = 14;
constexpr int32_t MULTIANIM_LEVEL_SETS = 29;
constexpr int32_t MULTIANIM_PLAIN_REACTION_TABLES = 7;
constexpr int32_t MULTIANIM_TIMED_LISTS = 13;
constexpr int32_t MULTIANIM_BLEND_ROWS = 8;

// The tables as the resolution pass walks them.
struct MULTIANIM_CONTACT_TABLES {
  MULTIANIM_PAIR_RECORD* grid[2];  // two parallel arrays of MULTIANIM_PAIR_GRID
  MULTIANIM_ROW_LIST<MULTIANIM_PAIR_RECORD> short_tables[MULTIANIM_SHORT_PAIR_TABLES];  // 26 records
  MULTIANIM_PAIR_RECORD* square;  // 2 x 2
  MULTIANIM_PAIR_RECORD* singles[3];
  MULTIANIM_LEVEL_SET* level_sets;  // MULTIANIM_LEVEL_SETS, 223 rows
  MULTIANIM_ROW_LIST<MULTIANIM_REACTION_ROW> plain[MULTIANIM_PLAIN_REACTION_TABLES];  // 7, 7, 2, 2, 2, 2, 1
  MULTIANIM_ROW_LIST<MULTIANIM_TIMED_ROW> timed[MULTIANIM_TIMED_LISTS];              // 157 rows
  MULTIANIM_BLEND_ROW* blend;                                                         // 8
  uint8_t* scratch;  // 272 bytes: the copy of the reaction row in play
  int32_t* counters;  // two
};
MULTIANIM_CONTACT_TABLES* MultiAnim_GetContactTables();

// Resolves every reference of every table (game start, after the packages
// are loaded) in the tables' order; clears the scratch record and counters.
void MultiAnim_ResolveContactTables();
void MultiAnim_ResolveRefRows40(MULTIANIM_PAIR_RECORD* records, int32_t n);
void MultiAnim_ResolveRefRows68(MULTIANIM_REACTION_ROW* rows, int32_t n);
void MultiAnim_ResolveRowList(const MULTIANIM_ROW_LIST<MULTIANIM_REACTION_ROW>& list);
void MultiAnim_ResolveTimedRows(MULTIANIM_TIMED_ROW* rows, int32_t n);
// The 16-bit heading of the planar root displacement over the first 0.4 s
// of reference k's animation (0 without one).
int32_t MultiAnim_GetRefHeading(MULTIANIM_TIMED_ROW* row, int32_t k);
// The animation reference k stands for, resolved first when still null:
// the resource itself, or with the multi-actor word the first
// participant's animation of it; null without one.
const ANIM_CLIP* MultiAnim_GetRefAnimation(MULTIANIM_REF_HEAD* record, int32_t k);

// The animation-choice modules' own tables and their game-start resolution.
// Each table is a constant row array that names animations by name hash;
// a resolver walks it at game start, stores next to every hash the loaded
// resource by the reference reading rule (Anim_ResolveNameHash) and, for
// rows with derived values, computes them from the resolved clip. A
// resolver overwrites, so resolving twice gives the same cells; a hash of
// 0 or the none hash is never looked up and leaves a null cell.
//
// Every table is reached through a descriptor {rows, count} kept in one
// record (Anim_GetModuleTables) so that tests can install their own. Rows
// whose animations are known are held as written; a table of which only the
// size and layout are known holds no rows, so nothing is resolved or picked
// from it.
// Sequence rows and contact-event rows are the reference tables' own kinds
// and resolve through their row resolvers. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/anim/state/anim_tables.h"
#include "gameplay/players/clips/resource_fixups.h"  // the animation graph type

struct ANIM_CHOICE_TABLE;
struct ANIM_MULTI_CLIP;

// ------------------------------------------------------------- containers

// A list of reference pairs: either the pairs themselves or pointers to
// them (exactly one of the two is set); an absent list is a null pointer.
struct ANIM_PAIR_LIST {
  ANIM_REF* refs;
  ANIM_REF* const* ref_pointers;
  int32_t count;
};

// A list of pair-list pointers.
struct ANIM_PAIR_LIST_SET {
  const ANIM_PAIR_LIST* const* lists;
  int32_t count;
};

// The entry-state chooser's table set: three pair lists, then three lists
// of pair-list pointers.
struct ANIM_CHOICE_SET {
  const ANIM_PAIR_LIST* lists[3];
  ANIM_PAIR_LIST_SET list_sets[3];
};

// One pair list, three further lists, then five groups of three.
struct ANIM_CHOICE_TREE {
  const ANIM_PAIR_LIST* root;
  const ANIM_PAIR_LIST* branches[3];
  const ANIM_PAIR_LIST* groups[5][3];
};

struct ANIM_CHOICE_TREE_TABLE {
  const ANIM_CHOICE_TREE* rows;
  int32_t count;
};

// Rows of `stride` bytes, each beginning with `refs_per_row` adjacent
// references and then the row's own data: plain reference arrays (stride
// 8) and the one- and two-reference rows of the modules.
struct ANIM_REF_ROW_TABLE {
  void* rows;
  int32_t count;
  int32_t stride;
  int32_t refs_per_row;
};

// Rows of 44 words with two references at their start.
struct ANIM_GROUP_ROW {
  ANIM_REF a;
  ANIM_REF b;
  uint32_t words[40];
};
static_assert(sizeof(ANIM_GROUP_ROW) == 176, "44 words");

constexpr uint32_t ANIM_GROUP_ROWS_SKIP = 1u << 26;  // the table is left alone

struct ANIM_GROUP_ROW_TABLE {
  ANIM_GROUP_ROW* rows;
  int32_t count;
  uint32_t flags;
};

// Contest rows: 14 words, references at words 0-1 and 2-3.
struct ANIM_CONTEST_ROW {
  ANIM_REF a;
  ANIM_REF b;
  uint32_t words[10];
};
static_assert(sizeof(ANIM_CONTEST_ROW) == 56, "14 words");

struct ANIM_CONTEST_TABLE {
  ANIM_CONTEST_ROW* rows;
  int32_t count;
};

constexpr int32_t ANIM_CONTEST_CLIPS = 3;

// The free-throw routine's clips: the two fallbacks (left-handed, other)
// and its eight other clips.
constexpr int32_t ANIM_FREE_THROW_FALLBACKS = 2;
constexpr int32_t ANIM_FREE_THROW_ROUTINE_CLIPS = 8;
struct ANIM_FREE_THROW_CLIPS {
  ANIM_REF fallback[ANIM_FREE_THROW_FALLBACKS];
  ANIM_REF routine[ANIM_FREE_THROW_ROUTINE_CLIPS];
};

// Group pose rows: two references and four participant slot keys (1-5 the
// first team record's court slots, 6-10 the second's; row 0 is empty).
struct ANIM_GROUP_POSE_ROW {
  ANIM_REF a;
  ANIM_REF b;
  uint8_t slot_keys[4];
  uint32_t spare;
};
static_assert(sizeof(ANIM_GROUP_POSE_ROW) == 24, "six words");

struct ANIM_GROUP_POSE_TABLE {
  ANIM_GROUP_POSE_ROW* rows;
  int32_t count;
};

constexpr int32_t ANIM_GROUP_POSE_REQUESTS = 10;

// A request for a group pose: the chosen row, its mirror flag and the four
// participants.
struct ANIM_GROUP_POSE_REQUEST {
  int32_t row;
  int32_t mirrored;
  struct GAME_ACTOR* participants[4];
};

struct ANIM_GROUP_POSE_STATE {
  ANIM_GROUP_POSE_REQUEST requests[ANIM_GROUP_POSE_REQUESTS];
  int32_t active;
  int32_t current;
  float start_time;
};

// Pair placement rows (15 words): the pair (plain, then mirrored), the
// distance limits and ranges its starter reads, and three values derived
// at game start from the plain clip: the partner's x and z offsets and
// angle.
struct ANIM_TURN_ROW {
  ANIM_REF* pair;
  float min_distance;
  float far_limit;
  float near_limit;
  int32_t w_range[2];
  int32_t f_range[2];
  int32_t base_angle;
  float two;
  uint32_t flags;
  uint32_t spare;
  float offset_x;
  float offset_z;
  int32_t angle;
};

struct ANIM_TURN_TABLE {
  ANIM_TURN_ROW* rows;
  int32_t count;
};

constexpr uint32_t ANIM_BODY_UP_GRAPH_CONTEXT = 0x5502A769u;

// Screen rows (11 words). The angle tolerance and the stays-inside flag
// are constants of the data; the rest is derived at game start.
struct ANIM_SCREEN_ROW {
  ANIM_REF ref;
  int32_t angle_tolerance;
  int32_t start_heading;
  int32_t partner_heading;
  int32_t partner_bearing;
  float partner_offset_x;
  float partner_offset_z;
  float root_end_x;
  float root_end_z;
  int32_t stays_inside;
};
static_assert(sizeof(ANIM_SCREEN_ROW) == 44, "11 words");

struct ANIM_SCREEN_TABLE {
  ANIM_SCREEN_ROW* rows;
  int32_t count;
};

struct ANIM_CHOICE_TABLE_LIST {
  const ANIM_CHOICE_TABLE* const* tables;
  int32_t count;
};

struct ANIM_SEQUENCE_TABLE {
  ANIM_SEQUENCE_ROW* rows;
  int32_t count;
};

struct ANIM_CONTACT_EVENT_TABLE {
  CONTACT_EVENT_ROW* rows;
  int32_t count;
};

// The play table's rows, named by the play list's row indices.
struct ANIM_NODE_ROW {
  ANIM_REF ref;
  uint32_t words[2];
};

struct ANIM_NODE_TABLES {
  const int32_t* play_list;  // row indices into rows
  int32_t play_count;
  ANIM_NODE_ROW* rows;
  int32_t row_count;
};

// The record Anim_PrepareNodeRows fills.
struct ANIM_NODE_ROW_STATE {
  int32_t ready;
  int32_t play_word;  // the row index prepared
  const ANIM_NODE_ROW* row;
};

// ------------------------------------------------------------ the tables

constexpr int32_t ANIM_CHOICE_TREE_WORDS = 10;
constexpr int32_t ANIM_SEQUENCE_TABLES = 7;
constexpr int32_t ANIM_STATE_EVENT_TABLES = 12;
constexpr int32_t ANIM_STATE_GROUP_TABLES = 6;
constexpr int32_t ANIM_STATE_REF_TABLES = 3;
constexpr int32_t ANIM_STATE_MODULE_TABLES = 7;
constexpr int32_t ANIM_STATE_COUNTED_TABLES = 23;
constexpr int32_t ANIM_STATE_REACTION_TABLES = 3;  // moves 152, 153, 154
constexpr int32_t ANIM_MULTI_TABLES = 20;
constexpr int32_t ANIM_PAIR_ROW_TABLES = 2;
constexpr int32_t ANIM_PAIR_LIST_TABLES = 3;  // the four-pair, six-pair and two-pair lists
constexpr int32_t ANIM_PAIR_RETRY_SLOTS = 2;

struct ANIM_PAIR_RETRY_SLOT {
  struct GAME_ACTOR* actor;
  float deadline;
};

struct ANIM_MODULE_TABLES {
  ANIM_CHOICE_TREE_TABLE choice_trees;
  ANIM_GROUP_ROW_TABLE group_rows;  // the chooser's own table, resolved on first use
  ANIM_CONTEST_TABLE contest_rows;
  ANIM_REF* contest_clips;  // ANIM_CONTEST_CLIPS cells
  ANIM_FREE_THROW_CLIPS* free_throw_clips;
  ANIM_GROUP_POSE_TABLE group_poses;
  ANIM_CHOICE_TABLE_LIST choice_tables_o;
  ANIM_TURN_TABLE turn_rows;
  ANIM_REF_ROW_TABLE pair_rows[ANIM_PAIR_ROW_TABLES];
  ANIM_REF_ROW_TABLE pair_lists[ANIM_PAIR_LIST_TABLES];
  ANIM_REF_ROW_TABLE multi_tables[ANIM_MULTI_TABLES];

  ANIM_REF_ROW_TABLE state_ref_tables[ANIM_STATE_REF_TABLES];
  ANIM_CHOICE_TABLE_LIST state_module_tables;
  ANIM_REF_ROW_TABLE state_counted_tables[ANIM_STATE_COUNTED_TABLES];
  ANIM_REF_ROW_TABLE state_counted_pair;  // the second counted resolver's pair of tables
  ANIM_REF_ROW_TABLE reaction_tables[ANIM_STATE_REACTION_TABLES];
  ANIM_SEQUENCE_TABLE sequence_tables[ANIM_SEQUENCE_TABLES];
  ANIM_CONTACT_EVENT_TABLE state_event_tables[ANIM_STATE_EVENT_TABLES];
  ANIM_GROUP_ROW_TABLE state_group_tables[ANIM_STATE_GROUP_TABLES];
  ANIM_SCREEN_TABLE screen_rows;
  ANIM_NODE_TABLES node_rows;
};

// The live descriptors; tests overwrite them and put the program's own
// back with Anim_RestoreModuleTables.
ANIM_MODULE_TABLES* Anim_GetModuleTables();
void Anim_RestoreModuleTables();

// ------------------------------------------------------------- resolvers

// Each pair in order; the last resource (null for an absent or empty list).
ANIM_CLIP* Anim_ResolvePairList(const ANIM_PAIR_LIST* list);
void Anim_ResolveChoiceSet(const ANIM_CHOICE_SET* set);
void Anim_ResolveChoiceTree(const ANIM_CHOICE_TREE* tree);
// Clears the ten per-game words, then resolves the module's trees.
void Anim_ResetChoiceTrees();
int32_t* Anim_GetChoiceTreeWords();  // ANIM_CHOICE_TREE_WORDS words
// Both references of every row; nothing when the table has the skip bit.
void Anim_ResolveGroupRows(const ANIM_GROUP_ROW_TABLE* table);
void Anim_ResolveContestClips();
// Clears the two contest globals, resolves the contest rows, then the clips.
void Anim_ResolveContestTables();
int32_t* Anim_GetContestGlobals();  // two words
void Anim_ResolveFreeThrowClips();
void Anim_ResetGroupPoses();
ANIM_GROUP_POSE_STATE* Anim_GetGroupPoseState();
void Anim_ResolveGroupPoseTable();
void Anim_ResolveChoiceTablesO();
// Resolves the body-up graph and the pair placement rows with their
// derived values.
void Anim_ResolveTurnTables();
const void* Anim_GetContactGraph();  // the body-up graph's data, or null
// The two pair-row tables, the pair lists; clears the retry slots.
void Anim_ResolvePairTables();
ANIM_PAIR_RETRY_SLOT* Anim_GetPairRetrySlots();  // ANIM_PAIR_RETRY_SLOTS slots
// Every reference of every row: per row the first, then the second.
void Anim_ResolveMultiTables();

void Anim_ResolveStateChoiceTables();
// The two single-actor clips the state-choice resolver looks up first.
ANIM_CLIP* Anim_GetStateChoiceLookup(int32_t k);
void Anim_ResolveSequenceTables();
void Anim_ResolveStateRowTables();
void Anim_ResolveScreenRows();
void Anim_PrepareNodeRows();
const ANIM_NODE_ROW_STATE* Anim_GetNodeRowState();

// Rows of a reference-row table in place, by the reading rule.
void Anim_ResolveRefRowTable(const ANIM_REF_ROW_TABLE* table);

// The compiled-in tables that name animations by reference cell, the
// shapes the game-start resolvers walk, the rows that carry values derived
// from their resolved animation, and the accessors the state code reads
// rows through.
//
// Every table is reached through a descriptor {rows, count}; a descriptor
// left empty is a table without rows, whose pickers draw nothing. The
// resolvers' tables are gathered in one ANIM_REF_TABLES record: the
// program's own holds the rows known to it, and a test installs its own
// record in its place (Anim_SetRefTables). Resolvers write cells and
// derived words in place, never the constant words beside them, and never
// follow a choice row's link word: a linked list lies in the same table
// and is resolved in its own turn.
//
// A row whose animation is missing keeps its derived words at zero (or
// untouched where a resolver stores nothing without the event it reads).
// Main thread, game start only; deterministic.
#pragma once
#include <cstddef>
#include <cstdint>

#include "gameplay/anim/choice/anim_choice.h"
#include "gameplay/anim/clip/anim_ref.h"

struct ANIM_CLIP;
struct ANIM_MULTI_CLIP;
struct MIDAIR_CANDIDATE;
struct MULTI_ANIM_CANDIDATE;

template <typename ROW>
struct ANIM_ROWS {
  ROW* rows = nullptr;
  int32_t count = 0;
};

// ------------------------------------------------------------- containers

// A row or record whose two cells lie at +0 and +8, followed by N words of
// its consumer (rows of 20, 28 and 36 bytes: N = 1, 3, 5).
template <int N>
struct ANIM_TWO_CELL_ROW {
  ANIM_REF refs[2];
  uint32_t words[N];
};
static_assert(sizeof(ANIM_TWO_CELL_ROW<1>) == 20 && sizeof(ANIM_TWO_CELL_ROW<3>) == 28 &&
                  sizeof(ANIM_TWO_CELL_ROW<5>) == 36,
              "two-reference rows");
// The head of a record with references, reached through a pointer array.
struct ANIM_REF_RECORD {
  ANIM_REF refs[2];
};

// Either cell pointer may be null.
struct ANIM_PAIR_ROW {
  ANIM_REF* a;
  ANIM_REF* b;
  int32_t word;
};

// Rows with cell pointers at the first and the last word.
struct ANIM_LINK_ROW {
  ANIM_REF* first;
  uint32_t words[3];
  ANIM_REF* second;
};

// Zero-filled storage that the owning module fills at run time; a row whose
// cell pointer is still null is skipped.
struct ANIM_REGISTRATION_ROW {
  ANIM_REF* ref;
  uint32_t words[2];
};
constexpr int32_t ANIM_REGISTRATION_ROWS = 10;
constexpr int32_t ANIM_REGISTRATION_TABLES = 3;
// Table k (0..2) of ten rows; null outside.
ANIM_REGISTRATION_ROW* Anim_GetRegistrationTable(int32_t k);

// {cell, 0.7, 1.2, 1, 0, 0}
struct ANIM_OFFSET_ROW {
  ANIM_REF ref;
  float values[2];
  int32_t words[3];
};
static_assert(sizeof(ANIM_OFFSET_ROW) == 28, "offset row");

// {cell, 5.0, 12.0, 0, 0.3333}
struct ANIM_PHASE_ROW {
  ANIM_REF ref;
  float values[4];
};
static_assert(sizeof(ANIM_PHASE_ROW) == 24, "phase row");

// Items of the lists behind choice entries of kinds 6 (pairs) and 7 (single
// references), sorted by target angle; the entry's list is null-terminated.
struct ANIM_CHOICE_PAIR_ITEM {
  ANIM_REF* a;
  ANIM_REF* b;
  int32_t angle;
};
struct ANIM_CHOICE_REF_ITEM {
  ANIM_REF* ref;
  int32_t angle;
};
struct ANIM_CHOICE_WITH_PAIRS {
  ANIM_CHOICE entry;
  ANIM_CHOICE_PAIR_ITEM* const* items;
};
struct ANIM_CHOICE_WITH_REFS {
  ANIM_CHOICE entry;
  ANIM_CHOICE_REF_ITEM* const* items;
};

// ------------------------------------------------------------ choice lists

struct CHOICE_ROW;
// A row's link: none, another list of the same table (named by its first
// row) or a name hash. The resolvers never follow it.
enum CHOICE_LINK_KIND : uint32_t { CHOICE_LINK_NONE = 0, CHOICE_LINK_LIST = 1, CHOICE_LINK_HASH = 2 };
struct CHOICE_LINK {
  CHOICE_LINK_KIND kind;
  uint32_t hash;
  const CHOICE_ROW* list;
};

struct CHOICE_ROW {
  ANIM_REF ref;  // the no-animation hash: a row that plays nothing
  uint32_t selection;
  uint32_t value;  // bit pattern: 0xf8, a float, 0 or all ones
  CHOICE_LINK link;
  uint16_t percentage;
  int16_t angle;
  uint32_t extra;
  uint32_t mask;
};

// A list is named by its first row and closed by an end row: its first
// words 0, its link none, its mask 0x7fffff00.
constexpr uint32_t CHOICE_LIST_END_MASK = 0x7FFFFF00u;
constexpr uint32_t CHOICE_ROW_MASK = 0x7FFFFFF0u;
struct CHOICE_LIST {
  const CHOICE_ROW* first;
};
int32_t Anim_IsChoiceEndRow(const CHOICE_ROW* row);
// Rows of the list before its end row.
int32_t Anim_GetChoiceListLength(CHOICE_LIST list);
const CHOICE_ROW* Anim_GetChoiceRowList(const CHOICE_ROW* row);  // null unless the link is a list
uint32_t Anim_GetChoiceRowLinkHash(const CHOICE_ROW* row);       // 0 unless the link is a hash

// Three floats, a flag word and up to five lists; read by the choosers.
struct CHOICE_SET {
  float values[3];
  uint32_t flags;
  CHOICE_LIST lists[5];
};

// ------------------------------------------------------------ heading rows

struct HEADING_FOLLOW_UP {
  ANIM_REF ref;
  float values[3];
  int32_t angle;
};
struct HEADING_ROW {
  ANIM_REF main;
  uint32_t first_actor;  // nonzero: a multi-actor resource whose first actor gives the heading
  int32_t range[2];
  int32_t second_range[2];
  float sample_time;  // seconds
  HEADING_FOLLOW_UP follow_ups[3];
  int32_t heading;  // derived: 16-bit angle of the root travel
};
static_assert(sizeof(HEADING_FOLLOW_UP) == 24 && sizeof(HEADING_ROW) == 108 &&
                  offsetof(HEADING_ROW, sample_time) == 28 && offsetof(HEADING_ROW, heading) == 104,
              "heading row");

// ------------------------------------------------- rows with derived values

struct ANIM_MOTION_ROW {
  ANIM_REF ref;
  float distance;  // cm, planar root travel over the whole animation
  int32_t direction;
  int32_t turn;
  int32_t early_direction;  // over the first 0.05 s
  float early_speed;        // cm/s over the first 0.05 s
  uint32_t spare;
};
static_assert(sizeof(ANIM_MOTION_ROW) == 32, "motion row");

struct ANIM_EVENT_ROW {
  ANIM_REF ref;
  int32_t kind;
  uint32_t flags;
  float mark_x;  // event 161's first word, negated for a mirrored animation
  float mark_z;  // its third word
  float travel;
  int32_t end_heading;
};
static_assert(sizeof(ANIM_EVENT_ROW) == 32, "event row");

struct ANIM_TWO_REF_ROW {
  ANIM_REF a;
  ANIM_REF b;
  uint32_t flags;
  float forward_travel;   // z of A's whole root travel
  int32_t end_direction;  // angle of (-x, forward travel - z) over A's last 0.1 s
};
static_assert(sizeof(ANIM_TWO_REF_ROW) == 28, "two-reference row");

struct ANIM_DIRECTION_ROW {
  ANIM_REF ref;
  int32_t direction;
  float distance;
};
static_assert(sizeof(ANIM_DIRECTION_ROW) == 16, "direction row");

struct ANIM_SEQUENCE_ROW {
  ANIM_REF a;
  ANIM_REF b;
  float duration;     // A's
  float time_scale;   // A's second header float
  uint32_t word_c;    // A's third header word
};
static_assert(sizeof(ANIM_SEQUENCE_ROW) == 28, "sequence row");

// Flag bits of contact-event rows.
constexpr uint32_t CONTACT_ROW_MULTI = 1u << 0;
constexpr uint32_t CONTACT_ROW_PLACEMENT = 1u << 1;
constexpr uint32_t CONTACT_ROW_BY_NAME = 1u << 9;
constexpr uint32_t CONTACT_ROW_HAND_PLANTS = 1u << 15;
constexpr uint32_t CONTACT_ROW_SECOND_HAND = 1u << 16;

struct CONTACT_EVENT_ROW {
  ANIM_REF a;
  ANIM_REF b;  // the mirrored variant
  uint32_t flags;
  float angle;     // degrees
  float distance;  // cm
  float early_speed;
  float contact_time;   // event 95
  float lift_times[4];  // events 40, -1 when missing
  float plant_times[4]; // events 41, -1 when missing
  float peak_time;      // event 48, -1 when missing
  float hand_point[3];
};
static_assert(sizeof(CONTACT_EVENT_ROW) == 84 && offsetof(CONTACT_EVENT_ROW, lift_times) == 36 &&
                  offsetof(CONTACT_EVENT_ROW, plant_times) == 52 && offsetof(CONTACT_EVENT_ROW, hand_point) == 72,
              "contact-event row");

// State 1 or 2: looked up afresh at each resolution.
struct ANIM_EXTENT_ROW {
  uint32_t name_hash;
  KZPTR32<ANIM_CLIP> animation;
  int32_t state;
  uint32_t spare;
  uint32_t flag;  // nonzero: derive the extents
  float extent_x;
  float extent_z;
};
static_assert(sizeof(ANIM_EXTENT_ROW) == 28, "extent row");
using ANIM_EXTENT_LIST = ANIM_ROWS<ANIM_EXTENT_ROW>;
constexpr uint32_t ANIM_EXTENT_CONTEXT_HASH = 0x1814A7E8u;

struct ANIM_TRAVEL_ROW {
  ANIM_REF a;
  ANIM_REF b;
  float travel;  // A's whole planar root travel
};

// -------------------------------------------------------------- resolvers

// The choice-entry routines: an entry (or its reference pointer) that is
// null is skipped. Each returns the last cell pointer handled.
ANIM_REF* Anim_ResolveChoiceEntries(const ANIM_CHOICE* first, int32_t count);
ANIM_REF* Anim_ResolveChoiceEntryAndPairs(ANIM_CHOICE_WITH_PAIRS* entry);  // B, then A, of each item
ANIM_REF* Anim_ResolveChoiceEntryAndRefs(ANIM_CHOICE_WITH_REFS* entry);

// Rows with derived values.
void Anim_ResolveMotionRows(ANIM_MOTION_ROW* rows, int32_t count);
void Anim_ResolveEventRows(int32_t count, ANIM_EVENT_ROW* rows);
void Anim_ResolveTwoRefRows(int32_t count, ANIM_TWO_REF_ROW* rows);
void Anim_ResolveDirectionRows(int32_t count, ANIM_DIRECTION_ROW* rows);
void Anim_ResolveRowTable(int32_t count, ANIM_SEQUENCE_ROW* rows);
void Anim_ResolveContactEventRows(int32_t count, CONTACT_EVENT_ROW* rows);
void Anim_ResolveFiveRefPairs(ANIM_TRAVEL_ROW* rows, int32_t count);
void Anim_ResolveHeadingRows(HEADING_ROW* rows, int32_t count);
// The list at index of a table of lists. Rows in state 1 or 2 are looked
// up afresh (see Anim_RequireClip: in an online game again after update
// passes while a package is still loading) and left in state 2.
void Anim_ResolveRootExtentRows(ANIM_EXTENT_LIST* table, int32_t index);

// The row accessors of contact-event rows: the animation of variant
// (A, or B when mirrored), looked up by name at each call with flag bit 9,
// else the stored cell read by the reading rule; with bit 0 the
// multi-actor animation's slot-0 clip. The multi-actor accessor gives the
// multi-actor animation itself, null for rows without bit 0.
ANIM_CLIP* Anim_GetRowAnimation(CONTACT_EVENT_ROW* row, int32_t mirrored);
ANIM_MULTI_CLIP* Anim_GetRowMultiAnimation(CONTACT_EVENT_ROW* row, int32_t mirrored);

// --------------------------------------------------- the resolvers' tables

struct ANIM_REF_TABLES {
  // Anim_ResolveOffsetRows
  ANIM_ROWS<ANIM_REF*> offset_cells;
  ANIM_ROWS<ANIM_OFFSET_ROW> offset_rows;
  ANIM_ROWS<ANIM_TWO_CELL_ROW<5>> offset_two_cell_rows[2];
  // Anim_PrepareCollisionTables: midair 52 and 188, air-to-ground 83, 22, 11
  // (by contact kind 0..4); rows of the collision strategies' own type.
  ANIM_ROWS<MIDAIR_CANDIDATE> collision_candidates[5];
  // Anim_ResolveRecordRefs
  ANIM_ROWS<ANIM_REF*> record_cells;
  ANIM_ROWS<ANIM_TWO_CELL_ROW<3>> record_two_cell_rows;
  ANIM_ROWS<ANIM_REF_RECORD*> record_pointers;
  ANIM_ROWS<ANIM_REF*> record_late_cells;
  // Anim_ResolveChoiceLists: the whole choice-list table and three cells
  ANIM_ROWS<CHOICE_ROW> choice_rows;
  ANIM_ROWS<ANIM_REF*> choice_cells;
  // Anim_ResolvePairRows
  ANIM_ROWS<ANIM_PAIR_ROW> pair_runs[13];
  ANIM_ROWS<MULTI_ANIM_CANDIDATE> pair_candidates[2];
  ANIM_ROWS<ANIM_REF*> pair_cells;
  // Anim_ResolvePhaseRows
  ANIM_ROWS<ANIM_PHASE_ROW> phase_rows[2];
  // Anim_ResolveRefArrays: arrays of 8, 8, 4 and 3 pointers, then the
  // cells registered at run time
  ANIM_ROWS<ANIM_REF*> ref_arrays[4];
  ANIM_ROWS<ANIM_REF*> registered_cells;
  // Anim_ResolveLinkRows: 18 and 26 rows
  ANIM_ROWS<ANIM_LINK_ROW> link_rows[2];
  // Anim_ResolveRecordLists: arrays of 5, 8, 5, 7 and 7 records, six cells
  ANIM_ROWS<ANIM_REF_RECORD*> record_lists[5];
  ANIM_ROWS<ANIM_REF> record_list_cells;
  // The turn family: one entry with a pair list, one plain, four with lists.
  ANIM_CHOICE_WITH_PAIRS* turn_pair_entry;
  ANIM_CHOICE* turn_plain_entry;
  ANIM_CHOICE_WITH_REFS* turn_ref_entries[4];
  // Anim_ResolveSingleRef
  ANIM_REF* single_ref;
  // Anim_ResolveRecordTriples
  ANIM_ROWS<ANIM_REF_RECORD*> triple_records;
  ANIM_ROWS<ANIM_TWO_CELL_ROW<1>> triple_rows;
  // Anim_ResolveRegisteredRefs: five cells through pointers, six runs
  // (7, 7, 5, 7, 7, 2), three cells, one constant table; the registration
  // tables are Anim_GetRegistrationTable's.
  ANIM_ROWS<ANIM_REF*> registered_pointer_cells;
  ANIM_ROWS<ANIM_REF> registered_runs[6];
  ANIM_ROWS<ANIM_REF*> registered_single_cells;
  ANIM_ROWS<ANIM_REF> registered_constant_table;
  // The locomotion family: one entry with a pair list and two plain.
  ANIM_CHOICE_WITH_PAIRS* locomotion_pair_entry;
  ANIM_ROWS<ANIM_CHOICE> locomotion_entries;
  // Anim_ResolveEntryTables: a run of two cells and one entry, then one more entry.
  ANIM_ROWS<ANIM_REF> entry_table_cells;
  ANIM_CHOICE* entry_table_entry;
  ANIM_CHOICE* entry_table_last_entry;
  // The four run tables' seven groups of 1, 1, 1, 1, 2, 2 and 1 entries.
  ANIM_ROWS<ANIM_CHOICE> run_entries[7];
  // Tables of the runtime with derived values.
  ANIM_ROWS<HEADING_ROW> heading_rows;
  ANIM_ROWS<ANIM_DIRECTION_ROW> direction_rows;  // 28
  ANIM_ROWS<ANIM_TWO_REF_ROW> two_ref_rows;      // 11
  ANIM_ROWS<ANIM_MOTION_ROW> motion_rows;
  ANIM_ROWS<ANIM_EVENT_ROW> event_rows;          // 27
  // Step 71: an entry whose cell names nothing in the data.
  ANIM_CHOICE* performer_entry;
};

// The installed record; null installs the program's own again.
ANIM_REF_TABLES* Anim_GetRefTables();
void Anim_SetRefTables(ANIM_REF_TABLES* tables);

// The module resolvers, in the order the gameplay initialisation calls
// them, each over its part of the installed record. Anim_ResolveRecordLists
// returns the turn family's pair-list entry (resolved next).
void Anim_ResolveOffsetRows();
void Anim_PrepareCollisionTables();
void Anim_ResolveRecordRefs();
void Anim_ResolveChoiceLists();
void Anim_ResolvePairRows();
void Anim_ResolvePhaseRows();
void Anim_ResolveRefArrays();
void Anim_ResolveLinkRows();
ANIM_CHOICE_WITH_PAIRS* Anim_ResolveRecordLists();
void Anim_ResolveSingleRef();
void Anim_ResolveRecordTriples();
void Anim_ResolveRegisteredRefs();
void Anim_ResolveEntryTables();
void Anim_ResolveRunAndPassTables();  // the run tables' entries (the pass table lands with its chooser)

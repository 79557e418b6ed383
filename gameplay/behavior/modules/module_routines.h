// The behaviour module's routines that are neither behaviours nor
// launchers: the snapshot of the two coach records, the clip pickers of
// the presentation's callback table, the line-up assignment of players to
// entries by depth, the placement of a player for a clip step, the two
// ball-position tests of the free-throw set-up and the pick of the
// animation set.
//
// The snapshot is 2 x 25 words (200 bytes), little-endian, of each coach
// record's substitution fields (home first): the five requested players,
// their count, the five pairs {leaving actor, entering player}, their count,
// the trailing value, the last substitution and interval reference times,
// the interval hold, the three timeout counters and the coach value
// (floats by their bits). A match player travels as side x 12 + its index
// within its side (-1 none), an on-court actor as its pool index (-1 none),
// read back by searching the on-court list. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct ANIM_CLIP;
struct TEAMAI_STREAM;

constexpr int32_t BEHAVIOR_TEAMAI_SNAPSHOT_WORDS = 25;
constexpr int32_t BEHAVIOR_TEAMAI_SNAPSHOT_BYTES = 2 * 4 * BEHAVIOR_TEAMAI_SNAPSHOT_WORDS;

// Mode 0 writes the records, 1 reads them, 3 (a check) reads them into
// copies and answers as the read would, any other only moves the cursor
// by 200 bytes. 0 with nothing moved or changed when fewer than 200 bytes
// are left; 0 also when a reference could not be written, or when a read
// one lies outside -1..23 or names no player of the match: that reference
// is then none (the rest of the block is read).
int32_t Behavior_SerializeTeamAiRecords(TEAMAI_STREAM* stream);

// ---------------------------------------------------------- clip pickers

// Kind 1: the entry names a clip of group 0x9a13c8e7 by its key; any
// other kind holds the clip itself.
constexpr uint32_t BEHAVIOR_CLIP_GROUP = 0x9A13C8E7u;
struct BEHAVIOR_CLIP_ENTRY {
  const ANIM_CLIP* clip;
  int32_t kind;
  uint32_t key;
  uint32_t variant_mask;  // bit c: the entry allows variant c
};
struct BEHAVIOR_CLIP_LIST {
  const BEHAVIOR_CLIP_ENTRY* entries;
  int32_t count;
};
struct BEHAVIOR_CLIP_LISTS {
  const BEHAVIOR_CLIP_LIST* lists;
  int32_t count;
};
struct BEHAVIOR_CLIP_RECORD {
  int32_t table_index;
  int32_t variant;  // 0: not chosen yet
};
// The module's clip switch (on unless switched off).
void Behavior_SetClipSwitch(int32_t on);
// A variant's clip chosen uniformly among the entries that allow it; the
// variant is drawn and stored when the record has none (4 in situations 15
// and 16, 5 in 17, else 1..3) and kept when no entry allows it.
const ANIM_CLIP* Behavior_PickClipForVariant(const BEHAVIOR_CLIP_LISTS* lists, BEHAVIOR_CLIP_RECORD* record);
const ANIM_CLIP* Behavior_PickAnyClip(const BEHAVIOR_CLIP_LISTS* lists, const BEHAVIOR_CLIP_RECORD* record);

// ----------------------------------------------------- line-up entries

struct BEHAVIOR_LINEUP_ENTRY {
  int32_t words[24];  // word 5 the side, word 6 1 when in use
};
// The side's attack direction when a's z is larger, its negation when
// smaller, 0 when equal.
float Behavior_CompareByDepth(const GAME_ACTOR* a, const GAME_ACTOR* b);
// For each side, the side's players sorted by depth get the side's entries
// in their order, the i-th player the i-th entry for i below both counts;
// the first sorted player becomes the side's lead.
void Behavior_AssignLineupEntries(BEHAVIOR_LINEUP_ENTRY* entries, int32_t count);
// The entry of a side's court slot 1..5 (null none) and the side's lead.
BEHAVIOR_LINEUP_ENTRY* Behavior_GetLineupEntry(int32_t side, int32_t court_slot);
GAME_ACTOR* Behavior_GetLineupLead(int32_t side);
void Behavior_ResetLineupEntries();

// ------------------------------------------------------- clip steps

// A clip step of the multi-actor wait: its phase word (0..3), the word
// the placement sets, the clip, the point and facing it starts from.
struct BEHAVIOR_CLIP_STEP {
  int32_t phase;
  int32_t word1;
  int32_t placed;
  const ANIM_CLIP* clip;
  float point[4];
  int32_t facing;
};
// The actor moves where the clip's root motion up to its event 163 takes
// it from the step's point and facing, the step goes to phase 3, the clip
// plays from that time and script game event 246 is raised. Nothing without
// a clip with event 163.
void Behavior_PlaceForClipStep(GAME_ACTOR* actor, BEHAVIOR_CLIP_STEP* step);

// ------------------------------------------------------ tracked readiness

// After the tracked record's sync step: 0 while a court-side performer is
// busy, has no stack, lacks a walk-and-sit entry with words 24 and 25 set,
// or is in category 0x3e; otherwise the tracked record's ready mark.
int32_t Behavior_AreAllTrackedReady();

// ------------------------------------------------------- ball tests

int32_t Behavior_IsBallLooseNearMid();
void Behavior_GiveBallToFreeThrowShooter();

// ------------------------------------------------------ animation sets

struct BEHAVIOR_ANIM_SET_ROW {
  uint32_t id;
  int32_t flag;  // 1 enabled
  const ANIM_CLIP* clip;
};
struct BEHAVIOR_ANIM_SETS {
  BEHAVIOR_ANIM_SET_ROW* rows[4];
  int32_t counts[4];
  uint32_t fallback_name;  // 0 or 0x135e11fb: none
};
// The module's sets; none ship (null: no set has rows).
void Behavior_SetAnimationSets(BEHAVIOR_ANIM_SETS* sets);
// Draws the set 0..3 and keeps the first two distinct ids of its enabled
// rows; every further enabled row with another id is disabled and takes the
// fallback clip.
void Behavior_PickAnimationSet();
int32_t Behavior_GetAnimationSetIndex();  // -1 before a pick
int32_t Behavior_GetKeptSetIds(uint32_t out[2]);
void Behavior_ResetAnimationSet();
// 1 while no set is picked, else 1 when every kept id is a loaded clip.
int32_t Behavior_AreSetClipsLoaded();

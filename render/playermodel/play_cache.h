// The playbook play cache: what the coach's clipboard, the in-game overlays
// and gameplay read of a team's plays. Three playbook slots are resolved in
// groups of four when a playbook is assigned (the match start assigns slots
// 0 and 1); a fixed table of default and built-in references serves every
// playbook; and a one-entry cache keeps the last pick of up to 32 plays for
// one on-court player.
//
// A play reference is a 32-bit word: bits 0-3 its kind, the bits from 4 up
// its index, 0 no play. Kind 1 names an entry of the play data table;
// kinds 3, 4 and 5 are built-in references the consumers interpret. A pick
// may carry further bits above bit 19; every word is stored unchanged.
//
// A slot, set, group or item outside its range answers 0 and reads nothing.
// Main thread only.
#pragma once
#include <cstdint>

struct PLAYERDATA;

constexpr int32_t PLAYCACHE_SLOTS = 3;
constexpr int32_t PLAYCACHE_GROUPS = 10;  // 1..10; row 0 holds the defaults
constexpr int32_t PLAYCACHE_GROUP_ITEMS = 4;
constexpr int32_t PLAYCACHE_SETS = 4;
constexpr int32_t PLAYCACHE_PICK_CAPACITY = 32;
constexpr int32_t PLAYCACHE_FIXED_WORDS = 28;
// The built-in set plays come from this playbook.
constexpr int32_t PLAYCACHE_FIXED_PLAYBOOK = 34;
// The playbook both match slots get in play types 4 to 6.
constexpr int32_t PLAYCACHE_STREET_PLAYBOOK = 30;

struct PLAYBOOK_SLOT {
  int32_t playbook;
  uint32_t rows[PLAYCACHE_GROUPS + 1][PLAYCACHE_GROUP_ITEMS];
};
static_assert(sizeof(PLAYBOOK_SLOT) == 180, "playbook slot");

struct PLAY_PICK_CACHE {
  const PLAYERDATA* player;
  int32_t variation;
  int32_t playbook;
  uint32_t picks[PLAYCACHE_PICK_CAPACITY];
  int32_t count;
};

// The two services the cache resolves and picks through; the defaults are
// the set plays' own (Ball_FindPlayBookPlay, Ball_BuildPlayerPlayList).
struct PLAYCACHE_SERVICES {
  uint32_t (*Behavior_ResolvePlaybookPlay)(int32_t playbook, int32_t play_number);
  int32_t (*Ball_PickPlaysForPlayer)(uint32_t* out, int32_t capacity, int32_t playbook, const PLAYERDATA* player,
                                     int32_t variation);
};
// Copied; null restores the defaults.
void PlayCache_SetServices(const PLAYCACHE_SERVICES* services);
const PLAYCACHE_SERVICES& PlayCache_GetServices();

// Fills the fixed table, then empties the pick cache and the three slots.
void PlayCache_Init();
// Index 0..3; 0 for any other.
uint32_t PlayCache_GetCategoryName(int32_t index);
// Resolves the slot's eleven rows and empties the pick cache.
void PlayCache_SetSlotPlaybook(int32_t slot, int32_t playbook);
int32_t PlayCache_GetSlotPlaybook(int32_t slot);
// Set 0: group 0 the default references, groups 1..10 the playbook's group
// resolved now; sets 1..3: the fixed table, group 0 or 1. Item 0..3.
uint32_t PlayCache_GetPlay(int32_t playbook, int32_t set, int32_t group, int32_t item);
// Set 0 reads the slot's rows without resolving; any other set is
// PlayCache_GetPlay with the slot's playbook.
uint32_t PlayCache_GetSlotPlay(int32_t slot, int32_t set, int32_t group, int32_t item);
// Always runs the picker and keeps its result under this key.
int32_t PlayCache_PickPlays(const PLAYERDATA* player, int32_t playbook, int32_t variation);
// Both pick for the key first unless the cache already holds it.
int32_t PlayCache_GetPickCount(int32_t playbook, const PLAYERDATA* player, int32_t variation);
uint32_t PlayCache_GetPick(int32_t playbook, const PLAYERDATA* player, int32_t variation, int32_t index);
int32_t PlayCache_GetSlotPickCount(int32_t slot, const PLAYERDATA* player, int32_t variation);
uint32_t PlayCache_GetSlotPick(int32_t slot, const PLAYERDATA* player, int32_t variation, int32_t index);

// The state as tests read it.
const PLAYBOOK_SLOT* PlayCache_GetSlot(int32_t slot);
const PLAY_PICK_CACHE& PlayCache_GetPickCache();
const uint32_t* PlayCache_GetFixedTable();

// The match's 32 animation resource slots (each a name and the item it
// resolved to) and the players' choice candidate lists (on-court players
// 0..9 and the further players in arrays of their own), each entry led by
// its float key. Both start cleared; main thread only.
#pragma once
#include <cstdint>

constexpr int32_t ANIM_RESOURCE_SLOTS = 32;
struct ANIM_RESOURCE_SLOT {
  uint32_t name_hash;
  const void* item;  // null until resolved
};
ANIM_RESOURCE_SLOT* Anim_GetResourceSlots();
// The first slot whose resolved item is the value, found := 1; -1 and
// found := 0 when none (or for a null value).
int32_t Anim_FindResourceSlot(const void* value, int32_t* found);

constexpr int32_t ANIM_COURT_CANDIDATE_PLAYERS = 10;
constexpr int32_t ANIM_FURTHER_CANDIDATE_PLAYERS = 20;
constexpr int32_t ANIM_CANDIDATES_PER_PLAYER = 16;
struct ANIM_CANDIDATE {
  float key;
  int32_t words[3];
};
struct ANIM_CANDIDATE_LIST {
  int32_t count;
  ANIM_CANDIDATE entries[ANIM_CANDIDATES_PER_PLAYER];
};
// The list of player index 0..9 (on court) or 10.. (the further players);
// null outside both arrays.
ANIM_CANDIDATE_LIST* Anim_GetCandidateList(int32_t player_index);
// Sorts the player's list by key, smallest first, by exchanges that also
// swap equal keys (so equal keys do not keep their order).
void Anim_SortCandidates(int32_t player_index);
void Anim_ClearSlotsAndCandidates();

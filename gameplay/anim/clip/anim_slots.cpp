/*
 * Keeps the resource slots and the candidate lists in fixed arrays and hands out raw pointers into
 * them, so callers fill and edit entries in place and nothing is allocated. Sorting finds its list
 * through the same lookup that callers use, and one clear call empties all three arrays while
 * earlier pointers stay valid.
 */
#include "gameplay/anim/clip/anim_slots.h"

namespace anim_slots_local {
ANIM_RESOURCE_SLOT g_slots[ANIM_RESOURCE_SLOTS];
ANIM_CANDIDATE_LIST g_court[ANIM_COURT_CANDIDATE_PLAYERS];
ANIM_CANDIDATE_LIST g_further[ANIM_FURTHER_CANDIDATE_PLAYERS];
}  // namespace anim_slots_local

ANIM_RESOURCE_SLOT* Anim_GetResourceSlots() { return anim_slots_local::g_slots; }

int32_t Anim_FindResourceSlot(const void* value, int32_t* found) {
  if (found) *found = 0;
  // Unresolved slots hold a null item, so a null value would otherwise match the first empty slot.
  if (!value) return -1;
  for (int32_t i = 0; i < ANIM_RESOURCE_SLOTS; ++i)
    if (anim_slots_local::g_slots[i].item == value) {
      if (found) *found = 1;
      return i;
    }
  return -1;
}

ANIM_CANDIDATE_LIST* Anim_GetCandidateList(int32_t player_index) {
  using namespace anim_slots_local;
  if (player_index < 0) return nullptr;
  if (player_index < ANIM_COURT_CANDIDATE_PLAYERS) return &g_court[player_index];
  // Index 12 becomes entry 2 of the further lists; index 30 becomes 20 and gives null.
  const int32_t further = player_index - ANIM_COURT_CANDIDATE_PLAYERS;
  return further < ANIM_FURTHER_CANDIDATE_PLAYERS ? &g_further[further] : nullptr;
}

void Anim_SortCandidates(int32_t player_index) {
  ANIM_CANDIDATE_LIST* list = Anim_GetCandidateList(player_index);
  if (!list) return;
  // Only this working count is clamped to 0..16, which keeps the exchanges inside entries; the
  // stored count stays as it is.
  const int32_t n = list->count < 0 ? 0 : (list->count > ANIM_CANDIDATES_PER_PLAYER ? ANIM_CANDIDATES_PER_PLAYER : list->count);
  for (int32_t i = 0; i < n; ++i)
    for (int32_t j = i + 1; j < n; ++j)
      if (list->entries[j].key <= list->entries[i].key) {
        const ANIM_CANDIDATE t = list->entries[i];
        list->entries[i] = list->entries[j];
        list->entries[j] = t;
      }
}

void Anim_ClearSlotsAndCandidates() {
  using namespace anim_slots_local;
  for (ANIM_RESOURCE_SLOT& s : g_slots) s = ANIM_RESOURCE_SLOT{};
  for (ANIM_CANDIDATE_LIST& l : g_court) l = ANIM_CANDIDATE_LIST{};
  for (ANIM_CANDIDATE_LIST& l : g_further) l = ANIM_CANDIDATE_LIST{};
}

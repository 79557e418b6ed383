/*
 * Passes play cache questions through a replaceable table of function pointers, so gameplay can
 * ask without knowing the cache. The setter replaces the whole table, and the wrappers read it at
 * each call.
 */
#include "gameplay/ball/plays/play_cache_seams.h"

namespace play_cache_seams_local {
// Starts with null entries, so questions asked before the table is set get 0.
PLAY_CACHE_SEAMS g_seams{};
}  // namespace play_cache_seams_local

void Ball_SetPlayCacheSeams(const PLAY_CACHE_SEAMS* seams) {
  play_cache_seams_local::g_seams = seams ? *seams : PLAY_CACHE_SEAMS{};
}

const PLAY_CACHE_SEAMS& Ball_GetPlayCacheSeams() { return play_cache_seams_local::g_seams; }

int32_t Ball_GetSlotPlaybook(int32_t slot) {
  const auto& s = play_cache_seams_local::g_seams;
  // Each wrapper tests its own entry, so a partly filled table works.
  return s.PlayCache_GetSlotPlaybook ? s.PlayCache_GetSlotPlaybook(slot) : 0;
}

uint32_t Ball_GetSlotPlay(int32_t slot, int32_t set, int32_t group, int32_t item) {
  const auto& s = play_cache_seams_local::g_seams;
  return s.PlayCache_GetSlotPlay ? s.PlayCache_GetSlotPlay(slot, set, group, item) : 0u;
}

int32_t Ball_GetSlotPickCount(int32_t slot, const PLAYERDATA* player, int32_t variation) {
  const auto& s = play_cache_seams_local::g_seams;
  return s.PlayCache_GetSlotPickCount ? s.PlayCache_GetSlotPickCount(slot, player, variation) : 0;
}

uint32_t Ball_GetSlotPick(int32_t slot, const PLAYERDATA* player, int32_t variation, int32_t index) {
  const auto& s = play_cache_seams_local::g_seams;
  return s.PlayCache_GetSlotPick ? s.PlayCache_GetSlotPick(slot, player, variation, index) : 0u;
}

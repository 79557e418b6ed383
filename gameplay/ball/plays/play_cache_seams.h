// The playbook play cache of the player models, as gameplay reads it: a
// match slot's playbook, its default and resolved references and the cached
// picks of an on-court player (slot 0 home, 1 away). The cache lives above
// gameplay; the shell fills this table. A null entry answers 0.
//
// Main thread only.
#pragma once
#include <cstdint>

struct PLAYERDATA;

struct PLAY_CACHE_SEAMS {
  int32_t (*PlayCache_GetSlotPlaybook)(int32_t slot);
  uint32_t (*PlayCache_GetSlotPlay)(int32_t slot, int32_t set, int32_t group, int32_t item);
  int32_t (*PlayCache_GetSlotPickCount)(int32_t slot, const PLAYERDATA* player, int32_t variation);
  uint32_t (*PlayCache_GetSlotPick)(int32_t slot, const PLAYERDATA* player, int32_t variation, int32_t index);
};

// Copied; null empties the table.
void Ball_SetPlayCacheSeams(const PLAY_CACHE_SEAMS* seams);
const PLAY_CACHE_SEAMS& Ball_GetPlayCacheSeams();

// Through the table; 0 where an entry is missing.
int32_t Ball_GetSlotPlaybook(int32_t slot);
uint32_t Ball_GetSlotPlay(int32_t slot, int32_t set, int32_t group, int32_t item);
int32_t Ball_GetSlotPickCount(int32_t slot, const PLAYERDATA* player, int32_t variation);
uint32_t Ball_GetSlotPick(int32_t slot, const PLAYERDATA* player, int32_t variation, int32_t index);

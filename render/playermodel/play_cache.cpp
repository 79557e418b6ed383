#include "render/playermodel/play_cache.h"

#include <cstring>

#include "gameplay/ball/plays/play_book.h"
#include "gameplay/ball/plays/play_table.h"

namespace play_cache_local {

constexpr uint32_t kCategoryNames[4] = {0x1baa8a50u, 0x0d23769cu, 0x46708ba0u, 0xbac71f70u};
constexpr int32_t kGroupStarts[PLAYCACHE_GROUPS] = {0, 4, 8, 12, 16, 30, 34, 38, 42, 46};
// Kind 3 index 1; kind 4 indexes 0, 1 and 2.
constexpr uint32_t kDefaults[PLAYCACHE_GROUP_ITEMS] = {19, 4, 20, 36};
constexpr int32_t kFixedResolved = 16;
constexpr int32_t kFixedBuiltIn = 8;
constexpr uint32_t kBuiltInKind = 5;

PLAYCACHE_SERVICES DefaultServices() {
  PLAYCACHE_SERVICES s{};
  s.Behavior_ResolvePlaybookPlay = &Ball_FindPlayBookPlay;
  s.Ball_PickPlaysForPlayer = &Ball_BuildPlayerPlayList;
  return s;
}

PLAYCACHE_SERVICES g_services = DefaultServices();
uint32_t g_fixed[PLAYCACHE_FIXED_WORDS];
PLAYBOOK_SLOT g_slots[PLAYCACHE_SLOTS];
PLAY_PICK_CACHE g_pick;

bool ValidSlot(int32_t slot) { return slot >= 0 && slot < PLAYCACHE_SLOTS; }
bool ValidItem(int32_t item) { return item >= 0 && item < PLAYCACHE_GROUP_ITEMS; }

uint32_t Resolve(int32_t playbook, int32_t play_number) {
  return g_services.Behavior_ResolvePlaybookPlay ? g_services.Behavior_ResolvePlaybookPlay(playbook, play_number)
                                                 : 0u;
}

int32_t Pick(const PLAYERDATA* player, int32_t playbook, int32_t variation) {
  int32_t count = 0;
  if (g_services.Ball_PickPlaysForPlayer)
    count = g_services.Ball_PickPlaysForPlayer(g_pick.picks, PLAYCACHE_PICK_CAPACITY, playbook, player, variation);
  // The picker writes at most the capacity; an answer outside it is not
  // trusted as a count of entries.
  if (count < 0) count = 0;
  if (count > PLAYCACHE_PICK_CAPACITY) count = PLAYCACHE_PICK_CAPACITY;
  g_pick.player = player;
  g_pick.playbook = playbook;
  g_pick.variation = variation;
  g_pick.count = count;
  return count;
}

void EnsurePick(int32_t playbook, const PLAYERDATA* player, int32_t variation) {
  if (g_pick.player == player && g_pick.playbook == playbook && g_pick.variation == variation) return;
  Pick(player, playbook, variation);
}

}  // namespace play_cache_local

void PlayCache_SetServices(const PLAYCACHE_SERVICES* services) {
  play_cache_local::g_services = services ? *services : play_cache_local::DefaultServices();
}

const PLAYCACHE_SERVICES& PlayCache_GetServices() { return play_cache_local::g_services; }

void PlayCache_Init() {
  using namespace play_cache_local;
  for (int32_t i = 0; i < PLAYCACHE_GROUP_ITEMS; ++i) g_fixed[i] = kDefaults[i];
  for (int32_t i = 0; i < kFixedResolved; ++i) g_fixed[4 + i] = Resolve(PLAYCACHE_FIXED_PLAYBOOK, i);
  for (int32_t k = 0; k < kFixedBuiltIn; ++k)
    g_fixed[4 + kFixedResolved + k] = 16u * static_cast<uint32_t>(k) + kBuiltInKind;
  std::memset(&g_pick, 0, sizeof(g_pick));
  std::memset(g_slots, 0, sizeof(g_slots));
}

uint32_t PlayCache_GetCategoryName(int32_t index) {
  return index >= 0 && index < 4 ? play_cache_local::kCategoryNames[index] : 0u;
}

void PlayCache_SetSlotPlaybook(int32_t slot, int32_t playbook) {
  using namespace play_cache_local;
  if (!ValidSlot(slot)) return;
  PLAYBOOK_SLOT& s = g_slots[slot];
  s.playbook = playbook;
  for (int32_t i = 0; i < PLAYCACHE_GROUP_ITEMS; ++i) s.rows[0][i] = g_fixed[i];
  for (int32_t g = 1; g <= PLAYCACHE_GROUPS; ++g)
    for (int32_t i = 0; i < PLAYCACHE_GROUP_ITEMS; ++i) s.rows[g][i] = Resolve(playbook, kGroupStarts[g - 1] + i);
  std::memset(&g_pick, 0, sizeof(g_pick));
}

int32_t PlayCache_GetSlotPlaybook(int32_t slot) {
  return play_cache_local::ValidSlot(slot) ? play_cache_local::g_slots[slot].playbook : 0;
}

uint32_t PlayCache_GetPlay(int32_t playbook, int32_t set, int32_t group, int32_t item) {
  using namespace play_cache_local;
  if (!ValidItem(item)) return 0;
  if (set == 0) {
    if (group == 0) return g_fixed[item];
    if (group < 1 || group > PLAYCACHE_GROUPS) return 0;
    return Resolve(playbook, kGroupStarts[group - 1] + item);
  }
  if (set < 1 || set >= PLAYCACHE_SETS || group < 0 || group > 1) return 0;
  return g_fixed[4 + 8 * (set - 1) + 4 * group + item];
}

uint32_t PlayCache_GetSlotPlay(int32_t slot, int32_t set, int32_t group, int32_t item) {
  using namespace play_cache_local;
  if (!ValidSlot(slot)) return 0;
  if (set != 0) return PlayCache_GetPlay(g_slots[slot].playbook, set, group, item);
  if (group < 0 || group > PLAYCACHE_GROUPS || !ValidItem(item)) return 0;
  return g_slots[slot].rows[group][item];
}

int32_t PlayCache_PickPlays(const PLAYERDATA* player, int32_t playbook, int32_t variation) {
  return play_cache_local::Pick(player, playbook, variation);
}

int32_t PlayCache_GetPickCount(int32_t playbook, const PLAYERDATA* player, int32_t variation) {
  play_cache_local::EnsurePick(playbook, player, variation);
  return play_cache_local::g_pick.count;
}

uint32_t PlayCache_GetPick(int32_t playbook, const PLAYERDATA* player, int32_t variation, int32_t index) {
  using namespace play_cache_local;
  EnsurePick(playbook, player, variation);
  return index >= 0 && index < g_pick.count ? g_pick.picks[index] : 0u;
}

int32_t PlayCache_GetSlotPickCount(int32_t slot, const PLAYERDATA* player, int32_t variation) {
  if (!play_cache_local::ValidSlot(slot)) return 0;
  return PlayCache_GetPickCount(play_cache_local::g_slots[slot].playbook, player, variation);
}

uint32_t PlayCache_GetSlotPick(int32_t slot, const PLAYERDATA* player, int32_t variation, int32_t index) {
  if (!play_cache_local::ValidSlot(slot)) return 0;
  return PlayCache_GetPick(play_cache_local::g_slots[slot].playbook, player, variation, index);
}

const PLAYBOOK_SLOT* PlayCache_GetSlot(int32_t slot) {
  return play_cache_local::ValidSlot(slot) ? &play_cache_local::g_slots[slot] : nullptr;
}
const PLAY_PICK_CACHE& PlayCache_GetPickCache() { return play_cache_local::g_pick; }
const uint32_t* PlayCache_GetFixedTable() { return play_cache_local::g_fixed; }

/*
 * Loads one player's packages and swaps the shoes when the player's record changes. RequestLoad
 * queues the head and shoe packages into a batch, which PlayerLoader_FlushBatch submits, and in
 * play type 6 asks for the uniform and cloth as well. Shoes alternate between two slots, so that a
 * new pair loads beside the one in use; ShoeLoaded then makes it current and composes the textures
 * again. A file-wide flag, set by PlayerLoader_BeginBatch and cleared by PlayerLoader_EndBatch,
 * decides whether new loads are accepted.
 */
#include "render/playermodel/player_loader.h"

#include <cstring>

#include "engine/hash/name_hash.h"
#include "engine/resource/resource_registry.h"
#include "engine/text/string.h"
#include "league/records/player_data.h"
#include "render/playermodel/match_player.h"
#include "render/playermodel/player_services.h"
#include "render/playermodel/uniform_cache.h"

namespace player_loader_local {

constexpr const char16_t* kSideWords[4] = {u"HOME", u"AWAY", u"NONE", nullptr};
// The first two equal the player group's home and away uniform context hashes, so a loader's team
// and side lookups find the uniforms the group loads. Index 3 has neither word nor hash.
constexpr uint32_t kSideHashes[4] = {0x4743e164u, 0x90ca4f65u, 0x4905ed7bu, 0};
constexpr int32_t kContextCharacters = 64;
constexpr int32_t kHistoricPlay = 6;

int32_t g_loading_enabled = 0;

const PLAYERMODEL_SERVICES& S() { return PlayerModel_GetPlayerServices(); }

uint32_t HashOf(const char16_t* text) { return Util_HashWideString(text, 0x7fffffff); }

// The shoe word's fields a change of shoes is judged by: bits 0-14 and
// 17-29.
constexpr uint32_t kShoeMask = 0x3ffe7fffu;

int32_t SameShoes(const PLAYERDATA* a, const PLAYERDATA* b) {
  if (std::memcmp(a->editor_values, b->editor_values, sizeof a->editor_values) != 0) return 0;
  // Bits 15, 16, 30 and 31 are left out of the mask: words that differ by 0x8000 alone count as
  // the same shoes.
  return ((a->word152 ^ b->word152) & kShoeMask) == 0;
}

}  // namespace player_loader_local

using namespace player_loader_local;

const char16_t* PlayerLoader_GetSideWord(int32_t side) { return kSideWords[side & 3]; }
uint32_t PlayerLoader_GetSideHash(int32_t side) { return kSideHashes[side & 3]; }

// ---- PLAYERLOADER_BASE

PLAYERLOADER_BASE::~PLAYERLOADER_BASE() = default;

// Side 3 has no word, so all four hashes become 0, which UnloadPackage passes over.
void PLAYERLOADER_BASE::BuildClothAndLogoNames(int32_t side_index) {
  const uint32_t hash = PlayerLoader_GetSideHash(side_index);
  team.context_hash = hash;
  side.context_hash = hash;
  const char16_t* word = PlayerLoader_GetSideWord(side_index);
  char16_t name[kContextCharacters];
  cloth.context_hash = word && PlayerNames_BuildClothContext(word, name, kContextCharacters) ? HashOf(name) : 0;
  logo.context_hash = word && PlayerNames_BuildLogoContext(word, name, kContextCharacters) ? HashOf(name) : 0;
}

void PLAYERLOADER_BASE::Refresh(const PLAYERDATA* old_record, const PLAYERDATA* new_record) {
  if (loaded) PlayerTexture_Compose(&composition, old_record, new_record, composition.player);
}

uint32_t PLAYERLOADER_BASE::GetShoeContext() { return GetPlayerContext(); }

// The path must be filled in before the call. The context hash is stored even when the path is
// empty and 0 is returned. A queued load is sent off by PlayerLoader_FlushBatch, not here.
int32_t PLAYERLOADER_BASE::RequestPackage(PLAYERLOADER_PACKAGE* slot, const char16_t* key_word,
                                          LOADING_THREAD_CALLBACK callback, uintptr_t argument) {
  char16_t name[kContextCharacters];
  if (!PlayerNames_BuildLoaderContext(key_word, slot, name, kContextCharacters)) return 0;
  slot->context_hash = HashOf(name);
  if (!slot->path[0]) return 0;
  return S().queue_static_load(slot->context_hash, slot->path, &slot->context, callback, argument);
}

void PLAYERLOADER_BASE::UnloadPackage(PLAYERLOADER_PACKAGE* slot) {
  if (slot->context_hash) Loading_GetService().UnloadContextByHash(slot->context_hash, nullptr, 0);
}

void* PLAYERLOADER_BASE::FindResource(uint32_t kind, uint32_t type_hash, uint32_t name_hash) {
  if (!loaded || kind >= PLAYERLOADER_LOOKUP_KINDS) return nullptr;
  uint32_t context = 0;
  switch (kind) {
    case PLAYERLOADER_LOOKUP_ANY: context = 0; break;
    case PLAYERLOADER_LOOKUP_GLOBAL: context = PLAYERLOADER_GLOBAL_CONTEXT; break;
    case PLAYERLOADER_LOOKUP_TEAM: context = team.context_hash; break;
    case PLAYERLOADER_LOOKUP_PLAYER: context = GetPlayerContext(); break;
    case PLAYERLOADER_LOOKUP_SHOE: context = GetShoeContext(); break;
    case PLAYERLOADER_LOOKUP_SIDE: context = side.context_hash; break;
    default: context = logo.context_hash; break;
  }
  return Util_FindResource(PLAYERLOADER_RESOURCE_KIND, context, name_hash, type_hash, 0, nullptr, 0);
}

// ---- PLAYERLOADER_GAME

PLAYERLOADER_GAME::~PLAYERLOADER_GAME() { Unload(); }

int32_t PLAYERLOADER_GAME::RequestLoad(MATCH_PLAYER* record, int32_t) {
  if (!g_loading_enabled || loaded || !record) return 0;
  const PLAYERDATA* row = &record->row;
  BuildClothAndLogoNames(PlayerNames_SideBits(row));
  // One record: the target lookup runs after the swap, so with two records
  // it would cache the other record's unpainted placeholders.
  PlayerTexture_Prepare(&composition, record, 0);
  // Set before the package requests, whose failures do not undo it: a loader with missing packages
  // still counts as loaded, and Unload releases its composition.
  loaded = 1;
  // In play type 6 each player brings a uniform and cloth of its own; otherwise the team slot
  // keeps the side's hash from BuildClothAndLogoNames.
  if (S().play_type() == kHistoricPlay) {
    char16_t name[kContextCharacters];
    if (S().format_uniform_package_name(record->uniform, team.path, PLAYER_PACKAGE_PATH_CHARACTERS) &&
        PlayerNames_BuildTeamContext(team.path, name, kContextCharacters)) {
      team.context_hash = HashOf(name);
      RequestUniform();
    } else {
      team.path[0] = 0;
    }
    if (PlayerNames_BuildClothPackage(PlayerNames_UniformNeckStyle(record->uniform), PlayerNames_BodyType(row),
                                      S().detail_level(), cloth.path, PLAYER_PACKAGE_PATH_CHARACTERS))
      RequestPackage(&cloth, u"cloth", nullptr, 0);
  }
  if (PlayerNames_BuildHeadPackage(row, 1, head.path, PLAYER_PACKAGE_PATH_CHARACTERS))
    RequestPackage(&head, u"plyr", nullptr, 0);
  shoe_states[0] = shoe_states[1] = PLAYERLOADER_SHOE_EMPTY;
  // Set together with player before the shoe request, because ShoeLoaded reads both; a null here
  // means the first pair triggers no new composition there.
  pending_refresh = nullptr;
  player = row;
  shoe_states[0] = PLAYERLOADER_SHOE_LOADING;
  // A shoe that cannot be requested leaves its slot empty, so that the next
  // refresh asks again instead of waiting for a completion that never comes.
  if (!PlayerNames_BuildShoePackage(row, shoes[0].path, PLAYER_PACKAGE_PATH_CHARACTERS) ||
      !RequestPackage(&shoes[0], u"shoe", &PLAYERLOADER_GAME::OnShoeLoaded, reinterpret_cast<uintptr_t>(this)))
    shoe_states[0] = PLAYERLOADER_SHOE_EMPTY;
  return 1;
}

int PLAYERLOADER_GAME::OnShoeLoaded(int, uintptr_t loader) {
  reinterpret_cast<PLAYERLOADER_GAME*>(loader)->ShoeLoaded();
  return 0;
}

// Serves both slots: at most one is loading at a time, so the states tell which one has finished.
void PLAYERLOADER_GAME::ShoeLoaded() {
  int32_t n;
  if (shoe_states[0] == PLAYERLOADER_SHOE_LOADING)
    n = 0;
  else if (shoe_states[1] == PLAYERLOADER_SHOE_LOADING)
    n = 1;
  else
    return;  // unloaded meanwhile
  PLAYERLOADER_PACKAGE& slot = shoes[n];
  char16_t wanted[PLAYER_PACKAGE_PATH_CHARACTERS];
  const int32_t built = player && PlayerNames_BuildShoePackage(player, wanted, PLAYER_PACKAGE_PATH_CHARACTERS);
  // The player may have changed shoes during the load, so the wanted path is built anew and
  // compared. With no player or no path to build, the loaded pair is accepted.
  if (!built || Util_WideStringsEqual(wanted, slot.path)) {
    // The old pair stays loaded as superseded until the next shoe change needs its slot.
    if (shoe_states[1 - n] == PLAYERLOADER_SHOE_CURRENT) shoe_states[1 - n] = PLAYERLOADER_SHOE_SUPERSEDED;
    shoe_states[n] = PLAYERLOADER_SHOE_CURRENT;
    if (pending_refresh) PLAYERLOADER_BASE::Refresh(pending_refresh, player);
    return;
  }
  // The shoes changed while this pair loaded: the same slot asks again.
  UnloadPackage(&slot);
  shoe_states[n] = PLAYERLOADER_SHOE_LOADING;
  std::memcpy(slot.path, wanted, sizeof wanted);
  if (!RequestPackage(&slot, u"shoe", &PLAYERLOADER_GAME::OnShoeLoaded, reinterpret_cast<uintptr_t>(this)))
    shoe_states[n] = PLAYERLOADER_SHOE_EMPTY;
  PlayerLoader_FlushBatch();
}

// Loads into the slot that is not current. With slot 0 current, a change loads slot 1, whose
// completion makes slot 0 superseded; the next change unloads slot 0 and loads there. Unchanged
// shoes need only a new composition.
void PLAYERLOADER_GAME::Refresh(const PLAYERDATA* old_record, const PLAYERDATA* new_record) {
  if (old_record && new_record && SameShoes(old_record, new_record)) {
    PLAYERLOADER_BASE::Refresh(old_record, new_record);
    return;
  }
  const int32_t n = shoe_states[0] == PLAYERLOADER_SHOE_CURRENT ? 1 : 0;
  if (shoe_states[n] == PLAYERLOADER_SHOE_SUPERSEDED) {
    UnloadPackage(&shoes[n]);
    shoe_states[n] = PLAYERLOADER_SHOE_EMPTY;
  }
  // Both records are kept as pointers, so they must outlive the shoe load. A slot already loading
  // just gets the new player, and ShoeLoaded compares the paths when it finishes.
  pending_refresh = old_record;
  player = new_record;
  if (shoe_states[n] != PLAYERLOADER_SHOE_EMPTY || !player) return;
  shoe_states[n] = PLAYERLOADER_SHOE_LOADING;
  if (!PlayerNames_BuildShoePackage(player, shoes[n].path, PLAYER_PACKAGE_PATH_CHARACTERS) ||
      !RequestPackage(&shoes[n], u"shoe", &PLAYERLOADER_GAME::OnShoeLoaded, reinterpret_cast<uintptr_t>(this))) {
    shoe_states[n] = PLAYERLOADER_SHOE_EMPTY;
    return;
  }
  PlayerLoader_FlushBatch();
}

int32_t PLAYERLOADER_GAME::Unload() {
  const int32_t was = loaded;
  if (!loaded) return 0;
  PlayerTexture_Release(&composition);
  loaded = 0;
  for (int32_t n = 0; n < 2; ++n)
    if (shoe_states[n] != PLAYERLOADER_SHOE_EMPTY) {
      // Emptied before the unload, so a late completion finds no loading slot and returns.
      shoe_states[n] = PLAYERLOADER_SHOE_EMPTY;
      UnloadPackage(&shoes[n]);
    }
  UnloadPackage(&head);
  // In other play types the team slot holds the side's shared hash, and unloading by it would take
  // the uniform from every player of that side.
  if (S().play_type() == kHistoricPlay) {
    UnloadPackage(&team);
    UnloadPackage(&cloth);
  }
  return was;
}

uint32_t PLAYERLOADER_GAME::GetShoeContext() {
  return shoe_states[0] == PLAYERLOADER_SHOE_CURRENT ? shoes[0].context_hash : shoes[1].context_hash;
}

void* PLAYERLOADER_GAME::FindResource(uint32_t kind, uint32_t type_hash, uint32_t name_hash) {
  void* found = PLAYERLOADER_BASE::FindResource(kind, type_hash, name_hash);
  // Falls back to the uniform cache, from which RequestLoad asks for the player's uniform in play
  // type 6.
  if (!found && loaded && S().play_type() == kHistoricPlay) found = UniformCache_Find(UniformKey(), type_hash, name_hash);
  return found;
}

void PLAYERLOADER_GAME::RequestUniform() {
  if (team.path[0]) UniformCache_Request(UniformKey(), team.path);
}

void PLAYERLOADER_GAME::ReleaseUniform() { UniformCache_Release(UniformKey()); }

// ---- the load batch

void PlayerLoader_BeginBatch() {
  S().reset_batch();
  PlayerTexture_LoadSharedPackages();
  g_loading_enabled = 1;
}

void PlayerLoader_FlushBatch() {
  // Outside a batch nothing is submitted, even when a shoe change has queued a request.
  if (g_loading_enabled) S().submit_batch();
}

void PlayerLoader_EndBatch() {
  PlayerTexture_UnloadSharedPackages();
  S().reset_batch();
  g_loading_enabled = 0;
}

int32_t PlayerLoader_IsLoadingEnabled() { return g_loading_enabled; }

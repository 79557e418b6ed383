#include "ui/text/game_text_front_end.h"

#include <cstring>

#include "engine/memory/main_heap.h"

namespace game_text_front_end_local {

GAMETEXT_RECENT_LIST* recent_list = nullptr;

struct MATERIAL_STATE {
  uint8_t bytes[GAMETEXT_MATERIAL_STATE_SIZE];
  int32_t entries_bound;
  int32_t registered;
};
MATERIAL_STATE materials;

}  // namespace game_text_front_end_local

GAMETEXT_RECENT_LIST* GameText_CreateRecentList() {
  namespace L = game_text_front_end_local;
  if (L::recent_list) return L::recent_list;
  void* block = Util_AllocMemory(GAMETEXT_RECENT_LIST_SIZE, 16, GAMETEXT_RECENT_LIST_FILE_HASH, 167);
  if (!block) return nullptr;
  std::memset(block, 0, GAMETEXT_RECENT_LIST_SIZE);
  L::recent_list = static_cast<GAMETEXT_RECENT_LIST*>(block);
  return L::recent_list;
}

GAMETEXT_RECENT_LIST* GameText_GetRecentList() { return game_text_front_end_local::recent_list; }

void GameText_FreeRecentList() {
  namespace L = game_text_front_end_local;
  if (!L::recent_list) return;
  Main_GetMainHeap()->Free(L::recent_list, GAMETEXT_RECENT_LIST_FILE_HASH, __LINE__);
  L::recent_list = nullptr;
}

void GameText_ClearMaterialCallbacks() {
  namespace L = game_text_front_end_local;
  std::memset(L::materials.bytes, 0, sizeof L::materials.bytes);
  L::materials.entries_bound = 0;
}

void GameText_ResetMaterialCallbacks() {
  GameText_ClearMaterialCallbacks();
  game_text_front_end_local::materials.entries_bound = 1;
}

void GameText_RegisterMaterialCallback() { game_text_front_end_local::materials.registered = 1; }
void GameText_UnregisterMaterialCallback() { game_text_front_end_local::materials.registered = 0; }
int32_t GameText_IsMaterialCallbackRegistered() { return game_text_front_end_local::materials.registered; }
int32_t GameText_AreMaterialEntriesBound() { return game_text_front_end_local::materials.entries_bound; }

GFX_TEXTURE* GameText_FindTeamLogoTexture(const TEAMDATA*) { return nullptr; }
GFX_TEXTURE* GameText_FindTeamLogoTextureAlt(const TEAMDATA*) { return nullptr; }

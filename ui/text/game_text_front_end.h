// What the game's text providers keep for the front end: the recently-used
// list object (a 3,072-byte block that may hold a captured picture), the UI
// material callback state and its global listener, and the team logo look-
// ups. Main thread only.
#pragma once
#include <cstdint>

struct GFX_TEXTURE;
struct TEAMDATA;

constexpr uint32_t GAMETEXT_RECENT_LIST_SIZE = 3072;
constexpr uint32_t GAMETEXT_RECENT_LIST_FILE_HASH = 0xA7A949FBu;
constexpr uint32_t GAMETEXT_MATERIAL_STATE_SIZE = 3584;
// Texture kinds by which team logos are looked up.
constexpr uint32_t GAMETEXT_LOGO_KIND_MEDIUM = 0xFC86B181u;
constexpr uint32_t GAMETEXT_LOGO_KIND_SMALL = 0x8615D6F2u;

struct GAMETEXT_RECENT_LIST {
  GFX_TEXTURE* image;        // the captured picture's texture; null when none was captured
  void* image_buffer;        // its pixels, from the main heap
  uint8_t entries[GAMETEXT_RECENT_LIST_SIZE - 16];
};
static_assert(sizeof(GAMETEXT_RECENT_LIST) == GAMETEXT_RECENT_LIST_SIZE, "the recently-used list is 3,072 bytes");

// Allocates the object (16-byte aligned, from the main heap, line 167) and
// keeps it; one that is kept already is returned as it is.
GAMETEXT_RECENT_LIST* GameText_CreateRecentList();
GAMETEXT_RECENT_LIST* GameText_GetRecentList();
// Frees the kept object (its picture must have been released).
void GameText_FreeRecentList();

// Clears the material state; the reset also binds its numbered entries.
void GameText_ClearMaterialCallbacks();
void GameText_ResetMaterialCallbacks();
void GameText_RegisterMaterialCallback();
void GameText_UnregisterMaterialCallback();
int32_t GameText_IsMaterialCallbackRegistered();
// 1 after a reset until the next clear.
int32_t GameText_AreMaterialEntriesBound();

// A team's two logo textures; none before team records name their logos.
GFX_TEXTURE* GameText_FindTeamLogoTexture(const TEAMDATA* team);
GFX_TEXTURE* GameText_FindTeamLogoTextureAlt(const TEAMDATA* team);

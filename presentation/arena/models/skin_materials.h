// Skin materials and the player tweakables sets. Everything that shows
// skin (players, referees, announcers, cheerleaders) dresses it through
// one set-up: base colour and normal maps, the shared detail maps, sweat
// streaks and wrinkle maps by body part, shading tuned by skin tone. The
// tweakables sets a match, a model refresh and each player model activate
// are chosen here, with the "_toon" sets of play type 6.
//
// Main thread only.
#pragma once
#include <cstdint>

struct GFX_FX_TWEAKABLES;
struct GFX_SCENE_NODE;
struct GFX_TEXTURE;
struct MATCH_PLAYER;

// The skin kind of body parts 0..9: 0 face, 1 chest, 2 legs.
extern const int32_t ARENA_SKIN_KIND[10];
extern const uint32_t ARENA_SKIN_KIND_NAMES[3];  // face, chest, legs
extern const uint32_t ARENA_SKIN_TONE_VALUES[6];
// The tone floats of play types 4 and 5: parameter, then one value a tone.
struct ARENA_TONE_FLOAT {
  uint32_t parameter;
  float values[6];
};
extern const ARENA_TONE_FLOAT ARENA_SKIN_TONE_FLOATS[4];
extern const uint32_t ARENA_DETAIL_SCALE_PARAMETERS[5];
// The 53 sets every match activates, then the six of play type 6.
constexpr int32_t ARENA_TWEAKABLE_SET_COUNT = 53;
extern const uint32_t ARENA_TWEAKABLE_SETS[ARENA_TWEAKABLE_SET_COUNT];
extern const uint32_t ARENA_TOON_EXTRA_SETS[6];
constexpr uint32_t ARENA_CLUB_TWEAKABLES = 0x67c01c60u;

// The hash of a name continued over a suffix ("_sweatstreak", ...).
uint32_t Arena_SuffixedName(uint32_t base, const char16_t* suffix);

// Binds the skin of a material entry for a body part (0..9) and tone
// (0..5); a texture not found binds null, a parameter the entry lacks is
// skipped.
void Arena_SetupSkinMaterial(GFX_SCENE_NODE* entry, int32_t body_part, int32_t tone, GFX_TEXTURE* colour,
                             GFX_TEXTURE* normal, GFX_TEXTURE* detail);
void Arena_SetSkinToneFloats(GFX_SCENE_NODE* entry, int32_t tone);
// In play type 6 the entry's float 0xb7167da9 times 0.95.
void Arena_ScaleHistoricSpecular(GFX_SCENE_NODE* entry);

// The players a tweakables activation covers.
struct ARENA_PLAYER_ITERATOR {
  int32_t count = 0;
  MATCH_PLAYER* (*player)(int32_t index, void* user) = nullptr;
  void* user = nullptr;
};
// What the activation asks of the game: the menu setting, the boot
// sequence, the players of the game and the ball models' reload.
struct ARENA_TWEAKABLES_SERVICES {
  int32_t (*GameMode_GetMenuSetting)() = nullptr;
  int32_t (*Main_IsBootSequence)() = nullptr;
  ARENA_PLAYER_ITERATOR (*Main_GetGamePlayers)() = nullptr;
  void (*Arena_LoadBallModels)() = nullptr;
};
void Arena_SetTweakablesServices(const ARENA_TWEAKABLES_SERVICES* services);
const ARENA_TWEAKABLES_SERVICES& Arena_GetTweakablesServices();

// Mode 0 at match start, 2 from a model refresh (only the first set).
void Arena_ActivatePlayerTweakables(int32_t mode, const ARENA_PLAYER_ITERATOR* players);
// A player's own set is registered and removed by the player models
// (PlayerModel_ActivateTeamLookTweakables), which find it through this.
GFX_FX_TWEAKABLES* Arena_FindPlayerTweakables(MATCH_PLAYER* player);
void Arena_RefreshPlayerModels();

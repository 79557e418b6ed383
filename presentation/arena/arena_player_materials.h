// The arena's part in dressing a player: the skin material set-up of a
// face or body-skin node, the historic-roster material tweak and the team
// look tweakables. The arena has no detail textures of its own yet, so no
// shared detail texture is offered.
//
// Main thread only.
#pragma once
#include <cstdint>

struct GFX_FX_TWEAKABLES;
struct GFX_SCENE_NODE;
struct GFX_TEXTURE;
struct MATCH_PLAYER;

// The skin textures: colour to the colour slot, the second to the normal
// slot and the third to the detail slot 0xeb549571 (a null texture binds
// none). The quality index and uniform variant select no further states.
void Arena_SetupSkinMaterial(GFX_SCENE_NODE* node, int32_t quality, int32_t variant, GFX_TEXTURE* colour,
                             GFX_TEXTURE* second, GFX_TEXTURE* third);
// In historic-roster play (play type 6) the node's float 0xb7167da9 is
// multiplied by 0.95; otherwise nothing changes.
void Arena_ApplyHistoricMaterialTweak(GFX_SCENE_NODE* node);
// The player's team look list (type 0xdb42a372) in his team context:
// 0x67c01c60 extended by "_toon" in historic-roster play, else (or when
// missing) 0x67c01c60 itself; null for none.
GFX_FX_TWEAKABLES* Arena_FindTeamLookTweakables(MATCH_PLAYER* player);

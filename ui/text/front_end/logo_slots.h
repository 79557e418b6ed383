// The 35 logo-and-colour slots screens fill with team logos and colours:
// each keeps a fade (0..1) that rises 1.5 a second of frame time once every
// texture it names is resident, an alpha scale, three colours and two
// texture references {item name, context}. Indices outside 0..34 are
// ignored. Main thread only.
#pragma once
#include <cstdint>

struct GFX_SCENE_NODE;
struct GFX_TEXTURE;
struct MENU_PROCESS;
struct TEAMDATA;

constexpr int32_t GAMETEXT_LOGO_SLOTS = 35;

struct GAMETEXT_TEXTURE_REFERENCE {
  uint32_t name;
  uint32_t context;
};
struct GAMETEXT_LOGO_SLOT {
  float fade;
  float alpha_scale;
  uint32_t colours[3];
  GAMETEXT_TEXTURE_REFERENCE references[2];
};

const GAMETEXT_LOGO_SLOT* GameText_GetLogoSlot(int32_t slot);
void GameText_ResetSlots();
void GameText_ResetSlot(int32_t slot);
void GameText_SetSlotColours(int32_t slot, uint32_t colour1, uint32_t colour2, uint32_t colour3);
// The team's default home uniform's colours; a null team: red, green, blue.
void GameText_SetSlotTeamColours(int32_t slot, const TEAMDATA* team);
// A changed name restarts the fade from 0.
void GameText_SetSlotTexture(int32_t slot, int32_t reference, uint32_t context, uint32_t name);
// The team's colours and logo of the context's package (watermark: its
// watermark).
void GameText_SetSlotTeamLogo(int32_t slot, const TEAMDATA* team, int32_t reference, uint32_t context,
                              int32_t watermark);
void GameText_SetSlotLogoName(int32_t slot, uint32_t name, uint32_t context);
// Resets every slot; slots 30 and 31 show the default logo.
void GameText_InitSlots();
void GameText_UpdateSlotFades(MENU_PROCESS* process);
// The reference's texture (null for a name of 0 or one not resident).
GFX_TEXTURE* GameText_GetSlotTexture(int32_t slot, int32_t reference);
// Puts the slot on a scene node: the reference's texture on the main
// texture (the node shown only with one), the tint's alpha from the fade,
// the team colours from the slot.
void GameText_ApplySlotToNode(GFX_SCENE_NODE* node, int32_t slot, int32_t reference);

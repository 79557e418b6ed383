// What the game's text providers keep for the front end: the recently-used
// list object (a 3,072-byte block that may hold a captured picture), the UI
// material callback state and its global listener, and the team logo look-
// ups. A team's logo is the texture named by the hash of the team's name
// text (its watermark: that text and "_wm") in one of the three logo
// packages; inside a match the two sides use the match's own logo names.
// Main thread only.
#pragma once
#include <cstdint>

class KZUIDATABASE;
struct GFX_SCENE_NODE;
struct GFX_TEXTURE;
struct TEAMDATA;

constexpr uint32_t GAMETEXT_MATERIAL_STATE_SIZE = 3584;
// The logo packages' contexts.
constexpr uint32_t GAMETEXT_LOGO_KIND_MEDIUM = 0xFC86B181u;
constexpr uint32_t GAMETEXT_LOGO_KIND_SMALL = 0x8615D6F2u;
constexpr uint32_t GAMETEXT_LOGO_KIND_LARGE = 0x6800C2FFu;
constexpr uint32_t GAMETEXT_DEFAULT_LOGO = 0x6DB3E353u;
constexpr uint32_t GAMETEXT_TEXTURE_TYPE = 0x5C369069u;
// The longest logo name text that is hashed (longer ones are cut).
constexpr int32_t GAMETEXT_LOGO_NAME_CAPACITY = 64;

// Clears the material state; the reset also binds its numbered entries.
void GameText_ClearMaterialCallbacks();
void GameText_ResetMaterialCallbacks();
// The global material listener joins the UI runtime's material listeners
// while the front-end packages are loaded.
void GameText_RegisterMaterialCallback();
void GameText_UnregisterMaterialCallback();
int32_t GameText_IsMaterialCallbackRegistered();

// What a material request's value database names.
constexpr uint32_t GAMETEXT_MATERIAL_KIND = 0x9B7024CEu;          // hash
constexpr uint32_t GAMETEXT_MATERIAL_SLOT = 0x0C3C8F59u;          // integer; -1: the browsed team
constexpr uint32_t GAMETEXT_MATERIAL_LOGO_PACKAGE = 0x1ECBBFF1u;  // integer 0..2
constexpr uint32_t GAMETEXT_MATERIAL_SHOW = 0xB50DD1C5u;
constexpr uint32_t GAMETEXT_MATERIAL_SHOW_LAST = 0x663ED194u;  // wins over the first
constexpr uint32_t GAMETEXT_MATERIAL_IN_PLACE = 0xA4537ABAu;   // the node's flag bit 0
constexpr uint32_t GAMETEXT_MATERIAL_TINT = 0xA79767EDu;       // RGB under the current alpha
// Kinds: a team's logo, watermark or colour from a player slot's team or a
// team slot, a player slot's portrait (the second falling back to the
// default portrait).
constexpr uint32_t GAMETEXT_MATERIAL_PLAYER_LOGO = 0x3BAB6E24u;
constexpr uint32_t GAMETEXT_MATERIAL_TEAM_LOGO = 0xAA32C425u;
constexpr uint32_t GAMETEXT_MATERIAL_PLAYER_WATERMARK = 0x52BD804Eu;
constexpr uint32_t GAMETEXT_MATERIAL_TEAM_WATERMARK = 0x1965AD1Cu;
constexpr uint32_t GAMETEXT_MATERIAL_PLAYER_COLOUR = 0xDE34C812u;
constexpr uint32_t GAMETEXT_MATERIAL_TEAM_COLOUR = 0xA9A2612Eu;
constexpr uint32_t GAMETEXT_MATERIAL_PORTRAIT = 0xB4EE304Du;
constexpr uint32_t GAMETEXT_MATERIAL_PORTRAIT_OR_DEFAULT = 0xD50BA80Du;
constexpr uint32_t GAMETEXT_DEFAULT_PORTRAIT = 0x6DD2264Cu;
// Answers a UI scene's material request on the scene node that holds the
// material: the kind's texture on the requested parameter (its visibility
// following it), then the request's visibility, in-place and tint words
// whether or not a kind was served. 1 when a kind was served.
int32_t GameText_ResolveMaterialRequest(GFX_SCENE_NODE* node, uint32_t parameter, KZUIDATABASE* request);
// 1 after a reset until the next clear.
int32_t GameText_AreMaterialEntriesBound();

// The item name of a team's logo (watermark: its watermark); inside a match
// the context may change (0: any).
void GameText_GetTeamTextureName(const TEAMDATA* team, int32_t watermark, uint32_t* context, uint32_t* name);
// A team's logos in the medium, small and large packages (a null team:
// the default logo) and its watermarks (a null team: none).
GFX_TEXTURE* GameText_FindTeamLogoTexture(const TEAMDATA* team);
GFX_TEXTURE* GameText_FindTeamLogoTextureAlt(const TEAMDATA* team);
GFX_TEXTURE* GameText_FindTeamLogoTextureThird(const TEAMDATA* team);
GFX_TEXTURE* GameText_FindTeamWatermarkTexture(const TEAMDATA* team);
GFX_TEXTURE* GameText_FindTeamWatermarkTextureAlt(const TEAMDATA* team);
GFX_TEXTURE* GameText_FindTeamWatermarkTextureThird(const TEAMDATA* team);
// A texture of the small logo package by its item name.
GFX_TEXTURE* GameText_FindLogoTextureByName(uint32_t name);
// 1 when every league team has a logo name and a small logo loaded.
int32_t GameText_AreTeamLogosLoaded();
// The team's small logo (a null team: the default logo) as one 30 x 30
// quad at (x, y + 5.5) of the current view, z 20, on the node drawing it
// with the colours of the team's default home uniform (red, green and blue
// without a team) where the node takes them; nothing without the texture.
constexpr uint32_t GAMETEXT_LOGO_NODE_TEXTURE = 0x4FE30663u;
constexpr uint32_t GAMETEXT_LOGO_NODE_COLOURS[3] = {0x7FBE225Du, 0x4D20C1E2u, 0xF66EA631u};
void GameText_DrawTeamLogo(const TEAMDATA* team, float x, float y);

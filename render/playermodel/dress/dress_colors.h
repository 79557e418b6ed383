// Colours of a player's dress: the 256-entry sRGB-to-linear table, colour
// words written as vector parameters by detail level, and the uniform,
// shoe, accessory and single-colour binders of a material node.
//
// Main thread only.
#pragma once
#include <cstdint>

struct GFX_SCENE_NODE;
struct MATCH_PLAYER;
struct UNIFORMDATA;

// Entry i: the IEC 61966-2-1 decoding of i / 255, in single precision.
const float* PlayerModel_GetSrgbTable();
// r, g, b, a each byte x 0.003921569 (alpha in the top byte).
void PlayerModel_UnpackColor(float* out, uint32_t argb);
// The four floats of a colour word at a detail level: at level 2 every
// byte / 255, else red, green and blue through the sRGB table; alpha / 255.
void PlayerModel_ColorToFloats(float* out, uint32_t argb, int32_t level);
// Writes the colour when the node has the vector parameter; 0 when not.
int32_t PlayerModel_SetColorParameter(GFX_SCENE_NODE* node, uint32_t key, uint32_t argb);

// Uniform colour slots 1..15 of the player's uniform record.
void PlayerModel_BindUniformColors(GFX_SCENE_NODE* node, const MATCH_PLAYER* player);
// The same from a uniform record alone.
void PlayerModel_BindUniformRecordColors(GFX_SCENE_NODE* node, const UNIFORMDATA* uniform);
// The three shoe colours, only with a uniform record and a shoe kind
// other than 6 and 7.
void PlayerModel_BindShoeColors(GFX_SCENE_NODE* node, const MATCH_PLAYER* player);
// Uniform colour slots 4, 5 and 6, then the float 0x8d8e73e4 set to 1.
void PlayerModel_BindAccessoryColors(GFX_SCENE_NODE* node, const MATCH_PLAYER* player);
// The uniform's single colour (opaque black without a uniform); the
// level-2 colour parameter only at level 2.
void PlayerModel_BindSingleUniformColor(GFX_SCENE_NODE* node, const UNIFORMDATA* uniform);

// The uniform's colour slot 1..15 (its part colours 0..14); 0 otherwise.
uint32_t PlayerModel_UniformColorSlot(const UNIFORMDATA* uniform, int32_t slot);

// Helpers that colour, show, texture and pose the parts of a loaded HUD or
// overlay scene: a part is the scene's node of that name key (the first
// one); a key no node has changes nothing. Main thread only.
#pragma once
#include <cstdint>

#include "engine/hash/name_hash.h"

struct GFX_SCENE_INSTANCE;
struct GFX_TEXTURE;
struct KZVECTOR4;
struct UI_SCENE_NODE;

constexpr uint32_t OVERLAY_PART_COLOUR_PARAMETER = 0x9015351Fu;
constexpr uint32_t OVERLAY_PART_TEXTURE_PARAMETER = 0xB6E7AE40u;
// A textured part's texture-coordinate transform {scale u, scale v, offset
// u, offset v} and the one float of its offset u ("part_uv", "part_offset").
constexpr uint32_t OVERLAY_PART_UV_PARAMETER = 0x5E0C7B21u;
constexpr uint32_t OVERLAY_PART_OFFSET_PARAMETER = 0x5E0C7B22u;

// Clears bit 0 of the part's flags, sets its enabled word (all ones or 0)
// and writes its colour parameter, when it has one, as (R, G, B, A) / 255.
void Overlay_SetScenePartColour(GFX_SCENE_INSTANCE* scene, uint32_t key, uint32_t argb, int32_t enabled);
void Overlay_SetScenePartEnabled(GFX_SCENE_INSTANCE* scene, uint32_t key, int32_t enabled);
void Overlay_SetScenePartTexture(GFX_SCENE_INSTANCE* scene, uint32_t key, GFX_TEXTURE* texture);
// The part's texture-coordinate transform, and its offset u alone (a bar's
// fill); a part without the parameter changes nothing.
void Overlay_SetScenePartUv(GFX_SCENE_INSTANCE* scene, uint32_t key, const float uv[4]);
void Overlay_SetScenePartOffset(GFX_SCENE_INSTANCE* scene, uint32_t key, float offset);
// Evaluates the scene at the time and poses its parts from their rest (so a
// pose does not build on the last one), then moves every
// part matrix: turned about the vertical axis by the 16-bit angle, its axis
// rows scaled, the offset added to its position; then submits the parts.
void Overlay_PoseSceneScaled(GFX_SCENE_INSTANCE* scene, float time, float scale, int32_t angle,
                             const KZVECTOR4* offset);
// As the scaled pose with a turn by angle 1 about the first axis before the
// turn about the vertical axis by angle 2.
void Overlay_PoseSceneRotated(GFX_SCENE_INSTANCE* scene, float time, float scale, int32_t angle1, int32_t angle2,
                              const KZVECTOR4* offset);
// No turn; each axis row scaled by its own scale.
void Overlay_PoseSceneStretched(GFX_SCENE_INSTANCE* scene, float time, const KZVECTOR4* scale,
                                const KZVECTOR4* offset);

constexpr uint32_t OVERLAY_SCENE_ITEM_KIND = 0xF3EDECF5u;
constexpr uint32_t OVERLAY_SCENE_ITEM_VALUE = 0x7F3DEB60u;
// Every item of the UI scene's tree of the item kind gets the integer value
// under its value name.
void Overlay_SetSceneItemsInt(const void* owner, int32_t value, UI_SCENE_NODE* scene);

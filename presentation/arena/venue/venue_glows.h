// Glows and glare of the venues that have light sources and a sky (kinds
// 3, 4 and 5): a camera-facing sprite at every locator whose name holds
// "glow" (at most 40, sorted by name), a large sprite at the sun or moon
// locator, a screen-wide glare texture that scrolls with the camera's
// heading and pitch, and the glow source texture handed to the materials
// that take one every frame. Main thread only.
#pragma once
#include <cstdint>

#include "render/view/view.h"

struct GFX_SCENE_INSTANCE;
struct GFX_SCENE_NODE;
struct GFX_TEXTURE;
struct ARENA_LOCATOR;

constexpr int32_t ARENA_GLOWS = 40;
constexpr int32_t ARENA_GLOW_MATERIALS = 100;
constexpr uint32_t ARENA_GLOW_PART_PARAMETER = 0x81A7E1AEu;
constexpr uint32_t ARENA_GLOW_TEXTURE_PARAMETER = 0xF1A5FDF3u;
constexpr uint32_t ARENA_GLARE_TEXTURE = 0x062674EFu;
constexpr uint32_t ARENA_GLOW_TEXTURE = 0xEA7CB115u;
constexpr uint32_t ARENA_SUN_TEXTURES[2] = {0x51B4CEF7u, 0xE3EC47E8u};  // local option E 0, 1
constexpr uint32_t ARENA_SPRITE_FLAGS = 0xF0001Fu;

// A sprite descriptor of the built-in shader state.
struct ARENA_GLOW_SPRITE {
  GFX_TEXTURE* texture;
  uint32_t flags;
  uint32_t colour;
};

struct ARENA_GLOW_STATE {
  int32_t active;
  ARENA_GLOW_SPRITE glare, glow, sun;
  ARENA_LOCATOR* glows[ARENA_GLOWS];
  int32_t glow_count;
  ARENA_LOCATOR* sun_locator;
  int32_t cursor;
  GFX_SCENE_NODE* materials[ARENA_GLOW_MATERIALS];
  int32_t material_count;
  GFX_VIEW glare_view;
};

struct ARENA_GLOW_SERVICES {
  GFX_TEXTURE* (*Arena_GetGlowSourceTexture)() = nullptr;
  int32_t (*GameMode_GetLocalOptionE)() = nullptr;
  const GFX_VIEW* (*Main_GetMatchView)() = nullptr;
  // A camera-facing sprite, and a screen-covering quad with its texture span.
  void (*Gfx_DrawSprite)(const ARENA_GLOW_SPRITE* sprite, const float position[4], float size, uint32_t colour) = nullptr;
  void (*Gfx_DrawScreenQuad)(const ARENA_GLOW_SPRITE* sprite, float u0, float u1, float v0, float v1) = nullptr;
};
void Arena_SetGlowServices(const ARENA_GLOW_SERVICES* services);  // null: none
const ARENA_GLOW_SERVICES& Arena_GetGlowServices();

void Arena_StartGlows(GFX_SCENE_INSTANCE* scene);
void Arena_EndGlows();
void Arena_DrawGlare();
void Arena_DrawGlowSprites();
void Arena_FindGlowLocators(GFX_SCENE_INSTANCE* scene);
void Arena_DrawSkyGlare();
// The glare quad's texture span for the view: u0, u1, v0, v1.
void Arena_ComputeSkyGlare(GFX_VIEW* view, float out[4]);
int32_t Arena_IsGlowOnScreen(GFX_VIEW* view, const float position[4], float margin);
// The sprite size digit of a locator's property text: 0 when it does not start with a digit.
int32_t Arena_GetGlowDigit(const ARENA_LOCATOR* locator);
const ARENA_GLOW_STATE& Arena_GetGlowState();

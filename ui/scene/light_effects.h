// The arena lights' glow sprites and lens flares: a table of effect entries
// the arena's named lights fill, the glow and flare textures, the glows'
// flicker and the flares' placement along the axis through the view's
// centre; and the resolution fade that UI scenes' nodes share. Main thread
// only.
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"
#include "render/scene/materials/default_shader.h"
#include "render/view/view.h"

struct GFX_SCENE_INSTANCE;
struct GFX_SCENE_NODE;
struct GFX_TEXTURE;

constexpr int32_t GAMETEXT_LIGHT_EFFECTS = 58;
constexpr int32_t GAMETEXT_GLOW_TEXTURES = 3;
constexpr int32_t GAMETEXT_FLARE_TEXTURES = 4;
constexpr int32_t GAMETEXT_FLARE_ELEMENTS = 8;
constexpr uint32_t GAMETEXT_RESOLUTION_PARAMETER = 0x1FF6D7D0u;

struct GAMETEXT_LIGHT_EFFECT {
  uint32_t kind;  // 0 free, 1 glow, 2 flare
  int32_t intensity;
  float size;
  float position[4];
  float projected[4];
};

struct GAMETEXT_LIGHT_EFFECT_STATE {
  GFX_VIEW view;  // the flares' screen pass
  // The default material with additive blending, no alpha test and clamped
  // addressing; the glow state draws the first glow texture.
  GFX_MATERIAL_DESC flare_state;
  GFX_MATERIAL_DESC glow_state;
  GAMETEXT_LIGHT_EFFECT entries[GAMETEXT_LIGHT_EFFECTS];
  GFX_TEXTURE* glows[GAMETEXT_GLOW_TEXTURES + 1];  // null after the last
  int32_t glow_count;
  GFX_TEXTURE* flares[GAMETEXT_FLARE_TEXTURES + 1];
  int32_t flare_count;
  int32_t flare_mode;
  int32_t enabled;
  int32_t glow_size;
  int32_t intensity_low, intensity_high;
};

void GameText_InitLightEffects();
void GameText_ClearLightEffects();
const GAMETEXT_LIGHT_EFFECT_STATE& GameText_GetLightEffects();
void GameText_SetFlareMode(int32_t mode);
void GameText_SetGlowSize(int32_t size);
// The textures "<context>000", "<context>001" .. up to the first missing one
// and at most capacity of them; the count.
int32_t GameText_FindNumberedTextures(uint32_t context, GFX_TEXTURE** out, int32_t capacity);
// A scene's lights are its 96-byte items of the second kind: 0 without them.
int32_t GameText_GetSceneLightCount(const GFX_SCENE_INSTANCE* scene);
// Every light of the scene, by its lower-cased name: "light" a glow (and
// with flare mode a flare), else "flare" a flare while flare mode is off.
// A full table drops the rest; nothing while the effects are disabled.
void GameText_AddSceneLights(const GFX_SCENE_INSTANCE* scene);
// Every glow's intensity drawn in the range; nothing for a frame time of 0.
void GameText_FlickerLights(float dt);

// A flare's elements for a light projected at (sx, sy) in a view {x, y,
// width, height}: the count (0 when the light is 0.4375 view widths or more
// from the centre), each element's centre, half-size and colour.
struct GAMETEXT_FLARE_QUAD {
  float x, y, half;
  uint32_t colour;
  uint32_t texture;  // flare texture index
};
int32_t GameText_PlaceFlare(const float view[4], float sx, float sy, int32_t intensity, float size,
                            GAMETEXT_FLARE_QUAD out[GAMETEXT_FLARE_ELEMENTS], float* strength, float* boost);
int32_t GameText_IsInsideView(const float rect[4], const float point[2]);  // rect: left, top, right, bottom

// The pass after the scene: every glow as a camera-facing fan in the
// camera view (skipped behind the eye or off the view), then every flare
// as screen quads; a pass without its textures is skipped. The camera
// view is current again afterwards.
void GameText_DrawLightEffects(GFX_VIEW* camera);
// A camera-facing square of the size around the position under the
// transform (null: the current view's basis); a null state draws with
// the default one (alpha blended). With `fan` the ten-vertex fan whose
// centre has texture corner (1, 1), else a four-vertex quad.
void GameText_DrawBillboard(const KZMATRIX* transform, uint32_t colour, const GFX_MATERIAL_DESC* state,
                            const float position[3], float size, int32_t spare, int32_t fan);

// The resolution fade: (720 - display height) / 240 within [0, 1].
float GameText_GetResolutionFade(int32_t display_height);
// Writes the fade to every node of the scene with the parameter and keeps
// those nodes (the loading service prepares every loaded UI scene); the
// update rewrites them when the fade changed, so the nodes are forgotten
// before their scenes go.
void GameText_PrepareUiScene(GFX_SCENE_INSTANCE* scene);
void GameText_UpdateResolutionFade();
void GameText_ForgetResolutionNodes();

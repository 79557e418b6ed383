// The full-screen effect frame: Begin and Apply bracket the recording of a
// 3-D scene and decide each frame on multisampling (resolved into a
// texture), an off-screen scene at a reduced scale, depth of field, the
// camera glow, FXAA and the look with its matte. The module also advances
// the look clocks, rebuilds every target when the display changes and
// keeps the switches by which other systems force single effects.
//
// Main thread only; everything is recorded into the current command buffer.
#pragma once
#include <cstdint>

#include "render/display/display.h"
#include "render/effects/blur_glow_dof.h"
#include "render/resource/texture.h"

class FULLSCREENEFFECT_EVENTHANDLER final : public DISPLAYEVENT_HANDLER {
 public:
  // With 0 every target is released and made again at the new size.
  void OnDisplayChanged(int32_t argument) override;
};

struct EFFECT_OVERRIDE {
  int32_t set;
  int32_t value;
};

struct FULLSCREEN_EFFECTS_STATE {
  int32_t users;
  int32_t enabled;
  // Taken by Begin, read by Apply.
  int32_t frame_begun;
  int32_t msaa_on;
  int32_t fxaa_on;
  int32_t dof_on;
  int32_t glow_on;
  int32_t offscreen_on;
  int32_t dof_level;
  int32_t glow_level;
  LENS_POINT lens;
  float far_distance;
  int32_t camera_glow_on;
  float camera_glow_value;
  float camera_glow_pair[2];
  int32_t glow_mode;
  EFFECT_OVERRIDE msaa_override;
  EFFECT_OVERRIDE dof_override;
  EFFECT_OVERRIDE look_override;
  EFFECT_OVERRIDE offscreen_override;
  int32_t look_deferred;
  int32_t offscreen_request;
  float offscreen_scale;
  int32_t offscreen_created;
  GFX_DISPLAY_MODE display;
  GFX_VIEW screen_view;
};

struct MSAA_TARGETS {
  int32_t references;
  int32_t created;
  int32_t drawing;
  uint32_t clear_colour;
  GFX_TEXTURE* resolve;  // null unless made
  GFX_TEXTURE* colour;
  GFX_TEXTURE* depth;
  GFX_TEXTURE* records;  // three, in the address window
  GFX_VIEW view;
};

struct OFFSCREEN_TARGETS {
  GFX_TEXTURE* colour_surface;
  GFX_TEXTURE* depth_surface;
  GFX_TEXTURE* colour_texture;
  GFX_TEXTURE* depth_texture;
  GFX_TEXTURE* records;  // four, in the address window
};

struct FXAA_CONSTANTS {
  float n;
  float edge_sharpness;
  float console_edge_threshold;
  float console_edge_threshold_min;
  float subpix;
  float quality_edge_threshold;
  float quality_edge_threshold_min;
};
extern const FXAA_CONSTANTS FXAA_SETTINGS;

const FULLSCREEN_EFFECTS_STATE& Gfx_GetFullScreenEffectsState();
const MSAA_TARGETS& Gfx_GetMsaaTargets();
const OFFSCREEN_TARGETS& Gfx_GetOffscreenTargets();

// Lifecycle (the module lives for the rest of the run once started).
void Gfx_InitFullScreenEffects();
int32_t Gfx_GetFullScreenEffectsCount();
void Gfx_UpdateFullScreenEffects(float dt);

// Per frame.
void Gfx_BeginFullScreenEffects(int32_t clear);
void Gfx_ApplyFullScreenEffects();
void Gfx_ApplyDeferredLook();
void Gfx_ApplyLookNow();

// Decisions.
int32_t Gfx_IsMsaaWanted();
int32_t Gfx_IsFxaaWanted();
int32_t Gfx_IsDepthOfFieldWanted();

// Switches.
void Gfx_SetMsaaOverride(int32_t value);
void Gfx_ClearMsaaOverride();
void Gfx_SetDepthOfFieldOverride(int32_t value);
void Gfx_ClearDepthOfFieldOverride();
void Gfx_SetLookActiveOverride(int32_t value);
void Gfx_ClearLookActiveOverride();
void Gfx_SetOffscreenOverride(int32_t value);
void Gfx_ClearOffscreenOverride();
int32_t Gfx_GetOffscreenRequest();
void Gfx_SetLookDeferred(int32_t flag);
int32_t Gfx_IsLookDeferred();
void Gfx_RequestOffscreenScale(float scale);
void Gfx_ClearEffectOverrides();
void Gfx_ResetFullScreenEffects();
void Gfx_SetCameraGlow(int32_t on);
int32_t Gfx_IsCameraGlowOn();
void Gfx_SetCameraGlowValue(float value);
float Gfx_GetCameraGlowValue();
void Gfx_SetCameraGlowPair(float first, float second);
void Gfx_GetCameraGlowPair(float out[2]);

// Queries.
uint32_t Gfx_GetBackBufferWidth();
uint32_t Gfx_GetBackBufferHeight();
uint32_t Gfx_GetSceneTargetWidth();
uint32_t Gfx_GetSceneTargetHeight();
void Gfx_SetClearColor(uint32_t argb);
uint32_t Gfx_GetClearColor();
GFX_TEXTURE* Gfx_GetMsaaResolveTexture();
GFX_TEXTURE* Gfx_GetMsaaDepthSurface();
// 3 for kind 0, 2 for a kind 2 or 3 texture the device writes, 1 for
// surfaces, else 0.
int32_t Gfx_GetTargetClass(const GFX_TEXTURE* texture);

// Target operations on every writer of the current command buffer.
void Gfx_SetFrameTargets(GFX_TEXTURE* colour, GFX_TEXTURE* depth);
void Gfx_RestoreFrameTargets();
void Gfx_SaveTargetSlots(GFX_TEXTURE* out[5]);
void Gfx_RestoreTargetSlots(GFX_TEXTURE* const saved[5]);
void Gfx_SetStateOnAllWriters(uint32_t state, uint32_t value);
void Gfx_SetPassMaskOnAllWriters(int32_t mask);
// The current colour target copied whole into the texture.
void Gfx_CopyColourTargetTo(GFX_TEXTURE* texture);

// Drawing. Rectangles are in back-buffer pixels, y from the top.
struct GFX_MATERIAL_DESC;
struct GFX_PALETTE_BLOCK;
// A primitive batch of the built-ins' plain layout with the default shader
// of the description (block: the world matrices, or null); the vertices to
// fill, null when no batch opens.
uint8_t* Gfx_BeginScreenPrimitives(uint32_t type, const GFX_MATERIAL_DESC* description, const GFX_PALETTE_BLOCK* block);
void Gfx_DrawQuadWithOptions(const COMPOSITE_OPTIONS* options, GFX_TEXTURE* texture, float x, float y, float width,
                             float height);
void Gfx_DrawTextureWithOptions(const COMPOSITE_OPTIONS* options, GFX_TEXTURE* texture, float x, float width,
                                float height);
void Gfx_DrawTextureQuad(float x, float y, GFX_TEXTURE* texture, float width, float height);

// Multisample and off-screen targets.
void Gfx_CreateMsaaTargets();
void Gfx_ReleaseMsaaTargets();
void Gfx_CheckMsaaSettings();
int32_t Gfx_BeginMsaaFrame(int32_t clear);
int32_t Gfx_EndMsaaFrame(int32_t draw);
void Gfx_CreateOffscreenTargets();
void Gfx_ReleaseOffscreenTargets();

// FXAA.
void Gfx_PrepareFxaa();
void Gfx_ReleaseFxaa();
int32_t Gfx_IsFxaaReady();
void Gfx_DrawFxaa(GFX_TEXTURE* source);
GFX_EFFECT_MATERIAL* Gfx_GetFxaaMaterial();

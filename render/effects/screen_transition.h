// Screen transitions: a caller about to change what the screen shows asks
// for one; the last frame before the change is copied into a texture when
// the next frame's recording begins, and for the given duration the frozen
// image is drawn over the new frames with an opacity falling linearly from
// 1 to 0. The texture comes from a render-target pool of the game mode's
// caches (the match pool while a match runs and its pool is ready, else
// the front-end pool) and goes back into the pool it came from.
//
// Main thread only.
#pragma once
#include <cstdint>

#include "engine/hash/name_hash.h"
#include "render/scene/scene_node.h"

struct GFX_COMMAND_WRITER;
struct GFX_TEXTURE;

constexpr uint32_t GFX_TRANSITION_SOURCE_HASH = 0x2B0E8A39u;
constexpr uint32_t GFX_TRANSITION_BLEND = "Blend"_kzhash;
constexpr uint32_t GFX_TRANSITION_FRAMEBUFFER_COPY = "FramebufferCopy"_kzhash;
constexpr uint32_t GFX_TRANSITION_ALPHA = "Alpha"_kzhash;

// Once until shut down: stops any transition, builds the 2-D view and (the
// first time) the Blend material instance, puts the capture hook at the
// front of the frame-start hooks, enabled. 1.
int32_t Gfx_InitScreenTransitions();
void Gfx_ShutdownScreenTransitions();
void Gfx_SetScreenTransitionsEnabled(int32_t on);
int32_t Gfx_AreScreenTransitionsEnabled();
// Only while enabled and none runs; flag asks for explicit creation options
// (pixel memory from the pool).
void Gfx_StartScreenTransition(int32_t flag, float duration);
void Gfx_StopScreenTransition();
int32_t Gfx_IsScreenTransitionActive();
void Gfx_UpdateScreenTransition(float seconds);
// After the frame's scene, before overlays that stay visible: only once the
// capture was taken, never while stereo output is active.
void Gfx_DrawScreenTransition();
GFX_TEXTURE* Gfx_GetScreenTransitionTexture();
// 1 once the running transition's frame was copied into its texture.
int32_t Gfx_IsScreenTransitionCaptured();
// The frame-start hook: records the copy of the colour target (slot 0)
// into the captured texture.
void Gfx_CaptureScreenTransition();
// The material instance and its two parameter bindings (null before the
// first initialisation could build them).
GFX_SCENE_NODE* Gfx_GetScreenTransitionMaterial();
const GFX_PARAMETER_BINDING* Gfx_GetScreenTransitionBinding(uint32_t name_hash);
// What the last draw wrote into "Alpha" (-1 before any).
float Gfx_GetScreenTransitionAlpha();

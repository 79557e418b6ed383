// The graphics device before any display exists: a headless device that
// keeps its resources and state and checks every call, so that rendering
// code runs, and is tested, without a window.
//
// It holds the least the engine asks of the renderer so far: textures with
// their pixel memory, sampler states and four-float parameters, and the
// device that replays a frame's callbacks. The device keeps what the
// replay sets (targets, viewport, transform, clears), so that tests can
// read the frame back.
// Gfx_CreateHeadlessDevice also registers the renderer of the engine's
// debug text (render/text/debug_text_draw.h).
//
// Resources are made on the main thread; a frame's replay draws into it on
// the replaying thread ("pusher", or the submitter without a pipeline),
// and tests read it back once that frame's packet is done.
#pragma once
#include <cstdint>

// The frame this device replays: recording draws and presenting.
#include "render/command/command_frame.h"
#include "render/resource/mesh_state.h"
#include "render/resource/texture.h"
#include "render/resource/texture_device.h"
#include "render/view/view.h"


// Format codes the headless device converts uploads to.
constexpr uint32_t GFX_FORMAT_A8R8G8B8 = 21;
constexpr uint32_t GFX_FORMAT_A8L8 = 51;

constexpr uint32_t GFX_TEXTURE_MAX_PARAMETERS = 4;

uint32_t Gfx_GetFullMipLevelCount(uint32_t width, uint32_t height);
// A level's size in texels (0 past the last level), where its bytes start
// in the pixel memory, and the texel size of the format.
uint32_t Gfx_GetTextureLevelWidth(const GFX_TEXTURE* texture, uint32_t level);
uint32_t Gfx_GetTextureLevelHeight(const GFX_TEXTURE* texture, uint32_t level);
uint32_t Gfx_GetTextureLevelOffset(const GFX_TEXTURE* texture, uint32_t level);
uint32_t Gfx_GetTextureBytesPerTexel(const GFX_TEXTURE* texture);
// The pixel memory; null without memory or while the data is a reference.
uint8_t* Gfx_GetTexturePalette(GFX_TEXTURE* texture);
// Fills every byte of the pixel memory with the value.
void Gfx_ClearTextureData(GFX_TEXTURE* texture, uint8_t value);
// Fills the device object again from the pixel memory after the program
// wrote into it (waiting off the device thread); 0 without memory.
int Gfx_CreateDeviceTexture(GFX_TEXTURE* texture);
// The heap texture memory comes from: the main heap.
class KZHEAPINTERFACE;
KZHEAPINTERFACE* Gfx_GetGraphicsHeap();
// Texture memory from the graphics heap, aligned as asked and carved from
// the top; null when none is left.
void* Gfx_AllocGraphicsMemory(uint32_t bytes, uint32_t alignment);
void Gfx_FreeGraphicsMemory(void* memory);
// The texture takes the memory (in the address window) as its pixels.
int Gfx_AttachTextureMemory(GFX_TEXTURE* texture, void* memory);
// Copies 32-bit ARGB source pixels into the texture, converting them to its
// format; 0 when the rectangle does not fit or the texture has no memory.
int Gfx_UploadTextureRect(GFX_TEXTURE* texture, uint32_t face, uint32_t level, uint32_t x, uint32_t y,
                          uint32_t z, uint32_t width, uint32_t height, uint32_t depth,
                          const uint32_t* pixels, uint32_t pitch, uint32_t slice_pitch);
// Four-float parameters of a texture (the text colour on a font page), kept
// by the device beside the record: at most GFX_TEXTURE_MAX_PARAMETERS a
// texture; 0 when its table is full.
int Gfx_SetSceneTextureParameter(GFX_TEXTURE* texture, uint32_t parameter_hash, const float value[4]);
// 1 with the value when the texture has the parameter.
int Gfx_FindTextureParameter(const GFX_TEXTURE* texture, uint32_t parameter_hash, float value[4]);
// Drops the texture's parameters (its release).
void Gfx_ForgetTextureParameters(const GFX_TEXTURE* texture);
// A font page's sampling: clamped at the edges, filtered linearly, no mip
// levels.
void Gfx_SetFontSamplerStates(GFX_TEXTURE* texture);

// The device's capability value: pixel shader version 3.0.
constexpr uint32_t GFX_HEADLESS_CAPABILITY_VALUE = 0x300;
uint32_t Gfx_GetCapabilityValue();
// The capability test of the ball reflections and the ball models'
// textures: pixel shaders of version 3.0 or later.
int32_t Gfx_TestDeviceCapability();

class GFX_HEADLESS_DEVICE {
 public:
  // Forgets every recorded clear.
  void ClearDraws();

  // The state the replay sets; ResetState is the start of every frame.
  void ResetState();
  void SetRenderTarget(uint32_t slot, GFX_TEXTURE* surface);
  GFX_TEXTURE* GetRenderTarget(uint32_t slot) const;
  void SetViewport(const GFX_DEVICE_VIEWPORT* viewport);
  const GFX_DEVICE_VIEWPORT& GetViewport() const { return viewport; }
  void SetTransform(uint32_t state, const float (*matrix)[4]);
  // The world transform in force; the identity when none was set.
  const float (*GetTransform() const)[4];
  void Clear(uint32_t flags, uint32_t colour, float depth);
  uint32_t GetClearCount() const { return clear_count; }
  uint32_t GetLastClearColour() const { return last_clear_colour; }

 private:
  GFX_TEXTURE* targets[5] = {};
  GFX_DEVICE_VIEWPORT viewport{};
  const float (*transform)[4] = nullptr;
  uint32_t clear_count = 0;
  uint32_t last_clear_colour = 0;
};

// Creates the device (once) and registers the debug-text renderer.
GFX_HEADLESS_DEVICE* Gfx_CreateHeadlessDevice();
// Unregisters the debug-text renderer, drops the current frame and the
// draws.
void Gfx_DestroyHeadlessDevice();
GFX_HEADLESS_DEVICE* Gfx_GetDevice();  // null before creation
const float (*Gfx_GetIdentityTransform())[4];

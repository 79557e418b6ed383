// The graphics device before any display exists: a headless device that
// keeps its resources and state and checks every call, so that rendering
// code runs, and is tested, without a window.
//
// It holds the least the engine asks of the renderer so far: textures with
// their pixel memory, sampler states and four-float parameters, scene
// objects with a texture slot, switches and parameters named by hash, the
// shared quad index list, and the device that replays a frame's commands.
// The device keeps what the replay sets (targets, viewport, transform,
// clears) and records every indexed draw (its vertices, the scene object's
// state and the transform), every glyph quad and every model draw, so that
// tests can read the frame back. Gfx_CreateHeadlessDevice also registers
// the renderer of the engine's debug text.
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

struct GFX_MODEL;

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


constexpr uint32_t GFX_SCENE_MAX_VALUES = 16;
struct GFX_SCENE_VALUE {
  uint32_t hash;
  uint32_t value;
};
struct GFX_SCENE_OBJECT {
  GFX_TEXTURE* textures[4] = {};
  GFX_SCENE_VALUE parameters[GFX_SCENE_MAX_VALUES] = {};
  uint32_t parameter_count = 0;
  GFX_SCENE_VALUE switches[GFX_SCENE_MAX_VALUES] = {};
  uint32_t switch_count = 0;
};
// The texture slot of the object's material; null for a slot it lacks.
GFX_TEXTURE** Gfx_GetTextureSlot(GFX_SCENE_OBJECT* object, uint32_t slot);
void Gfx_SetObjectSlotTexture(GFX_TEXTURE** slot, GFX_TEXTURE* texture);
// 1 when stored; 0 when the object's table is full.
int Gfx_SetObjectParameter(GFX_SCENE_OBJECT* object, uint32_t hash, uint32_t value);
// Material switches; 1 when the value changed.
int Gfx_SetParameterOnAllMaterials(GFX_SCENE_OBJECT* object, uint32_t hash, uint32_t value);
// Looks a value up; 0 when absent.
int Gfx_FindObjectParameter(const GFX_SCENE_OBJECT* object, uint32_t hash, uint32_t* value);
int Gfx_FindSceneSwitch(const GFX_SCENE_OBJECT* object, uint32_t hash, uint32_t* value);
// The engine's debug-text object.
GFX_SCENE_OBJECT* Gfx_GetDebugTextObject();

// The device's capability value: pixel shader version 3.0.
constexpr uint32_t GFX_HEADLESS_CAPABILITY_VALUE = 0x300;
uint32_t Gfx_GetCapabilityValue();

// The shared quad index list: 6 32-bit indices a quad (0 1 2, 0 2 3).
struct GFX_QUAD_INDICES {
  const uint32_t* indices;
  uint32_t capacity;  // quads
};
void Gfx_CreateQuadIndices(uint32_t capacity, GFX_QUAD_INDICES* out);

// What one indexed draw recorded: its vertices (copied into the device's
// frame store), index range, transform and the scene object's state.
constexpr uint32_t GFX_HEADLESS_MAX_DRAWS = 256;
constexpr uint32_t GFX_HEADLESS_VERTEX_BYTES = 512 * 1024;
struct GFX_HEADLESS_DRAW {
  uint32_t primitive_count;
  uint32_t vertex_count;
  uint32_t stride;
  const uint8_t* vertices;
  const uint32_t* indices;
  float transform[4][4];
  GFX_SCENE_OBJECT state;
};

// A glyph quad as drawn: its page texture (and the second set's page when
// both sets are drawn), colour and corners in world space.
constexpr uint32_t GFX_HEADLESS_MAX_GLYPHS = 1024;
struct GFX_HEADLESS_GLYPH {
  const GFX_TEXTURE* texture;
  const GFX_TEXTURE* texture2;
  uint32_t colour;
  uint32_t glyph_set;
  float corners[4][3];
  float uv[4][2];
};

// What the device keeps of one kind of record, in the order drawn.
template <typename T, uint32_t N>
struct GFX_HEADLESS_LIST {
  // 1 when kept; 0 when the list is full.
  int Add(const T& item) {
    if (count >= N) return 0;
    items[count++] = item;
    return 1;
  }
  const T* Get(uint32_t index) const { return index < count ? &items[index] : nullptr; }
  T items[N];
  uint32_t count = 0;
};

class GFX_HEADLESS_DEVICE {
 public:
  // Triangle lists from user memory with 32-bit indices; 1 when recorded,
  // 0 when the arguments are inconsistent or the store is full.
  int DrawIndexedTriangles(uint32_t vertex_count, uint32_t primitive_count, const uint32_t* indices,
                           const void* vertices, uint32_t stride, const float transform[4][4],
                           const GFX_SCENE_OBJECT* state);
  uint32_t GetDrawCount() const { return draw_count; }
  const GFX_HEADLESS_DRAW* GetDraw(uint32_t index) const;
  // 1 when kept; 0 when the store is full.
  int RecordGlyph(const GFX_HEADLESS_GLYPH& glyph) { return glyphs.Add(glyph); }
  uint32_t GetGlyphCount() const { return glyphs.count; }
  const GFX_HEADLESS_GLYPH* GetGlyph(uint32_t index) const { return glyphs.Get(index); }
  // Forgets every recorded draw, glyph, model draw and clear.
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
  GFX_HEADLESS_DRAW draws[GFX_HEADLESS_MAX_DRAWS];
  uint32_t draw_count = 0;
  alignas(16) uint8_t vertex_store[GFX_HEADLESS_VERTEX_BYTES];
  uint32_t vertex_bytes = 0;
  GFX_HEADLESS_LIST<GFX_HEADLESS_GLYPH, GFX_HEADLESS_MAX_GLYPHS> glyphs;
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

// The graphics device before any display exists: a headless device that
// keeps its resources and state and checks every call, so that rendering
// code runs, and is tested, without a window.
//
// It holds the least the engine asks of the renderer so far: textures with
// their pixel memory, one current view, scene objects with a texture slot,
// switches and parameters named by hash, a per-frame command list of
// transforms and draw callbacks, the shared quad index list, and the
// device's indexed draw, which records every draw (its vertices, the scene
// object's state and the transform) so that tests can read the frame back.
// Gfx_CreateHeadlessDevice also registers the renderer of the engine's
// debug text.
//
// Main thread only; Gfx_PresentFrame replays the frame on the caller's
// thread (there is no GPU thread yet).
#pragma once
#include <cstdint>

// Format codes the headless device converts uploads to.
constexpr uint32_t GFX_FORMAT_A8R8G8B8 = 21;
constexpr uint32_t GFX_FORMAT_A8L8 = 51;

struct GFX_TEXTURE {
  uint32_t format = 0;
  uint16_t width = 0;
  uint16_t height = 0;
  uint16_t depth = 0;
  uint8_t kind = 0;      // 2 plain, 3 cube, 4 volume
  uint8_t levels = 0;
  uint8_t* pixels = nullptr;
  uint32_t sync = 0;     // device synchronisation word
};

// 1 when the format and sizes are ones the device can keep.
int Gfx_CreateTexture(GFX_TEXTURE* texture, uint32_t format, uint32_t width, uint32_t height,
                      uint32_t depth, uint32_t faces, uint32_t levels);
uint32_t Gfx_GetTextureByteSize(const GFX_TEXTURE* texture);
// The heap texture memory comes from: the main heap.
class KZHEAPINTERFACE;
KZHEAPINTERFACE* Gfx_GetGraphicsHeap();
// Texture memory from the graphics heap, aligned as asked and carved from
// the top; null when none is left.
void* Gfx_AllocGraphicsMemory(uint32_t bytes, uint32_t alignment);
void Gfx_FreeGraphicsMemory(void* memory);
int Gfx_AttachTextureMemory(GFX_TEXTURE* texture, void* memory);
// Copies 32-bit ARGB source pixels into the texture, converting them to its
// format; 0 when the rectangle does not fit or the texture has no memory.
int Gfx_UploadTextureRect(GFX_TEXTURE* texture, uint32_t face, uint32_t level, uint32_t x, uint32_t y,
                          uint32_t z, uint32_t width, uint32_t height, uint32_t depth,
                          const uint32_t* pixels, uint32_t pitch, uint32_t slice_pitch);
// Frees the texture's memory and clears it.
void Gfx_ReleaseTexture(GFX_TEXTURE* texture);

// The shared device state is reference counted.
void Gfx_InitDeviceState(void* context, void* argument);
void Gfx_ReleaseDeviceState();
int Gfx_GetDeviceStateUsers();

// A view: the camera's right, up, forward and position rows.
struct GFX_VIEW {
  float axes[4][4];
};
void Gfx_SetView(const GFX_VIEW* view);
const GFX_VIEW* Gfx_GetCurrentView();  // null when none was set
// The camera orientation as rotation rows (right, up negated, forward) with
// a zero translation.
void Gfx_GetViewAxes(const GFX_VIEW* view, float out[4][4]);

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
void Gfx_SetSlotTexture(GFX_TEXTURE** slot, GFX_TEXTURE* texture);
// 1 when stored; 0 when the object's table is full.
int Gfx_SetSceneParameter(GFX_SCENE_OBJECT* object, uint32_t hash, uint32_t value);
// Material switches; 1 when the value changed.
int Gfx_SetParameterOnAllMaterials(GFX_SCENE_OBJECT* object, uint32_t hash, uint32_t value);
// Looks a value up; 0 when absent.
int Gfx_FindSceneParameter(const GFX_SCENE_OBJECT* object, uint32_t hash, uint32_t* value);
int Gfx_FindSceneSwitch(const GFX_SCENE_OBJECT* object, uint32_t hash, uint32_t* value);
// The engine's debug-text object.
GFX_SCENE_OBJECT* Gfx_GetDebugTextObject();

// The frame's command list: a byte arena of GFX_FRAME_BYTES for transforms
// and draw data, and at most GFX_FRAME_MAX_DRAWS draw callbacks. A frame
// that runs out refuses further records (null / 0); what it holds is kept.
constexpr uint32_t GFX_FRAME_BYTES = 256 * 1024;
constexpr uint32_t GFX_FRAME_MAX_DRAWS = 1024;

struct GFX_REPLAY_CONTEXT {
  const float (*transform)[4];  // the transform recorded before the draw
  GFX_SCENE_OBJECT* object;
};
using GFX_DRAW_CALLBACK = void (*)(GFX_REPLAY_CONTEXT* context, void* data);

void* Gfx_AllocFrameMemory(uint32_t bytes);
// The handle (1 + index) of the recorded transform, 0 when the frame is full;
// the draw callbacks recorded after it use it.
uint32_t Gfx_RecordTransform(const float matrix[4][4]);
int Gfx_AddDrawCallback(GFX_SCENE_OBJECT* object, GFX_DRAW_CALLBACK callback, void* data);
uint32_t Gfx_GetPendingDrawCount();
// Replays the frame's draw callbacks in order and empties the frame.
void Gfx_PresentFrame();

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

class GFX_HEADLESS_DEVICE {
 public:
  // Triangle lists from user memory with 32-bit indices; 1 when recorded,
  // 0 when the arguments are inconsistent or the store is full.
  int DrawIndexedTriangles(uint32_t vertex_count, uint32_t primitive_count, const uint32_t* indices,
                           const void* vertices, uint32_t stride, const float transform[4][4],
                           const GFX_SCENE_OBJECT* state);
  uint32_t GetDrawCount() const { return draw_count; }
  const GFX_HEADLESS_DRAW* GetDraw(uint32_t index) const;
  void ClearDraws();

 private:
  GFX_HEADLESS_DRAW draws[GFX_HEADLESS_MAX_DRAWS];
  uint32_t draw_count = 0;
  alignas(16) uint8_t vertex_store[GFX_HEADLESS_VERTEX_BYTES];
  uint32_t vertex_bytes = 0;
};

// Creates the device (once) and registers the debug-text renderer.
GFX_HEADLESS_DEVICE* Gfx_CreateHeadlessDevice();
// Unregisters the debug-text renderer, empties the frame and the draws.
void Gfx_DestroyHeadlessDevice();
GFX_HEADLESS_DEVICE* Gfx_GetDevice();  // null before creation

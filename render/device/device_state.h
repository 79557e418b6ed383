// The device-state layer: on the thread that replays a frame, device state
// reaches the device through here. It keeps a cache of what the device
// holds (so repeated values are not sent), a shadow of the pixel and
// vertex float constants and the render states (with valid and stale bits
// for the restores), the rules by which engine values become device values
// (sRGB write, depth test, colour-write masks, sampler filtering, LOD bias
// and anisotropy), the palette upload of skinned geometry, the current
// viewport and targets, and the vertex declaration cache.
//
// The module data is published in the boot block's module table under
// 0xDA94A292. Everything but Gfx_BuildVertexDeclaration runs on the
// replaying thread; the declaration cache has its own lock.
#pragma once
#include <cstdint>

#include "platform/gpu/gpu_device.h"
#include "render/command/render_state.h"

struct GFX_VERTEX_LAYOUT;

constexpr uint32_t GFX_DEVICE_STATE_MODULE_HASH = 0xDA94A292u;
constexpr uint32_t GFX_STATE_KINDS = 9;
constexpr uint32_t GFX_SAMPLER_CACHE = 21;  // pixel samplers 0-15, then 256-260 as 16-20
constexpr uint32_t GFX_STATE_UNKNOWN = 0xDEADBEEFu;

// State kinds of a state record.
enum GFX_STATE_KIND_ID : int32_t {
  GFX_STATE_PIXEL_FLOAT = 0,
  GFX_STATE_PIXEL_INT = 1,
  GFX_STATE_PIXEL_BOOL = 2,
  GFX_STATE_PIXEL_SAMPLER = 3,
  GFX_STATE_VERTEX_FLOAT = 4,
  GFX_STATE_VERTEX_INT = 5,
  GFX_STATE_VERTEX_BOOL = 6,
  GFX_STATE_VERTEX_SAMPLER = 7,
  GFX_STATE_RENDER = 8,
};

// Applies take (context, first, values, count) and answer the address just
// past the values they consumed; null for a kind that must not be recorded.
using GFX_STATE_APPLY = const uint8_t* (*)(void* context, uint32_t first, const void* values, uint32_t count);
struct GFX_STATE_KIND {
  uint32_t count;
  uint32_t element_size;
  uint32_t third;  // 4 for the constant kinds, 2 for render states
  uint32_t* valid;
  uint32_t* stale;
  void* shadow;
  void (*flush)();
  GFX_STATE_APPLY shadowing;
  GFX_STATE_APPLY plain;
  void* context;
};

struct GFX_DECLARATION_RECORD;

struct GFX_DEVICE_STATE_MODULE_DATA {
  // Palette upload.
  const GFX_PALETTE_BLOCK* palette;
  const GFX_BONE_MAP* bone_map;
  uint32_t first_register;
  uint32_t table_size;
  uint32_t registers_per_entry;
  uint16_t bone_slots[GFX_CONSTANT_REGISTERS];
  // Float constants and render states: valid and stale bits, shadows.
  uint32_t pixel_valid[8], pixel_stale[8];
  float pixel[GFX_CONSTANT_REGISTERS][4];
  uint32_t vertex_valid[8], vertex_stale[8];
  float vertex[GFX_CONSTANT_REGISTERS][4];
  uint32_t state_valid[4], state_stale[4];
  uint32_t states[GFX_RENDER_STATE_SLOTS];
  float lod_bias_offset;
  uint8_t colour_masks[2];  // slots 65 and 104
  const GPU_VIEWPORT* viewport;
  GFX_TEXTURE* targets[5];
  GPU_HANDLE sampler_textures[GFX_SAMPLER_CACHE];
  uint32_t sampler_values[GFX_SAMPLER_CACHE][14];
  uint32_t state_cache[GFX_RENDER_STATE_SLOTS];
  GFX_STATE_KIND kinds[GFX_STATE_KINDS];
  // The declaration cache: a binary tree by CRC bits, chains of equal CRCs.
  GFX_DECLARATION_RECORD* declarations;
};

// Made and published on first use.
GFX_DEVICE_STATE_MODULE_DATA* Gfx_GetDeviceStateModule();
uint32_t Gfx_GetStateKindCount(int32_t kind);

// What the layer asks of the texture module (a table the texture module
// fills; without one: no device object, no sRGB texture, bias 0 and a
// configured maximum anisotropy of 16).
struct GFX_DEVICE_TEXTURE_SERVICES {
  GPU_HANDLE (*device_texture)(GFX_TEXTURE* texture);
  int32_t (*is_srgb)(const GFX_TEXTURE* texture);
  float (*lod_bias)();
  uint32_t (*max_anisotropy)();
  const GFX_SAMPLER_BLOCK* (*sampler_block)(GFX_TEXTURE* texture);
};
void Gfx_SetDeviceTextureServices(const GFX_DEVICE_TEXTURE_SERVICES* services);
const GFX_DEVICE_TEXTURE_SERVICES& Gfx_GetDeviceTextureServices();
// The texture's own sampler block (null when it keeps none: then
// Gfx_MakeSamplerBlock builds a copy from its sampler words).
const GFX_SAMPLER_BLOCK* Gfx_GetSamplerBlock(GFX_TEXTURE* texture);
void Gfx_MakeSamplerBlock(GFX_TEXTURE* texture, GFX_SAMPLER_BLOCK* out);
// The smaller of the configured maximum (at least 1) and the device's.
uint32_t Gfx_GetMaxAnisotropy();

// The walkers over the state records of kinds 3 and 10 (plain) and 11
// (shadowing), from the first record up to the end. 0 when a record's
// kind is outside 0 to 8 (the replay then ends), 1 otherwise; a record of
// a kind without an apply function ends the walk of that command.
int32_t Gfx_ApplyStateRecords(const uint8_t* first, const uint8_t* end);
int32_t Gfx_ApplyAndShadowStateRecords(const uint8_t* first, const uint8_t* end);
// A state record's header: kind, by-pointer bit, first and count.
uint32_t Gfx_StateRecordHeader(int32_t kind, int32_t by_pointer, uint32_t first, uint32_t count);

const uint8_t* Gfx_ApplyPixelConstants(void* context, uint32_t first, const void* values, uint32_t count);
const uint8_t* Gfx_ShadowPixelConstants(void* context, uint32_t first, const void* values, uint32_t count);
const uint8_t* Gfx_ApplyVertexConstants(void* context, uint32_t first, const void* values, uint32_t count);
const uint8_t* Gfx_ShadowVertexConstants(void* context, uint32_t first, const void* values, uint32_t count);
const uint8_t* Gfx_ApplyRenderStates(void* context, uint32_t first, const void* values, uint32_t count);
const uint8_t* Gfx_ShadowRenderStates(void* context, uint32_t first, const void* values, uint32_t count);
const uint8_t* Gfx_ApplySamplers(void* context, uint32_t first, const void* blocks, uint32_t count);
const uint8_t* Gfx_ApplyVertexSamplers(void* context, uint32_t first, const void* blocks, uint32_t count);

// The callbacks the recording side records (argument: a state argument
// block).
void Gfx_RenderStateCallback(void* arguments);
void Gfx_VertexConstantCallback(void* arguments);
void Gfx_VertexConstantPlainCallback(void* arguments);
void Gfx_PixelConstantCallback(void* arguments);

// Render-state rules of slots 89 and 0.
void Gfx_SetSrgbWrite(uint32_t value);
void Gfx_SetDepthTest(uint32_t value);
// The targets the target binding made current (slot 4 the depth-stencil).
void Gfx_SetCurrentTarget(uint32_t slot, GFX_TEXTURE* texture);

// Palette upload (command kind 42: descriptor, first register, table size,
// registers per entry) and bone maps.
void Gfx_UploadPalette(void* palette, void* first_register, void* table_size, void* registers_per_entry);
void Gfx_ApplyBoneMap(void* bone_map);

// Viewports: the applied record becomes current.
void Gfx_ApplyViewport(void* viewport);
void Gfx_RecordViewport(GFX_COMMAND_WRITER* writer, const uint32_t words[6]);
using GFX_VIEWPORT_RECORDER = void (*)(GFX_COMMAND_WRITER* writer, const uint32_t words[6]);
void Gfx_SetViewportRecorder(GFX_VIEWPORT_RECORDER recorder);
GFX_VIEWPORT_RECORDER Gfx_GetViewportRecorder();

// The first command of every replayed frame: caches forgotten (shadows and
// bits kept); the current declaration is sent again too.
void Gfx_ResetDeviceState(void* unused);

// Restores: entries whose valid and stale bits are both set are applied
// again (plainly) and stop being stale. Mask blocks: a null-terminated
// list of blocks {header: kind in bits 0-7, first 32-entry word in 8-15,
// word count in 16-23; then the mask words}, a zero header ending a run.
void Gfx_RestoreStateRange(GFX_STATE_KIND* entry, uint32_t first, uint32_t length);
void Gfx_RestoreStateKind(GFX_STATE_KIND* entry);
void Gfx_RestoreDeviceState(GFX_STATE_KIND* table, const uint32_t* const* mask_blocks);

// Vertex declarations.
struct GFX_DECLARATION_RECORD {
  GFX_DECLARATION_RECORD* children[2];
  GFX_DECLARATION_RECORD* chain;
  uint32_t crc;
  GPU_HANDLE declaration;  // made on first use on the replaying thread
  uint32_t count;
  GPU_VERTEX_ELEMENT elements[1];  // count, then the end marker
};
// The layout's declaration record (shared by every layout with the same
// elements), stored in the layout; null for a null layout or no memory.
GFX_DECLARATION_RECORD* Gfx_BuildVertexDeclaration(GFX_VERTEX_LAYOUT* layout);
// The layout's record (built when it has none).
GFX_DECLARATION_RECORD* Gfx_GetLayoutDeclaration(GFX_VERTEX_LAYOUT* layout);
// The vertex-declaration callback.
void Gfx_SetVertexDeclarationRecord(void* record);
// Drops every cached record's device declaration (they go with the
// device); each is made again on its next use.
void Gfx_ForgetVertexDeclarations();
// Installs the builder as the graphics module's declaration builder.
void Gfx_InstallDeclarationBuilder();

// The engine's texture and surface record: 240 bytes, stored in packages
// and bound in place, or created at run time. It holds the format, sizes,
// kind and level count, the pixel memory (faces, then levels, then slices),
// the palette, default sampler values, colour scale and bias, and the
// device sub-record whose object the device thread makes.
//
// References (data, palette, links) are 32-bit window offsets: a texture's
// pixels live in the address window.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "engine/memory/window.h"
#include "render/resource/data_format.h"
#include "render/resource/gpu_resource.h"
#include "render/resource/mesh_state.h"

struct GFX_TEXTURE;

// Values 0-13 (value i >= 1 is the device's sampler state i) and the owner.
struct GFX_SAMPLER_BLOCK {
  uint32_t values[GFX_SAMPLER_STATE_COUNT];
  KZPTR32<GFX_TEXTURE> owner;
};
static_assert(sizeof(GFX_SAMPLER_BLOCK) == 60, "the stored sampler block is 60 bytes");

struct GFX_TEXTURE_LINKS {
  uint32_t previous;  // window offsets; 0 when empty or not linked
  uint32_t next;
};

struct alignas(16) GFX_TEXTURE {
  uint32_t name_hash;
  uint32_t reserved0;
  uint32_t format;
  uint32_t reserved1;
  GFX_DATA_FORMAT layout;   // its code repeats the format
  uint32_t users[2];  // use list head: the link words of the bindings that use it; 0 when empty
  GFX_TEXTURE_LINKS all_links;
  uint32_t last_use;  // newest frame fence of a use; 0x00010002 while unbound
  uint32_t flags;
  uint16_t width;
  uint16_t height;
  uint8_t depth;
  uint8_t reserved2[2];
  uint8_t option;
  KZPTR32<uint8_t> palette;
  KZPTR32<uint8_t> data;  // while GFX_TEXTURE_REFERENCE is set: another texture's name hash
  GFX_GPU_RESOURCE device;
  GFX_SAMPLER_BLOCK sampler;
  uint32_t reserved3[3];
};
static_assert(sizeof(GFX_TEXTURE) == 240, "the stored texture record is 240 bytes");
static_assert(offsetof(GFX_TEXTURE, format) == 8 && offsetof(GFX_TEXTURE, layout) == 16 &&
                  offsetof(GFX_TEXTURE, users) == 80 && offsetof(GFX_TEXTURE, all_links) == 88 &&
                  offsetof(GFX_TEXTURE, last_use) == 96 && offsetof(GFX_TEXTURE, flags) == 100 &&
                  offsetof(GFX_TEXTURE, width) == 104 && offsetof(GFX_TEXTURE, height) == 106 &&
                  offsetof(GFX_TEXTURE, depth) == 108 && offsetof(GFX_TEXTURE, option) == 111 &&
                  offsetof(GFX_TEXTURE, palette) == 112 && offsetof(GFX_TEXTURE, data) == 116 &&
                  offsetof(GFX_TEXTURE, device) == 120 && offsetof(GFX_TEXTURE, sampler) == 168,
              "stored texture offsets");

// Kinds (flag bits 0-3).
constexpr uint32_t GFX_TEXTURE_KIND_NONE = 0, GFX_TEXTURE_KIND_PLAIN = 2, GFX_TEXTURE_KIND_CUBE = 3,
                   GFX_TEXTURE_KIND_VOLUME = 4, GFX_TEXTURE_KIND_COLOUR_SURFACE = 6,
                   GFX_TEXTURE_KIND_DEPTH_SURFACE = 7;
// Flag bits.
constexpr uint32_t GFX_TEXTURE_KIND_MASK = 0xF;
constexpr uint32_t GFX_TEXTURE_POOL_SHIFT = 4, GFX_TEXTURE_POOL_MASK = 0x70;
constexpr uint32_t GFX_TEXTURE_OPTION_BIT = 1u << 7;
constexpr uint32_t GFX_TEXTURE_OWNS_DATA = 1u << 8;
constexpr uint32_t GFX_TEXTURE_NO_DATA = 1u << 9;
constexpr uint32_t GFX_TEXTURE_WAS_TARGET = 1u << 10;
constexpr uint32_t GFX_TEXTURE_NO_CONVERTER = 1u << 11;
constexpr uint32_t GFX_TEXTURE_UNBOUND = 1u << 12;
constexpr uint32_t GFX_TEXTURE_PACKAGE_INDEX8 = 1u << 13;
constexpr uint32_t GFX_TEXTURE_DYNAMIC = 1u << 14;
constexpr uint32_t GFX_TEXTURE_REFERENCE = 1u << 15;
constexpr uint32_t GFX_TEXTURE_VALUE_SHIFT = 16, GFX_TEXTURE_VALUE_MASK = 0x7Fu << 16;
constexpr uint32_t GFX_TEXTURE_LEVELS_SHIFT = 23, GFX_TEXTURE_LEVELS_MASK = 0xFu << 23;
constexpr uint32_t GFX_TEXTURE_DROP_SHIFT = 27, GFX_TEXTURE_DROP_MASK = 0x7u << 27;
constexpr uint32_t GFX_TEXTURE_SELF_RELATIVE = 1u << 30;
constexpr uint32_t GFX_TEXTURE_KEEP_LEVELS = 1u << 31;
// The last-use word of an unbound texture.
constexpr uint32_t GFX_TEXTURE_UNBOUND_USE = 0x00010002u;
constexpr uint32_t GFX_TEXTURE_FORMAT_INDEX8 = 41;

// The flags word is shared by the recording thread and the device thread:
// the recording thread marks targets and the device thread drops levels and
// clears the touched bit when it makes the object, while either reads the
// kind. Whatever touches the word while both hold the record goes through
// these (relaxed: the bits carry no other data with them).
inline uint32_t Gfx_LoadTextureFlags(const GFX_TEXTURE* t) {
  return std::atomic_ref<uint32_t>(const_cast<uint32_t&>(t->flags)).load(std::memory_order_relaxed);
}
inline void Gfx_SetTextureFlagBits(GFX_TEXTURE* t, uint32_t bits) {
  std::atomic_ref<uint32_t>(t->flags).fetch_or(bits, std::memory_order_relaxed);
}
inline void Gfx_ClearTextureFlagBits(GFX_TEXTURE* t, uint32_t bits) {
  std::atomic_ref<uint32_t>(t->flags).fetch_and(~bits, std::memory_order_relaxed);
}
// The bits under the mask become `bits`; the rest stay as they are.
inline void Gfx_ReplaceTextureFlagBits(GFX_TEXTURE* t, uint32_t mask, uint32_t bits) {
  std::atomic_ref<uint32_t> word(t->flags);
  uint32_t seen = word.load(std::memory_order_relaxed);
  while (!word.compare_exchange_weak(seen, (seen & ~mask) | (bits & mask), std::memory_order_relaxed)) {
  }
}

inline uint32_t Gfx_GetTextureKind(const GFX_TEXTURE* t) {
  return t ? Gfx_LoadTextureFlags(t) & GFX_TEXTURE_KIND_MASK : 0;
}
inline uint32_t Gfx_GetTextureLevelCount(const GFX_TEXTURE* t) {
  return t ? (Gfx_LoadTextureFlags(t) & GFX_TEXTURE_LEVELS_MASK) >> GFX_TEXTURE_LEVELS_SHIFT : 0;
}
// 0 plain texture, 1 render-target or depth surface, 2 render-target
// texture, 3 no kind.
inline uint32_t Gfx_GetTextureRole(const GFX_TEXTURE* t) {
  const uint32_t kind = Gfx_GetTextureKind(t);
  if (kind == 0) return 3;
  if (kind == GFX_TEXTURE_KIND_COLOUR_SURFACE || kind == GFX_TEXTURE_KIND_DEPTH_SURFACE) return 1;
  const bool dynamic = (Gfx_LoadTextureFlags(t) & GFX_TEXTURE_DYNAMIC) != 0;
  if ((kind == GFX_TEXTURE_KIND_PLAIN || kind == GFX_TEXTURE_KIND_CUBE) && dynamic) return 2;
  return 0;
}
inline uint32_t Gfx_GetTexturePool(const GFX_TEXTURE* t) {
  return t ? (Gfx_LoadTextureFlags(t) & GFX_TEXTURE_POOL_MASK) >> GFX_TEXTURE_POOL_SHIFT : 0;
}

// The twelve creation option words.
struct GFX_TEXTURE_OPTIONS {
  uint32_t words[12];
};

// Creation and release. The int answers are 1 when a record was made: 0
// only for a null record, zero sizes or a format of no known size.
int Gfx_InitTexture(GFX_TEXTURE* texture, uint32_t kind, const GFX_DATA_FORMAT* layout, uint32_t width,
                    uint32_t height, uint32_t depth, uint32_t faces, uint32_t levels, const GFX_TEXTURE_OPTIONS* options,
                    void* data, uint32_t pool, uint32_t usage, uint32_t name_hash);
int Gfx_InitTextureWithFormat(GFX_TEXTURE* texture, uint32_t kind, uint32_t format, uint32_t width, uint32_t height,
                              uint32_t depth, uint32_t faces, uint32_t levels, const GFX_TEXTURE_OPTIONS* options,
                              void* data, uint32_t pool, uint32_t usage, uint32_t name_hash);
int Gfx_CreateTexture(GFX_TEXTURE* texture, uint32_t format, uint32_t width, uint32_t height, uint32_t depth,
                      uint32_t faces, uint32_t levels, void* data, uint32_t pool, uint32_t usage,
                      const GFX_TEXTURE_OPTIONS* options, uint32_t name_hash);
int Gfx_CreateRenderTarget(GFX_TEXTURE* texture, uint32_t format, uint32_t width, uint32_t height, uint32_t depth,
                           uint32_t faces, uint32_t levels, const GFX_TEXTURE_OPTIONS* options, void* data,
                           uint32_t pool);
// Textures one after another over one block, each start rounded up to 16.
int Gfx_CreateTextureSet(void* memory, GFX_TEXTURE* textures, uint32_t count, uint32_t format, uint32_t width,
                         uint32_t height, uint32_t depth, uint32_t faces, uint32_t levels, uint32_t pool,
                         uint32_t usage, const GFX_TEXTURE_OPTIONS* options, uint32_t name_hash);
int Gfx_ComputeTextureSize(uint32_t format, uint32_t width, uint32_t height, uint32_t depth, uint32_t faces,
                           uint32_t levels, uint32_t* size, uint32_t* alignment, uint32_t usage,
                           const GFX_TEXTURE_OPTIONS* options);
// Count render-target textures of one size, level count and format in the
// caller's records (default pool); 1 when every one was made.
int Gfx_CreateTextureArray(GFX_TEXTURE* textures, uint32_t count, uint32_t width, uint32_t height, uint32_t levels,
                           uint32_t format);
void Gfx_ReleaseTexture(GFX_TEXTURE* texture);
void Gfx_ReleaseTextureArray(GFX_TEXTURE* textures, uint32_t count);
void Gfx_UnloadTexture(GFX_TEXTURE* texture, const void* block_base);

// Binding a stored record. The resolver turns a stored offset into an
// address and may report how many bytes lie there.
using GFX_TEXTURE_RESOLVER = void* (*)(uint32_t offset, void* context, uint32_t* bytes);
// 0, binding nothing, when the record does not fit its item: `item_bytes`
// bytes from the record hold it and what self-relative references reach.
int Gfx_BindTextureResource(GFX_TEXTURE* texture, uint32_t item_bytes, GFX_TEXTURE_RESOLVER resolver, void* context);
int Gfx_BindTexture(GFX_TEXTURE* texture, uint32_t item_bytes, GFX_TEXTURE_RESOLVER resolver, void* context);
void Gfx_UnbindTexture(GFX_TEXTURE* texture, const void* block_base);
// 1 when the stored record's sizes, levels and format are ones a bind takes.
int Gfx_IsStoredTextureSound(const GFX_TEXTURE* texture);

// Sizes and addresses.
uint32_t Gfx_GetBitsPerBlock(const GFX_TEXTURE* texture);
uint32_t Gfx_GetTextureDataOffset(const GFX_TEXTURE* texture, uint32_t face, uint32_t level, uint32_t levels_per_face,
                                  uint32_t extra_per_face);
uint32_t Gfx_GetLevelDataOffset(const GFX_TEXTURE* texture, uint32_t face, uint32_t level);
uint8_t* Gfx_GetLevelData(GFX_TEXTURE* texture, uint32_t face, uint32_t level);
uint32_t Gfx_GetTextureByteSize(const GFX_TEXTURE* texture);
uint32_t Gfx_GetLevelSliceSize(const GFX_TEXTURE* texture, uint32_t level);
uint8_t* Gfx_GetTexelAddress(GFX_TEXTURE* texture, uint32_t face, uint32_t level, uint32_t block_x, uint32_t block_row,
                             uint32_t slice, uint32_t* bit_offset, uint32_t* row_bytes, uint32_t* slice_bytes);
struct GFX_TEXTURE_RECT {
  uint32_t face, level, x, row, slice;      // position in blocks
  uint32_t across, rows, slices;            // extent in blocks
};
int Gfx_ReadTextureRect(GFX_TEXTURE* texture, const GFX_TEXTURE_RECT& rect, void* buffer, uint32_t bit_offset,
                        uint32_t row_bytes, uint32_t slice_bytes);
int Gfx_WriteTextureRect(GFX_TEXTURE* texture, const GFX_TEXTURE_RECT& rect, const void* buffer, uint32_t bit_offset,
                         uint32_t row_bytes, uint32_t slice_bytes);
int Gfx_WriteTextureRectAndNotify(GFX_TEXTURE* texture, const GFX_TEXTURE_RECT& rect, const void* buffer,
                                  uint32_t bit_offset, uint32_t row_bytes, uint32_t slice_bytes);
void Gfx_FillTexture(GFX_TEXTURE* texture, const void* block_value);
// The texture module's data-changed callback (the device copy is updated).
void Gfx_NotifyTextureDataChanged(GFX_TEXTURE* texture);

// Level selection, limiting and trimming.
void Gfx_SelectTextureLevels(const GFX_TEXTURE* texture, uint32_t levels, uint32_t* width, uint32_t* height,
                             uint32_t* depth, uint32_t* dropped);
void Gfx_ApplyTextureLevelLimit(GFX_TEXTURE* texture);
void Gfx_TrimTextureLevels(GFX_TEXTURE* texture, uint32_t bytes);

// Data, references and users.
uint8_t* Gfx_GetTextureData(const GFX_TEXTURE* texture);
int Gfx_SetTextureData(GFX_TEXTURE* texture, void* data);
void Gfx_ResolveTextureReference(GFX_TEXTURE* texture, uint32_t count, GFX_TEXTURE* textures);
uint32_t Gfx_GetTextureLastUse(const GFX_TEXTURE* texture);
void Gfx_WaitForTexture(const GFX_TEXTURE* texture);
void Gfx_NotifyTextureUsers(GFX_TEXTURE* texture);
int Gfx_IsTextureUnsupported(const GFX_TEXTURE* texture);

// What the texture module hands this record's operations: the callback
// run when a texture's pixels change, and how a use node refreshes its
// copy. Null entries do nothing.
struct GFX_TEXTURE_MODULE_SERVICES {
  void (*data_changed)(GFX_TEXTURE* texture);
  void (*refresh_users)(GFX_TEXTURE* texture);
  void (*detach_users)(GFX_TEXTURE* texture);
  uint32_t (*user_fence)(const GFX_TEXTURE* texture);  // newest fence among the users
  uint32_t (*display_setting16)();                      // word 16 of the display settings
};
void Gfx_SetTextureModuleServices(const GFX_TEXTURE_MODULE_SERVICES* services);  // null: none
const GFX_TEXTURE_MODULE_SERVICES* Gfx_GetTextureModuleServices();

// Sampler values and colour transform; setters notify the users on a change.
uint32_t Gfx_GetSamplerValue(const GFX_TEXTURE* texture, uint32_t index);
void Gfx_SetSamplerValue(GFX_TEXTURE* texture, uint32_t index, uint32_t value, int32_t notify);
void Gfx_SetSamplerBlock(GFX_TEXTURE* texture, const uint32_t values[GFX_SAMPLER_STATE_COUNT]);
int32_t Gfx_SetTextureAddressMode(GFX_TEXTURE* texture, uint32_t axis, uint32_t mode);
void Gfx_SetTextureSampler0(GFX_TEXTURE* texture, uint32_t value);
void Gfx_SetTextureBorderColor(GFX_TEXTURE* texture, uint32_t value);
void Gfx_SetTextureMagFilter(GFX_TEXTURE* texture, uint32_t value);
void Gfx_SetTextureMinFilter(GFX_TEXTURE* texture, uint32_t value);
void Gfx_SetTextureMipFilter(GFX_TEXTURE* texture, uint32_t value);
void Gfx_SetTextureMaxMipLevel(GFX_TEXTURE* texture, uint32_t value);
void Gfx_SetTextureMaxAnisotropy(GFX_TEXTURE* texture, uint32_t value);
uint32_t Gfx_GetTextureBorderColor(const GFX_TEXTURE* texture);
void Gfx_SetColourScale(GFX_TEXTURE* texture, const float scale[4]);
void Gfx_SetColourBias(GFX_TEXTURE* texture, const float bias[4]);

/*
 * Keeps a graphics device's state in plain memory and does the texture work on the CPU. One static
 * device object holds targets, viewport, world transform and a clear count;
 * Gfx_CreateHeadlessDevice publishes it, and Gfx_GetDevice answers null before that and after
 * Gfx_DestroyHeadlessDevice. The texture functions don't need the device: they work on the texture
 * record and its data, with allocations taken from the main heap. Texture parameters live apart,
 * in a fixed table keyed by texture address, which nothing here locks.
 */
#include "render/device/headless_device.h"

#include <cstring>

#include "engine/diag/debug_text.h"
#include "engine/hash/name_hash.h"
#include "engine/memory/heaps.h"
#include "engine/memory/window.h"
#include "render/command/command_frame.h"
#include "render/command/module_data.h"
#include "render/command/writer_state.h"
#include "render/text/debug_text_draw.h"

namespace headless_device_local {

struct STATE {
  GFX_HEADLESS_DEVICE* device = nullptr;
};

STATE& State() {
  static STATE state;
  return state;
}

constexpr uint32_t kFileHash = "headless_device.cpp"_kzhash;

constexpr float kIdentity[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

// Zero means a format without a known texel size; Gfx_UploadTextureRect refuses such textures.
uint32_t BytesPerTexel(uint32_t format) {
  switch (format) {
    case GFX_FORMAT_A8R8G8B8: return 4;
    case GFX_FORMAT_A8L8: return 2;
    default: return 0;
  }
}


}  // namespace headless_device_local

// Halves both sides, rounding down and holding each at 1, until both are 1. A 5 x 3 texture goes
// to 2 x 1 and then 1 x 1, so it has 3 levels; a zero size still counts as 1.
uint32_t Gfx_GetFullMipLevelCount(uint32_t width, uint32_t height) {
  uint32_t levels = 1;
  while (width > 1 || height > 1) {
    width = width > 1 ? width / 2 : 1;
    height = height > 1 ? height / 2 : 1;
    ++levels;
  }
  return levels;
}

uint32_t Gfx_GetTextureLevelWidth(const GFX_TEXTURE* texture, uint32_t level) {
  if (!texture || level >= Gfx_GetTextureLevelCount(texture)) return 0;
  // The shift can reach zero on the small levels of a non-square texture, so the size is held at
  // 1: a width of 4 at level 3 is 4 >> 3 = 0, answered as 1. Zero is left to mean a null texture
  // or a level out of range.
  const uint32_t w = static_cast<uint32_t>(texture->width) >> level;
  return w ? w : 1;
}

uint32_t Gfx_GetTextureLevelHeight(const GFX_TEXTURE* texture, uint32_t level) {
  if (!texture || level >= Gfx_GetTextureLevelCount(texture)) return 0;
  const uint32_t h = static_cast<uint32_t>(texture->height) >> level;
  return h ? h : 1;
}

uint32_t Gfx_GetTextureBytesPerTexel(const GFX_TEXTURE* texture) {
  return texture ? headless_device_local::BytesPerTexel(texture->format) : 0;
}

uint32_t Gfx_GetTextureLevelOffset(const GFX_TEXTURE* texture, uint32_t level) {
  return Gfx_GetLevelDataOffset(texture, 0, level);
}

uint8_t* Gfx_GetTexturePalette(GFX_TEXTURE* texture) { return Gfx_GetTextureData(texture); }

void Gfx_ClearTextureData(GFX_TEXTURE* texture, uint8_t value) {
  uint8_t* pixels = Gfx_GetTexturePalette(texture);
  if (pixels) std::memset(pixels, value, Gfx_GetTextureByteSize(texture));
}


KZHEAPINTERFACE* Gfx_GetGraphicsHeap() { return Main_GetMainHeap(); }

void* Gfx_AllocGraphicsMemory(uint32_t bytes, uint32_t alignment) {
  KZHEAPINTERFACE* heap = Gfx_GetGraphicsHeap();
  if (bytes == 0 || !heap) return nullptr;
  // Alignments below 16 are raised to 16. The file hash and line number go along with the request.
  return heap->Alloc(bytes, alignment < 16 ? 16 : alignment, KZHEAP_PLACEMENT_HIGH, headless_device_local::kFileHash,
                     __LINE__);
}

void Gfx_FreeGraphicsMemory(void* memory) {
  KZHEAPINTERFACE* heap = Gfx_GetGraphicsHeap();
  if (memory && heap) heap->Free(memory, headless_device_local::kFileHash, __LINE__);
}

int Gfx_AttachTextureMemory(GFX_TEXTURE* texture, void* memory) {
  if (!texture || !memory || !texture->format || !Window_Contains(memory, 1)) return 0;
  // The data call runs first, so a dynamic texture gets it too; its flag then makes the answer 1
  // even when that call returns 0.
  return Gfx_SetTextureData(texture, memory) || (texture->flags & GFX_TEXTURE_DYNAMIC);
}

// Copies a rectangle of 32-bit pixels into the texture's own memory. Only face 0, level 0 and a
// single slice are accepted, and the pitch is in bytes. Answers 0 before writing anything when a
// check fails; the last argument is ignored.
int Gfx_UploadTextureRect(GFX_TEXTURE* texture, uint32_t face, uint32_t level, uint32_t x, uint32_t y,
                          uint32_t z, uint32_t width, uint32_t height, uint32_t depth,
                          const uint32_t* pixels, uint32_t pitch, uint32_t) {
  uint8_t* memory = Gfx_GetTextureData(texture);
  if (!memory || !pixels || face != 0 || level != 0 || z != 0 || depth != 1) return 0;
  if (x + width > texture->width || y + height > texture->height || pitch < width * 4) return 0;
  const uint32_t bpp = headless_device_local::BytesPerTexel(texture->format);
  if (!bpp) return 0;
  for (uint32_t row = 0; row < height; ++row) {
    const uint32_t* src = reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(pixels) + row * pitch);
    // Destination rows are tightly packed at the texture's full width. In an A8L8 texture 64 wide,
    // x = 3, y = 2 starts at (2 * 64 + 3) * 2 = byte 262.
    uint8_t* dst = memory + ((y + row) * texture->width + x) * bpp;
    for (uint32_t col = 0; col < width; ++col) {
      const uint32_t p = src[col];
      if (texture->format == GFX_FORMAT_A8L8) {
        // Green and blue are dropped: 0x80FF2010 is stored as FF, then 80.
        dst[col * 2] = static_cast<uint8_t>(p >> 16);      // luminance from red
        dst[col * 2 + 1] = static_cast<uint8_t>(p >> 24);  // alpha
      } else {
        std::memcpy(dst + col * 4, &p, 4);
      }
    }
  }
  return 1;
}

namespace headless_device_local {
// Font pages' parameters, beside their records.
struct TEXTURE_PARAMETER {
  // Null marks a free row. The address serves only as a key and is not followed.
  const GFX_TEXTURE* texture;
  uint32_t hash;
  float value[4];
};
// The rows are shared by all textures, so a new parameter can be refused while its texture is
// still below its own limit.
constexpr uint32_t kParameterRows = 256;
TEXTURE_PARAMETER parameters[kParameterRows];
}  // namespace headless_device_local

// Replaces the value of an existing pair or takes the first free row. The whole table is searched
// before a row is taken, since Gfx_ForgetTextureParameters leaves holes and the pair may sit
// behind one; stopping at the hole would store it twice.
int Gfx_SetSceneTextureParameter(GFX_TEXTURE* texture, uint32_t parameter_hash, const float value[4]) {
  using namespace headless_device_local;
  if (!texture || !value) return 0;
  TEXTURE_PARAMETER* free_row = nullptr;
  uint32_t held = 0;
  for (TEXTURE_PARAMETER& p : parameters) {
    if (p.texture == texture && p.hash == parameter_hash) {
      std::memcpy(p.value, value, sizeof(p.value));
      return 1;
    }
    if (p.texture == texture) ++held;
    if (!p.texture && !free_row) free_row = &p;
  }
  // Reached only for a new pair, so a texture at its limit can still change the parameters it has.
  if (held >= GFX_TEXTURE_MAX_PARAMETERS || !free_row) return 0;
  *free_row = TEXTURE_PARAMETER{texture, parameter_hash, {}};
  std::memcpy(free_row->value, value, sizeof(free_row->value));
  return 1;
}

int Gfx_FindTextureParameter(const GFX_TEXTURE* texture, uint32_t parameter_hash, float value[4]) {
  if (!texture) return 0;
  for (const headless_device_local::TEXTURE_PARAMETER& p : headless_device_local::parameters) {
    if (p.texture != texture || p.hash != parameter_hash) continue;
    // A null value pointer turns the call into a test for presence.
    if (value) std::memcpy(value, p.value, sizeof(p.value));
    return 1;
  }
  return 0;
}

// Needed before a texture's address is used again: rows match by address, so a new texture there
// would inherit the old values.
void Gfx_ForgetTextureParameters(const GFX_TEXTURE* texture) {
  for (headless_device_local::TEXTURE_PARAMETER& p : headless_device_local::parameters)
    if (p.texture == texture) p = headless_device_local::TEXTURE_PARAMETER{};
}

void Gfx_SetFontSamplerStates(GFX_TEXTURE* texture) {
  if (!texture) return;
  // Clamping both axes keeps linear filtering at an edge from blending in texels of the opposite
  // edge.
  Gfx_SetTextureAddressMode(texture, 0, GFX_ADDRESS_CLAMP);
  Gfx_SetTextureAddressMode(texture, 1, GFX_ADDRESS_CLAMP);
  Gfx_SetTextureMagFilter(texture, GFX_FILTER_LINEAR);
  Gfx_SetTextureMinFilter(texture, GFX_FILTER_LINEAR);
  Gfx_SetTextureMipFilter(texture, GFX_FILTER_NONE);
}



uint32_t Gfx_GetCapabilityValue() { return GFX_HEADLESS_CAPABILITY_VALUE; }
int32_t Gfx_TestDeviceCapability() { return Gfx_GetCapabilityValue() >= 0x300u; }

// Only the count restarts; last_clear_colour keeps its value and tells something new only once
// clear_count is above zero.
void GFX_HEADLESS_DEVICE::ClearDraws() {
  clear_count = 0;
}

void GFX_HEADLESS_DEVICE::ResetState() {
  for (GFX_TEXTURE*& t : targets) t = nullptr;
  viewport = GFX_DEVICE_VIEWPORT{};
  // Null makes GetTransform answer the identity matrix.
  transform = nullptr;
}

void GFX_HEADLESS_DEVICE::SetRenderTarget(uint32_t slot, GFX_TEXTURE* surface) {
  if (slot < sizeof(targets) / sizeof(targets[0])) targets[slot] = surface;
}

GFX_TEXTURE* GFX_HEADLESS_DEVICE::GetRenderTarget(uint32_t slot) const {
  return slot < sizeof(targets) / sizeof(targets[0]) ? targets[slot] : nullptr;
}

void GFX_HEADLESS_DEVICE::SetViewport(const GFX_DEVICE_VIEWPORT* v) {
  if (v) viewport = *v;
}

void GFX_HEADLESS_DEVICE::SetTransform(uint32_t state, const float (*matrix)[4]) {
  // Keeps the pointer, not a copy: the matrix must outlive its use here, and later changes to it
  // show through GetTransform. Other transform states are ignored.
  if (state == GFX_TRANSFORM_WORLD) transform = matrix;
}

const float (*GFX_HEADLESS_DEVICE::GetTransform() const)[4] {
  return transform ? transform : headless_device_local::kIdentity;
}

// Records the call only: no target's pixels are touched, and the flags and depth are ignored.
void GFX_HEADLESS_DEVICE::Clear(uint32_t, uint32_t colour, float) {
  ++clear_count;
  last_clear_colour = colour;
}

const float (*Gfx_GetIdentityTransform())[4] { return headless_device_local::kIdentity; }

// May be called again: the same device comes back with its state untouched, and the debug text
// renderer is installed anew each time.
GFX_HEADLESS_DEVICE* Gfx_CreateHeadlessDevice() {
  headless_device_local::STATE& s = headless_device_local::State();
  if (!s.device) {
    static GFX_HEADLESS_DEVICE device;
    s.device = &device;
  }
  Util_SetDebugTextRenderer(Gfx_GetDebugTextRenderer());
  return s.device;
}

void Gfx_DestroyHeadlessDevice() {
  headless_device_local::STATE& s = headless_device_local::State();
  // The renderer is removed only if it is still the one installed on creation, so another one set
  // since stays in place.
  if (Util_GetDebugTextRenderer() == Gfx_GetDebugTextRenderer()) Util_SetDebugTextRenderer(nullptr);
  Gfx_DiscardFrame();
  if (s.device) {
    // The object is static and outlives this call, so its fields are cleared here; otherwise the
    // next creation would hand out old targets and a stale transform pointer.
    s.device->ClearDraws();
    s.device->ResetState();
  }
  s.device = nullptr;
}

GFX_HEADLESS_DEVICE* Gfx_GetDevice() { return headless_device_local::State().device; }

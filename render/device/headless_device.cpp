#include "render/device/headless_device.h"

#include <cstring>

#include "engine/diag/debug_text.h"
#include "engine/hash/name_hash.h"
#include "engine/memory/heaps.h"
#include "engine/memory/window.h"
#include "render/command/command_frame.h"
#include "render/command/module_data.h"
#include "render/command/writer_state.h"

namespace headless_device_local {

struct STATE {
  GFX_SCENE_OBJECT debug_text_object;
  GFX_HEADLESS_DEVICE* device = nullptr;
};

STATE& State() {
  static STATE state;
  return state;
}

constexpr uint32_t kFileHash = "headless_device.cpp"_kzhash;

constexpr float kIdentity[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

uint32_t BytesPerTexel(uint32_t format) {
  switch (format) {
    case GFX_FORMAT_A8R8G8B8: return 4;
    case GFX_FORMAT_A8L8: return 2;
    default: return 0;
  }
}

// The largest quad count the shared index list is built for.
constexpr uint32_t kMaxQuads = 16384;
uint32_t quad_indices[kMaxQuads * 6];
uint32_t quad_capacity = 0;

// The engine's debug text, drawn through this device.
class DEBUG_TEXT_RENDERER final : public KZDEBUGTEXT_RENDERER {
 public:
  void* CreateFontTexture(void* device_state, uint32_t format, uint32_t width, uint32_t height,
                          const uint32_t* pixels, uint32_t pitch) override {
    Gfx_InitDeviceState(device_state, nullptr);
    // The record lives in the window, as every texture with a device object.
    GFX_TEXTURE* texture = static_cast<GFX_TEXTURE*>(Gfx_AllocGraphicsMemory(sizeof(GFX_TEXTURE), 16));
    if (!texture || (format != GFX_FORMAT_A8R8G8B8 && format != GFX_FORMAT_A8L8)) {
      Gfx_FreeGraphicsMemory(texture);
      Gfx_ReleaseDeviceState();
      return nullptr;
    }
    Gfx_CreateTexture(texture, format, width, height, 1, 1, 1, nullptr, 1, 0, nullptr, 0);
    void* memory = Gfx_AllocGraphicsMemory(Gfx_GetTextureByteSize(texture), 16);
    if (!memory || !Gfx_AttachTextureMemory(texture, memory) ||
        !Gfx_UploadTextureRect(texture, 0, 0, 0, 0, 0, width, height, 1, pixels, pitch, 0)) {
      Gfx_FreeGraphicsMemory(memory);
      Gfx_FreeGraphicsMemory(texture);
      Gfx_ReleaseDeviceState();
      return nullptr;
    }
    texture->flags |= GFX_TEXTURE_OWNS_DATA;
    return texture;
  }
  void ReleaseFontTexture(void* texture) override {
    Gfx_ReleaseTexture(static_cast<GFX_TEXTURE*>(texture));
    Gfx_FreeGraphicsMemory(texture);
    Gfx_ReleaseDeviceState();
  }
  int GetViewAxes(float axes[4][4]) override {
    const GFX_VIEW* view = Gfx_GetCurrentView();
    if (!view) return 0;
    Gfx_GetViewAxes(view, axes);
    return 1;
  }
  void* GetDefaultSceneObject() override { return Gfx_GetDebugTextObject(); }
  void SetSceneTexture(void* object, uint32_t slot, void* texture) override {
    GFX_TEXTURE** s = Gfx_GetTextureSlot(static_cast<GFX_SCENE_OBJECT*>(object), slot);
    if (s) Gfx_SetObjectSlotTexture(s, static_cast<GFX_TEXTURE*>(texture));
  }
  void SetSceneSwitch(void* object, uint32_t hash, uint32_t value) override {
    Gfx_SetParameterOnAllMaterials(static_cast<GFX_SCENE_OBJECT*>(object), hash, value);
  }
  void SetSceneParameter(void* object, uint32_t hash, uint32_t value) override {
    Gfx_SetObjectParameter(static_cast<GFX_SCENE_OBJECT*>(object), hash, value);
  }
  void* RecordText(void* object, const float placement[4][4], uint32_t record_bytes) override {
    float* matrix = static_cast<float*>(Gfx_AllocFrameMemory(sizeof(float) * 16));
    if (!matrix) return nullptr;
    std::memcpy(matrix, placement, sizeof(float) * 16);
    void* record = Gfx_AllocFrameMemory(record_bytes);
    const GFX_TRANSFORM_RECORD transform{0x40090, 1.0f, 64, reinterpret_cast<const float(*)[4]>(matrix)};
    if (!record || !Gfx_RecordTransform(Gfx_GetCommandWriter(), &transform) ||
        !Gfx_AddDrawCallback(static_cast<GFX_SCENE_OBJECT*>(object), Draw, record))
      return nullptr;
    return record;
  }

  // Replay: the record's quads as indexed triangles, in batches the shared
  // index list can address.
  static void Draw(GFX_REPLAY_CONTEXT* context, void* data) {
    const DEBUGTEXT_RECORD* record = static_cast<const DEBUGTEXT_RECORD*>(data);
    GFX_HEADLESS_DEVICE* device = Gfx_GetDevice();
    const uint32_t total = Util_GetDebugTextQuadCount(record);
    if (!device || total == 0) return;
    GFX_QUAD_INDICES list;
    Gfx_CreateQuadIndices(total < kBatchQuads ? total : kBatchQuads, &list);
    static DEBUGTEXT_QUAD quads[kMaxQuads];
    const uint32_t built = Util_BuildDebugTextQuads(record, quads, kMaxQuads);
    for (uint32_t first = 0; first < built; first += list.capacity) {
      uint32_t count = built - first < list.capacity ? built - first : list.capacity;
      device->DrawIndexedTriangles(count * 4, count * 2, list.indices, &quads[first], sizeof(DEBUGTEXT_VERTEX),
                                   context->transform, context->object);
    }
  }

  static constexpr uint32_t kBatchQuads = 4096;
};

DEBUG_TEXT_RENDERER debug_text_renderer;

}  // namespace headless_device_local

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
  return heap->Alloc(bytes, alignment < 16 ? 16 : alignment, KZHEAP_PLACEMENT_HIGH, headless_device_local::kFileHash,
                     __LINE__);
}

void Gfx_FreeGraphicsMemory(void* memory) {
  KZHEAPINTERFACE* heap = Gfx_GetGraphicsHeap();
  if (memory && heap) heap->Free(memory, headless_device_local::kFileHash, __LINE__);
}

int Gfx_AttachTextureMemory(GFX_TEXTURE* texture, void* memory) {
  if (!texture || !memory || !texture->format || !Window_Contains(memory, 1)) return 0;
  return Gfx_SetTextureData(texture, memory) || (texture->flags & GFX_TEXTURE_DYNAMIC);
}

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
    uint8_t* dst = memory + ((y + row) * texture->width + x) * bpp;
    for (uint32_t col = 0; col < width; ++col) {
      const uint32_t p = src[col];
      if (texture->format == GFX_FORMAT_A8L8) {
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
  const GFX_TEXTURE* texture;
  uint32_t hash;
  float value[4];
};
constexpr uint32_t kParameterRows = 256;
TEXTURE_PARAMETER parameters[kParameterRows];
}  // namespace headless_device_local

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
  if (held >= GFX_TEXTURE_MAX_PARAMETERS || !free_row) return 0;
  *free_row = TEXTURE_PARAMETER{texture, parameter_hash, {}};
  std::memcpy(free_row->value, value, sizeof(free_row->value));
  return 1;
}

int Gfx_FindTextureParameter(const GFX_TEXTURE* texture, uint32_t parameter_hash, float value[4]) {
  if (!texture) return 0;
  for (const headless_device_local::TEXTURE_PARAMETER& p : headless_device_local::parameters) {
    if (p.texture != texture || p.hash != parameter_hash) continue;
    if (value) std::memcpy(value, p.value, sizeof(p.value));
    return 1;
  }
  return 0;
}

void Gfx_ForgetTextureParameters(const GFX_TEXTURE* texture) {
  for (headless_device_local::TEXTURE_PARAMETER& p : headless_device_local::parameters)
    if (p.texture == texture) p = headless_device_local::TEXTURE_PARAMETER{};
}

void Gfx_SetFontSamplerStates(GFX_TEXTURE* texture) {
  if (!texture) return;
  Gfx_SetTextureAddressMode(texture, 0, GFX_ADDRESS_CLAMP);
  Gfx_SetTextureAddressMode(texture, 1, GFX_ADDRESS_CLAMP);
  Gfx_SetTextureMagFilter(texture, GFX_FILTER_LINEAR);
  Gfx_SetTextureMinFilter(texture, GFX_FILTER_LINEAR);
  Gfx_SetTextureMipFilter(texture, GFX_FILTER_NONE);
}



GFX_TEXTURE** Gfx_GetTextureSlot(GFX_SCENE_OBJECT* object, uint32_t slot) {
  if (!object || slot >= sizeof(object->textures) / sizeof(object->textures[0])) return nullptr;
  return &object->textures[slot];
}

void Gfx_SetObjectSlotTexture(GFX_TEXTURE** slot, GFX_TEXTURE* texture) {
  if (slot) *slot = texture;
}

namespace headless_device_local {

int SetValue(GFX_SCENE_VALUE* table, uint32_t* count, uint32_t hash, uint32_t value, int* changed) {
  for (uint32_t i = 0; i < *count; ++i) {
    if (table[i].hash == hash) {
      *changed = table[i].value != value;
      table[i].value = value;
      return 1;
    }
  }
  if (*count >= GFX_SCENE_MAX_VALUES) return 0;
  table[(*count)++] = GFX_SCENE_VALUE{hash, value};
  *changed = 1;
  return 1;
}

int FindValue(const GFX_SCENE_VALUE* table, uint32_t count, uint32_t hash, uint32_t* value) {
  for (uint32_t i = 0; i < count; ++i) {
    if (table[i].hash == hash) {
      if (value) *value = table[i].value;
      return 1;
    }
  }
  return 0;
}

}  // namespace headless_device_local

int Gfx_SetObjectParameter(GFX_SCENE_OBJECT* object, uint32_t hash, uint32_t value) {
  if (!object) return 0;
  int changed = 0;
  return headless_device_local::SetValue(object->parameters, &object->parameter_count, hash, value, &changed);
}

int Gfx_SetParameterOnAllMaterials(GFX_SCENE_OBJECT* object, uint32_t hash, uint32_t value) {
  if (!object) return 0;
  int changed = 0;
  if (!headless_device_local::SetValue(object->switches, &object->switch_count, hash, value, &changed)) return 0;
  return changed;
}

int Gfx_FindObjectParameter(const GFX_SCENE_OBJECT* object, uint32_t hash, uint32_t* value) {
  return object && headless_device_local::FindValue(object->parameters, object->parameter_count, hash, value);
}

int Gfx_FindSceneSwitch(const GFX_SCENE_OBJECT* object, uint32_t hash, uint32_t* value) {
  return object && headless_device_local::FindValue(object->switches, object->switch_count, hash, value);
}

GFX_SCENE_OBJECT* Gfx_GetDebugTextObject() { return &headless_device_local::State().debug_text_object; }

uint32_t Gfx_GetCapabilityValue() { return GFX_HEADLESS_CAPABILITY_VALUE; }

void Gfx_CreateQuadIndices(uint32_t capacity, GFX_QUAD_INDICES* out) {
  using headless_device_local::kMaxQuads;
  if (capacity > kMaxQuads) capacity = kMaxQuads;
  // Built once, to the largest size, so that every caller shares one list.
  if (headless_device_local::quad_capacity == 0 && capacity > 0) {
    for (uint32_t q = 0; q < kMaxQuads; ++q) {
      uint32_t* i = &headless_device_local::quad_indices[q * 6];
      const uint32_t b = q * 4;
      i[0] = b;
      i[1] = b + 1;
      i[2] = b + 2;
      i[3] = b;
      i[4] = b + 2;
      i[5] = b + 3;
    }
    headless_device_local::quad_capacity = kMaxQuads;
  }
  if (out) {
    out->indices = headless_device_local::quad_indices;
    out->capacity = headless_device_local::quad_capacity;
  }
}

int GFX_HEADLESS_DEVICE::DrawIndexedTriangles(uint32_t vertex_count, uint32_t primitive_count,
                                              const uint32_t* indices, const void* vertices, uint32_t stride,
                                              const float transform[4][4], const GFX_SCENE_OBJECT* state) {
  if (!indices || !vertices || stride == 0 || primitive_count == 0) return 0;
  for (uint32_t i = 0; i < primitive_count * 3; ++i)
    if (indices[i] >= vertex_count) return 0;
  const uint64_t bytes = static_cast<uint64_t>(vertex_count) * stride;
  if (draw_count >= GFX_HEADLESS_MAX_DRAWS || bytes > GFX_HEADLESS_VERTEX_BYTES - vertex_bytes) return 0;
  GFX_HEADLESS_DRAW& d = draws[draw_count++];
  std::memcpy(vertex_store + vertex_bytes, vertices, bytes);
  d.vertices = vertex_store + vertex_bytes;
  vertex_bytes += static_cast<uint32_t>((bytes + 15) & ~uint64_t{15});
  d.primitive_count = primitive_count;
  d.vertex_count = vertex_count;
  d.stride = stride;
  d.indices = indices;
  std::memcpy(d.transform, transform ? transform : headless_device_local::kIdentity, sizeof(d.transform));
  d.state = state ? *state : GFX_SCENE_OBJECT{};
  return 1;
}

const GFX_HEADLESS_DRAW* GFX_HEADLESS_DEVICE::GetDraw(uint32_t index) const {
  return index < draw_count ? &draws[index] : nullptr;
}

void GFX_HEADLESS_DEVICE::ClearDraws() {
  draw_count = 0;
  vertex_bytes = 0;
  glyphs.count = 0;
  clear_count = 0;
}

void GFX_HEADLESS_DEVICE::ResetState() {
  for (GFX_TEXTURE*& t : targets) t = nullptr;
  viewport = GFX_DEVICE_VIEWPORT{};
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
  if (state == GFX_TRANSFORM_WORLD) transform = matrix;
}

const float (*GFX_HEADLESS_DEVICE::GetTransform() const)[4] {
  return transform ? transform : headless_device_local::kIdentity;
}

void GFX_HEADLESS_DEVICE::Clear(uint32_t, uint32_t colour, float) {
  ++clear_count;
  last_clear_colour = colour;
}

const float (*Gfx_GetIdentityTransform())[4] { return headless_device_local::kIdentity; }

GFX_HEADLESS_DEVICE* Gfx_CreateHeadlessDevice() {
  headless_device_local::STATE& s = headless_device_local::State();
  if (!s.device) {
    static GFX_HEADLESS_DEVICE device;
    s.device = &device;
  }
  Util_SetDebugTextRenderer(&headless_device_local::debug_text_renderer);
  return s.device;
}

void Gfx_DestroyHeadlessDevice() {
  headless_device_local::STATE& s = headless_device_local::State();
  if (Util_GetDebugTextRenderer() == &headless_device_local::debug_text_renderer) Util_SetDebugTextRenderer(nullptr);
  Gfx_DiscardFrame();
  if (s.device) {
    s.device->ClearDraws();
    s.device->ResetState();
  }
  s.device = nullptr;
}

GFX_HEADLESS_DEVICE* Gfx_GetDevice() { return headless_device_local::State().device; }

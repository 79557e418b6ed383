/*
 * Applies recorded state to the device during replay and keeps a shadow of it for restoring later.
 * Packed records are walked in order and dispatched by kind through a table: the shadowing
 * functions store values and mark them valid before sending, the plain ones just send, and the
 * restore functions send shadowed values again where stale bits are set. Separate caches of render
 * states and samplers suppress repeated device calls. Vertex declarations are built from layouts,
 * shared through a checksum tree under a lock, and created on the device when first set.
 */
#include "render/device/device_state.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <mutex>
#include <new>
#include <vector>

#include "engine/core/boot.h"
#include "engine/diag/assert.h"
#include "engine/hash/name_hash.h"
#include "engine/memory/heap.h"
#include "engine/thread/thread.h"
#include "render/command/module_data.h"
#include "render/command/command_list.h"
#include "render/device/headless_device.h"
#include "render/frame/frame_cycle.h"
#include "render/model/model.h"
#include "render/resource/mesh_buffers.h"

namespace device_state_local {

GFX_DEVICE_STATE_MODULE_DATA* published = nullptr;
GFX_DEVICE_TEXTURE_SERVICES services{};
GFX_VIEWPORT_RECORDER viewport_recorder = nullptr;

inline int TestBit(const uint32_t* bits, uint32_t i) { return (bits[i >> 5] >> (i & 31)) & 1; }
inline void SetBit(uint32_t* bits, uint32_t i) { bits[i >> 5] |= 1u << (i & 31); }
inline void ClearBit(uint32_t* bits, uint32_t i) { bits[i >> 5] &= ~(1u << (i & 31)); }

GPU_DEVICE* Device() { return Gfx_GetThreadDevice(); }

// How many of count entries starting at first fit below limit. With a limit of 256, first 250 and
// count 10 give 6, and a first of 256 or more gives 0. Subtracting from the limit avoids the
// overflow that first + count could have.
uint32_t Clamp(uint32_t first, uint32_t count, uint32_t limit) {
  if (first >= limit) return 0;
  return count > limit - first ? limit - first : count;
}

// Stands in for kinds with nothing to apply; its null return tells Walk that the next record
// cannot be found.
const uint8_t* None(void*, uint32_t, const void*, uint32_t) { return nullptr; }
void NoFlush() {}

float Bias() { return services.lod_bias ? services.lod_bias() : 0.0f; }
int32_t IsSrgb(const GFX_TEXTURE* texture) { return texture && services.is_srgb ? services.is_srgb(texture) : 0; }
GPU_HANDLE DeviceTexture(GFX_TEXTURE* texture) {
  return texture && services.device_texture ? services.device_texture(texture) : 0;
}

// Drops what is believed about the device, so the next value of each state is sent whatever it is.
// The shadows, their valid and stale bits and the colour masks stay.
void ForgetCaches(GFX_DEVICE_STATE_MODULE_DATA* s) {
  s->viewport = nullptr;
  for (GFX_TEXTURE*& t : s->targets) t = nullptr;
  // 0 is the handle for no texture, so unknown needs another value: a first unbinding must still
  // reach the device.
  for (GPU_HANDLE& t : s->sampler_textures) t = 0xFFFFFFFFu;
  for (auto& sampler : s->sampler_values)
    for (uint32_t& v : sampler) v = GFX_STATE_UNKNOWN;
  for (uint32_t& v : s->state_cache) v = GFX_STATE_UNKNOWN;
}

GFX_DEVICE_STATE_MODULE_DATA* Construct() {
  KZHEAPINTERFACE* heap = Gfx_GetHeap();
  void* memory = heap ? heap->Alloc(sizeof(GFX_DEVICE_STATE_MODULE_DATA), 16, KZHEAP_PLACEMENT_DEFAULT, 0, __LINE__) : nullptr;
  // Without heap memory the module lives in this static object, so Construct does not return null.
  static GFX_DEVICE_STATE_MODULE_DATA fallback;
  GFX_DEVICE_STATE_MODULE_DATA* s = memory ? new (memory) GFX_DEVICE_STATE_MODULE_DATA() : &fallback;
  for (uint16_t& slot : s->bone_slots) slot = 0xFFFF;
  // Both masks start with all four channels on, since SendState sends their intersection and a
  // zero in either would block colour writes.
  s->colour_masks[0] = s->colour_masks[1] = 0xF;
  ForgetCaches(s);
  using K = GFX_STATE_KIND;
  // The index in this table is the kind number in a record's header, so the order here is part of
  // the record format. Kinds with null valid and stale bits have no shadow, and the restore
  // functions skip them.
  s->kinds[0] = K{256, 16, 4, s->pixel_valid, s->pixel_stale, s->pixel, &NoFlush, &Gfx_ShadowPixelConstants,
                  &Gfx_ApplyPixelConstants, s};
  s->kinds[1] = K{16, 16, 0, nullptr, nullptr, nullptr, &NoFlush, &None, &None, s};
  s->kinds[2] = K{128, 4, 0, nullptr, nullptr, nullptr, &NoFlush, &None, &None, s};
  s->kinds[3] = K{16, sizeof(GFX_SAMPLER_BLOCK), 0, nullptr, nullptr, nullptr, &NoFlush, &None, &Gfx_ApplySamplers, s};
  s->kinds[4] = K{256, 16, 4, s->vertex_valid, s->vertex_stale, s->vertex, &NoFlush, &Gfx_ShadowVertexConstants,
                  &Gfx_ApplyVertexConstants, s};
  s->kinds[5] = K{16, 16, 0, nullptr, nullptr, nullptr, &NoFlush, &None, &None, s};
  s->kinds[6] = K{128, 4, 0, nullptr, nullptr, nullptr, &NoFlush, &None, &None, s};
  s->kinds[7] = K{5, sizeof(GFX_SAMPLER_BLOCK), 0, nullptr, nullptr, nullptr, &NoFlush, &None,
                  &Gfx_ApplyVertexSamplers, s};
  s->kinds[8] = K{GFX_RENDER_STATE_SLOTS, 4, 2, s->state_valid, s->state_stale, s->states, &NoFlush,
                  &Gfx_ShadowRenderStates, &Gfx_ApplyRenderStates, s};
  return s;
}

int32_t Walk(const uint8_t* at, const uint8_t* end, int32_t shadowing) {
  GFX_DEVICE_STATE_MODULE_DATA* s = Gfx_GetDeviceStateModule();
  while (at && at < end) {
    const uint32_t header = Gfx_ReadCommandWord(at);
    // Sign-extends the low five bits: 8 stays 8, while 31 becomes -1 and fails the range test
    // below.
    const int32_t kind = static_cast<int32_t>(header << 27) >> 27;
    if (kind < 0 || kind >= static_cast<int32_t>(GFX_STATE_KINDS)) {
      char text[96];
      std::snprintf(text, sizeof(text), "command replay: state kind %d outside 0..8\n", kind);
      Gfx_SetReplayError(text);
      return 0;
    }
    const int by_pointer = (header >> 5) & 1;
    // First and count each have a five-bit and an eight-bit field, and the larger one wins, so a
    // header may fill either. 0x02070008 reads as kind 8, first 7, count 2, with the values
    // inline.
    const uint32_t first = std::max((header >> 6) & 31u, (header >> 16) & 0xFFu);
    const uint32_t count = std::max((header >> 11) & 31u, header >> 24);
    const void* values = by_pointer ? Gfx_ReadCommandPointer(at + 4) : at + 4;
    const GFX_STATE_KIND& k = s->kinds[kind];
    const uint8_t* past = (shadowing ? k.shadowing : k.plain)(k.context, first, values, count);
    // A kind without an apply function: its length is unknown.
    if (!past) return 1;
    // A record by pointer has a fixed length; an inline one ends where the apply function stopped,
    // rounded up to four bytes.
    at = by_pointer ? at + 4 + GFX_CMD_POINTER_BYTES
                    : reinterpret_cast<const uint8_t*>((reinterpret_cast<uintptr_t>(past) + 3) & ~uintptr_t{3});
  }
  return 1;
}

// Serves pixel and vertex constants alike, and a null shadow means send only. A shadowed write
// also clears the stale bits, because device and shadow agree again afterwards.
const uint8_t* Floats(uint32_t* valid, uint32_t* stale, float (*shadow)[4], uint32_t first, const void* values,
                      uint32_t count, int32_t vertex) {
  const uint32_t n = Clamp(first, count, GFX_CONSTANT_REGISTERS);
  const float* v = static_cast<const float*>(values);
  if (shadow) {
    for (uint32_t i = 0; i < n; ++i) {
      SetBit(valid, first + i);
      ClearBit(stale, first + i);
      std::memcpy(shadow[first + i], v + 4 * i, 16);
    }
  }
  if (GPU_DEVICE* d = Device(); d && n) {
    if (vertex) d->SetVertexShaderConstantF(first, v, n);
    else d->SetPixelShaderConstantF(first, v, n);
  }
  // Advances by the full count, not the clamped one, so the walk stays in step when registers
  // beyond the limit are ignored.
  return static_cast<const uint8_t*>(values) + size_t{count} * 16;
}

// The two ruled states keep the device's value (not the engine's) in the
// cache, so a rule that comes out the same sends nothing.
void SendRuled(GFX_DEVICE_STATE_MODULE_DATA* s, uint32_t slot, uint32_t rs, uint32_t value) {
  if (s->state_cache[slot] == value) return;
  s->state_cache[slot] = value;
  if (GPU_DEVICE* d = Device()) d->SetRenderState(rs, value);
}

void SendState(GFX_DEVICE_STATE_MODULE_DATA* s, uint32_t slot, uint32_t value) {
  const uint32_t rs = GFX_RENDER_STATE_TABLE[slot].device_state;
  if (!rs) return;
  if (rs == GPU_RS_COLORWRITEENABLE) {
    // Two slots feed one device state, so the device gets what both allow: 0xF and 0x7 give 0x7.
    // Keeping both lets one change without losing the other.
    s->colour_masks[slot == GFX_RS_SLOT_COLORWRITE ? 0 : 1] = static_cast<uint8_t>(value);
    value = s->colour_masks[0] & s->colour_masks[1];
    slot = GFX_RS_SLOT_COLORWRITE;  // both masks share one cache entry
  } else if (rs == GPU_RS_SRGBWRITEENABLE) {
    Gfx_SetSrgbWrite(value);
    return;
  } else if (rs == GPU_RS_ZENABLE) {
    Gfx_SetDepthTest(value);
    return;
  }
  if (s->state_cache[slot] == value) return;
  s->state_cache[slot] = value;
  if (GPU_DEVICE* d = Device()) d->SetRenderState(rs, value);
}

const uint8_t* RenderStates(void* context, uint32_t first, const void* values, uint32_t count, int32_t shadowing) {
  auto* s = static_cast<GFX_DEVICE_STATE_MODULE_DATA*>(context ? context : Gfx_GetDeviceStateModule());
  const uint32_t n = Clamp(first, count, GFX_RENDER_STATE_SLOTS);
  const uint32_t* v = static_cast<const uint32_t*>(values);
  for (uint32_t i = 0; i < n; ++i) {
    if (shadowing) {
      SetBit(s->state_valid, first + i);
      ClearBit(s->state_stale, first + i);
      s->states[first + i] = v[i];
    }
    SendState(s, first + i, v[i]);
  }
  return static_cast<const uint8_t*>(values) + size_t{count} * 4;
}

// Turns a sampler block into device calls: the texture first, then states 1 to 13, each sent only
// when it differs from the cache row. The adjustments work on a copy, so the block keeps its own
// values.
void ApplySampler(GFX_DEVICE_STATE_MODULE_DATA* s, uint32_t sampler, uint32_t cache, const GFX_SAMPLER_BLOCK& block) {
  GPU_DEVICE* d = Device();
  const float bias = Bias() + s->lod_bias_offset;
  const GPU_HANDLE texture = DeviceTexture(block.owner.get());
  if (texture != s->sampler_textures[cache]) {
    s->sampler_textures[cache] = texture;
    if (d) d->SetTexture(sampler, texture);
  }
  uint32_t v[14];
  std::memcpy(v, block.values, sizeof(v));
  // 0 counts as 1. A value above 1 is held to Gfx_GetMaxAnisotropy, and only if it still exceeds 1
  // does a minification filter of 2 become 3. With a limit of 8, a 16 is sent as 8.
  if (v[GPU_SAMP_MAXANISOTROPY] == 0) v[GPU_SAMP_MAXANISOTROPY] = 1;
  if (v[GPU_SAMP_MAXANISOTROPY] > 1) {
    v[GPU_SAMP_MAXANISOTROPY] = std::min(v[GPU_SAMP_MAXANISOTROPY], Gfx_GetMaxAnisotropy());
    if (v[GPU_SAMP_MAXANISOTROPY] > 1 && v[GPU_SAMP_MINFILTER] == 2) v[GPU_SAMP_MINFILTER] = 3;
  }
  float lod;
  std::memcpy(&lod, &v[GPU_SAMP_MIPMAPLODBIAS], 4);
  lod += bias;
  // 2 asks for the texture's own answer and is resolved to 0 or 1 here, so the device is not sent
  // a 2.
  if (v[GPU_SAMP_SRGBTEXTURE] == 2) v[GPU_SAMP_SRGBTEXTURE] = IsSrgb(block.owner.get()) ? 1 : 0;
  // Entry 0 steers this choice and is not sent, which is why the loop below starts at 1. At 0 mip
  // filtering goes off; at or below MAXMIPLEVEL, -15 replaces the summed bias.
  if (v[0] == 0) v[GPU_SAMP_MIPFILTER] = 0;
  else if (v[0] <= v[GPU_SAMP_MAXMIPLEVEL]) lod = -15.0f;
  std::memcpy(&v[GPU_SAMP_MIPMAPLODBIAS], &lod, 4);
  for (uint32_t t = 1; t < 14; ++t) {
    if (v[t] == s->sampler_values[cache][t]) continue;
    s->sampler_values[cache][t] = v[t];
    if (d) d->SetSamplerState(sampler, t, v[t]);
  }
}

// The bone-map upload of one palette entry at a register slot.
void UploadEntry(GFX_DEVICE_STATE_MODULE_DATA* s, uint32_t entry, uint32_t slot) {
  const GFX_PALETTE_BLOCK* p = s->palette;
  const uint8_t* data = p ? p->data.get() : nullptr;
  // The entry picks the bytes in the palette and the slot picks the registers. With first_register
  // 20 and 3 registers per entry, slot 4 starts at register 32, whichever entry goes there.
  const uint32_t reg = s->first_register + slot * s->registers_per_entry;
  const uint32_t n = Clamp(reg, s->registers_per_entry, GFX_CONSTANT_REGISTERS);
  GPU_DEVICE* d = Device();
  if (!data || !n || !d) return;
  d->SetVertexShaderConstantF(reg, reinterpret_cast<const float*>(data + size_t{entry} * p->stride), n);
}

UTIL_LOCK& DeclarationLock() {
  static UTIL_LOCK lock;
  static const int ready = lock.Init();
  (void)ready;
  return lock;
}

// A hash's position in this array becomes the element's usage number, so the order must stay that
// of Direct3D 9, where TEXCOORD is 5.
constexpr uint32_t kUsageHashes[14] = {"POSITION"_kzhash, "BLENDWEIGHT"_kzhash, "BLENDINDICES"_kzhash,
                                       "NORMAL"_kzhash,   "PSIZE"_kzhash,       "TEXCOORD"_kzhash,
                                       "TANGENT"_kzhash,  "BINORMAL"_kzhash,    "TESSFACTOR"_kzhash,
                                       "POSITIONT"_kzhash, "COLOR"_kzhash,      "FOG"_kzhash,
                                       "DEPTH"_kzhash,    "SAMPLE"_kzhash};

// The result is a window offset, where 0 means none; a record outside the window cannot be named
// this way and also gives 0.
uint32_t BuilderEntry(GFX_VERTEX_LAYOUT* layout) {
  GFX_DECLARATION_RECORD* r = Gfx_BuildVertexDeclaration(layout);
  return r && Window_Contains(r) ? Window_ToOffset(r) : 0;
}

}  // namespace device_state_local

GFX_DEVICE_STATE_MODULE_DATA* Gfx_GetDeviceStateModule() {
  namespace L = device_state_local;
  // The recording thread (declarations) and the replaying thread may ask
  // first at the same time.
  static std::once_flag once;
  std::call_once(once, [] {
    KZBOOT_GLOBAL_MODULE_DATA* boot = Util_GetBootModuleData();
    // A module already in the boot table is taken over. Otherwise a new one is made and entered
    // under the same hash, so later lookups find it.
    void* found = boot ? Util_FindBootEntry(boot, GFX_DEVICE_STATE_MODULE_HASH) : nullptr;
    if (found) {
      L::published = static_cast<GFX_DEVICE_STATE_MODULE_DATA*>(found);
    } else {
      L::published = L::Construct();
      if (boot) Util_SetBootEntry(boot, GFX_DEVICE_STATE_MODULE_HASH, L::published);
    }
  });
  return L::published;
}

uint32_t Gfx_GetStateKindCount(int32_t kind) {
  if (kind < 0 || kind >= static_cast<int32_t>(GFX_STATE_KINDS)) return 0;
  return Gfx_GetDeviceStateModule()->kinds[kind].count;
}

void Gfx_SetDeviceTextureServices(const GFX_DEVICE_TEXTURE_SERVICES* services) {
  device_state_local::services = services ? *services : GFX_DEVICE_TEXTURE_SERVICES{};
}
const GFX_DEVICE_TEXTURE_SERVICES& Gfx_GetDeviceTextureServices() { return device_state_local::services; }

// The lower of the configured limit, 16 without a service, and the device's cap; a cap of 0 is
// ignored. 16 and 8 give 8.
uint32_t Gfx_GetMaxAnisotropy() {
  namespace L = device_state_local;
  uint32_t configured = L::services.max_anisotropy ? L::services.max_anisotropy() : 16;
  if (configured < 1) configured = 1;  // a configured 0 still filters
  const uint32_t device = Gfx_GetModuleData()->caps.max_anisotropy;
  return device && device < configured ? device : configured;
}

const GFX_SAMPLER_BLOCK* Gfx_GetSamplerBlock(GFX_TEXTURE* texture) {
  namespace L = device_state_local;
  return texture && L::services.sampler_block ? L::services.sampler_block(texture) : nullptr;
}

void Gfx_MakeSamplerBlock(GFX_TEXTURE* texture, GFX_SAMPLER_BLOCK* out) {
  if (!out) return;
  *out = GFX_SAMPLER_BLOCK{};
  if (!texture) return;
  std::memcpy(out->values, texture->sampler.values, sizeof(out->values));
  // The owner is a reference within the window, so a texture outside it passes on its sampler
  // values but not itself.
  if (Window_Contains(texture)) out->owner = texture;
}

// Packs what Walk unpacks, using the eight-bit fields for first and count. Kind 4, by pointer,
// first 10 and count 3 give 0x030A0024.
uint32_t Gfx_StateRecordHeader(int32_t kind, int32_t by_pointer, uint32_t first, uint32_t count) {
  return (static_cast<uint32_t>(kind) & 31u) | (by_pointer ? 0x20u : 0u) | (first & 0xFFu) << 16 |
         (count & 0xFFu) << 24;
}

int32_t Gfx_ApplyStateRecords(const uint8_t* first, const uint8_t* end) {
  return device_state_local::Walk(first, end, 0);
}

int32_t Gfx_ApplyAndShadowStateRecords(const uint8_t* first, const uint8_t* end) {
  return device_state_local::Walk(first, end, 1);
}

// Leaves the shadow untouched, so the shadowed value is still there for a later restore.
const uint8_t* Gfx_ApplyPixelConstants(void*, uint32_t first, const void* values, uint32_t count) {
  return device_state_local::Floats(nullptr, nullptr, nullptr, first, values, count, 0);
}

const uint8_t* Gfx_ShadowPixelConstants(void* context, uint32_t first, const void* values, uint32_t count) {
  auto* s = static_cast<GFX_DEVICE_STATE_MODULE_DATA*>(context ? context : Gfx_GetDeviceStateModule());
  return device_state_local::Floats(s->pixel_valid, s->pixel_stale, s->pixel, first, values, count, 0);
}

const uint8_t* Gfx_ApplyVertexConstants(void*, uint32_t first, const void* values, uint32_t count) {
  return device_state_local::Floats(nullptr, nullptr, nullptr, first, values, count, 1);
}

const uint8_t* Gfx_ShadowVertexConstants(void* context, uint32_t first, const void* values, uint32_t count) {
  auto* s = static_cast<GFX_DEVICE_STATE_MODULE_DATA*>(context ? context : Gfx_GetDeviceStateModule());
  Gfx_GetModuleData()->vertex_constant_marker = -1;
  return device_state_local::Floats(s->vertex_valid, s->vertex_stale, s->vertex, first, values, count, 1);
}

const uint8_t* Gfx_ApplyRenderStates(void* context, uint32_t first, const void* values, uint32_t count) {
  return device_state_local::RenderStates(context, first, values, count, 0);
}

const uint8_t* Gfx_ShadowRenderStates(void* context, uint32_t first, const void* values, uint32_t count) {
  return device_state_local::RenderStates(context, first, values, count, 1);
}

const uint8_t* Gfx_ApplySamplers(void* context, uint32_t first, const void* blocks, uint32_t count) {
  auto* s = static_cast<GFX_DEVICE_STATE_MODULE_DATA*>(context ? context : Gfx_GetDeviceStateModule());
  const auto* b = static_cast<const uint8_t*>(blocks);
  const uint32_t n = device_state_local::Clamp(first, count, 16);
  for (uint32_t i = 0; i < n; ++i) {
    GFX_SAMPLER_BLOCK block;  // inline blocks are only 4-byte aligned
    std::memcpy(&block, b + i * sizeof(block), sizeof(block));
    device_state_local::ApplySampler(s, first + i, first + i, block);
  }
  return b + size_t{count} * sizeof(GFX_SAMPLER_BLOCK);
}

const uint8_t* Gfx_ApplyVertexSamplers(void* context, uint32_t first, const void* blocks, uint32_t count) {
  auto* s = static_cast<GFX_DEVICE_STATE_MODULE_DATA*>(context ? context : Gfx_GetDeviceStateModule());
  const auto* b = static_cast<const uint8_t*>(blocks);
  const uint32_t kinds = s->kinds[GFX_STATE_VERTEX_SAMPLER].count;
  const uint32_t n = device_state_local::Clamp(first, count, kinds);
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t a = first + i;
    // With five entries, 0 to 3 are the vertex texture samplers and 4, the last, is the
    // displacement sampler.
    const uint32_t sampler = a + 1 == kinds ? GPU_DMAPSAMPLER : GPU_VERTEXTEXTURESAMPLER0 + a;
    GFX_SAMPLER_BLOCK block;
    std::memcpy(&block, b + i * sizeof(block), sizeof(block));
    // Direct3D 9 numbers the displacement sampler 256 and the vertex samplers from 257, so
    // subtracting 240 gives cache rows from 16 up, behind the 16 rows of the pixel samplers.
    device_state_local::ApplySampler(s, sampler, sampler - 240, block);
  }
  return b + size_t{count} * sizeof(GFX_SAMPLER_BLOCK);
}

void Gfx_RenderStateCallback(void* arguments) {
  const auto* a = static_cast<const GFX_STATE_ARGUMENTS*>(arguments);
  if (a) Gfx_ShadowRenderStates(nullptr, a->first, a->values, a->count);
}

void Gfx_VertexConstantCallback(void* arguments) {
  const auto* a = static_cast<const GFX_STATE_ARGUMENTS*>(arguments);
  if (a) Gfx_ShadowVertexConstants(nullptr, a->first, a->values, a->count);
}

// Unlike the other callbacks here, this one sends without shadowing.
void Gfx_VertexConstantPlainCallback(void* arguments) {
  const auto* a = static_cast<const GFX_STATE_ARGUMENTS*>(arguments);
  if (a) Gfx_ApplyVertexConstants(nullptr, a->first, a->values, a->count);
}

void Gfx_PixelConstantCallback(void* arguments) {
  const auto* a = static_cast<const GFX_STATE_ARGUMENTS*>(arguments);
  if (a) Gfx_ShadowPixelConstants(nullptr, a->first, a->values, a->count);
}

// A value with bit 2 set follows target 0: 1 when its texture is sRGB, else 0. The rule is worked
// out at the call, so the target has to be set first.
void Gfx_SetSrgbWrite(uint32_t value) {
  GFX_DEVICE_STATE_MODULE_DATA* s = Gfx_GetDeviceStateModule();
  if (value & 2) value = device_state_local::IsSrgb(s->targets[0]) ? 1 : 0;
  device_state_local::SendRuled(s, GFX_RS_SLOT_SRGBWRITE, GPU_RS_SRGBWRITEENABLE, value & 1);
}

// Without a target in slot 4 the test is off whatever was asked, and a value with bit 2 set means
// on exactly when that target is present. So a 1 without a target sends 0.
void Gfx_SetDepthTest(uint32_t value) {
  GFX_DEVICE_STATE_MODULE_DATA* s = Gfx_GetDeviceStateModule();
  if ((value & 2) || !s->targets[4]) value = s->targets[4] ? 1 : 0;
  device_state_local::SendRuled(s, GFX_RS_SLOT_ZENABLE, GPU_RS_ZENABLE, value & 1);
}

void Gfx_SetCurrentTarget(uint32_t slot, GFX_TEXTURE* texture) {
  if (slot < 5) Gfx_GetDeviceStateModule()->targets[slot] = texture;
}

// The last three arguments are integers carried in pointers. The palette is kept for
// Gfx_ApplyBoneMap, which does the uploading when the palette is bone mapped; otherwise the
// entries are sent here. The block must therefore outlive its use by later bone maps.
void Gfx_UploadPalette(void* palette, void* first_register, void* table_size, void* registers_per_entry) {
  GFX_DEVICE_STATE_MODULE_DATA* s = Gfx_GetDeviceStateModule();
  const auto* p = static_cast<const GFX_PALETTE_BLOCK*>(palette);
  s->palette = p;
  s->first_register = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(first_register));
  s->table_size = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(table_size));
  s->registers_per_entry = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(registers_per_entry));
  // Forgotten so that the same bone map, applied after a new palette, is uploaded again and not
  // taken as current.
  s->bone_map = nullptr;
  if (!p) return;
  if (p->header & GFX_PALETTE_BONE_MAPPED) {
    // Uploads then happen per bone map.
    const uint32_t n = std::min<uint32_t>(s->table_size, GFX_CONSTANT_REGISTERS);
    for (uint32_t i = 0; i < n; ++i) s->bone_slots[i] = 0xFFFF;
    return;
  }
  const uint8_t* data = p->data.get();
  GPU_DEVICE* d = device_state_local::Device();
  if (!data || !d) return;
  const uint32_t entries = Gfx_PaletteEntries(p->header);
  // With a stride the entries go up as one block: 10 entries of 3 registers from register 20 fill
  // 20 to 49.
  if (p->stride) {
    const uint32_t n = device_state_local::Clamp(s->first_register, entries * s->registers_per_entry,
                                                 GFX_CONSTANT_REGISTERS);
    if (n) d->SetVertexShaderConstantF(s->first_register, reinterpret_cast<const float*>(data), n);
    return;
  }
  // With stride 0 the same data is written to the registers of each entry.
  for (uint32_t i = 0; i < entries; ++i) {
    const uint32_t reg = s->first_register + i * s->registers_per_entry;
    const uint32_t n = device_state_local::Clamp(reg, s->registers_per_entry, GFX_CONSTANT_REGISTERS);
    if (n) d->SetVertexShaderConstantF(reg, reinterpret_cast<const float*>(data), n);
  }
}

void Gfx_ApplyBoneMap(void* bone_map) {
  GFX_DEVICE_STATE_MODULE_DATA* s = Gfx_GetDeviceStateModule();
  const auto* map = static_cast<const GFX_BONE_MAP*>(bone_map);
  if (map == s->bone_map) return;
  s->bone_map = map;
  if (!map || !map->entries) return;
  // Bits 1 to 15 of the header give the first slot, and the map's entries count from there: slot i
  // reads entry i - first.
  const uint32_t first = (map->header >> 1) & 0x7FFFu;
  for (uint32_t i = first; i < map->end && i < GFX_CONSTANT_REGISTERS; ++i) {
    const int32_t a = map->entries.get()[i - first];
    // A negative entry leaves its slot alone, and a slot that already holds the wanted palette
    // entry is not sent again.
    if (a < 0 || static_cast<uint32_t>(a) == s->bone_slots[i]) continue;
    s->bone_slots[i] = static_cast<uint16_t>(a);
    device_state_local::UploadEntry(s, static_cast<uint32_t>(a), i);
  }
}

void Gfx_ApplyViewport(void* viewport) {
  GFX_DEVICE_STATE_MODULE_DATA* s = Gfx_GetDeviceStateModule();
  // Kept as a pointer, not a copy, so the memory must outlive its use; Gfx_RecordViewport carves
  // it from command memory.
  s->viewport = static_cast<const GPU_VIEWPORT*>(viewport);
  if (!s->viewport) return;
  if (GPU_DEVICE* d = device_state_local::Device()) d->SetViewport(s->viewport);
  // The recorder keeps the frame's viewport for the tests that read it back.
  static_assert(sizeof(GFX_DEVICE_VIEWPORT) == sizeof(GPU_VIEWPORT), "one six-word viewport");
  GFX_DEVICE_VIEWPORT kept;
  std::memcpy(&kept, s->viewport, sizeof(kept));
  if (GFX_HEADLESS_DEVICE* recorder = Gfx_GetDevice()) recorder->SetViewport(&kept);
}

void Gfx_RecordViewport(GFX_COMMAND_WRITER* writer, const uint32_t words[6]) {
  if (!writer || !words) return;
  void* copy = Gfx_CarveCommandMemory(writer, sizeof(GPU_VIEWPORT), 8);
  if (!copy) return;
  std::memcpy(copy, words, sizeof(GPU_VIEWPORT));
  Gfx_RecordCallback(writer, &Gfx_ApplyViewport, copy);
}

void Gfx_SetViewportRecorder(GFX_VIEWPORT_RECORDER recorder) {
  device_state_local::viewport_recorder = recorder;
}

GFX_VIEWPORT_RECORDER Gfx_GetViewportRecorder() {
  return device_state_local::viewport_recorder ? device_state_local::viewport_recorder : &Gfx_RecordViewport;
}

void Gfx_ResetDeviceState(void*) {
  device_state_local::ForgetCaches(Gfx_GetDeviceStateModule());
  Gfx_GetModuleData()->current_declaration = nullptr;
  // The recorder that keeps the replayed frame for the tests starts anew too.
  if (GFX_HEADLESS_DEVICE* device = Gfx_GetDevice()) device->ResetState();
}

// Sends shadowed values that are both valid and stale, joining neighbours into one call: stale
// entries 3, 4, 5 and 8 give one call for three entries from 3 and one for entry 8. The plain
// function serves, as the shadow is already right.
void Gfx_RestoreStateRange(GFX_STATE_KIND* entry, uint32_t first, uint32_t length) {
  namespace L = device_state_local;
  if (!entry || !entry->valid || !entry->stale) return;
  const uint32_t end = first + L::Clamp(first, length, entry->count);
  uint32_t i = first;
  while (i < end) {
    if (!(L::TestBit(entry->valid, i) && L::TestBit(entry->stale, i))) {
      ++i;
      continue;
    }
    uint32_t run = i;
    while (run < end && L::TestBit(entry->valid, run) && L::TestBit(entry->stale, run)) L::ClearBit(entry->stale, run++);
    entry->plain(entry->context, i, static_cast<const uint8_t*>(entry->shadow) + size_t{i} * entry->element_size,
                 run - i);
    i = run;
  }
}

void Gfx_RestoreStateKind(GFX_STATE_KIND* entry) {
  if (entry) Gfx_RestoreStateRange(entry, 0, entry->count);
}

// Restores stale entries except those that the mask blocks claim. A null pointer ends the lists
// and a zero header ends a list's blocks. A header holds the kind, the first 32-entry word and the
// word count in its low three bytes, with the mask words behind it: 0x00020104 covers entries 32
// to 95 of kind 4.
void Gfx_RestoreDeviceState(GFX_STATE_KIND* table, const uint32_t* const* mask_blocks) {
  namespace L = device_state_local;
  if (!table) table = Gfx_GetDeviceStateModule()->kinds;
  for (int32_t kind = 0; kind < static_cast<int32_t>(GFX_STATE_KINDS); ++kind) {
    GFX_STATE_KIND* k = &table[kind];
    if (!k->valid || !k->stale) continue;
    const uint32_t words = (k->count + 31) / 32;
    uint32_t done = 0;  // the first 32-entry word not yet handled
    for (const uint32_t* const* list = mask_blocks; list && *list; ++list) {
      for (const uint32_t* block = *list; *block; block += 1 + ((*block >> 16) & 0xFFu)) {
        if (static_cast<int32_t>(*block & 0xFFu) != kind) continue;
        const uint32_t word = (*block >> 8) & 0xFFu, count = (*block >> 16) & 0xFFu;
        // Words are settled in rising order, so a block that starts below done is passed over.
        if (word >= words || word < done) continue;
        if (word > done) Gfx_RestoreStateRange(k, done * 32, (word - done) * 32);
        for (uint32_t w = 0; w < count && word + w < words; ++w) {
          const uint32_t m = block[1 + w];
          const uint32_t v = k->valid[word + w], t = k->stale[word + w];
          const uint32_t restore = v & t & ~m;
          for (uint32_t b = 0; b < 32; ++b) {
            if (!(restore & (1u << b))) continue;
            const uint32_t i = (word + w) * 32 + b;
            if (i < k->count)
              k->plain(k->context, i, static_cast<const uint8_t*>(k->shadow) + size_t{i} * k->element_size, 1);
          }
          // Restored entries lose their stale bit and masked ones gain it, so a later restore
          // without that mask sends them. With v 0xF, t 0x6 and m 0x2, restore is 0x4 and the
          // stale word becomes 0x2.
          k->stale[word + w] = (t | m) & ~restore;
          done = word + w + 1;
        }
      }
    }
    // Handles what follows the last block, or the whole kind when no block names it.
    if (done < words) Gfx_RestoreStateRange(k, done * 32, k->count - done * 32);
  }
}

// Converts the layout to a sorted element array, then looks for an equal record before allocating
// one. Null comes back for a null layout or without heap memory. The layout remembers the record
// as an offset only when it lies in the window.
GFX_DECLARATION_RECORD* Gfx_BuildVertexDeclaration(GFX_VERTEX_LAYOUT* layout) {
  namespace L = device_state_local;
  if (!layout) return nullptr;
  const GFX_DATA_FORMAT* elements = layout->elements.get();
  constexpr uint32_t kMost = 64;
  GPU_VERTEX_ELEMENT out[kMost + 1];
  uint32_t n = 0, streams = 0;
  const uint32_t decl_types = Gfx_GetModuleData()->caps.decl_types;
  for (uint32_t i = 0; elements && i < layout->element_count && n < kMost; ++i) {
    const GFX_DATA_FORMAT& e = elements[i];
    const uint32_t stream = (e.flags >> GFX_FORMAT_STREAM_SHIFT) & 0xFFu;
    if (Gfx_FormatClass(&e) == GFX_FORMAT_CLASS_ENGINE || stream == 0xFF) continue;
    GPU_VERTEX_ELEMENT v{static_cast<uint16_t>(stream), static_cast<uint16_t>(Gfx_FormatByteOffset(&e)),
                         static_cast<uint8_t>(e.code), 0, 0, static_cast<uint8_t>(e.flags >> GFX_FORMAT_USAGE_INDEX_SHIFT)};
    for (uint8_t u = 0; u < 14; ++u)
      if (L::kUsageHashes[u] == e.usage_hash) v.usage = u;
    // Counted before unreadable types are dropped, so their streams still count. A highest stream
    // of 2 gives 3, even if stream 1 is unused.
    if (stream + 1 > streams) streams = stream + 1;
    // Types the device cannot read are dropped.
    const uint32_t type = v.type;
    // Type 5 maps to bit 0 of the capability word and types 8 to 16 to bits 1 to 9; any other type
    // is kept without a test.
    const uint32_t bit = type == 5 ? 1u : type >= 8 && type <= 16 ? 1u << (type - 7) : 0u;
    if (bit && !(decl_types & bit)) continue;
    out[n++] = v;
  }
  layout->stream_count = streams;
  // Sorting by stream and offset lets layouts that list the same elements in another order share
  // one record.
  std::stable_sort(out, out + n, [](const GPU_VERTEX_ELEMENT& a, const GPU_VERTEX_ELEMENT& b) {
    return a.stream != b.stream ? a.stream < b.stream : a.offset < b.offset;
  });
  out[n] = GPU_VERTEX_ELEMENT{0xFF, 0, GPU_DECLTYPE_UNUSED, 0, 0, 0};
  const uint32_t crc = static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(out), n * 8));
  // Held through search and insertion, so two threads cannot both add the same declaration.
  UTIL_SCOPED_LOCK hold(L::DeclarationLock());
  GFX_DEVICE_STATE_MODULE_DATA* s = Gfx_GetDeviceStateModule();
  GFX_DECLARATION_RECORD** link = &s->declarations;
  // Descends a binary tree by the checksum's bits, lowest first: a checksum ending in binary 01
  // takes child 1 at the root, then child 0.
  for (uint32_t k = 0; *link && (*link)->crc != crc; ++k) link = &(*link)->children[(crc >> (k & 31)) & 1];
  while (*link) {
    // Equal checksums need not mean equal elements, so count and bytes decide; records that differ
    // follow on the node's chain.
    if ((*link)->count == n && std::memcmp((*link)->elements, out, size_t{n} * 8) == 0) {
      if (Window_Contains(*link)) layout->device_object = Window_ToOffset(*link);
      return *link;
    }
    link = &(*link)->chain;
  }
  KZHEAPINTERFACE* heap = Gfx_GetHeap();
  const uint32_t bytes = static_cast<uint32_t>(sizeof(GFX_DECLARATION_RECORD) + size_t{n} * 8);
  void* memory = heap ? heap->Alloc(bytes, 16, KZHEAP_PLACEMENT_DEFAULT, 0, __LINE__) : nullptr;
  if (!memory) return nullptr;
  auto* r = new (memory) GFX_DECLARATION_RECORD{};
  r->crc = crc;
  r->count = n;
  std::memcpy(r->elements, out, size_t{n + 1} * 8);
  *link = r;
  if (Window_Contains(r)) layout->device_object = Window_ToOffset(r);
  return r;
}

// Uses the remembered offset when there is one. A record outside the window is not remembered, so
// its layout goes through the search again at each call.
GFX_DECLARATION_RECORD* Gfx_GetLayoutDeclaration(GFX_VERTEX_LAYOUT* layout) {
  if (!layout) return nullptr;
  if (layout->device_object) return static_cast<GFX_DECLARATION_RECORD*>(Window_FromOffset(layout->device_object));
  return Gfx_BuildVertexDeclaration(layout);
}

void Gfx_SetVertexDeclarationRecord(void* record) {
  auto* r = static_cast<GFX_DECLARATION_RECORD*>(record);
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  GPU_DEVICE* d = device_state_local::Device();
  if (!r) return;
  // Building a record makes no device object; it is created here, when the record is first set
  // with a device present. A record without elements keeps handle 0.
  if (!r->declaration && r->count && d) d->CreateVertexDeclaration(r->elements, &r->declaration);
  if (m->current_declaration == r) return;
  m->current_declaration = r;
  if (!d || d->SetVertexDeclaration(r->declaration) == GPU_OK || !r->count) return;
  // Made on a device that is gone (the device was made anew): again.
  r->declaration = 0;
  if (d->CreateVertexDeclaration(r->elements, &r->declaration) == GPU_OK) d->SetVertexDeclaration(r->declaration);
}

void Gfx_ForgetVertexDeclarations() {
  namespace L = device_state_local;
  UTIL_SCOPED_LOCK hold(L::DeclarationLock());
  // A later device numbers its objects afresh: a kept handle could name
  // another layout's declaration there.
  std::vector<GFX_DECLARATION_RECORD*> pending;
  // An explicit stack visits both children and the chain, so a deep tree costs no call depth.
  // Records stay in place for the layouts that refer to them, and just their handles are cleared.
  if (GFX_DECLARATION_RECORD* root = Gfx_GetDeviceStateModule()->declarations) pending.push_back(root);
  while (!pending.empty()) {
    GFX_DECLARATION_RECORD* r = pending.back();
    pending.pop_back();
    r->declaration = 0;
    for (GFX_DECLARATION_RECORD* next : {r->children[0], r->children[1], r->chain})
      if (next) pending.push_back(next);
  }
  // Otherwise setting the same record again would count as no change and skip
  // SetVertexDeclaration.
  Gfx_GetModuleData()->current_declaration = nullptr;
}

void Gfx_InstallDeclarationBuilder() {
  Gfx_GetDeviceStateModule();  // made on the starting thread, before "pusher" replays
  Gfx_SetVertexDeclarationBuilder(&device_state_local::BuilderEntry);
}

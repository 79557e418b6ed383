#include "render/resource/texture_device.h"

#include <cstring>
#include <new>

#include "engine/core/boot.h"
#include "render/command/module_data.h"
#include "render/device/device_state.h"
#include "render/device/headless_device.h"
#include "render/frame/frame_cycle.h"
#include "render/resource/format_convert.h"
#include "render/resource/pixel_format.h"
#include "render/scene/scene_records.h"
#include "render/scene/texture_slot.h"

namespace texture_device_local {

constexpr uint32_t kArgb = 21, kP8 = 41;
constexpr uint32_t kUsageRenderTarget = 1, kUsageDepthStencil = 2;

GFX_DEVICE_STATE* published = nullptr;

int IsDepthFormat(uint32_t f) {
  switch (f) {
    case 70: case 71: case 73: case 75: case 77: case 79: case 80: case 82: case 83: return 1;
    default: return 0;
  }
}

int OnDeviceThread() {
  const GFX_GPU_RESOURCE_HOST* host = Gfx_GetGpuResourceHost();
  return host && host->is_device_thread && host->is_device_thread();
}

uint32_t SkippedLevels(const GFX_TEXTURE* t) { return (t->flags & GFX_TEXTURE_DROP_MASK) >> GFX_TEXTURE_DROP_SHIFT; }
uint32_t BlockRows(const GFX_TEXTURE* t, uint32_t level) { return Gfx_LevelBlockRows(t->format, t->height, level); }
uint32_t RowBytes(const GFX_TEXTURE* t, uint32_t level) {
  const uint64_t across = Gfx_LevelBlocksAcross(t->format, t->width, level);
  return static_cast<uint32_t>((across * Gfx_GetBitsPerBlock(t) + 7) / 8);
}

void Transfer(GFX_TEXTURE* t, int32_t direction) {
  if (OnDeviceThread()) {
    int32_t lost = 0;
    if (Gfx_TransferTexture(t, direction, &lost)) return;
  }
  Gfx_RequestTransfer(&t->device, direction);
}

void ApplySamplerStates(GFX_TEXTURE_BINDING* b, GFX_TEXTURE* t) { Gfx_ApplySamplerStates(b, t); }
constexpr GFX_SCENE_SAMPLER_SERVICES kSamplerServices{ApplySamplerStates};

// What the replay's sampler rules ask of the texture module: the device
// object a texture already has (none is made on the replaying thread), the
// configured bias and anisotropy, and the texture's own sampler block.
GPU_HANDLE DeviceTexture(GFX_TEXTURE* t) { return t ? Gfx_PeekGpuObject(&t->device) : 0; }
float LodBias() { return Gfx_GetMipLodBias(); }
uint32_t MaxAnisotropy() {
  const GFX_DEVICE_STATE* s = published;
  return s && s->max_anisotropy > 0 ? static_cast<uint32_t>(s->max_anisotropy) : 16u;
}
const GFX_SAMPLER_BLOCK* SamplerBlock(GFX_TEXTURE* t) { return t ? &t->sampler : nullptr; }
constexpr GFX_DEVICE_TEXTURE_SERVICES kDeviceTextureServices{DeviceTexture, nullptr, LodBias, MaxAnisotropy,
                                                             SamplerBlock};

}  // namespace texture_device_local

GFX_TEXTURE* Gfx_ApplySamplerStates(GFX_TEXTURE_BINDING* b, GFX_TEXTURE* t) {
  GFX_TEXTURE_SLOT* slot = b ? b->slot.get() : nullptr;
  if (!t || (t->flags & GFX_TEXTURE_REFERENCE)) {
    GFX_DEVICE_STATE* s = texture_device_local::published;
    constexpr uint32_t kCubeSlot = 4;
    t = slot && s ? ((slot->flags >> 9 & 7) == kCubeSlot ? &s->default_cube : &s->default_2d) : nullptr;
  }
  uint32_t* states = slot ? Gfx_GetSamplerStates(b) : nullptr;
  if (!states) return t;
  if (t) {
    for (uint32_t i = 0; i < GFX_SAMPLER_STATE_COUNT; ++i)
      if (!(slot->settable & (1u << i))) states[i] = t->sampler.values[i];
    if (!(slot->settable & (1u << 11))) states[11] = 2;  // sRGB: the texture decides when applied
  }
  // Anisotropy is applied later from the maximum anisotropy.
  if (states[10] < 1) states[10] = 1;
  if (states[5] == 3) states[5] = 2;
  if (states[6] == 3) states[6] = 2;
  if (states[7] > 2) states[7] = 2;
  return t;
}

GFX_DEVICE_STATE* Gfx_GetDeviceState() {
  namespace L = texture_device_local;
  if (L::published) return L::published;
  KZBOOT_GLOBAL_MODULE_DATA* boot = Util_GetBootModuleData();
  if (void* found = boot ? Util_FindBootEntry(boot, GFX_DEVICE_STATE_HASH) : nullptr) {
    L::published = static_cast<GFX_DEVICE_STATE*>(found);
    return L::published;
  }
  // In the window: its default textures have device records. Made once,
  // kept for the program, so that its settings outlive the uses.
  void* memory = Gfx_AllocGraphicsMemory(sizeof(GFX_DEVICE_STATE), 16);
  if (!memory) return nullptr;
  std::memset(memory, 0, sizeof(GFX_DEVICE_STATE));
  GFX_DEVICE_STATE* s = static_cast<GFX_DEVICE_STATE*>(memory);
  s->max_texture_width = s->max_texture_height = 65535;
  s->max_volume_depth = 255;
  s->max_anisotropy = 255;
  std::memset(s->white, 0xFF, sizeof(s->white));
  L::published = s;
  if (boot) Util_SetBootEntry(boot, GFX_DEVICE_STATE_HASH, s);
  return s;
}

GFX_TEXTURE_LINKS* Gfx_GetTextureList() {
  GFX_DEVICE_STATE* s = texture_device_local::published;
  return s && s->use_count > 0 ? &s->sentinel.all_links : nullptr;
}

void Gfx_InitDeviceState(void*, void*) {
  GFX_DEVICE_STATE* s = Gfx_GetDeviceState();
  if (!s || ++s->use_count > 1) return;
  Gfx_RegisterGpuResourceType(1, GFX_GPU_RESOURCE_TYPE{Gfx_CreateTextureObject, Gfx_TransferTexture,
                                                       Gfx_ReleaseTextureObject});
  const uint32_t self = Window_ToOffset(&s->sentinel.all_links);
  s->sentinel.all_links = GFX_TEXTURE_LINKS{self, self};
  s->pixel_change_hook = Gfx_OnTexturePixelsChanged;
  Gfx_SetSceneSamplerServices(&texture_device_local::kSamplerServices);
  Gfx_SetDeviceTextureServices(&texture_device_local::kDeviceTextureServices);
  Gfx_CreateTexture(&s->default_2d, texture_device_local::kArgb, 8, 8, 1, 1, 1, s->white, 1, 0, nullptr, 0);
  Gfx_CreateTexture(&s->default_cube, texture_device_local::kArgb, 8, 8, 1, 6, 1, s->white, 1, 0, nullptr, 0);
}

void Gfx_ReleaseDeviceState() {
  GFX_DEVICE_STATE* s = texture_device_local::published;
  if (!s || s->use_count <= 0 || --s->use_count > 0) return;
  Gfx_ReleaseTexture(&s->default_cube);
  Gfx_ReleaseTexture(&s->default_2d);
  Gfx_UnregisterGpuResourceType(1);
  Gfx_SetSceneSamplerServices(nullptr);
  Gfx_SetDeviceTextureServices(nullptr);
}

int Gfx_GetDeviceStateUsers() {
  return texture_device_local::published ? texture_device_local::published->use_count : 0;
}

float Gfx_GetMipLodBias() { return texture_device_local::published ? texture_device_local::published->mip_lod_bias : 0; }

void Gfx_OnTexturePixelsChanged(GFX_TEXTURE* t) {
  if (t) Gfx_RequestTransfer(&t->device, GFX_TRANSFER_UPLOAD);
}

int32_t Gfx_CreateDeviceObject(GFX_TEXTURE* t, uint32_t format, GPU_HANDLE* object) {
  namespace L = texture_device_local;
  if (object) *object = 0;
  const uint32_t kind = Gfx_GetTextureKind(t);
  if (!t || !object || kind == GFX_TEXTURE_KIND_NONE) return GPU_OK;
  GPU_DEVICE* device = Gfx_GetThreadDevice();
  if (!device) return GPU_INVALIDCALL;
  if (format == Gfx_FourCC("DXT5")) format = Gfx_FourCC("DXT4");  // the same block layout
  uint32_t usage = L::IsDepthFormat(format) ? L::kUsageDepthStencil : 0;
  if (t->flags & GFX_TEXTURE_DYNAMIC) usage |= L::kUsageRenderTarget;
  t->flags &= ~GFX_TEXTURE_DEVICE_TOUCHED;
  const uint32_t pool = (t->flags & GFX_TEXTURE_DEFAULT_POOL) ? 0 : 1;
  const uint32_t levels = Gfx_GetTextureLevelCount(t);
  uint32_t w, h, d, skipped;
  Gfx_SelectTextureLevels(t, levels, &w, &h, &d, &skipped);
  t->flags = (t->flags & ~GFX_TEXTURE_DROP_MASK) | (skipped << GFX_TEXTURE_DROP_SHIFT & GFX_TEXTURE_DROP_MASK);
  // Whole blocks of the texture's own format.
  const uint32_t bw = 1u << Gfx_GetFormatBlockShift(t->format), bh = Gfx_IsBlockCompressedFormat(t->format) ? 4u : 1u;
  w = (w + bw - 1) / bw * bw;
  h = (h + bh - 1) / bh * bh;
  switch (kind) {
    case 2:
    case 5:
      return device->CreateTexture(w, h, levels > skipped ? levels - skipped : 1, usage, format, pool, object);
    case 7:
      return device->CreateDepthStencilSurface(w, h, format, object);
    default:
      // Plain surfaces, cube and volume textures and multisampled targets
      // have no call on this device: nothing is made, the default draws.
      return GPU_NOTAVAILABLE;
  }
}

GPU_HANDLE Gfx_CreateTextureObject(void* owner, int32_t* needs_upload) {
  GFX_TEXTURE* t = static_cast<GFX_TEXTURE*>(owner);
  if (needs_upload) *needs_upload = 0;
  if (!t || !Gfx_GetThreadDevice() || Gfx_GetTextureKind(t) == GFX_TEXTURE_KIND_NONE) return 0;
  GPU_HANDLE object = 0;
  int32_t result = GPU_INVALIDCALL;
  if (!(t->flags & GFX_TEXTURE_DEVICE_ARGB)) result = Gfx_CreateDeviceObject(t, t->format, &object);
  if (result != GPU_OK || !object) {
    if (Gfx_CreateDeviceObject(t, texture_device_local::kArgb, &object) != GPU_OK || !object) return 0;
    t->flags |= GFX_TEXTURE_DEVICE_ARGB;
  }
  if (needs_upload) *needs_upload = Gfx_GetTextureData(t) ? 1 : 0;
  return object;
}

GPU_HANDLE Gfx_GetTextureSurface(GFX_TEXTURE* t, GPU_HANDLE object, uint32_t, uint32_t level) {
  GPU_DEVICE* device = Gfx_GetThreadDevice();
  const uint32_t kind = Gfx_GetTextureKind(t);
  if (!t || !object || !device || kind == 0 || level < texture_device_local::SkippedLevels(t)) return 0;
  if (kind == 1 || kind == 6 || kind == 7) {
    device->AddRef(object);
    return object;
  }
  if (kind != 2 && kind != 5) return 0;
  GPU_HANDLE surface = 0;
  return device->GetSurfaceLevel(object, level - texture_device_local::SkippedLevels(t), &surface) == GPU_OK ? surface : 0;
}

void Gfx_ReleaseComObject(GPU_HANDLE object) {
  GPU_DEVICE* device = Gfx_GetThreadDevice();
  if (device && object) device->Release(object);
}

int32_t Gfx_ExpandPixelsToArgb(const uint8_t* source, uint32_t* destination, uint32_t count,
                               uint32_t source_bytes_per_pixel, GFX_TEXTURE* t) {
  if (!source || !destination || !t) return 0;
  if (t->format == texture_device_local::kP8) {
    const uint32_t* palette = reinterpret_cast<const uint32_t*>(t->palette.get());
    if (!palette) {
      Gfx_RequestTransfer(&t->device, GFX_TRANSFER_UPLOAD);
      return 0;
    }
    for (uint32_t i = 0; i < count; ++i) destination[i] = palette[source[i]];
    return static_cast<int32_t>(count);
  }
  const int64_t bits = int64_t{source_bytes_per_pixel} * 8;
  for (uint32_t i = 0; i < count; ++i)
    if (!Gfx_ReadPixelsToArgb(t->format, 1, source + uint64_t{i} * source_bytes_per_pixel, 0, bits, destination + i, 32))
      return static_cast<int32_t>(i);
  return static_cast<int32_t>(count);
}

int32_t Gfx_CopyTextureRows(const GFX_IMAGE& to, const GFX_IMAGE& from, uint32_t rows, GFX_TEXTURE* t,
                            int32_t direction) {
  if (!to.bytes || !from.bytes || !t) return 0;
  if (!(t->flags & GFX_TEXTURE_DEVICE_ARGB)) {
    if (to.pitch == from.pitch) {
      std::memcpy(to.bytes, from.bytes, uint64_t{to.pitch} * rows);
    } else {
      const uint32_t n = to.pitch < from.pitch ? to.pitch : from.pitch;
      for (uint32_t y = 0; y < rows; ++y) std::memcpy(to.bytes + uint64_t{y} * to.pitch, from.bytes + uint64_t{y} * from.pitch, n);
    }
    return 1;
  }
  const uint32_t bpp = (Gfx_GetFormatBits(t->format) + 7) / 8;
  if (bpp == 0) return 0;
  if (direction == GFX_TRANSFER_UPLOAD) {
    const uint32_t pixels = from.pitch / bpp;
    const uint32_t n = pixels < to.pitch / 4 ? pixels : to.pitch / 4;
    for (uint32_t y = 0; y < rows; ++y)
      if (Gfx_ExpandPixelsToArgb(from.bytes + uint64_t{y} * from.pitch, reinterpret_cast<uint32_t*>(to.bytes + uint64_t{y} * to.pitch),
                                 n, bpp, t) != static_cast<int32_t>(n))
        return 0;
    return 1;
  }
  // Back from the device's A8R8G8B8 into the texture's own format.
  const uint32_t pixels = to.pitch / bpp;
  const uint32_t n = pixels < from.pitch / 4 ? pixels : from.pitch / 4;
  for (uint32_t y = 0; y < rows; ++y)
    if (!Gfx_WritePixelsFromArgb(t->format, static_cast<int32_t>(n),
                                 reinterpret_cast<const uint32_t*>(from.bytes + uint64_t{y} * from.pitch), 32,
                                 to.bytes + uint64_t{y} * to.pitch, 0, int64_t{bpp} * 8))
      return 0;
  return 1;
}

int32_t Gfx_TransferTexture(void* owner, int32_t direction, int32_t* device_lost) {
  namespace L = texture_device_local;
  GFX_TEXTURE* t = static_cast<GFX_TEXTURE*>(owner);
  if (device_lost) *device_lost = 0;
  uint8_t* memory = Gfx_GetTextureData(t);
  const uint32_t kind = Gfx_GetTextureKind(t);
  if (!t || kind == 0 || !memory) return 0;
  if ((t->flags & GFX_TEXTURE_DYNAMIC) && direction == GFX_TRANSFER_UPLOAD) return 1;
  const GPU_HANDLE object = Gfx_PeekGpuObject(&t->device);
  GPU_DEVICE* device = Gfx_GetThreadDevice();
  if (!object || !device) return 0;
  if (kind != 2 && kind != 5) return 0;  // no lockable levels on this device
  int32_t result = 1;
  const uint32_t levels = Gfx_GetTextureLevelCount(t);
  for (uint32_t level = L::SkippedLevels(t); level < levels; ++level) {
    const uint32_t device_level = level - L::SkippedLevels(t);
    void* locked = nullptr;
    uint32_t pitch = 0;
    const int32_t lock = device->LockRect(object, device_level, &locked, &pitch, 0);
    if (lock != GPU_OK) {
      if (lock == GPU_DEVICELOST && device_lost) *device_lost = 1;
      result = 0;
      continue;
    }
    const GFX_IMAGE own{L::RowBytes(t, level), Gfx_GetLevelData(t, 0, level)};
    const GFX_IMAGE on_device{pitch, static_cast<uint8_t*>(locked)};
    const uint32_t rows = L::BlockRows(t, level);
    const int32_t copied = direction == GFX_TRANSFER_UPLOAD ? Gfx_CopyTextureRows(on_device, own, rows, t, direction)
                                                            : Gfx_CopyTextureRows(own, on_device, rows, t, direction);
    if (!copied) result = 0;
    const int32_t unlock = device->UnlockRect(object, device_level);
    if (unlock != GPU_OK) {
      if (unlock == GPU_DEVICELOST && device_lost) *device_lost = 1;
      result = 0;
    }
  }
  if (direction == GFX_TRANSFER_UPLOAD && result && (t->flags & GFX_TEXTURE_OWNS_DATA)) {
    // A private copy: the device keeps the pixels now.
    Gfx_FreeGraphicsMemory(memory);
    t->data = nullptr;
    t->flags &= ~GFX_TEXTURE_OWNS_DATA;
  }
  return result;
}

void Gfx_ReleaseTextureObject(GFX_GPU_RESOURCE* resource, GPU_HANDLE object) {
  if (resource && object && resource->tag >= 1 && resource->tag <= 7) Gfx_ReleaseComObject(object);
}

void Gfx_UploadTexture(GFX_TEXTURE* t) {
  if (t) texture_device_local::Transfer(t, GFX_TRANSFER_UPLOAD);
}

void Gfx_ReadBackTexture(GFX_TEXTURE* t) {
  if (t) texture_device_local::Transfer(t, GFX_TRANSFER_READ_BACK);
}

void Gfx_ReadBackTextureNow(GFX_TEXTURE* t) {
  if (!t) return;
  texture_device_local::Transfer(t, GFX_TRANSFER_READ_BACK);
  if (!texture_device_local::OnDeviceThread()) Gfx_WaitForTransfer(&t->device);
}

int Gfx_CreateDeviceTexture(GFX_TEXTURE* t) {
  if (!Gfx_GetTextureData(t)) return 0;
  texture_device_local::Transfer(t, GFX_TRANSFER_UPLOAD);
  if (!texture_device_local::OnDeviceThread()) Gfx_WaitForTransfer(&t->device);
  return 1;
}

#include "render/resource/texture_device.h"

#include <cstring>
#include <new>

#include "engine/core/boot.h"
#include "platform/gpu/gl_device.h"
#include "render/command/module_data.h"
#include "render/device/device_state.h"
#include "render/device/headless_device.h"
#include "render/frame/frame_cycle.h"
#include "render/resource/format_convert.h"
#include "render/resource/pixel_convert.h"
#include "render/resource/pixel_format.h"
#include "render/scene/scene_records.h"
#include "render/scene/materials/texture_slot.h"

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

uint32_t SkippedLevels(const GFX_TEXTURE* t) {
  return (Gfx_LoadTextureFlags(t) & GFX_TEXTURE_DROP_MASK) >> GFX_TEXTURE_DROP_SHIFT;
}
uint32_t BlockRows(const GFX_TEXTURE* t, uint32_t level) { return Gfx_LevelBlockRows(t->format, t->height, level); }
// Whole blocks of the texture's own format.
void AlignToBlocks(uint32_t format, uint32_t* w, uint32_t* h) {
  const uint32_t bw = 1u << Gfx_GetFormatBlockShift(format), bh = Gfx_IsBlockCompressedFormat(format) ? 4u : 1u;
  *w = (*w + bw - 1) / bw * bw;
  *h = (*h + bh - 1) / bh * bh;
}
// A device level's extent as creation made it.
void DeviceLevelExtent(const GFX_TEXTURE* t, uint32_t device_level, uint32_t* w, uint32_t* h) {
  uint32_t d, skipped;
  Gfx_SelectTextureLevels(t, Gfx_GetTextureLevelCount(t), w, h, &d, &skipped);
  AlignToBlocks(t->format, w, h);
  *w = device_level < 32 && *w >> device_level ? *w >> device_level : 1;
  *h = device_level < 32 && *h >> device_level ? *h >> device_level : 1;
}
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
// object a texture already has (none is made on the replaying thread),
// whether its pixels are stored gamma-encoded (its layout's sRGB bit), the
// configured bias and anisotropy, and the texture's own sampler block.
GPU_HANDLE DeviceTexture(GFX_TEXTURE* t) { return t ? Gfx_PeekGpuObject(&t->device) : 0; }
int32_t IsSrgb(const GFX_TEXTURE* t) { return t && (t->layout.flags & GFX_FORMAT_SRGB) ? 1 : 0; }
float LodBias() { return Gfx_GetMipLodBias(); }
uint32_t MaxAnisotropy() {
  const GFX_DEVICE_STATE* s = published;
  return s ? static_cast<uint32_t>(s->max_anisotropy > 0 ? s->max_anisotropy : 0) : 16u;
}
const GFX_SAMPLER_BLOCK* SamplerBlock(GFX_TEXTURE* t) { return t ? &t->sampler : nullptr; }
constexpr GFX_DEVICE_TEXTURE_SERVICES kDeviceTextureServices{DeviceTexture, IsSrgb, LodBias, MaxAnisotropy,
                                                             SamplerBlock};

// The texture module's side of every texture record's operations: the
// use nodes are the scene's texture bindings.
void DataChanged(GFX_TEXTURE* t) {
  if (GFX_DEVICE_STATE* s = published; s && s->pixel_change_hook) s->pixel_change_hook(t);
}
uint32_t DisplaySetting16() { return static_cast<uint32_t>(Gfx_GetModuleData()->display_settings.valid); }
constexpr GFX_TEXTURE_MODULE_SERVICES kModuleServices{DataChanged, Gfx_RefreshTextureUsers, Gfx_DetachTextureBindings,
                                                      Gfx_GetTextureUsersFence, DisplaySetting16};
constexpr GFX_TEXTURE_MODULE_SERVICES kDetachOnly{nullptr, nullptr, Gfx_DetachTextureBindings, nullptr, nullptr};

}  // namespace texture_device_local

GFX_TEXTURE* Gfx_ApplySamplerStates(GFX_TEXTURE_BINDING* b, GFX_TEXTURE* t) {
  GFX_TEXTURE_SLOT* slot = b ? b->slot.get() : nullptr;
  if (!t || (Gfx_LoadTextureFlags(t) & GFX_TEXTURE_REFERENCE)) {
    constexpr uint32_t kCubeSlot = 4;
    t = slot ? ((slot->flags >> 9 & 7) == kCubeSlot ? Gfx_GetFallbackTexture1() : Gfx_GetFallbackTexture0()) : nullptr;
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
  Gfx_SetTextureModuleServices(&texture_device_local::kModuleServices);
  PlatformGl_SetBlockDecoder(Gfx_DecodeBlocks);  // the GL device's decoded blocks read as ours do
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
  // A texture released after the state still lets go of its bindings (the
  // scene's default shaders outlive it); nothing else is asked then.
  Gfx_SetTextureModuleServices(&texture_device_local::kDetachOnly);
}

GFX_TEXTURE* Gfx_GetFallbackTexture0() {
  GFX_DEVICE_STATE* s = texture_device_local::published;
  return s && s->use_count > 0 ? &s->default_2d : nullptr;
}

GFX_TEXTURE* Gfx_GetFallbackTexture1() {
  GFX_DEVICE_STATE* s = texture_device_local::published;
  return s && s->use_count > 0 ? &s->default_cube : nullptr;
}

uint32_t Gfx_ReinitDefaultPoolTextures() {
  GFX_TEXTURE_LINKS* head = Gfx_GetTextureList();
  if (!head) return 0;
  uint32_t count = 0;
  UTIL_SCOPED_LOCK lock(*Gfx_GetTextureLock());
  for (uint32_t at = head->next; at && at != Window_ToOffset(head);) {
    auto* links = static_cast<GFX_TEXTURE_LINKS*>(Window_FromOffset(at));
    GFX_TEXTURE* t = reinterpret_cast<GFX_TEXTURE*>(reinterpret_cast<uint8_t*>(links) - offsetof(GFX_TEXTURE, all_links));
    at = links->next;
    if ((Gfx_LoadTextureFlags(t) & GFX_TEXTURE_DEFAULT_POOL) && Gfx_PeekGpuObject(&t->device)) {
      Gfx_ReinitGpuResource(&t->device);
      ++count;
    }
  }
  return count;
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
  if (Gfx_LoadTextureFlags(t) & GFX_TEXTURE_DYNAMIC) usage |= L::kUsageRenderTarget;
  Gfx_ClearTextureFlagBits(t, GFX_TEXTURE_DEVICE_TOUCHED);
  const uint32_t pool = (Gfx_LoadTextureFlags(t) & GFX_TEXTURE_DEFAULT_POOL) ? GPU_POOL_DEFAULT : GPU_POOL_MANAGED;
  const uint32_t levels = Gfx_GetTextureLevelCount(t);
  uint32_t w, h, d, skipped;
  Gfx_SelectTextureLevels(t, levels, &w, &h, &d, &skipped);
  Gfx_ReplaceTextureFlagBits(t, GFX_TEXTURE_DROP_MASK, skipped << GFX_TEXTURE_DROP_SHIFT);
  const uint32_t made_levels = levels > skipped ? levels - skipped : 1;
  L::AlignToBlocks(t->format, &w, &h);
  switch (kind) {
    case 1:
      return device->CreateOffscreenPlainSurface(w, h, format, pool, object);
    case 2:
    case 5:
      return device->CreateTexture(w, h, made_levels, usage, format, pool, object);
    case 3:
      return device->CreateCubeTexture(w, made_levels, usage, format, pool, object);
    case 4:
      return device->CreateVolumeTexture(w, h, d, made_levels, usage, format, pool, object);
    case 6:
    case 7: {
      // Fewer samples until the device takes them: quality first, then the
      // type, down to none; what was made stays in the record.
      uint32_t type = (Gfx_LoadTextureFlags(t) & GFX_TEXTURE_VALUE_MASK) >> GFX_TEXTURE_VALUE_SHIFT;
      uint32_t quality = t->option;
      for (;;) {
        const int32_t r = kind == 6 ? device->CreateRenderTarget(w, h, format, type, quality, Gfx_GetTextureData(t) != nullptr, object)
                                    : device->CreateDepthStencilSurface(w, h, format, type, quality, 0, object);
        if (r == GPU_OK) return r;
        if (quality > 0) {
          --quality;
        } else if (type > 1) {
          type = type - 1 == 1 ? 0 : type - 1;
        } else {
          return r;
        }
        Gfx_ReplaceTextureFlagBits(t, GFX_TEXTURE_VALUE_MASK, type << GFX_TEXTURE_VALUE_SHIFT);
        t->option = static_cast<uint8_t>(quality);
      }
    }
    default:
      return GPU_OK;
  }
}

GPU_HANDLE Gfx_CreateTextureObject(void* owner, int32_t* needs_upload) {
  GFX_TEXTURE* t = static_cast<GFX_TEXTURE*>(owner);
  if (needs_upload) *needs_upload = 0;
  GPU_DEVICE* device = Gfx_GetThreadDevice();
  const uint32_t kind = Gfx_GetTextureKind(t);
  if (!t || !device || kind == GFX_TEXTURE_KIND_NONE) return 0;
  GPU_HANDLE object = 0;
  int32_t result = GPU_INVALIDCALL;
  if (!(Gfx_LoadTextureFlags(t) & GFX_TEXTURE_DEVICE_ARGB)) result = Gfx_CreateDeviceObject(t, t->format, &object);
  if (result != GPU_OK || !object) {
    if (Gfx_CreateDeviceObject(t, texture_device_local::kArgb, &object) != GPU_OK || !object) return 0;
    Gfx_SetTextureFlagBits(t, GFX_TEXTURE_DEVICE_ARGB);
  }
  const uint32_t role = Gfx_GetTextureRole(t);
  if (kind != GFX_TEXTURE_KIND_DEPTH_SURFACE && (role == 1 || role == 2)) {
    // A new target starts transparent black, not with what the memory held.
    const uint32_t faces = kind == GFX_TEXTURE_KIND_CUBE ? 6 : 1;
    for (uint32_t face = 0; face < faces; ++face)
      for (uint32_t level = 0; level < Gfx_GetTextureLevelCount(t); ++level)
        if (const GPU_HANDLE s = Gfx_GetTextureSurface(t, object, face, level)) {
          device->ColorFill(s, nullptr, 0);
          device->Release(s);
        }
  }
  if (needs_upload) *needs_upload = Gfx_GetTextureData(t) ? 1 : 0;
  return object;
}

GPU_HANDLE Gfx_GetTextureSurface(GFX_TEXTURE* t, GPU_HANDLE object, uint32_t face, uint32_t level) {
  GPU_DEVICE* device = Gfx_GetThreadDevice();
  const uint32_t kind = Gfx_GetTextureKind(t);
  const uint32_t skipped = texture_device_local::SkippedLevels(t);
  if (!t || !object || !device || kind == 0 || level < skipped) return 0;
  GPU_HANDLE surface = 0;
  switch (kind) {
    case 1:
    case 6:
    case 7:
      device->AddRef(object);
      return object;
    case 2:
    case 5:
      return device->GetSurfaceLevel(object, level - skipped, &surface) == GPU_OK ? surface : 0;
    case 3:
      return device->GetCubeMapSurface(object, face, level - skipped, &surface) == GPU_OK ? surface : 0;
    default:
      return 0;
  }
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
  if (!(Gfx_LoadTextureFlags(t) & GFX_TEXTURE_DEVICE_ARGB)) {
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
    if (to.pitch == 4 * pixels && from.pitch == pixels * bpp) {
      const uint32_t n = pixels * rows;
      return Gfx_ExpandPixelsToArgb(from.bytes, reinterpret_cast<uint32_t*>(to.bytes), n, bpp, t) == static_cast<int32_t>(n);
    }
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

int32_t Gfx_CopyTextureSlices(const GFX_BOX& to, const GFX_BOX& from, uint32_t slices, GFX_TEXTURE* t,
                              int32_t direction) {
  if (!to.bytes || !from.bytes || !to.row_pitch || !from.row_pitch) return 0;
  const uint32_t a = to.slice_pitch / to.row_pitch, b = from.slice_pitch / from.row_pitch;
  const uint32_t rows = a < b ? a : b;
  int32_t result = 1;
  for (uint32_t i = 0; i < slices; ++i)
    result &= Gfx_CopyTextureRows(GFX_IMAGE{to.row_pitch, to.bytes + uint64_t{i} * to.slice_pitch},
                                  GFX_IMAGE{from.row_pitch, from.bytes + uint64_t{i} * from.slice_pitch}, rows, t, direction);
  return result;
}

int32_t Gfx_TransferThroughStaging(GFX_TEXTURE* t, GPU_HANDLE surface, GPU_HANDLE staging, const GFX_IMAGE& memory,
                                   uint32_t rows, int32_t direction, int32_t* device_lost) {
  GPU_DEVICE* device = Gfx_GetThreadDevice();
  if (!device) return 0;
  auto lost = [device_lost](int32_t r) {
    if (r == GPU_DEVICELOST && device_lost) *device_lost = 1;
    return r;
  };
  void* locked = nullptr;
  uint32_t pitch = 0;
  if (direction == GFX_TRANSFER_READ_BACK) {
    int32_t r = lost(device->GetRenderTargetData(surface, staging));
    if (r != GPU_OK) r = lost(device->UpdateSurface(surface, nullptr, staging, 0, 0));
    if (r != GPU_OK) r = lost(device->StretchRect(surface, nullptr, staging, nullptr, 0));
    if (r != GPU_OK || lost(device->LockRect(staging, 0, &locked, &pitch, 0)) != GPU_OK) return 0;
    Gfx_CopyTextureRows(memory, GFX_IMAGE{pitch, static_cast<uint8_t*>(locked)}, rows, t, direction);
    return lost(device->UnlockRect(staging, 0)) == GPU_OK;
  }
  if (lost(device->LockRect(staging, 0, &locked, &pitch, 0)) != GPU_OK) return 0;
  Gfx_CopyTextureRows(GFX_IMAGE{pitch, static_cast<uint8_t*>(locked)}, memory, rows, t, direction);
  if (lost(device->UnlockRect(staging, 0)) != GPU_OK) return 0;
  return lost(device->StretchRect(staging, nullptr, surface, nullptr, 0)) == GPU_OK;
}

int32_t Gfx_TransferTexture(void* owner, int32_t direction, int32_t* device_lost) {
  namespace L = texture_device_local;
  GFX_TEXTURE* t = static_cast<GFX_TEXTURE*>(owner);
  if (device_lost) *device_lost = 0;
  uint8_t* memory = Gfx_GetTextureData(t);
  const uint32_t kind = Gfx_GetTextureKind(t);
  if (!t || kind == 0 || !memory) return 0;
  const int target = (Gfx_LoadTextureFlags(t) & GFX_TEXTURE_DYNAMIC) != 0;
  if (target && direction == GFX_TRANSFER_UPLOAD) return 1;
  const GPU_HANDLE object = Gfx_PeekGpuObject(&t->device);
  GPU_DEVICE* device = Gfx_GetThreadDevice();
  if (!object || !device) return 0;
  auto lost = [device_lost](int32_t r) {
    if (r == GPU_DEVICELOST && device_lost) *device_lost = 1;
    return r;
  };
  // The device's side of a copy: its format's pitch, A8R8G8B8 when the
  // device copy is.
  const uint32_t device_format = (Gfx_LoadTextureFlags(t) & GFX_TEXTURE_DEVICE_ARGB) ? L::kArgb : t->format;
  int32_t result = 1;
  const uint32_t levels = Gfx_GetTextureLevelCount(t);
  const uint32_t skipped = L::SkippedLevels(t);
  for (uint32_t level = skipped; level < levels; ++level) {
    const uint32_t device_level = level - skipped;
    const uint32_t rows = L::BlockRows(t, level);
    uint32_t w, h;
    L::DeviceLevelExtent(t, device_level, &w, &h);
    auto copy = [&](const GFX_IMAGE& own, void* locked, uint32_t pitch) {
      const GFX_IMAGE on_device{pitch, static_cast<uint8_t*>(locked)};
      return direction == GFX_TRANSFER_UPLOAD ? Gfx_CopyTextureRows(on_device, own, rows, t, direction)
                                              : Gfx_CopyTextureRows(own, on_device, rows, t, direction);
    };
    void* locked = nullptr;
    uint32_t pitch = 0;
    if (kind == GFX_TEXTURE_KIND_VOLUME) {
      uint32_t slice_pitch = 0;
      if (lost(device->LockBox(object, device_level, &locked, &pitch, &slice_pitch, 0)) != GPU_OK) {
        result = 0;
        continue;
      }
      const uint32_t depth = t->depth >> level ? t->depth >> level : 1;
      const GFX_BOX own{L::RowBytes(t, level), Gfx_GetLevelSliceSize(t, level), Gfx_GetLevelData(t, 0, level)};
      const GFX_BOX on_device{pitch, slice_pitch, static_cast<uint8_t*>(locked)};
      const int32_t copied = direction == GFX_TRANSFER_UPLOAD ? Gfx_CopyTextureSlices(on_device, own, depth, t, direction)
                                                              : Gfx_CopyTextureSlices(own, on_device, depth, t, direction);
      if (!copied || lost(device->UnlockBox(object, device_level)) != GPU_OK) result = 0;
      continue;
    }
    if (kind == GFX_TEXTURE_KIND_CUBE) {
      for (uint32_t face = 0; face < 6; ++face) {
        const GFX_IMAGE own{L::RowBytes(t, level), Gfx_GetLevelData(t, face, level)};
        if (!target) {
          if (lost(device->LockCubeRect(object, face, device_level, &locked, &pitch, 0)) != GPU_OK) {
            result = 0;
            continue;
          }
          if (!copy(own, locked, pitch) || lost(device->UnlockCubeRect(object, face, device_level)) != GPU_OK) result = 0;
          continue;
        }
        GPU_HANDLE surface = 0, staging = 0;
        int ok = lost(device->GetCubeMapSurface(object, face, device_level, &surface)) == GPU_OK &&
                 lost(device->CreateRenderTarget(w, h, device_format, 0, 0, 1, &staging)) == GPU_OK;
        if (ok && direction == GFX_TRANSFER_READ_BACK) {
          ok = lost(device->StretchRect(surface, nullptr, staging, nullptr, 0)) == GPU_OK &&
               lost(device->LockRect(staging, 0, &locked, &pitch, 0)) == GPU_OK;
          if (ok) ok = copy(own, locked, pitch) & (lost(device->UnlockRect(staging, 0)) == GPU_OK);
        } else if (ok) {
          ok = lost(device->LockRect(staging, 0, &locked, &pitch, 0)) == GPU_OK;
          if (ok) ok = copy(own, locked, pitch) & (lost(device->UnlockRect(staging, 0)) == GPU_OK);
          if (ok) ok = lost(device->StretchRect(staging, nullptr, surface, nullptr, 0)) == GPU_OK;
        }
        if (!ok) result = 0;
        Gfx_ReleaseComObject(staging);
        Gfx_ReleaseComObject(surface);
      }
      continue;
    }
    const GPU_HANDLE surface = Gfx_GetTextureSurface(t, object, 0, level);
    if (!surface) {
      result = 0;
      continue;
    }
    const GFX_IMAGE own{L::RowBytes(t, level), Gfx_GetLevelData(t, 0, level)};
    if (!target && lost(device->LockRect(surface, 0, &locked, &pitch, 0)) == GPU_OK) {
      if (!copy(own, locked, pitch) || lost(device->UnlockRect(surface, 0)) != GPU_OK) result = 0;
    } else {
      // Through the first staging surface that can be made and used.
      int done = 0;
      for (int way = 0; way < 3 && !done; ++way) {
        GPU_HANDLE staging = 0;
        const int32_t r = way == 0   ? device->CreateOffscreenPlainSurface(w, h, device_format, GPU_POOL_SYSTEMMEM, &staging)
                          : way == 1 ? device->CreateOffscreenPlainSurface(w, h, device_format, GPU_POOL_DEFAULT, &staging)
                                     : device->CreateRenderTarget(w, h, device_format, 0, 0, 1, &staging);
        if (lost(r) != GPU_OK) continue;
        done = Gfx_TransferThroughStaging(t, surface, staging, own, rows, direction, device_lost);
        Gfx_ReleaseComObject(staging);
      }
      if (!done) result = 0;
    }
    Gfx_ReleaseComObject(surface);
  }
  if (direction == GFX_TRANSFER_UPLOAD && result && (Gfx_LoadTextureFlags(t) & GFX_TEXTURE_OWNS_DATA)) {
    // A private copy: the device keeps the pixels now.
    Gfx_FreeGraphicsMemory(memory);
    t->data = nullptr;
    Gfx_ClearTextureFlagBits(t, GFX_TEXTURE_OWNS_DATA);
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

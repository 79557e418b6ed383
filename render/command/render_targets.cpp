#include "render/command/render_targets.h"

#include "engine/memory/window.h"
#include "render/command/module_data.h"
#include "render/device/device_state.h"
#include "render/device/headless_device.h"
#include "render/frame/frame_cycle.h"
#include "render/resource/pixel_convert.h"
#include "render/resource/texture.h"
#include "render/resource/texture_device.h"

namespace render_targets_local {

// Set on both textures while a copy goes through their memory.
constexpr uint32_t kBusy = 0x40000000u;

uint32_t LevelSize(uint32_t size, uint32_t level) {
  const uint32_t s = level < 32 ? size >> level : 0;
  return s ? s : 1;
}

// The rectangle within (0, 0, w, h); false when nothing is left.
bool Clip(GFX_TARGET_RECT& r, uint32_t w, uint32_t h) {
  if (r.left < 0) r.left = 0;
  if (r.top < 0) r.top = 0;
  if (r.right > static_cast<int32_t>(w)) r.right = static_cast<int32_t>(w);
  if (r.bottom > static_cast<int32_t>(h)) r.bottom = static_cast<int32_t>(h);
  return r.left < r.right && r.top < r.bottom;
}

// The source surface read back as A8R8G8B8 rows, the rectangle scaled
// (nearest texel) to the destination's, written into the destination's
// pixel memory in its own format and uploaded.
void CopyThroughMemory(GPU_DEVICE* device, GPU_HANDLE from, uint32_t from_w, uint32_t from_h, GFX_TARGET_RECT sr,
                       GFX_TEXTURE* to, uint32_t face, uint32_t level, GFX_TARGET_RECT dr) {
  const uint32_t to_w = Gfx_GetTextureLevelWidth(to, level), to_h = Gfx_GetTextureLevelHeight(to, level);
  const int32_t dw0 = dr.right - dr.left, dh0 = dr.bottom - dr.top;
  const int32_t sw0 = sr.right - sr.left, sh0 = sr.bottom - sr.top;
  if (dw0 <= 0 || dh0 <= 0 || sw0 <= 0 || sh0 <= 0 || !to_w || !to_h) return;
  const bool scaled = dw0 != sw0 || dh0 != sh0;
  GFX_TARGET_RECT sclip = sr;
  if (!Clip(sclip, from_w, from_h)) return;
  GFX_TARGET_RECT dclip = dr;
  if (!Clip(dclip, to_w, to_h)) return;
  const uint64_t source_bytes = uint64_t{from_w} * from_h * 4;
  const uint64_t out_bytes = uint64_t{static_cast<uint32_t>(dclip.right - dclip.left)} * (dclip.bottom - dclip.top) * 4;
  if (source_bytes > 0x40000000u || out_bytes > 0x40000000u) return;
  auto* rows = static_cast<uint32_t*>(Gfx_AllocGraphicsMemory(static_cast<uint32_t>(source_bytes), 16));
  auto* out = static_cast<uint32_t*>(Gfx_AllocGraphicsMemory(static_cast<uint32_t>(out_bytes), 16));
  const uint32_t kept_to = to->flags;
  uint8_t* temporary = nullptr;
  if (rows && out && device->GetRenderTargetData(from, rows, from_w * 4) == GPU_OK) {
    // Each destination texel takes the source texel its centre maps to.
    const uint32_t ow = static_cast<uint32_t>(dclip.right - dclip.left);
    for (int32_t y = dclip.top; y < dclip.bottom; ++y) {
      int64_t sy = sr.top + (scaled ? (int64_t{2 * (y - dr.top) + 1} * sh0) / (2 * dh0) : y - dr.top);
      sy = sy < sclip.top ? sclip.top : sy >= sclip.bottom ? sclip.bottom - 1 : sy;
      for (int32_t x = dclip.left; x < dclip.right; ++x) {
        int64_t sx = sr.left + (scaled ? (int64_t{2 * (x - dr.left) + 1} * sw0) / (2 * dw0) : x - dr.left);
        sx = sx < sclip.left ? sclip.left : sx >= sclip.right ? sclip.right - 1 : sx;
        out[static_cast<uint64_t>(y - dclip.top) * ow + static_cast<uint32_t>(x - dclip.left)] =
            rows[static_cast<uint64_t>(sy) * from_w + static_cast<uint64_t>(sx)];
      }
    }
    to->flags |= kBusy;
    int32_t lost = 0, ready = 1;
    if (!Gfx_GetTextureData(to)) {
      const uint32_t bytes = Gfx_GetTextureByteSize(to);
      temporary = bytes ? static_cast<uint8_t*>(Gfx_AllocGraphicsMemory(bytes, 16)) : nullptr;
      // The rest of the texture keeps what the device holds.
      ready = temporary && Gfx_SetTextureData(to, temporary) && Gfx_TransferTexture(to, GFX_TRANSFER_READ_BACK, &lost);
    }
    if (ready &&
        Gfx_WriteTextureRectArgb(to, face, level, static_cast<uint32_t>(dclip.left), static_cast<uint32_t>(dclip.top),
                                 0, ow, static_cast<uint32_t>(dclip.bottom - dclip.top), 1, out, ow * 4, 0, 0, nullptr))
      Gfx_TransferTexture(to, GFX_TRANSFER_UPLOAD, &lost);
    if (temporary) Gfx_SetTextureData(to, nullptr);
    to->flags = kept_to;
  }
  Gfx_FreeGraphicsMemory(temporary);
  Gfx_FreeGraphicsMemory(out);
  Gfx_FreeGraphicsMemory(rows);
}

}  // namespace render_targets_local

GPU_HANDLE Gfx_GetTargetSurface(GFX_TEXTURE* t, uint32_t face, uint32_t level) {
  GPU_DEVICE* device = Gfx_GetThreadDevice();
  if (!t || !device) return 0;
  GPU_HANDLE s = 0;
  if (t == Gfx_GetBackBuffer()) return device->GetBackBuffer(0, 0, &s) == GPU_OK ? s : 0;
  if (t == Gfx_GetDefaultDepthSurface()) return device->GetSwapChainDepthStencil(&s) == GPU_OK ? s : 0;
  const uint32_t kind = Gfx_GetTextureKind(t);
  if (kind != GFX_TEXTURE_KIND_PLAIN && kind != GFX_TEXTURE_KIND_CUBE && kind != GFX_TEXTURE_KIND_COLOUR_SURFACE &&
      kind != GFX_TEXTURE_KIND_DEPTH_SURFACE)
    return 0;
  // Made now when it has none yet; a record outside the window cannot be
  // posted for creation.
  GPU_HANDLE object = Gfx_PeekGpuObject(&t->device);
  if (!object && Window_Contains(t, sizeof(*t))) object = Gfx_GetGpuObject(&t->device);
  return object ? Gfx_GetTextureSurface(t, object, face, level) : 0;
}

void Gfx_BindTargetSlot(uint32_t slot, GFX_TEXTURE* texture, uint32_t, uint32_t face, uint32_t level) {
  if (slot > GFX_TARGET_DEPTH_SLOT) return;
  GPU_DEVICE* device = Gfx_GetThreadDevice();
  const GPU_HANDLE surface = Gfx_GetTargetSurface(texture, face, level);
  if (device) {
    if (slot == GFX_TARGET_DEPTH_SLOT)
      device->SetDepthStencilSurface(surface);
    else if (slot || surface)
      device->SetRenderTarget(slot, surface);
  }
  if (surface) device->Release(surface);
  if (GFX_HEADLESS_DEVICE* recorder = Gfx_GetDevice()) recorder->SetRenderTarget(slot, texture);
  Gfx_SetCurrentTarget(slot, texture);
  const GFX_DEVICE_STATE_MODULE_DATA* s = Gfx_GetDeviceStateModule();
  if (slot == 0) Gfx_SetSrgbWrite(s->states[GFX_RS_SLOT_SRGBWRITE]);
  if (slot == GFX_TARGET_DEPTH_SLOT) Gfx_SetDepthTest(s->states[GFX_RS_SLOT_ZENABLE]);
}

void Gfx_CopyTargetRegion(GFX_TEXTURE* source, const GFX_TARGET_SLOT_BYTES* source_slot,
                          const GFX_TARGET_RECT* source_rect, GFX_TEXTURE* destination, uint32_t, uint32_t face,
                          uint32_t level, const GFX_TARGET_RECT* destination_rect, uint32_t filter) {
  namespace L = render_targets_local;
  GPU_DEVICE* device = Gfx_GetThreadDevice();
  if (!device || !source || !destination || !source_rect || !destination_rect) return;
  const uint32_t from_face = source_slot ? source_slot->face : 0, from_level = source_slot ? source_slot->level : 0;
  const GPU_HANDLE from = Gfx_GetTargetSurface(source, from_face, from_level);
  if (!from) return;
  const uint32_t kind = Gfx_GetTextureKind(destination);
  const bool target = kind == GFX_TEXTURE_KIND_COLOUR_SURFACE || kind == GFX_TEXTURE_KIND_DEPTH_SURFACE ||
                      ((kind == GFX_TEXTURE_KIND_PLAIN || kind == GFX_TEXTURE_KIND_CUBE) &&
                       (destination->flags & GFX_TEXTURE_DYNAMIC));
  if (target) {
    if (const GPU_HANDLE to = Gfx_GetTargetSurface(destination, face, level)) {
      const GPU_RECT a{source_rect->left, source_rect->top, source_rect->right, source_rect->bottom};
      const GPU_RECT b{destination_rect->left, destination_rect->top, destination_rect->right,
                       destination_rect->bottom};
      device->StretchRect(from, &a, to, &b, filter);
      device->Release(to);
    }
  } else if (kind == GFX_TEXTURE_KIND_PLAIN || kind == GFX_TEXTURE_KIND_CUBE) {
    const uint32_t kept = source->flags;
    source->flags |= L::kBusy;
    L::CopyThroughMemory(device, from, L::LevelSize(source->width, from_level), L::LevelSize(source->height, from_level),
                         *source_rect, destination, face, level, *destination_rect);
    source->flags = kept;
  }
  device->Release(from);
}

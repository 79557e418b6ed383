/*
 * Keeps the wanted render targets of a command writer and turns them into bind, clear and copy
 * records; the other half carries out binds and copies on the device. Setters change the writer's
 * current target set, mark slots in its change mask and queue one lazy entry, and FlushTargets
 * later records the marked slots and then the viewport. Clears and copies flush pending state
 * first, so they act on the targets wanted at that moment. Any target change drops a viewport
 * override, so a viewport has to be set after the targets it belongs to. Mip rendering is built on
 * the same calls: it draws into slot 0, copies the result into the texture and puts the caller's
 * state back.
 */
#include "render/command/render_targets.h"

#include <cstring>
#include <initializer_list>

#include "engine/memory/window.h"
#include "render/command/command_list.h"
#include "render/command/module_data.h"
#include "render/command/draw_recording.h"
#include "render/command/render_state.h"
#include "render/scene/materials/default_shader.h"
#include "render/scene/primitive_batch.h"
#include "render/device/device_state.h"
#include "render/device/headless_device.h"
#include "render/frame/frame_cycle.h"
#include "render/resource/pixel_convert.h"
#include "render/resource/pixel_format.h"
#include "render/resource/texture.h"
#include "render/resource/texture_device.h"

namespace render_targets_local {

// Set on both textures while a copy goes through their memory.
constexpr uint32_t kBusy = 0x40000000u;

// Halves by shifting and never goes below 1: a size of 300 is 37 at level 3 and 1 at level 9,
// where the shift gives 0. Levels of 32 and up skip the shift, which C++ leaves undefined for a
// 32-bit value.
uint32_t LevelSize(uint32_t size, uint32_t level) {
  const uint32_t s = level < 32 ? size >> level : 0;
  return s ? s : 1;
}

// The rectangle within (0, 0, w, h); false when nothing is left.
bool Clip(GFX_TARGET_RECT& r, uint32_t w, uint32_t h) {
  // The rectangle is cut in place even when the result is false, so callers that still need the
  // uncut one pass a copy.
  if (r.left < 0) r.left = 0;
  if (r.top < 0) r.top = 0;
  if (r.right > static_cast<int32_t>(w)) r.right = static_cast<int32_t>(w);
  if (r.bottom > static_cast<int32_t>(h)) r.bottom = static_cast<int32_t>(h);
  return r.left < r.right && r.top < r.bottom;
}

// A surface's pixels as A8R8G8B8 rows; a multisampled one is resolved
// into a surface of one sample first.
bool ReadSurface(GPU_DEVICE* device, GPU_HANDLE surface, uint32_t w, uint32_t h, uint32_t* rows) {
  // The direct read is tried first; whatever makes it fail leads to the resolve, so false means
  // that the second way failed as well. The temporary surface is released whether or not its read
  // worked.
  if (device->GetRenderTargetData(surface, rows, w * 4) == GPU_OK) return true;
  GPU_HANDLE resolved = 0;
  if (device->CreateRenderTarget(w, h, GPU_FMT_A8R8G8B8, 0, 0, 1, &resolved) != GPU_OK) return false;
  const bool read = device->StretchRect(surface, nullptr, resolved, nullptr, 0) == GPU_OK &&
                    device->GetRenderTargetData(resolved, rows, w * 4) == GPU_OK;
  device->Release(resolved);
  return read;
}

// The source surface read back as A8R8G8B8 rows, the rectangle scaled
// (nearest texel) to the destination's, written into the destination's
// pixel memory in its own format and uploaded.
void CopyThroughMemory(GPU_DEVICE* device, GPU_HANDLE from, uint32_t from_w, uint32_t from_h, GFX_TARGET_RECT sr,
                       GFX_TEXTURE* to, uint32_t face, uint32_t slice, uint32_t level, GFX_TARGET_RECT dr) {
  const uint32_t to_w = Gfx_GetTextureLevelWidth(to, level), to_h = Gfx_GetTextureLevelHeight(to, level);
  const int32_t dw0 = dr.right - dr.left, dh0 = dr.bottom - dr.top;
  const int32_t sw0 = sr.right - sr.left, sh0 = sr.bottom - sr.top;
  if (dw0 <= 0 || dh0 <= 0 || sw0 <= 0 || sh0 <= 0 || !to_w || !to_h) return;
  // Decided on the rectangles as given, before clipping, as is the texel mapping below. Cutting an
  // edge off therefore removes texels but does not change the scale of the rest.
  const bool scaled = dw0 != sw0 || dh0 != sh0;
  GFX_TARGET_RECT sclip = sr;
  if (!Clip(sclip, from_w, from_h)) return;
  GFX_TARGET_RECT dclip = dr;
  if (!Clip(dclip, to_w, to_h)) return;
  const uint64_t source_bytes = uint64_t{from_w} * from_h * 4;
  const uint64_t out_bytes = uint64_t{static_cast<uint32_t>(dclip.right - dclip.left)} * (dclip.bottom - dclip.top) * 4;
  // A limit of 1 GiB for each buffer. The products are formed in 64 bits, so this test sees the
  // true size and the casts to 32 bits below lose nothing.
  if (source_bytes > 0x40000000u || out_bytes > 0x40000000u) return;
  auto* rows = static_cast<uint32_t*>(Gfx_AllocGraphicsMemory(static_cast<uint32_t>(source_bytes), 16));
  auto* out = static_cast<uint32_t*>(Gfx_AllocGraphicsMemory(static_cast<uint32_t>(out_bytes), 16));
  // Remembered so that a busy bit somebody else set before this copy is still set after it.
  const bool to_was_busy = (Gfx_LoadTextureFlags(to) & kBusy) != 0;
  uint8_t* temporary = nullptr;
  if (rows && out && ReadSurface(device, from, from_w, from_h, rows)) {
    // Each destination texel takes the source texel its centre maps to.
    const uint32_t ow = static_cast<uint32_t>(dclip.right - dclip.left);
    for (int32_t y = dclip.top; y < dclip.bottom; ++y) {
      // The centre (2i + 1) / 2 of a destination texel, times source over destination size, in
      // integers. Shrinking 8 rows to 4, row 0 takes 1 * 8 / 8 = 1 and row 1 takes 3 * 8 / 8 = 3;
      // growing 2 to 4, rows 0 to 3 take 0, 0, 1, 1.
      int64_t sy = sr.top + (scaled ? (int64_t{2 * (y - dr.top) + 1} * sh0) / (2 * dh0) : y - dr.top);
      // A destination row whose source row lies outside the surface repeats the nearest edge row,
      // which also keeps the index into rows within the buffer.
      sy = sy < sclip.top ? sclip.top : sy >= sclip.bottom ? sclip.bottom - 1 : sy;
      for (int32_t x = dclip.left; x < dclip.right; ++x) {
        int64_t sx = sr.left + (scaled ? (int64_t{2 * (x - dr.left) + 1} * sw0) / (2 * dw0) : x - dr.left);
        sx = sx < sclip.left ? sclip.left : sx >= sclip.right ? sclip.right - 1 : sx;
        // The two buffers have different pitches: rows holds the whole source surface, from_w
        // texels a line, while out holds the clipped destination rectangle alone, packed from its
        // own top left corner.
        out[static_cast<uint64_t>(y - dclip.top) * ow + static_cast<uint32_t>(x - dclip.left)] =
            rows[static_cast<uint64_t>(sy) * from_w + static_cast<uint64_t>(sx)];
      }
    }
    Gfx_SetTextureFlagBits(to, kBusy);
    int32_t lost = 0, ready = 1;
    // A texture without pixel memory borrows a temporary block for the copy. It is filled from the
    // device first because the upload works from the texture's memory, of which the rectangle may
    // be a small part.
    if (!Gfx_GetTextureData(to)) {
      const uint32_t bytes = Gfx_GetTextureByteSize(to);
      temporary = bytes ? static_cast<uint8_t*>(Gfx_AllocGraphicsMemory(bytes, 16)) : nullptr;
      // The rest of the texture keeps what the device holds.
      ready = temporary && Gfx_SetTextureData(to, temporary) && Gfx_TransferTexture(to, GFX_TRANSFER_READ_BACK, &lost);
    }
    // Nothing is uploaded unless the memory is there and the write into it succeeded, so a failed
    // conversion leaves the device's texture as it was.
    if (ready &&
        Gfx_WriteTextureRectArgb(to, face, level, static_cast<uint32_t>(dclip.left), static_cast<uint32_t>(dclip.top),
                                 slice, ow, static_cast<uint32_t>(dclip.bottom - dclip.top), 1, out, ow * 4, 0, 0, nullptr))
      Gfx_TransferTexture(to, GFX_TRANSFER_UPLOAD, &lost);
    // The borrowed memory is detached before it is freed below, otherwise the texture would keep a
    // pointer to freed memory.
    if (temporary) Gfx_SetTextureData(to, nullptr);
    if (!to_was_busy) Gfx_ClearTextureFlagBits(to, kBusy);
  }
  Gfx_FreeGraphicsMemory(temporary);
  Gfx_FreeGraphicsMemory(out);
  Gfx_FreeGraphicsMemory(rows);
}


// The set's lazy entry: the target size, the viewport (the whole target
// without an override), a binding for every changed slot, then the
// viewport, which a new target on the device would otherwise reset.
void FlushTargets(GFX_COMMAND_WRITER* writer, void* argument) {
  auto* set = static_cast<GFX_RENDER_TARGET_SET*>(argument);
  if (!set) return;
  // Cleared first: this entry is being used up, and the next change has to queue a new one.
  set->queued = 0;
  uint32_t w = 0, h = 0;
  Gfx_GetTargetSetSize(set, &w, &h);
  // Worked out here rather than when a slot is set, so it fits the targets as they stand at the
  // flush, however many changes came before.
  if (!set->viewport_override)
    set->viewport = GFX_DEVICE_VIEWPORT{0, 0, static_cast<int32_t>(w), static_cast<int32_t>(h), 0.0f, 1.0f};
  set->width = static_cast<uint16_t>(w);
  set->height = static_cast<uint16_t>(h);
  // Goes through the marked slots alone. A slot's bit is cleared after its record is written, so
  // when the writer has no room that slot and the later ones stay marked, and no viewport is
  // recorded.
  for (uint32_t slot = 0; slot < GFX_TARGET_SLOT_COUNT; ++slot) {
    if (!(set->change_mask & (1u << slot))) continue;
    const GFX_TARGET_SLOT& s = set->slots[slot];
    // An empty slot 0 binds the back buffer.
    GFX_TEXTURE* texture = s.texture || slot ? s.texture : Gfx_GetBackBuffer();
    uint8_t* p = Gfx_AppendCommand(writer, GFX_CMD_BIND_TARGET, 4 * 4 + GFX_CMD_POINTER_BYTES);
    if (!p) return;
    p = Gfx_PutCommandPointer(Gfx_PutCommandWord(p, slot), texture);
    // The payload is the slot, the texture pointer, then selector, face and level: four words and
    // one pointer, as reserved above. The order is that of Gfx_BindTargetSlot's parameters.
    for (uint32_t v : {uint32_t{s.selector}, uint32_t{s.face}, uint32_t{s.level}}) p = Gfx_PutCommandWord(p, v);
    // Tests the slot's own texture, so a back buffer put in for an empty slot 0 is not flagged
    // here.
    if (s.texture) Gfx_SetTextureFlagBits(s.texture, GFX_TEXTURE_WAS_TARGET);
    set->change_mask = static_cast<uint8_t>(set->change_mask & ~(1u << slot));
    writer->issued = 1;
  }
  // The viewport's four integers and two floats go to the recorder as six raw words; memcpy keeps
  // the bits of the floats.
  uint32_t words[6];
  std::memcpy(words, &set->viewport, sizeof(words));
  Gfx_GetViewportRecorder()(writer, words);
}

// The queued byte keeps a set to one pending entry, however many slots change before the flush.
void Queue(GFX_COMMAND_WRITER* writer) {
  GFX_RENDER_TARGET_SET* set = writer->target_set;
  if (set->queued) return;
  set->queued = 1;
  Gfx_QueueLazyState(writer, &FlushTargets, set, 1);
}

// Callers write the slot themselves after this. Dropping the override makes the flush use the
// whole of the new target, since a viewport chosen for the old one may not fit it.
void Change(GFX_COMMAND_WRITER* writer, uint32_t slot) {
  Queue(writer);
  GFX_RENDER_TARGET_SET* set = writer->target_set;
  set->viewport_override = 0;
  set->change_mask = static_cast<uint8_t>(set->change_mask | (1u << slot));
}

// Cuts right and bottom only; left and top stay as given, and the result may be empty.
GFX_TARGET_RECT Limit(GFX_TARGET_RECT r, uint32_t w, uint32_t h) {
  r.right = r.right < static_cast<int32_t>(w) ? r.right : static_cast<int32_t>(w);
  r.bottom = r.bottom < static_cast<int32_t>(h) ? r.bottom : static_cast<int32_t>(h);
  return r;
}

// Stands in for a null descriptor: one colour, left at zero, with depth 1.0 and stencil.
const GFX_CLEAR_DESCRIPTOR kDefaultClear = {
    (1u << GFX_CLEAR_COLOURS_SHIFT) | GFX_CLEAR_DEPTH_BIT | GFX_CLEAR_STENCIL_BIT, 1.0f, {0, 0}, {}};

// Clamps, then rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128, and 1.7 gives 255.
uint32_t ToByte(float v) {
  const float c = v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v;
  return static_cast<uint32_t>(c * 255.0f + 0.5f);
}

// The colour target decides the clear's sRGB: the slot-0 texture's
// format, or without one the display settings' flag.
int32_t IsSrgbTarget(GFX_COMMAND_WRITER* writer) {
  const GFX_TEXTURE* t = writer->target_set->slots[0].texture;
  if (!t) return Gfx_GetModuleData()->display_settings.valid != 0;
  return (t->layout.flags & GFX_FORMAT_SRGB) != 0;
}

}  // namespace render_targets_local

// Returns a surface the caller has to release, or 0 when there is no device, texture or suitable
// kind. The back buffer and the default depth surface are compared by address and asked of the
// device at each call, so their textures need no device object.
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

// Runs on the thread that owns the device. A null texture yields surface 0, which empties the
// depth slot or a colour slot above 0.
void Gfx_BindTargetSlot(uint32_t slot, GFX_TEXTURE* texture, uint32_t, uint32_t face, uint32_t level) {
  if (slot > GFX_TARGET_DEPTH_SLOT) return;
  GPU_DEVICE* device = Gfx_GetThreadDevice();
  const GPU_HANDLE surface = Gfx_GetTargetSurface(texture, face, level);
  if (device) {
    // Slot 0 without a surface is left as it is on the device, while the other colour slots are
    // passed the 0 handle.
    if (slot == GFX_TARGET_DEPTH_SLOT)
      device->SetDepthStencilSurface(surface);
    else if (slot || surface)
      device->SetRenderTarget(slot, surface);
  }
  // Gives back the reference Gfx_GetTargetSurface returned; it has to come after the device was
  // handed the surface.
  if (surface) device->Release(surface);
  if (GFX_HEADLESS_DEVICE* recorder = Gfx_GetDevice()) recorder->SetRenderTarget(slot, texture);
  Gfx_SetCurrentTarget(slot, texture);
  const GFX_DEVICE_STATE_MODULE_DATA* s = Gfx_GetDeviceStateModule();
  // The stored values of these two states are applied again once the new target is current: sRGB
  // write after a change of slot 0, the depth test after a change of the depth slot.
  if (slot == 0) Gfx_SetSrgbWrite(s->states[GFX_RS_SLOT_SRGBWRITE]);
  if (slot == GFX_TARGET_DEPTH_SLOT) Gfx_SetDepthTest(s->states[GFX_RS_SLOT_ZENABLE]);
}

void Gfx_CopyTargetRegion(GFX_TEXTURE* source, const GFX_TARGET_SLOT_BYTES* source_slot,
                          const GFX_TARGET_RECT* source_rect, GFX_TEXTURE* destination, uint32_t, uint32_t face,
                          uint32_t level, const GFX_TARGET_RECT* destination_rect, uint32_t filter) {
  namespace L = render_targets_local;
  GPU_DEVICE* device = Gfx_GetThreadDevice();
  if (!device || !source || !destination || !source_rect || !destination_rect) return;
  // Without slot bytes the source is read at face 0, level 0.
  const uint32_t from_face = source_slot ? source_slot->face : 0, from_level = source_slot ? source_slot->level : 0;
  const GPU_HANDLE from = Gfx_GetTargetSurface(source, from_face, from_level);
  if (!from) return;
  const uint32_t kind = Gfx_GetTextureKind(destination);
  // Chooses the way of the copy. Surfaces, and plain or cube textures flagged dynamic, take a
  // StretchRect on the device; other plain and cube textures and volumes go through system memory,
  // where the filter is not used. Any other kind is left alone.
  const bool target = kind == GFX_TEXTURE_KIND_COLOUR_SURFACE || kind == GFX_TEXTURE_KIND_DEPTH_SURFACE ||
                      ((kind == GFX_TEXTURE_KIND_PLAIN || kind == GFX_TEXTURE_KIND_CUBE) &&
                       (Gfx_LoadTextureFlags(destination) & GFX_TEXTURE_DYNAMIC));
  if (target) {
    if (const GPU_HANDLE to = Gfx_GetTargetSurface(destination, face, level)) {
      const GPU_RECT a{source_rect->left, source_rect->top, source_rect->right, source_rect->bottom};
      const GPU_RECT b{destination_rect->left, destination_rect->top, destination_rect->right,
                       destination_rect->bottom};
      device->StretchRect(from, &a, to, &b, filter);
      device->Release(to);
    }
  } else if (kind == GFX_TEXTURE_KIND_PLAIN || kind == GFX_TEXTURE_KIND_CUBE || kind == GFX_TEXTURE_KIND_VOLUME) {
    // The source is marked busy around the copy just as CopyThroughMemory marks the destination,
    // and a bit that was already set survives.
    const bool was_busy = (Gfx_LoadTextureFlags(source) & L::kBusy) != 0;
    Gfx_SetTextureFlagBits(source, L::kBusy);
    // The surface's own size: the record's may differ from the device's.
    uint32_t w = 0, h = 0;
    // A volume has no faces: the face word names its slice.
    const bool volume = kind == GFX_TEXTURE_KIND_VOLUME;
    // A surface whose size cannot be had, or is zero, is not copied; the flag and the surface are
    // still given back below.
    if (device->GetSurfaceDesc(from, &w, &h, nullptr) == GPU_OK && w && h)
      L::CopyThroughMemory(device, from, w, h, *source_rect, destination, volume ? 0 : face, volume ? face : 0, level,
                           *destination_rect);
    if (!was_busy) Gfx_ClearTextureFlagBits(source, L::kBusy);
  }
  device->Release(from);
}

// A null or empty slot gives 0 by 0. Otherwise the size is that of the bound level, so a 1024 by
// 512 texture at level 2 gives 256 by 128.
void Gfx_GetTargetSlotSize(const GFX_TARGET_SLOT* slot, uint32_t* width, uint32_t* height) {
  namespace L = render_targets_local;
  const GFX_TEXTURE* t = slot ? slot->texture : nullptr;
  *width = t ? L::LevelSize(t->width, slot->level) : 0;
  *height = t ? L::LevelSize(t->height, slot->level) : 0;
}

// The first slot that holds a texture decides for the whole set, so a set with nothing but a depth
// texture takes the depth's size. An empty set gives 0 by 0, since the back buffer is not put in
// here as it is at the flush.
void Gfx_GetTargetSetSize(const GFX_RENDER_TARGET_SET* set, uint32_t* width, uint32_t* height) {
  *width = *height = 0;
  if (!set) return;
  for (uint32_t slot = 0; slot < GFX_TARGET_SLOT_COUNT; ++slot)
    if (set->slots[slot].texture) return Gfx_GetTargetSlotSize(&set->slots[slot], width, height);
}

void Gfx_SetTargetSlot(GFX_COMMAND_WRITER* writer, uint32_t slot, GFX_TEXTURE* texture, uint32_t selector,
                       uint32_t face, uint32_t level) {
  if (!writer || slot >= GFX_TARGET_SLOT_COUNT) return;
  GFX_RENDER_TARGET_SET* set = writer->target_set;
  // Stamped before the test for an unchanged slot, so a texture that simply stays bound still
  // counts as used this frame.
  if (texture && writer->owner) texture->last_use = writer->owner->frame_number;
  GFX_TARGET_SLOT& s = set->slots[slot];
  // With a viewport override the same target counts as a change, because setting a target must
  // also bring back the whole-target viewport. Selector, face and level are stored as bytes, so
  // they have to stay below 256 to compare equal here.
  if (s.texture == texture && s.selector == selector && s.face == face && s.level == level && !set->viewport_override)
    return;
  render_targets_local::Change(writer, slot);
  s = GFX_TARGET_SLOT{static_cast<uint8_t>(selector), static_cast<uint8_t>(face), static_cast<uint8_t>(level), 0,
                      texture};
}

// The buffer's designated writer takes the change; null modes mean selector, face and level 0.
void Gfx_SetTextureStage(GFX_COMMAND_BUFFER* buffer, uint32_t stage, GFX_TEXTURE* texture,
                         const GFX_TEXTURE_STAGE_MODES* modes) {
  if (!buffer) return;
  const GFX_TEXTURE_STAGE_MODES m = modes ? *modes : GFX_TEXTURE_STAGE_MODES{};
  Gfx_SetTargetSlot(buffer->designated, stage, texture, m.selector, m.face, m.level);
}

// The modes are written even when the stage is out of range or there is no writer, and are then
// zero; a null buffer leaves them untouched.
GFX_TEXTURE* Gfx_GetTextureStage(GFX_COMMAND_BUFFER* buffer, uint32_t stage, GFX_TEXTURE_STAGE_MODES* modes) {
  if (!buffer) return nullptr;
  GFX_TEXTURE_STAGE_MODES m{};
  GFX_TEXTURE* t = Gfx_GetTargetSlot(buffer->designated, stage, &m.selector, &m.face, &m.level);
  if (modes) *modes = m;
  return t;
}

GFX_TEXTURE* Gfx_GetTargetSlot(GFX_COMMAND_WRITER* writer, uint32_t slot, uint32_t* selector, uint32_t* face,
                               uint32_t* level) {
  if (!writer || slot >= GFX_TARGET_SLOT_COUNT) return nullptr;
  const GFX_TARGET_SLOT& s = writer->target_set->slots[slot];
  if (selector) *selector = s.selector;
  if (face) *face = s.face;
  if (level) *level = s.level;
  return s.texture;
}

void Gfx_SetColorAndDepthTargets(GFX_COMMAND_WRITER* writer, GFX_TEXTURE* colour, GFX_TEXTURE* depth,
                                 uint32_t selector, uint32_t face, uint32_t level) {
  if (!writer) return;
  Gfx_SetTargetSlot(writer, 0, colour, selector, face, level);
  GFX_RENDER_TARGET_SET* set = writer->target_set;
  // The colour slots between 0 and depth are emptied, so targets of an earlier pass do not stay
  // bound. Slots that are empty already get no record.
  for (uint32_t slot = 1; slot < GFX_TARGET_DEPTH_SLOT; ++slot) {
    if (!set->slots[slot].texture && !set->viewport_override) continue;
    render_targets_local::Change(writer, slot);
    set->slots[slot] = GFX_TARGET_SLOT{};
  }
  Gfx_SetTargetSlot(writer, GFX_TARGET_DEPTH_SLOT, depth, selector, face, level);
}

void Gfx_SetBackBufferTargets(GFX_COMMAND_WRITER* writer) {
  if (!writer) return;
  Gfx_SetColorAndDepthTargets(writer, Gfx_GetBackBuffer(), Gfx_GetDefaultDepthSurface(), 0, 0, 0);
  // Queued even when both targets were bound already, so the next flush records the whole-target
  // viewport in any case.
  render_targets_local::Queue(writer);
  writer->target_set->viewport_override = 0;
}

// In place, the writer keeps the caller's pointer: later slot changes are written into that set,
// and it has to stay alive while the writer uses it or an entry for it is pending. Otherwise the
// set is copied into the writer's own.
void Gfx_SetTargetSet(GFX_COMMAND_WRITER* writer, GFX_RENDER_TARGET_SET* set, int32_t in_place) {
  if (!writer || !set) return;
  // Changes still marked in the outgoing set get their entry before the writer turns to another
  // one.
  if (writer->target_set->change_mask) render_targets_local::Queue(writer);
  if (in_place) {
    writer->target_set = set;
  } else {
    // Setting the writer's own set again is allowed and skips the copy onto itself.
    if (set != &writer->own_targets) writer->own_targets = *set;
    writer->target_set = &writer->own_targets;
  }
  // The queued byte came with the new set and says nothing about this writer's entries, so it is
  // set and the entry queued directly instead of through Queue. All slots are marked because the
  // device still holds the previous set's targets.
  writer->target_set->queued = 1;
  writer->target_set->change_mask = GFX_TARGET_ALL_SLOTS;
  Gfx_QueueLazyState(writer, &render_targets_local::FlushTargets, writer->target_set, 1);
}

void Gfx_SetClipState(GFX_COMMAND_WRITER* writer, const GFX_DEVICE_VIEWPORT* viewport) {
  if (!writer) return;
  // The viewport travels with the target entry even if no slot changed; the flush then records no
  // binding, just the viewport.
  render_targets_local::Queue(writer);
  GFX_RENDER_TARGET_SET* set = writer->target_set;
  if (!viewport) {
    set->viewport_override = 0;
    return;
  }
  set->viewport = *viewport;
  set->viewport_override = 1;
}

// Set the targets before the view: the view's viewport is kept as an override, which a later
// target change drops. A null view leaves the viewport as it is.
void Gfx_SetCurrentView(GFX_COMMAND_WRITER* writer, const GFX_VIEW* view) {
  if (!writer) return;
  if (!view) {
    writer->view_set = 0;
    Gfx_QueueLazyState(writer, &Gfx_ApplyViewEntry, nullptr, 0);  // a pending upload is dropped
    return;
  }
  // The view is copied, so the caller's may go away before the flush. The update then runs on the
  // writer's copy, and the caller's view keeps its dirty mark.
  if (view != &writer->view) writer->view = *view;
  if (writer->view.dirty) writer->view.Update();
  writer->view_set = 1;
  Gfx_QueueLazyState(writer, &Gfx_ApplyViewEntry, &writer->view, 0);
  if (writer->view.full_viewport) {
    Gfx_SetClipState(writer, nullptr);
  } else {
    GFX_DEVICE_VIEWPORT viewport;
    writer->view.GetDeviceViewport(&viewport);
    Gfx_SetClipState(writer, &viewport);
  }
}

// Takes the view from Gfx_GetCurrentView, not from a given writer. On 0 the output is untouched.
int32_t Gfx_CopyCurrentView(GFX_VIEW* out) {
  const GFX_VIEW* view = Gfx_GetCurrentView();
  if (!out || !view) return 0;
  *out = *view;
  return 1;
}

void Gfx_RecordClear(GFX_COMMAND_WRITER* writer, const GFX_CLEAR_DESCRIPTOR* d) {
  namespace L = render_targets_local;
  if (!writer) return;
  if (!d) d = &L::kDefaultClear;
  // Brings pending targets and viewport into the stream ahead of the clear, which would otherwise
  // hit the previous ones. The 0 leaves geometry bindings for the next draw.
  if (writer->dirty) Gfx_FlushLazyState(writer, 0);
  writer->issued = 1;
  // Depth and stencil bits are dropped without a texture in the depth slot. When no bit is left
  // nothing is recorded, though the flush above has already happened.
  const int has_depth = writer->target_set->slots[GFX_TARGET_DEPTH_SLOT].texture != nullptr;
  const uint32_t flags = (has_depth && (d->flags & GFX_CLEAR_DEPTH_BIT) ? GPU_CLEAR_ZBUFFER : 0u) |
                         (has_depth && (d->flags & GFX_CLEAR_STENCIL_BIT) ? GPU_CLEAR_STENCIL : 0u) |
                         ((d->flags & GFX_CLEAR_COLOURS_MASK) ? GPU_CLEAR_TARGET : 0u);
  if (!flags) return;
  const float* c = d->colours[0];
  // The first colour is the one used, red first in the floats and alpha first in the word: {1,
  // 0.5, 0, 1} becomes 0xFFFF8000.
  const uint32_t argb = L::ToByte(c[3]) << 24 | L::ToByte(c[0]) << 16 | L::ToByte(c[1]) << 8 | L::ToByte(c[2]);
  const uint32_t stencil = (d->flags >> GFX_CLEAR_STENCIL_SHIFT) & 0xFF;
  uint8_t* p = Gfx_AppendCommand(writer, GFX_CMD_CLEAR, 5 * 4 + GFX_CMD_POINTER_BYTES);
  if (!p) return;
  uint32_t depth_bits;
  std::memcpy(&depth_bits, &d->depth, 4);
  p = Gfx_PutCommandPointer(Gfx_PutCommandWord(p, 0), nullptr);  // no rectangles: the whole target
  // With the zero rectangle count above this makes five words and a pointer. Depth goes as the
  // bits of its float, so it arrives exactly.
  for (uint32_t w : {flags, argb, depth_bits, stencil}) p = Gfx_PutCommandWord(p, w);
}

void Gfx_Clear(GFX_COMMAND_WRITER* writer, int32_t clear_depth, float depth, uint32_t stencil, int32_t clear_stencil,
               const float (*colours)[4], uint32_t spare_bits, uint32_t colour_count) {
  GFX_CLEAR_DESCRIPTOR d{};
  // At most four colours are copied, and none from a null pointer. The flags take the count as
  // given, so a null pointer with a count of 1 still clears, to zero.
  const uint32_t n = colours ? (colour_count < 4 ? colour_count : 4) : 0;
  d.flags = (spare_bits & 0xF) | (colour_count & 0x1F) << GFX_CLEAR_COLOURS_SHIFT |
            (clear_depth ? GFX_CLEAR_DEPTH_BIT : 0u) | (clear_stencil ? GFX_CLEAR_STENCIL_BIT : 0u) |
            (stencil & 0xFF) << GFX_CLEAR_STENCIL_SHIFT;
  d.depth = depth;
  for (uint32_t i = 0; i < n; ++i) std::memcpy(d.colours[i], colours[i], sizeof(d.colours[i]));
  Gfx_RecordClear(writer, &d);
}

void Gfx_ClearColor(GFX_COMMAND_WRITER* writer, int32_t clear_depth, float depth, uint32_t stencil,
                    int32_t clear_stencil, uint32_t argb, int32_t clear_colour) {
  if (!writer) return;
  // For an sRGB target the colour bytes are turned into linear values through the table. For
  // others they are divided by 255, and Gfx_RecordClear rounds them back to the same byte: 0x80
  // becomes 0.50196 and then 128.
  const float* linear = render_targets_local::IsSrgbTarget(writer) ? Gfx_SrgbToLinearTable() : nullptr;
  float colour[1][4];
  for (uint32_t i = 0; i < 3; ++i) {
    const uint32_t byte = (argb >> (16 - 8 * i)) & 0xFF;
    colour[0][i] = linear ? linear[byte] : static_cast<float>(byte) * 0.003921569f;
  }
  // Alpha is never sRGB encoded, so it skips the table.
  colour[0][3] = static_cast<float>(argb >> 24) * 0.003921569f;
  Gfx_Clear(writer, clear_depth, depth, stencil, clear_stencil, colour, 0, clear_colour ? 1 : 0);
}

void Gfx_CopyTargetToTexture(GFX_COMMAND_WRITER* writer, uint32_t slot, GFX_TEXTURE* destination, uint32_t selector,
                             uint32_t face, uint32_t level, const GFX_TARGET_RECT* source_rect,
                             const GFX_TARGET_RECT* destination_rect, const GFX_CLEAR_DESCRIPTOR* clear) {
  namespace L = render_targets_local;
  if (!writer || !destination || slot >= GFX_TARGET_SLOT_COUNT) return;
  // The copy has to read the targets set last, so their bindings go into the stream first.
  if (writer->dirty) Gfx_FlushLazyState(writer, 0);
  writer->issued = 1;
  if (writer->owner) destination->last_use = writer->owner->frame_number;
  const GFX_TARGET_SLOT& s = writer->target_set->slots[slot];
  const uint32_t W = L::LevelSize(destination->width, level), H = L::LevelSize(destination->height, level);
  uint32_t Tw = 0, Th = 0;
  Gfx_GetTargetSetSize(writer->target_set, &Tw, &Th);
  GFX_TARGET_RECT from, to;
  // Both rectangles are used as given. A missing one starts at the origin, reaches the other's
  // right and bottom and is cut to its own surface: a source of {0, 0, 640, 480} into a 256 by 256
  // level gets {0, 0, 256, 256} and is scaled.
  if (source_rect && destination_rect) {
    from = *source_rect;
    to = *destination_rect;
  } else if (destination_rect) {
    to = *destination_rect;
    from = L::Limit(GFX_TARGET_RECT{0, 0, to.right, to.bottom}, Tw, Th);
  } else if (source_rect) {
    from = *source_rect;
    to = L::Limit(GFX_TARGET_RECT{0, 0, from.right, from.bottom}, W, H);
  } else {
    // With neither, the common part is copied unscaled from the origin: a 1280 by 720 target and a
    // 512 by 1024 level give 512 by 720 for both.
    const int32_t w = static_cast<int32_t>(Tw < W ? Tw : W), h = static_cast<int32_t>(Th < H ? Th : H);
    from = L::Limit(GFX_TARGET_RECT{0, 0, w, h}, Tw, Th);
    to = L::Limit(GFX_TARGET_RECT{0, 0, w, h}, W, H);
  }
  GFX_TEXTURE* source = s.texture || slot ? s.texture : Gfx_GetBackBuffer();
  // A texture is not copied onto itself while it is bound in this slot; the clear below still
  // runs.
  if (destination != s.texture && source) {
    // The rectangles and how the source is bound, as they are now: the
    // slot may change before the frame replays.
    auto* rects = static_cast<GFX_TARGET_RECT*>(
        Gfx_CarveCommandMemory(writer, 2 * sizeof(GFX_TARGET_RECT) + sizeof(GFX_TARGET_SLOT_BYTES), 16));
    uint8_t* p = rects ? Gfx_AppendCommand(writer, GFX_CMD_COPY_TARGET, 5 * GFX_CMD_POINTER_BYTES + 4 * 4) : nullptr;
    if (p) {
      rects[0] = from;
      rects[1] = to;
      auto* bytes = reinterpret_cast<GFX_TARGET_SLOT_BYTES*>(rects + 2);
      *bytes = GFX_TARGET_SLOT_BYTES{s.selector, s.face, s.level, 0};
      Gfx_SetTextureFlagBits(destination, GFX_TEXTURE_WAS_TARGET);
      // Equal sizes record filter 0, different ones 2; Gfx_CopyTargetRegion hands the number on to
      // StretchRect.
      const uint32_t filter =
          from.right - from.left == to.right - to.left && from.bottom - from.top == to.bottom - to.top ? 0 : 2;
      p = Gfx_PutCommandPointer(p, source);
      p = Gfx_PutCommandPointer(p, bytes);
      p = Gfx_PutCommandPointer(p, &rects[0]);
      p = Gfx_PutCommandPointer(p, destination);
      for (uint32_t w : {selector, face, level}) p = Gfx_PutCommandWord(p, w);
      p = Gfx_PutCommandPointer(p, &rects[1]);
      Gfx_PutCommandWord(p, filter);
    }
  }
  // Recorded after the copy, so the copy gets the pixels from before the clear.
  if (clear) Gfx_RecordClear(writer, clear);
}

// Fills levels first_level to last_level, each by drawing a quad that samples the level above into
// the slot-0 target and copying the result into the texture. The order of levels matters, since
// each one is the source of the next.
void Gfx_RenderMipLevels(GFX_COMMAND_WRITER* writer, GFX_TEXTURE* texture, const GFX_MATERIAL_DESC* material,
                         uint32_t first_face, uint32_t last_face, uint32_t first_level, uint32_t last_level,
                         int32_t keep_view, int32_t keep_targets) {
  namespace L = render_targets_local;
  const uint32_t levels = Gfx_GetTextureLevelCount(texture);
  const uint32_t kind = Gfx_GetTextureKind(texture);
  // A volume is drawn with the volume record, which only a volume deeper
  // than one slice selects.
  const bool volume = kind == GFX_TEXTURE_KIND_VOLUME && texture->depth > 1;
  if (!writer || !material || levels <= 1 || (kind != GFX_TEXTURE_KIND_PLAIN && kind != GFX_TEXTURE_KIND_CUBE && !volume))
    return;
  GFX_VIEW kept_view;
  const int had_view = keep_view && Gfx_CopyCurrentView(&kept_view);
  // Both the set's address and its contents are kept: the address tells at the end whether the set
  // was the caller's own, the contents undo the changes made to it here.
  GFX_RENDER_TARGET_SET* const kept_place = writer->target_set;
  GFX_RENDER_TARGET_SET kept_set;
  if (keep_targets) kept_set = *kept_place;
  const GFX_WRITER_SHADOW& shadow = writer->shadow;
  const uint32_t slot89 = GFX_RS_SLOT_SRGBWRITE;
  // Slot 89 is bit 25 of word 2. Without the bit the shadow holds no value for the slot, and none
  // is put back at the end.
  const int had_state = (shadow.state_bits[slot89 / 32] >> (slot89 % 32)) & 1;
  const uint32_t kept_state = shadow.states[slot89];
  const uint32_t kept_transform = texture->layout.flags & GFX_FORMAT_TRANSFORM;
  // The flag is off in the texture while the levels are recorded and comes back at the end.
  texture->layout.flags &= ~GFX_FORMAT_TRANSFORM;
  // sRGB write follows the texture's own format, so texels decoded when sampled are encoded again
  // when drawn.
  Gfx_SetRenderState(writer, slot89, (texture->layout.flags & GFX_FORMAT_SRGB) ? 1u : 0u, 0);
  // The quad's vertices are already in clip space, so no camera may move them.
  Gfx_SetCurrentView(writer, Gfx_GetIdentityView());
  // Empties every slot but 0, depth included, so that slot 0 alone receives the quad.
  for (uint32_t slot = 1; slot < GFX_TARGET_SLOT_COUNT; ++slot) Gfx_SetTargetSlot(writer, slot, nullptr, 0, 0, 0);
  if (last_level > levels - 1) last_level = levels - 1;
  const uint32_t faces = kind == GFX_TEXTURE_KIND_CUBE ? 6 : 1;
  if (last_face > faces - 1) last_face = faces - 1;
  // Level 0 is the source of the chain and has no level above it to sample.
  if (first_level < 1) first_level = 1;
  // The scratch tile: the slot-0 target at its level (the back buffer for
  // none), its height in 4-row blocks for a block format.
  GFX_TARGET_SLOT scratch = writer->target_set->slots[0];
  if (!scratch.texture) scratch.texture = Gfx_GetBackBuffer();
  uint32_t tw0 = 0, th0 = 0;
  Gfx_GetTargetSlotSize(&scratch, &tw0, &th0);
  if (Gfx_IsBlockCompressedFormat(scratch.texture->format)) th0 = (th0 + 3) / 4;
  // A tile of size 0 would never advance the loops over the level.
  if (!tw0) tw0 = 1;
  if (!th0) th0 = 1;
  // The caller's filtering and addressing, drawn in every pass, textured.
  GFX_MATERIAL_DESC d = *material;
  d.texture = texture;
  d.flags = (d.flags | GFX_DESC_ALL_PASSES) & ~GFX_DESC_UNTEXTURED;
  // Clip-space quad over the whole level, row 0 at the top.
  struct SCREEN_VERTEX {
    float x, y, z;
    uint32_t colour;
    float u, v;
  };
  static const SCREEN_VERTEX quad[4] = {{-1, 1, 0.5f, 0xFFFFFFFFu, 0, 0},
                                        {1, 1, 0.5f, 0xFFFFFFFFu, 1, 0},
                                        {1, -1, 0.5f, 0xFFFFFFFFu, 1, 1},
                                        {-1, -1, 0.5f, 0xFFFFFFFFu, 0, 1}};
  for (uint32_t face = first_face; face <= last_face; ++face) {
    // The cube shader draws the face colour 1's alpha byte names.
    if (faces > 1) d.colour1 = (material->colour1 & 0x00FFFFFFu) | face << 24;
    uint32_t G = L::LevelSize(texture->width, first_level), H = L::LevelSize(texture->height, first_level);
    for (uint32_t level = first_level; level <= last_level; ++level) {
      // Only level - 1 is sampled: the lowest and the highest sampled level.
      d.flags = (d.flags & ~0xFF0000u) | ((level - 1) & 0xF) << 16 | ((level - 1) & 0xF) << 20;
      // A volume's slice s samples between slices 2s and 2s + 1 of the
      // level above (at the one slice there is, past the last pair), so
      // the linear filter averages their 2 x 2 texels; the copy names the
      // slice in its face word.
      const uint32_t slices = volume ? L::LevelSize(texture->depth, level) : 1;
      const uint32_t above = volume ? L::LevelSize(texture->depth, level - 1) : 1;
      for (uint32_t slice = 0; slice < slices; ++slice) {
        GFX_SCENE_NODE* node = nullptr;
        if (volume) {
          // Slice 1 of a level under one 8 slices deep gets 3 / 8 = 0.375, the boundary between
          // slices 2 and 3. With one slice above, slice 0 gets 0.5, the middle of it.
          const float depth = (2 * slice + 1 < above ? static_cast<float>(2 * slice + 1)
                                                     : static_cast<float>(2 * slice) + 0.5f) /
                              static_cast<float>(above);
          d.colour1 = (material->colour1 & 0x00FFFFFFu) | static_cast<uint32_t>(depth * 255.0f + 0.5f) << 24;
          node = Gfx_SelectDefaultShader(&d, 0);
          // The depth as a float: a byte would put the sample off the slices'
          // boundary and weigh one slice more.
          const GFX_DEFAULT_SHADER* record = Gfx_GetDefaultShader(GFX_DEFAULT_VOLUME);
          const float colour[4] = {static_cast<float>((d.colour1 >> 16) & 0xFF) / 255.0f,
                                   static_cast<float>((d.colour1 >> 8) & 0xFF) / 255.0f,
                                   static_cast<float>(d.colour1 & 0xFF) / 255.0f, depth};
          // Written after the shader was selected, so the exact depth is the last value this
          // function puts there and not the rounded byte.
          if (node && record && record->colour1.entry) Gfx_WriteSceneParameter(record->colour1, colour, 4);
        } else {
          node = Gfx_SelectDefaultShader(&d, 0);
        }
        const uint32_t target_face = volume ? slice : face;
        // A level larger than the scratch target is made in tiles: 1024 by 1024 with a 640 by 480
        // target takes two columns, the second 384 wide, and three rows, the last 64 high.
        for (uint32_t ty = 0; ty < H; ty += th0) {
          for (uint32_t tx = 0; tx < G; tx += tw0) {
            const uint32_t tw = tw0 < G - tx ? tw0 : G - tx, th = th0 < H - ty ? th0 : H - ty;
            const GFX_DEVICE_VIEWPORT viewport{0, 0, static_cast<int32_t>(tw), static_cast<int32_t>(th), 0.0f, 1.0f};
            Gfx_SetClipState(writer, &viewport);
            const float fw = static_cast<float>(tw), fh = static_cast<float>(th);
            // Carved: the frame reads the matrix at replay.
            auto* m = static_cast<float(*)[4]>(Gfx_CarveCommandMemory(writer, 16 * sizeof(float), 16));
            auto* block = static_cast<GFX_MATRIX_BLOCK*>(Gfx_CarveCommandMemory(writer, sizeof(GFX_MATRIX_BLOCK), 16));
            if (node && m && block) {
              // Scales the quad so that it spans the whole level, then shifts it so that this
              // tile's part falls in the viewport. With G 1024, tx 640 and fw 384 the scale is
              // 2.667 and the shift -1.669, which puts the quad's left edge at pixel -640.5. The
              // extra half pixel is Direct3D 9's offset between pixel and texel centres.
              const float rows[4][4] = {
                  {static_cast<float>(G) / fw, 0, 0, 0},
                  {0, static_cast<float>(H) / fh, 0, 0},
                  {0, 0, 1, 0},
                  {((static_cast<float>(G) - fw) / 2 - static_cast<float>(tx) - 0.5f) * 2 / fw,
                   ((static_cast<float>(H) - fh) / 2 - static_cast<float>(ty) - 0.5f) * -2 / fh, 0, 1}};
              std::memcpy(m, rows, sizeof(rows));
              *block = GFX_MATRIX_BLOCK{GFX_MATRIX_BLOCK_ONE_4X4, 1.0f, 64, reinterpret_cast<uint8_t*>(m)};
              Gfx_DrawNodeGeometry(Gfx_GetPlainVertexLayout(), GFX_PRIMITIVE_QUADS, node, block, quad, 4, 0, nullptr, 0,
                                   0, 0);
            }
            const GFX_TARGET_RECT from{0, 0, static_cast<int32_t>(tw), static_cast<int32_t>(th)};
            const GFX_TARGET_RECT to{static_cast<int32_t>(tx), static_cast<int32_t>(ty), static_cast<int32_t>(tx + tw),
                                     static_cast<int32_t>(ty + th)};
            // Recorded straight after the tile's draw, because the next tile is drawn over the
            // same corner of slot 0.
            Gfx_CopyTargetToTexture(writer, 0, texture, 0, target_face, level, &from, &to, nullptr);
          }
        }
      }
      G = G > 1 ? G / 2 : 1;
      H = H > 1 ? H / 2 : 1;
    }
  }
  if (had_state) Gfx_SetRenderState(writer, slot89, kept_state, 0);
  texture->layout.flags |= kept_transform;
  // The view goes back before the targets: it writes its own viewport into the current set, and
  // the kept set must have the last word on its viewport and override.
  if (had_view) Gfx_SetCurrentView(writer, &kept_view);
  // Without keep_targets the caller is left with slot 0 as the only slot that can hold a texture.
  if (keep_targets) {
    // A caller's set the writer used in place is used in place again.
    const int32_t in_place = kept_place != &writer->own_targets;
    // The loops changed the caller's set itself, so its contents are written back before it is
    // bound again.
    if (in_place) *kept_place = kept_set;
    Gfx_SetTargetSet(writer, in_place ? kept_place : &kept_set, in_place);
  }
}

/*
 * Plays player autographs into a small fixed pool of luminance textures, using the frame-animation
 * reader. A request only claims a slot and marks it; the per-frame update later looks the resource
 * up, opens the reader and steps the slot through playing, finishing and done. The texture is
 * handed out from the playing state onward. Slots are not given back one by one: the reset frees
 * them together, while create and release deal with the buffers and textures alone. The reader's
 * reset, open and play calls go through a replaceable table.
 */
#include "presentation/hud/signature_slots.h"

#include <cstdio>

#include "audio/system/response_resources.h"
#include "engine/hash/name_hash.h"
#include "engine/memory/main_heap.h"
#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_registry.h"
#include "league/records/player_data.h"
#include "render/resource/pixel_convert.h"

namespace signature_slots_local {
constexpr uint32_t kFileHash = "signature_slots.cpp"_kzhash;
constexpr uint32_t kL8 = 50;
constexpr uint32_t kBufferBytes = SIGNATURE_TEXTURE_SIDE * SIGNATURE_TEXTURE_SIDE;
constexpr uint32_t kBufferAlignment = 128;
constexpr int32_t kPitch = int32_t(SIGNATURE_TEXTURE_SIDE);
// Playing this far ahead decodes every remaining frame.
constexpr float kJumpToEnd = 10000.0f;
constexpr int32_t kSharedIds[] = {1726, 1736, 1766, 1776, 1786, 1796, 2042, 2054};

SIGNATURE_SLOT slots[SIGNATURE_SLOT_COUNT];
int32_t free_count = SIGNATURE_SLOT_COUNT;
int32_t active = 0;
PRESENTATION_SIGNATURE_SERVICES services;

// The table is consulted on every call, so new services take effect at once, even for a slot that
// is already playing.
void Reset(OVERLAY_FLIC* r) { (services.Overlay_ResetFlic ? services.Overlay_ResetFlic : &Overlay_ResetFlic)(r); }
int32_t Open(OVERLAY_FLIC* r, const void* data, uint32_t size) {
  return (services.Overlay_OpenFlic ? services.Overlay_OpenFlic : &Overlay_OpenFlic)(r, data, size);
}
int32_t Play(SIGNATURE_SLOT* s, float dt) {
  return (services.Overlay_PlayFlic ? services.Overlay_PlayFlic : &Overlay_PlayFlic)(&s->reader, s->buffer, dt, kPitch);
}

static_assert(PRESENTATION_SIGNATURE_TYPE == RAWDATA_RESOURCE_TYPE, "signatures are raw-data items");

// The player's animation and its size word (a raw-data item: the word,
// then the reference to the bytes), null without it.
const uint8_t* FindSignature(int32_t unique_id, uint32_t* size) {
  // Large enough for any id: "signature_" takes 10 characters and an int32 at most 11, plus the
  // terminator.
  char name[32];
  Presentation_FormatSignatureName(unique_id, name, sizeof name);
  KZRESOURCECONTEXT* context = nullptr;
  RESOURCE_ITEM* item = Util_FindResourceItem(PRESENTATION_SIGNATURE_CONTEXT, Util_HashString(name, KZHASH_NO_LIMIT),
                                              PRESENTATION_SIGNATURE_TYPE, &context);
  *size = 0;
  if (!item || !context || !context->header) return nullptr;
  uint32_t extent = 0;
  const uint8_t* raw = Util_GetItemDataExtent(context->header, item, KZRESOURCE_DATA_KIND, &extent);
  return Audio_GetRawDataTarget(raw, extent, size);
}

SIGNATURE_SLOT* SlotOf(const PLAYERDATA* player) {
  if (!player) return nullptr;
  // Both ids are compared as 16-bit values because the slot stores one; id 40000 is held as -25536
  // and still matches. The state test keeps a free slot's leftover id from matching.
  for (SIGNATURE_SLOT& s : slots)
    if (s.state != SIGNATURE_FREE && s.player_id == int16_t(player->unique_id)) return &s;
  return nullptr;
}
}  // namespace signature_slots_local

namespace SIGL = signature_slots_local;

void Presentation_SetSignatureServices(const PRESENTATION_SIGNATURE_SERVICES* services) {
  SIGL::services = services ? *services : PRESENTATION_SIGNATURE_SERVICES{};
}

const PRESENTATION_SIGNATURE_SERVICES& Presentation_GetSignatureServices() { return SIGL::services; }

void Presentation_FormatSignatureName(int32_t unique_id, char* out, uint32_t size) {
  // For example, 1726 gives "signature_dv" and 7 gives "signature_0007".
  for (int32_t id : SIGL::kSharedIds)
    if (id == unique_id) {
      std::snprintf(out, size, "signature_dv");
      return;
    }
  std::snprintf(out, size, "signature_%04d", unique_id);
}

void Presentation_CreateSignatureSlots() {
  SIGL::active = 1;
  for (SIGNATURE_SLOT& s : SIGL::slots) {
    // A slot that already has its buffer is kept, so a repeated call only fills in slots whose
    // creation failed before.
    if (s.buffer) continue;
    s.buffer = static_cast<uint8_t*>(
        Main_GetMainHeap()->Alloc(SIGL::kBufferBytes, SIGL::kBufferAlignment, 0, SIGL::kFileHash, __LINE__));
    if (!s.buffer) continue;
    if (Gfx_CreateTexture(&s.texture, SIGL::kL8, SIGNATURE_TEXTURE_SIDE, SIGNATURE_TEXTURE_SIDE, 1, 1, 1, s.buffer, 0,
                          0, nullptr, 0) != 1) {
      // A non-null buffer is the sign everywhere else that the texture exists too, so a failed
      // texture must take its buffer with it.
      Main_GetMainHeap()->Free(s.buffer, SIGL::kFileHash, __LINE__);
      s.buffer = nullptr;
    }
  }
}

void Presentation_ReleaseSignatureSlots() {
  for (SIGNATURE_SLOT& s : SIGL::slots) {
    if (!s.buffer) continue;
    // The texture goes first because it was created over this buffer.
    Gfx_ReleaseTexture(&s.texture);
    Main_GetMainHeap()->Free(s.buffer, SIGL::kFileHash, __LINE__);
    s.buffer = nullptr;
  }
  SIGL::active = 0;
}

// Buffers, textures and their pixels are left alone; wiping the old picture is a separate call.
void Presentation_ResetSignatureSlots() {
  for (SIGNATURE_SLOT& s : SIGL::slots) {
    s.player_id = -1;
    s.state = SIGNATURE_FREE;
    s.animate = 0;
    SIGL::Reset(&s.reader);
  }
  SIGL::free_count = SIGNATURE_SLOT_COUNT;
}

int32_t Presentation_HasSignature(const PLAYERDATA* player) {
  if (!player) return 0;
  uint32_t size = 0;
  return SIGL::FindSignature(player->unique_id, &size) ? 1 : 0;
}

SIGNATURE_SLOT* Presentation_RequestSignature(const PLAYERDATA* player, int32_t animate) {
  if (!Presentation_HasSignature(player)) return nullptr;
  // A repeated request returns the slot already held, and its new animate value is ignored. With
  // both slots taken, a third player gets null until the reset.
  if (SIGNATURE_SLOT* held = SIGL::SlotOf(player)) return held;
  if (SIGL::free_count <= 0) return nullptr;
  for (SIGNATURE_SLOT& s : SIGL::slots) {
    if (s.state != SIGNATURE_FREE) continue;
    s.player_id = int16_t(player->unique_id);
    s.state = SIGNATURE_REQUESTED;
    s.animate = animate;
    --SIGL::free_count;
    return &s;
  }
  return nullptr;
}

int32_t Presentation_IsSignatureShown(const PLAYERDATA* player) {
  const SIGNATURE_SLOT* s = SIGL::SlotOf(player);
  // Relies on the order of the state values: playing, finishing and done all count as shown.
  return s && s->state >= SIGNATURE_PLAYING ? 1 : 0;
}

GFX_TEXTURE* Presentation_GetSignatureTexture(const PLAYERDATA* player) {
  SIGNATURE_SLOT* s = SIGL::SlotOf(player);
  return s && s->state >= SIGNATURE_PLAYING && s->buffer ? &s->texture : nullptr;
}

void Presentation_ClearSignatureTextures() {
  if (!SIGL::active) return;
  for (SIGNATURE_SLOT& s : SIGL::slots)
    if (s.buffer) Gfx_ClearTexture(&s.texture, 0, 0);
}

void Presentation_UpdateSignatures(float dt) {
  for (SIGNATURE_SLOT& s : SIGL::slots) {
    if (!s.buffer) continue;
    switch (s.state) {
      case SIGNATURE_REQUESTED: {
        uint32_t size = 0;
        // The unsigned cast undoes the 16-bit storage: -25536 reads back as 40000, which the
        // resource name needs.
        const uint8_t* data = SIGL::FindSignature(uint16_t(s.player_id), &size);
        if (!data) break;  // retried next frame
        SIGL::Reset(&s.reader);
        // Data the reader refuses is not shown as a blank signature: the
        // slot stays requested, as for a missing resource.
        if (!SIGL::Open(&s.reader, data, size)) break;
        // The buffer holds 256 rows of 256: a larger picture would be
        // written past it, so it is refused like damaged data.
        if (Overlay_GetFlicWidth(&s.reader) > SIGL::kPitch || Overlay_GetFlicHeight(&s.reader) > SIGL::kPitch) {
          // The state is still requested here, so the next frame tries again from a reset reader.
          SIGL::Reset(&s.reader);
          break;
        }
        s.state = SIGNATURE_PLAYING;
        // Played at once with no elapsed time, because the texture is handed out from this state
        // on.
        SIGL::Play(&s, 0.0f);
        break;
      }
      case SIGNATURE_PLAYING:
        // This state lasts one update and does not use dt, so an animated signature starts to
        // advance on the following frame.
        if (!s.animate) SIGL::Play(&s, SIGL::kJumpToEnd);
        s.state = SIGNATURE_FINISHING;
        break;
      case SIGNATURE_FINISHING:
        // A zero result from the reader is taken as the end of the animation; the slot then keeps
        // its last picture.
        if (!SIGL::Play(&s, dt)) s.state = SIGNATURE_DONE;
        break;
      default:
        break;
    }
  }
}

const SIGNATURE_SLOT* Presentation_GetSignatureSlot(int32_t index) {
  return index >= 0 && index < SIGNATURE_SLOT_COUNT ? &SIGL::slots[index] : nullptr;
}

int32_t Presentation_GetFreeSignatureSlots() { return SIGL::free_count; }

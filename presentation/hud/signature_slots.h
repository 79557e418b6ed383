// Signature animations: two slots, each with a 256 x 256 luminance texture
// over a 64 KB buffer of the main heap, into which a player's autograph
// animation (a raw-data item "signature_%04d" by the player's unique id; a
// few ids share "signature_dv") is played while a card shows it. A card requests the
// player's slot, reads its texture once the animation has started, and the
// slots are freed all together when the cards reset.
//
// The reader is the frame-animation reader's three operations, handed down
// in PRESENTATION_SIGNATURE_SERVICES (null entries: the reader's own).
//
// Main thread.
#pragma once
#include <cstdint>

#include "presentation/overlay/media/flic_reader.h"
#include "render/resource/texture.h"

struct PLAYERDATA;

constexpr uint32_t PRESENTATION_SIGNATURE_CONTEXT = 0x11e42b33u;
constexpr uint32_t PRESENTATION_SIGNATURE_TYPE = 0xb2b7d680u;
constexpr int32_t SIGNATURE_SLOT_COUNT = 2;
constexpr uint32_t SIGNATURE_TEXTURE_SIDE = 256;

enum SIGNATURE_SLOT_STATE : int32_t {
  SIGNATURE_FREE = 0,
  SIGNATURE_REQUESTED = 1,
  SIGNATURE_PLAYING = 2,
  SIGNATURE_FINISHING = 3,
  SIGNATURE_DONE = 4,
};

struct SIGNATURE_SLOT {
  GFX_TEXTURE texture;
  uint8_t* buffer;  // 256 rows of 256 bytes; null before the slots are made
  int16_t player_id;  // -1 when free
  OVERLAY_FLIC reader;
  int32_t state;
  int32_t animate;  // clear: the animation jumps to its last frame once started
};

struct PRESENTATION_SIGNATURE_SERVICES {
  void (*Overlay_ResetFlic)(OVERLAY_FLIC* reader) = nullptr;
  int32_t (*Overlay_OpenFlic)(OVERLAY_FLIC* reader, const void* data, uint32_t size_word) = nullptr;
  int32_t (*Overlay_PlayFlic)(OVERLAY_FLIC* reader, uint8_t* buffer, float dt, int32_t pitch) = nullptr;
};
// Copied; null restores the reader's own operations.
void Presentation_SetSignatureServices(const PRESENTATION_SIGNATURE_SERVICES* services);
const PRESENTATION_SIGNATURE_SERVICES& Presentation_GetSignatureServices();

// The resource name of a unique id ("signature_dv" for the shared ids).
void Presentation_FormatSignatureName(int32_t unique_id, char* out, uint32_t size);

// Presentation reset: the active flag and both slots' buffers and textures
// (made once; a later reset keeps them). Shutdown gives them back.
void Presentation_CreateSignatureSlots();
void Presentation_ReleaseSignatureSlots();
// Both slots free, their readers reset, two free slots.
void Presentation_ResetSignatureSlots();

int32_t Presentation_HasSignature(const PLAYERDATA* player);
// The player's slot: the one holding his id, else the first free one; null
// without a signature resource or a free slot.
SIGNATURE_SLOT* Presentation_RequestSignature(const PLAYERDATA* player, int32_t animate);
int32_t Presentation_IsSignatureShown(const PLAYERDATA* player);
// The player's texture once his animation has started, else null.
GFX_TEXTURE* Presentation_GetSignatureTexture(const PLAYERDATA* player);
void Presentation_ClearSignatureTextures();
// Every presentation frame: requested slots start, started ones play.
void Presentation_UpdateSignatures(float dt);

// For the tests and the cards: a slot (0 or 1) and the free count.
const SIGNATURE_SLOT* Presentation_GetSignatureSlot(int32_t index);
int32_t Presentation_GetFreeSignatureSlots();

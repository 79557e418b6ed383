// Glue between the renderer and the engine core: the two window-listener
// slots, the owner-heap delete path and two answers of the boot-block
// lookup.
#pragma once
#include <cstdint>

// Window events: 0 created (no data), 1 mode applied (three words: 0, 0,
// windowed), 2 about to be destroyed (no data), 3 messages pumped (no data).
enum GFX_WINDOW_EVENT : int32_t {
  GFX_WINDOW_EVENT_CREATED = 0,
  GFX_WINDOW_EVENT_MODE = 1,
  GFX_WINDOW_EVENT_DESTROYING = 2,
  GFX_WINDOW_EVENT_PUMPED = 3,
};
constexpr int32_t GFX_WINDOW_LISTENER_SLOTS = 2;
using GFX_WINDOW_LISTENER = void (*)(int32_t code, void* data);

// Slots 0 and 1; another slot is ignored.
void Gfx_SetWindowListener(int32_t slot, GFX_WINDOW_LISTENER listener);
void Gfx_ClearWindowListener(int32_t slot);
// Slot 0, then slot 1, each when set.
void Gfx_NotifyWindowListeners(int32_t code, void* data);
// Hands the listener slots down to the input layer (start-up, once).
void Gfx_InstallInputServices();

// The heap kind whose blocks trace back to an owner heap.
constexpr uint32_t UTIL_OWNER_HEAP_TYPE_ID = 0xdebe7899u;
class KZHEAPINTERFACE;
// The owning heap of a block of an owner-tracing heap: the word before the
// block (or before its real start, for an aligned block) leads to its page
// record, whose owner field is the heap; null when any link is missing or
// the owner is of another kind.
KZHEAPINTERFACE* Util_FindOwnerHeap(void* block, uint32_t offset);
// Returns the block to the heap that owns it. No heap of the owner-tracing
// kind exists, so every block goes the program's delete path.
void Util_DeleteToOwnerHeap(void* block, uint32_t a, uint32_t b);
void* Util_GetProgramInstance();
int32_t Util_UseSharedBootLookup();

// The page record and block words of an owner-tracing heap, as 32-bit
// window offsets.
struct UTIL_OWNER_PAGE {
  uint32_t links[2];
  uint32_t owner;  // the owning heap
};

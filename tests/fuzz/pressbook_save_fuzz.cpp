// A saved pressbook block on hostile bytes: copied into the address
// window, checked and fixed up. A refused block must be left byte for byte;
// an accepted one must give window references inside the block for every
// entry, and its pages must load and be ranked without reading past them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/memory/window.h"
#include "presentation/overlay/pressbook/pressbook_capture.h"
#include "presentation/overlay/pressbook/pressbook_pages.h"

namespace {

constexpr uint32_t kMaxBlock = 48 + 160 * 260 + 4096;

uint8_t* Block() {
  static uint8_t* block = static_cast<uint8_t*>(Window_AllocPages(kMaxBlock, 1));
  return block;
}

bool Inside(const uint8_t* block, uint32_t size, uint32_t offset) {
  if (!offset) return true;
  const uint8_t* p = static_cast<const uint8_t*>(Window_FromOffset(offset));
  return p >= block && p < block + size;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxBlock) return 0;
  uint8_t* block = Block();
  if (!block) return 0;
  std::memcpy(block, data, size);
  static uint8_t copy[kMaxBlock];
  std::memcpy(copy, data, size);
  const uint32_t n = static_cast<uint32_t>(size);
  if (!Overlay_FixupPressbookSave(block, n)) {
    if (std::memcmp(block, copy, size) != 0) abort();
    return 0;
  }
  int32_t count;
  std::memcpy(&count, block + 32, 4);
  if (count < 0 || count > 256) abort();
  const auto* entries = reinterpret_cast<const PRESSBOOK_SAVE_ENTRY*>(block + 48);
  for (int32_t i = 0; i < count; ++i) {
    const PRESSBOOK_SAVE_ENTRY& e = entries[i];
    for (uint32_t ref : {e.record.actor_a.offset, e.record.actor_b.offset, e.record.player_a.offset,
                         e.record.anim_event.offset, e.data.offset})
      if (!Inside(block, n, ref)) abort();
    if (e.data && e.data.get() + e.data_size > block + n) abort();
  }
  Overlay_ResetPressbookCapture();
  Overlay_LoadPressbookPages(count, entries);
  if (Overlay_GetPressbookPageCount() != count) abort();
  uint8_t indices[256];
  int32_t out = 0;
  const int32_t chosen = Overlay_SelectBestPressbookPages(indices, count / 2, &out);
  if (chosen > count / 2 || chosen != out) abort();
  for (int32_t i = 0; i < chosen; ++i)
    if (indices[i] >= count || (i && indices[i] <= indices[i - 1])) abort();
  Overlay_ClearPressbookCapture();
  return 0;
}

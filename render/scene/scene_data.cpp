/*
 * Bounds checks for references in a stored data block, each reporting the range it covers so the
 * caller can go on with it.
 */
#include "render/scene/scene_data.h"

#include "engine/resource/resource_handler.h"

int Gfx_RangeInData(const void* at, uint64_t bytes, const void* data, uint32_t data_size) {
  const uintptr_t a = reinterpret_cast<uintptr_t>(at), d = reinterpret_cast<uintptr_t>(data);
  // The start is tested first so that the subtraction cannot wrap; an empty range at the very end
  // passes.
  return a >= d && a - d <= data_size && bytes <= data_size - (a - d);
}

int Gfx_CheckStoredReference(const uint32_t* field, const void* data, uint32_t data_size, uint64_t bytes,
                             uint32_t alignment, GFX_DATA_RANGE* range) {
  *range = GFX_DATA_RANGE{nullptr, nullptr};
  if (!Util_CheckSelfRelative(field, data, data_size, bytes, alignment)) return 0;
  const uint8_t* target = Util_SelfRelativeTarget(field, *field);
  if (target) *range = GFX_DATA_RANGE{target, target + bytes};
  return 1;
}

int Gfx_CheckStoredWideText(const uint32_t* field, const void* data, uint32_t data_size, GFX_DATA_RANGE* range) {
  // Asks for two bytes, the shortest text being a lone terminator.
  if (!Gfx_CheckStoredReference(field, data, data_size, 2, 2, range)) return 0;
  if (!range->begin) return 1;
  const uint8_t* end = static_cast<const uint8_t*>(data) + data_size;
  for (const uint8_t* p = range->begin; end - p >= 2; p += 2) {
    if (p[0] == 0 && p[1] == 0) {
      // The range includes the terminator; text that reaches the block's end without one fails.
      range->end = p + 2;
      return 1;
    }
  }
  return 0;
}

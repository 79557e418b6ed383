/*
 * Checks a raw script item before it is read in place, and looks up a slot kind's fill pass in a
 * fixed table. The check stops at the first test that fails, so an item with several faults
 * reports only the earliest.
 */
#include "presentation/teaser/teaser_script.h"

#include <cstring>

namespace teaser_script_local {

constexpr int32_t kSlotPass[TEASER_SLOT_KINDS] = {1, 2, 2, 1, 3, 3, 9, 2, 2, 2, 1, 1, 1, 1, 3, 2};

// Copying the bytes lets p have any alignment.
int32_t Int(const uint8_t* p) {
  int32_t v = 0;
  std::memcpy(&v, p, 4);
  return v;
}

}  // namespace teaser_script_local

int32_t Presentation_CheckTeaserScript(const void* data, uint32_t bytes) {
  namespace L = teaser_script_local;
  if (!data || bytes < sizeof(TEASER_SCRIPT)) return TEASER_SCRIPT_SHORT;
  const auto* p = static_cast<const uint8_t*>(data);
  const int32_t count = L::Int(p + offsetof(TEASER_SCRIPT, slot_count));
  if (count < 1 || count > TEASER_MAX_SLOTS) return TEASER_SCRIPT_BAD_COUNT;
  // Only used slots are tested: with a count of 3, slots 3 to 63 may hold anything.
  for (int32_t s = 0; s < count; ++s) {
    const int32_t kind = L::Int(p + offsetof(TEASER_SCRIPT, slots) + static_cast<size_t>(s) * sizeof(TEASER_SCRIPT_SLOT));
    if (kind < 0 || kind >= TEASER_SLOT_KINDS) return TEASER_SCRIPT_BAD_KIND;
  }
  if (L::Int(p) <= 0) return TEASER_SCRIPT_BAD_WEIGHT;
  for (int32_t u = 0; u < TEASER_MUSIC_NAME_UNITS; ++u) {
    // A unit is two bytes, and only a pair of zeros ends the name.
    const uint8_t* c = p + offsetof(TEASER_SCRIPT, music) + 2 * u;
    if (c[0] == 0 && c[1] == 0) return TEASER_SCRIPT_OK;
  }
  return TEASER_SCRIPT_UNTERMINATED;
}

int32_t Presentation_GetTeaserSlotPass(int32_t kind) {
  return kind >= 0 && kind < TEASER_SLOT_KINDS ? teaser_script_local::kSlotPass[kind] : 0;
}

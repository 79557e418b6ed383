// Crowd data from a damaged package: the input is the item's bytes. A
// refused item must be left as it was; an accepted one is selected from
// views inside and around the stands at several densities and cut-offs,
// then unbound back to the input's bytes.
#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/memory/window.h"
#include "presentation/arena/crowd/crowd_data.h"

namespace {

void Select(const CROWD_DATA_HEADER& d) {
  std::vector<uint16_t> cards(6u * d.group_count + 1), seats(d.seat_count + 1);
  std::vector<CROWD_INSTANCE_RECORD> records(d.seat_count + 1);
  std::vector<uint32_t> entries(d.seat_count + 1);
  CROWD_SELECTION sel{};
  sel.card_indices = cards.data();
  sel.seat_list = seats.data();
  sel.records = records.data();
  sel.entries = entries.data();
  std::vector<CROWD_POSE_BOUNDS> bounds(CROWD_POSE_SLOT_COUNT);
  for (auto& b : bounds) b.radius = 80.0f;
  const int16_t cutoffs[] = {INT16_MIN, 1000, INT16_MAX};
  const float ends[] = {FLT_MAX, 1.0f};
  for (int16_t cutoff : cutoffs)
    for (float end : ends) {
      CROWD_DRAW_PARAMS p{};
      p.reference[3] = 1.0f;
      p.lod_end[0] = 300.0f;
      p.lod_end[1] = 600.0f;
      p.lod_end[2] = 900.0f;
      p.lod_end[3] = end;
      p.lod_factor = 1.0f / 3.0f;
      p.lod_heights[3] = cutoff;
      CROWD_VIEW v{};
      v.planes[0][2] = 1.0f;
      v.forward[2] = 1.0f;
      v.projection_scale = 1.0f;
      Arena_SelectCrowdCards(d, v, p, 50.0f, &sel);
      if (sel.seat_list_count > static_cast<int32_t>(d.seat_count) ||
          sel.card_index_count > static_cast<int32_t>(6 * d.group_count))
        abort();
      for (float density : {0.0f, 0.5f, 1.0f}) Arena_SelectCrowdSeats(d, v, p, bounds.data(), density, &sel);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  const uint64_t pages = size ? size : 1;
  auto* blob = static_cast<uint8_t*>(Window_AllocPages(pages, 1));
  if (!blob) return 0;
  if (size) std::memcpy(blob, data, size);
  CROWD_DATA_HEADER* d = Arena_BindCrowdData(blob, size);
  if (d) {
    Select(*d);
    Arena_UnbindCrowdData(d);
  }
  if (size && std::memcmp(blob, data, size) != 0) abort();
  Window_FreePages(blob, pages);
  return 0;
}

// Curve animations from a damaged package. Input: a 32-bit seed, then the
// item's data as the package carries it (one item at the start of one
// block). A refused item must leave the bytes as they were. An accepted one
// is sampled at the ends of its time and at seeded random ticks, with and
// without outputs (the sanitizers watch every read), then unbound, which
// must give the bytes back, and bound again, which must give the first
// bind's bytes (unless the record looked bound from the start).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/memory/window.h"
#include "engine/resource/resource_context.h"
#include "gameplay/anim/clip/curve_anim.h"

namespace curve_anim_fuzz {

volatile float sink;

struct PACKAGE {
  KZPACKAGE_HEADER header;
  KZPACKAGE_BLOCK block;
  KZPTR32<RESOURCE_ITEM> table[1];
  RESOURCE_ITEM item;
};

struct TICKS {
  uint32_t state = 0;
  float Next(float end) {
    state = state * 1664525u + 1013904223u;
    return (static_cast<float>(state >> 8) / 16777216.0f) * 1.5f * end - 0.25f * end - 1.0f;
  }
};

void Sample(const CURVEANIM_RECORD* r, TICKS* ticks) {
  static KZMATRIX matrices[CURVEANIM_MAX_CHANNELS];
  static float values[CURVEANIM_MAX_CHANNELS];
  const float end = static_cast<float>(r->end_time);
  float at[16] = {-1.0f, 0.0f, 0.5f, end * 0.5f, end - 0.5f, end, end + 1.0f, 1e9f};
  for (int i = 8; i < 16; ++i) at[i] = ticks->Next(end);
  for (int i = 0; i < 16; ++i) {
    const int32_t n = Anim_SampleCurveAnimation(r, at[i], i & 1 ? matrices : nullptr, i & 2 ? values : nullptr);
    if (n < 0 || n > static_cast<int32_t>(r->channel_count)) abort();
    sink = values[0] + matrices[0].m[3][0];
  }
}

}  // namespace curve_anim_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
  using namespace curve_anim_fuzz;
  static uint8_t* data = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
  static PACKAGE* p = static_cast<PACKAGE*>(Window_AllocPages(sizeof(PACKAGE), 1));
  static uint8_t before[KZWINDOW_GRANULE], bound[KZWINDOW_GRANULE];
  if (!data || !p || size < 4 || size - 4 > KZWINDOW_GRANULE) return 0;
  const uint32_t n = static_cast<uint32_t>(size - 4);
  TICKS ticks;
  std::memcpy(&ticks.state, input, 4);
  std::memset(data, 0, KZWINDOW_GRANULE);
  std::memcpy(data, input + 4, n);
  std::memcpy(before, data, n);
  std::memset(p, 0, sizeof *p);
  p->item.name_hash = 0x1234u;
  p->item.type_hash = CURVEANIM_RESOURCE_TYPE;
  p->item.block_count = 1;
  p->item.offsets[0] = 0;
  p->table[0] = &p->item;
  p->block.data_kind = CURVEANIM_DATA_KIND;
  p->block.size = n;
  p->block.address = Window_ToOffset(data);
  p->header.block_count = 1;
  p->header.blocks = &p->block;
  p->header.item_count = 1;
  p->header.items = p->table;

  CURVEANIM_RESOURCE_HANDLER& handler = Anim_GetCurveHandler();
  const CURVEANIM_RECORD* r = reinterpret_cast<const CURVEANIM_RECORD*>(data);
  // Stored pointers are odd (every part is 4-aligned); a record whose
  // pointers are window offsets already is taken as bound, and its unbind
  // stores it: such data cannot be given back byte for byte.
  const int exact = n < sizeof(CURVEANIM_RECORD) ||
                    !((r->curves.offset && !(r->curves.offset & 1u)) || (r->keys.offset && !(r->keys.offset & 1u)) ||
                      (r->tangents.offset && !(r->tangents.offset & 1u)) ||
                      (r->times.offset && !(r->times.offset & 1u)));
  const int ok = handler.Bind(&p->item, &p->header);
  if (!ok) {
    if (std::memcmp(before, data, n) != 0) abort();
    return 0;
  }
  std::memcpy(bound, data, n);
  Sample(r, &ticks);
  if (std::memcmp(bound, data, n) != 0) abort();  // sampling writes nothing
  if (handler.Unbind(&p->item, &p->header) != 1) abort();
  if (!exact) return 0;
  if (std::memcmp(before, data, n) != 0) abort();
  if (handler.Bind(&p->item, &p->header) != 1) abort();
  if (std::memcmp(bound, data, n) != 0) abort();
  if (handler.Unbind(&p->item, &p->header) != 1) abort();
  if (std::memcmp(before, data, n) != 0) abort();
  return 0;
}

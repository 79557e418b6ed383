// The re-tease template check on hostile bytes: a whole item, or (offset,
// value) word pairs written over a default template. A template the check
// takes must hold at most 32 slots, each of a kind in 0..50 with at most
// ten events, and a music name whose terminator lies inside the item; the
// check never reads past the bytes it is given.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "presentation/flow/retease.h"
#include "tests/fuzz/fuzz_patch.h"
#include "tools/presentation/presentation_writer.h"

namespace {

int32_t Int(const std::vector<uint8_t>& b, size_t at) {
  int32_t v = 0;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<uint8_t> base =
      presentation_writer::PresentationWriter_BuildTemplate(presentation_writer::PresentationWriter_DefaultTemplates()[0]);
  if (Presentation_CheckReteaseTemplate(base.data(), static_cast<uint32_t>(base.size())) != 0) std::abort();
  // An exact-size copy, so a read past the end is the sanitiser's to see.
  const std::vector<uint8_t> patched = Fuzz_PatchedBlock(base, data, size);
  std::vector<uint8_t> candidate(patched.begin(), patched.end());
  const uint32_t bytes = static_cast<uint32_t>(candidate.size());
  const int32_t error = Presentation_CheckReteaseTemplate(candidate.empty() ? nullptr : candidate.data(), bytes);
  if (error < 0 || error > 5) std::abort();
  if (error != 0) return 0;
  const int32_t count = Int(candidate, RETEASE_COUNT_OFFSET);
  if (count < 0 || count > RETEASE_MAX_SLOTS) std::abort();
  for (int32_t s = 0; s < count; ++s) {
    const size_t at = static_cast<size_t>(s) * sizeof(RETEASE_SLOT);
    const int32_t kind = Int(candidate, at + offsetof(RETEASE_SLOT, kind));
    const int32_t events = Int(candidate, at + offsetof(RETEASE_SLOT, event_count));
    if (kind < 0 || kind >= RETEASE_SLOT_KINDS || events < 0 || events > RETEASE_MAX_EVENTS) std::abort();
    if (RETEASE_SLOT_KIND_TABLE[kind].search < RETEASE_SEARCH_BEST_MOMENT ||
        RETEASE_SLOT_KIND_TABLE[kind].search > RETEASE_SEARCH_CLIP_KIND)
      std::abort();
  }
  bool terminated = false;
  for (uint32_t at = RETEASE_MUSIC_OFFSET; at + 2 <= bytes && !terminated; at += 2)
    terminated = candidate[at] == 0 && candidate[at + 1] == 0;
  if (!terminated) std::abort();
  return 0;
}

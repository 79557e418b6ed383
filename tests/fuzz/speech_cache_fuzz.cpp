// Speech prebuilt cache items on hostile bytes, over a bank file of 4096
// bytes. An accepted item is bound in place; every entry's line is handed
// out, and every copy the refill could make (each take of the entry from
// the staging buffer into its resident data) is made, so that the
// sanitizers see any take, staging buffer or resident area the check let
// through outside the item; the item is then unbound.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "audio/speech/speech_cache.h"

namespace {

bool Inside(const void* p, uint64_t n, const uint8_t* blob, size_t size) {
  const auto* b = static_cast<const uint8_t*>(p);
  return b >= blob && uint64_t(b - blob) + n <= size;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return -1;
  std::vector<uint32_t> words(size / 4 + 1);
  auto* copy = reinterpret_cast<uint8_t*>(words.data());
  if (size) std::memcpy(copy, data, size);
  if (!Audio_CheckSpeechCache(copy, uint32_t(size), 4096)) {
    if (size && std::memcmp(copy, data, size) != 0) std::abort();  // a refusal writes nothing
    return 0;
  }
  Audio_InitSpeechCaches();
  static SPEECH_PREBUILT_CACHE cache;
  cache.size = uint32_t(size);
  cache.Bind(copy, nullptr);
  for (int32_t i = 0; i < cache.entry_count; ++i) {
    const SPEECH_CACHE_ENTRY* e = cache.Entry(i);
    SPEECH_LINE_REF ref;
    int32_t found = -1;
    if (!cache.FindEntry(e->line, e->variant, e->take, &found)) std::abort();
    if (cache.GetLine(e->line, e->variant, 0, &ref)) {
      if (!Inside(ref.data, ref.size, copy, size)) std::abort();
    }
    uint8_t* resident = cache.ResidentData(i);
    if (!resident) continue;
    for (int32_t k = 0; k < cache.TakeCount(i); ++k) {
      const uint32_t n = cache.SlotSize(e->first + k);
      if (n && !Inside(cache.staging, n, copy, size)) std::abort();
      std::memmove(resident, cache.staging, n);
    }
  }
  cache.Unbind();
  return 0;
}

// Sample sets on hostile bytes: the input is a 4-byte sample-chunk size
// and then a stored sample set. A set the check accepts is fixed up and
// undone; every description then points inside the sample chunk and the
// undone bytes equal the input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "audio/sound/sound_handlers.h"
#include "audio/sound/voice.h"
#include "engine/memory/main_heap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4 || size > (1u << 16)) return 0;
  uint32_t sample_size;
  std::memcpy(&sample_size, data, 4);
  sample_size %= 1u << 16;
  const uint32_t set_size = uint32_t(size - 4);
  auto* set = static_cast<uint8_t*>(Util_AllocMemory(set_size ? set_size : 1, 16, 0, __LINE__));
  auto* samples = static_cast<uint8_t*>(Util_AllocMemory(sample_size ? sample_size : 1, 16, 0, __LINE__));
  if (!set || !samples) std::abort();
  std::memcpy(set, data + 4, set_size);
  if (Audio_CheckSampleSet(set, set_size, sample_size)) {
    Audio_FixUpSampleSet(set, samples);
    const auto* bound = reinterpret_cast<const AUDIO_SOUND_DATA*>(set);
    const AUDIO_SAMPLE_DESC* d = bound->samples.get();
    if (reinterpret_cast<const uint8_t*>(d) < set ||
        reinterpret_cast<const uint8_t*>(d + bound->count) > set + set_size)
      std::abort();
    for (uint32_t i = 0; i < bound->count; ++i)
      if (d[i].data.get() < samples || d[i].data.get() + d[i].size > samples + sample_size) std::abort();
    Audio_UnfixSampleSet(set, samples);
    if (std::memcmp(set, data + 4, set_size) != 0) std::abort();
  }
  Main_GetMainHeap()->Free(set, 0, __LINE__);
  Main_GetMainHeap()->Free(samples, 0, __LINE__);
  return 0;
}

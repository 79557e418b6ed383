// Sample sets and macro banks on hostile bytes. The first byte picks the
// kind. Sample set: a 4-byte sample-chunk size, then the stored set; an
// accepted set is fixed up and undone, every description pointing inside
// the chunk and the undone bytes equal to the input. Macro bank: the
// stored bank; an accepted bank is bound, every macro found by its name
// and every layer's variation record inside the bank, then unbound back to
// the input's bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "audio/macro/audio_macro.h"
#include "audio/sound/sound_handlers.h"
#include "audio/sound/voice.h"
#include "engine/memory/main_heap.h"

namespace {

void SampleSet(const uint8_t* data, size_t size) {
  if (size < 4) return;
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
}

void MacroBank(const uint8_t* data, size_t size) {
  auto* bank = static_cast<uint8_t*>(Util_AllocMemory(size ? uint32_t(size) : 1, 16, 0, __LINE__));
  if (!bank) std::abort();
  std::memcpy(bank, data, size);
  if (Audio_CheckMacroBank(bank, uint32_t(size))) {
    Audio_ResetMacros();
    auto* b = reinterpret_cast<AUDIO_MACRO_BANK*>(bank);
    Audio_BindMacroBank(b);
    const AUDIO_MACRO* m = b->macros.get();
    for (int32_t i = 0; i < b->count; ++i) {
      if (Audio_FindMacro(m[i].name_hash) != &m[i]) std::abort();
      const AUDIO_MACRO_LAYER* l = m[i].layers.get();
      for (int32_t k = 0; k < m[i].layer_count; ++k) {
        const auto* v = reinterpret_cast<const uint8_t*>(l[k].variation.get());
        if (v && (v < bank || v + sizeof(AUDIO_MACRO_VARIATION) > bank + size)) std::abort();
      }
    }
    Audio_UnbindMacroBank(b);
    if (std::memcmp(bank, data, size) != 0) std::abort();
  }
  Main_GetMainHeap()->Free(bank, 0, __LINE__);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > (1u << 16)) return 0;
  if (data[0] & 1)
    MacroBank(data + 1, size - 1);
  else
    SampleSet(data + 1, size - 1);
  return 0;
}

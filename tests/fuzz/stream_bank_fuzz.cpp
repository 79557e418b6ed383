// Stream descriptions of stream-bank items on hostile bytes: an accepted
// description names a terminated bank file, a format a sequence stream
// takes, and an entry table inside the bytes whose every range is ordered.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "audio/streams/stream_bank.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1u << 16) return 0;
  // A copy of exactly the input, so reads past it are caught.
  std::vector<uint8_t> bytes(data, data + size);
  AUDIO_STREAM_BANK bank;
  if (!Audio_ReadStreamBank(bytes.data(), uint32_t(bytes.size()), &bank)) return 0;
  if (bank.source.file != bank.file || bank.file[0] == 0) std::abort();
  if (!Audio_IsStreamFormatValid(&bank.source.stream_format)) std::abort();
  if (bank.offsets < bytes.data() || bank.offsets + (uint64_t(bank.entry_count) + 1) * 4 > bytes.data() + bytes.size())
    std::abort();
  for (uint32_t i = 0; i <= bank.entry_count; ++i) {
    uint32_t start, end;
    const int got = Audio_GetStreamBankRange(&bank, i, &start, &end);
    if (got != (i < bank.entry_count ? 1 : 0) || start > end) std::abort();
  }
  return 0;
}

// The speech-bank schedule from a damaged package: the input is the item's
// bytes. A refused schedule gives no rows; an accepted one gives rows whose
// slots and kinds the lookups can take, and the bytes are left as they were.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "presentation/arena/audio/speech_schedule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  std::vector<uint8_t> copy(data, data + size);
  SPEECH_SCHEDULE_ROW rows[SPEECH_SCHEDULE_MAX_ENTRIES];
  const int32_t n = Arena_ReadSpeechBankSchedule(copy.data(), uint32_t(size), rows, SPEECH_SCHEDULE_MAX_ENTRIES);
  if (n > SPEECH_SCHEDULE_MAX_ENTRIES) abort();
  for (int32_t i = 0; i < n; ++i)
    if (rows[i].slot >= uint32_t(SPEECH_SCHEDULE_SLOTS) || rows[i].kind > 3) abort();
  if (n < 0 && Arena_GetSpeechScheduleError()[0] == 0) abort();
  if (size && std::memcmp(copy.data(), data, size) != 0) abort();
  return 0;
}

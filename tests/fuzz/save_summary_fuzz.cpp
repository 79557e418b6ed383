// Save summaries from hostile save bytes: the input is the summary's front
// (the picture zero when the input is shorter). A summary whose size or
// texts do not hold leaves the record as it was; one that is read writes
// back the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "presentation/replay/export/save_summary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const uint32_t whole = Replay_GetSaveSummarySize();
  std::vector<uint8_t> buffer(whole, 0);
  std::memcpy(buffer.data(), data, size < whole ? size : whole);
  const uint32_t given = size < SAVE_SUMMARY_FIXED_BYTES ? uint32_t(size) : whole;
  SaveSummaryRecord* r = Replay_GetSaveSummary();
  if (!r) return 0;
  std::vector<uint8_t> before(whole);
  Replay_WriteSaveSummary(before.data(), whole);
  if (Replay_ReadSaveSummary(buffer.data(), given)) {
    std::vector<uint8_t> after(whole);
    Replay_WriteSaveSummary(after.data(), whole);
    if (after != buffer) std::abort();
  } else {
    std::vector<uint8_t> after(whole);
    Replay_WriteSaveSummary(after.data(), whole);
    if (after != before) std::abort();
  }
  return 0;
}

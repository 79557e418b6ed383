// The stored team history on hostile bytes: a whole record, or (offset,
// value) word pairs written over a valid one. A record of another size must
// be refused; an accepted one must keep every ring index inside its ring,
// write back to bytes that read the same, and give the statistics over its
// play memory without reading past a table.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "gameplay/rules/history/play_recorder.h"
#include "gameplay/rules/history/team_history.h"
#include "gameplay/rules/history/tendency_stats.h"
#include "tests/fuzz/fuzz_patch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<uint8_t> base = [] {
    std::vector<uint8_t> b(RULES_HISTORY_BYTES, 0);
    const uint32_t word = RULES_HISTORY_BYTES;
    std::memcpy(b.data(), &word, 4);
    return b;
  }();
  const std::vector<uint8_t> candidate = Fuzz_PatchedBlock(base, data, size);
  static auto r = std::make_unique<TEAM_HISTORY_RECORD>();
  const int32_t read = Rules_ReadTeamHistory(candidate.data(), candidate.size(), r.get());
  if (read != (candidate.size() == RULES_HISTORY_BYTES ? 1 : 0)) std::abort();
  if (!read) return 0;
  if (r->size_word != RULES_HISTORY_BYTES) std::abort();
  for (const RULES_POSSESSION_BANK& b : r->banks)
    if (b.write_index >= RULES_BANK_ENTRIES) std::abort();
  if (r->shot_spot_index >= RULES_SHOT_SPOTS || r->drive_spot_index >= RULES_DRIVE_SPOTS ||
      r->pass_ring_index >= RULES_RING_ENTRIES || r->screen_ring_index >= RULES_RING_ENTRIES ||
      r->handler_ring_index[0] >= RULES_HANDLER_RING || r->handler_ring_index[1] >= RULES_HANDLER_RING ||
      r->tally_ring_index >= RULES_TALLY_RING)
    std::abort();
  std::vector<uint8_t> out(RULES_HISTORY_BYTES);
  Rules_WriteTeamHistory(r.get(), out.data());
  static auto again = std::make_unique<TEAM_HISTORY_RECORD>();
  if (Rules_ReadTeamHistory(out.data(), out.size(), again.get()) != 1) std::abort();
  if (std::memcmp(again.get(), r.get(), RULES_HISTORY_BYTES) != 0) std::abort();
  static RULES_TEAM_TENDENCIES t;
  t = RULES_TEAM_TENDENCIES{};
  Rules_NormaliseActionCounts(r.get(), &t);
  Rules_FillEmptyBuckets(&t);
  Rules_ComputeScreenUseShares(&t, r.get());
  Rules_ComputeSpotShares(&t, r.get());
  for (float v : t.quick_screen_share)
    if (!std::isfinite(v) || v < 0.0f || v > 1.0f) std::abort();
  return 0;
}

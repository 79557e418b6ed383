// The stored tendency record on hostile bytes: a whole record, or (offset,
// value) word pairs written over a writer record. A record of another size
// must be refused; an accepted one must answer every scouting statistic
// with a finite value and keep its counts within their arrays.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "gameplay/multianim/tendencies/scouting_block.h"
#include "gameplay/multianim/tendencies/tendency_record.h"
#include "tests/fuzz/fuzz_patch.h"
#include "tools/tendency/tendency_record_writer.h"

namespace {

void Finite(float v) {
  if (!std::isfinite(v)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<uint8_t> base = [] {
    TENDENCY_RECORD_DESC d;
    d.total_seconds = 600.0f;
    d.possessions = {{0, 1, {{2, 1, 1, 4, 18}}}};
    d.shots = {{40, 18, 0, 0, 2}};
    return TendencyRecordWriter_Build(d);
  }();
  const std::vector<uint8_t> candidate = Fuzz_PatchedBlock(base, data, size);
  static TEAM_TENDENCY_RECORD r;
  const int32_t read = MultiAnim_ReadTendencyRecord(candidate.data(), candidate.size(), &r);
  if (read != (candidate.size() == sizeof r ? 1 : 0)) std::abort();
  if (!read) return 0;
  for (int32_t k = 0; k < 3; ++k)
    if (MultiAnim_GetPossessionLogCount(&r, k) > TENDENCY_LOG_ENTRIES) std::abort();
  Finite(MultiAnim_GetShotRangeScore(&r));
  Finite(MultiAnim_GetShotQualityScore(&r));
  Finite(MultiAnim_GetFiveWayRate(&r));
  Finite(MultiAnim_GetFourWayRate(&r));
  Finite(MultiAnim_GetSevenByteRate(&r));
  Finite(MultiAnim_GetCountPerSecond(&r));
  Finite(MultiAnim_GetRatePerMinute(&r));
  Finite(MultiAnim_GetResultShare(&r));
  Finite(MultiAnim_GetMadeShare(&r));
  Finite(MultiAnim_GetMissShare(&r));
  Finite(MultiAnim_GetOverallFlagShare(&r));
  Finite(MultiAnim_GetCountShareA(&r));
  for (int32_t k = 0; k < 10; ++k) {
    Finite(MultiAnim_GetFavouritePlayShare(&r, k));
    Finite(MultiAnim_GetFavouritePlayShare2(&r, k));
  }
  float a = 0.0f, b = 0.0f;
  MultiAnim_GetTripleShares(&r, &a, &b);
  MultiAnim_GetShotMixShares(&r, &a, 0.5f, &b);
  Finite(a);
  Finite(b);
  SCOUTING_BLOCK block;
  MultiAnim_BuildScoutingBlock(nullptr, &r, &block);
  return 0;
}

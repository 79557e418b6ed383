// The close-range shot table reader ("shottables.dat") on hostile bytes: a
// whole file, or (offset, value) word pairs written over the shipped one.
// A refused file must leave the tables that were there and say why;
// whatever is installed, every table holds at most its row limit and every
// row finite, ordered distances and a non-negative start time.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "gameplay/ball/shots/shot_tables.h"
#include "tests/fuzz/fuzz_patch.h"
#include "tools/anim/shot_table_writer.h"

namespace {
float Word(const int32_t* row, int32_t n) {
  float f;
  std::memcpy(&f, &row[n], sizeof f);
  return f;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<uint8_t> base = ShotTableWriter_BuildDefault();
  if (Ball_InstallShotTables(base.data(), static_cast<uint32_t>(base.size())) != 1) std::abort();
  const int32_t standard = Ball_GetShotTableCount(BALL_SHOT_TABLE_STANDARD);
  const std::vector<uint8_t> candidate = Fuzz_PatchedBlock(base, data, size);
  if (!Ball_InstallShotTables(candidate.data(), static_cast<uint32_t>(candidate.size())) &&
      (Ball_GetShotTableCount(BALL_SHOT_TABLE_STANDARD) != standard || !*Ball_GetShotTableError()))
    std::abort();
  for (int32_t k = 0; k < BALL_SHOT_TABLE_KINDS; ++k) {
    const int32_t n = Ball_GetShotTableCount(k);
    if (n > BALL_SHOT_TABLE_ROWS) std::abort();
    for (int32_t i = 0; i < n; ++i) {
      const int32_t* r = Ball_GetShotTableRow(k, i);
      const float lo = Word(r, BALL_SHOT_ROW_NEAR), hi = Word(r, BALL_SHOT_ROW_FAR);
      if (!std::isfinite(lo) || !std::isfinite(hi) || lo < 0.0f || hi < lo || !(Word(r, BALL_SHOT_ROW_TIME) >= 0.0f))
        std::abort();
    }
  }
  return 0;
}
